#include "scenes/PassengerTemplates.hpp"

#include <utility>

#include "building/Layers.hpp"
#include "hud/Object_Animator.hpp"
#include "passengers/NPC.hpp"
#include "passengers/NPC_Link_Animator.hpp"
#include "passengers/NPC_Rootmotion.hpp"
#include "passengers/NPC_UI.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/AnimationCurve.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"

namespace {
constexpr float BodyHeight = 1.8f;
constexpr float TorsoHeight = 1.45f;
constexpr float HeadRadius = 0.24f;
constexpr float IndicatorHeight = 2.15f;  // under the slab edge above, as the camera sees it
constexpr float IndicatorScale = 0.55f;
constexpr Color IndicatorColour{1.0f, 0.84f, 0.25f, 1.0f};

GameObject* BuildBody(GameObject& root, const PassengerParts& parts) {
    GameObject* skin = Engine::current().CreateGameObject("skin", &root.transform());
    skin->layer = Layers::Floor;
    // A pawn-like figure: the body (the part that shows the mood) and a head on top.
    skin->transform().SetLocalPosition({0, TorsoHeight / 2, 0});
    auto* body = skin->AddComponent<MeshRenderer>();
    body->mesh = Primitives::Capsule(parts.radius, TorsoHeight, 6);
    GameObject* head = Engine::current().CreateGameObject("Head", &skin->transform());
    head->transform().SetLocalPosition({0, TorsoHeight / 2 + HeadRadius * 0.8f, 0});
    auto* face = head->AddComponent<MeshRenderer>();
    face->mesh = Primitives::Sphere(HeadRadius, 6);
    auto headPaint = std::make_shared<Material>("Head", "Standard");
    headPaint->SetColor("_Colour", {0.96f, 0.78f, 0.62f, 1});
    headPaint->SetFloat("_SelfLight", FigureSelfLight);
    face->SetSharedMaterial(std::move(headPaint));
    body->SetSharedMaterial(std::make_shared<Material>("Passenger", "Passenger"));
    // The passenger's own copy, so its mood never recolours another.
    const std::shared_ptr<Material>& own = body->material();
    own->SetFloat("_Fill", 0);
    own->SetFloat("_Value", 0.4f);
    own->SetFloat("_SelfLight", FigureSelfLight);
    return skin;
}

void BuildIndicator(GameObject& root, const PassengerParts& parts) {
    // The arrow's slides run in local space from its origin, so it hangs from an anchor above the head.
    GameObject* anchor = Engine::current().CreateGameObject("indicator anchor", &root.transform());
    anchor->transform().SetLocalPosition({0, IndicatorHeight, 0});
    GameObject* arrow = Engine::current().CreateGameObject("indicator", &anchor->transform());
    arrow->layer = Layers::Floor;
    arrow->transform().SetLocalScale(Vector3::one() * IndicatorScale);
    auto* r = arrow->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Arrow(1.0f, 0.6f, 0.4f);  // thick enough to read from any side
    auto look = std::make_shared<Material>("Indicator", "Unlit");
    look->SetColor("_Colour", IndicatorColour);
    look->SetFloat("_Emission", 0.8f);  // it glows, so a waiting passenger reads at a glance
    r->SetSharedMaterial(look);
    // The mover first: the indicator finds it awake when it hides itself.
    arrow->AddComponent<Object_Animator>()->_curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    NPC_UI* ui = parts.indicator ? parts.indicator(*arrow) : arrow->AddComponent<NPC_UI>();
    ui->CharacterNoise = parts.characterNoise;
}
}  // namespace

Template MakePassenger(std::string name, PassengerParts parts, PassengerKind kind) {
    return Template(std::move(name), [parts = std::move(parts), kind = std::move(kind)](GameObject& root) {
        root.layer = Layers::Floor;
        auto* col = root.AddComponent<CapsuleCollider>();
        col->radius = parts.radius;
        col->height = BodyHeight;
        col->center = {0, BodyHeight / 2, 0};
        auto* agent = root.AddComponent<NavMeshAgent>();
        agent->speed = parts.speed;
        agent->acceleration = parts.acceleration;
        agent->stoppingDistance = parts.stoppingDistance;
        agent->radius = parts.radius;
        auto* animator = root.AddComponent<Animator>();
        if (parts.controller) animator->SetController(parts.controller);
        NPC* npc = kind(root);
        root.AddComponent<NPC_Link_Animator>();
        // Without clips there is no root motion to follow: the agent moves the body itself.
        if (parts.controller) root.AddComponent<NPC_Rootmotion>();
        npc->skin = BuildBody(root, parts);
        BuildIndicator(root, parts);
        npc->score = parts.score;
    });
}

Template MakeOrdinaryPassenger(PassengerParts parts) {
    return MakePassenger("Passenger", std::move(parts), [](GameObject& root) { return root.AddComponent<NPC>(); });
}
