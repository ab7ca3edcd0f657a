#include "ui/spinner/SpinnerPrize.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/spinner/SpinnerPrizeModel.h"
#include "flow/wallet/GameManager.h"

namespace Veltrasko {

void SpinnerPrize::Set(const SpinnerPrizeModel& prize) {
    if (engine::Image* icon = iconImage.Get()) icon->sprite = prize.icon;
    if (engine::Text* count = countText.Get())
        count->text = GameManager::AbbreviateNumber2(static_cast<float>(prize.count));
}

}  // namespace Veltrasko
