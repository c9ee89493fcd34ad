/*
 * Creates motion streaks from a file, a texture and a missing file, then drives one frame by frame
 * to check when points are recorded and dropped. Point ages follow from the step lengths handed to
 * the host, so the order and number of steps decide each expected count.
 */
#include <gtest/gtest.h>

#include "engine/2d/MotionStreak.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"

using namespace eng;

TEST(MotionStreakTest, CreateKeepsTextureAndSettings)
{
    test::Host host;
    std::string path = host.writableFile("trail.png");
    test::writePngFile(path, 32, 8);
    MotionStreak* streak = MotionStreak::create(0.5f, 4, 16, Color3B::YELLOW, path);
    ASSERT_NE(streak, nullptr);
    ASSERT_NE(streak->getTexture(), nullptr);
    EXPECT_EQ(streak->getTexture(), TextureCache::getInstance()->getTextureForKey(path));
    EXPECT_EQ(streak->getTexture()->getReferenceCount(), 2u);
    EXPECT_FLOAT_EQ(streak->getFade(), 0.5f);
    EXPECT_FLOAT_EQ(streak->getMinSeg(), 4);
    EXPECT_FLOAT_EQ(streak->getStroke(), 16);
    EXPECT_EQ(streak->getColor(), Color3B::YELLOW);
    EXPECT_EQ(streak->getMaxPoints(), 32u);

    streak->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(streak->getBlendFunc(), BlendFunc::ADDITIVE);

    Texture2D* texture = Texture2D::create("plain", 4, 4);
    MotionStreak* fromTexture = MotionStreak::create(1, -1, 10, Color3B::WHITE, texture);
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_EQ(fromTexture->getTexture(), texture);
    EXPECT_FLOAT_EQ(fromTexture->getMinSeg(), 2); // -1: a fifth of the stroke

    // A file that can't be loaded still gives a streak, only without a texture, so callers can't
    // take a non-null result as proof of an image.
    MotionStreak* missing = MotionStreak::create(1, 1, 1, Color3B::WHITE, "no_such_trail.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
}

// Points live 0.3 s and need 5 units between them; each step lasts 0.1 s, so a point lasts three
// steps after the one that records it.
TEST(MotionStreakTest, RecordsPointsWhenMovedFarEnoughAndFadesThem)
{
    test::Host host;
    MotionStreak* streak = MotionStreak::create(0.3f, 5, 8, Color3B::WHITE, Texture2D::create("t", 2, 2));
    host.add(streak);
    host.step(2, 0.1f);
    EXPECT_EQ(streak->getPointCount(), 0u); // never positioned

    // Setting the position counts even though the coordinates are zero: the next step records the
    // first point.
    streak->setPosition(Vec2(0, 0));
    host.step(1, 0.1f);
    ASSERT_EQ(streak->getPointCount(), 1u);
    streak->setPosition(Vec2(3, 0)); // shorter than the minimum segment
    host.step(1, 0.1f);
    EXPECT_EQ(streak->getPointCount(), 1u);
    // Distance is measured from the last recorded point, (0, 0), giving 6. From the skipped (3, 0)
    // it would be 3, too short.
    streak->setPosition(Vec2(6, 0));
    host.step(1, 0.1f);
    ASSERT_EQ(streak->getPointCount(), 2u);
    EXPECT_EQ(streak->getPoints().back().position, Vec2(6, 0));
    // Recorded at age 0, then aged by two steps of 0.1.
    EXPECT_NEAR(streak->getPoints().front().age, 0.2f, 1e-5);

    // Standing still: the points fade out one by one.
    host.step(1, 0.1f);
    // The first point has reached 0.3 and is gone; the one at (6, 0) is 0.1 old.
    EXPECT_EQ(streak->getPointCount(), 1u);
    host.step(2, 0.1f);
    EXPECT_EQ(streak->getPointCount(), 1u); // a lone point is put back where the node stands
    EXPECT_EQ(streak->getPoints().front().position, Vec2(6, 0));

    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0u);
    streak->removeFromParent();
    streak = nullptr;
}
