/*
 * Drives a Timeline frame by frame and checks its position, its events, its callbacks and the node
 * properties it writes. Tracks find their nodes by action tag below the node that runs the
 * timeline, so each test tags nodes, adds tracks, runs the timeline as an action and then picks a
 * frame range. One host step of 1/60 second moves it by one frame at normal speed, which lets most
 * expectations be counted by hand. Running the action alone does not start playback; a goto, play
 * or resume call does.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/actions/Easing.h"
#include "engine/layout/LayoutTags.h"
#include "engine/layout/Timeline.h"
#include "support/Host.h"

namespace {

using eng::Keyframe;
using eng::Node;
using eng::Timeline;
using eng::TimelineEasing;
using eng::Track;
using eng::TrackProperty;

// Properties with fewer than three components leave the rest at 0. The easing and tween flag of a
// key govern the stretch from it to the next key.
Keyframe key(int frame, double a, double b = 0, double c = 0, TimelineEasing easing = TimelineEasing::Linear,
             bool tween = true)
{
    Keyframe k;
    k.frame = frame;
    k.values[0] = a;
    k.values[1] = b;
    k.values[2] = c;
    k.easing = easing;
    k.tween = tween;
    return k;
}

Track valueTrack(int actionTag, TrackProperty property, std::vector<Keyframe> keys)
{
    Track track;
    track.actionTag = actionTag;
    track.property = property;
    track.keys = std::move(keys);
    return track;
}

// Keys keep the order they are given in, which lets a test hand over unsorted frames.
Track eventTrack(int actionTag, const std::vector<std::pair<int, std::string>>& events)
{
    Track track;
    track.actionTag = actionTag;
    track.property = TrackProperty::Event;
    for (const auto& e : events) {
        Keyframe k;
        k.frame = e.first;
        k.text = e.second;
        track.keys.push_back(k);
    }
    return track;
}

// Holds a small tree in which A comes before B, plus the shared records of events and last-frame
// calls that the callbacks write to.
class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = Node::create();
        // The tags link tracks to nodes: 100 for the root, 1 for A and 2 for B.
        eng::setLayoutActionTag(root, 100);
        childA = Node::create();
        eng::setLayoutActionTag(childA, 1);
        childB = Node::create();
        eng::setLayoutActionTag(childB, 2);
        root->addChild(childA);
        root->addChild(childB);
        host.add(root);
        timeline = Timeline::create();
        timeline->setDuration(60);
    }

    // Runs the timeline on the root and records events as "text@frame:node".
    void run()
    {
        root->runAction(timeline);
        timeline->setFrameEventCallFunc([this](eng::Frame* frame) {
            // Node identity is compared by pointer, so the recorded letter proves which node the
            // track was bound to.
            std::string who = frame->getNode() == childA ? "A" : frame->getNode() == childB ? "B" : "?";
            events.push_back(frame->getEvent() + "@" + std::to_string(frame->getFrameIndex()) + ":" + who);
        });
        timeline->setLastFrameCallFunc([this] { ++lastFrames; });
    }

    // The default length is one timeline frame; a longer dt covers several frames in a single
    // update.
    void step(int frames = 1, float dt = 1.0f / 60.0f) { host.step(frames, dt); }

    eng::test::Host host;
    Node* root = nullptr;
    Node* childA = nullptr;
    Node* childB = nullptr;
    Timeline* timeline = nullptr;
    std::vector<std::string> events;
    int lastFrames = 0;
};

TEST_F(TimelineTest, EventsFireByFrameThenNodeOrderStartFrameOnFirstStep)
{
    // Track order differs from tree order on purpose: B's track comes first.
    timeline->addTrack(eventTrack(2, {{0, "b0"}, {3, "b3"}}));
    timeline->addTrack(eventTrack(1, {{3, "a3"}, {1, "a1"}}));
    run();
    // Going to a frame fires nothing by itself. The start frame's event waits for the first step,
    // which therefore reports frames 0 and 1 together.
    timeline->gotoFrameAndPlay(0, 10, false);
    EXPECT_TRUE(events.empty());

    step();
    EXPECT_EQ(timeline->getCurrentFrame(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"b0@0:B", "a1@1:A"}));

    events.clear();
    // This step crosses frames 2, 3 and 4. Both events sit on frame 3 and come in tree order, A
    // before B, although B's track was added first.
    step(1, 3.0f / 60.0f);
    EXPECT_EQ(timeline->getCurrentFrame(), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"a3@3:A", "b3@3:B"}));
}

TEST_F(TimelineTest, StartedDuringAFrameFirstAdvancesInTheNext)
{
    timeline->addTrack(eventTrack(1, {{0, "go"}}));
    run();
    // With a delay of 0 the callback runs inside the next frame, so playback starts while that
    // frame is already under way.
    root->scheduleOnce([this](float) { timeline->gotoFrameAndPlay(0, 10, false); }, 0, "start");
    step(); // the once-callback runs in this frame: the timeline must not advance yet
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(timeline->getCurrentFrame(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"go@0:A"}));
}

TEST_F(TimelineTest, LoopFiresEventsAndLastFrameOncePerPass)
{
    timeline->addTrack(eventTrack(1, {{2, "mid"}}));
    run();
    timeline->gotoFrameAndPlay(0, 5, true); // a pass is frames 0..5
    step(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    EXPECT_EQ(lastFrames, 1);
    // Wrapping back costs a step of its own: frame 5 is shown, then frame 0, which makes a pass
    // six steps long.
    step();
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_EQ(lastFrames, 1);
    // Twelve steps from frame 0 are two more passes, so events go from 1 to 3 and end on frame 0
    // again.
    step(12);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(lastFrames, 3);
    EXPECT_TRUE(timeline->isPlaying());

    // One long step replays every pass it crosses.
    step(1, 12.0f / 60.0f);
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(lastFrames, 5);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
}

TEST_F(TimelineTest, NonLoopingStopsAtTheEndFrameAndCanPlayAgain)
{
    timeline->addTrack(eventTrack(1, {{10, "end"}}));
    run();
    timeline->gotoFrameAndPlay(0, 10, false);
    step(9);
    EXPECT_EQ(lastFrames, 0);
    EXPECT_TRUE(timeline->isPlaying());
    step();
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"end@10:A"}));
    EXPECT_FALSE(timeline->isPlaying());
    // Extra steps after the end must not repeat the event or the callback, nor move the frame.
    step(30);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u) << "a stopped timeline stays on its node";

    timeline->gotoFrameAndPlay(0, 10, false);
    // Twenty frames against a range of ten: the end event and the last-frame call each happen
    // once, and playback stops.
    step(1, 20.0f / 60.0f); // overshoot in one step
    EXPECT_EQ(lastFrames, 2);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, PlayByClipNameAndClipEndCallbacks)
{
    timeline->addAnimationInfo({"appear", 0, 10});
    timeline->addAnimationInfo({"idle", 20, 30});
    // Position runs at 10 units per frame over both clips, so x shows directly which frame was
    // posed.
    timeline->addTrack(valueTrack(1, TrackProperty::Position, {key(0, 0), key(10, 100), key(20, 200), key(30, 300)}));
    run();
    EXPECT_TRUE(timeline->isAnimationInfoExists("appear"));
    EXPECT_FALSE(timeline->isAnimationInfoExists("disappear"));
    EXPECT_EQ(timeline->getAnimationInfo("idle").startIndex, 20);
    EXPECT_EQ(timeline->getAnimationInfo("idle").endIndex, 30);

    int appearEnds = 0;
    timeline->setAnimationEndCallFunc("appear", [&] {
        ++appearEnds;
        timeline->play("idle", true); // chain into the loop from the callback
    });
    // Playing a clip poses the node on its first frame at once, before any step.
    timeline->play("appear", false);
    EXPECT_FLOAT_EQ(childA->getPositionX(), 0);
    step(10);
    EXPECT_EQ(appearEnds, 1);
    EXPECT_EQ(lastFrames, 0) << "the replay from the clip-end callback drops the rest of that step";
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 20);
    EXPECT_EQ(timeline->getEndFrame(), 30);
    // Frame 10 ends "appear", its callback plays "idle", and the node jumps to frame 20 within the
    // same step. The next step then gives 21 and 210.
    EXPECT_FLOAT_EQ(childA->getPositionX(), 200);
    step();
    EXPECT_EQ(timeline->getCurrentFrame(), 21);
    EXPECT_FLOAT_EQ(childA->getPositionX(), 210);

    // An unknown name must leave the current range and the loop flag untouched.
    timeline->play("missing", false); // ignored
    EXPECT_EQ(timeline->getStartFrame(), 20);
    EXPECT_TRUE(timeline->isLoop());
}

TEST_F(TimelineTest, TimeSpeedScalesTheFrameCount)
{
    run();
    timeline->setTimeSpeed(2.0f);
    timeline->gotoFrameAndPlay(0, 60, false);
    step(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    // A new speed affects later steps and keeps the frame reached: 5 * 2 = 10, then 4 * 0.5 = 2
    // more gives 12.
    timeline->setTimeSpeed(0.5f);
    step(4);
    EXPECT_EQ(timeline->getCurrentFrame(), 12);
    EXPECT_FLOAT_EQ(timeline->getTimeSpeed(), 0.5f);
}

// Each case is one property with two keys. The middle check also receives the eased progress,
// which cases without easing ignore.
struct TrackCase {
    const char* name;
    TrackProperty property;
    Keyframe from;
    Keyframe to;
    std::function<void(Node*, double mid)> checkMid; // at frame 10 of 0..20
    std::function<void(Node*)> checkEnd;
};

TEST_F(TimelineTest, TracksMoveTheNodeAndEndExactly)
{
    // Frame 10 of 20 is progress 0.5, so this is the eased share of the way at the middle check.
    const double sineMid = eng::easing::sineOut(0.5f);
    // Middle values are halfway between the keys unless easing or holding applies. Opacity 127.5
    // rounds to 128, and eased scale is 1 + m and 1 + 2 * m. Visibility and z are not blended: z
    // stays 1 until the second key sets 7. Z values outside the range of int are clamped to
    // INT_MIN and INT_MAX.
    std::vector<TrackCase> cases = {
        {"position", TrackProperty::Position, key(0, 0, 0), key(20, 300, -60),
         [](Node* n, double) { EXPECT_FLOAT_EQ(n->getPositionX(), 150); EXPECT_FLOAT_EQ(n->getPositionY(), -30); },
         [](Node* n) { EXPECT_EQ(n->getPositionX(), 300.0f); EXPECT_EQ(n->getPositionY(), -60.0f); }},
        {"scale sineOut", TrackProperty::Scale, key(0, 1, 1, 0, TimelineEasing::SineOut), key(20, 2, 3),
         [](Node* n, double m) { EXPECT_NEAR(n->getScaleX(), 1 + m, 1e-5); EXPECT_NEAR(n->getScaleY(), 1 + 2 * m, 1e-5); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 2.0f); EXPECT_EQ(n->getScaleY(), 3.0f); }},
        {"rotation", TrackProperty::Rotation, key(0, 0), key(20, 90),
         [](Node* n, double) { EXPECT_FLOAT_EQ(n->getRotation(), 45); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 90.0f); }},
        {"opacity", TrackProperty::Opacity, key(0, 255), key(20, 0),
         [](Node* n, double) { EXPECT_EQ(n->getOpacity(), 128); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"color", TrackProperty::Color, key(0, 0, 100, 200), key(20, 200, 100, 0),
         [](Node* n, double) { EXPECT_EQ(n->getColor(), eng::Color3B(100, 100, 100)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), eng::Color3B(200, 100, 0)); }},
        {"held position", TrackProperty::Position, key(0, 5, 5, 0, TimelineEasing::Linear, false), key(20, 50, 50),
         [](Node* n, double) { EXPECT_FLOAT_EQ(n->getPositionX(), 5); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 50); }},
        {"visible", TrackProperty::Visible, key(0, 1), key(20, 0),
         [](Node* n, double) { EXPECT_TRUE(n->isVisible()); },
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"z", TrackProperty::Z, key(0, 1), key(20, 7),
         [](Node* n, double) { EXPECT_EQ(n->getLocalZOrder(), 1); },
         [](Node* n) { EXPECT_EQ(n->getLocalZOrder(), 7); }},
        {"z beyond int", TrackProperty::Z, key(0, -1e20), key(20, 1e20),
         [](Node* n, double) { EXPECT_EQ(n->getLocalZOrder(), INT_MIN); },
         [](Node* n) { EXPECT_EQ(n->getLocalZOrder(), INT_MAX); }},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        eng::setLayoutActionTag(node, 7);
        Node* holder = Node::create();
        holder->addChild(node);
        host.add(holder);
        Timeline* t = Timeline::create();
        t->addTrack(valueTrack(7, c.property, {c.from, c.to}));
        holder->runAction(t);
        t->gotoFrameAndPlay(0, 20, false);
        host.step(10);
        c.checkMid(node, sineMid);
        // Uneven frame lengths still land exactly on the end values.
        host.step(1, 0.07f);
        host.step(1, 0.013f);
        // With the two steps before it this adds 0.233 seconds, about 14 frames, which is more
        // than the 10 left.
        host.step(3, 0.05f);
        EXPECT_FALSE(t->isPlaying());
        c.checkEnd(node);
        // Takes the finished case out of the scene before the next one builds its own nodes.
        holder->removeFromParent();
    }
}

TEST_F(TimelineTest, GotoFrameAndPausePosesWithoutEventsAndResumeContinues)
{
    timeline->addTrack(valueTrack(2, TrackProperty::Position, {key(0, 0), key(10, 100)}));
    timeline->addTrack(eventTrack(2, {{5, "five"}, {6, "six"}}));
    run();
    // Posing at frame 5 moves B halfway to 50 but skips the event on that frame.
    timeline->gotoFrameAndPause(5);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(childB->getPositionX(), 50);
    step(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    // Playback goes on after the paused frame, so the first event is "six" and "five" is not made
    // up for.
    timeline->resume();
    step();
    EXPECT_EQ(timeline->getCurrentFrame(), 6);
    EXPECT_EQ(events, (std::vector<std::string>{"six@6:B"}));
    timeline->pause();
    step(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 6);
}

TEST_F(TimelineTest, EventCallbackRemovingTheNodeIsSafe)
{
    timeline->addTrack(eventTrack(1, {{2, "remove"}, {4, "later"}}));
    timeline->addTrack(eventTrack(2, {{2, "sameFrame"}}));
    // Removing the root from its parent could otherwise free it while the test still reads it
    // below.
    eng::RefPtr<Node> keep(root);
    root->runAction(timeline);
    timeline->setLastFrameCallFunc([this] { ++lastFrames; });
    timeline->setFrameEventCallFunc([this](eng::Frame* frame) {
        events.push_back(frame->getEvent());
        if (frame->getEvent() == "remove")
            root->removeFromParent();
    });
    timeline->gotoFrameAndPlay(0, 4, false);
    // One update covers frames 1 to 3. The removal on frame 2 must cut it short at once, so B's
    // event on that same frame is dropped too, and the later steps bring neither "later" nor the
    // last-frame call.
    step(1, 3.0f / 60.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"remove"}));
    step(10);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(lastFrames, 0);
    EXPECT_EQ(root->getParent(), nullptr);
}

TEST_F(TimelineTest, CloneCopiesDataButNotStateOrCallbacks)
{
    timeline->addAnimationInfo({"appear", 0, 10});
    timeline->addTrack(valueTrack(1, TrackProperty::Position, {key(0, 0), key(10, 100)}));
    timeline->setTimeSpeed(2.0f);
    run();
    timeline->gotoFrameAndPlay(0, 10, false);
    // The original is playing at this point, which is what makes the check that the copy is not
    // playing meaningful.
    Timeline* copy = timeline->clone();
    EXPECT_EQ(copy->getDuration(), 60);
    EXPECT_TRUE(copy->isAnimationInfoExists("appear"));
    EXPECT_EQ(copy->getTracks().size(), 1u);
    EXPECT_FLOAT_EQ(copy->getTimeSpeed(), 2.0f);
    EXPECT_FALSE(copy->isPlaying());

    Node* other = Node::create();
    Node* moved = Node::create();
    // The same tag under another root lets the copied track bind to this node instead of childA.
    eng::setLayoutActionTag(moved, 1);
    other->addChild(moved);
    host.add(other);
    other->runAction(copy);
    copy->gotoFrameAndPlay(0, 10, false);
    step(5);
    // Five steps at the copied speed of 2 reach frame 10, where the position is 100.
    EXPECT_FLOAT_EQ(moved->getPositionX(), 100);
    EXPECT_EQ(lastFrames, 1) << "only the original's callback counts";
}

} // namespace
