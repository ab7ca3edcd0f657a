#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"

namespace engine {
class Text;
}

namespace Veltrasko {

// A coin text anywhere in the interface (top bar, popups): follows the value the top bar shows
// (SET_TEXT_COIN) and shows the balance when a level screen starts (UPDATE_COIN_TEXT). In a
// development run (--dev, engine::Input::DeveloperKeys) X adds 20 coins and V takes up to 20 away.
class CoinContainer : public engine::Component {
public:
    static constexpr int kDeveloperCoins = 20;
    static constexpr engine::Key kAddKey = engine::Key::X;
    static constexpr engine::Key kRemoveKey = engine::Key::V;

    // ---- Settings ----------------------------------------------------------
    engine::Handle<engine::Text> textCoin;

    // ---- Showing -------------------------------------------------------------
    void Show(int amount);

    // ---- Lifecycle -------------------------------------------------------------
    // Shows the balance.
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Connections connections;
};

}  // namespace Veltrasko
