/*
 * Builds a small queue of figures and plays it out on the real clock, logging what happens.
 * RunHeadlessDemo registers the scene builder, loads the scene and runs the frame loop for the
 * given time. The builder fills the director's slots and queue; the director's coroutine then
 * removes one head after another, picks it with a ray, lets it jump and moves the others up.
 * Landings are counted in a tween callback, which the coroutine waits for at the end.
 */
#include "app/HeadlessDemo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Spline.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kFigureLayer = 8;
const char* const kColours[] = {"Red", "Blue", "Green", "Yellow", "Purple", "Orange"};

void Say(const std::string& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%5.2f s] ", Time::GameTime());
    Debug::Log(stamp + line);
}

// Keeps the queue of figures and sends the head off every so often.
class DemoDirector : public Component {
public:
    std::vector<glm::vec3> slots;
    // Head first, with queue[i] belonging on slots[i]; there are never more figures than slots, so
    // the index stays in range.
    std::vector<Handle<GameObject>> queue;
    int departed = 0;
    int total = 0;

    // The queue must be filled before the coroutine first looks at it, as an empty queue skips the
    // loop.
    void Start() override { StartCoroutine(Run()); }

private:
    Routine Run() {
        while (!queue.empty()) {
            co_await Wait(0.2f);
            GameObject* head = queue.front().Get();
            // Removed before the null check, so the queue shrinks on each pass and a figure
            // already destroyed cannot keep the loop going.
            queue.erase(queue.begin());
            if (!head) continue;
            Pick(*head);
            SendOff(*head);
            // After the erase each figure's index is one lower, so the one that stood on slots[1]
            // is now queue[0] and walks to slots[0].
            for (size_t i = 0; i < queue.size(); ++i) {
                if (GameObject* figure = queue[i].Get()) Tweens::Move(figure->GetTransform(), slots[i], 0.5f);
            }
            // Everyone walks for half a second; wait until the walk is over.
            co_await WaitUntil([this] {
                for (auto& figure : queue) {
                    if (figure && Tweens::IsTweening(&figure->GetTransform())) return false;
                }
                return true;
            });
        }
        // The last head leaves the queue before it has landed, so an empty queue alone does not
        // mean that all have departed.
        co_await WaitUntil([this] { return departed == total; });
        Say("the queue is empty: all " + std::to_string(departed) + " figures jumped off");
    }

    // Finds the head the way a finger would: a ray from the camera through
    // the head's point on the screen.
    void Pick(GameObject& head) {
        // Picking only produces a log line; without a camera, or when the ray misses, the head
        // still jumps.
        Camera* camera = Camera::Main();
        if (!camera) return;
        const glm::vec3 screen = camera->WorldToScreenPoint(head.GetTransform().Position());
        RaycastHit hit;
        if (Physics::Raycast(camera->ScreenPointToRay(screen), hit, PhysicsWorld::kInfinity,
                             LayerMask::Of(kFigureLayer))) {
            char line[160];
            std::snprintf(line, sizeof line, "tap at (%.0f, %.0f) picks %s", screen.x, screen.y,
                          hit.GetGameObject()->name.c_str());
            Say(line);
        }
    }

    void SendOff(GameObject& head) {
        Transform& t = head.GetTransform();
        // Figures face the tail, so subtracting the forward vector puts the landing point 2.4
        // units ahead of the queue.
        const glm::vec3 landing = t.Position() - t.Forward() * 2.4f;
        // The callback runs in a later frame, when a plain reference could dangle; the handle
        // tests false once the figure is destroyed.
        Handle<GameObject> handle = &head;
        Tweens::Jump(t, landing, 1.5f, 1, 0.5f)->OnComplete([this, handle] {
            if (!handle) return;
            Say(handle->name + " lands and leaves");
            // Counted before Destroy, and read by the last wait in Run.
            ++departed;
            Destroy(handle.Get());
        });
    }
};

void BuildDemoScene() {
    Engine::Current().Layers().Define(kFigureLayer, "Figure");

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform().SetPosition({0, 9, -7});
    cameraObject->GetTransform().LookAt({0, 0, 4});

    // The queue stands on slots one unit apart along a gentle S-curve.
    const Spline path({{0, 0, 0}, {1.5f, 0, 3}, {-1.5f, 0, 6}, {0, 0, 9}});
    auto& director = GameObject::Create("Director")->AddComponent<DemoDirector>();
    // The spline takes a fraction from 0 to 1, so the distance is divided by the length. A length
    // of 9.5 would give ten slots, at distances 0 to 9.
    for (double d = 0; d <= path.Length(); d += 1.0) director.slots.push_back(path.EvaluatePosition(d / path.Length()));

    // At most eight figures, and fewer if the path has fewer slots.
    const size_t count = std::min<size_t>(8, director.slots.size());
    for (size_t i = 0; i < count; ++i) {
        // Six colours serve up to eight figures, so the names wrap round: figure 6 is "Red 6". The
        // number keeps names unique.
        GameObject* figure = GameObject::Create(std::string(kColours[i % 6]) + " " + std::to_string(i));
        // Pick casts its ray against this layer only, so a figure on another layer would not be
        // hit.
        figure->layer = kFigureLayer;
        figure->AddComponent<SphereCollider>().radius = 0.4f;
        figure->GetTransform().SetPosition(director.slots[i]);
        // Figures face the tail, so the head jumps off the front end.
        figure->GetTransform().LookAt(director.slots[i] + path.EvaluateTangent(static_cast<double>(i) / path.Length()));
        director.queue.emplace_back(figure);
    }
    director.total = static_cast<int>(count);
    Say("built a queue of " + std::to_string(count) + " figures on " + std::to_string(director.slots.size()) +
        " slots along a path of length " + std::to_string(path.Length()));
}

}  // namespace

int RunHeadlessDemo(Engine& engine, double seconds) {
    engine.Scenes().Register("Demo", BuildDemoScene);
    engine.Scenes().LoadScene("Demo");

    RealClock clock;
    FrameLoop loop(engine, clock, 60);
    const double start = clock.Seconds();
    // Runs until the time is up, whether or not the queue has emptied; a short time cuts the demo
    // off midway.
    loop.Run([&] { return clock.Seconds() - start < seconds; });

    std::printf("Demo over: %lld frames in %.2f s of real time, %zu objects left.\n",
                static_cast<long long>(Time::FrameCount()), clock.Seconds() - start, engine.Objects().size());
    return 0;
}
