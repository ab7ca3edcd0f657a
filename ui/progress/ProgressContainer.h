#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Veltrasko {

// A bar that fills up to a new value in steps of 5 %, showing the percentage as it goes.
class ProgressContainer : public engine::Component {
public:
    static constexpr float kStep = 0.05f;
    static constexpr float kStepSeconds = 0.01f;

    engine::Handle<engine::Image> maskImage;  // a filled image
    float progress = 0.0f;                    // where the bar is going
    float currentProgress = 0.0f;             // what it shows
    engine::Handle<engine::Transform> progressTransform;
    engine::Handle<engine::Text> txtProgress;

    // Fills from the shown value to `newProgress` (0..1); `task` runs once it is there.
    void updateProgress(float newProgress, std::function<void()> task = {});
    void Restart();

    void OnCreate() override;

private:
    engine::Routine Fill(std::function<void()> task);
};

}  // namespace Veltrasko
