/*
 * Checks how MetaSettingModel loads its settings: defaults for absent keys, rejection of unusable
 * values and failure when there is no value at all. UpdateSetting takes a text directly or,
 * without an argument, reads META_SETTINGS from the scene's service. A rejected text throws and
 * leaves the loaded settings as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigTestScene.h"
#include "config/MetaSettingModel.h"
#include "platform/RemoteConfigError.h"
#include "config/SettingsReader.h"

namespace {

using App::MetaSettingModel;

// The defaults are 10 for the refresh time and 1 for the charge count. The second row expects 1
// although the first loaded 2, so every update starts from the defaults and not from the previous
// settings.
TEST(MetaSettingModelTest, MissingKeysKeepTheirDefaults) {
    struct Case {
        std::string text;
        int32_t refresh, charge;
    } cases[] = {
        {R"({"HEART_RFRESH_TIME":1200,"HEART_CHARGE_COUNT":2})", 1200, 2},
        {R"({"HEART_RFRESH_TIME":300})", 300, 1},
        {R"({"HEART_CHARGE_COUNT":3,"OTHER":"ignored"})", 10, 3},
        {"{}", 10, 1},
    };
    ConfigTest::Fixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MetaSettingModel::UpdateSetting(c.text);
        EXPECT_EQ(MetaSettingModel::GetHeartRefreshTime(), c.refresh);
        EXPECT_EQ(MetaSettingModel::GetHeartChargeCount(), c.charge);
        const App::MetaSetting& loaded = *MetaSettingModel::Instance()->settings;
        // Writing the settings out and reading them back must give an equal object.
        EXPECT_EQ(App::MetaSetting::Read(App::SettingsReader("META_SETTINGS", loaded.ToJson())), loaded);
    }
}

TEST(MetaSettingModelTest, UnusableSettingsFailAndKeepTheLoadedOnes) {
    ConfigTest::Fixture f;
    // Loads 1200 from the small values as the reference. It differs from the default of 10 and
    // from every number tried below, so a partly applied update would show.
    MetaSettingModel::UpdateSetting();
    struct Case {
        std::string text;
        const char* fragment;
    } cases[] = {
        {R"({"HEART_RFRESH_TIME":0})", "META_SETTINGS: HEART_RFRESH_TIME: must be a positive number of seconds"},
        {R"({"HEART_RFRESH_TIME":-5})", "must be a positive number of seconds, got -5"},
        {R"({"HEART_CHARGE_COUNT":"1"})", "META_SETTINGS: HEART_CHARGE_COUNT: expected an integer, got string"},
        {R"({"HEART_RFRESH_TIME":1.5})", "HEART_RFRESH_TIME: expected an integer, got 1.5"},
        {"[]", "META_SETTINGS: (root): expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            MetaSettingModel::UpdateSetting(c.text);
            // Reached only when the update did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const Mirel_Utils::RemoteConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        EXPECT_EQ(MetaSettingModel::GetHeartRefreshTime(), 1200);
    }
}

TEST(MetaSettingModelTest, MissingValueFailsTheLoading) {
    // Passing null removes the key, so the service has nothing to offer for it.
    ConfigTest::Fixture f(ConfigTest::Fixture::With("META_SETTINGS", nullptr));
    EXPECT_THROW(MetaSettingModel::UpdateSetting(), Mirel_Utils::RemoteConfigError);
    // With nothing ever loaded the getter throws instead of falling back to the default of 10.
    EXPECT_THROW(MetaSettingModel::GetHeartRefreshTime(), std::logic_error);
}

}  // namespace
