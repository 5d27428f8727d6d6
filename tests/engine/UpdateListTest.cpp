#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

// Components that arrive while the game runs (views made from templates, a motion added to a view, a
// pooled source made on demand) take their places in the frame's update order without the order being
// remade from the whole tree, also when objects move in the same frame.

namespace {

class Named : public Engine::Component {
public:
    Named(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    const std::string& Name() const { return name; }

protected:
    void Update() override { log.push_back(name); }

private:
    std::vector<std::string>& log;
    std::string name;
};

class Plain : public Engine::Component {};

// The names of the updating components below the object in the tree's order (an object's components,
// then its children's): the order the frame must call them in.
void TreeOrder(const Engine::GameObject& object, std::vector<std::string>& out) {
    for (const auto& c : object.components())
        if (const auto* named = dynamic_cast<const Named*>(c.get())) out.push_back(named->Name());
    for (const auto& child : object.children()) TreeOrder(*child, out);
}

bool IsBelow(const Engine::GameObject& object, const Engine::GameObject& ancestor) {
    for (const Engine::GameObject* p = &object; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

TEST(UpdateListTest, ComponentsAddedWhileObjectsMoveUpdateInTheTreeOrder) {
    struct Case {
        const char* name;
        int addsPerFrame;
        int movesPerFrame;
        bool templates;  // a small tree of objects, each with its components, made under one parent
    } cases[] = {
        {"one component a frame", 1, 0, false},
        {"components added and objects moved", 2, 2, false},
        {"views made from templates", 0, 1, true},
        {"a board laid out again", 6, 6, true},
        {"more than are placed one by one", 20, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        Engine::FrameLoop loop(scene);
        std::vector<std::string> log;
        std::vector<Engine::GameObject*> objects;
        std::mt19937 random(11);
        int made = 0;
        auto add = [&](Engine::GameObject& object) {
            if (random() % 3 == 0) object.AddComponent<Plain>();
            object.AddComponent<Named>(log, "n" + std::to_string(made++));
        };
        for (int i = 0; i < 20; ++i) {
            Engine::GameObject& parent = objects.empty() || i % 4 == 0 ? scene.Root() : *objects[random() % objects.size()];
            auto& object = parent.CreateChild("O" + std::to_string(i));
            if (i % 2 == 0) add(object);
            objects.push_back(&object);
        }
        loop.StepFrames(2);
        for (int frame = 0; frame < 80; ++frame) {
            SCOPED_TRACE(frame);
            for (int m = 0; m < c.movesPerFrame; ++m) {
                Engine::GameObject& object = *objects[random() % objects.size()];
                Engine::GameObject& target = *objects[random() % objects.size()];
                if (random() % 2 == 0 && !IsBelow(target, object)) object.SetParent(target);
                else object.SetSiblingIndex(static_cast<int>(random() % 4));
            }
            for (int a = 0; a < c.addsPerFrame; ++a) {
                Engine::GameObject& object = *objects[random() % objects.size()];
                if (random() % 2 == 0) add(object);
                else {
                    auto& child = object.CreateChild("C" + std::to_string(made));
                    add(child);
                    objects.push_back(&child);
                }
                // Sometimes the object it went on moves afterwards, in the same frame.
                if (random() % 4 == 0) object.SetSiblingIndex(0);
            }
            if (c.templates && frame % 3 == 0) {
                Engine::GameObject& parent = *objects[random() % objects.size()];
                auto& view = parent.CreateChild("View" + std::to_string(made));
                add(view);
                auto& icon = view.CreateChild("Icon");
                add(icon);
                add(view.CreateChild("Label"));
                add(icon);
                objects.push_back(&view);
                objects.push_back(&icon);
                if (frame % 2 == 0) view.SetSiblingIndex(0);
            }
            log.clear();
            loop.Step();
            std::vector<std::string> expected;
            TreeOrder(scene.Root(), expected);
            ASSERT_EQ(log, expected);
        }
    }
}

// A component that puts its object first among its siblings when it is switched off (a view going back
// to the front of its pool as its page is taken down).
class FrontOnDisable : public Engine::Component {
protected:
    void OnDisable() override { gameObject().SetSiblingIndex(0); }
};

// Moves an object, then destroys another, in its first update.
class MoveThenDestroy : public Engine::Component {
public:
    Engine::GameObject* move = nullptr;
    Engine::GameObject* destroy = nullptr;

protected:
    void Update() override {
        if (move) move->SetSiblingIndex(0);
        if (destroy) scene().Destroy(*destroy);
        move = destroy = nullptr;
    }
};

TEST(UpdateListTest, ObjectsMovedAsTheyAreDestroyedAreNotPlacedAfterwards) {
    struct Case {
        const char* name;
        bool inFrame;
        bool movedBefore;  // another object moved in the same frame, before the page goes
    } cases[] = {
        {"destroyed between frames", false, false},
        {"destroyed between frames after a move", false, true},
        {"destroyed at the end of a frame", true, false},
        {"destroyed at the end of a frame after a move", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        Engine::FrameLoop loop(scene);
        std::vector<std::string> log;
        auto& keep = scene.CreateObject("Keep");
        keep.AddComponent<Named>(log, "keep");
        auto& page = scene.CreateObject("Page");
        page.CreateChild("First").AddComponent<Named>(log, "first");
        auto& second = page.CreateChild("Second");
        second.AddComponent<Named>(log, "second");
        second.AddComponent<FrontOnDisable>();
        scene.CreateObject("After").AddComponent<Named>(log, "after");
        auto& actor = scene.CreateObject("Actor").AddComponent<MoveThenDestroy>();
        loop.StepFrames(2);
        if (c.inFrame) {
            if (c.movedBefore) actor.move = &keep;
            actor.destroy = &page;
            loop.Step();
        } else {
            if (c.movedBefore) keep.SetSiblingIndex(3);
            scene.DestroyImmediate(page);
        }
        log.clear();
        loop.Step();
        std::vector<std::string> expected;
        TreeOrder(scene.Root(), expected);
        EXPECT_EQ(log, expected);
        EXPECT_EQ(log.size(), 2u);
    }
}

}  // namespace
