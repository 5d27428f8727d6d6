/*
 * Loads the bundled configuration through the real start-up step and checks that the game can run
 * on it. The fixture fetches and loads in SetUp, so a test body begins with the settings models
 * filled and reads them or the raw values. Most checks are about lists that must agree with each
 * other, such as per-world lists with the world count, race rewards with race steps, and text keys
 * with the string tables. A failure here usually means the content needs changing, not the code.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "config/MetaSettingModel.h"
#include "platform/RemoteConfigAccess.h"
#include "persistence/RemoteConfigFetchStep.h"
#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDataDir.h"
#include "platform/EmbeddedRemoteConfigService.h"
#include "stage/model/RewardPorb.h"

namespace {

using App::WorldSettingModel;
using Mirel_Utils::RemoteConfigAccess;

// The bundled remote configuration, fetched and loaded by the start-up step as a fresh machine does.
class RemoteConfigContentTest : public ::testing::Test {
protected:
    // The order matters: the service has to be in the scene before the step runs, and the two
    // state stores exist before it reports its result to them.
    void SetUp() override {
        scene.services().Set<Platform::RemoteConfigService>(std::make_shared<Platform::EmbeddedRemoteConfigService>(
            Engine::ContentDir::Resolve() / "remote_config.json", scene.dispatcher()));
        auto& stores = scene.CreateObject("Stores");
        ready = &stores.AddComponent<App::AppPreSetupState>();
        stores.AddComponent<App::AppState>();
        auto& step = scene.CreateObject("Startup").AddComponent<App::RemoteConfigFetchStep>();
        step.Run([this] { handedOver = true; });
        // The fetch answers through the scene's dispatcher, so nothing is loaded until frames run.
        // Four are enough for one attempt that succeeds; a retry would show in the errors.
        loop.StepFrames(4);
        // Copied now, so the start-up errors stay apart from those a test body causes later.
        errors = log.Texts(Engine::LogLevel::ERROR);
    }

    // The string tables by name, each as key -> text.
    std::map<std::string, nlohmann::json> Tables() const {
        // The remote values hold tables as JSON inside a string. The map gives, for each table
        // name, the key of the remote value to parse, and a table that is not valid JSON throws
        // here and fails the test.
        std::map<std::string, nlohmann::json> tables;
        for (const auto& pair : App::StringTableModel::Instance()->stringTableNameMap)
            tables[pair.key] = nlohmann::json::parse(RemoteConfigAccess::GetValue(pair.value).StringValue());
        return tables;
    }

    // Declared before the scene, so it is listening when the scene is built and is destroyed after
    // it. The loop refers to the scene and therefore comes after it.
    Engine::LogCapture log;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    App::AppPreSetupState* ready = nullptr;
    bool handedOver = false;
    std::vector<std::string> errors;
};

TEST_F(RemoteConfigContentTest, StartUpStepLoadsTheBundledValuesAtTheFirstAttempt) {
    // The message is built only if the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(handedOver);
    EXPECT_TRUE(ready->isRemoteConfigReady.Value());
    EXPECT_FALSE(RemoteConfigAccess::GetValue("IS_NEED_UPDATE").BooleanValue());
    EXPECT_GT(App::MetaSettingModel::GetHeartRefreshTime(), 0);
    EXPECT_GE(App::MetaSettingModel::GetHeartChargeCount(), 1);
}

// A world is an index into many separate lists. A list that is one entry short would show up only
// when a player reaches that world, so each index is tried here.
TEST_F(RemoteConfigContentTest, EveryWorldHasItsSettings) {
    const int32_t worlds = WorldSettingModel::GetWorldCount();
    ASSERT_GT(worlds, 0);
    // The roll counts live in a value of their own, outside the world settings, so nothing else
    // ties their length to the world count. The list may be longer than needed but not shorter.
    const auto rolls = RemoteConfigAccess::GetList<int32_t>("BASE_ROLL_COUNT_LIST");
    EXPECT_GE(rolls.size(), static_cast<size_t>(worlds)) << "BASE_ROLL_COUNT_LIST is indexed by world";
    for (int32_t w = 0; w < worlds; ++w) {
        SCOPED_TRACE("world " + std::to_string(w));
        EXPECT_NE(WorldSettingModel::GetWorldNameKey(w), "");
        EXPECT_NE(WorldSettingModel::GetBattleFieldKey(w), "");
        EXPECT_NE(WorldSettingModel::GetVillainKey(w), "");
        EXPECT_GT(rolls[static_cast<size_t>(w)], 0);

        auto restriction = WorldSettingModel::GetWorldLevelRestriction(w);
        // An ASSERT, since the next line follows the pointer. The same goes for the other settings
        // fetched in this loop.
        ASSERT_TRUE(restriction);
        // The targets are world indexes: with three worlds, world 1 may name 0 or 2, but not 1 or
        // 3.
        for (int32_t target : restriction->TARGET_WORLD_LIST) {
            EXPECT_GE(target, 0);
            EXPECT_LT(target, worlds);
            EXPECT_NE(target, w) << "a world cannot wait for itself";
        }

        auto scale = WorldSettingModel::GetVillainStatusScale(w);
        ASSERT_TRUE(scale && scale->statusScale && !scale->statusScale->empty());
        // A template applies from its startStage on, so the first has to start at 0. The following
        // ones must rise strictly: 0, 10, 20 is accepted, while 0, 10, 10 is not.
        EXPECT_EQ(scale->statusScale->front().startStage, 0) << "the first stage needs a villain";
        for (size_t i = 1; i < scale->statusScale->size(); ++i)
            EXPECT_GT((*scale->statusScale)[i].startStage, (*scale->statusScale)[i - 1].startStage);
        for (const auto& t : *scale->statusScale) {
            EXPECT_GT(t.baseHp, 0);
            EXPECT_GT(t.baseCooltime, 0);
        }

        auto pre = WorldSettingModel::GetPreconditionKey(w);
        ASSERT_TRUE(pre);
        for (const auto& dice : {pre->PREDEFINE_QUEST_DICE_LIST, pre->PREDEFINE_DUNGEON_DICE_LIST,
                                 pre->PREDEFINE_ADVENTURE_DICE_LIST}) {
            ASSERT_TRUE(dice);
            // Preset dice are faces of a normal die, so 0 is an error and not an empty mark.
            for (int32_t face : *dice) EXPECT_TRUE(face >= 1 && face <= 6) << face;
        }
        for (const auto& rewards : {pre->PREDEFINE_QUEST_REWARD_LIST, pre->PREDEFINE_DUNGEON_REWARD_LIST,
                                    pre->PREDEFINE_REINFORCE_REWARD_LIST, pre->PREDEFINE_ADVENTURE_REWARD_LIST}) {
            ASSERT_TRUE(rewards);
            // The cast to the enum accepts any number, so a mistyped reward in the content gets
            // this far and has to be looked up among the known types.
            for (auto r : *rewards) EXPECT_TRUE(App::IsKnownRewardType(static_cast<int32_t>(r))) << ToString(r);
        }
        for (const auto& probs : {pre->PREDEFINE_QUEST_REWARD_PROB_LIST, pre->PREDEFINE_DUNGEON_REWARD_PROB_LIST,
                                  pre->PREDEFINE_REINFORCE_REWARD_PROB_LIST, pre->PREDEFINE_ADVENTURE_REWARD_PROB_LIST}) {
            ASSERT_TRUE(probs);
            // The weights are relative and need not add up to 100. Single zeros are fine, but a
            // list of zeros only would leave nothing to draw from.
            int32_t total = 0;
            for (const auto& p : *probs) {
                EXPECT_TRUE(App::IsKnownRewardType(static_cast<int32_t>(p.type))) << ToString(p.type);
                EXPECT_GE(p.prob, 0);
                total += p.prob;
            }
            EXPECT_GT(total, 0) << "the remaining reward tiles need a candidate";
        }
        // Only the presence of the two matrices is checked here, not their contents.
        EXPECT_TRUE(pre->PREDEFINE_QUEST_DOUBLE_MATRIX && pre->PREDEFINE_DUNGEON_DOUBLE_MATRIX);
    }
}

TEST_F(RemoteConfigContentTest, SmallValuesReadWithoutErrors) {
    EXPECT_FALSE(RemoteConfigAccess::GetList<double>("HERO_COOLTIME_LIST").empty());
    EXPECT_FALSE(RemoteConfigAccess::GetList<float>("BATTLE_TIME_SCALE_LIST").empty());
    EXPECT_FALSE(RemoteConfigAccess::GetList<int32_t>("REWARD_DIAMOND_PROB_LIST").empty());
    EXPECT_FALSE(RemoteConfigAccess::GetList<int32_t>("DAILY_RACE_PROGRESS_STEP_LIST").empty());
    EXPECT_FALSE(RemoteConfigAccess::GetList<App::RewardPorb>("PENGUIN_FRIENDS_REWARD_PROB_LIST").empty());
    // Race rewards are records with three fields, so they are parsed directly instead of through
    // the list lookup. Reward i belongs to step i, which is why the two lengths must match.
    const auto raceRewards = nlohmann::json::parse(RemoteConfigAccess::GetValue("DAILY_RACE_REWARD_LIST").StringValue());
    EXPECT_EQ(raceRewards.size(), RemoteConfigAccess::GetList<int32_t>("DAILY_RACE_PROGRESS_STEP_LIST").size())
        << "one reward per progress step";
    for (const auto& r : raceRewards)
        for (const char* key : {"type", "amount", "amount_ad"}) EXPECT_TRUE(r.at(key).is_number_integer()) << key;
    EXPECT_GT(RemoteConfigAccess::GetValue("REWARD_COIN_AMOUNT").LongValue(), 0);
    EXPECT_GT(RemoteConfigAccess::GetValue("REWARD_HEART_COUNT").LongValue(), 0);
    // Advert hearts are capped per day; the cap lets at least one advert pay in full.
    EXPECT_GE(RemoteConfigAccess::GetValue("REWARD_HEART_DAILY_LIMIT").LongValue(),
              RemoteConfigAccess::GetValue("REWARD_HEART_COUNT").LongValue());
    // The result is dropped on purpose. Either answer is fine, and the call is made so that a
    // value that cannot be read shows up in the error log checked at the end.
    RemoteConfigAccess::GetValue("NOTI_ALERT_FLAG").BooleanValue();
    EXPECT_NE(RemoteConfigAccess::GetValue("FORCE_UPDATE_URL").StringValue(), "");
    EXPECT_TRUE(log.Texts(Engine::LogLevel::ERROR).empty());
}

// Walks the shop item types by number up to DIAMOND, which therefore has to stay the last value of
// the enum for new types to be covered.
TEST_F(RemoteConfigContentTest, EveryShopGoodIsSoldAndEveryGradePaysDuplicates) {
    using App::ShopItemType;
    using App::ShopSettingModel;
    const auto& products = ShopSettingModel::Instance()->settings->SHOP_PRODUCT_LIST;
    for (int32_t t = 0; t <= static_cast<int32_t>(ShopItemType::DIAMOND); ++t) {
        const auto type = static_cast<ShopItemType>(t);
        SCOPED_TRACE(ToString(type));
        // Products name their type as text, so a spelling that differs from ToString would leave
        // the type without a product to sell.
        const bool sold = std::any_of(products.begin(), products.end(),
                                      [&](const App::ShopProduct& p) { return p.TYPE == ToString(type); });
        EXPECT_TRUE(sold);
        const auto modes = ShopSettingModel::GetShopModeList(type);
        // Types without modes have no index to check. For the others the current index has to fall
        // inside the list.
        if (!modes.empty()) {
            EXPECT_LT(ShopSettingModel::GetShopModeIndex(type), static_cast<int32_t>(modes.size()));
        }
    }
    EXPECT_FALSE(ShopSettingModel::GetDiamondProductList().empty());
    // A list of lists: the length of an inner list tells how many grades that draw has. Four
    // weights mean grades 0 to 3, and each needs an amount above zero for the three items.
    const auto gacha = RemoteConfigAccess::GetList<std::vector<int32_t>>("GACHA_PROB_LIST");
    for (const auto& grades : gacha) {
        for (size_t g = 0; g < grades.size(); ++g)
            for (const char* item : {"ITEM_A", "ITEM_B", "ITEM_C"})
                EXPECT_GT(ShopSettingModel::GetGachaRewardAmount(static_cast<int32_t>(g), item), 0)
                    << "grade " << g << " " << item;
    }
}

// Collects the keys the game may ask for from the key list, the worlds and the shop, then looks
// each one up in every table. Keys go into a set, so one that is used in several places is checked
// once.
TEST_F(RemoteConfigContentTest, EveryTextKeyIsInEveryTableWithTheSamePlaceholders) {
    std::set<std::string> keys;
    std::ifstream list(Engine::ContentDir::Resolve() / "TEXT_KEYS.md");
    ASSERT_TRUE(list) << "content/TEXT_KEYS.md";
    // Matches only lines that start with a dash and a key in backquotes, made of capitals, digits
    // and underscores. Headings and running text in the list are passed over.
    const std::regex entry("^- `([A-Z0-9_]+)`");
    for (std::string line; std::getline(list, line);) {
        std::smatch m;
        if (std::regex_search(line, m, entry)) keys.insert(m[1]);
    }
    // If the layout of the list changed, no line would match and the loops below would have little
    // to check. This stops the test instead.
    ASSERT_FALSE(keys.empty());
    for (int32_t w = 0; w < WorldSettingModel::GetWorldCount(); ++w) {
        keys.insert(WorldSettingModel::GetWorldNameKey(w));
        // The name key is built from the villain key: a villain FOX needs BATTLE_TEXT_FOX_NAME in
        // the tables.
        keys.insert("BATTLE_TEXT_" + WorldSettingModel::GetVillainKey(w) + "_NAME");
    }
    for (const auto& p : App::ShopSettingModel::Instance()->settings->SHOP_PRODUCT_LIST) {
        // Title and description are optional. A product without one needs no text, but a key that
        // is given has to exist.
        if (p.TITLE_KEY) keys.insert(*p.TITLE_KEY);
        if (p.DESCRIPTION_KEY) keys.insert(*p.DESCRIPTION_KEY);
    }
    for (const auto& p : App::ShopSettingModel::GetDiamondProductList())
        if (p.TITLE_KEY) keys.insert(*p.TITLE_KEY);

    // Returns the distinct placeholders without their order or number, since a translation may
    // move them. "{0} of {1}" and "{1}: {0}" count as the same, while "{0}" alone differs from
    // both.
    auto placeholders = [](const std::string& text) {
        std::set<std::string> found;
        const std::regex number("\\{\\d+\\}");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    const auto tables = Tables();
    ASSERT_GE(tables.size(), 2u);
    // The map is sorted by name, so this is the first table in that order. It serves as the
    // measure for the others and is compared with itself in the first round.
    const auto& first = tables.begin()->second;
    for (const auto& [name, table] : tables) {
        SCOPED_TRACE(name);
        for (const auto& key : keys) {
            // This has to stop the test: the tables are const, and indexing a missing key in a
            // const JSON object is not allowed. Because the first table goes first, its own gaps
            // are found before the others read from it.
            ASSERT_TRUE(table.contains(key) && table[key].is_string()) << key;
            EXPECT_EQ(placeholders(table[key].get<std::string>()), placeholders(first[key].get<std::string>())) << key;
        }
    }
}

}  // namespace
