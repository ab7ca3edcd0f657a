#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/ILog.h"
#include "framework/sound/SoundTable.h"
#include "support/EngineTest.h"

namespace Veltrasko {
namespace {

using engine::LogLevel;
using SoundType = SoundManager::SoundType;

class SoundTableTest : public testing_support::EngineTest {
protected:
    SoundTable Read(const std::string& text) {
        SoundTable table;
        table.LoadFrom(nlohmann::json::parse(text));
        return table;
    }
};

TEST_F(SoundTableTest, ReadsEveryFieldAndDefaultsTheOptionalOnes) {
    const SoundTable table = Read(R"({"soundInfos":[
        {"id":"theme","audioClip":"ingame-bgmusic","clipLength":20,"type":1,"playAndLoopOnStart":true,"clipVolume":0.5},
        {"id":"tick","audioClip":"click","clipLength":0.07}]})");
    ASSERT_EQ(table.soundInfos.size(), 2u);
    const SoundManager::SoundInfo& theme = table.soundInfos[0];
    EXPECT_EQ(theme.id, "theme");
    EXPECT_EQ(theme.audioClip, "ingame-bgmusic");
    EXPECT_FLOAT_EQ(theme.clipLength, 20.0f);
    EXPECT_EQ(theme.type, SoundType::Music);
    EXPECT_TRUE(theme.playAndLoopOnStart);
    EXPECT_FLOAT_EQ(theme.clipVolume, 0.5f);
    const SoundManager::SoundInfo& tick = table.soundInfos[1];
    EXPECT_EQ(tick.type, SoundType::SoundEffect);
    EXPECT_FALSE(tick.playAndLoopOnStart);
    EXPECT_FLOAT_EQ(tick.clipVolume, 1.0f);
    EXPECT_EQ(Log().Count(LogLevel::Error) + Log().Count(LogLevel::Warning), 0u);
}

// An entry that cannot be played is left out, named, and the rest of the table stays.
struct EntryCase {
    const char* name;
    const char* entry;
    const char* error;
    friend void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }
};

class SoundTableEntryTest : public SoundTableTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(SoundTableEntryTest, LeavesOutTheEntryWithAnErrorNamingIt) {
    const EntryCase& c = GetParam();
    const SoundTable table =
        Read(std::string(R"({"soundInfos":[)") + c.entry + R"(,{"id":"ok","audioClip":"coin","clipLength":0.45}]})");
    ASSERT_EQ(table.soundInfos.size(), 1u);
    EXPECT_EQ(table.soundInfos[0].id, "ok");
    EXPECT_TRUE(Logged(LogLevel::Error, std::string("[SoundTable] Left out ") + c.error)) << c.error;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SoundTableEntryTest,
    testing::Values(
        EntryCase{"not_an_object", R"("coin")", "entry 0 is not an object."},
        EntryCase{"no_id", R"({"audioClip":"coin","clipLength":1})", "entry 0 has no \"id\" text."},
        EntryCase{"no_clip", R"({"id":"coin","clipLength":1})", "entry 0 (\"coin\") has no \"audioClip\" text."},
        EntryCase{"no_length", R"({"id":"coin","audioClip":"coin"})",
                  "entry 0 (\"coin\") has no positive \"clipLength\"."},
        EntryCase{"negative_length", R"({"id":"coin","audioClip":"coin","clipLength":-1})",
                  "entry 0 (\"coin\") has no positive \"clipLength\"."},
        EntryCase{"unknown_type", R"({"id":"coin","audioClip":"coin","clipLength":1,"type":2})",
                  "entry 0 (\"coin\") has a \"type\" that is neither 0 (effect) nor 1 (music)."},
        EntryCase{"flag_as_text", R"({"id":"coin","audioClip":"coin","clipLength":1,"playAndLoopOnStart":"yes"})",
                  "entry 0 (\"coin\") has a \"playAndLoopOnStart\" that is no boolean."}));

TEST_F(SoundTableTest, ClampsTheVolumeAndWarnsOfATwiceListedId) {
    const SoundTable table = Read(R"({"soundInfos":[
        {"id":"coin","audioClip":"coin","clipLength":0.45,"clipVolume":3},
        {"id":"coin","audioClip":"insert","clipLength":0.22}]})");
    ASSERT_EQ(table.soundInfos.size(), 2u);
    EXPECT_FLOAT_EQ(table.soundInfos[0].clipVolume, 1.0f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[SoundTable] entry 0 (\"coin\"): \"clipVolume\" 3"));
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "[SoundTable] The id \"coin\" is listed more than once; entry 1 (\"coin\") is never played."));
}

TEST_F(SoundTableTest, ATableWithoutItsListSaysNoSoundCanBePlayed) {
    EXPECT_TRUE(Read(R"({"sounds":[]})").soundInfos.empty());
    EXPECT_TRUE(Logged(LogLevel::Error, "[SoundTable] The table has no \"soundInfos\" list; no sound can be played."));
}

}  // namespace
}  // namespace Veltrasko
