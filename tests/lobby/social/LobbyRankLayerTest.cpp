/*
 * Feeds coin and VIP rank lists through the loopback back end and checks the badge, the window it
 * opens and the celebration on top. Replies to request 52 fill the shared DataModel; the VIP list
 * makes the badge appear, and a tap on the badge opens the window once the coin list is there too.
 * Most tests therefore call receiveLists(), enter() and openFromBadge() in that order. Rank times,
 * the user's VIP number and the celebration stamp live outside the window, so tests set them
 * before they open it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/files/Settings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBMFont.h"
#include "lobby/social/LobbyRankFirstLayer.h"
#include "lobby/social/LobbyRankItem.h"
#include "lobby/social/LobbyRanklayer.h"
#include "lobby/social/LobbySmallRank.h"
#include "tests/lobby/social/LobbyRankFixture.h"

namespace {

using eng::test::RankRow;
using eng::test::RankRows;
using eng::test::RankReply;
using lobbytest::kOwnId;

UserInfoModel* user() { return UserInfoModel::getInstance(); }
DataModel* data() { return DataModel::getInstance(); }

// Seconds in a day: the step that takes the clock past the once-a-day limit of the celebration.
constexpr int kDay = 86400;

// The leaderboard played from the lobby: its badge filled by the VIP list's reply, a tap on the
// badge opening the window, the tabs, the list, the podium and the celebration pop-up.
class LobbyRankLayerTest : public lobbytest::LobbyRankFixture {
protected:
    // The user model is reached through getInstance(), so the number is zeroed to give each test
    // the same start.
    LobbyRankLayerTest() { user()->m_iVipExp = 0; }

    // Both lists arrive as the lobby loading asks for them (coin first, then VIP).
    void receiveLists(const std::vector<RankRow>& coin, const std::vector<RankRow>& vip)
    {
        // Both lists use request 52; the second argument of RankReply tells them apart, 1 for
        // coins and 2 for VIP. Each answer is queued and settled before the next request, so a
        // reply cannot meet the wrong list.
        answerOnce(52, RankReply(coin, 1), [] { HttpMgr::getInstance()->GetRankInfo(1); });
        answerOnce(52, RankReply(vip, 2), [] { HttpMgr::getInstance()->GetRankInfo(2); });
    }
    LobbySmallRank* badgeNode() const
    {
        // Climbs from each node named btnRank to a LobbySmallRank ancestor, so a button of that
        // name elsewhere on the screen is passed over. Null means that no badge has been built.
        for (eng::Node* node : eng::test::findAll(screen, "btnRank"))
            for (eng::Node* up = node; up; up = up->getParent())
                if (auto* rank = dynamic_cast<LobbySmallRank*>(up))
                    return rank;
        return nullptr;
    }
    // A tap on the badge, then the window's appear animation.
    LobbyRanklayer* openFromBadge()
    {
        host.stepSeconds(0.5);
        EXPECT_TRUE(tap("btnRank", badgeNode()));
        host.stepSeconds(0.4);
        // Null if the tap opened nothing: windowOnScreen() accepts just a running direct child of
        // the lobby screen.
        return windowOnScreen<LobbyRanklayer>();
    }
    std::vector<std::string> placesListed(LobbyRanklayer* window) const
    {
        std::vector<std::string> places;
        // The window must not be null: named() would then search the whole lobby screen, and the
        // list is used without a check.
        auto* list = dynamic_cast<eng::ui::ListView*>(named("lvRank", window));
        for (eng::ui::Widget* item : list->getItems())
            places.push_back(textOf("labelRank", item));
        return places;
    }
    // A tap on the mask beside the panel.
    void tapMask() { host.tap(eng::Vec2(1180, 360)); }
};

TEST_F(LobbyRankLayerTest, TheVipListsReplyFillsTheBadgeWhoseTapOpensTheVipTab)
{
    enter();
    EXPECT_EQ(nullptr, badgeNode()) << "no list yet";
    // Two entries for three slots, so that the last slot has to be hidden.
    std::vector<RankRow> vip = RankRows(2, 900, 5000);
    answerOnce(52, RankReply(vip, 2), [] { HttpMgr::getInstance()->GetRankInfo(2); });
    LobbySmallRank* rank = badgeNode();
    ASSERT_NE(nullptr, rank);
    EXPECT_NE(0, rank->m_iVipList);
    ASSERT_EQ(3u, rank->m_vcSlots.size());
    EXPECT_EQ("player1", dynamic_cast<eng::Label*>(rank->m_vcSlots[0]->getChildByName("playerName"))->getString());
    EXPECT_EQ("player2", dynamic_cast<eng::Label*>(rank->m_vcSlots[1]->getChildByName("playerName"))->getString());
    EXPECT_FALSE(rank->m_vcSlots[2]->isVisible()) << "two entries: the third slot is hidden";

    // A refresh of the user's data rebuilds the slots without stacking avatars.
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    std::size_t icons = 0;
    // Avatars are counted by name among the slot's children; if a rebuild left the old one in
    // place, two refreshes would give three instead of one.
    for (eng::Node* child : rank->m_vcSlots[0]->getChildren())
        icons += child->getName() == "UserIcon" ? 1 : 0;
    EXPECT_EQ(1u, icons);

    // The coin list is still empty: a tap only asks for patience.
    host.stepSeconds(0.5);
    ASSERT_TRUE(tap("btnRank", rank));
    host.step();
    EXPECT_EQ("Requesting rank data...", lastToast());
    EXPECT_EQ(nullptr, windowOnScreen<LobbyRanklayer>());

    answerOnce(52, RankReply(RankRows(5, 800, 90000), 1), [] { HttpMgr::getInstance()->GetRankInfo(1); });
    LobbyRanklayer* window = openFromBadge();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(LobbyLogic::kRankZOrder, window->getLocalZOrder());
    // The window opens on the VIP tab although the coin list was the last to arrive.
    EXPECT_EQ(LOBBY_RANK_VIP, window->GetRankType());
    EXPECT_TRUE(window->m_pImgVipRankSelect->isVisible());
    EXPECT_FALSE(window->m_pImgCoinRankSelect->isVisible());
    EXPECT_EQ("player1", textOf("labelName", named("node1", window)));
    EXPECT_EQ((std::vector<std::string>{"rank_pop 23 999 0 1"}), behaviourLogs(1));
}

TEST_F(LobbyRankLayerTest, RefusedAndShortRankRepliesLeaveTheListsAlone)
{
    struct Case {
        const char* what;
        std::string reply;
    };
    // A reply is a 4-byte result, a 4-byte count, rows of 604 bytes and then the list type.
    // Cutting two rows at 8 + 2 * 604 = 1216 bytes drops just the type. The last case ends after 6
    // bytes, halfway through the count; its explicit length is needed because the text holds zero
    // bytes.
    const Case cases[] = {
        {"refused", eng::test::WebApiBackEnd::ResultReply(3, std::string("busy\0", 5))},
        {"more entries than the reply holds", RankReply(RankRows(1, 900, 10), 2, 5)},
        {"no list type", RankReply(RankRows(2, 900, 10), 2).substr(0, 8 + 2 * 604)},
        {"shorter than its count", std::string("\0\0\0\0\2\0", 6)},
    };
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the time of the last list, so that no round depends on what the round before it
        // left there.
        data()->m_iVipRankTime = 0;
        answerOnce(52, c.reply, [] { HttpMgr::getInstance()->GetRankInfo(2); });
        EXPECT_TRUE(data()->m_vcVipRank.empty());
        EXPECT_EQ(nullptr, badgeNode());
    }
}

TEST_F(LobbyRankLayerTest, TabsSwitchTheirHighlightOnceAndLogTheChange)
{
    receiveLists(RankRows(6, 800, 90000), RankRows(5, 900, 5000));
    enter();
    LobbyRanklayer* window = openFromBadge();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(tap("btnCoinRank", window));
    EXPECT_EQ(LOBBY_RANK_COIN, window->GetRankType());
    EXPECT_TRUE(window->m_pImgCoinRankSelect->isVisible());
    EXPECT_FALSE(window->m_pImgVipRankSelect->isVisible());
    // Places 1 to 3 stand on the podium, so six coin entries leave 4, 5 and 6 for the list, and
    // five VIP entries leave 4 and 5.
    EXPECT_EQ((std::vector<std::string>{"4", "5", "6"}), placesListed(window));
    EXPECT_EQ("90,000", dynamic_cast<eng::ui::TextBMFont*>(named("labelNum", named("node1", window)))->getString());
    ASSERT_TRUE(tap("btnCoinRank", window)) << "the chosen tab again";
    ASSERT_TRUE(tap("btnVipRank", window));
    EXPECT_EQ((std::vector<std::string>{"4", "5"}), placesListed(window));

    // The mask closes the window once.
    tapMask();
    tapMask();
    EXPECT_TRUE(window->IsClosing());
    host.stepSeconds(0.3);
    EXPECT_EQ(nullptr, windowOnScreen<LobbyRanklayer>());
    // Three tab taps leave two rank_change entries, since tapping the chosen tab again logs
    // nothing. Two taps on the mask leave one closing rank_pop.
    EXPECT_EQ((std::vector<std::string>{"rank_pop 23 999 0 1", "rank_change 23 999 0 0", "rank_change 23 999 1 0",
                                        "rank_pop 23 999 1 0"}),
              behaviourLogs(4));
}

TEST_F(LobbyRankLayerTest, TheListHoldsPlacesFourToFifty)
{
    struct Case {
        int entries;
        std::vector<std::string> firstAndLast;
        std::size_t rows;
    };
    // With 60 entries the list runs from place 4 to place 50, which is 50 - 4 + 1 = 47 rows. Three
    // entries all fit on the podium and leave no row.
    const Case cases[] = {{3, {}, 0}, {4, {"4", "4"}, 1}, {60, {"4", "50"}, 47}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        data()->m_iCoinRankTime = data()->m_iVipRankTime = 0;
        receiveLists(RankRows(3, 800, 90000), RankRows(c.entries, 900, 5000));
        enter();
        LobbyRanklayer* window = openFromBadge();
        ASSERT_NE(nullptr, window);
        const std::vector<std::string> places = placesListed(window);
        ASSERT_EQ(c.rows, places.size());
        // front() and back() are undefined on an empty vector, which is what the case of three
        // entries gives.
        if (!places.empty()) {
            EXPECT_EQ(c.firstAndLast, (std::vector<std::string>{places.front(), places.back()}));
        }
        window->removeFromParent();
    }
}

TEST_F(LobbyRankLayerTest, TheListStopsAtItsEndsWhenDraggedPastThem)
{
    data()->m_iCoinRankTime = data()->m_iVipRankTime = 0;
    receiveLists(RankRows(3, 800, 90000), RankRows(60, 900, 5000));
    // Shown today already: no celebration over the list.
    eng::Settings::getInstance()->setIntegerForKey("LAST_SHOW_FIRST_RANK",
                                                   static_cast<int>(eng::Clock::getInstance().nowTimeT()));
    enter();
    LobbyRanklayer* window = openFromBadge();
    ASSERT_NE(nullptr, window);
    auto* list = dynamic_cast<eng::ui::ListView*>(named("lvRank", window));
    ASSERT_NE(nullptr, list);
    // The list permits magnetic positions outside its bounds, yet the drag below must still stop
    // at the first row.
    EXPECT_TRUE(list->getMagneticAllowedOutOfBoundary());
    host.stepSeconds(0.5); // the window has slid in
    // Taken after the window has slid in; it is the resting position that both swipes are measured
    // against.
    const eng::Vec2 top = list->getInnerContainerPosition();
    const eng::Vec2 middle =
        list->convertToWorldSpace(eng::Vec2(list->getContentSize().width / 2, list->getContentSize().height / 2));
    // Pulled down at the top: the rows do not follow past the first one.
    host.swipe(middle, middle - eng::Vec2(0, 120));
    EXPECT_EQ(top, list->getInnerContainerPosition());
    // Pushed up, they follow.
    host.swipe(middle, middle + eng::Vec2(0, 120));
    // y grows upwards, so pushing the rows up by 120 has to raise the inner container's y.
    EXPECT_GT(list->getInnerContainerPosition().y, top.y);
    window->removeFromParent();
    // Puts the stamp back to 0 so that today's mark does not suppress the celebration in a later
    // test.
    eng::Settings::getInstance()->setIntegerForKey("LAST_SHOW_FIRST_RANK", 0);
}

TEST_F(LobbyRankLayerTest, TheOwnPlaceIsAPictureOnThePodiumANumberInTheListElseFiftyPlus)
{
    struct Case {
        int ownIndex; // -1: not in the list
        bool picture;
        const char* text;
    };
    // Indexes count from 0: index 1 is place 2 and gets the podium picture, index 6 is place 7,
    // and index 50 is place 51, one past the last listed place, so it reads the same as not being
    // in the list.
    const Case cases[] = {{1, true, nullptr}, {6, false, "7"}, {50, false, "50+"}, {-1, false, "50+"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownIndex);
        std::vector<RankRow> vip = RankRows(60, 900, 5000);
        if (c.ownIndex >= 0) {
            vip[static_cast<std::size_t>(c.ownIndex)].userId = kOwnId;
            // Gives the user a number that goes with the index, for example 5000 - 6 = 4994 for
            // place 7. The footer check at the end of the round reads this number, not the row's.
            user()->m_iVipExp = 5000 - c.ownIndex;
        } else {
            user()->m_iVipExp = 1;
        }
        data()->m_iCoinRankTime = data()->m_iVipRankTime = 0;
        receiveLists(RankRows(3, 800, 90000), vip);
        enter();
        LobbyRanklayer* window = openFromBadge();
        ASSERT_NE(nullptr, window);
        eng::Node* self = named("nodeSelf", window);
        eng::Node* picture = named("sprIcon", self);
        EXPECT_EQ(c.picture, picture->isVisible());
        if (c.picture) {
            EXPECT_TRUE(showsFrame(picture, "images/lobby_rank/rank_zjpm_2.png"));
            EXPECT_FALSE(named("labelRank", self)->isVisible());
        } else {
            EXPECT_EQ(c.text, textOf("labelRank", self));
        }
        // The own row of the list is marked and shows the user's own number.
        auto* list = dynamic_cast<eng::ui::ListView*>(named("lvRank", window));
        for (eng::ui::Widget* item : list->getItems()) {
            auto* background = dynamic_cast<eng::ui::ImageView*>(named("imgBG", item));
            // Of the four cases just index 6 puts the user in the list: index 1 is on the podium
            // and index 50 is beyond place 50. In the other rounds no row may carry the marked
            // background.
            const bool own = textOf("labelRank", item) == "7" && c.ownIndex == 6;
            EXPECT_EQ(own, background->getTextureFile() == "images/lobby_rank/rank_fenshut_3.png");
        }
        EXPECT_EQ(BaseFunc::GetMoneyString(user()->m_iVipExp, 1), textOf("labelNum", named("nodeVip", self)));
        window->removeFromParent();
    }
}

TEST_F(LobbyRankLayerTest, APodiumOfTwoHidesTheThirdPlace)
{
    receiveLists(RankRows(2, 800, 90000), RankRows(2, 900, 5000));
    enter();
    LobbyRanklayer* window = openFromBadge();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(named("node1", window)->isVisible());
    EXPECT_TRUE(named("node2", window)->isVisible());
    EXPECT_FALSE(named("node3", window)->isVisible());
    EXPECT_EQ("player2", textOf("labelName", named("node2", window)));
    // One child means the head node holds a single avatar.
    EXPECT_EQ(1u, named("nodeHead", named("node2", window))->getChildrenCount());
    EXPECT_TRUE(placesListed(window).empty());
}

TEST_F(LobbyRankLayerTest, TheCelebrationShowsOnceADay)
{
    // Read before the window opens; the stamp saved later may differ from it by up to 2 seconds.
    const int start = static_cast<int>(eng::Clock::getInstance().nowTimeT());
    receiveLists(RankRows(3, 800, 90000), RankRows(3, 900, 5000));
    enter();
    // Counts the pop-ups by their name label, so 0 means that none is shown.
    auto celebrations = [this](LobbyRanklayer* window) { return eng::test::findAll(window, "firstName").size(); };

    LobbyRanklayer* window = openFromBadge();
    ASSERT_NE(nullptr, window);
    host.stepSeconds(0.2);
    ASSERT_EQ(1u, celebrations(window));
    auto* name = dynamic_cast<eng::Label*>(named("firstName", window));
    EXPECT_EQ("player1", name->getString());
    EXPECT_NEAR(start, eng::Settings::getInstance()->getIntegerForKey("LAST_SHOW_FIRST_RANK"), 2);
    host.stepSeconds(5.5);
    EXPECT_EQ(0u, celebrations(window)) << "it closes after five seconds";
    window->removeFromParent();

    window = openFromBadge();
    host.stepSeconds(1);
    EXPECT_EQ(0u, celebrations(window)) << "the same day";
    window->removeFromParent();

    // Moves the clock on by one day, so the stamp saved by the first opening now belongs to the
    // day before.
    advance(kDay);
    window = openFromBadge();
    host.stepSeconds(0.2);
    EXPECT_EQ(1u, celebrations(window)) << "the next day";
}

} // namespace
