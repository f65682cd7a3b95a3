/*
 * Checks the order in which component hooks are called and the moment at which creation,
 * activation and destruction take effect. Logger appends a line per hook to the vector g_log
 * points at, and the fixture points it at a fresh log for each test. On an active object Awake and
 * OnEnable run inside AddComponent, Start and the updates wait for a frame, and destruction waits
 * for the end of one. Tests therefore often clear the log after setting up, so that what they
 * compare comes from the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Template.hpp"

namespace {
// Null outside a test body, and Log then drops the entry. The vector belongs to the derived
// fixture and is destroyed before its base, so a hook running during the base's teardown would
// otherwise write into a dead vector.
std::vector<std::string>* g_log = nullptr;

struct Logger : Component {
    // Entries logged before a test sets its own id carry this "x", which includes those Awake and
    // OnEnable make inside AddComponent.
    std::string id = "x";
    int field = 0;
    // Starts at -1 so that "Awake has not run" differs from "Awake saw the default 0".
    int fieldSeenInAwake = -1;
    void Log(const std::string& what) {
        if (g_log) g_log->push_back(id + ":" + what);
    }
    void Awake() override {
        fieldSeenInAwake = field;
        Log("Awake");
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

class Lifecycle : public EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
};
}  // namespace

TEST_F(Lifecycle, HooksRunInFrameOrderAndStartComesBeforeTheFirstUpdate) {
    auto* c = Make()->AddComponent<Logger>();
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
    log.clear();
    Frames(2);
    // Start appears once, ahead of the first Update; the second frame adds just the Update and
    // LateUpdate pair.
    EXPECT_EQ(log, (std::vector<std::string>{"x:Start", "x:Update", "x:LateUpdate", "x:Update", "x:LateUpdate"}));
    (void)c;
}

TEST_F(Lifecycle, StartRunsInCreationOrder) {
    Make()->AddComponent<Logger>()->id = "a";
    Make()->AddComponent<Logger>()->id = "b";
    log.clear();
    Frames(1);
    EXPECT_EQ(log[0], "a:Start");
    EXPECT_EQ(log[1], "b:Start");
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Engine* e;
        bool done = false;
        void Update() override {
            // Without this guard a new object would be spawned in every frame, and the second
            // frame's log would hold another Awake and OnEnable.
            if (done) return;
            done = true;
            e->CreateGameObject("late")->AddComponent<Logger>()->id = "late";
        }
    };
    // The pointer is set after AddComponent has returned, which is early enough because Update
    // first runs inside Frames.
    Make()->AddComponent<Spawner>()->e = &engine;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));  // id is set after Awake
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadNull) {
    GameObject* go = Make();
    auto* c = go->AddComponent<Logger>();
    Ref<Logger> ref = c;
    Ref<GameObject> goRef = go;
    Frames(1);
    log.clear();
    // Destroy leaves the object in place until the frame ends. After that the test reads the Refs
    // alone; go and c are plain pointers that nothing sets to null.
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"x:OnDisable", "x:OnDestroy"}));  // no Update once doomed
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildren) {
    GameObject* parent = Make("p");
    GameObject* child = Make("c", parent);
    Ref<GameObject> childRef = child;
    Object::Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = Make();
    Ref<Logger> ref = go->AddComponent<Logger>();
    Object::Destroy(ref.get());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Logger>(), nullptr);
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    GameObject* parent = Make("p");
    Make("c", parent)->AddComponent<Logger>()->id = "c";
    Frames(1);
    log.clear();
    // The log is compared once, after both switches. An Update in the inactive frame would show up
    // between the two entries, and a repeated Awake or Start would follow them.
    parent->SetActive(false);
    Frames(1);  // no Update while inactive
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

// The engine stops calling a hook a type lacks; the other hook and other types go on.
TEST_F(Lifecycle, ATypeWithOnlyOneOfUpdateAndLateUpdateKeepsGettingItEveryFrame) {
    struct OnlyLate : Component {
        int late = 0;
        void LateUpdate() override { ++late; }
    };
    struct OnlyUpdate : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject* go = Make("go");
    auto* late = go->AddComponent<OnlyLate>();
    auto* update = go->AddComponent<OnlyUpdate>();
    Frames(3);
    go->SetActive(false);
    Frames(2);
    go->SetActive(true);
    Frames(2);
    // Three frames before the deactivation and two after it make 5; the two inactive frames add
    // nothing to either count.
    EXPECT_EQ(late->late, 5);
    EXPECT_EQ(update->updates, 5);
}

TEST_F(Lifecycle, AwakeWaitsForTheFirstActivation) {
    GameObject* go = Make();
    // The object has to be inactive before the component is added, since AddComponent on an active
    // object runs Awake at once.
    go->SetActive(false);
    go->AddComponent<Logger>();
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
}

TEST_F(Lifecycle, ADisabledComponentGetsNoUpdate) {
    auto* c = Make()->AddComponent<Logger>();
    Frames(1);
    c->SetEnabled(false);
    // Clearing after SetEnabled drops the OnDisable entry, so the log can stay empty through the
    // frame.
    log.clear();
    Frames(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, InstantiateSetsFieldsBeforeAwakeAndPlacesTheCopy) {
    // The builder fills in the copy before its components wake, so Awake sees 42. Had the Logger
    // been added to an object already active, Awake would have run inside AddComponent and seen 0.
    Template t("Thing", [](GameObject& root) {
        root.tag = "Elevator";
        root.AddComponent<Logger>()->field = 42;
    });
    GameObject* go = Object::Instantiate(t, {1, 2, 3});
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "Thing");
    EXPECT_EQ(go->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(go->GetComponent<Logger>()->fieldSeenInAwake, 42);
    // A template without a builder yields null instead of an empty object.
    EXPECT_EQ(Object::Instantiate(Template{}, {}), nullptr);
}

TEST_F(Lifecycle, FindByTagSkipsInactiveObjectsAndKeepsCreationOrder) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    GameObject* c = Make("c");
    for (auto* g : {a, b, c}) g->tag = "Elevator";
    b->SetActive(false);
    // b is left out for being inactive although its tag matches; a comes before c because it was
    // created first.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Elevator"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(GameObject::FindWithTag("Elevator"), a);
    EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
}

TEST_F(Lifecycle, LookUpsSearchSelfThenDescendantsOrAncestors) {
    GameObject* root = Make("root");
    GameObject* mid = Make("mid", root);
    GameObject* leaf = Make("leaf", mid);
    auto* onMid = mid->AddComponent<Logger>();
    EXPECT_EQ(root->GetComponentInChildren<Logger>(), onMid);
    EXPECT_EQ(leaf->GetComponentInParent<Logger>(), onMid);
    // The Logger sits above leaf, and a search through children does not climb.
    EXPECT_EQ(leaf->GetComponentInChildren<Logger>(), nullptr);
    // With mid inactive its components are passed over, unless the caller asks for inactive ones
    // by passing true.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Logger>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Logger>(true), onMid);
}

TEST_F(Lifecycle, ApplicationPauseReachesActiveComponents) {
    struct Pausable : Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto* p = Make()->AddComponent<Pausable>();
    Frames(1);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    // No frame runs after the two calls, so both values must have arrived inside
    // SendApplicationPause, in the order sent.
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}
