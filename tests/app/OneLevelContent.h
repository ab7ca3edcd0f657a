#pragma once

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace app_test {

// A content folder with the repository's layouts and one level of a test's own, as the game's only
// level, named `name`.
inline void WriteOneLevelContent(testing_support::TempFolder& content, const std::string& name,
                                 const std::string& level) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(POPLINE_CONTENT) / "layouts")) {
        content.Write("layouts/" + entry.path().filename().string(),
                      testing_support::TempFolder::ReadFile(entry.path()));
    }
    content.Write("levels/index.json", R"({"levels": [")" + name + R"("]})");
    content.Write("levels/" + name + ".json", level);
}

}  // namespace app_test
