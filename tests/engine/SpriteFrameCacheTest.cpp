#include <gtest/gtest.h>

#include <string>

#include "SpriteFixtures.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/files/Files.h"
#include "support/TempDir.h"

using namespace eng;
using eng::test::pngHeader;
using eng::test::writeFile;

namespace {

std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>\n";
}

// Format 0, no texture name: the picture is the plist name with ".png".
const char* FORMAT0_FRAMES =
    "<key>frames</key><dict>"
    "<key>hero.png</key><dict>"
    "<key>x</key><integer>2</integer><key>y</key><integer>4</integer>"
    "<key>width</key><integer>30</integer><key>height</key><integer>20</integer>"
    "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-1</real>"
    "<key>originalWidth</key><integer>34</integer><key>originalHeight</key><integer>-24</integer>"
    "</dict>"
    "<key>coin.png</key><dict>"
    "<key>x</key><integer>40</integer><key>y</key><integer>0</integer>"
    "<key>width</key><integer>10</integer><key>height</key><integer>10</integer>"
    "<key>offsetX</key><integer>0</integer><key>offsetY</key><integer>0</integer>"
    "<key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>10</integer>"
    "</dict></dict>"
    "<key>metadata</key><dict><key>format</key><integer>0</integer></dict>";

// Format 2 with a texture named in the metadata, next to the plist.
const char* FORMAT2_FRAMES =
    "<key>frames</key><dict>"
    "<key>button.png</key><dict>"
    "<key>frame</key><string>{{0,0},{32,16}}</string>"
    "<key>offset</key><string>{1,-1}</string>"
    "<key>rotated</key><true/>"
    "<key>sourceColorRect</key><string>{{2,0},{32,16}}</string>"
    "<key>sourceSize</key><string>{34,18}</string>"
    "</dict>"
    "<key>coin.png</key><dict>"
    "<key>frame</key><string>{{40,0},{8,8}}</string>"
    "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
    "<key>sourceSize</key><string>{8,8}</string>"
    "</dict></dict>"
    "<key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>atlas.png</string></dict>";

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(dir.file("heroes.plist"), plist(FORMAT0_FRAMES));
        writeFile(dir.file("heroes.png"), pngHeader(128, 64));
        Files::getInstance()->createDirectory(dir.file("ui"));
        writeFile(dir.file("ui/buttons.plist"), plist(FORMAT2_FRAMES));
        writeFile(dir.file("ui/atlas.png"), pngHeader(64, 64));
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
    writeFile(dir.file("orphan.plist"), plist(FORMAT0_FRAMES));
    test::LogCapture logs;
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
