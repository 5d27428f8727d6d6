/*
 * Checks the icon tables for rewards and for common keys, from parsing to lookup. The first tests
 * build a database from JSON text to pin down exact matching, the order of duplicates and which
 * entries are rejected. The last one loads the table in the content folder and compares it with
 * its users: the known reward types, the products named by the shop settings, the gacha grades and
 * the currencies. A lookup returns an optional, so a missing icon shows as an empty result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/UserDataDir.h"
#include "shell/common/IconDatabase.h"

namespace {

using App::IconDatabase;
using App::RewardType;
using Engine::LogCapture;
using Engine::LogLevel;

std::shared_ptr<IconDatabase> FromText(const char* text) { return IconDatabase::FromJson(nlohmann::json::parse(text)); }

TEST(IconDatabaseTest, LooksIconsUpByExactKeyFirstPairFirst) {
    // A reward key may be written as a name or as a number: 51 is found as HEART_1. For the
    // duplicated common key the first entry wins, which is why "item_a_old" must not come back.
    auto db = FromText(R"({
      "rewardIconTable": [
        {"key": "COIN_2", "sprite": "coin_pile", "size": [72, 64]},
        {"key": 22, "sprite": "coin_other"},
        {"key": 51, "sprite": "heart"}
      ],
      "commonIconTable": [
        {"key": "ICON_ITEM_A", "sprite": "item_a", "size": [128, 96]},
        {"key": "ICON_ITEM_A", "sprite": "item_a_old"}
      ]})");
    const struct {
        const char* key;
        const char* expected;  // null: none
    } common[] = {{"ICON_ITEM_A", "item_a"}, {"icon_item_a", nullptr}, {"ICON_ITEM_B", nullptr}};
    for (const auto& c : common) {
        SCOPED_TRACE(c.key);
        auto sprite = db->GetCommonIconSprite(c.key);
        // Presence is asserted before the sprite is touched, so the comparison below never passes
        // a null expected name.
        ASSERT_EQ(sprite.has_value(), c.expected != nullptr);
        if (sprite) {
            EXPECT_EQ(sprite->key, c.expected);
        }
    }
    EXPECT_EQ(db->GetCommonIconSprite("ICON_ITEM_A")->size, (Engine::Vec2{128, 96}));

    const struct {
        RewardType key;
        const char* expected;
    } rewards[] = {{RewardType::COIN_2, "coin_pile"}, {RewardType::HEART_1, "heart"}, {RewardType::NONE, nullptr},
                   {RewardType::ATTACK_9, nullptr}};
    for (const auto& c : rewards) {
        SCOPED_TRACE(App::ToString(c.key));
        auto sprite = db->GetRewardIconSprite(c.key);
        ASSERT_EQ(sprite.has_value(), c.expected != nullptr);
        if (sprite) {
            EXPECT_EQ(sprite->key, c.expected);
        }
    }
}

TEST(IconDatabaseTest, UnreadableEntriesAreLeftOutAndLogged) {
    LogCapture log;
    auto db = FromText(R"({
      "rewardIconTable": [
        {"key": "COIN_3", "sprite": "coin"},
        {"key": 23, "sprite": "coin"},
        {"key": "COIN_1", "sprite": ""},
        {"key": "COIN_1", "sprite": "coin", "size": [-1, 5]},
        {"key": "COIN_1", "sprite": "coin", "size": [40, 40]}
      ],
      "commonIconTable": [
        {"sprite": "orphan"},
        {"key": "ICON_HEART", "sprite": "heart", "size": "big"},
        {"key": "ICON_HEART", "sprite": "heart"}
      ]})");
    ASSERT_EQ(db->rewardIconTable.size(), 1u);
    EXPECT_EQ(db->rewardIconTable[0].sprite.size, (Engine::Vec2{40, 40}));
    ASSERT_EQ(db->commonIconTable.size(), 1u);
    EXPECT_EQ(db->commonIconTable[0].sprite.size, (Engine::Vec2{0, 0}));
    // Four reward entries and two common ones are rejected, one error each. A bad size rejects the
    // whole entry, whereas a size left out is accepted and read as 0 x 0.
    EXPECT_EQ(log.Texts(LogLevel::ERROR).size(), 6u);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[IconDatabase] rewardIconTable[0] left out: no known reward type"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[IconDatabase] commonIconTable[1] left out: no valid sprite for ICON_HEART"));
}

TEST(IconDatabaseTest, TheShippedTableHasAnIconForEveryRewardShopGoodAndGachaGrade) {
    const auto content = Engine::ContentDir::Resolve();
    // The capture starts before Load, so the check below proves that no entry of the table was
    // left out.
    LogCapture log;
    auto db = IconDatabase::Load(content / "icon_table.json");
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(log.Texts(LogLevel::ERROR).empty());

    // Scans the numbers 0 to 99 and skips those that are no reward type. A type numbered 100 or
    // higher would need a larger bound to be covered.
    for (int32_t n = 0; n < 100; ++n) {
        if (!App::IsKnownRewardType(n)) continue;
        SCOPED_TRACE(App::ToString(static_cast<RewardType>(n)));
        auto sprite = db->GetRewardIconSprite(static_cast<RewardType>(n));
        ASSERT_TRUE(sprite.has_value());
        // An entry without a size loads as 0 x 0, so a positive width shows that the table states
        // one for this reward.
        EXPECT_GT(sprite->size.x, 0);
    }

    // Every icon key the shop settings name.
    std::ifstream in(content / "remote_config.json");
    const auto config = nlohmann::json::parse(in);
    // The setting is a string that itself holds JSON, so it has to be parsed a second time.
    const auto shop = nlohmann::json::parse(config.at("SHOP_SETTINGS").get<std::string>());
    for (const char* list : {"SHOP_PRODUCT_LIST", "DIAMOND_PRODUCT_LIST"}) {
        for (const auto& product : shop.at(list)) {
            // at() throws when the field is missing, so a product without an icon key fails the
            // test and is not passed over.
            const std::string key = product.at("ICON_KEY").get<std::string>();
            SCOPED_TRACE(key);
            EXPECT_TRUE(db->GetCommonIconSprite(key).has_value());
        }
    }
    for (int grade = 0; grade < 3; ++grade) {
        EXPECT_TRUE(db->GetCommonIconSprite("POPUP_GACHA_TITLE_" + std::to_string(grade)).has_value());
        EXPECT_TRUE(db->GetCommonIconSprite("POPUP_GACHA_BACKGROUND_" + std::to_string(grade)).has_value());
    }
    for (const char* currency : {"ICON_COIN", "ICON_DIAMOND", "ICON_HEART"})
        EXPECT_TRUE(db->GetCommonIconSprite(currency).has_value()) << currency;
}

}  // namespace
