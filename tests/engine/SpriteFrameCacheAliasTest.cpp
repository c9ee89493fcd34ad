#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Ref.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"

using namespace eng;

// Format 3 frames may carry aliases: one frame under several names.
TEST(SpriteFrameCacheAliasTest, AliasesServeTheFrameAndGoWithItWhenUnused)
{
    test::Host host;
    test::SheetFrame gem("gem.png", Rect(0, 0, 16, 16), Vec2(0, 0), Size(16, 16));
    gem.aliases = {"jewel.png", "stone.png"};
    test::SheetFrame coin("coin.png", Rect(16, 0, 8, 8), Vec2(0, 0), Size(8, 8));
    ASSERT_TRUE(test::writeSpriteSheet(host.writableFile("gems.plist"), {gem, coin}, 3));
    ASSERT_TRUE(test::writeBytes(host.writableFile("gems.png"), test::pngBytes(32, 16)));

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(host.writableFile("gems.plist"));
    host.step(1); // new frames leave the autorelease pool
    ASSERT_TRUE(cache->hasSpriteFrame("gem.png"));
    SpriteFrame* frame = cache->getSpriteFrameByName("gem.png");
    EXPECT_EQ(cache->getSpriteFrameByName("jewel.png"), frame);
    EXPECT_EQ(cache->getSpriteFrameByName("stone.png"), frame);

    {
        RefPtr<SpriteFrame> held(frame);
        cache->removeUnusedSpriteFrames();
        EXPECT_TRUE(cache->hasSpriteFrame("gem.png"));
        EXPECT_TRUE(cache->hasSpriteFrame("jewel.png"));
        EXPECT_FALSE(cache->hasSpriteFrame("coin.png"));
    }
    cache->removeUnusedSpriteFrames();
    EXPECT_FALSE(cache->hasSpriteFrame("gem.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("jewel.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("stone.png"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}
