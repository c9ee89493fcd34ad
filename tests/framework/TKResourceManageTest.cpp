/*
 * Drives the counting of sheets and textures through layers and checks when the cached data really
 * goes. A name whose last user leaves only becomes pending; the hook installed by a game scene
 * purges pending names as a frame ends, so the tests first change counts, then call host.step(). A
 * texture still held elsewhere keeps its sheet pending for another try. The fixture writes real
 * plist and png files, and the results are read from the manager's counts and the engine's two
 * caches.
 */
#include <cstdio>
#include <string>

#include "TKLayerFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/files/Files.h"
#include "framework/TKImageSprite.h"
#include "support/ImageFixtures.h"

namespace {

// Compared as a substring of the log lines, so it has to match the logged text letter for letter.
const char* kWarnPurge = "TK_WaringError:::::TKResourceManage::RemoveAllUnusedTexture";

// Two 8x8 frames side by side, which fit the 16x8 image of writeSheet. Without a texture name in
// the metadata the image is found by the sheet's own name, as cards.png is for cards.plist.
std::string sheetText(const std::string& textureFile = std::string())
{
    std::string metadata = "<key>format</key><integer>0</integer>";
    if (!textureFile.empty())
        metadata += "<key>textureFileName</key><string>" + textureFile + "</string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>"
           "<key>card_a.png</key><dict>"
           "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
           "<key>width</key><integer>8</integer><key>height</key><integer>8</integer>"
           "<key>offsetX</key><integer>0</integer><key>offsetY</key><integer>0</integer>"
           "<key>originalWidth</key><integer>8</integer><key>originalHeight</key><integer>8</integer></dict>"
           "<key>card_b.png</key><dict>"
           "<key>x</key><integer>8</integer><key>y</key><integer>0</integer>"
           "<key>width</key><integer>8</integer><key>height</key><integer>8</integer>"
           "<key>offsetX</key><integer>0</integer><key>offsetY</key><integer>0</integer>"
           "<key>originalWidth</key><integer>8</integer><key>originalHeight</key><integer>8</integer></dict>"
           "</dict><key>metadata</key><dict>" +
           metadata + "</dict></dict></plist>\n";
}

class TKResourceManageTest : public fwtest::LayerFixture {
protected:
    void SetUp() override
    {
        fwtest::LayerFixture::SetUp();
        // Lets the tests name the files written below without a path.
        eng::Files::getInstance()->addSearchPath(host.writablePath(), true);
        writeSheet("cards");
        eng::test::writePngFile(host.writableFile("bg.png"), 4, 4);
    }
    void writeSheet(const std::string& stem)
    {
        eng::test::writeBytes(host.writableFile(stem + ".plist"), sheetText());
        eng::test::writePngFile(host.writableFile(stem + ".png"), 16, 8);
    }
    // Installs the engine hook, as the app's first scene does.
    void installHook() { TKGameScene scene; }

    // The scene graph keeps the layer, not the caller. Removing it from its parent makes it
    // release its counts, and the pointer is not used after that.
    TKGameLayer* addLayer()
    {
        TKGameLayer* layer = TKGameLayer::create();
        host.add(layer);
        return layer;
    }
    TKResourceManage* manage() { return TKResourceManage::sharedResourceManage(); }
    eng::Texture2D* texture(const char* name) { return eng::TextureCache::getInstance()->getTextureForKey(name); }
    bool frame(const char* name) { return eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name); }
    // A layer that dropped "cards.plist" while a sprite still holds its texture: the sheet waits.
    TKGameLayer* layerWithSheetDroppedWhileItsTextureIsHeld()
    {
        installHook();
        TKGameLayer* layer = addLayer();
        layer->AddPlist("cards.plist");
        // Created while the sheet is still loaded, so the sprite shares the cached texture and
        // keeps it busy after the layer lets go.
        host.add(eng::Sprite::create("cards.png"));
        layer->RemovePlist("cards.plist");
        return layer;
    }
};

TEST_F(TKResourceManageTest, SharedSheetIsDroppedOnTheFrameAfterItsLastUserLeft)
{
    installHook();
    TKGameLayer* first = addLayer();
    TKGameLayer* second = addLayer();
    first->AddPlist("cards.plist");
    second->AddPlist("cards.plist");
    EXPECT_EQ(manage()->GetPlistUsers("cards.plist"), 2);
    EXPECT_TRUE(frame("card_a.png"));
    ASSERT_NE(texture("cards.png"), nullptr);

    first->removeFromParent();
    EXPECT_EQ(manage()->GetPlistUsers("cards.plist"), 1);
    EXPECT_FALSE(manage()->IsPending("cards.plist"));
    // A frame ends with one user left: the count of 1 must keep the sheet out of the purge.
    host.step();
    EXPECT_TRUE(frame("card_b.png"));

    second->removeFromParent();
    EXPECT_EQ(manage()->GetPlistUsers("cards.plist"), 0);
    EXPECT_TRUE(manage()->IsPending("cards.plist"));
    EXPECT_TRUE(frame("card_a.png")) << "nothing is dropped before the frame ends";
    host.step();
    EXPECT_EQ(manage()->GetPendingCount(), 0u);
    EXPECT_FALSE(frame("card_a.png"));
    EXPECT_FALSE(frame("card_b.png"));
    EXPECT_EQ(texture("cards.png"), nullptr);
}

TEST_F(TKResourceManageTest, PendingSheetWaitsWithAWarningWhileASpriteShowsItsTexture)
{
    installHook();
    TKGameLayer* layer = addLayer();
    layer->AddPlist("cards.plist");
    eng::Sprite* sprite = eng::Sprite::create("cards.png");
    ASSERT_NE(sprite, nullptr);
    host.add(sprite);
    layer->removeFromParent();

    // Recording starts after the layer has left and before the first frame ends, so it sees the
    // purge attempts from the first one on.
    eng::test::LogRecorder logs;
    host.step(3);
    int warnings = 0;
    for (const std::string& line : logs.lines())
        warnings += line.find(kWarnPurge) != std::string::npos ? 1 : 0;
    // One failed attempt, and so one warning, for each of the three frames.
    EXPECT_EQ(warnings, 3);
    // The two holds are the texture cache's and the sprite's; the sheet's frames no longer count,
    // as the attempt has dropped them.
    EXPECT_TRUE(logs.contains(std::string(kWarnPurge) + " cards.png retainCount 2"));
    EXPECT_TRUE(manage()->IsPending("cards.plist"));
    EXPECT_NE(texture("cards.png"), nullptr);

    sprite->removeFromParent();
    // The pending name is tried again without any new call to the manager, and now the texture is
    // free.
    host.step();
    EXPECT_FALSE(manage()->IsPending("cards.plist"));
    EXPECT_EQ(texture("cards.png"), nullptr);
}

TEST_F(TKResourceManageTest, SheetTakenBackBeforeThePurgeKeepsItsFramesAndTexture)
{
    installHook();
    TKGameLayer* layer = addLayer();
    layer->AddPlist("cards.plist");
    layer->RemovePlist("cards.plist");
    EXPECT_TRUE(manage()->IsPending("cards.plist"));
    layer->AddPlist("cards.plist");
    EXPECT_FALSE(manage()->IsPending("cards.plist"));
    EXPECT_EQ(manage()->GetPlistUsers("cards.plist"), 1);
    // Frames must pass here: a pending entry left behind by the second AddPlist would purge a
    // sheet that is in use.
    host.step(2);
    EXPECT_TRUE(frame("card_a.png"));
    EXPECT_NE(texture("cards.png"), nullptr);
}

TEST_F(TKResourceManageTest, SheetTakenBackAfterAPurgeAttemptIsReadAgain)
{
    TKGameLayer* layer = layerWithSheetDroppedWhileItsTextureIsHeld();
    host.step(); // the texture is busy: the sheet stays pending, its frames are gone
    EXPECT_FALSE(frame("card_a.png"));
    // Clearing the pending mark alone would leave a counted sheet without frames, so this add has
    // to load them from the plist again.
    layer->AddPlist("cards.plist");
    EXPECT_TRUE(frame("card_a.png"));
    EXPECT_EQ(manage()->GetPlistUsers("cards.plist"), 1);
}

// The counterpart of the test above: with the plist gone, the purge leaves the frames in place,
// and taking the sheet back must not need the file.
TEST_F(TKResourceManageTest, PendingSheetWhoseFileIsGoneKeepsItsFramesAndIsTakenBackAsItIs)
{
    TKGameLayer* layer = layerWithSheetDroppedWhileItsTextureIsHeld();
    ASSERT_EQ(std::remove(host.writableFile("cards.plist").c_str()), 0);
    host.step(); // the texture is busy: the sheet stays pending
    ASSERT_TRUE(manage()->IsPending("cards.plist"));
    // The engine drops frames that nobody but its cache holds. That these survive shows that a
    // pending sheet still holds them.
    eng::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    EXPECT_TRUE(frame("card_a.png")) << "the frames keep their hold while the file is gone";

    // A read would fail here, and a sheet that fails to load ends with 0 users, as
    // SheetThatCannotBeLoadedLeavesNoEntry shows. The count of 1 therefore proves that the file
    // was not needed.
    layer->AddPlist("cards.plist");
    EXPECT_FALSE(manage()->IsPending("cards.plist"));
    EXPECT_EQ(manage()->GetPlistUsers("cards.plist"), 1) << "taken back without reading the file";
    eng::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    EXPECT_TRUE(frame("card_a.png"));
    EXPECT_TRUE(frame("card_b.png"));
}

// No sprite uses the frames, so only the hold that comes with the count protects them from the
// engine's purge. No frame is stepped, so the hook is not needed.
TEST_F(TKResourceManageTest, CountedFramesSurviveTheEnginesOwnPurge)
{
    TKGameLayer* layer = addLayer();
    layer->AddPlist("cards.plist");
    eng::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    EXPECT_TRUE(frame("card_a.png"));
    EXPECT_TRUE(frame("card_b.png"));
}

// The NoLoad calls count a name without touching the texture cache. The count goes 2, 1, 0 and
// stays at 0 on the surplus removal, while the name becomes pending once.
TEST_F(TKResourceManageTest, TextureCountsFollowAddAndRemove)
{
    installHook();
    TKGameLayer* layer = addLayer();
    layer->AddTextureNoLoad("bg.png");
    layer->AddTextureNoLoad("bg.png");
    layer->RemoveTextureNoLoad("bg.png");
    EXPECT_EQ(manage()->GetTextureUsers("bg.png"), 1);
    EXPECT_EQ(layer->GetTextureList().size(), 1u);
    layer->RemoveTextureNoLoad("bg.png");
    layer->RemoveTextureNoLoad("bg.png"); // not counted any more: nothing happens
    EXPECT_TRUE(manage()->IsPending("bg.png"));
    host.step(); // never loaded: the entry just leaves
    EXPECT_EQ(manage()->GetPendingCount(), 0u);
}

// Two adds and one removal leave the layer with one count on the sheet, and the image sprite adds
// one on bg.png. Leaving the scene must give back both without explicit calls.
TEST_F(TKResourceManageTest, LayerReleasesWhatItStillCountsOnExit)
{
    installHook();
    TKGameLayer* layer = addLayer();
    layer->AddPlist("cards.plist");
    layer->AddPlist("cards.plist");
    layer->RemovePlist("cards.plist");
    EXPECT_EQ(layer->GetPlistList().size(), 1u);
    EXPECT_EQ(manage()->GetPlistUsers("cards.plist"), 1);
    // Passing the layer makes it the one that counts the texture, so its exit releases bg.png too.
    TKImageSprite* sprite = TKImageSprite::spriteWithFile("bg.png", layer);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(manage()->GetTextureUsers("bg.png"), 1);
    layer->removeFromParent();
    EXPECT_TRUE(manage()->IsPending("cards.plist"));
    EXPECT_TRUE(manage()->IsPending("bg.png"));
    host.step();
    EXPECT_EQ(manage()->GetPendingCount(), 0u);
    EXPECT_EQ(texture("bg.png"), nullptr);
}

// A failed load must leave neither the layer's list nor the manager's count changed; otherwise the
// layer would later release something it never had.
TEST_F(TKResourceManageTest, ImageSpriteOfAMissingFileIsNullAndCountsNothing)
{
    TKGameLayer* layer = addLayer();
    EXPECT_EQ(TKImageSprite::spriteWithFile("nothing.png", layer), nullptr);
    EXPECT_TRUE(layer->GetTextureList().empty());
    EXPECT_EQ(manage()->GetTextureUsers("nothing.png"), 0);
}

TEST_F(TKResourceManageTest, SheetThatCannotBeLoadedLeavesNoEntry)
{
    eng::test::writeBytes(host.writableFile("noframes.plist"), "<plist><dict><key>a</key><integer>1</integer></dict></plist>");
    eng::test::writeBytes(host.writableFile("lonely.plist"), sheetText()); // no lonely.png
    // Three ways to fail: no file at all, a readable plist without frames, and a sheet whose image
    // is missing. In each case the name must be neither counted nor pending.
    for (const char* name : {"missing.plist", "noframes.plist", "lonely.plist"}) {
        manage()->AddPlist(name);
        EXPECT_EQ(manage()->GetPlistUsers(name), 0) << name;
        EXPECT_FALSE(manage()->IsPending(name)) << name;
    }
}

TEST_F(TKResourceManageTest, NameNotEndingInPlistIsPurgedAsATextureName)
{
    installHook();
    // The image is named in the metadata, so loading does not depend on deriving x.png from a name
    // that ends in .bak.
    eng::test::writeBytes(host.writableFile("x.plist.bak"), sheetText("x.png"));
    eng::test::writePngFile(host.writableFile("x.png"), 16, 8);
    manage()->AddPlist("x.plist.bak");
    ASSERT_EQ(manage()->GetPlistUsers("x.plist.bak"), 1);
    manage()->RemovePlist("x.plist.bak");
    // The ending of the name picks the kind of purge. This one is looked up as a texture, none is
    // found, and the entry leaves after one frame.
    host.step();
    EXPECT_EQ(manage()->GetPendingCount(), 0u);
    EXPECT_NE(texture("x.png"), nullptr) << "only a texture named x.plist.bak was looked for";
    EXPECT_TRUE(frame("card_a.png")) << "and no sheet frames were dropped";
}

// Counting works without the hook, but a frame's end then purges nothing, however many pass. The
// test depends on no hook being left from an earlier test.
TEST_F(TKResourceManageTest, WithoutTheHookNothingIsPurged)
{
    TKGameLayer* layer = addLayer();
    layer->AddPlist("cards.plist");
    layer->removeFromParent();
    host.step(3);
    EXPECT_TRUE(manage()->IsPending("cards.plist"));
    EXPECT_NE(texture("cards.png"), nullptr);
}

} // namespace
