// The frame order, routines and deferred destruction that the game's timing
// words rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Time.h"

namespace gp {
namespace {

// Probes reach the running test's trace through this pointer; while it is null, Trace drops what
// it is given.
std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& s) {
    if (gTrace) gTrace->push_back(s);
}

// Writes "name.Hook" to the shared trace for each lifecycle hook, so a test can compare the order
// of calls across components and frames as one list of strings.
class Probe final : public Component {
public:
    explicit Probe(std::string n) : n_(std::move(n)) {}
    void Awake() override { Trace(n_ + ".Awake"); }
    void OnEnable() override { Trace(n_ + ".OnEnable"); }
    void Start() override { Trace(n_ + ".Start"); }
    void Update() override { Trace(n_ + ".Update"); }
    void FixedUpdate() override { Trace(n_ + ".FixedUpdate"); }
    void LateUpdate() override { Trace(n_ + ".LateUpdate"); }
    void OnDisable() override { Trace(n_ + ".OnDisable"); }
    void OnDestroy() override { Trace(n_ + ".OnDestroy"); }

private:
    std::string n_;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is static and outlives the scene, so without the reset the frame count and physics
        // step phase would carry over from the test before.
        Time::Reset();
        gTrace = &trace;
    }
    // The fixture's members are destroyed after TearDown, so hooks fired while the scene is torn
    // down find a null pointer and are dropped.
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace;
    Scene scene;
};

TEST_F(SceneTest, HooksRunInFrameOrderAcrossPhysicsSteps) {
    GameObject* o = scene.CreateObject("o");
    o->AddComponent<Probe>("p");
    // Frames of 0.03 s against steps of 0.02 s: one step by t = 0.03, three by t = 0.06.
    scene.Tick(0.03f);
    // The third step is due at exactly t = 0.06, so this frame gets two steps only if a step due
    // at the frame's own time still counts.
    scene.Tick(0.03f);
    const std::vector<std::string> expected = {
        "p.Awake", "p.OnEnable",
        // frame 1: Start comes before the first physics step
        "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate",
        // frame 2 (t = 0.06): two steps
        "p.FixedUpdate", "p.FixedUpdate", "p.Update", "p.LateUpdate"};
    EXPECT_EQ(trace, expected);
}

TEST_F(SceneTest, InactiveObjectWakesOnActivation) {
    GameObject* o = scene.CreateObject("o", nullptr, false);
    o->AddComponent<Probe>("a");
    o->AddComponent<Probe>("b");
    EXPECT_TRUE(trace.empty());
    o->SetActive(true);
    // Waking goes component by component in the order they were added: a gets both Awake and
    // OnEnable before b gets Awake.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    trace.clear();
    o->SetActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
    trace.clear();
    scene.Tick(1.f / 60);
    EXPECT_TRUE(trace.empty()) << "inactive objects get no frame hooks";
}

TEST_F(SceneTest, DestroyedObjectGoesAtEndOfFrameAndHandlesReadEmpty) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    child->AddComponent<Probe>("c");
    Ref<GameObject> parentRef = parent->ref();
    Ref<Probe> probeRef = child->GetComponent<Probe>()->ref<Probe>();
    // Drops the Awake and OnEnable entries from setup, leaving the trace to show just what
    // destruction causes.
    trace.clear();

    scene.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_EQ(scene.Find("parent"), nullptr) << "but no longer found";
    scene.Tick(1.f / 60);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(parentRef.get(), nullptr);
    // The probe sits on the child while the parent was destroyed, so this also proves that
    // destruction reaches down the tree. Start is absent too: the probe had never been ticked
    // before Destroy marked it.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}))
        << "a destroyed object still got no Update in its last frame";
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, DelayedDestroyWaitsItsTime) {
    GameObject* o = scene.CreateObject("o");
    Ref<GameObject> r = o->ref();
    scene.Destroy(o, 0.5f);
    scene.RunFrames(29);  // 0.483 s
    EXPECT_TRUE(r);
    // Frame 30 lands on 0.5 s give or take rounding, so a second frame takes the time to about
    // 0.517 s, clearly past the delay.
    scene.RunFrames(2);
    EXPECT_FALSE(r);
}

TEST_F(SceneTest, FindByNamePathAndTagInSceneOrder) {
    GameObject* a = scene.CreateObject("girlAnim");
    GameObject* b = scene.CreateObject("girlAnim", a);
    GameObject* c = scene.CreateObject("x");
    a->tag = "Ball";
    c->tag = "Ball";
    // Parent and child share a name, so the path must reach the child while the bare name below
    // yields the parent, which comes first in scene order.
    EXPECT_EQ(scene.Find("girlAnim/girlAnim"), b);
    EXPECT_EQ(scene.Find("girlAnim"), a);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Ball"), (std::vector<GameObject*>{a, c}));
    c->SetActive(false);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Ball"), (std::vector<GameObject*>{a}));
}

TEST_F(SceneTest, WorldTransformFollowsParents) {
    GameObject* root = scene.CreateObject("root");
    GameObject* child = scene.CreateObject("child", root);
    root->SetLocalPosition({1, 2, 0});
    root->SetLocalRotation(90);
    child->SetLocalPosition({1, 0, 0});
    // The root's 90 degree turn carries the child's (1, 0) to (0, 1); adding the root's (1, 2)
    // gives world (1, 3).
    Vector3 p = child->position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    // The true argument keeps the world pose, so the child's local values must absorb what the
    // parent supplied: its local rotation goes from 0 to 90. Attaching it again has to undo that
    // and bring back local (1, 0).
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->position().y, 3, 1e-5);
    EXPECT_NEAR(child->rotation(), 90, 1e-5);
    child->SetParent(root, true);
    EXPECT_NEAR(child->localPosition().x, 1, 1e-5);
    EXPECT_NEAR(child->localPosition().y, 0, 1e-5);
}

// --- routines --------------------------------------------------------------

class Runner final : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    // Logs "first", suspends on the requested kind of wait, then logs the frame number it resumed
    // in, with "/step" added inside a physics step. Sharing one log with Update and LateUpdate
    // shows where in the frame the resumption fell.
    Routine Waits(WaitKind kind) {
        log.push_back("first");
        switch (kind) {
            case WaitKind::Frame: co_await NextFrame(); break;
            case WaitKind::FixedStep: co_await NextFixedStep(); break;
            case WaitKind::Seconds: co_await WaitSeconds(0.5f); break;
            case WaitKind::EndOfFrame: co_await EndOfFrame(); break;
            // Until and While get opposite conditions, so setting flag to true ends either wait.
            case WaitKind::Until: co_await WaitUntil([this] { return flag; }); break;
            case WaitKind::While: co_await WaitWhile([this] { return !flag; }); break;
            default: break;
        }
        log.push_back("resumed@" + std::to_string(Time::frameCount) + (Time::inFixedStep ? "/step" : ""));
    }
    void Update() override { log.push_back("Update"); }
    void LateUpdate() override { log.push_back("LateUpdate"); }
};

TEST_F(SceneTest, RoutineFirstPartRunsInsideStart) {
    auto* r = scene.CreateObject("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Waits(WaitKind::Frame));
    // No frame has run yet, so "first" can only have come from the StartCoroutine call itself.
    EXPECT_EQ(r->log, (std::vector<std::string>{"first"}));
}

TEST_F(SceneTest, EachWaitResumesAtItsMoment) {
    struct Case {
        WaitKind kind;
        std::vector<std::string> expected;  // after the routine was started before frame 1
    };
    // Frames of 1/60 s: the first physics step (t = 0.02) falls in frame 2.
    const Case cases[] = {
        {WaitKind::Frame, {"first", "Update", "resumed@1", "LateUpdate", "Update", "LateUpdate"}},
        {WaitKind::FixedStep, {"first", "Update", "LateUpdate", "resumed@2/step", "Update", "LateUpdate"}},
        {WaitKind::EndOfFrame, {"first", "Update", "LateUpdate", "resumed@1", "Update", "LateUpdate"}},
    };
    for (const auto& c : cases) {
        // Expected entries hold absolute frame numbers, so each case needs the count back at zero
        // as well as a scene of its own.
        Time::Reset();
        Scene s;
        auto* r = s.CreateObject("r")->AddComponent<Runner>();
        r->StartCoroutine(r->Waits(c.kind));
        s.RunFrames(2);
        EXPECT_EQ(r->log, c.expected) << int(c.kind);
    }
}

TEST_F(SceneTest, WaitSecondsAndConditions) {
    auto* r = scene.CreateObject("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Waits(WaitKind::Seconds));
    scene.RunFrames(29);  // t = 0.4833
    EXPECT_EQ(r->log.back(), "LateUpdate");
    scene.RunFrames(1);   // t = 0.5
    // The routine resumes between Update and LateUpdate, so after the frame its entry is the last
    // but one.
    EXPECT_EQ(r->log[r->log.size() - 2], "resumed@30");

    for (WaitKind k : {WaitKind::Until, WaitKind::While}) {
        r->log.clear();
        r->flag = false;
        r->StartCoroutine(r->Waits(k));
        scene.RunFrames(3);
        // "first" plus Update and LateUpdate for three frames makes 7 entries; a resumption would
        // make it 8.
        EXPECT_EQ(r->log.size(), 7u) << "still waiting";
        r->flag = true;
        scene.RunFrames(1);
        // rfind with position 0 is a starts-with test. The frame number is left open because the
        // count runs on through both passes of the loop.
        EXPECT_EQ(r->log[r->log.size() - 2].rfind("resumed@", 0), 0u);
    }
}

TEST_F(SceneTest, RoutinesEndWithTheirOwner) {
    GameObject* o = scene.CreateObject("o");
    auto* r = o->AddComponent<Runner>();
    RoutineId id = r->StartCoroutine(r->Waits(WaitKind::Seconds));
    EXPECT_TRUE(scene.RoutineRunning(id));
    scene.Destroy(o);
    scene.Tick(1.f / 60);
    EXPECT_FALSE(scene.RoutineRunning(id));
    EXPECT_EQ(scene.RoutineCount(), 0u);

    GameObject* o2 = scene.CreateObject("o2");
    auto* r2 = o2->AddComponent<Runner>();
    RoutineId id2 = r2->StartCoroutine(r2->Waits(WaitKind::Seconds));
    // Time doesn't advance between the start and the check, so the routine can't have ended by
    // finishing its wait.
    o2->SetActive(false);
    EXPECT_FALSE(scene.RoutineRunning(id2)) << "switching the object off stops its routines";

    GameObject* o3 = scene.CreateObject("o3");
    auto* r3 = o3->AddComponent<Runner>();
    RoutineId id3 = r3->StartCoroutine(r3->Waits(WaitKind::Seconds));
    r3->SetEnabled(false);
    EXPECT_TRUE(scene.RoutineRunning(id3)) << "switching the component off does not";
}

// Deactivates its own object from inside its running routine. Control still returns to the body
// after SetActive, so the coroutine's state has to stay alive until the next co_await suspends it.
class SelfStopper final : public Component {
public:
    int steps = 0;
    Routine Loop() {
        for (;;) {
            ++steps;
            if (steps == 3) {
                gameObject()->SetActive(false);  // kills this very routine
                co_await NextFrame();
            }
            co_await NextFrame();
        }
    }
};

TEST_F(SceneTest, RoutineThatStopsItselfIsSafe) {
    auto* s = scene.CreateObject("s")->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Loop());
    scene.RunFrames(10);
    // The first step runs inside StartCoroutine, the second in frame 1 and the third in frame 2.
    // The eight frames after that would raise the count if the stopped routine were ever resumed.
    EXPECT_EQ(s->steps, 3);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

// --- scene loads -----------------------------------------------------------

TEST_F(SceneTest, LoadKeepsSurvivorsAndRaisesLoadedEvent) {
    Scene::RegisterScene("test-a", [](Scene& s) { s.CreateObject("fromA"); });
    Scene::RegisterScene("test-b", [](Scene& s) { s.CreateObject("fromB"); });
    // Takes effect at once, unlike LoadScene below, so keeper is created into a scene that already
    // holds fromA.
    scene.LoadSceneNow("test-a");
    GameObject* keeper = scene.CreateObject("keeper");
    scene.CreateObject("keeperChild", keeper);
    // Marks the parent alone; the child has to survive the load along with it.
    scene.DontDestroyOnLoad(keeper);
    std::vector<std::string> loaded;
    // Notes whether fromB can be found at the moment of the call, which proves the builder runs
    // before listeners do. Added after test-a was loaded, so that load leaves no entry.
    scene.AddSceneLoadedListener([&](const std::string& n) { loaded.push_back(n + ":" + (scene.Find("fromB") ? "built" : "empty")); });

    scene.LoadScene("test-b");
    EXPECT_NE(scene.Find("fromA"), nullptr) << "the change waits for the end of the frame";
    scene.Tick(1.f / 60);
    EXPECT_EQ(scene.Find("fromA"), nullptr);
    EXPECT_NE(scene.Find("keeper/keeperChild"), nullptr);
    EXPECT_EQ(scene.activeSceneName(), "test-b");
    EXPECT_EQ(loaded, (std::vector<std::string>{"test-b:built"}));
}

}  // namespace
}  // namespace gp
