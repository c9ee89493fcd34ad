/*
 * Tests the skeleton cache and the skeleton node that makes attached nodes follow its slots.
 * handDocument() describes one small skeleton, the fixture writes it to a folder on the search
 * path, and the tests load it through QZSpineCache or straight from the written paths. They then
 * step the host frame by frame, or call update() directly, and compare what the attached nodes
 * show with the values of the document. The cache is a singleton, so the fixture destroys it
 * before and after each test.
 */
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/ActionInterval.h"
#include "engine/files/Files.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonData.h"
#include "framework/TKCommonFunc.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/AllocationCount.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/SkeletonBuilder.h"

using eng::test::SkeletonAnim;
using eng::test::SkeletonBone;
using eng::test::SkeletonBuilder;
using eng::test::SkeletonSlot;

namespace {

// A skeleton whose slot "hand" sits on bone "arm" (at (30, 40), turned 30 degrees, scaled 2 x 3
// under a root scaled 0.5) with a colour; "glow" is additive, "shade" multiply, "light" screen.
SkeletonBuilder handDocument()
{
    // The order of slots and animations matters, because tests read them by index: "glow" is slot
    // label 1 and "blink" is animation 1. Put additions at the end, and expect to change the tests
    // that check the counts of slots, bones or animations.
    SkeletonBuilder builder;
    builder.bone(SkeletonBone("root").scale(0.5f, 0.5f))
        .bone(SkeletonBone("arm").parent("root").at(60, 80).rotation(30).scale(2, 3).length(10))
        .slot(SkeletonSlot("hand", "arm").color(255, 0, 51, 51))
        .slot(SkeletonSlot("glow", "arm").blend(1))
        .slot(SkeletonSlot("shade", "arm").blend(2))
        .slot(SkeletonSlot("light", "arm").blend(3))
        .animation(SkeletonAnim("wave", 1.5f))
        .animation(SkeletonAnim("blink", 0.05f))
        .animation(SkeletonAnim("pulse", 0.5f));
    return builder;
}

class SkeletonHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZSpineCache::destroyInstance();
        CheckLocalDir(folder());
        // The cache is asked for bare names such as "hero", which are found through this search
        // path. The files themselves are written later, by each test.
        eng::Files::getInstance()->addSearchPath(folder(), true);
    }
    void TearDown() override { QZSpineCache::destroyInstance(); }

    std::string folder() const { return host.writablePath() + "spines/"; }
    SkeletonBuilder::Paths writeHand(const std::string& name) { return handDocument().write(folder(), name); }

    SkeletonAnimationExtends* addHand()
    {
        const auto paths = writeHand("hand");
        SkeletonAnimationExtends* node = SkeletonAnimationExtends::createWithJsonFile(paths.json, paths.atlas);
        // ASSERT_NE can't be used here, since gtest allows it only in functions that return void.
        EXPECT_NE(nullptr, node);
        host.add(node);
        return node;
    }

    eng::test::Host host;
};

TEST_F(SkeletonHelpersTest, GetSpineLoadsOnceAndSharesTheDataUnderTheBareName)
{
    writeHand("hero");
    std::remove((folder() + "hero.json").c_str()); // only "hero.skel" is there
    QZSpineCache* cache = QZSpineCache::GetInstance();

    eng::spine::SkeletonAnimation* first = cache->getSpine("hero");
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(cache->HasKey("hero"));
    eng::spine::SkeletonAnimation* second = cache->getSpine("hero", "hero.skel");
    ASSERT_NE(nullptr, second);
    // Two nodes over one set of data: the nodes must differ, so each can play on its own, while
    // the data pointer is shared and the cache still counts one entry. Asking with the extension
    // has to lead to the same key as asking without it.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
    EXPECT_EQ(1u, cache->GetCacheCount());

    // Without a ".skel" the ".json" is read; "B.json" and "B" share the key "B".
    writeHand("body");
    std::remove((folder() + "body.skel").c_str());
    eng::spine::SkeletonData* byName = cache->getSkeletonData("body", "body");
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ(byName, cache->getSkeletonData("body", "body.json"));
    EXPECT_EQ(2u, cache->GetCacheCount());

    cache->ClearCache();
    EXPECT_EQ(0u, cache->GetCacheCount());
    EXPECT_EQ(nullptr, cache->getSpine(nullptr));
}

TEST_F(SkeletonHelpersTest, BadFilesAreLoggedAndNothingIsCached)
{
    writeHand("good");
    eng::test::LogRecorder log;
    QZSpineCache* cache = QZSpineCache::GetInstance();

    // The first name is the atlas and the second the skeleton, so this call stops at the atlas
    // although "good" has a valid skeleton.
    EXPECT_EQ(nullptr, cache->InitSkeletonData("missing", "good"));
    EXPECT_TRUE(log.contains("SpineCache: Error reading atlas file missing.atlas."));

    std::FILE* bad = std::fopen((folder() + "broken.json").c_str(), "w");
    std::fputs("{ not json", bad);
    std::fclose(bad);
    EXPECT_EQ(nullptr, cache->InitSkeletonData("good", "broken.json"));
    EXPECT_TRUE(log.contains("SpineCache: json error["));

    // The same broken text under the other extension: the extension picks the reader, and with it
    // the message that is logged.
    bad = std::fopen((folder() + "broken.skel").c_str(), "w");
    std::fputs("{ not json", bad);
    std::fclose(bad);
    EXPECT_EQ(nullptr, cache->InitSkeletonData("good", "broken.skel"));
    const std::string skelLine = "Error reading skeleton data file " + std::string("broken.skel") + ".";
    EXPECT_TRUE(log.contains(skelLine));

    // The one-name lookup also wants the picture.
    std::remove((folder() + "good.png").c_str());
    // The atlas and both skeleton files of "good" are still there, so the missing picture alone
    // makes this lookup fail.
    EXPECT_EQ(nullptr, cache->getSkeletonData("good"));
    EXPECT_EQ(nullptr, cache->getSkeletonData(""));
    EXPECT_EQ(0u, cache->GetCacheCount());
}

TEST_F(SkeletonHelpersTest, NamesDurationsAndCompletionTimesOfAKnownDocument)
{
    writeHand("hand");
    eng::spine::SkeletonAnimation* node = QZSpineCache::GetInstance()->getSpine("hand");
    ASSERT_NE(nullptr, node);
    EXPECT_EQ((std::vector<std::string>{"wave", "blink", "pulse"}), QZSpineCache::getSpineAniName(node));
    EXPECT_EQ("blink", QZSpineCache::getAniName(node, 1));
    // The valid indexes are 0 to 2. One past the end and a negative index both give an empty name
    // instead of reading outside the list.
    EXPECT_EQ("", QZSpineCache::getAniName(node, 3));
    EXPECT_EQ("", QZSpineCache::getAniName(node, -1));
    EXPECT_FLOAT_EQ(1.5f, QZSpineCache::getSpineAniDuration(node, "wave"));
    EXPECT_FLOAT_EQ(0, QZSpineCache::getSpineAniDuration(node, "nope"));
    EXPECT_FLOAT_EQ(0, QZSpineCache::getSpineAniDuration(nullptr, "wave"));

    // The time is cut down to whole loops. "wave" lasts 1.5 s, so 4.0 s holds two loops and gives
    // 3.0, and an exact 1.5 stays 1.5. "pulse" lasts 0.5 s, so 1.7 gives 1.5. A time shorter than
    // one loop comes back unchanged, as 1.0 does for "wave". No animation is set on the node yet,
    // so the name decides.
    struct Case {
        const char* name;
        float time;
        float expected;
    } cases[] = {
        {"wave", 4.0f, 3.0f}, {"wave", 1.0f, 1.0f}, {"wave", 1.5f, 1.5f}, {"blink", 4.0f, 4.0f}, {"pulse", 1.7f, 1.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, QZSpineCache::getCompleteAniTime(node, c.name, c.time)) << c.name << " " << c.time;
    // The current entry of track 0 wins over the name.
    node->setAnimation(0, "pulse", true);
    // "pulse" is playing, so 3.7 s holds seven loops of 0.5 s and gives 3.5; going by the name
    // "wave" would give 3.0.
    EXPECT_FLOAT_EQ(3.5f, QZSpineCache::getCompleteAniTime(node, "wave", 3.7f));
    // Without a node there is no duration to cut by, and the time is returned as it came.
    EXPECT_FLOAT_EQ(2.0f, QZSpineCache::getCompleteAniTime(nullptr, "wave", 2.0f));
}

TEST_F(SkeletonHelpersTest, AutoRemoveTakesTheNodeAwayTheFrameAfterTheFirstLoop)
{
    const auto paths = writeHand("hand");
    // The twin differs only in its last argument, the auto-removal, and shows that a completed
    // loop alone removes nothing.
    SkeletonAnimationExtends* kept = SkeletonAnimationExtends::createWithBinaryFile(paths.skel, paths.atlas, 1, false);
    SkeletonAnimationExtends* gone = SkeletonAnimationExtends::createWithBinaryFile(paths.skel, paths.atlas, 1, true);
    ASSERT_TRUE(kept && gone);
    EXPECT_TRUE(gone->IsAutoRemove());
    host.add(kept);
    host.add(gone);
    kept->setAnimation(0, "pulse", true);
    gone->setAnimation(0, "pulse", true);
    // Holds a reference, so getParent() can still be called on the node once its parent has let it
    // go.
    eng::RefPtr<SkeletonAnimationExtends> watch(gone);

    host.step(29);
    EXPECT_NE(nullptr, gone->getParent());
    host.step(1); // 0.5 s: the first loop completes in frame 30
    EXPECT_NE(nullptr, gone->getParent()) << "removal waits for the next frame";
    host.step(1);
    EXPECT_EQ(nullptr, gone->getParent());
    EXPECT_NE(nullptr, kept->getParent());
    // Another second holds two more loops of "pulse", and the twin must survive those as well.
    host.step(60);
    EXPECT_NE(nullptr, kept->getParent());
}

// The removal is made with the auto-removal: a completion that takes an effect away makes nothing.
TEST_F(SkeletonHelpersTest, AnAutoRemovedEffectsCompletionMakesNothing)
{
    const auto paths = writeHand("hand");
    SkeletonAnimationExtends* gone = SkeletonAnimationExtends::createWithBinaryFile(paths.skel, paths.atlas, 1, false);
    ASSERT_NE(nullptr, gone);
    host.add(gone);
    gone->setAnimation(0, "pulse", true);
    eng::RefPtr<SkeletonAnimationExtends> watch(gone);
    // A first loop, and an action come and gone: the skeleton and the manager have done it before.
    gone->runAction(eng::DelayTime::create(0.1f));
    host.step(30);
    // Switched on before the counting starts, so what it makes for the removal is not counted. The
    // 29 frames that follow lead up to the frame in which the second loop ends.
    gone->SetAutoRemove(true);
    host.step(29);

    eng::test::AllocationCount::start();
    // Only the completing frame is measured. The node is still attached after it, and the removal
    // itself happens in the next step, outside the count.
    host.step(1); // the second loop completes
    const long made = eng::test::AllocationCount::stop();
    EXPECT_EQ(0, made);
    EXPECT_NE(nullptr, gone->getParent());
    host.step(1);
    EXPECT_EQ(nullptr, gone->getParent());
}

// Two tracks completing in one frame: one removal, in the next frame as for one.
TEST_F(SkeletonHelpersTest, TwoCompletionsInAFrameRemoveTheEffectOnce)
{
    const auto paths = writeHand("hand");
    SkeletonAnimationExtends* gone = SkeletonAnimationExtends::createWithBinaryFile(paths.skel, paths.atlas, 1, true);
    ASSERT_NE(nullptr, gone);
    host.add(gone);
    gone->setAnimation(0, "pulse", true);
    // Not looped, but as long as the animation on track 0, so both complete in frame 30.
    gone->setAnimation(1, "pulse", false);
    eng::RefPtr<SkeletonAnimationExtends> watch(gone);
    host.step(30);
    EXPECT_NE(nullptr, gone->getParent());
    // The one running action is the pending removal. A second one here would mean that each
    // completion had started its own.
    EXPECT_EQ(1u, gone->getNumberOfRunningActions());
    host.step(1);
    EXPECT_EQ(nullptr, gone->getParent());
    EXPECT_EQ(0u, gone->getNumberOfRunningActions());
}

TEST_F(SkeletonHelpersTest, AttachedNodesFollowTheirSlotAsChosen)
{
    SkeletonAnimationExtends* hand = addHand();
    auto* onlyOpacity = eng::Sprite::create();
    // Odd values that the slot would not produce, so that scale and rotation show at once if they
    // are followed without being asked for.
    onlyOpacity->setScale(7);
    onlyOpacity->setRotation(11);
    auto* everything = eng::Sprite::create();
    auto* wrapped = eng::Sprite::create();
    wrapped->setPosition(5, 6);
    // As the checks below and in the blend test show, the first flag puts the node in a wrapper,
    // the second follows the blend mode and the third the opacity. The next three together cover
    // colour, scale and rotation. Position is followed in all three of these attachments, whatever
    // the flags.
    hand->addSlotExAttachment("hand", onlyOpacity, false, false, true, false, false, false, false);
    hand->addSlotExAttachment("hand", everything, false, true, true, true, true, true, false);
    hand->addSlotExAttachment("hand", wrapped, true, false, false, false, false, false, false);
    // An unknown slot and a null node are both ignored: neither adds an entry, so the map keeps
    // the single key "hand" with three nodes.
    hand->addSlotExAttachment("nope", eng::Sprite::create(), false, true, true, true, true, true, false);
    hand->addSlotExAttachment("hand", nullptr, false, true, true, true, true, true, false);
    ASSERT_EQ(1u, hand->GetSlotSubNodes().size());
    ASSERT_EQ(3u, hand->GetSlotSubNodes().at("hand").size());

    // A step of zero seconds applies the following without moving an animation on.
    hand->update(0);
    const eng::spine::Bone& arm = *hand->findBone("arm");
    // Root scale 0.5: the arm's world position is (30, 40).
    EXPECT_NEAR(30, arm.getWorldX(), 1e-4);
    EXPECT_NEAR(40, arm.getWorldY(), 1e-4);

    EXPECT_NEAR(30, onlyOpacity->getPosition().x, 1e-4);
    EXPECT_NEAR(40, onlyOpacity->getPosition().y, 1e-4);
    EXPECT_EQ(51, onlyOpacity->getOpacity());
    EXPECT_FLOAT_EQ(7, onlyOpacity->getScaleX());
    EXPECT_FLOAT_EQ(11, onlyOpacity->getRotation());
    EXPECT_EQ(eng::Color3B::WHITE, onlyOpacity->getColor());

    EXPECT_FLOAT_EQ(1.0f, everything->getScaleX()); // 2 x 0.5
    EXPECT_FLOAT_EQ(1.5f, everything->getScaleY()); // 3 x 0.5
    // The sign turns over between the two: the bone's 30 degrees is -30 on the node.
    EXPECT_FLOAT_EQ(-30, everything->getRotation());
    EXPECT_EQ(eng::Color3B(255, 0, 51), everything->getColor());
    EXPECT_EQ(51, everything->getOpacity());
    EXPECT_TRUE(everything->isCascadeOpacityEnabled());

    // The wrapper follows the slot; the node keeps its own place inside it.
    eng::Node* wrapper = wrapped->getParent();
    // The wrapper stands between the skeleton and the node. It takes the slot's place, which
    // leaves the node's own (5, 6) untouched as an offset inside it.
    ASSERT_NE(hand, wrapper);
    EXPECT_EQ(hand, wrapper->getParent());
    EXPECT_NEAR(30, wrapper->getPosition().x, 1e-4);
    EXPECT_EQ(eng::Vec2(5, 6), wrapped->getPosition());

    // Leaving the screen forgets the attachments.
    hand->removeFromParent();
    EXPECT_TRUE(hand->GetSlotSubNodes().empty());
}

// Following the slots is done every frame of every skeleton with attachments: it allocates
// nothing, blended trees included.
TEST_F(SkeletonHelpersTest, FollowingTheSlotsAllocatesNothing)
{
    SkeletonAnimationExtends* hand = addHand();
    hand->setAnimation(0, "wave", true);
    auto* blended = eng::Sprite::create();
    // The children make the attached tree deeper than one node, so the walk that sets the blend
    // mode is part of the measurement.
    blended->addChild(eng::Sprite::create());
    blended->addChild(eng::Sprite::create());
    hand->addSlotExAttachment("glow", blended, false, true, true, true, true, true, false);
    hand->addSlotExAttachment("hand", eng::Sprite::create(), true, false, true, true, true, true, false);
    // Warm-up frames: anything made once, on the first update, is made before the counting starts.
    host.step(2);

    eng::test::AllocationCount::start();
    for (int frame = 0; frame < 10; ++frame)
        hand->update(1.0f / 60);
    const long made = eng::test::AllocationCount::stop();
    EXPECT_EQ(0, made);
    // Guards against an empty success, since a skeleton that had stopped following would allocate
    // nothing either.
    EXPECT_NEAR(hand->findBone("arm")->getWorldX(), blended->getPosition().x, 1e-4) << "still following";
}

TEST_F(SkeletonHelpersTest, BlendModesOfSlotsReachTheAttachedTree)
{
    using namespace eng::gl;
    // `pma` is expected on a node whose opacity changes its RGB, `straight` on one where it
    // doesn't. "shade" and "light" use the same function for both.
    struct Case {
        const char* slot;
        eng::BlendFunc pma, straight;
    } cases[] = {
        {"hand", {ONE, ONE_MINUS_SRC_ALPHA}, {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}},
        {"glow", {ONE, ONE}, {SRC_ALPHA, ONE}},
        {"shade", {DST_COLOR, ONE_MINUS_SRC_ALPHA}, {DST_COLOR, ONE_MINUS_SRC_ALPHA}},
        {"light", {ONE, ONE_MINUS_SRC_COLOR}, {ONE, ONE_MINUS_SRC_COLOR}},
    };
    SkeletonAnimationExtends* hand = addHand();
    std::vector<std::pair<eng::Sprite*, eng::Sprite*>> trees;
    for (const Case& c : cases) {
        auto* parent = eng::Sprite::create();
        // Parent and child differ on purpose: the choice between the two blend functions is made
        // for each node, and the child must not take over its parent's.
        parent->setOpacityModifyRGB(true);
        auto* child = eng::Sprite::create();
        child->setOpacityModifyRGB(false);
        parent->addChild(child);
        // Only the blend flag is set, so the opacity, colour, scale and rotation of the slot play
        // no part in the result.
        hand->addSlotExAttachment(c.slot, parent, false, true, false, false, false, false, false);
        trees.emplace_back(parent, child);
    }
    hand->update(0);
    for (std::size_t i = 0; i < trees.size(); ++i) {
        EXPECT_EQ(cases[i].pma, trees[i].first->getBlendFunc()) << cases[i].slot;
        EXPECT_EQ(cases[i].straight, trees[i].second->getBlendFunc()) << cases[i].slot;
    }
    SetNodeBlendMode(nullptr, cases[1].pma, cases[1].straight); // nothing happens
}

// What changed in an attached tree between two frames is followed again at the next: values
// set by others, nodes added, nodes taken away.
TEST_F(SkeletonHelpersTest, AttachedTreesChangedBetweenFramesFollowTheSlotAgain)
{
    using namespace eng::gl;
    const eng::BlendFunc glowPma{ONE, ONE}, glowStraight{SRC_ALPHA, ONE};
    SkeletonAnimationExtends* hand = addHand();
    auto* parent = eng::Sprite::create();
    parent->setOpacityModifyRGB(true);
    // The reference keeps the sprite alive after it leaves its parent, so its blend function can
    // be read at the end.
    eng::RefPtr<eng::Sprite> leaving(eng::Sprite::create());
    parent->addChild(leaving.get());
    hand->addSlotExAttachment("glow", parent, false, true, true, true, true, true, false);
    hand->update(0);
    // The values after the first update are the reference for the second. The pose is the same
    // both times, so the results must match exactly.
    const eng::Vec2 followed = parent->getPosition();
    const uint8_t opacity = parent->getOpacity();
    const eng::Color3B color = parent->getColor();
    const float rotation = parent->getRotation();
    ASSERT_EQ(glowPma, parent->getBlendFunc());
    ASSERT_EQ(glowStraight, leaving->getBlendFunc());

    // Each followed value is moved away from what the slot gave it. An update that skipped values
    // because the slot itself had not changed would leave these in place.
    parent->setPosition(followed + eng::Vec2(9, 9));
    parent->setOpacity(static_cast<uint8_t>(opacity + 1));
    parent->setColor(eng::Color3B(1, 2, 3));
    parent->setRotation(rotation + 5);
    parent->setScale(4);
    parent->setBlendFunc(eng::BlendFunc::DISABLE);
    auto* added = eng::Sprite::create();
    added->setOpacityModifyRGB(false);
    parent->addChild(added);
    leaving->removeFromParent();
    // Set after the sprite has left. If the skeleton still held it in a remembered list of the
    // tree, the next update would overwrite this with the additive function.
    leaving->setBlendFunc(eng::BlendFunc::DISABLE);
    hand->update(0);

    EXPECT_EQ(followed, parent->getPosition());
    EXPECT_EQ(opacity, parent->getOpacity());
    EXPECT_EQ(color, parent->getColor());
    EXPECT_FLOAT_EQ(rotation, parent->getRotation());
    // The arm's scale of 2 under the root's 0.5, which replaces the 4 set above.
    EXPECT_FLOAT_EQ(1.0f, parent->getScaleX());
    EXPECT_EQ(glowPma, parent->getBlendFunc());
    EXPECT_EQ(glowStraight, added->getBlendFunc()) << "a node added since";
    EXPECT_EQ(eng::BlendFunc::DISABLE, leaving->getBlendFunc()) << "no longer in the tree";
}

TEST_F(SkeletonHelpersTest, DebugLabelsNameSlotsAndBonesAtTheBoneTips)
{
    SkeletonAnimationExtends* hand = addHand();
    hand->setDebugSlotsEnabled(true);
    hand->setDebugBonesEnabled(true);
    host.step(2);
    // One label for each of the four slots and two bones, in the order of the document, which is
    // why index 1 is "glow" and "arm".
    ASSERT_EQ(4u, hand->GetSlotLabels().size());
    ASSERT_EQ(2u, hand->GetBoneLabels().size());
    EXPECT_EQ("glow", hand->GetSlotLabels()[1]->getString());
    EXPECT_EQ("arm", hand->GetBoneLabels()[1]->getString());
    const eng::spine::Bone& arm = *hand->findBone("arm");
    // The tip is the bone's length along its own x axis, plus its world position. The arm has
    // length 10, a turn of 30 degrees and a world x scale of 1, so A is about 0.866 and C is 0.5.
    // From (30, 40) that leads to about (38.66, 45).
    const eng::Vec2 tip(10 * arm.getA() + arm.getWorldX(), 10 * arm.getC() + arm.getWorldY());
    EXPECT_NEAR(tip.x, hand->GetBoneLabels()[1]->getPosition().x, 1e-4);
    EXPECT_NEAR(tip.y, hand->GetBoneLabels()[1]->getPosition().y, 1e-4);
    EXPECT_FLOAT_EQ(-30, hand->GetSlotLabels()[0]->getRotation());
    EXPECT_EQ(51, hand->GetSlotLabels()[0]->getOpacity());
    host.step(2);
    EXPECT_EQ(4u, hand->GetSlotLabels().size()) << "made once";
}

// A skeleton that holds still rests with the wrappers it made for its attachments, and follows
// again whatever could move them: a new pose, bones handed out, a changed attached tree.
class RestingFollower : public SkeletonAnimationExtends {
public:
    // Opens the inherited flag to the tests, which use it to tell a skeleton that rests from one
    // that only looks still.
    bool resting() const { return m_resting; }
};

// One change made in the middle of a run. `change` is applied to both skeletons, so it must act
// only on the node and sprite it is given. `rests` says whether the first skeleton is expected to
// rest at some point of the run, before or after the change.
struct FollowCase {
    const char* name;
    std::function<void(SkeletonAnimationExtends*, eng::Sprite* inner)> change; // at frame 40
    bool rests;
    bool hidden = false; // from the start
};

class FollowRestTest : public SkeletonHelpersTest, public ::testing::WithParamInterface<FollowCase> {};

// Against a twin that never rests (its bones are handed out): the same followed values every frame.
TEST_P(FollowRestTest, AFollowingRestLeavesTheAttachmentsAsFollowingDoes)
{
    const FollowCase& c = GetParam();
    // "swing" turns the arm from 0 to 90 degrees in one second, so it gives the attachments
    // something to follow. The animations of handDocument() carry only a duration and hold the
    // pose still.
    const auto paths = handDocument()
                           .animation(SkeletonAnim("swing", 1.0f).rotate("arm", 0, 0).rotate("arm", 1, 90))
                           .write(folder(), "swinghand");
    RestingFollower* nodes[2];
    eng::Sprite* inners[2];
    for (int i = 0; i < 2; ++i) {
        nodes[i] = new RestingFollower();
        ASSERT_TRUE(nodes[i]->initWithJsonFile(paths.json, paths.atlas));
        nodes[i]->autorelease();
        host.add(nodes[i]);
        // "wave" moves no bone, so the first skeleton can come to rest even though its animation
        // keeps running.
        nodes[i]->setAnimation(0, "wave", true);
        inners[i] = eng::Sprite::create();
        inners[i]->setOpacityModifyRGB(true);
        nodes[i]->addSlotExAttachment("glow", inners[i], true, true, true, true, true, true, false);
        nodes[i]->setVisible(!c.hidden);
    }
    // Called for its effect, with the result dropped: handing out a bone keeps this twin from
    // resting, because the holder could change the bone at any time.
    nodes[1]->findBone("root");
    bool rested = false;
    // 40 frames come before the change, about 0.67 s. The 80 after it last about 1.33 s, so
    // "swing" plays through a whole loop and starts again.
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 40)
            for (int i = 0; i < 2; ++i)
                c.change(nodes[i], inners[i]);
        host.step(1, 1.0f / 60);
        // One resting frame is enough. In "bone_turned" it must come from the first 40 frames,
        // since the change hands out a bone of this skeleton too.
        rested = rested || nodes[0]->resting();
        ASSERT_FALSE(nodes[1]->resting());
        const eng::Node* wrappers[2] = {inners[0]->getParent(), inners[1]->getParent()};
        // Compared with == and no tolerance: resting has to leave exactly the values that
        // following would have produced.
        ASSERT_EQ(wrappers[0]->getPosition(), wrappers[1]->getPosition()) << "frame " << frame;
        ASSERT_EQ(wrappers[0]->getRotation(), wrappers[1]->getRotation()) << "frame " << frame;
        ASSERT_EQ(wrappers[0]->getScaleX(), wrappers[1]->getScaleX()) << "frame " << frame;
        ASSERT_EQ(wrappers[0]->getOpacity(), wrappers[1]->getOpacity()) << "frame " << frame;
        for (int i = 0; i < 2; ++i) {
            // Empty except in "child_added", where the new child must have the additive function
            // from the frame of the change on.
            for (eng::Node* child : inners[i]->getChildren()) {
                const eng::BlendFunc glowStraight{eng::gl::SRC_ALPHA, eng::gl::ONE};
                ASSERT_EQ(glowStraight, static_cast<eng::Sprite*>(child)->getBlendFunc()) << "frame " << frame;
            }
        }
    }
    EXPECT_EQ(c.rests, rested);
}

// Changes only the attached tree and not the skeleton, so a resting skeleton has to notice the new
// child by itself.
void addStraightChild(SkeletonAnimationExtends*, eng::Sprite* inner)
{
    auto* child = eng::Sprite::create();
    child->setOpacityModifyRGB(false);
    inner->addChild(child);
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowRestTest,
    ::testing::Values(FollowCase{"still", [](SkeletonAnimationExtends*, eng::Sprite*) {}, true},
                      FollowCase{"swing_set", [](SkeletonAnimationExtends* node,
                                                 eng::Sprite*) { node->setAnimation(0, "swing", true); },
                                 true},
                      FollowCase{"bone_turned", [](SkeletonAnimationExtends* node,
                                                   eng::Sprite*) { node->findBone("arm")->rotation = 75; },
                                 true},
                      FollowCase{"child_added", addStraightChild, true},
                      FollowCase{"node_followed_as_given",
                                 [](SkeletonAnimationExtends* node, eng::Sprite*) {
                                     // The wrap flag is false here, so a skeleton that may be
                                     // resting gets a node it has to follow directly.
                                     node->addSlotExAttachment("hand", eng::Sprite::create(), false, true, true, true,
                                                               true, true, false);
                                 },
                                 true},
                      FollowCase{"hidden_then_swing_set", [](SkeletonAnimationExtends* node,
                                                             eng::Sprite*) { node->setAnimation(0, "swing", true); },
                                 true, true}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return info.param.name; });

// A node followed as given may be changed by its owner: its skeleton follows it every frame,
// resting or not.
TEST_F(SkeletonHelpersTest, ANodeFollowedAsGivenIsFollowedEveryFrame)
{
    auto* node = new RestingFollower();
    const auto paths = writeHand("given");
    ASSERT_TRUE(node->initWithJsonFile(paths.json, paths.atlas));
    node->autorelease();
    host.add(node);
    node->setAnimation(0, "wave", true);
    auto* given = eng::Sprite::create();
    node->addSlotExAttachment("hand", given, false, false, true, false, false, false, false);
    // Half a second in a still pose, long enough to reach the rest that is asserted below.
    host.step(30, 1.0f / 60);
    const eng::Vec2 followed = given->getPosition();
    ASSERT_TRUE(node->resting());
    for (int frame = 0; frame < 3; ++frame) {
        // Stands for an owner that writes to the node between frames. One step must bring the
        // slot's values back, and the skeleton must still count as resting afterwards, so the node
        // is followed without ending the rest.
        given->setPosition(followed + eng::Vec2(3, 4));
        given->setOpacity(9);
        host.step(1, 1.0f / 60);
        EXPECT_EQ(followed, given->getPosition()) << "frame " << frame;
        EXPECT_EQ(51, given->getOpacity()) << "frame " << frame;
        EXPECT_TRUE(node->resting());
    }
    auto* later = eng::Sprite::create();
    // No pose change will come to trigger a follow, so the new node has to be placed in the next
    // frame although the skeleton rests.
    node->addSlotExAttachment("hand", later, false, false, true, false, false, false, false);
    host.step(1, 1.0f / 60);
    EXPECT_EQ(followed, later->getPosition()) << "attached mid-rest";
    EXPECT_EQ(51, later->getOpacity());
}

// An attached node that leaves the skeleton is no longer followed: it may be gone by the next frame.
TEST_F(SkeletonHelpersTest, AnAttachedNodeThatLeavesIsNoLongerFollowed)
{
    SkeletonAnimationExtends* hand = addHand();
    hand->setAnimation(0, "wave", true);
    hand->setDebugSlotsEnabled(true);
    auto* staying = eng::Sprite::create();
    hand->addSlotExAttachment("hand", staying, false, false, true, false, false, false, false);
    hand->addSlotExAttachment("hand", eng::Sprite::create(), false, false, true, false, false, false, false);
    // Attached with a wrapper, so the node listed for "glow" is the wrapper, a direct child of the
    // skeleton. That is what lets removeChild() below take it away.
    hand->addSlotExAttachment("glow", eng::Sprite::create(), true, true, true, true, true, true, false);
    host.step(2, 1.0f / 60);
    ASSERT_EQ(2u, hand->GetSlotSubNodes().at("hand").size());
    ASSERT_EQ(4u, hand->GetSlotLabels().size());

    // Three ways out: a node removes itself, the skeleton removes a child, and a debug label
    // removes itself. In each case the entry must go at the moment of leaving, because the lists
    // are checked before another frame runs.
    hand->GetSlotSubNodes().at("hand")[1].node->removeFromParent();
    hand->removeChild(hand->GetSlotSubNodes().at("glow")[0].node);
    hand->GetSlotLabels()[0]->removeFromParent();
    eng::AutoreleasePool::getInstance().clear(); // the nodes that left are freed
    // "glow" lost its only node, so its key goes as well, while "hand" stays with the one sprite
    // that was not removed.
    EXPECT_EQ(1u, hand->GetSlotSubNodes().size());
    EXPECT_EQ(3u, hand->GetSlotLabels().size());
    // A value the slot doesn't give, so reading 51 afterwards proves that the entry left in the
    // list is still the right one.
    staying->setOpacity(9);
    host.step(3, 1.0f / 60);
    EXPECT_EQ(51, staying->getOpacity()) << "still followed";

    hand->removeAllChildren();
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_TRUE(hand->GetSlotSubNodes().empty());
    EXPECT_TRUE(hand->GetSlotLabels().empty());
    // No check follows, because the frames are the check: by now the nodes have been let go, and a
    // pointer kept to one of them would be used here.
    host.step(3, 1.0f / 60);
}

} // namespace
