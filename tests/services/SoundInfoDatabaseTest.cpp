/*
 * Checks how the sound table is read from JSON, how entries are looked up in it, and whether the
 * shipped table covers the game's sounds. Reading is lenient: an entry that cannot be used is left
 * out with an error in the log, and the rest is kept. The tests therefore watch both the result
 * and a LogCapture, which must exist before the reading starts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDataDir.h"
#include "services/SoundInfoDatabase.h"

namespace {

using App::SoundInfo;
using App::SoundInfoDatabase;
using App::SoundType;
using Engine::LogCapture;
using Engine::LogLevel;

TEST(SoundInfoDatabaseTest, ReadsEntriesWithTheirDefaultsAndLeavesOutUnreadableOnes) {
    LogCapture log;
    auto db = SoundInfoDatabase::FromJson(nlohmann::json::parse(R"({
      "masterMixer": {"name": "Mixer", "exposedParameters": {"BgmVolume": "Music", "SfxVolume": 3}},
      "mixerGroupList": [{"type": 1, "mixerGroup": "Music"}, {"type": "LOUD", "mixerGroup": "X"}],
      "soundTable": [
        {"key": "BGM_MAIN", "source": "main", "type": "BGM", "isLoop": true},
        {"key": "SFX_REJECT", "source": "reject", "type": 2, "volume": 1.5},
        {"key": "SFX_NO_CLIP", "type": "SFX"},
        {"source": "orphan", "type": "SFX"},
        {"key": "SFX_ODD", "source": "odd", "type": "NOISE"},
        {"key": "SFX_BAD_VOLUME", "source": "bad", "type": "SFX", "volume": "loud"}
      ]})"));
    // Only BGM_MAIN and SFX_REJECT can be used; a type may be given by name or, as with the 2
    // here, by number.
    ASSERT_EQ(db->soundTable.size(), 2u);
    const SoundInfo& music = db->soundTable[0];
    EXPECT_EQ(music.type, SoundType::BGM);
    EXPECT_TRUE(music.isLoop);
    EXPECT_FLOAT_EQ(music.volume, 0.5f) << "the default volume";
    // The 1.5 is brought down to 1 with a warning, whereas a volume that is no number costs the
    // entry its place.
    EXPECT_FLOAT_EQ(db->soundTable[1].volume, 1.0f) << "clamped";
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "volume 1.5 of SFX_REJECT is outside 0..1"));
    // One error each for the SfxVolume parameter, the LOUD group, the missing source, the missing
    // key, the type NOISE and the volume given as text.
    EXPECT_EQ(log.Texts(LogLevel::ERROR).size(), 6u);
    // The index is the place in the JSON list, counted from 0, and not in the shortened result.
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[SoundInfoDatabase] soundTable[2] left out: no source clip for SFX_NO_CLIP"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[SoundInfoDatabase] mixerGroupList[1] left out"));
    EXPECT_EQ(db->GetMasterMixer().GroupOfParameter("BgmVolume"), "Music");
    EXPECT_EQ(db->GetMasterMixer().GroupOfParameter("SfxVolume"), std::nullopt);
}

TEST(SoundInfoDatabaseTest, SelectionsFollowTheirPredicates) {
    Engine::Scene scene;
    SoundInfoDatabase db;
    db.mixerGroupList = {{SoundType::SFX, "Effects"}, {SoundType::BGM, "Music"}, {SoundType::SFX, "Later"}};
    db.soundTable = {{"A", "a", SoundType::SFX}, {"B", "b", SoundType::BGM}};
    auto ofType = [](SoundType t) { return [t](const App::EnumMixerGroupPair& p) { return p.type == t; }; };
    EXPECT_EQ(db.SelectMixerGroup(ofType(SoundType::SFX)), "Effects") << "the first pair wins";
    EXPECT_EQ(db.SelectMixerGroup(ofType(SoundType::MASTER)), std::nullopt);
    EXPECT_EQ(db.SelectSoundInfo([](const SoundInfo& s) { return s.key == "B"; })->source, "b");
    // Nothing found is a null pointer here and nullopt for mixer groups, so callers must check
    // before use.
    EXPECT_EQ(db.SelectSoundInfo([](const SoundInfo& s) { return s.key == "b"; }), nullptr);
}

TEST(SoundInfoDatabaseTest, AMissingFileGivesNothing) {
    LogCapture log;
    EXPECT_EQ(SoundInfoDatabase::Load("/nonexistent/sound_table.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[SoundInfoDatabase] Cannot open /nonexistent/sound_table.json"));
}

TEST(SoundInfoDatabaseTest, TheShippedTableHoldsEverySoundTheGamePlays) {
    const auto content = Engine::ContentDir::Resolve();
    LogCapture log;
    auto db = SoundInfoDatabase::Load(content / "sound_table.json");
    ASSERT_NE(db, nullptr);
    // An empty log means no shipped entry was left out or had its volume clamped.
    EXPECT_TRUE(log.Lines().empty());

    std::ifstream in(content / "remote_config.json");
    const auto config = nlohmann::json::parse(in);
    // WORLD_SETTINGS is a string that itself holds JSON, so it needs a second parse to get at the
    // number of worlds.
    const int worlds = nlohmann::json::parse(config.at("WORLD_SETTINGS").get<std::string>()).at("WORLD_MAX_COUNT");

    std::map<std::string, SoundType> wanted;
    wanted["BGM_MAIN"] = SoundType::BGM;
    // Each world needs three tracks numbered from 0: with 2 worlds that is BGM_WORLD_PLAY_0 and
    // BGM_WORLD_PLAY_1, and the same for the other two pages.
    for (int w = 0; w < worlds; ++w)
        for (const char* page : {"BGM_WORLD_SELECT_", "BGM_WORLD_PLAY_", "BGM_WORLD_BATTLE_"})
            wanted[page + std::to_string(w)] = SoundType::BGM;
    for (const char* key :
         {"SFX_COMMON_BUTTON", "SFX_ENTER_SHOP", "SFX_BUY_COMPLETE", "SFX_DIAMOND_BUTTON", "SFX_ARTIFACT_EQUIP",
          "SFX_GACHA_RESULT_0", "SFX_GACHA_RESULT_1", "SFX_GACHA_RESULT_2", "SFX_GET_REWARD", "SFX_GET_REWARD_GOLD",
          "SFX_GET_REWARD_LEVEL_UP", "SFX_GET_REWARD_HEART", "SFX_GET_REWARD_ROLL", "SFX_GET_REWARD_ATTACK",
          "SFX_DICE_ROLL", "SFX_DICE_FOCUS", "SFX_CONSUME_DICE", "SFX_ITEM_A_CONSUME", "SFX_ITEM_B_CONSUME",
          "SFX_ITEM_C_CONSUME", "SFX_VICTORY_POPUP", "SFX_DEFEAT_POPUP", "SFX_REJECT", "SFX_WORLD_TRANSITION"})
        wanted[key] = SoundType::SFX;

    for (const auto& [key, type] : wanted) {
        SCOPED_TRACE(key);
        int entries = 0;
        for (const SoundInfo& info : db->soundTable) {
            if (info.key != key) continue;
            ++entries;
            EXPECT_EQ(info.type, type);
            EXPECT_EQ(info.isLoop, type == SoundType::BGM) << "music loops, effects end";
            EXPECT_GT(info.volume, 0.0f);
        }
        // Several entries may share a key as variants, so at least one is asked for and the checks
        // above hold for each of them.
        EXPECT_GE(entries, 1);
    }
    EXPECT_TRUE(db->GetMasterMixer().GroupOfParameter("BgmVolume").has_value());
    EXPECT_TRUE(db->GetMasterMixer().GroupOfParameter("SfxVolume").has_value());
    for (SoundType type : {SoundType::BGM, SoundType::SFX})
        EXPECT_TRUE(db->SelectMixerGroup([type](const App::EnumMixerGroupPair& p) { return p.type == type; }));
}

}  // namespace
