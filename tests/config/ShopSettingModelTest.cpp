/*
 * Loads shop settings from JSON and checks the lookups for products, diamond packs and gacha
 * payouts, including what they answer when nothing matches. Titles and descriptions are resolved
 * through the string table, so the test class loads the table list and then the selected table
 * before each test. A test then feeds its own shop JSON through Load, which serializes it because
 * the model takes text. Lookups need a successful load first, while a loaded shop that lacks a
 * product or a list answers with fallbacks.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigTestScene.h"
#include "platform/RemoteConfigError.h"
#include "config/SettingsReader.h"
#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"

namespace {

using App::ShopItemType;
using App::ShopSettingModel;

class ShopSettingModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::StringTableModel::UpdateTableList();
        App::StringTableModel::UpdateStringTable();
    }
    void Load(const nlohmann::json& shop) { ShopSettingModel::UpdateSetting(shop.dump()); }
    ConfigTest::Fixture f;
};

TEST_F(ShopSettingModelTest, RecordsSurviveARoundTrip) {
    ShopSettingModel::UpdateSetting();
    const App::ShopSetting& loaded = *ShopSettingModel::Instance()->settings;
    // Writing the record out and reading it back must give an equal record, so a field handled by
    // just one of ToJson and Read would show up here.
    EXPECT_EQ(App::ShopSetting::Read(App::SettingsReader("SHOP_SETTINGS", loaded.ToJson())), loaded);
    EXPECT_EQ(loaded.SHOP_PRODUCT_LIST.size(), 1u);
    EXPECT_EQ(loaded.DIAMOND_PRODUCT_LIST[0].IOS_ID, "ios.pack.60");
}

// Type names match by exact case and the first match wins. The lowercase heart entry with price 1
// is skipped, the first HEART entry answers with price 15, and the later one with price 99 is not
// reached.
TEST_F(ShopSettingModelTest, FirstProductOfTheExactTypeAnswers) {
    Load({{"SHOP_PRODUCT_LIST",
           {{{"TYPE", "heart"}, {"PRICE_AMOUNT", 1}},
            {{"TYPE", "HEART"}, {"TITLE_KEY", "SHOP_TEXT_HEART"}, {"ICON_KEY", "ICON_HEART"}, {"PRICE_TYPE", 2},
             {"PRICE_AMOUNT", 15}, {"AMOUNT", 5}, {"MODE_INDEX", 1},
             {"MODE_LIST", {{{"AMOUNT", 1}, {"PRICE_TYPE", 2}, {"PRICE_AMOUNT", 3}}}}},
            {{"TYPE", "HEART"}, {"PRICE_AMOUNT", 99}, {"AMOUNT", 50}},
            {{"TYPE", "ITEM_A"}, {"PRICE_TYPE", 1}}}}});
    EXPECT_EQ(ShopSettingModel::GetShopPriceType(ShopItemType::HEART), 2);
    EXPECT_EQ(ShopSettingModel::GetShopPriceAmount(ShopItemType::HEART), 15);
    EXPECT_EQ(ShopSettingModel::GetShopAmount(ShopItemType::HEART), 5);
    EXPECT_EQ(ShopSettingModel::GetShopModeIndex(ShopItemType::HEART), 1);
    // ModeInfo's fields are listed as amount, price type, price amount, so the JSON mode with 1, 2
    // and 3 becomes {1, 2, 3}.
    EXPECT_EQ(ShopSettingModel::GetShopModeList(ShopItemType::HEART), (std::vector<App::ModeInfo>{{1, 2, 3}}));
    EXPECT_EQ(ShopSettingModel::GetShopTitle(ShopItemType::HEART), "Heart");
    EXPECT_EQ(ShopSettingModel::GetItemIconKey(ShopItemType::HEART), "ICON_HEART");

    // Tells a product with missing fields from a missing product. ITEM_A exists without a price,
    // so its price reads as 0; ITEM_B has no entry at all, so the price falls back to 999 and the
    // amount to 1.
    struct Case {
        ShopItemType type;
        const char* why;
        int32_t priceType, price, amount;
    } cases[] = {
        {ShopItemType::ITEM_A, "found, integers missing read as 0", 1, 0, 0},
        {ShopItemType::ITEM_B, "no product: fallbacks", 1, 999, 1},
        {ShopItemType::GACHA_GOLD, "no product: fallbacks", 1, 999, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ShopSettingModel::GetShopPriceType(c.type), c.priceType);
        EXPECT_EQ(ShopSettingModel::GetShopPriceAmount(c.type), c.price);
        EXPECT_EQ(ShopSettingModel::GetShopAmount(c.type), c.amount);
        EXPECT_EQ(ShopSettingModel::GetShopModeIndex(c.type), 0);
        EXPECT_TRUE(ShopSettingModel::GetShopModeList(c.type).empty());
        EXPECT_EQ(ShopSettingModel::GetShopTitle(c.type), "");
        EXPECT_EQ(ShopSettingModel::GetShopDescription(c.type), "");
        EXPECT_EQ(ShopSettingModel::GetItemIconKey(c.type), "");
    }
}

TEST_F(ShopSettingModelTest, AbsentTextKeyShowsTheTextOfTheEmptyKey) {
    nlohmann::json values = ConfigTest::SmallRemoteValues();
    // The raw string needs the j delimiter because the text contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    values["STRING_TABLE_EN"] = R"j({"":"(untitled)"})j";
    f.UseValues(values);
    // Swapping the remote values does not touch texts already loaded, so the table is read again.
    // The table list is unchanged and need not be reloaded.
    App::StringTableModel::UpdateStringTable();
    Load({{"SHOP_PRODUCT_LIST", {{{"TYPE", "ITEM_C"}, {"DESCRIPTION_KEY", "NOT_IN_TABLE"}}}}});
    EXPECT_EQ(ShopSettingModel::GetShopTitle(ShopItemType::ITEM_C), "(untitled)");
    // A key that is present but not in the table is shown as it stands, unlike an absent key,
    // which is looked up as the empty key.
    EXPECT_EQ(ShopSettingModel::GetShopDescription(ShopItemType::ITEM_C), "NOT_IN_TABLE");
    EXPECT_EQ(ShopSettingModel::GetShopTitle(ShopItemType::HEART), "(untitled)");
}

// Packs and payout grades are addressed by position from 0. With two packs, index 1 is the last
// valid one, and both 2 and -1 give an empty result instead of an error.
TEST_F(ShopSettingModelTest, PackAndPayoutLookupsOutsideTheirListsGiveNothing) {
    Load({{"DIAMOND_PRODUCT_LIST", {{{"ID", "a"}, {"AMOUNT", 60}}, {{"ID", "b"}, {"AMOUNT", 330}}}},
          {"GACHA_ITEM_REWARD_LIST",
           {{{"ITEM_A", 1}, {"ITEM_B", 1}}, {{"ITEM_A", 2}}, {{"ITEM_A", 3}, {"ITEM_C", 4}}}}});
    EXPECT_EQ(ShopSettingModel::GetDiamondProduct(1)->ID, "b");
    EXPECT_FALSE(ShopSettingModel::GetDiamondProduct(1)->TITLE_KEY);
    EXPECT_FALSE(ShopSettingModel::GetDiamondProduct(2));
    EXPECT_FALSE(ShopSettingModel::GetDiamondProduct(-1));
    EXPECT_EQ(ShopSettingModel::GetDiamondProductList().size(), 2u);

    // The grade picks the list entry and the item name picks the amount inside it: grade 2 with
    // ITEM_C gives 4. An item the grade lacks, a grade outside the list and a name in the wrong
    // case all give 0.
    struct Case {
        int32_t grade;
        const char* item;
        int32_t amount;
    } cases[] = {{0, "ITEM_B", 1}, {2, "ITEM_C", 4}, {1, "ITEM_B", 0}, {5, "ITEM_A", 0}, {-1, "ITEM_A", 0},
                 {0, "item_a", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.grade) + c.item);
        EXPECT_EQ(ShopSettingModel::GetGachaRewardAmount(c.grade, c.item), c.amount);
    }
}

TEST_F(ShopSettingModelTest, MissingListsReadAsEmpty) {
    // An object without any list is a valid shop, so the load succeeds and the lookups fall back.
    Load(nlohmann::json::object());
    EXPECT_EQ(ShopSettingModel::GetShopPriceAmount(ShopItemType::HEART), 999);
    EXPECT_TRUE(ShopSettingModel::GetDiamondProductList().empty());
    EXPECT_EQ(ShopSettingModel::GetGachaRewardAmount(0, "ITEM_A"), 0);
}

// The message must carry the full path to the bad field, with list positions counted from 0 at
// every level, so that a faulty setting can be found in the remote data.
TEST_F(ShopSettingModelTest, WrongTypesFailNamingTheField) {
    struct Case {
        nlohmann::json shop;
        const char* fragment;
    } cases[] = {
        {{{"SHOP_PRODUCT_LIST", {{{"TYPE", 5}}}}}, "SHOP_SETTINGS: SHOP_PRODUCT_LIST[0].TYPE: expected a string"},
        {{{"SHOP_PRODUCT_LIST", {{{"MODE_LIST", {{{"AMOUNT", true}}}}}}}},
         "SHOP_PRODUCT_LIST[0].MODE_LIST[0].AMOUNT: expected an integer, got boolean"},
        {{{"GACHA_ITEM_REWARD_LIST", {{{"ITEM_A", "one"}}}}}, "GACHA_ITEM_REWARD_LIST[0].ITEM_A: expected an integer"},
        {{{"DIAMOND_PRODUCT_LIST", {"pack"}}}, "DIAMOND_PRODUCT_LIST[0]: expected an object, got string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        try {
            Load(c.shop);
            ADD_FAILURE() << "no error";
        } catch (const Mirel_Utils::RemoteConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    // Holds because all the loads above failed and SetUp loads just the string tables: a failed
    // first load leaves the model without settings. Adding a valid shop to this test would break
    // the expectation.
    EXPECT_THROW(ShopSettingModel::GetShopAmount(ShopItemType::HEART), std::logic_error) << "nothing was loaded";
}

}  // namespace
