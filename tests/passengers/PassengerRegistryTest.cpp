#include <gtest/gtest.h>

#include "passengers/NPC.hpp"
#include "passengers/PassengerRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Object.hpp"

namespace {
// A passenger that does nothing of its own: the registry is about its lifetime only.
class Idle : public NPC {
protected:
    void Start() override {}
    void Update() override {}
};

std::vector<NPC*> Listed(Engine& e) {
    std::vector<NPC*> out;
    for (const auto& r : e.Service<PassengerRegistry>().passengers()) out.push_back(r.get());
    return out;
}
}  // namespace

TEST(PassengerRegistry, ListsPassengersFromTheirWakingUntilTheyAreDestroyed) {
    Engine engine;
    NPC* a = engine.CreateGameObject("a")->AddComponent<Idle>();
    GameObject* asleep = engine.CreateGameObject("asleep");
    asleep->SetActive(false);
    NPC* b = asleep->AddComponent<Idle>();
    EXPECT_EQ(Listed(engine), (std::vector<NPC*>{a}));  // an inactive object's passenger has not woken

    asleep->SetActive(true);
    EXPECT_EQ(Listed(engine), (std::vector<NPC*>{a, b}));

    Object::Destroy(a->gameObject());
    EXPECT_EQ(Listed(engine), (std::vector<NPC*>{a, b}));  // still there until the frame ends
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(Listed(engine), (std::vector<NPC*>{b}));

    engine.UnloadSceneObjects();
    EXPECT_TRUE(Listed(engine).empty());
}
