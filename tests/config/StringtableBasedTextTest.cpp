/*
 * Checks that a label bound to a string key shows the current table's text and follows later table
 * loads. Tables are loaded before the view is activated, and from then on the table's
 * announcements drive the label. An inactive view ignores them and catches up when it is activated
 * again.
 */
#include <gtest/gtest.h>

#include "config/ConfigTestScene.h"
#include "config/StringTableModel.h"
#include "config/StringtableBasedText.h"
#include "engine/Label.h"

namespace {

using App::StringTableModel;
using App::StringtableBasedText;

TEST(StringtableBasedTextTest, FollowsTheTableWhileActive) {
    ConfigTest::Fixture f;
    StringTableModel::UpdateTableList();
    StringTableModel::UpdateStringTable();

    auto& object = f.scene.CreateObject("Title");
    // Deactivated first so that the key is in place before the view activates. No label is
    // assigned, so the view has to find the one on its own object.
    object.SetActive(false);
    auto& label = object.AddComponent<Engine::Label>();
    auto& text = object.AddComponent<StringtableBasedText>();
    text.stringKey = "HELLO";
    object.SetActive(true);
    EXPECT_EQ(label.text(), "Hello") << "set at activation from the current table";

    StringTableModel::ChangeStringTable("KO");
    EXPECT_EQ(label.text(), "안녕");

    object.SetActive(false);
    StringTableModel::ChangeStringTable("EN");
    EXPECT_EQ(label.text(), "안녕") << "inactive views do not follow";
    object.SetActive(true);
    EXPECT_EQ(label.text(), "Hello");

    text.SetStringKey("MISSING_KEY");
    EXPECT_EQ(label.text(), "MISSING_KEY");
}

TEST(StringtableBasedTextTest, ReloadOfTheSameTableRefreshesBoundViews) {
    ConfigTest::Fixture f;
    StringTableModel::UpdateTableList();
    StringTableModel::UpdateStringTable();
    auto& object = f.scene.CreateObject("Title");
    auto& label = object.AddComponent<Engine::Label>();
    auto& text = object.AddComponent<StringtableBasedText>();
    text.label = &label;
    text.SetStringKey("HELLO");
    label.SetText("overwritten");
    // An unknown name reloads the selected table, and that announcement alone must restore the
    // overwritten text.
    StringTableModel::ChangeStringTable("NOT_A_TABLE");
    EXPECT_EQ(label.text(), "Hello");
}

}  // namespace
