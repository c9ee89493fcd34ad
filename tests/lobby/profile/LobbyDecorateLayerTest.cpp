/*
 * Drives the decorations tab against a scripted back end, from listing through use to top-up. A
 * test puts props into the user model, opens the tab, taps a button with the reply to message 86
 * already queued, then compares the list, tags and buttons with the model and with what the chat
 * was told. Page 0 lists the 3xx props here, page 1 the 5xx ones and page 2 the 6xx cards. The
 * model does not redraw the tab by itself, so a list that lags behind it shows that no rebuild
 * took place.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ListView.h"
#include "framework/BaseLogic.h"
#include "scene/QZ_CommonRedPoint.h"
#include "support/SheetFrames.h"
#include "tests/lobby/profile/DecorateFixture.h"

namespace {

using lobbytest::DecorateFixture;
namespace replies = lobbytest::propreplies;

class LobbyDecorateLayerTest : public DecorateFixture {
protected:
    // Counts list rows, not decorations, so filler rows are included. A missing or differently
    // typed "lvProp" gives 0 instead of a crash.
    std::size_t rows() const
    {
        auto* list = dynamic_cast<eng::ui::ListView*>(eng::test::findOne(tab, "lvProp"));
        return list ? list->getItems().size() : 0;
    }
    // Taps "btnUse" and lets the reply (queued before) arrive.
    void use(const std::string& reply)
    {
        // The reply has to be queued before the tap sends the request. A failing assertion here
        // leaves only this helper, and the calling test goes on with its own checks.
        backEnd.queueAnswer(86, reply);
        ASSERT_TRUE(tap(tab, "btnUse"));
        settleWeb();
    }
    // Reads the latest message 86 as two four-byte integers: the action (1 to wear or use, 2 to
    // take off) and the prop id. The result is empty if nothing was sent or the body is not
    // exactly eight bytes, so a comparison fails cleanly.
    std::vector<int> lastUse() const
    {
        const std::vector<std::string> bodies = bodiesOf(86);
        if (bodies.empty() || bodies.back().size() != 8)
            return {};
        return {i32At(bodies.back(), 0), i32At(bodies.back(), 4)};
    }
};

TEST_F(LobbyDecorateLayerTest, PagesListTheirDecorationsInRowsOfThreeInOrder)
{
    user()->m_iVipLevel = 2;
    // An expiry of -1 means lasting. 302 has already run out but is worn below, which must still
    // put it ahead of the lasting 301.
    own(301, -1);
    own(302, now() - 10);
    own(303, now() + 3600);
    own(304, now() + kDay);
    wear(302);
    own(503, now() - 10);
    own(502, 0);
    own(501, -1);
    // The last argument is the count, and at zero the card must be left out although its expiry is
    // -1.
    own(601, -1, 0, "", 0);
    openTab();
    EXPECT_EQ(0, tab->GetPage());
    EXPECT_EQ((std::vector<int>{302, 301, 304, 303}), listed()) << "worn, lasting, running longest, running";
    // Four decorations at three to a row fill two rows; a third is added because a page shows at
    // least three here.
    EXPECT_EQ(3u, rows()) << "two rows and one without decorations";
    EXPECT_EQ(302, tab->GetSelectedPropID()) << "the first is selected";
    EXPECT_FALSE(shown(tab, "sprEmpty"));
    EXPECT_TRUE(shown(tab, "nodeRight"));

    tab->ChangePage(1);
    // The props were added as 503, 502, 501, so neither the order of adding nor the more recent
    // expiry of 503 can produce this result.
    EXPECT_EQ((std::vector<int>{501, 502, 503}), listed()) << "expired ones by their sort value";
    EXPECT_EQ(3u, rows());

    tab->ChangePage(2);
    EXPECT_TRUE(listed().empty()) << "a card with no count left is not listed";
    EXPECT_EQ(3u, rows()) << "three rows without decorations";
    EXPECT_TRUE(shown(tab, "sprEmpty"));
    EXPECT_FALSE(shown(tab, "nodeRight"));
}

// Walks one prop per state through the tab. The third argument of own() decides what an expired
// prop shows: 1 with price options gives a price and the buy button, 2 gives "Event only", and 0
// gives an empty tag.
TEST_F(LobbyDecorateLayerTest, TagsAndButtonsFollowTheDecorationsState)
{
    user()->m_iVipLevel = 1;
    own(301, -1);
    // Options are separated by a bar and the tag takes its price from the first one, so
    // "2#30#604800" yields "30" and the 5000 of the second option is not shown.
    own(302, now() - 10, 1, "2#30#604800|1#5000#86400");
    own(303, now() + 3600, 1, "1#5000#86400");
    own(304, now() - 10, 2);
    wear(303);
    own(501, -1);
    own(502, now() - 10, 0);
    struct Case {
        int page, prop;
        std::string tag;
        bool timeTag, use, buy;
        std::string useLabel;
    };
    // 301 and 501 are both VIP decorations. 301 offers "Use" because 303 is worn in its place; 501
    // counts as worn since no other bubble is, so it has no button at all.
    const std::vector<Case> cases = {
        {0, 303, "Wearing", true, true, true, "Take off"},
        {0, 301, "Owned", false, true, false, "Use"},
        {0, 302, "30", false, false, true, "Use"},
        {0, 304, "Event only", false, false, false, "Use"},
        {1, 501, "Wearing", false, false, false, "Use"},
        {1, 502, "", false, false, false, "Use"},
    };
    eng::test::addLobbySheets(); // the price icons
    openTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        if (tab->GetPage() != c.page)
            tab->ChangePage(c.page);
        ASSERT_NE(nullptr, item(c.prop));
        EXPECT_EQ(c.tag, tagOf(c.prop));
        EXPECT_EQ(c.timeTag, item(c.prop)->getChildByName("sprTime") != nullptr);
        // A page opens with its first item selected, so 303 needs no tap; the other items are
        // touched unless they are already chosen.
        if (tab->GetSelectedPropID() != c.prop) {
            ASSERT_TRUE(select(c.prop));
        }
        EXPECT_EQ(c.use, shown(tab, "btnUse"));
        EXPECT_EQ(c.buy, shown(tab, "btnBuy"));
        EXPECT_EQ(c.useLabel, textOf(tab, "txt"));
        EXPECT_EQ(user()->GetPropInfoByID(c.prop).stConf.name, textOf(tab, "txtName"));
        int frames = 0;
        // Counting over the whole page catches a frame left behind on the previously selected
        // item, which a look at the current item alone would miss.
        for (eng::Node* listedItem : tab->GetPropItems())
            frames += listedItem->getChildByName("SprSelect") ? 1 : 0;
        EXPECT_EQ(1, frames);
        EXPECT_NE(nullptr, item(c.prop)->getChildByName("SprSelect"));
    }
    // The price of the first option, with its currency's icon.
    tab->ChangePage(0);
    eng::Node* icon = item(302)->getChildByName("sprTag")->getChildByName("sprCurrency");
    ASSERT_NE(nullptr, icon);
    EXPECT_FLOAT_EQ(0.5f, icon->getScale()) << "vouchers";
}

// Follows one frame being put on, replaced by another and taken off, checking the request, the
// model and the chat after the replies.
TEST_F(LobbyDecorateLayerTest, WearingAndTakingOffTellTheChat)
{
    own(303, now() + 3600);
    own(304, now() + kDay);
    openTab();
    ASSERT_TRUE(select(303));
    // The scripted reply carries the result 0, the action 1 and the prop id; the model changes
    // once that reply arrives.
    use(replies::use(0, 1, 303));
    EXPECT_EQ((std::vector<int>{1, 303}), lastUse());
    EXPECT_TRUE(user()->IsPropEquipped(303));
    EXPECT_EQ(303, user()->m_iEquippedFrame);
    // Each pair holds the worn bubble and then the worn frame, with 0 for none. No bubble is worn
    // in this test, so only the second number moves.
    EXPECT_EQ((std::vector<Shown>{{0, 303}}), chat);
    // 304 runs longer and was listed first before; 303 leads now because being worn outranks the
    // remaining time.
    EXPECT_EQ((std::vector<int>{303, 304}), listed()) << "rebuilt with the worn one first";
    EXPECT_EQ(303, tab->GetSelectedPropID()) << "the used one stays selected";
    EXPECT_EQ("Wearing", tagOf(303));
    EXPECT_EQ("Take off", textOf(tab, "txt"));
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());

    // Wearing the other takes this one off.
    ASSERT_TRUE(select(304));
    // One request for 304 is enough. The client itself clears the worn state of 303 when the reply
    // is applied, with no take-off message sent for it.
    use(replies::use(0, 1, 304));
    EXPECT_EQ((std::vector<int>{1, 304}), lastUse());
    EXPECT_FALSE(user()->IsPropEquipped(303));
    EXPECT_EQ(304, user()->m_iEquippedFrame);

    use(replies::use(0, 2, 304));
    EXPECT_EQ((std::vector<int>{2, 304}), lastUse());
    EXPECT_FALSE(user()->IsPropEquipped(304));
    EXPECT_EQ(0, user()->m_iEquippedFrame);
    EXPECT_EQ((std::vector<Shown>{{0, 303}, {0, 304}, {0, 0}}), chat);
    EXPECT_EQ("Use", textOf(tab, "txt"));
    const std::vector<std::string> logs = behaviourLogs(1);
    EXPECT_EQ((std::vector<std::string>{"decorate_use 35 999 304 0"}), logs) << "logged for a take-off only";
}

// A VIP decoration is worn by default when nothing else of its kind is. Choosing one therefore
// sends action 2 for the other decoration, not action 1 for the VIP one.
TEST_F(LobbyDecorateLayerTest, ChoosingAVipDecorationTakesTheOtherOneOff)
{
    user()->m_iVipLevel = 3;
    own(301, -1);
    own(302, now() + kDay);
    own(501, -1);
    own(502, now() + kDay);
    wear(302);
    wear(502);
    struct Case {
        int page, vip, worn;
    };
    for (const Case& c : std::vector<Case>{{0, 301, 302}, {1, 501, 502}}) {
        SCOPED_TRACE(c.vip);
        // The tab is opened in the first pass and kept for the second, which only changes the
        // page.
        if (!tab)
            openTab();
        tab->ChangePage(c.page);
        EXPECT_EQ("Owned", tagOf(c.vip));
        ASSERT_TRUE(select(c.vip));
        EXPECT_TRUE(shown(tab, "btnUse")) << "another one is worn";
        use(replies::use(0, 2, c.worn));
        EXPECT_EQ((std::vector<int>{2, c.worn}), lastUse());
        EXPECT_FALSE(user()->IsPropEquipped(c.worn));
        EXPECT_EQ("Wearing", tagOf(c.vip));
        EXPECT_EQ(c.vip, tab->GetSelectedPropID());
        EXPECT_FALSE(shown(tab, "btnUse")) << "nothing else to take off";
    }
    // Taking off frame 302 leaves bubble 502 worn, giving {502, 0}; taking off the bubble in the
    // second pass gives {0, 0}.
    EXPECT_EQ((std::vector<Shown>{{502, 0}, {0, 0}}), chat);
}

TEST_F(LobbyDecorateLayerTest, UsingACardGrantsItsDecorationWithTheRewardPopUp)
{
    // Card 602 grants decoration 502, which is held here but expired, so the new expiry checked
    // further down can only come from the card's reply.
    own(502, now() - 10);
    own(601, -1, 0, "", 2);
    own(602, -1, 0, "", 1);
    // Owning a card does not make it new; this separate mark is what drives the red dots and the
    // start page.
    user()->AddNewPropCard(601);
    user()->AddNewPropCard(602);
    openTab(2);
    EXPECT_EQ((std::vector<int>{601, 602}), listed());
    EXPECT_EQ(601, tab->GetSelectedPropID());
    // Opening the page selects 601, and selecting a card clears its new mark. 602 was not selected
    // yet and keeps its dot.
    EXPECT_EQ(nullptr, item(601)->getChildByName("RedPoint")) << "the selected card was looked at";
    auto* dot = dynamic_cast<QZ_CommonRedPoint*>(item(602)->getChildByName("RedPoint"));
    ASSERT_NE(nullptr, dot);
    EXPECT_EQ(LobbyDecorateLayer::kNewCardRedPoint, dot->GetRedPointID());
    EXPECT_TRUE(LobbyDecorateLayer::HasNewPropCard());
    EXPECT_EQ("2", textOf(item(601)->getChildByName("sprCount"), "txtCount"));

    // The recorder must exist before the selection that triggers the event, or the event could
    // pass unseen.
    eng::test::CustomEventRecorder events({"Event_Hide_Redpoint"});
    ASSERT_TRUE(select(602));
    EXPECT_EQ(nullptr, item(602)->getChildByName("RedPoint"));
    EXPECT_FALSE(LobbyDecorateLayer::HasNewPropCard());
    EXPECT_EQ(0, LobbyDecorateLayer::StartPage());
    host.step();
    ASSERT_EQ(1, events.count("Event_Hide_Redpoint")) << "on the next step";

    // The reply brings the new expiry as an absolute time, while the reward item below carries the
    // seconds still left. For three days that is 3 * kDay, with a tolerance of 2 for the clock
    // moving between the two readings.
    const int expiry = now() + 3 * kDay;
    use(replies::use(0, 1, 602, expiry));
    EXPECT_EQ((std::vector<int>{1, 602}), lastUse());
    EXPECT_EQ(0, user()->GetPropInfoByID(602).iCount);
    EXPECT_EQ(expiry, user()->GetPropInfoByID(502).iExpireTime);
    // The count of 602 fell from 1 to 0, while 601 was owned twice and stays.
    EXPECT_EQ((std::vector<int>{601}), listed()) << "a used-up card leaves the page";
    ASSERT_EQ(1u, rewards.size());
    EXPECT_EQ(tab, rewards[0].parent);
    EXPECT_EQ(4, rewards[0].reward.kind);
    EXPECT_EQ(300, rewards[0].reward.zOrder);
    ASSERT_EQ(1u, rewards[0].reward.items.size());
    EXPECT_EQ(502, rewards[0].reward.items[0].m_iPropId);
    EXPECT_NEAR(3 * kDay, rewards[0].reward.items[0].m_iExtValue, 2);
    EXPECT_TRUE(chat.empty()) << "a card changes nothing worn";
    EXPECT_EQ((std::vector<std::string>{"decorate_card 35 999 602 0"}), behaviourLogs(1));
}

// Runs each unsuccessful outcome of a use on a fresh tab and checks that nothing is worn, the chat
// hears nothing and the screen is unblocked again.
TEST_F(LobbyDecorateLayerTest, RefusedFailedAndShortRepliesOfAUse)
{
    struct Case {
        const char* name;
        bool transport;
        std::string reply;
        std::string toast;
        bool rebuilt;
    };
    // Code 341 is the refusal that makes the tab rebuild its list; code 9 shows its message only.
    // A reply cut to 12 bytes, an unknown action 7 and the unheld prop 399 are all treated as a
    // network error with code -1.
    const std::vector<Case> cases = {
        {"refused: rebuilt", false, replies::i32(341) + "Expired", "Expired Code[341]", true},
        {"failed", false, replies::i32(9) + "Busy", "Busy Code[9]", false},
        {"transport failure", true, "", "Network error code[", false},
        {"short", false, replies::use(0, 1, 303).substr(0, 12), "Network error code[-1]", false},
        {"another kind", false, replies::use(0, 7, 303), "Network error code[-1]", false},
        {"a prop not held", false, replies::use(0, 1, 399), "Network error code[-1]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->m_vcProps.clear();
        own(303, now() + kDay);
        own(304, now() + 3600);
        if (tab)
            tab->removeFromParent();
        openTab();
        ASSERT_TRUE(select(303));
        // This relies on 304 being added last. The tab is not told of the loss, so a list still
        // holding 304 afterwards proves that no rebuild ran, and a list of 303 alone proves that
        // one did.
        user()->m_vcProps.pop_back(); // 304 goes while the request is out
        if (c.transport)
            backEnd.queueFailure(86);
        else
            backEnd.queueAnswer(86, c.reply);
        ASSERT_TRUE(tap(tab, "btnUse"));
        settleWeb();
        // A find result of 0 means the toast starts with the expected text. The transport failure
        // needs this form because its expected text stops before the code.
        EXPECT_EQ(0u, lastToast().find(c.toast)) << lastToast();
        EXPECT_FALSE(user()->IsPropEquipped(303));
        EXPECT_TRUE(chat.empty());
        const std::vector<int> expected = c.rebuilt ? std::vector<int>{303} : std::vector<int>{303, 304};
        EXPECT_EQ(expected, listed());
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    }
}

// Tapping the top-up button offers the gift first and falls back to the shop when the gift is
// declined or already bought.
TEST_F(LobbyDecorateLayerTest, TopUpOffersAGiftThenTheShopOnTheTab)
{
    struct Case {
        const char* name;
        bool giftBought; // the one-coin gift bought earlier: no offer
        bool buyInOffer;
        std::vector<std::string> opened;
        bool shopOnTab;
    };
    const std::vector<Case> cases = {
        {"offer closed without buying", false, false, {"Lobby100GiftLayer:4", "LobbyShopLayer:0"}, true},
        {"bought in the offer", false, true, {"Lobby100GiftLayer:4"}, false},
        {"no offer", true, false, {"LobbyShopLayer:0"}, true},
    };
    openTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        built.clear();
        // The tab is shared by the cases, so the time of the last offer is cleared to keep one
        // case's offer from affecting the next.
        LobbyLogic::s_iLastShowGiftTime = 0;
        // A purchase is recorded as one bit per product; setting the bit of product 9020 makes the
        // gift count as bought, and 0 clears it.
        user()->m_iInfullFlag = c.giftBought ? 1u << UserInfoModel::RechargeBit(9020) : 0u;
        host.step();
        ASSERT_TRUE(tap(tab, "btnAdd"));
        // Closing an unbought offer opens the shop, so the loop runs over a copy and not over the
        // list of windows that may grow meanwhile.
        const std::vector<eng::RefPtr<lobbytest::WindowPlaceholder>> offered = built;
        for (const eng::RefPtr<lobbytest::WindowPlaceholder>& window : offered)
            if (window->m_strKind == "Lobby100GiftLayer")
                closeWindow(window.get(), c.buyInOffer);
        host.step();
        EXPECT_EQ(c.opened, opened());
        lobbytest::WindowPlaceholder* shop = child(tab, "LobbyShopLayer");
        EXPECT_EQ(c.shopOnTab, shop != nullptr);
        // Without closing it, this shop would still be a child of the tab when the next case
        // checks that none was opened.
        if (shop)
            shop->CloseLayer(false);
    }
}

} // namespace

namespace {

using lobbytest::DecorateFixture;

class LobbyDecorateRefreshTest : public DecorateFixture {};

// Changes the model behind the open tab and then sends events, to tell which event refreshes which
// part.
TEST_F(LobbyDecorateRefreshTest, EventsRefreshBalancesAndTheList)
{
    user()->m_lCoins = 1234567;
    user()->m_iVoucher = 42;
    own(303, now() + 3600);
    openTab();
    EXPECT_EQ("1,234,567", textOf(tab, "txtGold"));
    EXPECT_EQ("42", textOf(tab, "txtLottery"));

    // A prop from elsewhere: the balances and the list are read again.
    own(304, now() + kDay);
    user()->m_lCoins = 2000000;
    // The coins and prop 304 were changed in the model directly; the tab picks both up through
    // this event.
    HttpMgr::PostEvent("EVENT_USE_PROP");
    EXPECT_EQ((std::vector<int>{304, 303}), listed());
    EXPECT_EQ("2,000,000", textOf(tab, "txtGold"));

    // The user-info refresh rebuilds only when the VIP level changed.
    own(301, -1);
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    // 301 is held by now but missing from the list, which shows that a refresh at an unchanged VIP
    // level leaves the list alone.
    EXPECT_EQ((std::vector<int>{304, 303}), listed());
    user()->m_iVipLevel = 1;
    // The rebuild depends on the current and the last level differing, here 1 against 0.
    user()->m_iLastVipLevel = 0;
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    EXPECT_EQ((std::vector<int>{301, 304, 303}), listed());
    EXPECT_EQ("Wearing", tagOf(301)) << "no other frame worn";

    // A new card starts the home window on the cards' page.
    EXPECT_EQ(0, LobbyDecorateLayer::StartPage());
    own(603, -1, 0, "", 1);
    user()->AddNewPropCard(603);
    EXPECT_TRUE(LobbyDecorateLayer::HasNewPropCard());
    EXPECT_EQ(2, LobbyDecorateLayer::StartPage());
    // Removing the tab drops its parent's reference; this one keeps the object alive so its
    // listener count can still be read.
    const eng::RefPtr<LobbyDecorateLayer> held(tab);
    tab->removeFromParent();
    EXPECT_EQ(0u, held->GetListenerCount()) << "the listeners leave with the tab";
}

} // namespace
