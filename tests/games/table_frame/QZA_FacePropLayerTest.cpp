/*
 * Throws props across a QZA_FacePropLayer in a headless host and checks what can be seen and heard
 * of them. Each test calls PlayFaceEffect with two points and an effect number, steps the host's
 * clock, and reads the layer's children back by type: skeleton animations are the flying items,
 * motion streaks their trails. Time is the main thread: a flight, a landing one frame later than
 * its last step, a hit animation, then self-removal. The layer is shared by the cases of a test,
 * so a loop waits for the items to leave before it throws again.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/MotionStreak.h"
#include "engine/spine/AnimationState.h"
#include "games/table_frame/QZA_FacePropLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace tablewidgets {
namespace {

// One step of the host's clock as these tests count it; waits are shortened or stretched by it to
// fall just before or after an event.
constexpr float kFrame = 1.0f / 60.0f;

// Puts one layer on the host for each test and offers views of its children. The views are built
// afresh on each call, so a vector taken before stepping may point at items that have since
// removed themselves.
class FacePropTest : public TableWidgetFixture {
protected:
    FacePropTest()
    {
        layer = QZA_FacePropLayer::create();
        host.add(layer, QZA_FacePropLayer::kZOrder);
        // The fixed seed makes the egg scatter the same on each run.
        host.seedAll(7);
        provideSounds({"sounds/game_vudu_gift.mp3", "sounds/game_vudu_kiss.mp3", "sounds/game_vudu_kiss02.mp3",
                       "sounds/game_vudu_slipper.mp3", "sounds/game_vudu_egg.mp3", "sounds/game_vudu_egg02.mp3"});
    }

    // Walks only the direct children, in the layer's order, and keeps those whose dynamic_cast
    // succeeds. The pointers hold no reference.
    template <typename T>
    std::vector<T*> childrenOfType() const
    {
        std::vector<T*> found;
        for (eng::Node* child : layer->getChildren())
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
        return found;
    }
    std::vector<SkeletonAnimationExtends*> items() const { return childrenOfType<SkeletonAnimationExtends>(); }
    std::vector<eng::MotionStreak*> trails() const { return childrenOfType<eng::MotionStreak>(); }
    // The sounds played since the recorder started, in order.
    static std::vector<std::string> sounds(const eng::test::AudioRecorder& audio)
    {
        std::vector<std::string> files;
        for (const auto& entry : audio.entries())
            if (entry.call == "play2d")
                files.push_back(entry.file);
        return files;
    }
    // Gives an empty string when track 0 has no entry, which is how a test tells an item that is
    // still flying from one that plays its hit.
    static std::string playing(SkeletonAnimationExtends* item)
    {
        eng::spine::TrackEntry* entry = item->getCurrent(0);
        return entry ? entry->getAnimationName() : "";
    }

    QZA_FacePropLayer* layer = nullptr;
};

// The time is distance / 2700, held between 0.2 and 0.4 s. 810 gives 0.3; 1350 would give 0.5 and
// is cut to 0.4; 300 would give 0.11 and is raised to 0.2, as is a distance of zero.
TEST_F(FacePropTest, FlightTakesTheDistanceOverItsSpeedWithinTwoBounds)
{
    struct Case {
        float distance;
        float seconds;
    } cases[] = {{1350, 0.4f}, {810, 0.3f}, {300, 0.2f}, {2000, 0.4f}, {0, 0.2f}};
    for (const Case& c : cases) {
        const eng::Vec2 from(100, 200);
        const eng::Vec2 to(100 + c.distance, 200);
        EXPECT_FLOAT_EQ(QZA_FacePropLayer::FlightTime(from, to), c.seconds) << c.distance;
        layer->PlayFaceEffect(from, to, QZA_FacePropLayer::FACE_GIFT);
        ASSERT_EQ(items().size(), 1u);
        SkeletonAnimationExtends* gift = items()[0];
        EXPECT_EQ(gift->getName(), "gift");
        EXPECT_EQ(playing(gift), "") << "it flies still";
        // Stops one frame short of the landing, so the next single step must bring the item
        // exactly onto its target.
        host.stepSeconds(c.seconds - kFrame);
        // With no distance the item starts on its target, so it can't be left of it.
        if (c.distance > 0) {
            EXPECT_LT(gift->getPositionX(), to.x) << c.distance;
        }
        host.step();
        EXPECT_EQ(gift->getPosition(), to) << c.distance;
        host.step();
        EXPECT_EQ(playing(gift), "gift") << "the hit plays once it has landed";
        // Long enough for the hit to end; the next case needs an empty layer for its size check of
        // 1.
        host.stepSeconds(1.1);
        EXPECT_TRUE(items().empty()) << "the animation removes itself when done";
    }
}

// The flight here is about 707 / 2700 = 0.26 s. Sounds heard by 0.12 s therefore belong to the
// throw, and those added by 0.82 s to the hit. Numbers 6 and -1 have no effect and must stay
// silent.
TEST_F(FacePropTest, EachEffectPlaysItsSoundAtTheThrowOrAtTheHit)
{
    struct Case {
        int number;
        std::vector<std::string> atThrow;
        std::vector<std::string> atHit;
    } cases[] = {
        {0, {"sounds/game_vudu_gift.mp3"}, {}},
        {1, {}, {"sounds/game_vudu_kiss.mp3"}},
        {2, {"sounds/game_vudu_kiss02.mp3"}, {}},
        {3, {"sounds/game_vudu_slipper.mp3"}, {}},
        {4, {}, {"sounds/game_vudu_egg.mp3"}},
        {5, {"sounds/game_vudu_egg02.mp3"}, {}},
        {6, {}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : cases) {
        // A recorder made inside the loop starts with an empty list, so one case's sounds don't
        // count for the next.
        eng::test::AudioRecorder audio;
        layer->PlayFaceEffect(eng::Vec2(200, 200), eng::Vec2(900, 300), c.number);
        host.stepSeconds(0.12); // effects start on the sound front's next tick; the flight takes 0.26 s
        EXPECT_EQ(sounds(audio), c.atThrow) << c.number;
        host.stepSeconds(0.7);
        std::vector<std::string> all = c.atThrow;
        all.insert(all.end(), c.atHit.begin(), c.atHit.end());
        EXPECT_EQ(sounds(audio), all) << c.number;
        host.stepSeconds(1.5);
        EXPECT_TRUE(items().empty()) << c.number;
    }
    // A number without an effect leaves the last throw's points as they were.
    EXPECT_EQ(layer->GetStartPos(), eng::Vec2(200, 200));
    // The points differ from those used in the loop on purpose: had number 7 stored them, the two
    // checks below would show it.
    layer->PlayFaceEffect(eng::Vec2(1, 2), eng::Vec2(3, 4), 7);
    EXPECT_EQ(layer->GetStartPos(), eng::Vec2(200, 200));
    EXPECT_EQ(layer->GetEndPos(), eng::Vec2(900, 300));
}

// The trail's fade is a whole number of thirtieths of a second: the integer part of 4350 /
// distance, but at least 10. At 600 that is 7, raised to 10; at 300 it is 14.
TEST_F(FacePropTest, KissesComeThreeInARowWithOneTrail)
{
    const eng::Vec2 from(200, 200), to(800, 200);
    layer->PlayFaceEffect(from, to, QZA_FacePropLayer::FACE_KISSES);
    // Taken right after the throw, while the three kisses are still on the layer, and in the order
    // in which they are expected to land.
    const std::vector<SkeletonAnimationExtends*> kisses = items();
    ASSERT_EQ(kisses.size(), 3u);
    ASSERT_EQ(trails().size(), 1u);
    eng::MotionStreak* trail = trails()[0];
    EXPECT_FLOAT_EQ(trail->getFade(), 10.0f / 30.0f) << "4350 / 600 = 7, at least 10";
    EXPECT_FLOAT_EQ(trail->getStroke(), 130);
    EXPECT_EQ(trail->getBlendFunc(), eng::BlendFunc::ADDITIVE);
    for (SkeletonAnimationExtends* kiss : kisses) {
        EXPECT_EQ(kiss->getName(), "kiss2");
        EXPECT_FLOAT_EQ(kiss->getScaleX(), -1) << "thrown to the right";
    }
    // Each kiss lands 0.05 s after the one before; the flight is 0.222 s.
    std::vector<double> landed(3, -1);
    double clock = 0;
    // Sixty frames make the 1 s after which the trail must be gone. The test of landed[i] comes
    // first, so a kiss is no longer read once its landing is noted, even if it has removed itself
    // by then.
    for (int frame = 0; frame < 60; ++frame) {
        host.step();
        clock += kFrame;
        for (std::size_t i = 0; i < 3; ++i)
            if (landed[i] < 0 && kisses[i]->getPosition() == to)
                landed[i] = clock;
    }
    // Landings can only be seen at whole frames, hence the tolerance of one frame: about 0.222,
    // 0.272 and 0.322 s.
    EXPECT_NEAR(landed[0], 600.0 / 2700, kFrame);
    EXPECT_NEAR(landed[1] - landed[0], 0.05, kFrame);
    EXPECT_NEAR(landed[2] - landed[1], 0.05, kFrame);
    EXPECT_TRUE(trails().empty()) << "the trail leaves after 1 s";

    layer->PlayFaceEffect(eng::Vec2(200, 200), eng::Vec2(500, 200), QZA_FacePropLayer::FACE_KISSES);
    ASSERT_EQ(trails().size(), 1u);
    EXPECT_FLOAT_EQ(trails()[0]->getFade(), 14.0f / 30.0f) << "4350 / 300 = 14";
}

// Each egg may miss the target by up to 69 on either axis, so flights differ a little in length.
TEST_F(FacePropTest, FiveEggsScatterAboutTheTargetAndSpin)
{
    const eng::Vec2 from(1000, 600), to(300, 150);
    layer->PlayFaceEffect(from, to, QZA_FacePropLayer::FACE_EGGS);
    const std::vector<SkeletonAnimationExtends*> eggs = items();
    ASSERT_EQ(eggs.size(), 5u);
    EXPECT_TRUE(trails().empty());
    // Waits for the longest possible flight plus four gaps of 0.05 s, so that the fifth egg has
    // landed too, whatever its scatter.
    host.stepSeconds(0.4 + 4 * 0.05 + kFrame);
    int distinct = 0;
    for (std::size_t i = 0; i < eggs.size(); ++i) {
        const eng::Vec2 landed = eggs[i]->getPosition();
        EXPECT_LE(std::fabs(landed.x - to.x), 69) << i;
        EXPECT_LE(std::fabs(landed.y - to.y), 69) << i;
        EXPECT_FLOAT_EQ(eggs[i]->getScale(), 0.78f);
        EXPECT_FLOAT_EQ(eggs[i]->getRotation(), -359);
        EXPECT_EQ(eggs[i]->getName(), "egg2");
        // Counts the eggs that landed elsewhere than the first one. One is enough, since random
        // points may coincide.
        distinct += i > 0 && !(landed == eggs[0]->getPosition()) ? 1 : 0;
    }
    EXPECT_GT(distinct, 0) << "each egg lands on a point of its own";
}

// The mirror follows the sign of the horizontal distance: from x = 500, a kiss to 900 gets scale
// -1, while one to 100 or straight up to 500 keeps 1.
TEST_F(FacePropTest, OnlyKissesThrownToTheRightAreMirroredAndOnlyShoesAndEggsSpin)
{
    struct Case {
        int number;
        eng::Vec2 to;
        float scaleX;
        float rotation;
    } cases[] = {
        {1, {900, 300}, -1, 0},  {1, {100, 300}, 1, 0},   {1, {500, 700}, 1, 0}, {2, {100, 100}, 1, 0},
        {0, {900, 300}, 1, 0},   {3, {900, 300}, 1, -359}, {4, {100, 300}, 1, -359},
    };
    const eng::Vec2 from(500, 300);
    for (const Case& c : cases) {
        layer->PlayFaceEffect(from, c.to, c.number);
        // Number 2 throws several items, and only the first is looked at. The pointer is kept over
        // the flight because the rotation is read after landing.
        SkeletonAnimationExtends* item = items()[0];
        EXPECT_FLOAT_EQ(item->getScaleX(), c.scaleX) << c.number << " to " << c.to.x;
        host.stepSeconds(0.4 + 0.1 + kFrame);
        EXPECT_FLOAT_EQ(item->getRotation(), c.rotation) << c.number;
        host.stepSeconds(1.5);
        // Items left over from this case would make items()[0] of the next one the wrong item, so
        // the test ends here instead.
        ASSERT_TRUE(items().empty());
    }
}

} // namespace
} // namespace tablewidgets
