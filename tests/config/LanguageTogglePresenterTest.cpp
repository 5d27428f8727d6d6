/*
 * Checks how a toggle's presenter turns value changes into string table switches. The tables are
 * loaded before the subscription, so the recorded loads are just the switches made afterwards. The
 * test then drives the toggle and compares the loads with the selected table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigTestScene.h"
#include "config/LanguageTogglePresenter.h"
#include "config/StringTableModel.h"
#include "engine/Toggle.h"

namespace {

using App::LanguageTogglePresenter;
using App::StringTableModel;

TEST(LanguageTogglePresenterTest, LaterToggleChangesSelectItsTable) {
    ConfigTest::Fixture f;
    StringTableModel::UpdateTableList();
    StringTableModel::UpdateStringTable();
    std::vector<std::string> loads;
    StringTableModel::AsObservable().Subscribe([&](const std::string& name) { loads.push_back(name); });

    auto& object = f.scene.CreateObject("KoreanToggle");
    // Kept inactive while it is assembled, so the toggle's value and targetTable are set before
    // the presenter is activated.
    object.SetActive(false);
    auto& toggle = object.AddComponent<Engine::Toggle>();
    toggle.SetIsOnWithoutNotify(true);
    auto& presenter = object.AddComponent<LanguageTogglePresenter>();
    presenter.targetTable = "KO";
    object.SetActive(true);
    EXPECT_TRUE(loads.empty()) << "the value present at activation is not taken";

    // Turning the toggle off selects KO too: the presenter reacts to the change, not to the new
    // value.
    toggle.SetIsOn(false);
    EXPECT_EQ(StringTableModel::SelectedTable(), "KO");
    toggle.SetIsOn(true);
    EXPECT_EQ(loads, (std::vector<std::string>{"KO"})) << "already selected: no reload";

    // Moving to EN first makes an unwanted switch back to KO visible.
    StringTableModel::ChangeStringTable("EN");
    object.SetActive(false);
    toggle.SetIsOn(false);
    EXPECT_EQ(StringTableModel::SelectedTable(), "EN") << "inactive presenters do not switch";
}

}  // namespace
