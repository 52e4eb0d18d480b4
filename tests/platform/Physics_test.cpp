// Bodies, colliders, contact callbacks, queries and pointer callbacks of the
// physics world, driven through a scene as the game drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace gp {
namespace {

// Frames as long as the physics step make step counts exact: Steps(3) is three steps, with none
// left over or doubled.
constexpr float kStep = 0.02f;  // one frame = one physics step in these tests

// Writes down every physics callback its object receives, with the step.
class Recorder final : public Component {
public:
    // Events keep names and not pointers, because the other object may be destroyed before the
    // test reads them.
    struct Event {
        std::string kind;
        std::string other;  // "null" when the other side is gone
        int64_t step;
    };
    std::vector<Event> events;
    // The latest collision of whatever kind, so after a landing it holds the most recent Stay. It
    // carries pointers, so read it only while both objects live.
    Collision2D lastCollision;

    void OnTriggerEnter2D(Collider2D* o) override { Add("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Add("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Add("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override { Add("CollisionEnter", c.collider, &c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c.collider, &c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.collider, &c); }

    int Count(const std::string& kind) const {
        int n = 0;
        // The comparison counts as 1 or 0, so this adds one for each match.
        for (auto& e : events) n += e.kind == kind;
        return n;
    }
    // "kind:other" with repeats of the same entry folded into one.
    std::vector<std::string> Story() const {
        std::vector<std::string> out;
        for (auto& e : events) {
            std::string s = e.kind + ":" + e.other;
            // Only neighbours are folded: Enter, Stay, Stay, Exit becomes three entries, while a
            // second Enter after an Exit is listed again. That lets a comparison with the whole
            // story catch a contact that flickers.
            if (out.empty() || out.back() != s) out.push_back(s);
        }
        return out;
    }

private:
    // Trigger callbacks pass no collision, so they leave lastCollision as it was. The null check
    // matters for an Exit that arrives after the partner was freed.
    void Add(const std::string& kind, Collider2D* other, const Collision2D* c = nullptr) {
        events.push_back({kind, other ? other->gameObject()->name : "null", Time::fixedStepCount});
        if (c) lastCollision = *c;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        LayerMask::SetLayerName(9, "Ball");
        LayerMask::SetLayerName(10, "Mesh");
        LayerMask::SetLayerName(17, "NewBall");
    }
    // The layer matrix and the layer names are static, so a pair switched off by one test would
    // silence contacts in the next.
    void TearDown() override {
        Physics2D::ResetLayerCollisions();
        LayerMask::ResetNames();
    }

    // Makes no body, so the box is static unless its parent or the test supplies one. The place
    // and layer are set before the collider is added.
    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, bool trigger = false, int layer = 0,
                    GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        o->SetLocalPosition(at);
        o->SetLayer(layer);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    // The body is added before the collider. A gravityScale of 0 leaves the ball hanging where it
    // was put, which contact tests use to keep an overlap going.
    GameObject* Ball(const std::string& name, Vector2 at, float radius, float gravityScale = 1, bool trigger = false) {
        GameObject* o = scene.CreateObject(name);
        o->SetLocalPosition(at);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->gravityScale = gravityScale;
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return o;
    }
    static std::string NameOf(const Collider2D* c) { return c ? c->gameObject()->name : "none"; }
    // Keeps the order of the answer, so comparing names also checks the sorting.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject()->name);
        return out;
    }
    void Steps(int n) { scene.RunFrames(n, kStep); }

    Scene scene;
};

// --- contacts --------------------------------------------------------------------

TEST_F(PhysicsTest, CircleFallingThroughStaticTriggerEntersStaysAndExits) {
    // The zone reaches from y -0.25 to 0.25 and the ball's radius is 0.1, so they overlap while
    // the ball's centre is between about 0.35 and -0.35. It starts at 1, clear of the zone.
    auto* zone = Box("zone", {0, 0}, {2, 0.5f}, true)->AddComponent<Recorder>();
    auto* ball = Ball("ball", {0, 1}, 0.1f)->AddComponent<Recorder>();
    Steps(60);  // 1.2 s: well through and below the zone

    EXPECT_EQ(zone->Story(), (std::vector<std::string>{"TriggerEnter:ball", "TriggerStay:ball", "TriggerExit:ball"}));
    EXPECT_EQ(ball->Story(), (std::vector<std::string>{"TriggerEnter:zone", "TriggerStay:zone", "TriggerExit:zone"}));
    EXPECT_EQ(zone->Count("TriggerEnter"), 1);
    EXPECT_EQ(zone->Count("TriggerExit"), 1);
    // Enter, then one Stay per step from the next step on, then Exit.
    const auto& ev = zone->events;
    ASSERT_GE(ev.size(), 3u);
    // Each event is exactly one step after the one before, which rules out a missed Stay, two
    // events in one step and a late Exit.
    for (size_t i = 1; i < ev.size(); ++i) EXPECT_EQ(ev[i].step, ev[i - 1].step + 1) << ev[i].kind;
    EXPECT_EQ(ball->Count("CollisionEnter"), 0) << "a trigger never reports a collision";
}

TEST_F(PhysicsTest, TwoStaticCollidersNeverTouch) {
    auto* a = Box("a", {0, 0}, {1, 1}, true)->AddComponent<Recorder>();
    // The two overlap from x -0.3 to 0.5 and one is a trigger, yet nothing is reported, as neither
    // has a body.
    auto* b = Box("b", {0.2f, 0}, {1, 1}, false)->AddComponent<Recorder>();
    Steps(5);
    EXPECT_TRUE(a->events.empty());
    EXPECT_TRUE(b->events.empty());
}

TEST_F(PhysicsTest, SolidCircleLandsOnBoxAndRests) {
    auto* ground = Box("ground", {0, 0}, {4, 1})->AddComponent<Recorder>();
    // The circle sits on a child of the body's object: both objects hear of it.
    GameObject* body = scene.CreateObject("body");
    // Falls 1.25 units before the circle touches, as the ground's top is at 0.5 and the radius is
    // 0.25.
    body->SetLocalPosition({0, 2});
    body->AddComponent<Rigidbody2D>();
    auto* bodyRec = body->AddComponent<Recorder>();
    GameObject* shell = scene.CreateObject("shell", body);
    // The collider has no body on its own object, so it joins the one on its parent.
    shell->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    auto* shellRec = shell->AddComponent<Recorder>();

    Steps(150);  // 3 s
    EXPECT_NEAR(body->position().y, 0.5f + 0.25f, 0.02f);
    EXPECT_NEAR(shell->position().y, body->position().y, 1e-5f) << "the child rides on its parent's body";
    EXPECT_LT(body->GetComponent<Rigidbody2D>()->velocity().Length(), 0.01f);
    for (Recorder* r : {ground, bodyRec, shellRec}) {
        EXPECT_EQ(r->Count("CollisionEnter"), 1);
        EXPECT_EQ(r->Count("CollisionExit"), 0);
        // The fall takes around 25 of the 150 steps, so more than 100 Stays means they go on while
        // the body lies at rest.
        EXPECT_GT(r->Count("CollisionStay"), 100);
    }
    // The fields are seen from the receiver: gameObject is the other side and otherCollider is its
    // own. The normal points from the receiver to the other, so the ground's copy below has the
    // opposite sign.
    const Collision2D& c = shellRec->lastCollision;
    EXPECT_EQ(c.gameObject, ground->gameObject());
    EXPECT_EQ(c.otherCollider, shell->GetComponent<Collider2D>());
    EXPECT_NEAR(c.normal.y, -1, 1e-3f) << "from the circle towards the ground";
    EXPECT_NEAR(c.point.y, 0.5f, 0.02f);
    EXPECT_NEAR(ground->lastCollision.normal.y, 1, 1e-3f);
}

TEST_F(PhysicsTest, ReshapingWhileTouchingKeepsTheContact) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, true)->AddComponent<Recorder>();
    GameObject* ball = Ball("ball", {0, 0}, 0.2f, 0);
    Steps(3);
    ball->GetComponent<CircleCollider2D>()->SetRadius(0.3f);
    // The shifted zone still covers x -0.9 to 1.1, so the ball never leaves it. An Exit here could
    // only come from the shape being rebuilt, and the story would show it.
    zone->GetComponent<BoxCollider2D>()->SetOffset({0.1f, 0});
    Steps(3);
    EXPECT_EQ(zone->Story(), (std::vector<std::string>{"TriggerEnter:ball", "TriggerStay:ball"}));

    // The order matters: the ball turns into a trigger before the zone stops being one. At least
    // one of the two is a trigger at every moment, so the pair never becomes a solid collision.
    ball->GetComponent<CircleCollider2D>()->SetIsTrigger(true);  // both triggers now: still an overlap
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(false);
    Steps(2);
    EXPECT_EQ(zone->Count("TriggerExit"), 0);
}

TEST_F(PhysicsTest, DisabledColliderDropsOutOfContactsAndQueries) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, true)->AddComponent<Recorder>();
    auto* box = zone->GetComponent<BoxCollider2D>();
    auto* ball = Ball("ball", {0, 0}, 0.2f, 0)->AddComponent<Recorder>();
    Steps(3);
    ASSERT_EQ(ball->Count("TriggerEnter"), 1);

    // Queries notice the change right away, while the Exit is reported by a later step; the two
    // checks below look at each in turn.
    box->SetEnabled(false);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {0, 0}, 0.1f)), (std::vector<std::string>{"ball"}))
        << "gone from queries at once";
    Steps(3);
    EXPECT_EQ(ball->Story().back(), "TriggerExit:zone");
    EXPECT_EQ(zone->Story().back(), "TriggerExit:ball");
    // Total events so far, so that even one more Stay would be noticed.
    int seen = int(ball->events.size());
    Steps(3);
    EXPECT_EQ(int(ball->events.size()), seen) << "nothing while it is off";

    box->SetEnabled(true);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {0, 0}, 0.1f)), (std::vector<std::string>{"zone", "ball"}))
        << "same centre: the older collider first";
    Steps(3);
    // Switching back on starts a new contact with its own Enter and does not resume the old one.
    EXPECT_EQ(ball->Count("TriggerEnter"), 2);

    // Done through the object this time and not the collider's own switch; both ways must end the
    // contact.
    zone->gameObject()->SetActive(false);  // an inactive object's colliders take no part either
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {0, 0}, 0.1f)), (std::vector<std::string>{"ball"}));
    Steps(3);
    EXPECT_EQ(ball->Count("TriggerExit"), 2);
}

TEST_F(PhysicsTest, DestroyedPartnerEndsThePairWithoutCallingIntoIt) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, true)->AddComponent<Recorder>();
    GameObject* ball = Ball("ball", {0, 0}, 0.2f, 0);
    ball->AddComponent<Recorder>();
    Steps(3);
    // Destroy only marks the ball, which still exists until the frame ends. The zone therefore
    // hears the Exit when there is no partner left to name, and the recorder writes "null".
    scene.Destroy(ball);
    Steps(3);  // the ball is freed at the end of the first of these frames
    EXPECT_EQ(zone->Story().back(), "TriggerExit:null");
    // The lost pair is reported once and then forgotten, not again in each following step.
    EXPECT_EQ(zone->Count("TriggerExit"), 1);
}

TEST_F(PhysicsTest, LayerChangesReachQueriesAndContacts) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, true, 10)->AddComponent<Recorder>();
    GameObject* ball = Ball("ball", {0, 0}, 0.2f, 0);
    ball->SetLayer(17);
    // Set before the first step, so the pair is kept apart from the start. It is written as (17,
    // 10) and read back as (10, 17).
    Physics2D::SetLayerCollision(17, 10, false);
    EXPECT_FALSE(Physics2D::GetLayerCollision(10, 17)) << "the matrix is symmetric";
    Steps(3);
    EXPECT_TRUE(zone->events.empty()) << "layers 17 and 10 do not collide";
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {0, 0}, 1, LayerMask::GetMask({"Mesh"}))),
              (std::vector<std::string>{"zone"}))
        << "queries ignore the matrix";

    // The objects have overlapped all along; changing the layer alone must make the pair count,
    // with an Enter although nothing moved.
    zone->gameObject()->SetLayer(9);
    EXPECT_TRUE(Physics2D::OverlapCircleAll(scene, {0, 0}, 1, LayerMask::GetMask({"Mesh"})).empty());
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {0, 0}, 1, LayerMask::GetMask({"Ball"}))),
              (std::vector<std::string>{"zone"}));
    Steps(3);
    EXPECT_EQ(zone->Count("TriggerEnter"), 1);

    // Switching a pair off while it touches ends the contact with an Exit, not in silence.
    Physics2D::SetLayerCollision(9, 17, false);
    Steps(3);
    EXPECT_EQ(zone->Story().back(), "TriggerExit:ball");
}

// --- queries ---------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapCircleFiltersByLayerAndSortsByDistance) {
    // Made in mixed order so that the order of the answer cannot come from creation. The distances
    // to the centres are 1.5, 0.5, 0.2, 1 and 1. "far" begins at x 1.25, so a circle of 1.5
    // reaches it, while "outside" begins at 3.75.
    Box("far", {1.5f, 0}, {0.5f, 0.5f}, false, 9);
    Box("near", {0.5f, 0}, {0.5f, 0.5f}, false, 9);
    Box("mesh", {0.2f, 0}, {0.5f, 0.5f}, true, 10);
    Box("tieB", {0, 1}, {0.5f, 0.5f}, false, 9);
    Box("tieA", {0, -1}, {0.5f, 0.5f}, false, 9);  // same distance, made later
    Box("outside", {4, 0}, {0.5f, 0.5f}, false, 9);

    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {0, 0}, 1.5f, LayerMask::GetMask({"Ball"}))),
              (std::vector<std::string>{"near", "tieB", "tieA", "far"}));
    // Without a mask every layer is searched, and triggers are found like solid shapes.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {0, 0}, 1.5f)),
              (std::vector<std::string>{"mesh", "near", "tieB", "tieA", "far"}));
    EXPECT_EQ(NameOf(Physics2D::OverlapCircle(scene, {0, 0}, 1.5f, LayerMask::GetMask({"Ball"}))), "near");
    EXPECT_EQ(Physics2D::OverlapCircle(scene, {4, 4}, 0.5f), nullptr);
    // (0.3, 0.1) lies in both "mesh" and "near"; the nearer centre wins.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0.3f, 0.1f})), "mesh");
    // The point is 0.14 from the centre of "mesh" and 0.22 from that of "near". The mask removes
    // the closer one, so it must be applied before the nearest is picked.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0.3f, 0.1f}, LayerMask::GetMask({"Ball"}))), "near");
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {3, 3}), nullptr);
}

TEST_F(PhysicsTest, OverlapMeasuresShapesNotTheirBoxes) {
    Box("box", {0, 0}, {1, 1});  // corners at (+-0.5, +-0.5)
    GameObject* turned = Box("turned", {5, 0}, {1, 1});
    // Its sides now lie where the distances along x and y add up to 0.707, which leaves the
    // corners of its surrounding box empty.
    turned->SetLocalRotation(45);  // a diamond reaching 0.707 along the axes
    Ball("circle", {10, 0}, 0.5f, 0);
    struct Case {
        Vector2 centre;
        float radius;
        bool hit;
        const char* what;
    };
    // The near misses are small on purpose. A circle of 0.02 at x 0.53 ends 0.01 short of the
    // edge, so a query that padded the shapes by that much would report a hit. The diamond and
    // circle misses are wider: (5.6, 0.6) is about 0.35 from the diamond, against a radius of
    // 0.15.
    const Case cases[] = {
        {{0.8f, 0.8f}, 0.40f, false, "in the corner region of the box's AABB only"},
        {{0.8f, 0.8f}, 0.45f, true, "reaches the corner (0.424 away)"},
        {{0.5f, 0.0f}, 0.00f, true, "a point on the edge touches"},
        {{0.53f, 0.1f}, 0.02f, false, "just short of the edge"},
        {{0.53f, 0.1f}, 0.031f, true, "just reaching the edge"},
        {{-0.2f, -0.53f}, 0.02f, false, "just short of the bottom edge"},
        {{5.6f, 0.6f}, 0.15f, false, "inside the diamond's AABB, outside the diamond"},
        {{5.6f, 0.0f}, 0.15f, true, "near the diamond's tip"},
        {{10.6f, 0.6f}, 0.2f, false, "beside the circle, inside its AABB"},
        {{10.6f, 0.0f}, 0.15f, true, "touching the circle"},
        {{10.72f, 0.0f}, 0.2f, false, "just short of the circle"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!Physics2D::OverlapCircleAll(scene, c.centre, c.radius).empty(), c.hit) << c.what;
}

TEST_F(PhysicsTest, ABurstOfQueriesAnswersAsQueriesAskedAloneDo) {
    // A board's worth of shapes: trigger cells, bubbles as a box and a
    // circle each, a few turned, a long wall.
    Random random(3);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 11; ++c) {
            // Odd rows are shifted by half a column, so the bubbles lie in a honeycomb pattern.
            Vector2 at{float(c) * 0.67f + (r % 2 ? 0.335f : 0), -float(r) * 0.58f};
            Box("cell", at, {0.6f, 0.6f}, true, 10);
            if (random.Range(0, 3) == 0) continue;
            GameObject* b = Box("ball" + std::to_string(r) + "_" + std::to_string(c), at, {0.5f, 0.5f}, false, 9);
            // The box and the circle share one object, so a question can return the same name
            // twice; the lists compared below include such repeats.
            b->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
            if (random.Range(0, 5) == 0) b->SetLocalRotation(random.Range(0.f, 90.f));
        }
    Box("wall", {-0.6f, -8}, {0.5f, 40}, false, 9);
    // Stands far from the board and outside the mask used below, so moving it disturbs the world
    // without changing an answer.
    GameObject* nudge = Box("nudge", {50, 50}, {0.1f, 0.1f});
    struct Question {
        Vector2 centre;
        float radius;
    };
    // The centres go a little beyond the board on each side, and radii start at 0, so empty
    // answers and single points are covered too.
    std::vector<Question> questions;
    for (int i = 0; i < 300; ++i)
        questions.push_back({{random.Range(-1.f, 8.f), random.Range(-18.f, 1.f)}, random.Range(0.f, 0.8f)});
    const uint32_t balls = LayerMask::GetMask({"Ball"});

    // Asked alone: something moved before each, so nothing is reused.
    std::vector<std::vector<std::string>> alone;
    for (size_t i = 0; i < questions.size(); ++i) {
        // Each place differs from the last by 0.01, so it is a real move every time and not a
        // repeat that could be ignored.
        nudge->SetLocalPosition({50 + 0.01f * float(i), 50});
        alone.push_back(Names(Physics2D::OverlapCircleAll(scene, questions[i].centre, questions[i].radius, balls)));
    }
    // Nothing moves during these 600 questions. The second round asks each one again after all the
    // others, so an answer spoilt by a different question in between would show.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < questions.size(); ++i)
            ASSERT_EQ(Names(Physics2D::OverlapCircleAll(scene, questions[i].centre, questions[i].radius, balls)), alone[i])
                << "question " << i << ", round " << round;

    // Changes in the middle of a burst reach the very next answer.
    GameObject* mover = Box("mover", {20, 0}, {0.5f, 0.5f}, false, 9);
    // Twenty questions without a change between them, so that whatever queries keep for reuse is
    // in use when the next change comes.
    auto burst = [&] {
        for (int i = 0; i < 20; ++i) Physics2D::OverlapCircleAll(scene, questions[size_t(i)].centre, 0.5f, balls);
    };
    // Searches by name, so it also finds the second box called "mover" that is made at the end.
    auto seen = [&](Vector2 at) {
        auto names = Names(Physics2D::OverlapCircleAll(scene, at, 0.2f, balls));
        return std::find(names.begin(), names.end(), "mover") != names.end();
    };
    burst();
    EXPECT_FALSE(seen({3, -3}));
    mover->SetLocalPosition({3, -3});
    EXPECT_TRUE(seen({3, -3})) << "moved in";
    burst();
    // The changes go one by one through the ways an answer can become out of date: place, switch,
    // layer, size and a new collider. Something new that alters what a query finds belongs in this
    // list.
    mover->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_FALSE(seen({3, -3})) << "switched off";
    mover->GetComponent<BoxCollider2D>()->SetEnabled(true);
    burst();
    mover->SetLayer(10);
    EXPECT_FALSE(seen({3, -3})) << "moved to another layer";
    mover->SetLayer(9);
    burst();
    mover->GetComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
    // The circle reaches back to x 3.1. The box ended at 3.25 before and ends at 3.05 now, so an
    // answer with the old size would still find it.
    EXPECT_FALSE(seen({3.3f, -3})) << "shrunk away";
    EXPECT_TRUE(seen({3, -3}));
    burst();
    Box("mover", {5, -5}, {0.5f, 0.5f}, false, 9);
    EXPECT_TRUE(seen({5, -5})) << "made";
}

TEST_F(PhysicsTest, RaysAndLinesReportHitsNearestFirst) {
    // Made out of order along the ray, so the hits have to be sorted. b2 is a trigger, and rays
    // hit it all the same.
    Box("b6", {6, 0}, {1, 1}, false, 9);
    Box("b2", {2, 0}, {1, 1}, true, 9);
    Box("b4", {4, 0}, {1, 1}, false, 10);

    auto hits = Physics2D::RaycastAll(scene, {0, 0}, {2, 0}, 10);  // the direction need not be unit length
    ASSERT_EQ(hits.size(), 3u);
    const char* names[] = {"b2", "b4", "b6"};
    for (size_t i = 0; i < 3; ++i) {
        // The left faces, half a unit before the centres: 1.5, 3.5 and 5.5. The direction (2, 0)
        // must not double the distance, and the fraction is of the full length of 10.
        float x = 1.5f + 2 * float(i);
        EXPECT_EQ(hits[i].collider->gameObject()->name, names[i]);
        EXPECT_NEAR(hits[i].point.x, x, 1e-4f);
        EXPECT_NEAR(hits[i].point.y, 0, 1e-4f);
        EXPECT_NEAR(hits[i].normal.x, -1, 1e-4f);
        EXPECT_NEAR(hits[i].distance, x, 1e-4f);
        EXPECT_NEAR(hits[i].fraction, x / 10, 1e-5f);
    }
    // Reaches the faces at 1.5 and 3.5 but not the one at 5.5.
    EXPECT_EQ(Physics2D::RaycastAll(scene, {0, 0}, {1, 0}, 4).size(), 2u) << "the distance limits the ray";
    EXPECT_EQ(Physics2D::RaycastAll(scene, {0, 0}, {1, 0}, Physics2D::Infinity, LayerMask::GetMask({"Mesh"})).size(), 1u);
    EXPECT_EQ(NameOf(Physics2D::Raycast(scene, {0, 0}, {1, 0}).collider), "b2");
    EXPECT_FALSE(Physics2D::Raycast(scene, {0, 0}, {-1, 0}));

    // From the other end the right faces are hit: b6 at 6.5 and, last, b2 at 2.5, which is 4.5
    // from the start.
    auto back = Physics2D::LinecastAll(scene, {7, 0}, {0, 0});
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].collider->gameObject()->name, "b6");
    EXPECT_NEAR(back[0].point.x, 6.5f, 1e-4f);
    EXPECT_NEAR(back[2].distance, 4.5f, 1e-4f);
    EXPECT_EQ(NameOf(Physics2D::Linecast(scene, {7, 0}, {0, 0}).collider), "b6");

    // A ray starting inside a shape does not hit that shape.
    auto inside = Physics2D::RaycastAll(scene, {2, 0}, {1, 0}, 10);
    // The ray starts at the centre of b2, so just b4 and b6 remain; a caller that wants the shape
    // under the start needs OverlapPoint.
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0].collider->gameObject()->name, "b4");
    // Degenerate casts find nothing instead of stopping the game.
    EXPECT_TRUE(Physics2D::RaycastAll(scene, {0, 0}, {0, 0}, 10).empty());
    // A zero direction, a zero length and NaN give no usable ray, so each has to be turned away
    // before the search.
    EXPECT_TRUE(Physics2D::RaycastAll(scene, {0, 0}, {1, 0}, 0).empty());
    EXPECT_TRUE(Physics2D::LinecastAll(scene, {1, 1}, {1, 1}).empty());
    EXPECT_TRUE(Physics2D::RaycastAll(scene, {0, 0}, {NAN, 0}, 10).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll(scene, {NAN, 0}, 1).empty());
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsTransform) {
    GameObject* parent = scene.CreateObject("parent");
    for (int i = 0; i < 5; ++i) Box("cell" + std::to_string(i), {float(i), 0}, {0.5f, 0.5f}, false, 0, parent);
    EXPECT_EQ(Physics2D::OverlapCircleAll(scene, {2, 0}, 2.5f).size(), 5u);

    parent->SetLocalPosition({10, 5});
    // A quarter turn takes local x to world y, so cell4 goes from (4, 0) to (10, 9). The circle of
    // 4.2 around (10, 5) reaches up to 9.2 and so still touches it.
    parent->SetLocalRotation(90);  // the row now runs up from (10, 5)
    EXPECT_TRUE(Physics2D::OverlapCircleAll(scene, {2, 0}, 2.5f).empty()) << "gone from the old place at once";
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {10, 5}, 4.2f)),
              (std::vector<std::string>{"cell0", "cell1", "cell2", "cell3", "cell4"}));
    // The step must leave static colliders where their objects are, so the same place is asked for
    // again after a Tick.
    scene.Tick(kStep);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {10, 9})), "cell4");

    // Scale grows the shapes and the offsets with them.
    GameObject* big = Box("big", {0, -10}, {1, 1});
    auto* box = big->GetComponent<BoxCollider2D>();
    box->SetOffset({1, 0});
    // The offset of 1 becomes 2 along x and the size becomes 2 by 3, which gives the span named
    // below.
    big->SetLocalScale({2, 3, 1});
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {2.9f, -8.6f}), box) << "box spans x 1..3, y -11.5..-8.5";
    // Just left of the scaled box, whose edge is at x 1. If the offset had not been scaled, the
    // box would start at 0 and cover this point.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.9f, -10}), nullptr);
    Bounds2D b = box->bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5f);
    EXPECT_NEAR(b.size().y, 3, 1e-5f);
}

TEST_F(PhysicsTest, AddingAndRemovingABodyMovesTheColliders) {
    GameObject* o = Box("crate", {0, 5}, {1, 1});
    auto* box = o->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Steps(5);
    EXPECT_EQ(o->position().y, 5) << "a collider alone is static";

    // The body arrives after the collider has already lived as a static one, and the collider must
    // join it at once, before a step.
    auto* rb = o->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Steps(25);  // 0.5 s of falling: about 1.2 units
    float y = o->position().y;
    EXPECT_LT(y, 4);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, y}), box) << "the collider fell with the body";

    // The removal may take until the end of the frame, so the resting height is measured after ten
    // steps, and only then compared over ten more.
    scene.Destroy(rb);
    Steps(10);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    float rest = o->position().y;
    Steps(10);
    EXPECT_EQ(o->position().y, rest) << "back on a static body";
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, rest}), box);

    // Moving a collider's object under a body's object puts it on that body.
    GameObject* cart = scene.CreateObject("cart");
    cart->SetLocalPosition({10, 0});
    auto* cartBody = cart->AddComponent<Rigidbody2D>();
    cartBody->gravityScale = 0;
    cartBody->SetVelocity({1, 0});
    GameObject* pebble = Box("pebble", {10, 0.5f}, {0.2f, 0.2f});
    auto* pebbleBox = pebble->GetComponent<BoxCollider2D>();
    // The world place is kept: the pebble stays at x 10 and does not jump to 20 as it would if its
    // local position were carried over. Ten steps at speed 1 then bring it to 10.2.
    pebble->SetParent(cart);
    EXPECT_EQ(pebbleBox->attachedRigidbody(), cartBody);
    Steps(10);
    EXPECT_NEAR(pebble->position().x, 10.2f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {10.2f, 0.5f}), pebbleBox);
    // Taken off the cart, it has no body above it any more and is static again.
    pebble->SetParent(nullptr);
    EXPECT_EQ(pebbleBox->attachedRigidbody(), nullptr);
}

// --- bodies ----------------------------------------------------------------------

TEST_F(PhysicsTest, ForcesActForOneStepAndImpulsesAtOnce) {
    struct Case {
        ForceMode2D mode;
        Vector2 push;
        float mass;
        float afterOneStep;  // velocity x
    };
    // A force is spread over the step: 100 / 2 * 0.02 gives a speed of 1. An impulse is divided by
    // the mass alone, so 3 gives 1.5 at mass 2 and 6 at mass 0.5.
    const Case cases[] = {
        {ForceMode2D::Force, {100, 0}, 2, 100.f / 2 * kStep},
        {ForceMode2D::Impulse, {3, 0}, 2, 1.5f},
        {ForceMode2D::Impulse, {3, 0}, 0.5f, 6},
    };
    float y = 0;
    for (const Case& c : cases) {
        // Each ball gets its own row, 2 above the last, because the earlier ones are still moving
        // and must not be hit.
        GameObject* o = Ball("pushed", {0, y += 2}, 0.3f, 0);
        auto* rb = o->GetComponent<Rigidbody2D>();
        // Set after the collider exists, so the mass must come from this field and not from the
        // shape.
        rb->mass = c.mass;
        rb->AddForce(c.push, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.afterOneStep, 1e-4f) << int(c.mode) << " mass " << c.mass;
        Steps(3);
        EXPECT_NEAR(rb->velocity().x, c.afterOneStep, 1e-4f) << "nothing acts afterwards";
        // Four steps in all, the first included: the new speed already moves the body in the step
        // that applied the push, so speed 1 gives 0.08.
        EXPECT_NEAR(o->position().x, c.afterOneStep * 4 * kStep, 1e-4f);
    }

    GameObject* k = Ball("kinematic", {0, -3}, 0.3f);
    auto* rb = k->GetComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->SetVelocity({1, 0});
    Steps(10);
    // Ten steps of 0.02 s at speed 1. Velocity moves a kinematic body although gravity does not.
    EXPECT_NEAR(k->position().x, 0.2f, 1e-4f);
    EXPECT_EQ(k->position().y, -3) << "gravity does not move a kinematic body";
}

TEST_F(PhysicsTest, SameSceneTwiceGivesBitIdenticalPositions) {
    auto run = [](std::vector<float>& out) {
        // A scene of its own for each run, so anything carried over between runs would have to be
        // static state.
        Scene s;
        GameObject* ground = s.CreateObject("ground");
        ground->AddComponent<BoxCollider2D>()->SetSize({6, 0.5f});
        // The tilted ground makes the balls roll and knock into each other, so the contact solver
        // is tested for order as well as plain falling.
        ground->SetLocalRotation(8);
        for (int i = 0; i < 12; ++i) {
            GameObject* b = s.CreateObject("b");
            b->SetLocalPosition({-2 + 0.37f * float(i), 1.5f + 0.45f * float(i % 4)});
            b->AddComponent<Rigidbody2D>()->SetVelocity({float(i % 3) - 1, 0});
            b->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        }
        s.RunFrames(240);
        // Three floats for each object, in the scene's order, which has to be the same in both
        // runs too.
        for (auto& o : s.objects()) {
            out.push_back(o->position().x);
            out.push_back(o->position().y);
            out.push_back(o->rotation());
        }
    };
    std::vector<float> first, second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), second.size());
    // Compares bits, which is stricter than ==: 0 and -0 would count as different here.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Index 4 is the y of the second object, the first ball, which started at 1.5. Without this
    // check two runs in which nothing moved would pass.
    EXPECT_NE(first[3 * 1 + 1], 1.5f) << "the bodies did move";
}

// --- pointer ---------------------------------------------------------------------

class Pointer final : public Component {
public:
    std::vector<std::string> log;
    void OnPointerDown() override { log.push_back("Down"); }
    void OnPointerUp() override { log.push_back("Up"); }
    void OnPointerEnter() override { log.push_back("Enter"); }
    void OnPointerExit() override { log.push_back("Exit"); }
};

TEST_F(PhysicsTest, PointerCallbacksGoToTheTopmostCollider) {
    // Input is shared by all tests, so it is cleared before and after, and no held button leaks
    // either way.
    Input::Reset();
    // With this scale 80 pixels are 0.8 units: past the front box, which ends at 0.5, but still on
    // the back one, which ends at 1.
    scene.physics().screenToWorld = [](Vector2 p) { return p * 0.01f; };  // 100 pixels per unit
    auto* back = Box("back", {0, 0}, {2, 2})->AddComponent<Pointer>();
    GameObject* frontObj = Box("front", {0, 0}, {1, 1});
    frontObj->SetLocalPosition({0, 0, -1});  // nearer the camera
    auto* front = frontObj->AddComponent<Pointer>();
    // Input is injected first and then taken up by one frame, so each injection below is seen on
    // its own.
    auto frame = [&] {
        Input::BeginFrame();
        scene.Tick(kStep);
    };

    Input::InjectMouseMove({0, 0});
    frame();
    Input::InjectMouseButton(0, true, {0, 0});
    frame();
    // Let go at (0.1, 0.1) in world units, a little away from the press but still on the front
    // box, so the Up is delivered.
    Input::InjectMouseButton(0, false, {10, 10});
    frame();
    EXPECT_EQ(front->log, (std::vector<std::string>{"Enter", "Down", "Up"}));
    // The back box lies under the pointer as well but hears nothing, not even Enter, while the
    // front one covers it.
    EXPECT_TRUE(back->log.empty());

    Input::InjectMouseMove({80, 0});  // only the back box is here
    frame();
    Input::InjectMouseButton(0, true, {80, 0});
    frame();
    // World x 5, where there is no collider: the back box gets its Exit, and the press ends
    // without an Up.
    Input::InjectMouseButton(0, false, {500, 0});  // released over nothing
    frame();
    EXPECT_EQ(front->log.back(), "Exit");
    EXPECT_EQ(back->log, (std::vector<std::string>{"Enter", "Down", "Exit"})) << "no Up away from the press";
    Input::Reset();
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Ball"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(10), "Mesh");
    // Layers have to fit a 32-bit mask, so 40 is out of range and must give an empty name, not
    // read past the table.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Ball", "Mesh"}), (1u << 9) | (1u << 10));
    LogCapture log;
    // An unknown name adds no bit. NameToLayer gives -1 for it, which must not be used as a shift,
    // and the log names the misspelt layer since a mask of 0 would otherwise just find nothing.
    EXPECT_EQ(LayerMask::GetMask({"Bal"}), 0u);
    EXPECT_TRUE(log.Contains("Bal"));
}

}  // namespace
}  // namespace gp
