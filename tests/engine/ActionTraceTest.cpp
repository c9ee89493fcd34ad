/*
 * Plays scripted actions on two nodes, frame by frame, and compares the printed result with stored
 * text. A table row names a start function, the frame lengths, the fields to print and the
 * expected trace; the parameterized test at the end runs one row. It puts fresh nodes on the
 * scene, lets the function start its actions, then adds one line per step. Calls built through the
 * shared context write to its log while a step runs, and that log is joined to the frame's line
 * and then cleared. A line thus shows both where the nodes ended up and what they looked like in
 * mid-frame.
 */
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Node.h"
#include "engine/2d/actions/Actions.h"
#include "tests/engine/CoreFixture.h"

using namespace eng;
using coretest::CoreFixture;
using coretest::StepAction;

namespace {

// Frame-by-frame values of actions on two nodes: what each frame leaves on the nodes, and what
// the calls saw (node state at the moment they ran). Expected traces are those of the engine as
// it was when they were written down; any change in values, call timing or order shows here.

enum Field : unsigned {
    // Bits to be combined in a table row. They choose what is printed but not its order, which is
    // fixed by the sequence of tests in state().
    kPos = 1,
    kScale = 2,
    kRot = 4,
    kOpacity = 8,
    kVisible = 16,
    // state() ignores this bit; the test body checks it and appends the second node's state after
    // " | ".
    kTraceB = 32, // also the second node
};

// Nine significant digits tell any two different floats apart, so a change in the last bit of a
// result shows up in a trace. This is why 1.79999995 appears instead of 1.8, while whole values
// stay short: 7 prints as "7". The longest output, with sign, point and exponent, fits well within
// the buffer.
std::string num(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Joins the chosen parts with single spaces. With kPos | kRot, a node at (3, 0) turned by 30 gives
// "3,0 r30". The expected strings depend on this exact format, so changing a prefix or the order
// means changing every trace that prints that field.
std::string state(const Node* n, unsigned fields)
{
    std::string s;
    // The separator is added only once something has been written, so the result never starts with
    // a space, whichever field comes first.
    auto add = [&s](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
    if (fields & kPos)
        add(num(n->getPositionX()) + "," + num(n->getPositionY()));
    if (fields & kScale)
        add("s" + num(n->getScaleX()) + "," + num(n->getScaleY()));
    if (fields & kRot)
        add("r" + num(n->getRotation()));
    if (fields & kOpacity)
        add("o" + std::to_string(n->getOpacity()));
    if (fields & kVisible)
        add(n->isVisible() ? "v" : "h");
    return s;
}

// What a start function gets to work with. The node pointers are plain and own nothing; the scene
// keeps the nodes alive during a run.
struct Ctx {
    Node* a = nullptr;
    Node* b = nullptr;
    unsigned fields = 0;
    std::string log;

    // A call that logs its name and the first node's state when it runs.
    CallFunc* call(const std::string& name, std::function<void()> then = nullptr)
    {
        // The closure keeps a pointer to this Ctx, so the object must stay in place for as long as
        // the action can run; name and then are copies. The entry is written before then runs and
        // so shows the state before its effects. It reads node a even when the action belongs to
        // b: "mid" in the Eases trace runs on b but prints a's values.
        return CallFunc::create([this, name, then] {
            log += " " + name + "@" + state(a, fields);
            if (then)
                then();
        });
    }
};

// One row of the table. Rows are filled by position, so a new field has to be added to each of
// them in the same place.
struct TraceCase {
    const char* name;
    unsigned fields;
    // Frame n uses entry n % size: Blink's {0.25, 0.07} alternates for 16 frames. It must not be
    // empty, since the size is a divisor.
    std::vector<float> dts; // cycled
    // Often larger than the actions need. The extra "idle" lines show that nothing moves once they
    // have ended.
    int frames;
    std::function<void(Ctx&)> run; // starts the actions
    // One line per frame, each closed by a newline, the last included.
    const char* expected;
};

const std::vector<float> kFrame60 = {1.0f / 60};
const std::vector<float> kFrame70ms = {0.07f};
// One round adds up to 0.6701 s. The 0.2 s frame jumps over several short actions at once, while
// the 0.0001 s frame hardly moves anything.
const std::vector<float> kIrregular = {0.016f, 0.05f, 0.001f, 0.2f, 0.033f, 0.0001f, 0.07f, 0.3f};
// Longer than the finite sequences it is used with, so they must run from start to end in a single
// step.
const std::vector<float> kHuge = {100.0f};
// Shorter than each action in tinySteps, so an action there needs several frames or ends between
// two of them.
const std::vector<float> kTiny = {0.0007f};

// Mixes instant and zero-length members with timed ones. At 70 ms, frame 2 stands at 0.14 s: the
// move ends at 0.1, everything from c2 to c4 happens in that same frame, and the remaining 0.04 s
// goes into the scaling, 1 + 0.04 / 0.05 = 1.8. Calls in between see each step's effect, such as
// "h" at c3.
void instantsAtZero(Ctx& c)
{
    c.a->runAction(Sequence::create(
        c.call("c1"), Place::create(Vec2(5, 5)), MoveBy::create(0.1f, Vec2(10, 0)), c.call("c2"), Hide::create(),
        DelayTime::create(0), c.call("c3"), Show::create(), MoveTo::create(0, Vec2(1, 2)), c.call("c4"),
        ScaleTo::create(0.05f, 2), ToggleVisibility::create(), c.call("c5"), nullptr));
}

// With 0.7 ms frames the 3 ms move ends in frame 5, at 3.5 ms. Frame 8 stands at 5.6 ms, 0.6 ms
// past the delay's end at 5 ms, so d logs r0 and the frame then ends near 30 * 0.6 = 18 degrees.
void tinySteps(Ctx& c)
{
    c.a->runAction(Sequence::create(MoveBy::create(0.003f, Vec2(3, 0)), c.call("m"), DelayTime::create(0.002f),
                                    c.call("d"), RotateBy::create(0.001f, 30), c.call("r"), nullptr));
}

// A round lasts 0.35 s and moves the node by (0, 3) in total, so "end" is logged at y = 3, 6 and
// 9. Time left over from a round passes to the next: after 0.3701 s, 0.0201 s is spent on the
// second round and x is about 1.005.
void repeatOfSequence(Ctx& c)
{
    c.a->runAction(Repeat::create(Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)),
                                                   MoveBy::create(0.15f, Vec2(-10, 3)), c.call("end"), nullptr),
                                  3));
}

// Checks that leftover time crosses the borders of inner sequences and repeats. In frame 4 at 70
// ms, 0.28 s have passed and 0.08 s belong to the repeat: the first turn ends at 10, r is logged
// again, and 0.03 s of the second turn gives 16.
void nested(Ctx& c)
{
    c.a->runAction(Sequence::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), c.call("a"), nullptr),
        Sequence::create(c.call("b"), ScaleBy::create(0.1f, 2), nullptr),
        Repeat::create(Sequence::create(c.call("r"), RotateBy::create(0.05f, 10), nullptr), 2), c.call("end"),
        nullptr));
}

void swell(Ctx& c)
{
    c.a->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(16.0f / 60, 1.05f), DelayTime::create(4.0f / 60), ScaleTo::create(16.0f / 60, 1.0f), nullptr)));
}

void blink(Ctx& c)
{
    const float wait = 0.2f;
    // The literal rounds to 1.0f, which makes the last delay about 0.8 s and the round about 1.533
    // s. After the first 0.25 s frame the fade has run for 0.05 s of 0.267 s, and 255 * (1 -
    // 0.1875) is cut to 207.
    c.a->runAction(RepeatForever::create(Sequence::create(DelayTime::create(wait), FadeOut::create(16.0f / 60),
                                                          FadeIn::create(16.0f / 60),
                                                          DelayTime::create(0.99999999999f - wait), nullptr)));
}

// Members are stepped in list order, and a call sees what those before it have done this frame. In
// frame 4 "mid" reads the new position, 26.7, but the opacity of the previous frame, 141, because
// the fade comes later in the list; the frame itself ends with opacity 0.
void spawn(Ctx& c)
{
    c.a->runAction(Spawn::create(MoveTo::create(0.3f, Vec2(30, 30)),
                                 Sequence::create(DelayTime::create(0.1f), c.call("mid"),
                                                  RotateBy::create(0.2f, 45), nullptr),
                                 FadeTo::create(0.15f, 0), c.call("now"), nullptr));
}

// The first spawn lasts as long as its longer member, 0.1 s, with the scale held at 3 meanwhile.
// The second holds just calls and takes no time: in frame 2 x, y and z are logged at (5, 5), and
// the remaining 0.04 s moves the node to x = 3.
void spawnInSequence(Ctx& c)
{
    c.a->runAction(Sequence::create(Spawn::create(MoveBy::create(0.1f, Vec2(5, 5)), ScaleTo::create(0.05f, 3), nullptr),
                                    c.call("x"), Spawn::create(c.call("y"), c.call("z"), nullptr),
                                    MoveBy::create(0.1f, Vec2(-5, 0)), nullptr));
}

// Several eased actions run side by side on the same node. EaseIn squares the progress of the
// whole sequence: 0.07 / 0.4 = 0.175 becomes 0.0306, hence x = 0.6125 in frame 1, and "mid" comes
// as late as frame 5. The back and elastic eases overshoot before they settle, so scales above 2
// and angles above 90 are expected.
void eases(Ctx& c)
{
    c.a->runAction(EaseSineInOut::create(MoveBy::create(0.5f, Vec2(100, 0))));
    c.a->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 2)));
    c.a->runAction(EaseElasticOut::create(RotateBy::create(0.4f, 90)));
    c.b->runAction(EaseIn::create(
        Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), c.call("mid"), MoveBy::create(0.2f, Vec2(0, 10)), nullptr),
        2));
    c.b->runAction(EaseInOut::create(ScaleBy::create(0.3f, 3)));
}

// At speed 1.5 a 0.07 s frame counts as 0.105 s, which gives x = 5.25; at 0.5 it counts as 0.035 s
// and gives scale 1.35. The endless action on b keeps the trace from ever printing "idle".
void speeds(Ctx& c)
{
    c.a->runAction(Speed::create(
        Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), c.call("mid"), MoveBy::create(0.2f, Vec2(0, 10)), nullptr),
        1.5f));
    c.b->runAction(Speed::create(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.1f, 2), ScaleTo::create(0.1f, 1), nullptr)), 0.5f));
}

// Reversing turns round both the order and the direction of the members: c is logged first, the
// scale then halves, and the move goes to (-10, -5). On b the delay comes first, so frame 1 leaves
// 0.02 s for turning, -6 degrees.
void reversed(Ctx& c)
{
    c.a->runAction(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 5)), ScaleBy::create(0.1f, 2), c.call("c"), nullptr)->reverse());
    c.b->runAction(
        RepeatForever::create(Sequence::create(RotateBy::create(0.1f, 30), DelayTime::create(0.05f), nullptr))
            ->reverse());
}

// Unlike the other sequences, time left after a StepAction is not passed on. It ends in frame 2,
// at 0.14 s, and "after" is logged, but the node stays at 0 and frame 3 shows x = 7, a full frame
// of the move and no more.
void plainMember(Ctx& c)
{
    c.a->runAction(Sequence::create(StepAction::create(0.1f), c.call("after"), MoveBy::create(0.1f, Vec2(10, 0)),
                                    Repeat::create(StepAction::create(0.05f), 2), c.call("end"), nullptr));
}

// Stops every action of the node from inside one of them. The sequence still completes the step it
// is in, so the last move gets 0.04 s and y stays at 4 from then on. The new scaling takes its
// first step in the next frame: 1 + 2 * 0.7 = 2.4.
void stopsItself(Ctx& c)
{
    Node* a = c.a;
    c.a->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), c.call("stop", [a] {
                                        a->stopAllActions();
                                        a->runAction(ScaleTo::create(0.1f, 3));
                                    }),
                                    MoveBy::create(0.1f, Vec2(0, 10)), nullptr));
}

void foreverStopsFromCall(Ctx& c)
{
    Node* a = c.a;
    // Kept on the heap because the closure is copied and outlives this function; all copies must
    // count together.
    auto count = std::make_shared<int>(0);
    Action* forever = RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), c.call("n", [a, count] {
                             if (++*count == 2) {
                                 // The tag stands in for a pointer, as the repeat does not exist
                                 // yet when this closure is built. The second call comes at x =
                                 // 20; the frame still spends its last 0.01 s on the move, to 21,
                                 // and the turn begins a frame later.
                                 a->stopActionByTag(3);
                                 a->runAction(RotateBy::create(0.1f, 20));
                             }
                         }),
                         nullptr));
    forever->setTag(3);
    c.a->runAction(forever);
}

// b gets its first action before a does, so the manager steps b first. In frame 2 it has already
// turned to 28 when "swap" stops it, and the new move starts from the next frame with 8 * 0.7 =
// 5.6.
void removesOtherTarget(Ctx& c)
{
    Node* b = c.b;
    Action* spin = RepeatForever::create(Sequence::create(RotateBy::create(0.05f, 10), nullptr));
    spin->setTag(7);
    c.b->runAction(spin);
    c.a->runAction(Sequence::create(DelayTime::create(0.1f), c.call("swap", [b] {
                                        b->stopActionByTag(7);
                                        b->runAction(MoveBy::create(0.1f, Vec2(0, 8)));
                                    }),
                                    MoveBy::create(0.1f, Vec2(4, 0)), nullptr));
}

void restartsFromCall(Ctx& c)
{
    Node* a = c.a;
    // A box for the sequence's own address, which is known only after create() returns; it is
    // filled before the action is run. It holds a plain pointer, because an owning one inside the
    // sequence's own closure would keep the sequence alive forever.
    auto self = std::make_shared<Action*>(nullptr);
    auto count = std::make_shared<int>(0);
    Action* seq = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), c.call("again", [a, self, count] {
                                       if (++*count < 3) {
                                           // stopAction drops the manager's reference, which may
                                           // be the last one. Without this hold the sequence could
                                           // be destroyed before it is run again, and while its
                                           // own call is still executing.
                                           RefPtr<Action> keep(*self);
                                           a->stopAction(*self);
                                           a->runAction(*self);
                                       }
                                   }),
                                   MoveBy::create(0.1f, Vec2(0, 10)), nullptr);
    *self = seq;
    c.a->runAction(seq);
}

// The jump makes two arcs of height 15 over 20 units: after 0.016 s, x is 1.067 and y is 60 *
// 0.1067 * 0.8933 = 5.717. The curve's points are offsets from where the jump ends, (20, 0), so
// the path finishes at (27, 8).
void paths(Ctx& c)
{
    BezierConfig curve;
    curve.controlPoint_1 = Vec2(-40, 30);
    curve.controlPoint_2 = Vec2(40, -9);
    curve.endPosition = Vec2(7, 8);
    c.a->runAction(Sequence::create(JumpBy::create(0.3f, Vec2(20, 0), 15, 2), BezierBy::create(0.2f, curve),
                                    c.call("end"), nullptr));
}

// clang-format off
const std::vector<TraceCase>& traceCases()
{
    // Built on the first call and shared afterwards. The frame lists are copied into the rows, so
    // they have to be defined above this function. A body without length runs one round per frame,
    // as in RepeatOfInstant and ForeverOfZeroLengthBody, whereas one with length catches up:
    // ForeverOfShortBody logs t three times in a 0.35 s frame.
    static const std::vector<TraceCase> cases = {
        {"InstantsAtZero70ms", kPos | kScale | kVisible, kFrame70ms, 5, instantsAtZero,
         "12,5 s1,1 v c1@0,0 s1,1 v\n"
         "1,2 s1.79999995,1.79999995 v c2@15,5 s1,1 v c3@15,5 s1,1 h c4@1,2 s1,1 v\n"
         "1,2 s2,2 h c5@1,2 s2,2 h idle\n"
         "1,2 s2,2 h idle\n"
         "1,2 s2,2 h idle\n"},
        {"InstantsAtZero60", kPos | kScale | kVisible, kFrame60, 12, instantsAtZero,
         "6.66666698,5 s1,1 v c1@0,0 s1,1 v\n"
         "8.33333397,5 s1,1 v\n"
         "10,5 s1,1 v\n"
         "11.666667,5 s1,1 v\n"
         "13.333334,5 s1,1 v\n"
         "1,2 s1.00000012,1.00000012 v c2@15,5 s1,1 v c3@15,5 s1,1 h c4@1,2 s1,1 v\n"
         "1,2 s1.33333349,1.33333349 v\n"
         "1,2 s1.66666675,1.66666675 v\n"
         "1,2 s2,2 h c5@1,2 s2,2 h idle\n"
         "1,2 s2,2 h idle\n"
         "1,2 s2,2 h idle\n"
         "1,2 s2,2 h idle\n"},
        {"InstantsAtZeroIrregular", kPos | kScale | kVisible, kIrregular, 8, instantsAtZero,
         "6.60000038,5 s1,1 v c1@0,0 s1,1 v\n"
         "11.6000004,5 s1,1 v\n"
         "11.7000008,5 s1,1 v\n"
         "1,2 s2,2 h c2@15,5 s1,1 v c3@15,5 s1,1 h c4@1,2 s1,1 v c5@1,2 s2,2 h idle\n"
         "1,2 s2,2 h idle\n"
         "1,2 s2,2 h idle\n"
         "1,2 s2,2 h idle\n"
         "1,2 s2,2 h idle\n"},
        {"InstantsAtZeroHuge", kPos | kScale | kVisible, kHuge, 2, instantsAtZero,
         "1,2 s2,2 h c1@0,0 s1,1 v c2@15,5 s1,1 v c3@15,5 s1,1 h c4@1,2 s1,1 v c5@1,2 s2,2 h idle\n"
         "1,2 s2,2 h idle\n"},
        {"TinySteps", kPos | kRot, kTiny, 10, tinySteps,
         "0.699999928,0 r0\n"
         "1.39999986,0 r0\n"
         "2.0999999,0 r0\n"
         "2.79999971,0 r0\n"
         "3,0 r0 m@3,0 r0\n"
         "3,0 r0\n"
         "3,0 r0\n"
         "3,0 r17.9999905 d@3,0 r0\n"
         "3,0 r30 r@3,0 r30 idle\n"
         "3,0 r30 idle\n"},
        {"RepeatOfSequence", kPos, kIrregular, 14, repeatOfSequence,
         "0.800000072,0\n"
         "3.30000019,0\n"
         "3.35000014,0\n"
         "5.5333333,1.33999991\n"
         "3.33333397,1.99999988\n"
         "3.32666683,2.00199986\n"
         "1.00499976,3 end@0,3\n"
         "1.99333286,5.40199995\n"
         "0.926667213,5.72200012\n"
         "1.80500007,6 end@0,6\n"
         "1.85500002,6\n"
         "7.52666664,6.7420001\n"
         "5.32666683,7.40199995\n"
         "5.32000017,7.40400028\n"},
        {"RepeatOfSequenceHuge", kPos, kHuge, 2, repeatOfSequence,
         "0,9 end@0,3 end@0,6 end@0,9 idle\n"
         "0,9 idle\n"},
        {"RepeatOfInstant", kPos, kFrame60, 6,
         [](Ctx& c) { c.a->runAction(Repeat::create(c.call("i"), 4)); },
         "0,0 i@0,0\n"
         "0,0 i@0,0\n"
         "0,0 i@0,0\n"
         "0,0 i@0,0 idle\n"
         "0,0 idle\n"
         "0,0 idle\n"},
        {"RepeatNoTimes", kPos, kFrame60, 3,
         [](Ctx& c) { c.a->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(1, 1)), 0)); },
         "0,0 idle\n"
         "0,0 idle\n"
         "0,0 idle\n"},
        {"Nested70ms", kPos | kScale | kRot, kFrame70ms, 7, nested,
         "7,0 s1,1 r0\n"
         "10,0 s1.39999998,1.39999998 r0 a@10,0 s1,1 r0 b@10,0 s1,1 r0\n"
         "10,0 s2,2 r1.99999952 r@10,0 s2,2 r0\n"
         "10,0 s2,2 r16 r@10,0 s2,2 r10\n"
         "10,0 s2,2 r20 end@10,0 s2,2 r20 idle\n"
         "10,0 s2,2 r20 idle\n"
         "10,0 s2,2 r20 idle\n"},
        {"NestedIrregular", kPos | kScale | kRot, kIrregular, 9, nested,
         "1.60000014,0 s1,1 r0\n"
         "6.60000038,0 s1,1 r0\n"
         "6.70000029,0 s1,1 r0\n"
         "10,0 s2,2 r13.3999996 a@10,0 s1,1 r0 b@10,0 s1,1 r0 r@10,0 s2,2 r0 r@10,0 s2,2 r10\n"
         "10,0 s2,2 r20 end@10,0 s2,2 r20 idle\n"
         "10,0 s2,2 r20 idle\n"
         "10,0 s2,2 r20 idle\n"
         "10,0 s2,2 r20 idle\n"
         "10,0 s2,2 r20 idle\n"},
        {"Swell60", kScale, kFrame60, 40, swell,
         "s1.00312495,1.00312495\n"
         "s1.00625002,1.00625002\n"
         "s1.00937498,1.00937498\n"
         "s1.01250005,1.01250005\n"
         "s1.015625,1.015625\n"
         "s1.01874995,1.01874995\n"
         "s1.02187502,1.02187502\n"
         "s1.02499998,1.02499998\n"
         "s1.02812493,1.02812493\n"
         "s1.03125,1.03125\n"
         "s1.03437495,1.03437495\n"
         "s1.0374999,1.0374999\n"
         "s1.04062498,1.04062498\n"
         "s1.04374993,1.04374993\n"
         "s1.046875,1.046875\n"
         "s1.04999995,1.04999995\n"
         "s1.04999995,1.04999995\n"
         "s1.04999995,1.04999995\n"
         "s1.04999995,1.04999995\n"
         "s1.04999995,1.04999995\n"
         "s1.046875,1.046875\n"
         "s1.04374993,1.04374993\n"
         "s1.04062498,1.04062498\n"
         "s1.0374999,1.0374999\n"
         "s1.03437495,1.03437495\n"
         "s1.03125,1.03125\n"
         "s1.02812493,1.02812493\n"
         "s1.02499998,1.02499998\n"
         "s1.02187502,1.02187502\n"
         "s1.01874995,1.01874995\n"
         "s1.015625,1.015625\n"
         "s1.01250005,1.01250005\n"
         "s1.00937498,1.00937498\n"
         "s1.00625002,1.00625002\n"
         "s1.00312495,1.00312495\n"
         "s1,1\n"
         "s1.00312495,1.00312495\n"
         "s1.00625002,1.00625002\n"
         "s1.00937498,1.00937498\n"
         "s1.01250005,1.01250005\n"},
        {"SwellIrregular", kScale, kIrregular, 16, swell,
         "s1.00300002,1.00300002\n"
         "s1.012375,1.012375\n"
         "s1.01256251,1.01256251\n"
         "s1.04999995,1.04999995\n"
         "s1.04999995,1.04999995\n"
         "s1.04999995,1.04999995\n"
         "s1.0431062,1.0431062\n"
         "s1.01314378,1.01314378\n"
         "s1.01614368,1.01614368\n"
         "s1.02551877,1.02551877\n"
         "s1.02570617,1.02570617\n"
         "s1.04929376,1.04929376\n"
         "s1.0431062,1.0431062\n"
         "s1.04308748,1.04308748\n"
         "s1.02996242,1.02996242\n"
         "s1.02628744,1.02628744\n"},
        {"Blink", kOpacity, {0.25f, 0.07f}, 16, blink,
         "o207\n"
         "o140\n"
         "o98\n"
         "o165\n"
         "o255\n"
         "o255\n"
         "o255\n"
         "o255\n"
         "o255\n"
         "o255\n"
         "o143\n"
         "o76\n"
         "o162\n"
         "o229\n"
         "o255\n"
         "o255\n"},
        {"ForeverOfShortBody", kPos, {0.35f, 0.01f}, 6,
         [](Ctx& c) { c.a->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), c.call("t"), nullptr))); },

         "0,0 t@0,0 t@0,0 t@0,0\n"
         "0,0\n"
         "0,0 t@0,0 t@0,0 t@0,0 t@0,0\n"
         "0,0\n"
         "0,0 t@0,0 t@0,0 t@0,0\n"
         "0,0\n"},
        {"ForeverOfZeroLengthBody", kPos, kFrame60, 3,
         [](Ctx& c) { c.a->runAction(RepeatForever::create(Sequence::create(c.call("p"), c.call("q"), nullptr))); },
         "0,0 p@0,0 q@0,0\n"
         "0,0 p@0,0 q@0,0\n"
         "0,0 p@0,0 q@0,0\n"},
        {"Spawn", kPos | kRot | kOpacity, kIrregular, 10, spawn,
         "1.60000002,1.60000002 r0 o227 now@1.60000002,1.60000002 r0 o227\n"
         "6.5999999,6.5999999 r0 o142\n"
         "6.69999981,6.69999981 r0 o141\n"
         "26.6999989,26.6999989 r37.5750008 o0 mid@26.6999989,26.6999989 r0 o141\n"
         "30,30 r45 o0 idle\n"
         "30,30 r45 o0 idle\n"
         "30,30 r45 o0 idle\n"
         "30,30 r45 o0 idle\n"
         "30,30 r45 o0 idle\n"
         "30,30 r45 o0 idle\n"},
        {"SpawnInSequence", kPos | kScale, kFrame70ms, 5, spawnInSequence,
         "3.5,3.5 s3,3\n"
         "3,5 s3,3 x@5,5 s3,3 y@5,5 s3,3 z@5,5 s3,3\n"
         "0,5 s3,3 idle\n"
         "0,5 s3,3 idle\n"
         "0,5 s3,3 idle\n"},
        {"Eases", kPos | kScale | kRot | kTraceB, kFrame70ms, 9, eases,
         "4.75864744,0 s1.78273892,1.78273892 r113.172386 | 0.612499952,0 s1.21777773,1.21777773 r0\n"
         "18.1287994,0 s2.07416534,2.07416534 r86.022522 | 2.44999981,0 s1.87111104,1.87111104 r0\n"
         "37.5655098,0 s2.08019972,2.08019972 r90 | 5.51249933,0 s2.63999987,2.63999987 r0\n"
         "59.3690643,0 s2.00676203,2.00676203 r90.3515625 | 9.79999924,0 s2.98222208,2.98222208 r0\n"
         "79.3892593,0 s2,2 r89.8189697 | 10,5.3125 s3,3 r0 mid@79.3892593,0 s2,2 r89.8189697\n"
         "93.8153381,0 s2,2 r90 | 10,10 s3,3 r0\n"
         "99.9013367,0 s2,2 r90 | 10,10 s3,3 r0\n"
         "100,0 s2,2 r90 | 10,10 s3,3 r0 idle\n"
         "100,0 s2,2 r90 | 10,10 s3,3 r0 idle\n"},
        {"Speeds", kPos | kScale | kTraceB, kFrame70ms, 10, speeds,
         "5.25,0 s1,1 | 0,0 s1.35000002,1.35000002\n"
         "10,0.499999881 s1,1 | 0,0 s1.70000005,1.70000005 mid@10,0 s1,1\n"
         "10,5.75 s1,1 | 0,0 s1.95000005,1.95000005\n"
         "10,10 s1,1 | 0,0 s1.60000002,1.60000002\n"
         "10,10 s1,1 | 0,0 s1.25,1.25\n"
         "10,10 s1,1 | 0,0 s1.10000002,1.10000002\n"
         "10,10 s1,1 | 0,0 s1.45000005,1.45000005\n"
         "10,10 s1,1 | 0,0 s1.79999995,1.79999995\n"
         "10,10 s1,1 | 0,0 s1.85000002,1.85000002\n"
         "10,10 s1,1 | 0,0 s1.5,1.5\n"},
        {"Reversed", kPos | kScale | kRot | kTraceB, kFrame70ms, 6, reversed,
         "0,0 s0.649999976,0.649999976 r0 | 0,0 s1,1 r-5.99999952 c@0,0 s1,1 r0\n"
         "-3.99999976,-1.99999988 s0.5,0.5 r0 | 0,0 s1,1 r-27\n"
         "-10,-5 s0.5,0.5 r0 | 0,0 s1,1 r-33\n"
         "-10,-5 s0.5,0.5 r0 | 0,0 s1,1 r-54\n"
         "-10,-5 s0.5,0.5 r0 | 0,0 s1,1 r-60\n"
         "-10,-5 s0.5,0.5 r0 | 0,0 s1,1 r-81\n"},
        {"PlainMember", kPos, kFrame70ms, 6, plainMember,
         "0,0\n"
         "0,0 after@0,0\n"
         "7,0\n"
         "10,0\n"
         "10,0\n"
         "10,0 end@10,0 idle\n"},
        {"StopsItself", kPos | kScale, kFrame70ms, 5, stopsItself,
         "7,0 s1,1\n"
         "10,3.99999976 s1,1 stop@10,0 s1,1\n"
         "10,3.99999976 s2.4000001,2.4000001\n"
         "10,3.99999976 s3,3 idle\n"
         "10,3.99999976 s3,3 idle\n"},
        {"ForeverStopsFromCall", kPos | kRot, kFrame70ms, 6, foreverStopsFromCall,
         "7,0 r0\n"
         "14,0 r0 n@10,0 r0\n"
         "21,0 r0 n@20,0 r0\n"
         "21,0 r14\n"
         "21,0 r20 idle\n"
         "21,0 r20 idle\n"},
        {"RemovesOtherTarget", kPos | kRot | kTraceB, kFrame70ms, 6, removesOtherTarget,
         "0,0 r0 | 0,0 r14\n"
         "1.5999999,0 r0 | 0,0 r28 swap@0,0 r0\n"
         "4,0 r0 | 0,5.5999999 r28\n"
         "4,0 r0 | 0,8 r28 idle\n"
         "4,0 r0 | 0,8 r28 idle\n"
         "4,0 r0 | 0,8 r28 idle\n"},
        {"RestartsFromCall", kPos, kFrame70ms, 8, restartsFromCall,
         "7,0\n"
         "10,0 again@10,0\n"
         "17,0\n"
         "20,0 again@20,0\n"
         "27,0\n"
         "30,3.99999976 again@30,0\n"
         "30,10 idle\n"
         "30,10 idle\n"},
        {"Paths", kPos, kIrregular, 8, paths,
         "1.06666672,5.71733332\n"
         "4.4000001,14.7839994\n"
         "4.4666667,14.8293333\n"
         "17.7999992,10.2960014\n"
         "20,0\n"
         "19.940094,0.0449448675\n"
         "12.1333408,11.4973745\n"
         "27,8 end@27,8 idle\n"},
    };
    return cases;
}
// clang-format on

class ActionTraceTest : public CoreFixture, public ::testing::WithParamInterface<std::size_t> {};

// Runs one row. The nodes join the scene before the actions start, because actions on a node that
// is off stage stay paused and the trace would never change.
TEST_P(ActionTraceTest, FramesMatchTheRecordedTrace)
{
    const TraceCase& tc = traceCases()[GetParam()];
    // This frame passes before the nodes exist and leaves nothing in the trace.
    step(1, 0.05f);
    Ctx c;
    c.fields = tc.fields;
    c.a = Node::create();
    c.b = Node::create();
    scene->addChild(c.a);
    scene->addChild(c.b);
    tc.run(c);
    std::string trace;
    for (int frame = 0; frame < tc.frames; ++frame) {
        step(1, tc.dts[frame % tc.dts.size()]);
        trace += state(c.a, tc.fields);
        if (tc.fields & kTraceB)
            trace += " | " + state(c.b, tc.fields);
        // "idle" means that neither node has an action left, even where b is not printed. Log
        // entries begin with a space of their own, so none is added here.
        trace += c.log + (c.a->getNumberOfRunningActions() + c.b->getNumberOfRunningActions() ? "" : " idle") + "\n";
        // Otherwise the calls of this frame would be printed again on each later line.
        c.log.clear();
    }
    EXPECT_EQ(trace, tc.expected);
}

// The parameter is an index, and the namer below looks up the row to label the test. Row names
// must therefore be unique and made of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, ActionTraceTest, ::testing::Range<std::size_t>(0, traceCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(traceCases()[info.param].name);
                         });

} // namespace
