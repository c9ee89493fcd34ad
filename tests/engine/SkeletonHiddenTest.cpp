// A skeleton that is hidden (itself or an ancestor) keeps its tracks, events and callbacks going
// frame by frame, and whenever it shows or is read it has exactly the pose of a twin that was on
// screen all along.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Node.h"
#include "engine/2d/actions/ActionInstant.h"
#include "engine/spine/Animation.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonData.h"
#include "support/Host.h"
#include "support/SkeletonBuilder.h"

using namespace eng;
using namespace eng::spine;
using eng::test::SkeletonAnim;
using eng::test::SkeletonBone;
using eng::test::SkeletonBuilder;
using eng::test::SkeletonSlot;

namespace {

// root > arm > hand; the body slot on the hand shows "a" or "b".
//   swing: 1 s loop, the arm turns 0 -> 90 and the hand slides out and back.
//   wave:  0.5 s once, the hand turns and the body fades; "waved" at 0.25.
//   lift:  1 s loop, the root turns.
//   blink: 1 s loop, the body shows "b" from 0.5 (nothing is keyed before).
SkeletonBuilder twinSkeleton()
{
    // Only wave keys the hand's rotation, only swing its translation and only lift the root, so a
    // value left behind by one animation is not overwritten by another and stays visible in the
    // pose. The cases below depend on that; a shared channel would hide what they look for.
    return SkeletonBuilder()
        .bone(SkeletonBone("root").at(10, 20))
        .bone(SkeletonBone("arm").parent("root").at(5, 0).length(30))
        .bone(SkeletonBone("hand").parent("arm").at(30, 0).length(8))
        .slot(SkeletonSlot("body", "hand").attachment("a"))
        .skin("default", "body", {"a", "b"})
        .animation(SkeletonAnim("swing", 1)
                       .event("top", 0.5f)
                       .rotate("arm", 0, 0)
                       .rotate("arm", 1, 90)
                       .translate("hand", 0, 0, 0)
                       .translate("hand", 0.5f, 12, 4)
                       .translate("hand", 1, 0, 0))
        .animation(SkeletonAnim("wave", 0.5f)
                       .event("waved", 0.25f)
                       .rotate("hand", 0, 0)
                       .rotate("hand", 0.5f, -60)
                       .color("body", 0, 255, 255, 255, 255)
                       .color("body", 0.5f, 255, 128, 64, 100))
        .animation(SkeletonAnim("lift", 1).rotate("root", 0, 0).rotate("root", 1, 45))
        .animation(SkeletonAnim("blink", 1).attachment("body", 0.5f, "b"));
}

using Script = std::function<void(SkeletonAnimation*)>;

// One scenario, played on both twins. A frame is a sixtieth of a second, so a 0.5 s animation ends
// with frame 30 and a 1 s loop with frame 60.
struct Case {
    const char* name;
    Script start;
    int framesBefore;
    Script midway; // between the two runs of frames; may be empty
    int framesAfter;
};

// Where a run stops matters. Blink after 75 frames is 0.25 into its second loop, before its key at
// 0.5, so the body must still show the "b" set in the first loop.
const Case kCases[] = {
    {"a loop keeps turning", [](SkeletonAnimation* s) { s->setAnimation(0, "swing", true); }, 37, nullptr, 0},
    {"a queued loop takes over from a one-shot: the hand keeps the wave's last turn",
     [](SkeletonAnimation* s) {
         // Wave ends at frame 30, so after 50 frames swing is 20 frames in. It keys no hand
         // rotation, and the hand must still be turned by wave's last key, -60.
         s->setAnimation(0, "wave", false);
         s->addAnimation(0, "swing", true, 0);
     },
     50, nullptr, 0},
    {"a one-shot hands over on a higher track while the lower one moves on",
     [](SkeletonAnimation* s) {
         // At frame 45 swing is at 0.75, wave has been over for 15 frames and lift is at 0.25: the
         // arm stands at 67.5 degrees and the root at 11.25, each from a different track.
         s->setAnimation(0, "swing", true);
         s->setAnimation(1, "wave", false);
         s->addAnimation(1, "lift", true, 0);
     },
     45, nullptr, 0},
    {"an animation set over another: the hand keeps the wave's turn of that moment",
     [](SkeletonAnimation* s) { s->setAnimation(0, "wave", false); }, 13,
     [](SkeletonAnimation* s) { s->setAnimation(0, "swing", true); }, 20},
    {"a cleared track leaves the root where it last turned it",
     [](SkeletonAnimation* s) {
         // Lift turns the root 45 degrees a second, so clearing its track after 20 frames leaves
         // the root at 15. Swing does not touch the root, and nothing may turn it back during the
         // last 10 frames.
         s->setAnimation(0, "swing", true);
         s->setAnimation(1, "lift", true);
     },
     20, [](SkeletonAnimation* s) { s->clearTrack(1); }, 10},
    {"an attachment keyed late in a loop stays over the next loop's start",
     [](SkeletonAnimation* s) { s->setAnimation(0, "blink", true); }, 75, nullptr, 0},
    {"the setup pose set while hidden, then the loop goes on",
     [](SkeletonAnimation* s) {
         s->setAnimation(0, "swing", true);
         s->setAnimation(1, "wave", false);
     },
     40,
     [](SkeletonAnimation* s) {
         // The order counts: the setup pose gives the slot back its own attachment "a", so "b" has
         // to be set after it to last.
         s->setToSetupPose();
         s->setAttachment("body", "b");
     },
     7},
};

std::string slotAttachment(const Slot& slot) { return slot.getAttachment() ? slot.getAttachment()->getName() : ""; }

// Every bone's local and world values and every slot's colour and attachment alike.
void expectSamePose(SkeletonAnimation* expected, SkeletonAnimation* actual)
{
    // Taking the skeleton is itself a read: for the hidden node it has to bring the pose up to
    // date. Call it after the last step, and do not compare bones fetched earlier.
    const Skeleton& want = *expected->getSkeleton();
    const Skeleton& got = *actual->getSkeleton();
    ASSERT_EQ(want.getBones().size(), got.getBones().size());
    for (std::size_t i = 0; i < want.getBones().size(); ++i) {
        const Bone& w = *want.getBones()[i];
        const Bone& g = *got.getBones()[i];
        SCOPED_TRACE("bone " + w.getName());
        EXPECT_FLOAT_EQ(g.x, w.x);
        EXPECT_FLOAT_EQ(g.y, w.y);
        EXPECT_FLOAT_EQ(g.rotation, w.rotation);
        EXPECT_FLOAT_EQ(g.getWorldX(), w.getWorldX());
        EXPECT_FLOAT_EQ(g.getWorldY(), w.getWorldY());
        EXPECT_FLOAT_EQ(g.getA(), w.getA());
        EXPECT_FLOAT_EQ(g.getB(), w.getB());
        EXPECT_FLOAT_EQ(g.getC(), w.getC());
        EXPECT_FLOAT_EQ(g.getD(), w.getD());
    }
    for (std::size_t i = 0; i < want.getSlots().size(); ++i) {
        const Slot& w = *want.getSlots()[i];
        const Slot& g = *got.getSlots()[i];
        SCOPED_TRACE("slot " + w.getName());
        EXPECT_EQ(g.getColor4B(), w.getColor4B());
        EXPECT_EQ(slotAttachment(g), slotAttachment(w));
    }
}

// Callbacks and events with the frame they came in.
struct CallbackLog {
    // The listeners keep this object's address through the lambda, so the log must stay where it
    // is, uncopied, for as long as the node may call back.
    void listen(SkeletonAnimation* node)
    {
        auto add = [this](const std::string& what) { lines.push_back(std::to_string(frames) + " " + what); };
        node->setStartListener([add](TrackEntry* e) { add("start " + e->getAnimationName()); });
        node->setEndListener([add](TrackEntry* e) { add("end " + e->getAnimationName()); });
        node->setCompleteListener([add](TrackEntry* e) { add("complete " + e->getAnimationName()); });
        node->setEventListener([add](TrackEntry*, Event* ev) { add("event " + ev->getName()); });
    }
    int frames = 0;
    std::vector<std::string> lines;
};

class SkeletonHiddenTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { paths = twinSkeleton().write(host.writablePath(), "twin"); }

    // A fresh pair from the same files: the twin on screen and the hidden one, hidden itself or
    // (param) by its parent.
    void makeTwins()
    {
        // Tests build a new pair for each case on one host, so the old pair must leave the scene
        // first or it would go on being stepped. The hidden twin goes with its holder. The
        // pointers are set together, so testing one is enough.
        if (holder) {
            shown->removeFromParent();
            holder->removeFromParent();
        }
        shown = SkeletonAnimation::createWithJsonFile(paths.json, paths.atlas);
        hidden = SkeletonAnimation::createWithJsonFile(paths.json, paths.atlas);
        ASSERT_TRUE(shown && hidden);
        holder = Node::create();
        host.add(shown);
        host.add(holder);
        holder->addChild(hidden);
        if (hiddenByParent())
            holder->setVisible(false);
        else
            hidden->setVisible(false);
    }

    bool hiddenByParent() const { return GetParam(); }

    void show()
    {
        holder->setVisible(true);
        hidden->setVisible(true);
    }

    void both(const Script& script)
    {
        if (!script)
            return;
        script(shown);
        script(hidden);
    }

    void run(const Case& c)
    {
        both(c.start);
        host.step(c.framesBefore);
        both(c.midway);
        host.step(c.framesAfter);
    }

    eng::test::Host host;
    SkeletonBuilder::Paths paths;
    SkeletonAnimation* shown = nullptr;
    SkeletonAnimation* hidden = nullptr;
    Node* holder = nullptr;
};

TEST_P(SkeletonHiddenTest, ReadWhileHiddenGivesThePoseOfTheTwinOnScreen)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        makeTwins();
        run(c);
        // Makes sure the node is still hidden at the moment it is read; if it had become visible,
        // the comparison would prove nothing about reading.
        ASSERT_FALSE(hidden->isVisible() && holder->isVisible());
        expectSamePose(shown, hidden);
        // The bones found by name read alike too.
        EXPECT_FLOAT_EQ(hidden->findBone("hand")->getWorldX(), shown->findBone("hand")->getWorldX());
        EXPECT_EQ(slotAttachment(*hidden->findSlot("body")), slotAttachment(*shown->findSlot("body")));
    }
}

TEST_P(SkeletonHiddenTest, ShownDuringAFrameItIsDrawnInThePoseOfTheTwin)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        makeTwins();
        // The bone lines record what was actually drawn. They are compared before expectSamePose
        // runs, since that helper reads the skeleton and could pose it after the fact.
        shown->setDebugBonesEnabled(true);
        hidden->setDebugBonesEnabled(true);
        run(c);
        // Shown by an action, after the skeletons' updates and before the frame's draw.
        (hiddenByParent() ? holder : static_cast<Node*>(hidden))->runAction(Show::create());
        host.step(1);
        const auto& want = shown->getDebugRenderer().getLines();
        const auto& got = hidden->getDebugRenderer().getLines();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].from.x, want[i].from.x);
            EXPECT_FLOAT_EQ(got[i].from.y, want[i].from.y);
            EXPECT_FLOAT_EQ(got[i].to.x, want[i].to.x);
            EXPECT_FLOAT_EQ(got[i].to.y, want[i].to.y);
        }
        expectSamePose(shown, hidden);
    }
}

TEST_P(SkeletonHiddenTest, ShownAgainItGoesOnLikeTheTwin)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        makeTwins();
        run(c);
        show();
        host.step(9);
        expectSamePose(shown, hidden);
    }
}

TEST_P(SkeletonHiddenTest, EventsAndCallbacksComeInTheSameFramesAsTheTwins)
{
    makeTwins();
    CallbackLog onScreen, offScreen;
    onScreen.listen(shown);
    offScreen.listen(hidden);
    // Both counters go up before the step, so a line's number is the frame that delivered it, and
    // callbacks fired before the first step are noted under 0. Steps are taken singly because a
    // longer host.step would give all its frames one number.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            ++onScreen.frames;
            ++offScreen.frames;
            host.step(1);
        }
    };
    both([](SkeletonAnimation* s) {
        s->setAnimation(0, "wave", false);
        s->addAnimation(0, "swing", true, 0);
        s->setAnimation(1, "lift", true);
    });
    step(100);
    both([](SkeletonAnimation* s) { s->clearTrack(1); });
    step(30);
    EXPECT_EQ(offScreen.lines, onScreen.lines);
    // The hidden one's own log, as the tracks make it.
    const std::vector<std::string> expected = {
        "0 start wave", "0 start lift", "15 event waved", "30 complete wave", "30 end wave", "30 start swing",
        "60 event top", "60 complete lift",
    };
    // Equal logs could be equally wrong or empty, so the first 60 frames are also checked against
    // fixed lines: waved at 0.25 s is frame 15, swing starts at 30 and reaches its top half a
    // second later, at 60. The size check keeps the range below inside the vector.
    ASSERT_GE(offScreen.lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(offScreen.lines.begin(), offScreen.lines.begin() + expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(HiddenBy, SkeletonHiddenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Parent" : "Itself"; });

} // namespace
