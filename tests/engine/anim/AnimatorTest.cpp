#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

// Receives the animation events of the object it sits on.
class EventSink : public Behaviour {
    KP_CLASS(EventSink)
public:
    std::vector<std::string> calls;
    void Done() { calls.push_back("Done"); }
    void Step(int n) { calls.push_back("Step " + std::to_string(n)); }
    // The key press pattern: the end of the press animation switches its own Animator off.
    void ani_false() {
        calls.push_back("ani_false");
        GetComponent<Animator>()->SetEnabled(false);
    }
};

const ClassInfo& EventSink::StaticClass() {
    static const ClassInfo info("EventSink", {
                                                 KP_OP(EventSink, Done),
                                                 KP_OP(EventSink, Step),
                                                 KP_OP(EventSink, ani_false),
                                             });
    return info;
}

class AnimatorTest : public test::WorldTest {
protected:
    // The Animator comes on at once, with the controller still being filled by each test.
    AnimatorTest() {
        World::BuildScope scope(*world);
        go = GameObject::Create("key");
        sink = go->AddComponent<EventSink>();
        animator = go->AddComponent<Animator>();
        animator->controller = controller;
    }
    ~AnimatorTest() override { Animator::SetObserver(nullptr); }

    AnimatorControllerPtr controller = std::make_shared<AnimatorController>("key");
    GameObject* go = nullptr;
    EventSink* sink = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EndEventCallsTheOperationOncePerPlayAndPlayRestarts) {
    controller->AddState("Idle", 1.f, true);
    controller->AddState("Press", 0.3f).Event(0.3f, "Done").Event(0.1f, "Step", Arg{2});
    animator->Play("Press");
    Seconds(0.2);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Step 2"}));
    Seconds(2.0);  // held at the end: the end event is not repeated
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Step 2", "Done"}));
    EXPECT_EQ(animator->currentStateName(), "Press");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.f);

    animator->Play("Press");  // the current state again: back to its start
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);
    Seconds(0.5);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Step 2", "Done", "Step 2", "Done"}));
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsEveryPass) {
    controller->AddState("Run", 0.5f, true).Event(0.f, "Step", Arg{0}).Event(0.5f, "Done");
    Seconds(1.1);  // passes 1 and 2 complete, the third has begun
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Step 0", "Done", "Step 0", "Done", "Step 0"}));
    EXPECT_NEAR(animator->normalizedTime(), 2.2f, 1e-3f);
}

// A state over a skeleton plays its skeleton animation from the start each time it is entered
// (by Play, by a transition, as the default state), looping as the state does; a state that
// names none leaves the skeleton alone.
TEST_F(AnimatorTest, StatesPlayTheirSkeletonAnimations) {
    auto data = std::make_shared<SkeletonData>("legs");
    const int root = data->AddBone("root");
    for (const char* name : {"idle", "run", "jump"})
        data->AddAnimation(name, 1.f).Key(root, {0}).Key(root, {1.f, 0, 1});
    auto* ske = go->AddComponent<SkeletonAnimation>();
    ske->skeletonData = data;
    animator->skeleton = ske;
    controller->AddState("Stand", 1.f, true).Skeleton("idle");
    controller->AddState("Run", 0.5f, true).Skeleton("run");
    controller->AddState("Jump", 0.4f).Skeleton("jump");
    controller->AddState("Blink", 0.2f);
    controller->AddTransition("Jump", "Run").ExitTime();
    auto track = [&] {
        const TrackEntry* t = ske->GetCurrent(0);
        return t ? t->animation + (t->loop ? " loop" : " once") : std::string("none");
    };
    animator->SetEnabled(false);
    animator->SetEnabled(true);  // starts over in the default state
    Frames(1);
    EXPECT_EQ(track(), "idle loop");
    animator->Play("Jump");
    EXPECT_EQ(track(), "jump once");
    EXPECT_FLOAT_EQ(ske->GetCurrent(0)->time, 0.f);
    Seconds(0.6);  // the jump ends into the run
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(track(), "run loop");
    animator->Play("Blink");
    EXPECT_EQ(track(), "run loop");
}

TEST_F(AnimatorTest, MissingOperationIsLoggedOnceAndUnknownStateIsIgnored) {
    controller->AddState("Run", 0.1f, true).Event(0.05f, "NoSuchOp");
    Seconds(1.0);
    int lines = 0;
    for (const std::string& l : log.lines()) lines += l.find("NoSuchOp") != std::string::npos;
    EXPECT_EQ(lines, 1);

    animator->Play("Nowhere");
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_TRUE(log.Contains("Nowhere"));
}

// The key press of the number keys: enabling the Animator plays the press from its start, the
// end event switches it off, and a disabled Animator stays frozen until enabled again.
TEST_F(AnimatorTest, EnablingReplaysTheDefaultStateAndDisabledIsFrozen) {
    controller->AddState("Press", 0.2f).Event(0.2f, "ani_false");
    Seconds(0.5);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"ani_false"}));
    EXPECT_FALSE(animator->enabled());

    animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);
    Seconds(0.1);
    float half = animator->normalizedTime();
    EXPECT_NEAR(half, 0.5f, 1e-3f);
    go->SetActive(false);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), half);
    EXPECT_EQ(sink->calls.size(), 1u);
    go->SetActive(true);  // enabled again: the press starts over and ends with its event
    Seconds(0.5);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"ani_false", "ani_false"}));
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionUsesThem) {
    // The dialog's pattern: "On" opens, "Off" closes, each trigger consumed by its transition.
    controller->AddState("Hidden", 1.f, true);
    controller->AddState("Shown", 1.f, true);
    controller->AddState("Closing", 0.3f);
    controller->AddTrigger("On");
    controller->AddTrigger("Off");
    controller->AddTransition("Hidden", "Shown").WhenTrigger("On");
    controller->AddTransition("Shown", "Closing").WhenTrigger("Off");
    controller->AddTransition("Closing", "Hidden").ExitTime();
    Frames(1);

    animator->SetTrigger("Off");  // no transition from Hidden uses it: it stays set
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    EXPECT_TRUE(animator->IsTriggerSet("Off"));
    animator->SetTrigger("On");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Shown");
    EXPECT_FALSE(animator->IsTriggerSet("On"));
    Frames(1);  // the waiting "Off" now fires
    EXPECT_EQ(animator->currentStateName(), "Closing");
    Seconds(0.4);
    EXPECT_EQ(animator->currentStateName(), "Hidden");

    // Taken back before the step, by either call the dialogs use.
    animator->SetTrigger("On");
    animator->ResetTrigger("On");
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    animator->SetTrigger("On");
    animator->SetBool("On", false);
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
}

TEST_F(AnimatorTest, ParameterConditions) {
    struct Case {
        const char* what;
        ConditionMode mode;
        int threshold;
        int value;
        bool moves;
    };
    const Case cases[] = {
        {"equals", ConditionMode::Equals, 3, 3, true},         {"equals other", ConditionMode::Equals, 3, 4, false},
        {"not equal", ConditionMode::NotEqual, 3, 4, true},    {"greater", ConditionMode::Greater, 3, 4, true},
        {"greater same", ConditionMode::Greater, 3, 3, false}, {"less", ConditionMode::Less, 3, 2, true},
        {"less same", ConditionMode::Less, 3, 3, false},
    };
    for (const Case& c : cases) {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddState("A", 1.f, true);
        ctl->AddState("B", 1.f, true);
        ctl->AddInt("n");
        ctl->AddBool("go", true);
        ctl->AddTransition("A", "B").WhenInt("n", c.mode, c.threshold).WhenBool("go", true);
        animator->controller = ctl;
        animator->SetInteger("n", c.value);
        Frames(1);
        EXPECT_EQ(animator->currentStateName(), c.moves ? "B" : "A") << c.what;
        EXPECT_EQ(animator->GetInteger("n"), c.value) << c.what;
    }
}

TEST_F(AnimatorTest, AnyStateTransitionAndBoolParameter) {
    controller->AddState("Run", 1.f, true);
    controller->AddState("Fall", 1.f, true);
    controller->AddBool("Falling");
    controller->AddAnyStateTransition("Fall").WhenBool("Falling", true);
    controller->AddTransition("Fall", "Run").WhenBool("Falling", false);
    Frames(1);
    animator->SetBool("Falling", true);
    Seconds(0.5);
    EXPECT_EQ(animator->currentStateName(), "Fall");
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);  // entered once, not every frame
    animator->SetBool("Falling", false);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FALSE(animator->GetBool("Falling"));

    animator->SetBool("Missing", true);
    animator->SetInteger("Falling", 1);  // wrong kind
    EXPECT_TRUE(log.Contains("Missing does not exist"));
    EXPECT_TRUE(log.Contains("Falling is not a int"));
}

TEST_F(AnimatorTest, ObserverSeesEveryCallByName) {
    controller->AddState("Idle", 1.f, true);
    std::vector<std::string> seen;
    Animator::SetObserver([&](const AnimatorEvent& e) {
        seen.push_back(e.object->name + " " + e.op + " " + e.name + " " + std::to_string(e.value));
    });
    animator->Play("Idle");
    animator->SetTrigger("On");
    animator->SetBool("Run", true);
    animator->SetInteger("Level", 4);
    // Content and the scenario runner reach the same calls through the class table.
    EXPECT_TRUE(go->SendMessage("SetInteger", {std::string("Level"), 7}));
    EXPECT_EQ(seen, (std::vector<std::string>{"key play Idle 0", "key trigger On 1", "key bool Run 1",
                                              "key int Level 4", "key int Level 7"}));
}

TEST_F(AnimatorTest, CurvesMoveTheObjectAndGiveItBack) {
    controller->AddState("Bob", 1.f)
        .Curve(AnimatedProperty::PositionY, {{0.f, 0.f}, {1.f, 2.f}})
        .Curve(AnimatedProperty::Alpha, {{0.f, 1.f}, {1.f, 0.f}});
    controller->AddState("Still", 1.f, true);
    go->transform()->SetPosition({5, 1, 0});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->color.a = 0.8f;
    Seconds(0.5);
    EXPECT_NEAR(go->transform()->position().y, 2.f, 1e-3f);
    EXPECT_NEAR(animator->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(sprite->color.a, 0.4f, 1e-3f);
    go->transform()->Translate({1, 0, 0});  // other movement adds up with the curve's
    animator->Play("Still");
    Frames(1);
    EXPECT_NEAR(go->transform()->position().x, 6.f, 1e-5f);
    EXPECT_NEAR(go->transform()->position().y, 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(animator->alpha(), 1.f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);
}

TEST_F(AnimatorTest, AlphaCurvesFadeAUiSubtreeThroughItsCanvasGroup) {
    controller->AddState("Fade", 1.f).Curve(AnimatedProperty::Alpha, {{0.f, 1.f}, {1.f, 0.f}});
    controller->AddState("Still", 1.f, true);
    auto* group = go->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Seconds(0.5);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-3f);
    animator->Play("Still");
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
}

TEST_F(AnimatorTest, RealTimeAnimatorRunsWhileTheGameIsPaused) {
    controller->AddState("Open", 1.f);
    auto* other = GameObject::Create("panel")->AddComponent<Animator>();
    other->controller = controller;
    other->unscaledTime = true;
    world->SetTimeScale(0.f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);
    EXPECT_NEAR(other->normalizedTime(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace kp
