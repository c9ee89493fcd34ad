/*
 * Drives the seat badge and the player detail panel of the Ludo table on a test stage and checks
 * what they show and report. The fixture supplies the table data and two recording callbacks, game
 * and ludo, which note each call as a short text such as "details:3". A test sets the seat count
 * first, then fills seats, creates the widget, and moves time forward with host.stepSeconds, so
 * countdowns, rolls and fades can be checked just before and just after they are due. Taking the
 * calls from game also empties its list, so the next check sees new calls only.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/GLView.h"
#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "games/ludo/Ludo_PlayerDetail.h"
#include "games/ludo/Ludo_PlayerInfo.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"
#include "support/SheetFrames.h"
#include "tests/games/ludo/LudoScreenFixture.h"

namespace ludoscreens {
namespace {

using eng::test::find;
using ns_ludo::Ludo_PlayerInfo;

class LudoSeatTest : public LudoScreenFixture {
protected:
    // Builds a badge for a client seat and connects it to both recorders. The self flag marks the
    // local player's seat, on which the countdown sounds and auto play depend.
    Ludo_PlayerInfo* badge(int clientSeat, int self)
    {
        Ludo_PlayerInfo* widget = Ludo_PlayerInfo::create();
        host.add(widget);
        widget->InitPlayerInfo(clientSeat, self, &game, &ludo);
        return widget;
    }
    // A missing label gives "?", so the comparison fails with a readable message instead of a null
    // access.
    std::string text(Ludo_PlayerInfo* widget, const char* name) const
    {
        auto* label = dynamic_cast<eng::ui::Text*>(find(widget->GetRoot(), std::string("Panel_1/") + name));
        return label ? label->getString() : "?";
    }
    // Looks at direct children only and wants both the name and the type to match, so a plain node
    // with the same name is not counted.
    template <class T>
    static int countChildren(eng::Node* parent, const std::string& name)
    {
        int n = 0;
        for (eng::Node* child : parent->getChildren())
            n += child->getName() == name && dynamic_cast<T*>(child) ? 1 : 0;
        return n;
    }
};

// Two seats use places 3 and 1, so the opponent sits diagonally across; at four seats the place
// equals the seat number. A seat outside the table gives place -1 and the position (0, 0).
TEST_F(LudoSeatTest, UiPositionsAndBadgePlacesForTwoAndFourSeats)
{
    struct Case {
        int seats;
        int seat;
        int uiPos;
        eng::Vec2 badge;
        eng::Vec2 detail;
    } cases[] = {
        {2, 0, 3, {-288, 456}, {-234, 74}}, {2, 1, 1, {288, -402}, {288, -402}}, {2, 2, -1, {0, 0}, {0, 0}},
        {4, 0, 0, {288, 456}, {-116, 74}},  {4, 1, 1, {288, -402}, {288, -402}}, {4, 2, 2, {-288, -402}, {-288, -372}},
        {4, 3, 3, {-288, 456}, {-234, 74}}, {4, 4, -1, {0, 0}, {0, 0}},          {4, -1, -1, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // The seat count has to be set before the lookups: they take just a seat and get the table
        // size from the shared state. Seat 0 is at place 3 with two seats and at place 0 with
        // four.
        setSeats(c.seats, c.seats == 2 ? 107 : 108);
        EXPECT_EQ(Ludo_PlayerInfo::GetUIPos(c.seat), c.uiPos) << c.seats << " seats, seat " << c.seat;
        EXPECT_EQ(Ludo_PlayerInfo::GetPosition(c.seat), c.badge) << c.seats << " seats, seat " << c.seat;
        EXPECT_EQ(Ludo_PlayerInfo::GetDetailPosition(c.seat), c.detail) << c.seats << " seats, seat " << c.seat;
    }
}

TEST_F(LudoSeatTest, FillingShowsNameCoinsAvatarAndRobotMarkAtTheSeatsPlace)
{
    // The first row shows that 12345 coins are cut, not rounded up, to 12.34K; the last shows that
    // a negative amount appears as 0. User id 0 replaces the name Anna with User but keeps an
    // avatar, while id 101 keeps the name and has no avatar.
    struct Case {
        int userId;
        long long coins;
        bool avatar;
        const char* name;
        const char* money;
    } cases[] = {
        {777, 12345, true, "Anna", "12.34K"}, {101, 5, false, "Anna", "5"}, {0, 0, true, "User", "0"},
        {778, -40, true, "Anna", "0"},
    };
    setSeats(4, 108);
    for (const Case& c : cases) {
        QZA_PlayerNode* player = seat(3, c.userId, "Anna");
        player->lCoins = c.coins;
        player->cTuoGuan = 1;
        Ludo_PlayerInfo* widget = badge(2, 0);
        widget->SetPlayerInfo(player);
        EXPECT_EQ(widget->GetUserIcon() != nullptr, c.avatar) << c.userId;
        EXPECT_EQ(text(widget, "Text_Name"), c.name) << c.userId;
        EXPECT_EQ(text(widget, "Text_Money"), c.money) << c.userId;
        // This is the place of client seat 2, given when the badge was created; the player taken
        // from seat 3 does not move it.
        EXPECT_EQ(widget->getPosition(), eng::Vec2(-288, -402));
        ASSERT_NE(widget->GetRobotMask(), nullptr);
        EXPECT_TRUE(widget->GetRobotMask()->isVisible());
        widget->ShowTuoGuan(0);
        EXPECT_FALSE(widget->GetRobotMask()->isVisible());
        // Filling the same badge again must leave one avatar node, not stack a second one on the
        // first.
        widget->SetPlayerInfo(player);
        EXPECT_EQ(countChildren<VexaUserIcon>(widget->GetRoot(), "UserIcon"), c.avatar ? 1 : 0) << "reused";
        widget->removeFromParent();
    }
}

// The call carries client seat 3, the badge's own seat, and not the 2 under which the player was
// stored.
TEST_F(LudoSeatTest, AvatarTapAsksForTheDetailsOfTheSeat)
{
    setSeats(4, 108);
    Ludo_PlayerInfo* widget = badge(3, 0);
    widget->SetPlayerInfo(seat(2, 55, "Cid"));
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(find(widget->GetRoot(), "Image_Frame"))));
    EXPECT_EQ(game.take(), (std::vector<std::string>{"details:3"}));
}

// Two badges run the same seven seconds side by side, so whatever appears in the recorders once
// must come from the local one.
TEST_F(LudoSeatTest, LocalCountdownTicksWithSoundAndRunsOutIntoAutoPlay)
{
    provideSounds({"sounds/game_ludo_countdown.mp3"});
    setSeats(2, 107);
    Ludo_PlayerInfo* own = badge(1, 1);
    Ludo_PlayerInfo* other = badge(0, 0);
    own->SetPlayerInfo(seat(0, 9, "me"));
    other->SetPlayerInfo(seat(1, 10, "you"));
    eng::test::AudioRecorder audio;
    own->SetSendCardTime(7);
    other->SetSendCardTime(7);
    ASSERT_NE(own->GetTimeLabel(), nullptr);
    EXPECT_EQ(own->GetTimeLabel()->getString(), "7");
    EXPECT_TRUE(own->GetTimeRing()->isVisible());
    // The extra 0.02 s puts the clock slightly behind each full second. The checks therefore
    // happen at 1.02, 6.02 and 7.02 s, clear of the tick itself: the first shows 6, the second has
    // no call yet, the third has run out.
    host.stepSeconds(1.02);
    EXPECT_EQ(own->GetTimeLabel()->getString(), "6");
    host.stepSeconds(5.0);
    EXPECT_TRUE(game.calls.empty());
    host.stepSeconds(1.0);
    EXPECT_EQ(game.take(), (std::vector<std::string>{"autoSend", "tuoguan:1"})) << "only the local seat";
    EXPECT_EQ(own->GetTimeBar(), nullptr);
    EXPECT_FALSE(own->GetTimeRing()->isVisible());
    EXPECT_EQ(own->GetTimeHolder()->getChildrenCount(), 0u);
    host.stepSeconds(0.3);
    // The number is not relabelled at 0: it keeps the last second, faded out by its pulse.
    for (Ludo_PlayerInfo* badge : {own, other}) {
        ASSERT_NE(badge->GetTimeLabel(), nullptr);
        EXPECT_EQ(badge->GetTimeLabel()->getString(), "1");
        EXPECT_EQ(badge->GetTimeLabel()->getOpacity(), 0);
    }
    own->SetSendCardTime(4);
    EXPECT_EQ(own->GetTimeLabel()->getString(), "4") << "the next countdown replaces it";
    own->SetSendCardTime(0);
    EXPECT_EQ(own->GetTimeLabel(), nullptr);
    // Seven ticks ran on each badge. The five that sound are those leaving 4, 3, 2, 1 and 0
    // seconds on the local one; the other badge stays silent, and the four-second countdown was
    // stopped before its first tick.
    const std::vector<std::string> played = sounds(audio);
    EXPECT_EQ(played.size(), 5u) << "the last five ticks of the local seat, the last one included";
    host.stepSeconds(3.0);
    EXPECT_TRUE(game.calls.empty());
}

// Stopping halfway through a tick must also tidy up: the number is gone, the holder is empty and
// its rotation is back at 0. Five more seconds go by to show that the old countdown no longer ends
// in auto play.
TEST_F(LudoSeatTest, ZeroSecondsStopsARunningCountdownWithoutAutoPlay)
{
    setSeats(2, 107);
    Ludo_PlayerInfo* own = badge(1, 1);
    own->SetSendCardTime(3);
    host.stepSeconds(1.5);
    own->SetSendCardTime(0);
    EXPECT_EQ(own->GetTimeLabel(), nullptr);
    EXPECT_EQ(own->GetTimeHolder()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(own->GetTimeHolder()->getRotation(), 0.0f);
    host.stepSeconds(5.0);
    EXPECT_TRUE(game.calls.empty());
    own->SetSendCardTime(2);
    own->SetSendCardTime(4);
    // If the two-second countdown were still alive, it would have fired at 2.0 s. At 2.5 s there
    // is no call, and at 4.5 s the four-second one has fired exactly once.
    host.stepSeconds(2.5);
    EXPECT_TRUE(game.calls.empty()) << "a restart replaces the countdown";
    host.stepSeconds(2.0);
    EXPECT_EQ(game.take(), (std::vector<std::string>{"autoSend", "tuoguan:1"}));
}

// 1450 still counts as compact and 1451 does not. In the compact layout the dice lies at height 0
// with z-order 999 and no background; otherwise it is moved up to 115 with its background shown
// and z-order 99.
TEST_F(LudoSeatTest, DiceSitsOverTheAvatarUpTo1450PointsHigh)
{
    struct Case {
        float height;
        bool compact;
    } cases[] = {{1280, true}, {1450, true}, {1451, false}};
    setSeats(4, 108);
    for (const Case& c : cases) {
        // The window is resized before the badge is created, and a new badge is made for each
        // height, so each one is laid out for the height under test.
        eng::Director::getInstance()->getOpenGLView()->setFrameSize(720, c.height);
        ASSERT_FLOAT_EQ(eng::Director::getInstance()->getWinSize().height, c.height);
        Ludo_PlayerInfo* widget = badge(0, 0);
        eng::Node* dice = find(widget->GetRoot(), "Node_Dice");
        EXPECT_EQ(dice->getLocalZOrder(), c.compact ? 999 : 99) << c.height;
        EXPECT_FLOAT_EQ(find(dice, "Sprite_Dice")->getPositionY(), c.compact ? 0.0f : 115.0f) << c.height;
        EXPECT_EQ(find(dice, "Image_Dice_bg")->isVisible(), !c.compact) << c.height;
        widget->removeFromParent();
    }
}

TEST_F(LudoSeatTest, SmallDiceRollReportsItsEndAndHidesLaterUnlessRolledAgain)
{
    // The sheets must be loaded before the roll, because the dice pictures are looked up by name
    // in the frame cache.
    eng::test::addSheets({"images/ludo_touzi.plist", "images/ludo_screens.plist"}); // the game view's sheets
    setSeats(4, 108);
    Ludo_PlayerInfo* widget = badge(0, 0);
    eng::Node* dice = find(widget->GetRoot(), "Node_Dice");
    widget->PlayRollAnim(4);
    EXPECT_TRUE(dice->isVisible());
    // The roll lasts 24 / 60 = 0.4 s, so nothing may be reported at 0.35 s and the end must be
    // reported by 0.45 s.
    host.stepSeconds(0.35);
    EXPECT_TRUE(ludo.calls.empty()) << "24 roll pictures of 1/60 s each";
    host.stepSeconds(0.1);
    EXPECT_EQ(ludo.calls, (std::vector<std::string>{"rollAnimEnd"}));
    auto* face = dynamic_cast<eng::Sprite*>(find(dice, "Sprite_Dice"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getSpriteFrame(),
              eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("ludo_zjm_touzi_04.png"));
    EXPECT_FLOAT_EQ(find(dice, "Sprite_Dice")->getScale(), 1.0f);
    // Hiding is delayed, and the last step of this test shows that it is done within 0.85 s. The
    // second roll starts 0.5 s after this call and the dice is checked 1.0 s later, well past the
    // moment when the first hide would have taken effect.
    widget->HideDice();
    host.stepSeconds(0.5);
    widget->PlayRollAnim(2);
    host.stepSeconds(1.0);
    EXPECT_TRUE(dice->isVisible()) << "the new roll cancelled the hide";
    widget->HideDice();
    host.stepSeconds(0.85);
    EXPECT_FALSE(dice->isVisible());
}

TEST_F(LudoSeatTest, EmotesOfTheTableOnlyAndComboFromThree)
{
    setSeats(4, 108);
    Ludo_PlayerInfo* widget = badge(2, 0);
    // Values just outside the range on both sides, and far outside it, must be ignored without
    // creating a node.
    for (int emote : {-1, 9, 100, -100})
        widget->ShowFaceAni(emote);
    EXPECT_EQ(countChildren<SkeletonAnimationExtends>(widget, "Emote"), 0) << "outside 0-8 nothing shows";
    const std::vector<std::string> names{"eff_spine_a_ex_scorn", "eff_spine_a_ex_happy", "eff_spine_a_ex_doubt",
                                         "eff_spine_a_ex_hello", "eff_spine_a_ex_angry", "eff_spine_a_ex_money",
                                         "eff_spine_a_ex_sad",   "eff_spine_a_ex_shock", "eff_spine_a_ex_time"};
    // No time passes inside the loop, so the nine emotes are on the badge together and can be
    // counted at once.
    for (int emote = 0; emote < 9; ++emote) {
        widget->ShowFaceAni(emote);
        EXPECT_EQ(std::string(Ludo_PlayerInfo::EmoteName(emote)), names[std::size_t(emote)]);
    }
    EXPECT_EQ(countChildren<SkeletonAnimationExtends>(widget, "Emote"), 9);
    host.stepSeconds(2.0);
    EXPECT_EQ(countChildren<SkeletonAnimationExtends>(widget, "Emote"), 0) << "they remove themselves";

    // A combo of 2 shows nothing; from 3 on two animations with the same name are added. The
    // lookup by name below returns one of them, the one expected to carry the number.
    widget->ShowCommbo(2);
    EXPECT_EQ(countChildren<SkeletonAnimationExtends>(widget, "Combo"), 0);
    widget->ShowCommbo(3);
    ASSERT_EQ(countChildren<SkeletonAnimationExtends>(widget, "Combo"), 2);
    auto* combo = dynamic_cast<SkeletonAnimationExtends*>(widget->getChildByName("Combo"));
    // Checked before the access below, since at() throws when the slot has no entry.
    ASSERT_EQ(combo->GetSlotSubNodes().count("shuzi"), 1u);
    eng::Node* attached = combo->GetSlotSubNodes().at("shuzi")[0].node;
    auto* label = dynamic_cast<eng::Label*>(attached);
    if (!label && attached && !attached->getChildren().empty())
        label = dynamic_cast<eng::Label*>(attached->getChildren().front()); // wrapped to keep its own place
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "x3");
}

// Seat 1 is at the bottom of the table and its bubble goes up by 60. Seats 0 and 3 are at the top,
// so theirs goes down by 60 plus its own height of 56, which gives -116. A vip value of 2 without
// a bubble number gives the taller bubble without a tail.
TEST_F(LudoSeatTest, ChatBubbleKindsAndPlaces)
{
    struct Case {
        int seat;
        int vip;
        int bubble;
        float height;
        float insetX;
        bool tail;
        float y; // bubble position for the label's width w and height h, below top seats
    } cases[] = {
        {1, 0, 0, 44, 10, true, 60}, {1, 2, 0, 56, 27, false, 60}, {0, 0, 502, 56, 20, true, -60 - 56},
        {3, 0, 501, 56, 27, true, -60 - 56},
    };
    setSeats(4, 108);
    for (const Case& c : cases) {
        Ludo_PlayerInfo* widget = badge(c.seat, 0);
        widget->ShowChatText("hello", c.vip, c.bubble);
        auto* bubble = dynamic_cast<eng::Scale9Sprite*>(widget->getChildByName("imgWordBg"));
        ASSERT_NE(bubble, nullptr);
        EXPECT_FLOAT_EQ(bubble->getContentSize().height, c.height);
        EXPECT_FLOAT_EQ(bubble->getCapInsets().origin.x, c.insetX);
        EXPECT_EQ(bubble->getChildByName("tail") != nullptr, c.tail);
        EXPECT_FLOAT_EQ(bubble->getPositionY(), c.y);
        EXPECT_EQ(bubble->getLocalZOrder(), 333);
        host.stepSeconds(3.5);
        EXPECT_EQ(widget->getChildByName("imgWordBg"), nullptr) << "gone after 3 s and the fade";
        widget->removeFromParent();
    }
}

class LudoDetailTest : public LudoScreenFixture {
protected:
    // The callback is set before the panel joins the stage. One frame is then run, so that the
    // tests look at a panel that is already laid out.
    ns_ludo::Ludo_PlayerDetail* open(int clientSeat)
    {
        auto* panel = ns_ludo::Ludo_PlayerDetail::create(clientSeat);
        panel->initCallback(&game);
        host.add(panel, ns_ludo::Ludo_PlayerDetail::kZOrder);
        host.step();
        detail = panel;
        return panel;
    }
    // The slot is the position on the panel, not the prop number; the cooldown tests use a table
    // in which the two differ.
    eng::ui::Widget* item(int slot) const
    {
        return dynamic_cast<eng::ui::Widget*>(
            find(detail->getRootNode(), "imgCenter/Node_Detail/imgPropBg/item_" + std::to_string(slot)));
    }
    // Replaces the price table; it is filled before the panel is opened. The price follows from
    // the prop number: prop 4 costs 1000 * 5, which the panel shows as 5K.
    void props(const std::vector<int>& numbers)
    {
        table->m_vcFacePropPrice.clear();
        for (int n : numbers)
            table->m_vcFacePropPrice.push_back({n, 1000 * (n + 1), 0});
    }

    // Holds a reference, so a test can still ask for the panel's parent after the panel has
    // removed itself.
    eng::RefPtr<ns_ludo::Ludo_PlayerDetail> detail;
};

TEST_F(LudoDetailTest, MaskedIdAndNameAtTheSeatsPanelPlace)
{
    // The first two digits stay, four stars follow, and then whatever comes after the sixth digit:
    // 78 for the eight-digit id, nothing for six digits or fewer.
    struct Case {
        int id;
        const char* shown;
    } cases[] = {{12345678, "ID:12****78"}, {123456, "ID:12****"}, {123, "ID:12****"}, {7, "ID:7****"}};
    for (const Case& c : cases)
        EXPECT_EQ(ns_ludo::Ludo_PlayerDetail::MaskedId(c.id), c.shown);
    setSeats(4, 108);
    seat(0, 1, "me");
    seat(1, 12345678, "Dora"); // client seat 2
    props({0, 1, 2, 3, 4, 5});
    open(2);
    auto* id = dynamic_cast<eng::ui::Text*>(find(detail->getRootNode(), "imgCenter/Node_Detail/imgBG/txtID"));
    auto* name = dynamic_cast<eng::ui::Text*>(find(detail->getRootNode(), "imgCenter/Node_Detail/imgBG/txtName"));
    EXPECT_EQ(id->getString(), "ID:12****78");
    EXPECT_EQ(name->getString(), "Dora");
    EXPECT_EQ(find(detail->getRootNode(), "imgCenter/Node_Detail")->getPosition(), eng::Vec2(-288, -372));
    auto* coin = dynamic_cast<eng::ui::Text*>(find(item(4), "imgItemMoneyBg/txtCoin"));
    EXPECT_EQ(coin->getString(), "5K");
}

// The call names the prop and the client seat, and the ring is found by prop number as well. A tap
// 0.9 s after the first is swallowed; 0.2 s later the ring is empty and the same tap goes through.
TEST_F(LudoDetailTest, FacePropCoolsDownForASecondAndARefusalShowsTheToast)
{
    setSeats(4, 108);
    seat(0, 1, "me");
    seat(1, 22, "Eve");
    // In reverse order on purpose: slot 1 holds prop 4 and slot 5 holds prop 0, so mixing up slot
    // and prop number would show.
    props({5, 4, 3, 2, 1, 0});
    open(2);
    ASSERT_TRUE(host.click(item(1)));
    EXPECT_EQ(game.take(), (std::vector<std::string>{"face:4:2"}));
    EXPECT_GT(detail->GetRing(4)->getPercentage(), 95.0f) << "full, running down (the tap took a frame)";
    host.stepSeconds(0.9);
    ASSERT_TRUE(host.click(item(1)));
    EXPECT_TRUE(game.take().empty()) << "still cooling down";
    host.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(detail->GetRing(4)->getPercentage(), 0.0f);
    ASSERT_TRUE(host.click(item(1)));
    EXPECT_EQ(game.take(), (std::vector<std::string>{"face:4:2"}));

    // When the game refuses the prop, the call is still made, but no cooldown starts and one toast
    // appears.
    game.faceAccepted = false;
    ASSERT_TRUE(host.click(item(5)));
    EXPECT_EQ(game.take(), (std::vector<std::string>{"face:0:2"}));
    EXPECT_FLOAT_EQ(detail->GetRing(0)->getPercentage(), 0.0f);
    EXPECT_EQ(toasts.size(), 1u);

    // Without a callback the tap is still accepted by the widget and must simply lead to no call.
    detail->initCallback(nullptr);
    ASSERT_TRUE(host.click(item(2)));
    EXPECT_TRUE(game.calls.empty());
    ASSERT_TRUE(host.tapNode("Panel_Mask", detail->getRootNode()));
    EXPECT_EQ(detail->getParent(), nullptr) << "a tap on the mask closes the panel";
}

// Valid prop numbers are 0 to 5. In the third row 7, -1 and 6 hide their slots, and the 4 in
// seventh place has no slot. In the fourth row the second 2 is hidden because the first one
// already has the ring for that prop.
TEST_F(LudoDetailTest, SlotsWithoutAnEntryOrWithAPropNumberOutsideTheSixAreHidden)
{
    struct Case {
        std::vector<int> numbers;
        std::vector<bool> shown;
    } cases[] = {
        {{}, {false, false, false, false, false, false}},
        {{0, 1, 2}, {true, true, true, false, false, false}},
        {{0, 7, -1, 3, 6, 5, 4}, {true, false, false, true, false, true}}, // a seventh entry is not read
        {{2, 2, 1}, {true, false, true, false, false, false}},               // one ring per prop number
    };
    setSeats(4, 108);
    seat(0, 1, "me");
    seat(2, 44, "Fay");
    for (const Case& c : cases) {
        props(c.numbers);
        open(3);
        std::vector<bool> shown;
        for (int slot = 0; slot < 6; ++slot)
            shown.push_back(item(slot)->isVisible());
        EXPECT_EQ(shown, c.shown) << c.numbers.size() << " entries";
        for (int slot = 0; slot < 6; ++slot) {
            // The result of the click is not checked, because a hidden slot need not take the
            // touch; what counts is that no call arrives.
            if (!c.shown[std::size_t(slot)])
                host.click(item(slot));
        }
        EXPECT_TRUE(game.calls.empty()) << "a hidden slot sends nothing";
        EXPECT_EQ(detail->GetRing(-1), nullptr);
        EXPECT_EQ(detail->GetRing(6), nullptr);
        game.calls.clear();
        detail->removeFromParent();
    }
}

} // namespace
} // namespace ludoscreens
