#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/synth/SoundBank.h"

namespace synth {
namespace {

nlohmann::json ReadTable() {
    const std::filesystem::path path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                                       "content" / "settings" / "SoundTable.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// The game's sound table names clips this synthesiser makes, with their true lengths (the sound
// manager counts a sound as playing for its length) and music exactly where the bank loops.
TEST(SoundTableTest, EveryClipIsMadeHereAtTheLengthTheTableGives) {
    const nlohmann::json table = ReadTable();
    std::set<std::string> clips;
    for (const nlohmann::json& entry : table.at("soundInfos")) {
        const std::string clip = entry.at("audioClip");
        SCOPED_TRACE(clip);
        ASSERT_TRUE(SoundBank::Has(clip));
        clips.insert(clip);
        const SampleBuffer sound = SoundBank::Make(clip);
        const double seconds = static_cast<double>(sound.Size()) / sound.SampleRate();
        EXPECT_NEAR(entry.at("clipLength").get<double>(), seconds, 0.005);
        EXPECT_EQ(entry.value("type", 0) == 1, SoundBank::IsLooping(clip));
    }
    for (const std::string& id : SoundBank::Ids()) EXPECT_TRUE(clips.count(id)) << id << " is in no table entry";
}

}  // namespace
}  // namespace synth
