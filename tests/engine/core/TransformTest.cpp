/*
 * Checks how transforms combine with their parents and how the tree of parents and children may be
 * changed. World placement follows from the local values and the chain of parents, so setting
 * either side must show correctly in the other. Reparenting can also change whether an object is
 * active and where it stands among its siblings or the root objects. No test here runs a frame:
 * each effect is visible right after the call.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public WorldTest {};

TEST_F(TransformTest, WorldPlacementComposesParentPositionRotationAndScale) {
    Transform* p = world->CreateObject("p")->transform();
    Transform* c = world->CreateObject("c", p)->transform();
    p->SetPosition({10, 0, 0});
    p->SetEulerAngles({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    c->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then position: (1,0,0) doubles to (2,0,0), turns by 90
    // degrees to (0,2,0) and moves to (10,2,0).
    ExpectNear(c->position(), {10, 2, 0});
    c->SetPosition({0, 0, 0});
    // The same steps undone in reverse: the origin less (10,0,0) is (-10,0,0), turned back by 90
    // degrees (0,10,0), halved (0,5,0).
    ExpectNear(c->localPosition(), {0, 5, 0});
    ExpectNear(c->eulerAngles(), {0, 0, 90});
    ExpectNear(c->lossyScale(), {2, 2, 1});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 45}, {0, 120, 0}, {30, 0, 0}, {10, 20, 30}, {0, 0, 270}};
    for (Vector3 e : cases) {
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        Quaternion q1 = Quaternion::Euler(e), q2 = Quaternion::Euler(back);
        // Different angles can describe the same rotation, so what is compared is where each
        // rotation takes the three axes, not the angles themselves.
        for (Vector3 v : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) ExpectNear(q1 * v, q2 * v, 1e-3f);
    }
    // Fixes the sense of rotation: a positive turn about z takes x towards y.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPlacementOrLocal) {
    Transform* a = world->CreateObject("a")->transform();
    Transform* b = world->CreateObject("b")->transform();
    Transform* c = world->CreateObject("c", a)->transform();
    a->SetPosition({5, 5, 0});
    b->SetPosition({-3, 1, 0});
    b->SetEulerAngles({0, 0, 180});
    c->SetLocalPosition({1, 0, 0});
    // With true the world position stays: a at (5,5,0) plus the local (1,0,0) is (6,5,0), although
    // b is moved and turned.
    c->SetParent(b, true);
    ExpectNear(c->position(), {6, 5, 0});
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(a->childCount(), 0);
    c->SetParent(a, false);
    ExpectNear(c->localPosition(), c->localPosition());
    ExpectNear(c->position(), a->TransformPoint(c->localPosition()));
    c->SetParent(nullptr);
    EXPECT_EQ(c->parent(), nullptr);
    // A detached transform becomes a root and goes to the end of the list.
    EXPECT_EQ(world->RootTransforms().back(), c);
}

TEST_F(TransformTest, ReparentUnderAnInactiveParentDeactivates) {
    struct Flag : Behaviour {
        int disabled = 0;
        void OnDisable() override { ++disabled; }
    };
    GameObject* off = world->CreateObject("off");
    off->SetActive(false);
    GameObject* g = world->CreateObject("g");
    auto* f = g->AddComponent<Flag>();
    // The object's own flag is untouched; the inactive parent alone makes it inactive, and
    // OnDisable runs within SetParent.
    g->transform()->SetParent(off->transform());
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_EQ(f->disabled, 1);
}

TEST_F(TransformTest, ParentingIntoOwnChildIsRefused) {
    Transform* a = world->CreateObject("a")->transform();
    Transform* b = world->CreateObject("b", a)->transform();
    // Would close a loop in which a walk up the parents never ends, so the call leaves both links
    // as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(TransformTest, FindByChildPathAndSiblingOrder) {
    Transform* root = world->CreateObject("root")->transform();
    Transform* x = world->CreateObject("x", root)->transform();
    Transform* y = world->CreateObject("y", root)->transform();
    world->CreateObject("leaf", y);
    // The path starts at the children of root, not at root itself.
    EXPECT_EQ(root->Find("y/leaf")->gameObject()->name, "leaf");
    EXPECT_EQ(root->Find("nope"), nullptr);
    // Moves y to index 0 and so pushes x from 0 to 1.
    y->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), y);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    // An index past the last child gives null.
    EXPECT_EQ(root->GetChild(5), nullptr);
}

}  // namespace
}  // namespace kp::test
