/*
 * Writes layout documents into the host's writable folder, loads them through LayoutLoader and
 * checks the resulting trees, timelines and sheet lists. The documents come from LayoutBuilder or,
 * where they must be malformed, from handwritten JSON. createNode and createTimeline are separate
 * calls on the same file: the timeline affects a tree once it is run on that tree's root and
 * started. The loader is a shared instance that keeps parsed documents, so the fixture destroys it
 * before and after each test. The cache tests rewrite files between loads and use the root name to
 * tell which version was read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutTags.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"
#include "support/LayoutBuilder.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

namespace {

using eng::LayoutLoader;
using eng::Node;
using eng::Timeline;
using eng::test::Json;
using eng::test::LayoutBuilder;
using eng::test::node;
using eng::test::pictureFile;
using eng::test::pictureFrame;
namespace ui = eng::ui;

// One frame sheet: "item.png" and "star.png" in ui/sheet.png.
const std::vector<eng::test::SheetFrame> SHEET = {
    {"item.png", eng::Rect(0, 0, 20, 10), eng::Vec2(0, 0), eng::Size(20, 10)},
    {"star.png", eng::Rect(20, 0, 8, 8), eng::Vec2(0, 0), eng::Size(8, 8)},
};

// Gives each test a host of its own, a loader without remembered documents, and the pictures the
// documents refer to: a 100x50 file picture and a sheet with two small frames.
class LayoutLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests reuse relative paths with different contents, csb/badge.csb for example, so a
        // document kept from an earlier test could otherwise be taken for the new one.
        LayoutLoader::destroyInstance();
        // Makes relative names such as "csb/props.csb" resolve to the files written below. The
        // true puts the folder in front of the other search paths.
        eng::Files::getInstance()->addSearchPath(host.writablePath(), true);
        eng::Files::getInstance()->createDirectory(host.writableFile("pics"));
        eng::Files::getInstance()->createDirectory(host.writableFile("ui"));
        eng::Files::getInstance()->createDirectory(host.writableFile("csb"));
        eng::test::writeBytes(host.writableFile("pics/center.png"), eng::test::pngBytes(100, 50));
        eng::test::writeSpriteSheet(host.writableFile("ui/sheet.plist"), SHEET, 0);
        // The 64x16 picture has room for both frames: the item covers x 0 to 20 and the star x 20
        // to 28, neither taller than 10.
        eng::test::writeBytes(host.writableFile("ui/sheet.png"), eng::test::pngBytes(64, 16));
    }

    // gtest calls this before the fixture's members are destroyed, so the loader goes while the
    // host still exists.
    void TearDown() override { LayoutLoader::destroyInstance(); }

    void save(const std::string& file, const LayoutBuilder& builder)
    {
        // ASSERT_TRUE returns from this helper alone. A failed save marks the test as failed, but
        // the test body carries on.
        ASSERT_TRUE(builder.save(host.writableFile(file)));
    }

    template <typename T>
    static T* as(Node* n)
    {
        // Gives null both for a null node and for one of another type, so comparing the result
        // with nullptr checks that the node exists and has the right type.
        return dynamic_cast<T*>(n);
    }

    eng::test::Host host;
};

TEST_F(LayoutLoaderTest, ChildrenAreNamedTypedAndFoundOneLevelAtATime)
{
    LayoutBuilder b;
    // "imgItem_1" occurs twice on purpose: as an image inside imgShopItem and as a button directly
    // under imgCenter. A lookup that searched deeper than one level could return the wrong one.
    b.root(node("Layer").type("Node").size(1280, 720).child(
        node("imgCenter").type("ImageView").tag(7).image("pics/center.png").pos(640, 360)
            .child(node("imgShopItem").type("Panel").tag(8).size(300, 200)
                       .child(node("imgItem_1").type("ImageView").imageFrame("item.png", "ui/sheet.plist"))
                       .child(node("imgItem_2").type("Sprite").imageFrame("star.png", "ui/sheet.plist"))
                       .child(node("txtPrice").type("Text").text("99")))
            .child(node("imgItem_1").type("Button").tag(9))));
    save("interfaces/ShopLayer.csb", b);

    Node* root = LayoutLoader::createNode("interfaces/ShopLayer.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Layer");
    root->setName("rootNode");

    Node* center = root->getChildByName("imgCenter");
    ASSERT_NE(as<ui::ImageView>(center), nullptr);
    EXPECT_EQ(center->getTag(), 7);
    EXPECT_EQ(root->getChildByName("imgShopItem"), nullptr) << "lookups go one level at a time";

    Node* shop = center->getChildByName("imgShopItem");
    ASSERT_NE(as<ui::Layout>(shop), nullptr);
    EXPECT_EQ(shop->getTag(), 8);
    ASSERT_EQ(shop->getChildren().size(), 3u);
    // Children keep the order of the document; none of the three sets a z of its own.
    EXPECT_EQ(shop->getChildren().at(0)->getName(), "imgItem_1");
    EXPECT_EQ(shop->getChildren().at(1)->getName(), "imgItem_2");
    EXPECT_EQ(shop->getChildren().at(2)->getName(), "txtPrice");
    EXPECT_NE(as<ui::ImageView>(shop->getChildByName("imgItem_1")), nullptr);
    EXPECT_NE(as<eng::Sprite>(shop->getChildByName("imgItem_2")), nullptr);
    EXPECT_NE(as<ui::Text>(shop->getChildByName("txtPrice")), nullptr);

    // The same name one level up is another node of another type.
    Node* repeated = center->getChildByName("imgItem_1");
    ASSERT_NE(as<ui::Button>(repeated), nullptr);
    EXPECT_EQ(repeated->getTag(), 9);
    // Lookup by tag and lookup by name must lead to the same node.
    EXPECT_EQ(center->getChildByTag(9), repeated);

    // Frame pictures come from the named sheet, file pictures from their file.
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("ui/sheet.plist"));
    EXPECT_TRUE(as<ui::ImageView>(center)->hasTexture());
    EXPECT_TRUE(as<ui::ImageView>(shop->getChildByName("imgItem_1"))->hasTexture());
    EXPECT_NE(as<eng::Sprite>(shop->getChildByName("imgItem_2"))->getTexture(), nullptr);

    Node* second = LayoutLoader::createNode("interfaces/ShopLayer.csb");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, root);
    EXPECT_NE(second->getChildByName("imgCenter"), center) << "every call builds an independent tree";
}

TEST_F(LayoutLoaderTest, PropertiesReachTheEngineObjects)
{
    LayoutBuilder b;
    // One child per node type. Paired values differ, such as scale 2 and 3 or skew 5 and 6, so
    // swapped axes would fail the checks below.
    b.root(node("root").child(node("n").type("Node").pos(10, 20).anchor(0.5, 1).size(40, 30).scale(2, 3)
                                   .rotation(45).skew(5, 6).visible(false).opacity(128).color(10, 20, 30).z(4)
                                   .cascade(true, true).tag(3).actionTag(77))
                          .child(node("btn").type("Button").normal(pictureFile("pics/center.png"))
                                     .title("Buy", "fonts/a.ttf", 18).titleColor(1, 2, 3).zoom(0.2)
                                     .touch(true).swallow(false).flip(true, false).size(120, 40).scale9(1, 2, 3, 4))
                          .child(node("txt").type("Text").text("Hello").font("fonts/a.ttf", 24)
                                     .textColor(200, 100, 50).align("right", "bottom").area(200, 60)
                                     .shadow({0, 0, 0, 255}, 3, -3).outline({255, 0, 0, 255}, 2))
                          .child(node("bmp").type("BitmapText").text("123").fnt("fonts/missing.fnt"))
                          .child(node("field").type("TextField").placeholder("Name").maxLength(12))
                          .child(node("panel").type("Panel").size(50, 50).background(255, 0, 0, 100).clipping(true))
                          .child(node("list").type("ListView").size(100, 300).direction("vertical").margin(6)
                                     .gravity("centerHorizontal")
                                     .child(node("row1").type("Panel").size(100, 40))
                                     .child(node("row2").type("Panel").size(100, 40)))
                          .child(node("scroll").type("ScrollView").size(100, 100).direction("horizontal")
                                     .innerSize(400, 100).child(node("inside").type("Node")))
                          .child(node("pages").type("PageView").size(100, 100)
                                     .child(node("page1").type("Panel")).child(node("page2").type("Panel")))
                          .child(node("slider").type("Slider").bar(pictureFile("pics/center.png")).percent(40)));
    // A plain Node keeps its action tag when a track of the timeline refers to it; the test on
    // layout data below shows an unused tag leaving no entry. Without this track the check for 77
    // would fail.
    b.duration(10).track(77, "opacity").key(0, 128);
    save("csb/props.csb", b);
    Node* root = LayoutLoader::createNode("csb/props.csb");
    ASSERT_NE(root, nullptr);

    Node* n = root->getChildByName("n");
    EXPECT_EQ(n->getPosition(), eng::Vec2(10, 20));
    EXPECT_EQ(n->getAnchorPoint(), eng::Vec2(0.5f, 1));
    EXPECT_EQ(n->getContentSize(), eng::Size(40, 30));
    EXPECT_FLOAT_EQ(n->getScaleX(), 2);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3);
    EXPECT_FLOAT_EQ(n->getRotation(), 45);
    EXPECT_FLOAT_EQ(n->getSkewX(), 5);
    EXPECT_FLOAT_EQ(n->getSkewY(), 6);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getOpacity(), 128);
    EXPECT_EQ(n->getColor(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(n->getLocalZOrder(), 4);
    EXPECT_TRUE(n->isCascadeOpacityEnabled());
    EXPECT_TRUE(n->isCascadeColorEnabled());
    EXPECT_EQ(eng::getLayoutActionTag(n), 77);

    auto* btn = as<ui::Button>(root->getChildByName("btn"));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->getTitleText(), "Buy");
    EXPECT_EQ(btn->getTitleFontName(), "fonts/a.ttf");
    EXPECT_FLOAT_EQ(btn->getTitleFontSize(), 18);
    EXPECT_EQ(btn->getTitleColor(), eng::Color3B(1, 2, 3));
    EXPECT_FLOAT_EQ(btn->getZoomScale(), 0.2f);
    EXPECT_TRUE(btn->isTouchEnabled());
    EXPECT_FALSE(btn->isSwallowTouches());
    EXPECT_TRUE(btn->isFlippedX());
    EXPECT_TRUE(btn->isScale9Enabled());
    // The four scale9 numbers are x, y, width and height, so the size part of the insets is 3x4.
    EXPECT_EQ(btn->getCapInsetsNormalRenderer().size, eng::Size(3, 4));
    // The size in the document wins over the 100x50 of the button's picture.
    EXPECT_EQ(btn->getContentSize(), eng::Size(120, 40));
    EXPECT_TRUE(btn->hasNormalTexture());

    auto* txt = as<ui::Text>(root->getChildByName("txt"));
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->getString(), "Hello");
    EXPECT_EQ(txt->getFontName(), "fonts/a.ttf");
    EXPECT_FLOAT_EQ(txt->getFontSize(), 24);
    // The document gives three colour components; alpha becomes 255.
    EXPECT_EQ(txt->getTextColor(), eng::Color4B(200, 100, 50, 255));
    EXPECT_EQ(txt->getTextHorizontalAlignment(), eng::TextHAlignment::RIGHT);
    EXPECT_EQ(txt->getTextVerticalAlignment(), eng::TextVAlignment::BOTTOM);
    EXPECT_EQ(txt->getTextAreaSize(), eng::Size(200, 60));
    EXPECT_TRUE(txt->isShadowEnabled());
    EXPECT_EQ(txt->getShadowOffset(), eng::Size(3, -3));
    EXPECT_EQ(txt->getOutlineSize(), 2);
    EXPECT_EQ(txt->getOutlineColor(), eng::Color4B(255, 0, 0, 255));

    auto* bmp = as<ui::TextBMFont>(root->getChildByName("bmp"));
    ASSERT_NE(bmp, nullptr) << "a missing .fnt still gives the text node";
    EXPECT_EQ(bmp->getString(), "123");

    auto* field = as<ui::TextField>(root->getChildByName("field"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "Name");
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 12);

    auto* panel = as<ui::Layout>(root->getChildByName("panel"));
    ASSERT_NE(panel, nullptr);
    // The single background(255, 0, 0, 100) entry sets three things: the solid fill type, the
    // colour and a separate opacity of 100.
    EXPECT_EQ(panel->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 100);
    EXPECT_TRUE(panel->isClippingEnabled());

    auto* list = as<ui::ListView>(root->getChildByName("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ui::ScrollView::Direction::VERTICAL);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 6);
    EXPECT_EQ(list->getGravity(), ui::ListView::Gravity::CENTER_HORIZONTAL);
    // Children of a ListView in the document have to become its items, in document order, and not
    // merely child nodes.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItems().at(0)->getName(), "row1");

    auto* scroll = as<ui::ScrollView>(root->getChildByName("scroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(scroll->getInnerContainerSize(), eng::Size(400, 100));
    // The child is found through the scroll view itself, without asking for the inner container
    // first.
    EXPECT_NE(scroll->getChildByName("inside"), nullptr);

    auto* pages = as<ui::PageView>(root->getChildByName("pages"));
    ASSERT_NE(pages, nullptr);
    // As with the list, child panels are counted as pages.
    EXPECT_EQ(pages->getPageCount(), 2u);

    auto* slider = as<ui::Slider>(root->getChildByName("slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 40);
}

TEST_F(LayoutLoaderTest, MissingPictureLeavesTheNodeWithoutPicture)
{
    LayoutBuilder b;
    // Four ways for a picture to be absent: an image view's file, a frame that a real sheet does
    // not contain, a sprite's file, and a button frame that names no sheet.
    b.root(node("root")
               .child(node("img").type("ImageView").image("pics/nothere.png").size(30, 30))
               .child(node("spr").type("Sprite").imageFrame("nothere.png", "ui/sheet.plist").pos(5, 5))
               .child(node("sprFile").type("Sprite").image("pics/nothere.png"))
               .child(node("btn").type("Button").normal(pictureFrame("gone.png"))));
    save("csb/missing.csb", b);
    Node* root = LayoutLoader::createNode("csb/missing.csb");
    ASSERT_NE(root, nullptr);

    auto* img = as<ui::ImageView>(root->getChildByName("img"));
    ASSERT_NE(img, nullptr);
    EXPECT_FALSE(img->hasTexture());
    // Only the picture is lost. Type, size and position still come from the document, here 30x30.
    EXPECT_EQ(img->getContentSize(), eng::Size(30, 30));
    auto* spr = as<eng::Sprite>(root->getChildByName("spr"));
    ASSERT_NE(spr, nullptr);
    EXPECT_EQ(spr->getTexture(), nullptr);
    EXPECT_EQ(spr->getPosition(), eng::Vec2(5, 5));
    auto* sprFile = as<eng::Sprite>(root->getChildByName("sprFile"));
    ASSERT_NE(sprFile, nullptr);
    EXPECT_EQ(sprFile->getTexture(), nullptr);
    auto* btn = as<ui::Button>(root->getChildByName("btn"));
    ASSERT_NE(btn, nullptr);
    EXPECT_FALSE(btn->hasNormalTexture());
}

TEST_F(LayoutLoaderTest, MissingOrBrokenFilesGiveNullAndAreLoggedOnce)
{
    struct Case {
        const char* file;
        const char* content; // null: no file
    };
    // The cases run from no file at all, through text that is not JSON or stops halfway, to valid
    // JSON of the wrong shape: an array at the top, no root, or a root that is a number. The last
    // file has zero bytes.
    const Case cases[] = {
        {"csb/absent.csb", nullptr},
        {"csb/garbage.csb", "<?xml not json"},
        {"csb/truncated.csb", "{\"root\": {\"name\": \"a\", \"children\": [ {"},
        {"csb/array.csb", "[1, 2, 3]"},
        {"csb/noroot.csb", "{\"format\": \"eng-layout\"}"},
        {"csb/rootnotobject.csb", "{\"root\": 5}"},
        {"csb/empty.csb", ""},
    };
    eng::test::LogRecorder logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The absent case skips the write, so its file never comes into being.
        if (c.content)
            eng::test::writeBytes(host.writableFile(c.file), c.content);
        EXPECT_EQ(LayoutLoader::createNode(c.file), nullptr);
        // The repeat must fail in the same way without adding a log line.
        EXPECT_EQ(LayoutLoader::createNode(c.file), nullptr);
        EXPECT_EQ(LayoutLoader::createTimeline(c.file), nullptr);
        EXPECT_TRUE(LayoutLoader::getLayoutSheets(c.file).empty());
        // Two node loads, one timeline load and one sheet query on the same bad file add up to a
        // single message.
        EXPECT_EQ(logs.count(std::string("LayoutLoader: ") + c.file), 1);
    }
}

// Nodes inside each other through "children", levels deep, the innermost named "last".
std::string nestedNodes(int levels)
{
    // nestedNodes(1) gives {"root": {"name": "n", "children": [{"name": "last"}]}}. Each level
    // opens an object and an array, two steps of JSON nesting, which is why the caller halves its
    // depth.
    std::string text = "{\"root\": ";
    for (int i = 0; i < levels; ++i)
        text += "{\"name\": \"n\", \"children\": [";
    text += "{\"name\": \"last\"}";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "}";
}

TEST_F(LayoutLoaderTest, DocumentsNestedTooDeepAreBrokenNotACrash)
{
    // Large enough that a reader recursing once per bracket without a limit would be likely to
    // exhaust the stack.
    const int deep = 200000;
    // The depth sits in three places: under a key the layout does not use, in real child nodes,
    // and in the timeline. The timeline's brackets are never closed, so the depth limit has to
    // stop the reader before it reaches the end of the text.
    const std::pair<const char*, std::string> cases[] = {
        {"csb/deepvalue.csb", "{\"root\": {\"name\": \"r\", \"extra\": " + std::string(deep, '[') +
                                  std::string(deep, ']') + "}}"},
        {"csb/deepnodes.csb", nestedNodes(deep / 2)},
        {"csb/deeptimeline.csb", "{\"root\": {}, \"timeline\": " + std::string(deep, '[') + "}"},
    };
    eng::test::LogRecorder logs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        eng::test::writeBytes(host.writableFile(c.first), c.second);
        EXPECT_EQ(LayoutLoader::createNode(c.first), nullptr);
        EXPECT_EQ(LayoutLoader::createTimeline(c.first), nullptr);
        EXPECT_TRUE(LayoutLoader::getLayoutSheets(c.first).empty());
        // The expected text includes the reason, so a general parse error would not pass.
        EXPECT_EQ(logs.count(std::string("LayoutLoader: ") + c.first + ": not a layout document (JSON nested deeper"), 1);
    }

    // Fifty levels make 102 nested JSON values: the outer object, an object and an array per
    // level, and the innermost node. The depth limit must leave room for that.
    eng::test::writeBytes(host.writableFile("csb/fifty.csb"), nestedNodes(50));
    Node* root = LayoutLoader::createNode("csb/fifty.csb");
    ASSERT_NE(root, nullptr) << "a deep but real tree still reads";
    EXPECT_NE(eng::test::findAll(root, "last").size(), 0u);
}

TEST_F(LayoutLoaderTest, WrongValueTypesKeepDefaults)
{
    // Nearly every value has the wrong type, length or range, yet the document itself is valid
    // JSON with an object as root, so a tree must come back.
    eng::test::writeBytes(host.writableFile("csb/odd.csb"),
                         "{\"root\": {\"name\": 5, \"tag\": \"x\", \"position\": \"abc\", \"scale\": [1],"
                         " \"opacity\": 999, \"children\": [7, {\"type\": \"Gizmo\", \"name\": \"g\"},"
                         " {\"name\": \"ok\", \"position\": [1, 2, 3]}]}}");
    Node* root = LayoutLoader::createNode("csb/odd.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "");
    // The string "x" is not a tag, so the node keeps -1, the value for no tag.
    EXPECT_EQ(root->getTag(), -1);
    EXPECT_EQ(root->getPosition(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(root->getScaleX(), 1);
    EXPECT_EQ(root->getOpacity(), 255u) << "clamped";
    // The bare number 7 in the list is dropped, which leaves two of the three entries.
    ASSERT_EQ(root->getChildren().size(), 2u);
    EXPECT_EQ(root->getChildByName("g")->getChildren().size(), 0u) << "an unknown type loads as Node";
    // The third component is ignored: [1, 2, 3] gives (1, 2).
    EXPECT_EQ(root->getChildByName("ok")->getPosition(), eng::Vec2(1, 2));
}

TEST_F(LayoutLoaderTest, NestedLayoutBringsItsTreeAndTimeline)
{
    LayoutBuilder inner;
    inner.root(node("badgeRoot").type("Node").actionTag(1).child(node("glow").type("Sprite").actionTag(2)))
        .duration(10)
        .clip("pulse", 0, 10);
    // Moves the glow from x 0 to x 50 in ten frames, so its position later tells whether a nested
    // timeline has run.
    inner.track(2, "position").key(0, {0, 0}).key(10, {50, 0});
    save("csb/badge.csb", inner);

    LayoutBuilder outer;
    // The badge carries action tag 2, the same number the glow has inside the nested file. The two
    // must not be mixed up when the outer timeline looks for its target.
    outer.root(node("root").child(node("badge").type("Nested").file("csb/badge.csb").tag(44).actionTag(2)
                                      .pos(100, 200).child(node("extra").type("Node")))
                   .child(node("playing").type("Nested").file("csb/badge.csb").autoPlay(true))
                   .child(node("ghost").type("Nested").file("csb/none.csb").pos(3, 4)))
        .duration(10);
    outer.track(2, "opacity").key(0, 255).key(10, 0);
    save("csb/outer.csb", outer);

    Node* root = LayoutLoader::createNode("csb/outer.csb");
    ASSERT_NE(root, nullptr);
    Node* badge = root->getChildByName("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getTag(), 44);
    EXPECT_EQ(badge->getPosition(), eng::Vec2(100, 200));
    // The nested node takes the place of the inner root, so "badgeRoot" does not appear as a
    // child. The inner children come first and the child added by the outer document follows.
    ASSERT_EQ(badge->getChildren().size(), 2u);
    Node* glow = badge->getChildByName("glow");
    ASSERT_NE(as<eng::Sprite>(glow), nullptr);
    EXPECT_EQ(badge->getChildren().at(1)->getName(), "extra");

    // The nested timeline runs on the nested root, tagged with its tag, paused at frame 0.
    auto* innerTimeline = dynamic_cast<Timeline*>(badge->getActionByTag(44));
    ASSERT_NE(innerTimeline, nullptr);
    EXPECT_FALSE(innerTimeline->isPlaying());
    EXPECT_TRUE(innerTimeline->isAnimationInfoExists("pulse"));

    // This one is judged by the movement of its glow further down, as its document entry has
    // autoPlay set.
    Node* playingGlow = root->getChildByName("playing")->getChildByName("glow");
    ASSERT_NE(playingGlow, nullptr);

    Node* ghost = root->getChildByName("ghost");
    ASSERT_NE(ghost, nullptr) << "a missing nested file leaves a plain node";
    EXPECT_EQ(ghost->getPosition(), eng::Vec2(3, 4));

    // The outer timeline's action tag 2 is the nested root itself, not the glow inside it.
    Timeline* outerTimeline = LayoutLoader::createTimeline("csb/outer.csb");
    ASSERT_NE(outerTimeline, nullptr);
    host.add(root);
    // createTimeline returns an action that belongs to no tree yet. Running it on the root gives
    // it the nodes to act on, and only then is it started.
    root->runAction(outerTimeline);
    outerTimeline->gotoFrameAndPlay(0, false);
    // Ten frames cover the outer fade from 255 to 0 and, at the same time, the auto-played glow's
    // way from 0 to 50.
    host.step(10);
    EXPECT_EQ(badge->getOpacity(), 0);
    // Would be 0 if tag 2 had been matched inside the nested file.
    EXPECT_EQ(glow->getOpacity(), 255);
    EXPECT_FLOAT_EQ(glow->getPositionX(), 0) << "paused nested timeline";
    EXPECT_FLOAT_EQ(playingGlow->getPositionX(), 50) << "auto-played nested timeline";

    // A paused nested timeline can still be started later by clip name.
    innerTimeline->play("pulse", false);
    host.step(10);
    EXPECT_FLOAT_EQ(glow->getPositionX(), 50);
}

// The action tags and nested marks a layout gives its nodes live as long as the nodes.
TEST_F(LayoutLoaderTest, ANodesLayoutDataGoesWithTheNode)
{
    LayoutBuilder inner;
    inner.root(node("badgeRoot").type("Node").actionTag(1).child(node("glow").type("Sprite").actionTag(2)))
        .duration(10);
    inner.track(2, "opacity").key(0, 255).key(10, 0);
    save("csb/badge.csb", inner);
    LayoutBuilder outer;
    // Four kinds of tagged node: a nested root, a Panel, a plain Node with a track, and a plain
    // Node whose tag no track uses.
    outer.root(node("root").child(node("badge").type("Nested").file("csb/badge.csb").actionTag(3))
                   .child(node("panel").type("Panel").actionTag(4))
                   .child(node("plain").type("Node").actionTag(5))
                   .child(node("idle").type("Node").actionTag(6)))
        .duration(10);
    outer.track(5, "opacity").key(0, 255).key(10, 0);
    save("csb/outer.csb", outer);

    // The counter is global, so the checks below are relative to this starting value.
    const std::size_t before = eng::getLayoutDataCount();
    // Holding the root and later the glow by RefPtr lets the test choose when each is let go.
    eng::RefPtr<Node> root(LayoutLoader::createNode("csb/outer.csb"));
    ASSERT_NE(root.get(), nullptr);
    Node* badge = root->getChildByName("badge");
    ASSERT_NE(badge, nullptr);
    eng::RefPtr<Node> glow(badge->getChildByName("glow"));
    ASSERT_NE(glow.get(), nullptr);
    Node* plain = root->getChildByName("plain");
    // The panel and "idle" add no entry. The panel still reports its tag, as the check below
    // shows, while the idle node's tag is not used by the timeline.
    EXPECT_EQ(eng::getLayoutDataCount(), before + 3) << "the nested root, the glow and the plain node";
    EXPECT_EQ(eng::getLayoutActionTag(plain), 5);
    EXPECT_EQ(eng::getLayoutActionTag(root->getChildByName("panel")), 4);
    EXPECT_TRUE(eng::isNestedLayoutRoot(badge));

    // Tag 0 means no tag and removes the entry; a non-zero tag creates it again, so the count goes
    // from 3 to 2 and back to 3.
    eng::setLayoutActionTag(plain, 0);
    EXPECT_EQ(eng::getLayoutDataCount(), before + 2);
    eng::setLayoutActionTag(plain, 6);
    EXPECT_EQ(eng::getLayoutDataCount(), before + 3);

    // The tree is shown and taken off the screen; the glow, still held, keeps its tag until it
    // goes too.
    host.add(root.get());
    host.step();
    // The scene's reference and the test's own both have to go before the tree can be destroyed.
    // The count is taken after one more step.
    root->removeFromParent();
    root.reset();
    host.step();
    // The one remaining entry is the glow's, since its RefPtr outlives the tree.
    EXPECT_EQ(eng::getLayoutDataCount(), before + 1);
    EXPECT_EQ(eng::getLayoutActionTag(glow.get()), 2);
    glow.reset();
    EXPECT_EQ(eng::getLayoutDataCount(), before);
}

TEST_F(LayoutLoaderTest, SelfNestingIsCut)
{
    LayoutBuilder b;
    // The file names itself as its own nested layout, so building it without a check would never
    // end.
    b.root(node("root").child(node("again").type("Nested").file("csb/loop.csb")));
    save("csb/loop.csb", b);
    Node* root = LayoutLoader::createNode("csb/loop.csb");
    ASSERT_NE(root, nullptr);
    Node* again = root->getChildByName("again");
    ASSERT_NE(again, nullptr) << "the nested node stays, empty";
    // Zero children shows that the cut comes at the first repeat; one further round would have put
    // another "again" in here.
    EXPECT_EQ(again->getChildren().size(), 0u);
}

TEST_F(LayoutLoaderTest, TimelineFromFilePlaysClipsWithEventsOnNamedNodes)
{
    LayoutBuilder b;
    b.root(node("root").child(node("imgCenter").type("ImageView").actionTag(10))
               .child(node("txtPrice").type("Text").actionTag(11).visible(false)))
        .duration(60)
        .clip("appear", 0, 20)
        .clip("disappear", 30, 40);
    // The easing shapes the way between the keys but not its end, so the position at frame 20 is
    // exactly (200, 100).
    b.track(10, "position").key(0, {0, 0}, true, "quadOut").key(20, {200, 100});
    b.track(10, "scale").key(0, 0.5).key(20, 1.0);
    b.track(11, "visible").key(0, false).key(15, true);
    // The second picture key is at frame 30, outside "appear" and on the first frame of
    // "disappear", so each clip shows its own picture.
    b.track(10, "frame").key(0, pictureFrame("item.png", "ui/sheet.plist")).key(30, pictureFile("pics/center.png"));
    b.event(11, 15, "ShowPrice").event(10, 15, "PlaySound").event(10, 40, "key_1");
    save("interfaces/Anim.csb", b);

    Node* root = LayoutLoader::createNode("interfaces/Anim.csb");
    ASSERT_NE(root, nullptr);
    Timeline* timeline = LayoutLoader::createTimeline("interfaces/Anim.csb");
    ASSERT_NE(timeline, nullptr);
    // Each call returns a new timeline, as createNode returns a new tree.
    EXPECT_NE(LayoutLoader::createTimeline("interfaces/Anim.csb"), timeline);
    EXPECT_EQ(timeline->getDuration(), 60);
    host.add(root);
    root->runAction(timeline);

    std::vector<std::string> events;
    // The callback keeps a reference to the local list, so no frame may be stepped once the list
    // is gone.
    timeline->setFrameEventCallFunc([&](eng::Frame* f) { events.push_back(f->getEvent() + ":" + f->getNode()->getName()); });
    auto* center = as<ui::ImageView>(root->getChildByName("imgCenter"));
    Node* price = root->getChildByName("txtPrice");
    // play() applies the clip's first frame at once: the scale and picture checked next are right
    // before any step.
    timeline->play("appear", false);
    EXPECT_FLOAT_EQ(center->getScaleX(), 0.5f);
    EXPECT_EQ(center->getTextureFile(), "item.png");
    // Five frames more than the clip needs. It must stop at 20 and neither repeat its events nor
    // run on to the picture key at 30.
    host.step(25);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(center->getPosition(), eng::Vec2(200, 100));
    EXPECT_EQ(center->getScaleX(), 1.0f);
    EXPECT_TRUE(price->isVisible());
    // Both events are on frame 15. They arrive with imgCenter first although ShowPrice was added
    // first, so the order does not follow the event() calls.
    EXPECT_EQ(events, (std::vector<std::string>{"PlaySound:imgCenter", "ShowPrice:txtPrice"}));

    events.clear();
    timeline->play("disappear", false);
    EXPECT_EQ(center->getTextureFile(), "pics/center.png");
    // Ten steps lead from 30 to 40, and the event on the clip's last frame still fires.
    host.step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"key_1:imgCenter"}));
}

TEST_F(LayoutLoaderTest, LayoutSheetsListsEverySheetOnce)
{
    LayoutBuilder inner;
    // Uses ui/sheet.plist again, which the outer document also names, to check that it is not
    // listed twice.
    inner.sheet("ui/inner.plist").root(node("r").child(node("s").type("Sprite").imageFrame("a.png", "ui/sheet.plist")));
    save("csb/inner.csb", inner);
    LayoutBuilder b;
    b.sheet("ui/common.plist")
        .root(node("root")
                  .child(node("img").type("ImageView").imageFrame("item.png", "ui/sheet.plist"))
                  .child(node("btn").type("Button").normal(pictureFrame("b.png", "ui/buttons.plist")))
                  .child(node("nest").type("Nested").file("csb/inner.csb")))
        .duration(10);
    b.track(1, "frame").key(0, pictureFrame("f.png", "ui/anim.plist"));
    save("csb/sheets.csb", b);
    // The order is the document's own sheet list, then the tree from top to bottom with a nested
    // file's sheets in the nested node's place, then the timeline. The fixture writes
    // ui/sheet.plist alone, so the other sheets need not exist to be listed.
    EXPECT_EQ(LayoutLoader::getLayoutSheets("csb/sheets.csb"),
              (std::vector<std::string>{"ui/common.plist", "ui/sheet.plist", "ui/buttons.plist", "ui/inner.plist",
                                        "ui/anim.plist"}));
}

// dumpTree with what it leaves out: layout action tags, nested roots, the rest of the geometry and
// look, running actions (nested timelines) and pictures.
void dumpLayoutData(Node* n, std::ostringstream& out)
{
    const eng::Color3B& c = n->getColor();
    // Opacity and colour parts are cast to int because byte values would be streamed as
    // characters.
    out << n->getName() << " act=" << eng::getLayoutActionTag(n) << " nested=" << eng::isNestedLayoutRoot(n) << "/"
        << eng::getNestedLayoutInnerActionTag(n) << " anchor=" << n->getAnchorPoint().x << "," << n->getAnchorPoint().y
        << " scale=" << n->getScaleX() << "," << n->getScaleY() << " rot=" << n->getRotation()
        << " op=" << int(n->getOpacity()) << " rgb=" << int(c.r) << "," << int(c.g) << "," << int(c.b)
        << " z=" << n->getLocalZOrder() << " actions=" << n->getNumberOfRunningActions();
    if (auto* image = dynamic_cast<ui::ImageView*>(n))
        out << " image=" << image->getTextureFile();
    out << "\n";
    // Children follow their parent in order, so two dumps are equal only if the trees also agree
    // in child order.
    for (Node* child : n->getChildren())
        dumpLayoutData(child, out);
}

std::string fullDump(Node* root)
{
    std::ostringstream out;
    // dumpLayoutData dereferences its node, so a null root must not reach it.
    if (root)
        dumpLayoutData(root, out);
    return eng::test::dumpTree(root) + out.str();
}

// Adds a cell document whose root name and duration vary with the arguments. A loaded tree or
// timeline thus shows which version of the file it was built from.
class LayoutCacheTest : public LayoutLoaderTest {
protected:
    // A cell with a sheet, pictures, a timeline and a nested badge with a timeline of its own.
    void saveCell(const std::string& file, const std::string& rootName, int duration)
    {
        LayoutBuilder badge;
        badge.root(node("badgeRoot").actionTag(1).child(node("glow").type("Sprite").actionTag(2)))
            .duration(10)
            .clip("pulse", 0, 10);
        badge.track(2, "position").key(0, {5, 0}).key(10, {50, 0});
        badge.track(1, "scale").key(0, 1.0).key(10, 2.0);
        save("csb/cellbadge.csb", badge);

        LayoutBuilder cell;
        // The cell lists the sheet itself, as Image_1 names a frame without saying which sheet it
        // belongs to.
        cell.sheet("ui/sheet.plist")
            .root(node(rootName).size(64, 64).child(
                node("Panel_1").type("Panel").anchor(0.5, 0.5).size(64, 64).actionTag(7)
                    .child(node("Image_1").type("ImageView").imageFrame("item.png").scale(0.5).actionTag(8))
                    .child(node("Text_1").type("Text").text("0").opacity(128).z(3))
                    .child(node("badge").type("Nested").file("csb/cellbadge.csb").tag(44).actionTag(9).pos(3, 4))))
            .duration(duration);
        // The last keys move with the duration, so the tracks span the whole timeline whatever
        // length is asked for.
        cell.track(8, "rotation").key(0, 0.0).key(duration, 90.0);
        cell.track(9, "opacity").key(0, 255).key(duration, 0);
        save(file, cell);
    }

    std::string dumpOf(const std::string& file)
    {
        Node* root = LayoutLoader::createNode(file);
        // The word "null" stands for a failed load, so a comparison fails cleanly instead of
        // touching a missing tree.
        return root ? fullDump(root) : "null";
    }

    static int durationOf(const std::string& file)
    {
        Timeline* timeline = LayoutLoader::createTimeline(file);
        // -1 stands for no timeline, the value the steps for broken and removed files expect.
        return timeline ? timeline->getDuration() : -1;
    }
};

TEST_F(LayoutCacheTest, LaterBuildsAreTheSameTreeFromTheParsedDocument)
{
    saveCell("csb/cell.csb", "cellA", 20);
    const std::string first = dumpOf("csb/cell.csb");
    ASSERT_NE(first, "null");
    ASSERT_NE(first.find("glow"), std::string::npos) << first;
    // act=9 is the tag from the cell, while nested=1/1 means a nested root whose inner document
    // gave it tag 1. actions=1 is the badge's own timeline.
    ASSERT_NE(first.find("badge act=9 nested=1/1 anchor=0,0 scale=1,1 rot=0 op=255 rgb=255,255,255 z=0 actions=1"),
              std::string::npos) << first;
    EXPECT_EQ(dumpOf("csb/cell.csb"), first);
    EXPECT_EQ(durationOf("csb/cell.csb"), 20);

    // Same bytes count, same inode, same modification time: the file is taken as unchanged, so a
    // build that still shows "cellA" did not read it.
    const std::string path = host.writableFile("csb/cell.csb");
    // Read before the rewrite so that it can be put back afterwards.
    const auto mtime = std::filesystem::last_write_time(path);
    std::string text = eng::test::readText(path);
    // Both names have five letters, so the file size stays the same. If "cellA" were not found,
    // replace() would throw rather than leave the text unchanged.
    text.replace(text.find("cellA"), 5, "cellB");
    {
        // Opening with trunc rewrites the file in place. The surrounding block closes the stream
        // before the time is restored; a later flush would set a new time again.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::filesystem::last_write_time(path, mtime);
    EXPECT_EQ(dumpOf("csb/cell.csb"), first);
    EXPECT_EQ(LayoutLoader::getLayoutSheets("csb/cell.csb"), (std::vector<std::string>{"ui/sheet.plist"}));

    LayoutLoader::destroyInstance();
    // The quoted name comes from dumpTree, since dumpLayoutData writes names without quotes.
    EXPECT_NE(dumpOf("csb/cell.csb").find("\"cellB\""), std::string::npos) << "destroyInstance drops the documents";
}

TEST_F(LayoutCacheTest, ChangedRemovedAndShadowedFilesAreReadAnew)
{
    const std::string path = host.writableFile("csb/cell.csb");
    eng::test::TempDir pack;
    // One change to the file or the search paths, with the root name and duration that loads must
    // show afterwards.
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* rootName; // null: no tree
        int duration;
    };
    // The steps build on each other and cannot be reordered: each text replacement looks for the
    // name that an earlier step left in the file.
    const Step steps[] = {
        {"first version", [&] { saveCell("csb/cell.csb", "first", 20); }, "first", 20},
        {"replaced by rename", [&] { saveCell("csb/cell.csb", "second", 30); }, "second", 30},
        {"rewritten in place, new size",
         [&] {
             std::string text = eng::test::readText(path);
             // Six letters become eight, so the file grows by two bytes and the change shows in
             // its size as well.
             text.replace(text.find("second"), 6, "thirdone");
             // The temporary stream is closed at the end of this statement, so the text is on disk
             // before the next load.
             std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
         },
         "thirdone", 30},
        {"a pack folder in front",
         [&] {
             std::string text = eng::test::readText(path);
             // "packcell" is as long as "thirdone", so the size does not give the new file away;
             // the loader has to notice that the name now leads to another file.
             text.replace(text.find("thirdone"), 8, "packcell");
             eng::test::writeText(pack.file("csb/cell.csb"), text);
             eng::Files::getInstance()->addSearchPath(pack.path(), true);
         },
         "packcell", 30},
        {"pack folder gone", [&] { eng::Files::getInstance()->removeSearchPath(pack.path()); }, "thirdone", 30},
        {"broken", [&] { eng::test::writeBytes(path, "{\"root\": [ broken"); }, nullptr, -1},
        {"whole again", [&] { saveCell("csb/cell.csb", "fourth", 40); }, "fourth", 40},
        {"removed", [&] { std::filesystem::remove(path); }, nullptr, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The first build has to notice the change, and the second must give the same answer when
        // nothing has changed since.
        for (int build = 0; build < 2; ++build) {
            Node* root = LayoutLoader::createNode("csb/cell.csb");
            if (!step.rootName) {
                EXPECT_EQ(root, nullptr);
                continue;
            }
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->getName(), step.rootName);
            EXPECT_NE(root->getChildByName("Panel_1"), nullptr);
        }
        // The timeline has to follow the change too, not just the tree. For a broken or removed
        // file this expects -1.
        EXPECT_EQ(durationOf("csb/cell.csb"), step.duration);
    }
}

} // namespace
