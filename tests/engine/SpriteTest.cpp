#include <gtest/gtest.h>

#include "engine/2d/Animation.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteBatchNode.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/files/Files.h"
#include "support/ImageFixtures.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

using namespace eng;
using eng::test::pngBytes;
using eng::test::writeBytes;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(dir.file("hero.png"), pngBytes(64, 32));
        writeBytes(dir.file("panel.png"), pngBytes(30, 30));
        Files::getInstance()->addSearchPath(dir.path(), true);
    }
    void TearDown() override
    {
        AutoreleasePool::getInstance().clear();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        Files::destroyInstance();
    }

    test::TempDir dir;
};

// Counts the initialiser every creation path must reach.
class HookedSprite : public Sprite {
public:
    static HookedSprite* create(const std::string& file)
    {
        HookedSprite* sprite = new HookedSprite();
        if (sprite->initWithFile(file)) return static_cast<HookedSprite*>(sprite->autorelease());
        delete sprite;
        return nullptr;
    }
    bool initWithTexture(Texture2D* texture, const Rect& rect) override
    {
        ++hookCalls;
        seenFormat = texture ? texture->getPixelFormat() : PixelFormat::NONE;
        return Sprite::initWithTexture(texture, rect);
    }
    int hookCalls = 0;
    PixelFormat seenFormat = PixelFormat::NONE;
};

} // namespace

TEST_F(SpriteTest, MissingPicturesGiveNullAndAreLogged)
{
    test::LogRecorder logs;
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::create("nothing.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing"), nullptr);
    EXPECT_EQ(HookedSprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("nothing"), nullptr);
    EXPECT_EQ(SpriteBatchNode::create("nothing.png", 10), nullptr);
    EXPECT_EQ(logs.count("cannot load image \"nothing.png\""), 1);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(SpriteTest, FromFileTextureAndRect)
{
    Sprite* sprite = Sprite::create("hero.png");
    ASSERT_NE(sprite, nullptr);
    Texture2D* texture = TextureCache::getInstance()->getTextureForKey("hero.png");
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);

    Sprite* part = Sprite::createWithTexture(texture, Rect(8, 0, 16, 16));
    EXPECT_EQ(part->getContentSize(), Size(16, 16));
    EXPECT_EQ(texture->getReferenceCount(), 3u); // cache + two sprites

    part->setTexture("panel.png");
    EXPECT_EQ(part->getTextureRect(), Rect(0, 0, 30, 30));
    part->setTexture("nothing.png"); // stays
    EXPECT_EQ(part->getTexture()->getPixelsWide(), 30);
    EXPECT_EQ(texture->getReferenceCount(), 2u);

    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    empty->setTexture(texture);
    EXPECT_EQ(empty->getContentSize(), Size(64, 32));
}

TEST_F(SpriteTest, EveryPathReachesTheOverridableInitialiser)
{
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    HookedSprite* sprite = HookedSprite::create("hero.png");
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->hookCalls, 1);
    EXPECT_EQ(sprite->seenFormat, PixelFormat::RGBA4444);

    SpriteFrame* frame = SpriteFrame::create("hero.png", Rect(0, 0, 4, 4));
    sprite->initWithSpriteFrame(frame);
    EXPECT_EQ(sprite->hookCalls, 2);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
}

TEST_F(SpriteTest, TrimmedFramesAndFrameQueries)
{
    Texture2D* texture = TextureCache::getInstance()->addImage("hero.png");
    SpriteFrame* trimmed = SpriteFrame::createWithTexture(texture, Rect(10, 0, 20, 10), false, Vec2(2, -1), Size(30, 20));
    SpriteFrame* other = SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8));
    Sprite* sprite = Sprite::createWithSpriteFrame(trimmed);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getTextureRect(), Rect(10, 0, 20, 10));
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(7, 4));
    EXPECT_EQ(sprite->getSpriteFrame(), trimmed);
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    EXPECT_FALSE(sprite->isFrameDisplayed(other));

    SpriteFrameCache::getInstance()->addSpriteFrame(other, "other");
    sprite->setSpriteFrame("other");
    EXPECT_TRUE(sprite->isFrameDisplayed(other));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    sprite->setSpriteFrame("not cached"); // keeps the frame
    EXPECT_TRUE(sprite->isFrameDisplayed(other));

    sprite->setTextureRect(Rect(1, 1, 2, 2));
    SpriteFrame* current = sprite->getSpriteFrame();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current, other);
    EXPECT_EQ(current->getRect(), Rect(1, 1, 2, 2));

    sprite->setFlippedX(true);
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);
}

TEST_F(SpriteTest, NineSliceKeepsInsetsAndSize)
{
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(10, 10, 10, 10));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(30, 30));
    EXPECT_EQ(panel->getOriginalSize(), Size(30, 30));
    EXPECT_FLOAT_EQ(panel->getInsetRight(), 10);
    panel->setPreferredSize(Size(200, 50));
    EXPECT_EQ(panel->getContentSize(), Size(200, 50));

    Texture2D* hero = TextureCache::getInstance()->addImage("hero.png");
    panel->setSpriteFrame(SpriteFrame::createWithTexture(hero, Rect(0, 0, 64, 32)));
    EXPECT_EQ(panel->getCapInsets(), Rect(10, 10, 10, 10));
    EXPECT_EQ(panel->getContentSize(), Size(200, 50));
    EXPECT_EQ(panel->getTexture(), hero);
    EXPECT_FLOAT_EQ(panel->getInsetRight(), 44);
    panel->setInsetBottom(2);
    EXPECT_EQ(panel->getCapInsets(), Rect(10, 10, 10, 20));

    EXPECT_EQ(panel->getState(), Scale9Sprite::State::NORMAL);
    panel->setState(Scale9Sprite::State::GRAY);
    EXPECT_EQ(panel->getState(), Scale9Sprite::State::GRAY);

    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(hero, Rect(0, 0, 6, 6)), "dot");
    Scale9Sprite* dot = Scale9Sprite::createWithSpriteFrameName("dot", Rect(2, 2, 2, 2));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getContentSize(), Size(6, 6));
    EXPECT_EQ(dot->getCapInsets(), Rect(2, 2, 2, 2));
}

TEST_F(SpriteTest, BatchNodeChildrenShareItsTexture)
{
    SpriteBatchNode* batch = SpriteBatchNode::create("hero.png", 2);
    ASSERT_NE(batch, nullptr);
    Texture2D* texture = batch->getTexture();
    EXPECT_EQ(texture, TextureCache::getInstance()->getTextureForKey("hero.png"));

    Sprite* a = Sprite::createWithTexture(texture, Rect(0, 0, 4, 4));
    Sprite* b = Sprite::createWithTexture(texture, Rect(4, 0, 4, 4));
    Sprite* c = Sprite::createWithTexture(texture, Rect(8, 0, 4, 4));
    Sprite* stranger = Sprite::create("panel.png");
    test::LogRecorder logs;
    batch->addChild(a);
    batch->addChild(b, 1);
    batch->addChild(c, 2, "c");
    batch->addChild(stranger);
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_EQ(stranger->getParent(), nullptr);
    EXPECT_EQ(logs.count("SpriteBatchNode"), 1);
    EXPECT_EQ(a->getBatchNode(), batch);
    EXPECT_GE(batch->getCapacity(), 3);

    batch->removeChild(a);
    EXPECT_EQ(a->getBatchNode(), nullptr);
    batch->setTexture(stranger->getTexture());
    EXPECT_EQ(b->getTexture(), stranger->getTexture());
}

TEST_F(SpriteTest, AnimationDurationFromFramesAndDelay)
{
    Texture2D* texture = TextureCache::getInstance()->addImage("hero.png");
    Vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.pushBack(SpriteFrame::createWithTexture(texture, Rect(i * 16.f, 0, 16, 32)));
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 3);
    EXPECT_EQ(animation->getFrames().size(), 4u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    EXPECT_EQ(animation->getLoops(), 3u);
    EXPECT_EQ(animation->getFrames().at(2)->getSpriteFrame(), frames.at(2));

    animation->addSpriteFrameWithFile("panel.png");
    animation->addSpriteFrameWithFile("nothing.png");
    EXPECT_EQ(animation->getFrames().size(), 5u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.5f);

    Vector<AnimationFrame*> weighted;
    weighted.pushBack(AnimationFrame::create(frames.at(0), 2));
    weighted.pushBack(AnimationFrame::create(frames.at(1), 0.5f));
    Animation* custom = Animation::create(weighted, 0.2f);
    EXPECT_FLOAT_EQ(custom->getTotalDelayUnits(), 2.5f);
    EXPECT_FLOAT_EQ(custom->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(custom->clone()->getDuration(), 0.5f);
}
