#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// One listener's hold on whatever it listens to (an engine Event, the game's event bus): the
// listener stays registered exactly as long as its Connection lives. Move-only; the destructor
// and Disconnect() take the listener out, a moved-from or empty Connection does nothing, and a
// source destroyed first leaves nothing to take out (the source hands over a disconnect that
// checks it is still there).
class Connection {
public:
    // ---- Construction --------------------------------------------------------
    // Connected to nothing.
    Connection() = default;
    // Runs `disconnect` once, at Disconnect() or destruction.
    explicit Connection(std::function<void()> disconnect) : disconnect(std::move(disconnect)) {}
    ~Connection() { Disconnect(); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : disconnect(std::exchange(other.disconnect, {})) {}
    // The listener held before is taken out first.
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect = std::exchange(other.disconnect, {});
        }
        return *this;
    }

    // ---- Disconnecting -------------------------------------------------------
    // Takes the listener out; later calls do nothing.
    void Disconnect() {
        if (std::function<void()> run = std::exchange(disconnect, {})) run();
    }
    // False once disconnected, moved from, or made empty (a refused listener).
    bool IsHeld() const { return static_cast<bool>(disconnect); }

private:
    std::function<void()> disconnect;
};

// The connections a component keeps while it is enabled: filled in OnEnable, dropped together in
// OnDisable. Dropping takes the listeners out in the order they were added.
class Connections {
public:
    // Keeps the connection; an empty one is kept too and does nothing.
    void Add(Connection connection) { held.push_back(std::move(connection)); }
    void DisconnectAll() {
        std::vector<Connection> dropped = std::exchange(held, {});
        for (Connection& connection : dropped) connection.Disconnect();
    }
    std::size_t Size() const { return held.size(); }

private:
    std::vector<Connection> held;
};

}  // namespace engine
