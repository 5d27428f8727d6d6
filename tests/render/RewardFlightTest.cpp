// A reward tile's icon flies with the flight of the page the tile is on, never with another page's, and
// a flight that has gone away is not used again.

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "render/RewardFlight.h"

namespace {

struct Page {
    Engine::GameObject* root = nullptr;
    Engine::GameObject* flightObject = nullptr;
    Render::RewardFlight* flight = nullptr;
};

Page MakePage(Engine::Scene& scene, const std::string& name) {
    Page page;
    page.root = &scene.CreateObject(name);
    page.root->rect.SetRect(0, 0, 720, 1280);
    auto& counter = page.root->CreateChild("Coins");
    counter.rect.SetRect(600, 20, 80, 40);
    page.flightObject = &page.root->CreateChild("RewardFlights");
    page.flight = &page.flightObject->AddComponent<Render::RewardFlight>();
    auto& flyer = page.flightObject->CreateChild("Flyer");
    page.flight->flyers = {&flyer.AddComponent<Engine::Image>()};
    flyer.SetActive(false);
    page.flight->targets = {{"", &counter}};
    return page;
}

TEST(RewardFlightTest, ATileSendsItsIconWithTheFlightOfItsOwnPageOnly) {
    Engine::Scene scene;
    scene.MakeCurrent();
    Engine::FrameLoop loop{scene};
    Page other = MakePage(scene, "OtherPage");
    Page board = MakePage(scene, "BoardPage");
    auto& tile = board.root->CreateChild("Grid").CreateChild("Tile");
    tile.rect.SetRect(100, 600, 90, 90);
    auto& animator = tile.AddComponent<Engine::Animator>();
    auto& icon = tile.CreateChild("Icon").AddComponent<Engine::Image>();
    icon.sprite = "coin";
    auto& source = tile.AddComponent<Render::FlightSource>();
    source.animator = &animator;
    source.trigger = "Damping";
    source.icon = &icon;
    loop.Step();

    animator.SetTrigger("Damping");
    loop.Step();
    EXPECT_EQ(board.flight->Flying(), 1u);
    EXPECT_EQ(other.flight->Flying(), 0u) << "another page's flight";

    // The board page's flight goes away: the next reward flies with none (and the other page's stays idle).
    board.flightObject->Destroy();
    loop.Step();
    animator.SetTrigger("Damping");
    loop.Step();
    EXPECT_EQ(other.flight->Flying(), 0u);

    // A new flight on the page takes the next one.
    auto& flights = board.root->CreateChild("RewardFlights");
    auto& flight = flights.AddComponent<Render::RewardFlight>();
    auto& flyer = flights.CreateChild("Flyer");
    flight.flyers = {&flyer.AddComponent<Engine::Image>()};
    flyer.SetActive(false);
    flight.targets = {{"", board.root->Find("Coins")}};
    animator.SetTrigger("Damping");
    loop.Step();
    EXPECT_EQ(flight.Flying(), 1u);
}

}  // namespace
