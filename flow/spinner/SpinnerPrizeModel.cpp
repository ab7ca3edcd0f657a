#include "flow/spinner/SpinnerPrizeModel.h"

namespace Veltrasko {

std::string_view SpinnerPrizeModel::PrizeTypeName(PrizeType type) {
    return type == PrizeType::diamond ? "diamond" : "money";
}

std::optional<SpinnerPrizeModel::PrizeType> SpinnerPrizeModel::PrizeTypeFromName(std::string_view name) {
    if (name == "money") return PrizeType::money;
    if (name == "diamond") return PrizeType::diamond;
    return std::nullopt;
}

}  // namespace Veltrasko
