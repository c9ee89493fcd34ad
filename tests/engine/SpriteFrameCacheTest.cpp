#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/files/Files.h"
#include "support/FileFixtures.h"
#include "support/ImageFixtures.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

using namespace eng;
using eng::test::pngBytes;
using eng::test::writeBytes;

namespace {

using eng::test::SheetFrame;

// Format 0, no texture name: the picture is the plist name with ".png".
const std::vector<SheetFrame> FORMAT0_FRAMES = {
    {"hero.png", Rect(2, 4, 30, 20), Vec2(1.5f, -1), Size(34, -24)},
    {"coin.png", Rect(40, 0, 10, 10), Vec2(0, 0), Size(10, 10)},
};

// Format 2 with a texture named in the metadata, next to the plist.
const std::vector<SheetFrame> FORMAT2_FRAMES = {
    {"button.png", Rect(0, 0, 32, 16), Vec2(1, -1), Size(34, 18), true, Rect(2, 0, 32, 16)},
    {"coin.png", Rect(40, 0, 8, 8), Vec2(0, 0), Size(8, 8), false},
};

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::test::writeSpriteSheet(dir.file("heroes.plist"), FORMAT0_FRAMES, 0);
        writeBytes(dir.file("heroes.png"), pngBytes(128, 64));
        Files::getInstance()->createDirectory(dir.file("ui"));
        eng::test::writeSpriteSheet(dir.file("ui/buttons.plist"), FORMAT2_FRAMES, 2, "atlas.png");
        writeBytes(dir.file("ui/atlas.png"), pngBytes(64, 64));
        Files::getInstance()->addSearchPath(dir.path(), true);
    }
    void TearDown() override
    {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        Files::destroyInstance();
        AutoreleasePool::getInstance().clear();
    }

    test::TempDir dir;
};

} // namespace

TEST_F(SpriteFrameCacheTest, Format0FramesUseThePlistNameForThePicture)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("heroes.plist");
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("heroes.plist"));
    ASSERT_TRUE(cache->hasSpriteFrame("hero.png"));
    SpriteFrame* hero = cache->getSpriteFrameByName("hero.png");
    EXPECT_EQ(hero->getRect(), Rect(2, 4, 30, 20));
    EXPECT_EQ(hero->getOffset(), Vec2(1.5f, -1));
    EXPECT_EQ(hero->getOriginalSize(), Size(34, 24));
    EXPECT_FALSE(hero->isRotated());
    ASSERT_NE(hero->getTexture(), nullptr);
    EXPECT_EQ(hero->getTexture()->getPath(), dir.file("heroes.png"));
    EXPECT_EQ(hero->getTexture(), cache->getSpriteFrameByName("coin.png")->getTexture());
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, Format2FramesWithTextureFromMetadata)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("ui/buttons.plist");
    SpriteFrame* button = cache->getSpriteFrameByName("button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getRect(), Rect(0, 0, 32, 16));
    EXPECT_TRUE(button->isRotated());
    EXPECT_EQ(button->getOffset(), Vec2(1, -1));
    EXPECT_EQ(button->getOriginalSize(), Size(34, 18));
    EXPECT_EQ(button->getTexture()->getPath(), dir.file("ui/atlas.png"));
    EXPECT_EQ(button->getTexture()->getPixelsWide(), 64);

    Sprite* sprite = Sprite::createWithSpriteFrameName("button.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(34, 18));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_TRUE(sprite->isFrameDisplayed(button));
}

TEST_F(SpriteFrameCacheTest, NamesAlreadyCachedAreKept)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("heroes.plist");
    SpriteFrame* heroCoin = cache->getSpriteFrameByName("coin.png");
    cache->addSpriteFramesWithFile("ui/buttons.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("coin.png"), heroCoin);
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);

    // Removing a sheet removes only what it added.
    cache->removeSpriteFramesFromFile("ui/buttons.plist");
    EXPECT_FALSE(cache->hasSpriteFrame("button.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("coin.png"));
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("ui/buttons.plist"));
    cache->removeSpriteFramesFromFile("heroes.plist");
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, ExplicitTextureFileAndAddedFrames)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("heroes.plist", "ui/atlas.png");
    EXPECT_EQ(cache->getSpriteFrameByName("hero.png")->getTexture()->getPath(), dir.file("ui/atlas.png"));

    Texture2D* texture = TextureCache::getInstance()->addImage("heroes.png");
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 5, 5));
    cache->addSpriteFrame(frame, "manual");
    EXPECT_EQ(cache->getSpriteFrameByName("manual"), frame);
    cache->removeSpriteFrameByName("manual");
    EXPECT_FALSE(cache->hasSpriteFrame("manual"));
}

TEST_F(SpriteFrameCacheTest, MissingSheetPictureOrFrameAddsNothing)
{
    eng::test::writeSpriteSheet(dir.file("orphan.plist"), FORMAT0_FRAMES, 0);
    test::LogRecorder logs;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("nowhere.plist");
    cache->addSpriteFramesWithFile("orphan.plist"); // orphan.png does not exist
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("nowhere.plist"));
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("orphan.plist"));

    EXPECT_EQ(cache->getSpriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(logs.count("\"ghost.png\""), 1);
    EXPECT_FALSE(cache->hasSpriteFrame("ghost.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("ghost.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesGoRetainedOnesStay)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("heroes.plist");
    AutoreleasePool::getInstance().clear();
    RefPtr<SpriteFrame> kept(cache->getSpriteFrameByName("hero.png"));
    cache->removeUnusedSpriteFrames();
    EXPECT_TRUE(cache->hasSpriteFrame("hero.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("coin.png"));
    // The sheet counts as not loaded any more and can fill the gap again.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("heroes.plist"));
    cache->addSpriteFramesWithFile("heroes.plist");
    EXPECT_TRUE(cache->hasSpriteFrame("coin.png"));
    EXPECT_EQ(cache->getSpriteFrameByName("hero.png"), kept.get());
}

TEST_F(SpriteFrameCacheTest, FramesAreScaledToPoints)
{
    Director::getInstance()->setContentScaleFactor(2);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("heroes.plist");
    SpriteFrame* hero = SpriteFrameCache::getInstance()->getSpriteFrameByName("hero.png");
    EXPECT_EQ(hero->getRect(), Rect(1, 2, 15, 10));
    EXPECT_EQ(hero->getRectInPixels(), Rect(2, 4, 30, 20));
    Director::destroyInstance();
}
