#include "scenes/GalleryFillDemo.h"

#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Veltrasko {

void GalleryFillDemo::OnUpdate() {
    elapsed = std::fmod(elapsed + engine::Time::DeltaTime(), period);
    // Up in the first half, down in the second, easing at both ends.
    const float phase = elapsed / period;
    const float amount = 0.5f - 0.5f * std::cos(phase * 2.0f * 3.14159265f);
    for (const auto& image : images) {
        if (image) image->SetFillAmount(amount);
    }
    if (percent) percent->text = std::to_string(static_cast<int>(std::lround(amount * 100.0f))) + "%";
}

}  // namespace Veltrasko
