#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/files/Files.h"
#include "framework/BaseFunc.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/SheetFrames.h"

namespace {

// The catalogue and the player's props as the models would answer.
class PropPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BaseFunc::destroyInstance();
        BaseFuncServices services;
        services.getPropConf = [this](int id) {
            const auto it = catalogue.find(id);
            return it == catalogue.end() ? VexaPropConf() : it->second;
        };
        services.getUserPropInfo = [this](int id) {
            const auto it = owned.find(id);
            return it == owned.end() ? VexaPropInfo() : it->second;
        };
        services.getUserVipLevel = [this] { return vip; };
        BaseFunc::setServices(services);
    }
    void TearDown() override
    {
        BaseFunc::destroyInstance();
        BaseFunc::setServices(BaseFuncServices());
    }

    VexaPropConf& bubbleConf(int id, int flipped = 1)
    {
        VexaPropConf& conf = catalogue[id];
        conf.prop_id = id;
        conf.prop_type = VEXA_PROP_CHAT_BUBBLE;
        conf.if_flippedX = flipped;
        conf.text_color = eng::Color4B(10, 20, 30, 255);
        for (int i = 0; i < 4; ++i)
            conf.corner_offset[i] = eng::Vec2(static_cast<float>(3 + 2 * i), static_cast<float>(4 + 2 * i));
        return conf;
    }
    static eng::Scale9Sprite* bubble()
    {
        eng::Scale9Sprite* bubble = eng::Scale9Sprite::create();
        bubble->setPreferredSize(eng::Size(180, 80));
        return bubble;
    }
    // A bubble with stand-in corner frames of a made-up prop.
    static eng::Scale9Sprite* bubbleWithCorners(const std::string& prefix)
    {
        for (int i = 0; i < 4; ++i)
            eng::test::addSheetFrame(prefix + std::to_string(i) + ".png", eng::Size(20, 20));
        return bubble();
    }
    static std::vector<eng::Sprite*> corners(eng::Node* bubble)
    {
        std::vector<eng::Sprite*> out;
        for (eng::Node* child : bubble->getChildren())
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child))
                out.push_back(sprite);
        return out;
    }

    eng::test::Host host;
    std::map<int, VexaPropConf> catalogue;
    std::map<int, VexaPropInfo> owned;
    int vip = 0;
};

TEST_F(PropPicturesTest, VipIconNamesStopAtLevelFive)
{
    struct Case {
        int level;
        const char* icon;
        const char* small;
    } cases[] = {
        {0, "common_vip_icon_0.png", "common_vip_icon_s_0.png"},
        {3, "common_vip_icon_3.png", "common_vip_icon_s_3.png"},
        {5, "common_vip_icon_5.png", "common_vip_icon_s_5.png"},
        {7, "common_vip_icon_5.png", "common_vip_icon_s_5.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.icon, BaseFunc::GetVipIconName(c.level));
        EXPECT_EQ(c.small, BaseFunc::GetSmallVipIconName(c.level));
    }
}

TEST_F(PropPicturesTest, VipExperienceTipByKind)
{
    eng::test::addLobbySheets(); // the tips and the VIP icon
    struct Case {
        int kind;
        const char* tip;
        eng::Vec2 icon;
        eng::Vec2 label;
        float kerning;
        float scale;
    } cases[] = {
        {0, "common_vip_exp_tip.png", {127, 42}, {102, 47}, -2, 1},
        {1, "common_vip_exp_tip2.png", {127, 42}, {102, 47}, -2, 1},
        {2, "common_vip_exp_tip3.png", {127, 22}, {104.5f, 26}, 0, 0.765f},
        {9, "common_vip_exp_tip3.png", {127, 22}, {104.5f, 26}, 0, 0.765f},
    };
    for (const Case& c : cases) {
        auto* tip = dynamic_cast<eng::Sprite*>(BaseFunc::CreateVipExpNode(12, c.kind));
        ASSERT_NE(nullptr, tip);
        EXPECT_TRUE(tip->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.tip))) << c.kind;
        EXPECT_TRUE(tip->isCascadeOpacityEnabled());
        ASSERT_EQ(2u, tip->getChildrenCount()) << c.kind;
        eng::Node* icon = tip->getChildren().at(0);
        EXPECT_EQ(c.icon, icon->getPosition()) << c.kind;
        EXPECT_FLOAT_EQ(0.45f, icon->getScaleX());
        auto* label = dynamic_cast<eng::Label*>(tip->getChildren().at(1));
        ASSERT_NE(nullptr, label);
        EXPECT_EQ("+12", label->getString());
        EXPECT_EQ(eng::Vec2(1, 0.5f), label->getAnchorPoint());
        EXPECT_EQ(c.label, label->getPosition()) << c.kind;
        EXPECT_FLOAT_EQ(c.kerning, label->getAdditionalKerning()) << c.kind;
        EXPECT_FLOAT_EQ(c.scale, label->getScaleX()) << c.kind;
    }
}

TEST_F(PropPicturesTest, PropItemsByTypeWithThePlaceholderForTheRest)
{
    eng::test::addLobbySheets(); // bubble 502
    eng::test::addSheetFrames({"avatar_frame_12.png", "Chat_bubble_7.png"}, eng::Size(60, 60));
    catalogue[12].prop_type = VEXA_PROP_AVATAR_FRAME;
    catalogue[13].prop_type = VEXA_PROP_AVATAR_FRAME; // its frame is missing
    bubbleConf(7);
    bubbleConf(502);
    // The sample text's font file only has to exist.
    const std::string fonts = host.writablePath() + "fonts/";
    ASSERT_TRUE(eng::test::writeText(fonts + "images/arialbd.ttf", "ttf"));
    eng::Files::getInstance()->addSearchPath(fonts, true);

    const std::string placeholder = eng::Files::getInstance()->fullPathForFilename("images/lobby_main/icon_unknown.png");
    ASSERT_FALSE(placeholder.empty());
    for (int id : {999, 13}) {
        eng::Node* item = BaseFunc::GetPropItemByID(id);
        ASSERT_EQ(1u, item->getChildrenCount()) << id;
        auto* sprite = dynamic_cast<eng::Sprite*>(item->getChildren().at(0));
        ASSERT_NE(nullptr, sprite);
        EXPECT_NE(std::string::npos, sprite->getTexture()->getPath().find("icon_unknown.png")) << id;
    }
    eng::Node* frame = BaseFunc::GetPropItemByID(12);
    ASSERT_EQ(1u, frame->getChildrenCount());
    EXPECT_EQ(std::string::npos,
              static_cast<eng::Sprite*>(frame->getChildren().at(0))->getTexture()->getPath().find("icon_unknown"));

    struct Case {
        int id;
        eng::Rect insets;
    } cases[] = {{7, {27, 27, 1, 1}}, {502, {27, 36, 1, 1}}};
    for (const Case& c : cases) {
        eng::Node* item = BaseFunc::GetPropItemByID(c.id);
        ASSERT_EQ(2u, item->getChildrenCount()) << c.id;
        auto* bubble = dynamic_cast<eng::Scale9Sprite*>(item->getChildren().at(0));
        ASSERT_NE(nullptr, bubble);
        EXPECT_EQ(c.insets, bubble->getCapInsets()) << c.id;
        EXPECT_EQ(eng::Size(180, 80), bubble->getPreferredSize());
        auto* sample = dynamic_cast<eng::Label*>(item->getChildren().at(1));
        ASSERT_NE(nullptr, sample);
        EXPECT_EQ("hello~", sample->getString());
        EXPECT_EQ(eng::Color4B(10, 20, 30, 255), sample->getTextColor());
    }
}

TEST_F(PropPicturesTest, PropCardShowsTheGrantedPropAndItsTime)
{
    eng::test::addLobbySheets(); // the card and its time tag
    eng::test::addSheetFrame("Chat_bubble_7.png", eng::Size(60, 60));
    catalogue[40].prop_type = VEXA_PROP_CARD;
    bubbleConf(7);
    owned[40].iDuration = 3 * 86400;
    owned[40].stConf.prop_type = VEXA_PROP_CARD;
    owned[40].stConf.prop_id_ori = 7;

    eng::Node* card = BaseFunc::GetPropItemByID(40);
    ASSERT_EQ(3u, card->getChildrenCount());
    eng::Node* item = card->getChildren().at(1);
    EXPECT_FLOAT_EQ(0.75f, item->getScaleX()) << "a bubble is shown larger";
    EXPECT_FLOAT_EQ(8, item->getRotation());
    EXPECT_FLOAT_EQ(10, item->getPosition().y);
    eng::Node* tag = card->getChildren().at(2);
    EXPECT_EQ(eng::Vec2(-53, 63), tag->getPosition());
    ASSERT_EQ(1u, tag->getChildrenCount());
    auto* time = dynamic_cast<eng::Label*>(tag->getChildren().at(0));
    ASSERT_NE(nullptr, time);
    EXPECT_EQ(BaseFunc::SecondsToTimeString3(3 * 86400), time->getString());
    EXPECT_EQ(eng::Vec2(39, 17), time->getPosition());
    EXPECT_FLOAT_EQ(4, time->getRotation());

    // A card granting a card (or itself) shows the placeholder instead of itself again.
    owned[40].stConf.prop_id_ori = 40;
    eng::Node* looped = BaseFunc::GetPropCardByID(40);
    ASSERT_EQ(3u, looped->getChildrenCount());
    EXPECT_FLOAT_EQ(0.65f, looped->getChildren().at(1)->getScaleX());
    EXPECT_EQ(1u, looped->getChildren().at(1)->getChildrenCount());
}

TEST_F(PropPicturesTest, BubbleCornersWithTheMirroredTable)
{
    const float w = 180, h = 80;
    struct Place {
        eng::Vec2 anchor, position;
    };
    // Offsets (3, 4), (5, 6), (7, 8), (9, 10).
    const std::vector<Place> plain = {
        {{0, 1}, {3, h + 4}}, {{1, 1}, {w + 5, h + 6}}, {{1, 0}, {w + 7, 8}}, {{0, 0}, {9, 10}}};
    const std::vector<Place> mirrored = {
        {{1, 1}, {w - 3, h + 4}}, {{0, 1}, {-5, h + 6}}, {{0, 0}, {-7, 8}}, {{1, 0}, {w - 9, 10}}};
    struct Case {
        const char* what;
        int flipped;
        bool mirror;
        const std::vector<Place>* places;
    } cases[] = {
        {"plain", 1, false, &plain},
        {"mirrored", 1, true, &mirrored},
        {"never mirrored", 0, true, &plain},
    };
    for (const Case& c : cases) {
        bubbleConf(7, c.flipped);
        eng::Scale9Sprite* bubble = bubbleWithCorners("Chat_bubble_7_");
        BaseFunc::AddChatBubbleCorner(bubble, 7, 0, c.mirror);
        const std::vector<eng::Sprite*> found = corners(bubble);
        ASSERT_EQ(4u, found.size()) << c.what;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ((*c.places)[i].anchor, found[i]->getAnchorPoint()) << c.what << " corner " << i;
            EXPECT_EQ((*c.places)[i].position, found[i]->getPosition()) << c.what << " corner " << i;
            EXPECT_EQ(c.places == &mirrored, found[i]->isFlippedX()) << c.what << " corner " << i;
        }
    }
}

TEST_F(PropPicturesTest, VipBubbleCornersAndMissingOnes)
{
    // No bubble prop and no VIP level: nothing.
    eng::Scale9Sprite* none = bubbleWithCorners("Chat_bubble_0_");
    BaseFunc::AddChatBubbleCorner(none, 0, 0, true);
    EXPECT_TRUE(corners(none).empty());

    struct Case {
        int vip;
        eng::Vec2 corner0;
    } cases[] = {{3, {-8, 80 + 9}}, {5, {-10, 80 + 11}}};
    eng::test::addLobbySheets(); // the VIP corners
    for (const Case& c : cases) {
        eng::Scale9Sprite* vipBubble = bubble();
        BaseFunc::AddChatBubbleCorner(vipBubble, 0, c.vip, true);
        const std::vector<eng::Sprite*> found = corners(vipBubble);
        ASSERT_EQ(4u, found.size()) << c.vip;
        EXPECT_EQ(c.corner0, found[0]->getPosition()) << c.vip;
        EXPECT_EQ(eng::Vec2(180 + 10, 0), found[2]->getPosition()) << c.vip;
        for (eng::Sprite* corner : found)
            EXPECT_FALSE(corner->isFlippedX()) << "VIP corners are never mirrored";
    }

    // Corners without a picture are left out.
    bubbleConf(8);
    eng::test::addSheetFrame("Chat_bubble_8_1.png", eng::Size(20, 20));
    eng::Scale9Sprite* partial = eng::Scale9Sprite::create();
    partial->setPreferredSize(eng::Size(180, 80));
    BaseFunc::AddChatBubbleCorner(partial, 8, 2, false);
    ASSERT_EQ(1u, corners(partial).size());
    EXPECT_EQ(eng::Vec2(1, 1), corners(partial)[0]->getAnchorPoint());
    BaseFunc::AddChatBubbleCorner(nullptr, 8, 2, false);
}

} // namespace
