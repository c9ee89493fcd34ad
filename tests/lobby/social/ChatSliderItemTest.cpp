/*
 * Builds chat rows from single messages and checks the resulting nodes: bubble picture and size,
 * wrapped text, time label, emote, name line and avatar button. A row is created, added to the
 * scene and read back through its getters or by child name and tag. User state is set before the
 * row is created, since own rows take their decoration from it. Positions are exact and mirrored:
 * own rows count from the right edge of the row, others from the left. The last test calls the
 * static text splitter on its own host.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/RichText.h"
#include "lobby/social/Lobby_ChatSliderItem.h"
#include "scene/VexaUserIcon.h"
#include "support/Host.h"
#include "tests/lobby/social/ChatWindowFixture.h"

namespace {

using chattest::kNoon;
using chattest::kOtherId;
constexpr float kRowWidth = 687;

class ChatSliderItemTest : public chattest::ChatWindowFixture {
protected:
    Lobby_ChatSliderItem* row(const CM_ChatMsgInfo& message)
    {
        Lobby_ChatSliderItem* item = Lobby_ChatSliderItem::create(eng::Size(kRowWidth, 90), message, 0);
        scene()->addChild(item);
        return item;
    }
    static eng::Node* content(Lobby_ChatSliderItem* item) { return item->getChildByName(Lobby_ChatSliderItem::kContentName); }
    // The corner pictures on a bubble.
    static int corners(eng::Node* bubble, int propId)
    {
        // Compares sprite frames, so for 502 it looks for Chat_bubble_502_0.png to
        // Chat_bubble_502_3.png among the direct children; a bubble with one picture in each
        // corner gives 4.
        int count = 0;
        for (int i = 0; i < 4; ++i)
            for (eng::Node* child : bubble->getChildren())
                if (auto* sprite = dynamic_cast<eng::Sprite*>(child))
                    if (sprite->getSpriteFrame() == frame("Chat_bubble_" + std::to_string(propId) + "_" + std::to_string(i) + ".png"))
                        ++count;
        return count;
    }
};

// One decoration case. vip and bubble are put on the message, userVip and userBubble on the
// logged-in user; picture to corners are what the row must show. marginX is the text's left inset,
// marginY the height added to the text in total.
struct BubbleCase {
    const char* name;
    bool own;
    int vip;
    int bubble;
    int userVip;
    int userBubble;
    const char* picture;
    eng::Rect insets;
    eng::Color3B textColor;
    float marginX;
    float marginY;
    int corners; // of bubble 502
};

TEST_F(ChatSliderItemTest, TheBubbleFollowsTheShownDecoration)
{
    // A bubble id wins over the VIP level, and that over the plain picture. Others' messages use
    // the values they carry: the first case stays plain although the user has VIP 5 and bubble
    // 502.
    const std::vector<BubbleCase> cases = {
        {"plain", false, 0, 0, 5, 502, "lobby_chat_bubble_L.png", {16, 30, 1, 1}, {31, 30, 98}, 15, 16, 0},
        {"vip", false, 3, 0, 0, 0, "Chat_bubble_Vip03.png", {27, 27, 1, 1}, {255, 255, 255}, 25, 36, 0},
        {"bubble 502", false, 0, 502, 0, 0, "Chat_bubble_502.png", {27, 36, 1, 1}, {120, 40, 20}, 25, 36, 4},
        {"bubble 503 over vip", false, 2, 503, 0, 0, "Chat_bubble_503.png", {27, 27, 1, 1}, {255, 255, 255}, 25, 36, 0},
        {"own plain", true, 0, 0, 0, 0, "lobby_chat_bubble_R.png", {16, 30, 1, 1}, {31, 30, 98}, 15, 16, 0},
        // An own message shows the user's current bubble, not the one it carries.
        {"own wears 502", true, 0, 503, 0, 502, "Chat_bubble_502.png", {27, 36, 1, 1}, {120, 40, 20}, 25, 36, 4},
        {"own vip", true, 0, 0, 4, 0, "Chat_bubble_Vip04.png", {27, 27, 1, 1}, {255, 255, 255}, 25, 36, 0},
    };
    for (const BubbleCase& c : cases) {
        SCOPED_TRACE(c.name);
        user()->m_iVipLevel = c.userVip;
        user()->m_iEquippedBubble = c.userBubble;
        CM_ChatMsgInfo message = text("a", c.own ? chattest::kOtherId - 1 : kOtherId);
        if (c.own) {
            message.iUserID = user()->m_iUserID;
            // The user's id is put in by hand, so CehckSelf() has to come after it and before the
            // row is created.
            message.CehckSelf();
        }
        message.iVipLevel = c.vip;
        message.iBubbleID = c.bubble;
        Lobby_ChatSliderItem* item = row(message);

        eng::Scale9Sprite* bubble = item->GetBubble();
        ASSERT_NE(nullptr, bubble);
        EXPECT_EQ(frame(c.picture), bubble->getSpriteFrame());
        EXPECT_EQ(c.insets, bubble->getCapInsets());
        const auto* element = static_cast<const eng::ui::RichElementText*>(item->GetText()->getElements().at(0));
        EXPECT_EQ(c.textColor, element->getColor());
        EXPECT_EQ(c.corners, corners(bubble, 502));

        // A one-letter text: the picture plus 8 wide, at least the picture high, the row at least 100.
        const eng::Size picture = bubble->getOriginalSize();
        const float textHeight = item->GetText()->getContentSize().height;
        EXPECT_EQ(picture.width + 8, bubble->getContentSize().width);
        EXPECT_EQ(std::max(textHeight + c.marginY, picture.height), bubble->getContentSize().height);
        // The bubble starts 42 below the top, 90 is the floor and 10 is added last. A bubble 58
        // high gives 42 + 58 + 10 = 110; one of 48 or less gives 100.
        EXPECT_EQ(std::max(42 + bubble->getContentSize().height, 90.0f) + 10, item->GetItemHeight());
        // Others' text sits 5 further right: a plain bubble has it at 20, an own one at 15.
        EXPECT_FLOAT_EQ(c.marginX + (c.own ? 0 : 5), item->GetText()->getPositionX());

        const eng::Vec2 anchor = c.own ? eng::Vec2(1, 1) : eng::Vec2(0, 1);
        EXPECT_EQ(anchor, bubble->getAnchorPoint());
        // Anchored at its top corner on the sender's side, so it grows away from that side: an own
        // bubble ends at 687 - 114 = 573, another's starts at 114.
        EXPECT_EQ(eng::Vec2(c.own ? kRowWidth - 114 : 114, -42), bubble->getPosition());
        eng::Label* time = item->GetTimeLabel();
        EXPECT_EQ(c.own ? eng::Vec2(-4, 2) : eng::Vec2(bubble->getContentSize().width + 10, 2), time->getPosition());
        EXPECT_EQ(c.own ? eng::Vec2(1, 0) : eng::Vec2(0, 0), time->getAnchorPoint());
        item->removeFromParent();
    }
}

TEST_F(ChatSliderItemTest, TheShortestRowIsAHundredAndALongTextWrapsAt450)
{
    Lobby_ChatSliderItem* shortRow = row(text("a"));
    EXPECT_EQ(100, shortRow->GetItemHeight());

    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "word" + std::to_string(i) + " ";
    Lobby_ChatSliderItem* longRow = row(text(words));
    eng::ui::RichText* rich = longRow->GetText();
    EXPECT_GT(rich->getLineCount(), 2u);
    EXPECT_EQ(450, rich->getContentSize().width);
    const float textHeight = rich->getContentSize().height;
    // The long text outgrows both the picture height and the 90 floor, leaving the plain sum: 42
    // above the bubble, the text, 16 margin and 10.
    EXPECT_EQ(42 + textHeight + 16 + 10, longRow->GetItemHeight());
    EXPECT_LE(longRow->GetBubble()->getContentSize().width, 450 + 2 * 15 + 8);
    EXPECT_GT(longRow->GetBubble()->getContentSize().width, 400);
}

TEST_F(ChatSliderItemTest, TheTimeTextCountsTwelveHours)
{
    struct Case {
        int offset; // seconds after midnight UTC
        int zone;
        const char* shown;
    };
    // Midnight stays 00 rather than 12, noon stays 12, and 13:05 becomes 01:05. The last case
    // moves 00:05 UTC by seven hours to 07:05.
    const std::vector<Case> cases = {
        {5 * 60, 0, "00:05am"},           {11 * 3600 + 59 * 60, 0, "11:59am"}, {12 * 3600 + 30 * 60, 0, "12:30pm"},
        {13 * 3600 + 5 * 60, 0, "01:05pm"}, {23 * 3600 + 59 * 60, 0, "11:59pm"},
        {5 * 60, 7 * 3600, "07:05am"}, // local time
    };
    const int midnight = kNoon - 12 * 3600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        host.setTimeZoneOffset(c.zone);
        EXPECT_EQ(c.shown, Lobby_ChatSliderItem::TimeText(midnight + c.offset));
        CM_ChatMsgInfo message = text("hello");
        message.iTime = midnight + c.offset;
        Lobby_ChatSliderItem* item = row(message);
        EXPECT_EQ(c.shown, item->GetTimeLabel()->getString());
        item->removeFromParent();
    }
}

TEST_F(ChatSliderItemTest, AnEmoteShowsItsAnimationInABubbleOrTheBubbleOnly)
{
    struct Case {
        int face;
        bool own;
        const char* emote; // null: the bubble only
    };
    // Faces 9 and 199 have no animation, yet their rows keep the same bubble and the same height
    // of 160.
    const std::vector<Case> cases = {
        {104, false, "eff_spine_a_ex_angry"}, {0, false, "eff_spine_a_ex_scorn"}, {8, true, "eff_spine_a_ex_time"},
        {9, false, nullptr},                  {199, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        CM_ChatMsgInfo message = emote(c.face, c.own ? user()->m_iUserID : kOtherId);
        Lobby_ChatSliderItem* item = row(message);
        EXPECT_EQ(160, item->GetItemHeight());
        ASSERT_NE(nullptr, item->GetBubble());
        EXPECT_EQ(eng::Size(128, 100), item->GetBubble()->getContentSize());
        EXPECT_EQ(nullptr, item->GetText());
        // An emote bubble hangs on a holder node, so the row position is read from its parent: 687
        // - 169 = 518 for an own message.
        eng::Node* holder = item->GetBubble()->getParent();
        EXPECT_EQ(eng::Vec2(c.own ? kRowWidth - 169 : 169, -97), holder->getPosition());
        if (c.emote) {
            ASSERT_NE(nullptr, item->GetEmote());
            EXPECT_EQ(c.emote, item->GetEmote()->getName());
            EXPECT_FLOAT_EQ(0.7f, item->GetEmote()->getScale());
        } else {
            EXPECT_EQ(nullptr, item->GetEmote());
        }
        // 138 is the bubble width of 128 plus the 10 also used beside a text bubble; the own side
        // uses -10, not the -4 of text rows.
        EXPECT_EQ(c.own ? eng::Vec2(-10, 2) : eng::Vec2(138, 2), item->GetTimeLabel()->getPosition());
        item->removeFromParent();
    }
}

TEST_F(ChatSliderItemTest, TheNameRowShowsVipGenderAndACutName)
{
    CM_ChatMsgInfo other = text("hi", kOtherId, "A very long nickname that goes on and on");
    other.iVipLevel = 2;
    other.iSex = 1;
    // The local name hides the helper row(), hence this->row() here and below.
    eng::Node* row = content(this->row(other));
    auto* name = static_cast<eng::Label*>(row->getChildByTag(Lobby_ChatSliderItem::kNameTag));
    ASSERT_NE(nullptr, name);
    EXPECT_LE(name->getContentSize().width, 200);
    // The badge is at 132, the gender picture 35 further at 167, the name another 20 on at 187.
    EXPECT_EQ(eng::Vec2(132 + 35 + 20, -24), name->getPosition());
    EXPECT_EQ(eng::Color4B(225, 132, 0, 255), name->getTextColor());
    auto* gender = static_cast<eng::Sprite*>(row->getChildByName("sprGender"));
    EXPECT_EQ(frame("lobby_chat_female.png"), gender->getSpriteFrame());
    EXPECT_EQ(eng::Vec2(132 + 35, -24), gender->getPosition());
    EXPECT_EQ(eng::Vec2(132, -24), row->getChildByName("sprVip")->getPosition());
    EXPECT_EQ(eng::Vec2(57, -46), row->getChildByTag(Lobby_ChatSliderItem::kAvatarTag)->getPosition());

    // Own: the user's VIP and gender, the badge left of the right-anchored name.
    user()->m_iVipLevel = 1;
    user()->m_iSex = 0;
    CM_ChatMsgInfo mine = text("hi", user()->m_iUserID, "stale");
    mine.iVipLevel = 1;
    Lobby_ChatSliderItem* own = this->row(mine);
    eng::Node* ownRow = content(own);
    auto* ownName = static_cast<eng::Label*>(ownRow->getChildByTag(Lobby_ChatSliderItem::kNameTag));
    EXPECT_EQ("Me", ownName->getString());
    EXPECT_EQ(eng::Vec2(kRowWidth - 122 - 20, -24), ownName->getPosition());
    EXPECT_EQ(eng::Vec2(1, 0.5f), ownName->getAnchorPoint());
    // The name ends at 545, so the badge moves with its width: a name 100 wide puts it at 545 -
    // 125 = 420.
    EXPECT_EQ(eng::Vec2(ownName->getPositionX() - (ownName->getContentSize().width + 25), -24),
              ownRow->getChildByName("sprVip")->getPosition());
    EXPECT_EQ(frame("lobby_chat_male.png"), static_cast<eng::Sprite*>(ownRow->getChildByName("sprGender"))->getSpriteFrame());
    EXPECT_EQ(eng::Vec2(kRowWidth - 57, -46), ownRow->getChildByTag(Lobby_ChatSliderItem::kAvatarTag)->getPosition());
}

TEST_F(ChatSliderItemTest, ATappedAvatarReportsItsMessageAndASystemLineBuildsNothing)
{
    Lobby_ChatSliderItem* item = row(text("hi"));
    std::vector<int> tapped;
    // Set after the row is built, so the button has to look the callback up when tapped.
    item->SetCallBackInfo([&](CM_ChatMsgInfo& message, const eng::Vec2&) { tapped.push_back(message.iUserID); });
    auto* button = dynamic_cast<eng::ui::Widget*>(content(item)->getChildByTag(Lobby_ChatSliderItem::kAvatarButtonTag));
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(host.click(button));
    EXPECT_EQ(std::vector<int>{kOtherId}, tapped);

    CM_ChatMsgInfo system = text("notice");
    system.iType = CM_ChatMsgInfo::kSystemKind;
    Lobby_ChatSliderItem* line = row(system);
    // Counts as built although it has no content, and keeps the 90 given to create() without the
    // extra 10.
    EXPECT_TRUE(line->IsBuilt());
    EXPECT_EQ(nullptr, content(line));
    EXPECT_EQ(90, line->GetItemHeight());
}

TEST(ChatSliderItemCutTest, CutStringLabelSplitsByCharacters)
{
    // This test has no fixture, so it starts its own host before text is measured.
    eng::test::Host host;
    std::vector<std::string> lines;
    // The escapes are a two-byte and a three-byte UTF-8 character; joining the pieces must give
    // the same bytes back.
    Lobby_ChatSliderItem::CutStringLabel(lines, "abcdefghij\xC3\xA9\xE4\xB8\x80xyz", 40, 20, "arial");
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines)
        joined += line;
    EXPECT_EQ("abcdefghij\xC3\xA9\xE4\xB8\x80xyz", joined);
    // lines still holds the pieces of the first call, so an empty result shows that they are
    // cleared.
    Lobby_ChatSliderItem::CutStringLabel(lines, "", 40, 20, "arial");
    EXPECT_TRUE(lines.empty());
}

} // namespace
