/*
 * Checks how the hero's battle panel turns cool time, level and attack into label texts. One test
 * feeds numbers straight to the formatter. The other wires a presenter to a model and three
 * labels, then changes the model and announces its first state again, which is when an active
 * panel is expected to show the new values.
 */
#include <gtest/gtest.h>

#include "battle/BattleHeroInfoPresenter.h"
#include "battle/BattleScene.h"
#include "config/StringTableModel.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace {

using App::BattleHeroInfoPresenter;

// Fifteen significant digits are kept, without an exponent: 0.1 + 0.2 is 0.30000000000000004 as a
// double and prints as 0.3, and the 18-digit value keeps 123456789012346 followed by three zeros.
TEST(BattleHeroInfoPresenterTest, CooltimeIsAPlainDecimal) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {1.5, "1.5"},
        {2, "2"},
        {1.9, "1.9"},
        {0.1 + 0.2, "0.3"},
        {0.0000123, "0.0000123"},
        {123456789012345678.0, "123456789012346000"},
        {1.0 / 3, "0.333333333333333"},
        {-0.25, "-0.25"},
        {0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BattleHeroInfoPresenter::FormatCooltime(c.seconds), c.text);
    }
}

TEST(BattleHeroInfoPresenterTest, ShowsTheHeroAndFollowsStateChanges) {
    nlohmann::json values = BattleTest::BattleRemoteValues();
    values["STRING_TABLE_FIELD"] = R"({"EN":"STRING_TABLE_EN"})";
    values["STRING_TABLE_EN"] =
        R"({"BATTLE_TEXT_LEVEL_DESCRIPTION":"Lv {0}","BATTLE_TEXT_COOLTIME_DESCRIPTION":"{0}s","BATTLE_TEXT_ATTACK_DESCRIPTION":"Atk {0}"})";
    BattleTest::BattleScene f(values);
    App::StringTableModel::UpdateTableList();
    App::StringTableModel::ChangeStringTable("EN");
    f.hero->SetLevel(4);
    f.model->heroStatus.cooltime = 1.6;
    f.model->heroStatus.attack = 12;

    auto& panel = f.scene.CreateObject("HeroInfo");
    // The panel stays inactive until the model and labels are assigned, since activation fills the
    // texts at once, with no frame in between.
    panel.SetActive(false);
    auto& info = panel.AddComponent<BattleHeroInfoPresenter>();
    info.model = f.model;
    info.textMeshLevel = &panel.CreateChild("Level").AddComponent<Engine::Label>();
    info.textMeshCooltime = &panel.CreateChild("Cooltime").AddComponent<Engine::Label>();
    info.textMeshAttack = &panel.CreateChild("Attack").AddComponent<Engine::Label>();
    panel.SetActive(true);
    EXPECT_EQ(info.textMeshLevel->text(), "Lv 4");
    EXPECT_EQ(info.textMeshCooltime->text(), "1.6s");
    EXPECT_EQ(info.textMeshAttack->text(), "Atk 12");

    // A new battle's statuses show with its first state.
    f.model->heroStatus.attack = 20;
    f.model->heroStatus.cooltime = 2;
    f.model->InitState();
    EXPECT_EQ(info.textMeshAttack->text(), "Atk 20");
    EXPECT_EQ(info.textMeshCooltime->text(), "2s");

    // Nothing is followed while the panel is inactive.
    panel.SetActive(false);
    f.model->heroStatus.attack = 30;
    // The model delivers one state per frame, so without this step the text could stay at 20 for
    // that reason alone.
    f.loop.Step();
    f.model->InitState();
    EXPECT_EQ(info.textMeshAttack->text(), "Atk 20");
}

}  // namespace
