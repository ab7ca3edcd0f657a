#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Veltrasko {

// Keeps the gallery's filled images filling up and emptying again, so the
// fill methods are seen moving; the label shows the amount in percent.
class GalleryFillDemo : public engine::Component {
public:
    std::vector<engine::Handle<engine::Image>> images;
    engine::Handle<engine::Text> percent;
    float period = 4.0f;  // seconds for one fill and one emptying

    void OnUpdate() override;

private:
    float elapsed = 0.0f;
};

}  // namespace Veltrasko
