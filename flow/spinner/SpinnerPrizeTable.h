#pragma once

#include <string>
#include <vector>

#include "flow/spinner/SpinnerPrizeModel.h"
#include "puzzle/content/ContentReader.h"

namespace engine {
class IResources;
}

namespace Veltrasko {

// The prize wheel's authored table, "settings/SpinnerPrizeTable.json":
//   {"spinCost": 20, "prizes": [{"pType": "money", "icon": "spinner_coin", "count": 50,
//                                "angle": 0, "chance": 30}, ...]}
// checked completely when read: every fault is reported with the file and the JSON path, and a
// table with any fault gives no prizes at all rather than a wheel that lies about its odds.
class SpinnerPrizeTable {
public:
    static constexpr const char* kResource = "settings/SpinnerPrizeTable.json";
    // More slots than this could not carry a readable icon and amount each.
    static constexpr std::size_t kMaxPrizes = 12;
    // Two slots closer than this would overlap on the wheel.
    static constexpr int kMinAngleGap = 20;

    // Coins one spin costs when the free spin is not ready.
    int spinCost = 20;
    // In wheel order.
    std::vector<SpinnerPrizeModel> prizes;

    // Reads the table from the text of `file`; false with the faults added when anything is wrong
    // (the table is then left untouched).
    bool Parse(const std::string& text, const std::string& file, std::vector<ContentError>& errors);
    // Reads the table through the resources; a missing file is one fault.
    bool Load(engine::IResources& resources, std::vector<ContentError>& errors);
};

}  // namespace Veltrasko
