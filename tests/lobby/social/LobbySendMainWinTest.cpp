/*
 * Drives the lobby's send-coins window end to end: a tap on the lobby's button, the web requests
 * it causes, the loopback back end's answers, and then the widgets, user model and tracking logs.
 * Replies are queued by request number before the tap that needs them: 68 for the day's list, 55
 * for a player lookup, 69 for a gift, 70 for the history. The open helpers store the window in the
 * fixture, and the other helpers work on that stored window, so a test has to open it first. Model
 * state lives in the UserInfoModel singleton, which is why loops over cases reset it by hand.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBMFont.h"
#include "lobby/social/LobbySendAllowance.h"
#include "lobby/social/LobbySendItem.h"
#include "lobby/social/LobbySendMainWin.h"
#include "support/Recorders.h"
#include "support/ReplyBytes.h"
#include "tests/lobby/social/LobbyRankFixture.h"

namespace {

using eng::test::Allowance;
using eng::test::GiftRow;
using eng::test::LookupPlayer;
using eng::test::WebApiBackEnd;
using lobbytest::kOwnId;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

constexpr int kTime = 1800000000; // the fixture's server start

// Amounts travel as text, rates as numbers in hundredths of a percent: 250 is 2.5 % and 300 is 3
// %. Nothing has been sent yet, so the whole limit is available unless a test changes sentToday.
Allowance allowance(const std::string& limit, const std::string& step, int fee = 250)
{
    Allowance a;
    a.sentToday = "0";
    a.dailyLimit = limit;
    a.step = step;
    a.keepMin = "500";
    a.feeOrigin = 300;
    a.fee = fee;
    return a;
}

// findType tells what a lookup was for: 1 for rows of the day's list, 0 for a typed search, 2 for
// rows of the history.
LookupPlayer player(int id, const std::string& name, int findType)
{
    LookupPlayer p;
    p.userId = id;
    p.name = name;
    p.findType = findType;
    p.headUrl = "http://pic/" + name;
    return p;
}

// The send-coins window played from the lobby's send button against the loopback back end.
class LobbySendMainWinTest : public lobbytest::LobbyRankFixture {
protected:
    // Enough coins that gifts of 1000 or 2000 stay far above the minimum balance of 500; the test
    // of that minimum lowers the figure itself.
    LobbySendMainWinTest() { user()->m_lCoins = 100000; }

    // Partners 1001.. with their lookups, newest first.
    static std::vector<GiftRow> rows(int n, int firstId = 1001)
    {
        // Amounts rise by 100 and times fall by a second per row: row 0 carries 100 at kTime -
        // 100, row 1 carries 200 at kTime - 101.
        std::vector<GiftRow> list;
        for (int i = 0; i < n; ++i)
            list.push_back({firstId + i, std::to_string(100 * (i + 1)), kTime - 100 - i});
        return list;
    }
    // Opens the window by the send button; the day's list (68) and each row's lookup answer.
    LobbySendMainWin* open(const Allowance& a, const std::vector<GiftRow>& list)
    {
        // Everything is queued before the tap, because the window sends its requests as soon as it
        // opens. The lookups are queued in row order, so each answer carries the id of its own
        // row.
        backEnd.queueAnswer(68, eng::test::GoldGiftReply(a, list));
        for (const GiftRow& row : list)
            backEnd.queueAnswer(55, eng::test::LookupReply(player(row.userId, "p" + std::to_string(row.userId), 1)));
        return openWithQueued(list.size());
    }
    // Taps the send button with whatever the test has queued. Pass the number of lookups to wait
    // for, or 0 when the list is empty, refused or already held and no lookup will follow.
    LobbySendMainWin* openWithQueued(std::size_t lookups)
    {
        // A lobby that is already up is used again; a test that sets screen to nullptr gets a new
        // one here.
        if (!screen)
            enter();
        EXPECT_TRUE(tap("btnSend"));
        settleWeb();
        if (lookups > 0) {
            EXPECT_TRUE(host.pumpUntil([&] { return requestsOf(55) >= lookups; }));
            settleWeb();
        }
        host.stepSeconds(0.5);
        window = windowOnScreen<LobbySendMainWin>();
        return window;
    }
    eng::ui::ListView* list() const { return window->m_pSendList; }
    std::vector<int> listedIds() const
    {
        std::vector<int> ids;
        // Relies on the main list holding only LobbySendItem rows, and returns the ids in the
        // order shown.
        for (eng::ui::Widget* item : list()->getItems())
            ids.push_back(dynamic_cast<LobbySendItem*>(item)->GetInfo().iUserID);
        return ids;
    }
    // A tap on the send button of a row of the main list.
    bool tapRowSend(long index) { return tap("sendBtn", list()->getItem(index)); }
    // Stays a void function because ASSERT_TRUE returns from it. Such a failure ends only this
    // helper, and the calling test runs on.
    void search(const std::string& typed)
    {
        // Emptied first, so that the box holds this call's text alone and nothing from an earlier
        // search.
        window->m_pIdBox->setText("");
        host.type(window->m_pIdBox, typed);
        host.pressReturn(window->m_pIdBox);
        ASSERT_TRUE(tap("findBtn", window));
        settleWeb();
    }
    // Opens the send form of the first row.
    void openForm()
    {
        // Takes whichever row is on top: the newest partner after opening, the player found after
        // a search.
        ASSERT_TRUE(tapRowSend(0));
        host.step();
        ASSERT_TRUE(window->m_pSendWin->isVisible());
    }
    std::string formText(const char* name) const { return textOf(name, window->m_pSendWin); }
    // The send logs ("send_pop", "send_product") that reached the tracking address.
    std::vector<std::string> sendLogs(std::size_t atLeast)
    {
        // The minimum count is applied before the filter, so it isn't a promise about how many
        // send logs come back.
        std::vector<std::string> logs = behaviourLogs(atLeast);
        // rfind with position 0 can match only at the start, which makes this a prefix test; the
        // remaining logs keep their order.
        logs.erase(std::remove_if(logs.begin(), logs.end(), [](const std::string& l) { return l.rfind("send_", 0) != 0; }),
                   logs.end());
        return logs;
    }
    // Searches only the message box on screen. btnRight confirms or dismisses it, btnLeft cancels.
    bool tapBox(const char* button) { return tap(button, QZMessageBox::s_pMessageBox); }

    LobbySendMainWin* window = nullptr;
};

TEST_F(LobbySendMainWinTest, TheSendButtonOpensTheWindowWithTheDaysPartnersAskedForOnce)
{
    // A marker entry in the history: if the day's list were written there, the size or the id 999
    // would change.
    LobbySendMoneyGoldInfo earlier;
    earlier.iUserID = 999;
    user()->m_vcGiftHistory = {earlier};
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(3)));
    ASSERT_EQ(1u, user()->m_vcGiftHistory.size()) << "the day's list leaves the history alone";
    EXPECT_EQ(999, user()->m_vcGiftHistory[0].iUserID);
    EXPECT_EQ(LobbyLogic::kWindowZOrder, window->getLocalZOrder());
    EXPECT_EQ(window->getParent(), screen);
    EXPECT_EQ((std::vector<int>{1001, 1002, 1003}), listedIds());
    EXPECT_EQ("p1001", textOf("nameTxt", list()->getItem(0)));
    EXPECT_EQ("100", textOf("lastNumTxt", list()->getItem(0)));
    EXPECT_FALSE(named("imgNoRecord", window)->isVisible());
    EXPECT_EQ("10K", textOf("availableNumTxt", window));
    EXPECT_EQ("0/10K", textOf("limitNumTxt", window));
    // A lookup record ends with two 32-bit integers, the player id at 148 and the find type at
    // 152, which makes 148 + 4 + 4 = 156 bytes.
    for (const WebApiBackEnd::Request& request : requestsOfType(55)) {
        EXPECT_EQ(156u, request.record.size());
        EXPECT_EQ(1, WebApiBackEnd::I32At(request.record, 152));
    }
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());

    ASSERT_TRUE(tap("btnClose", window));
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, windowOnScreen<LobbySendMainWin>());
    // The same day: the list is not asked for again.
    ASSERT_NE(nullptr, openWithQueued(0));
    // The second opening had no queued answer, so its rows come from the partners still held in
    // the user model.
    EXPECT_EQ(1u, requestsOf(68));
    EXPECT_EQ((std::vector<int>{1001, 1002, 1003}), listedIds());
    // The third value of send_pop is 1 for an opening and 0 for a closing: open, close, open
    // again.
    EXPECT_EQ((std::vector<std::string>{"send_pop 27 999 1 0", "send_pop 27 999 0 0", "send_pop 27 999 1 0"}),
              sendLogs(3));
}

TEST_F(LobbySendMainWinTest, ATypedIdIsSearchedWithoutSpacesAndOnlyWhenItCanBeAnId)
{
    struct Case {
        const char* typed;
        const char* shown;
        int searched; // 0: refused
    };
    // The limits from both sides: six digits are refused and seven accepted, 2147483647 is the
    // largest 32-bit id and one more is refused. Spaces are removed from the box itself, so a lone
    // space leaves it empty; a letter refuses the search but stays in the text.
    const Case cases[] = {
        {"12 345 67", "1234567", 1234567}, {"123456", "123456", 0},   {"12a4567", "12a4567", 0},
        {"2147483647", "2147483647", 2147483647}, {"2147483648", "2147483648", 0}, {" ", "", 0},
    };
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(1)));
    // One standing answer serves both accepted searches. After the search for 2147483647 the row
    // therefore still shows 1234567: it is built from the reply, not from the typed id.
    backEnd.answer(55, eng::test::LookupReply(player(1234567, "found", 0)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Opening the window has already made a lookup for its row, so each case compares with the
        // count just before its search.
        const std::size_t before = requestsOf(55);
        search(c.typed);
        EXPECT_EQ(c.shown, window->m_pIdBox->getText());
        if (c.searched == 0) {
            EXPECT_EQ(before, requestsOf(55));
            EXPECT_EQ("User does not exist", boxText());
            // The box has to be gone before the next case types and taps in the window beneath it.
            ASSERT_TRUE(tapBox("btnRight"));
            host.stepSeconds(0.5);
            continue;
        }
        ASSERT_EQ(before + 1, requestsOf(55));
        const WebApiBackEnd::Request sent = requestsOfType(55).back();
        EXPECT_EQ(c.searched, WebApiBackEnd::I32At(sent.record, 148));
        EXPECT_EQ(0, WebApiBackEnd::I32At(sent.record, 152));
    }
    // The search result is the one row, and its send button opens the form.
    EXPECT_EQ((std::vector<int>{1234567}), listedIds());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    openForm();
    EXPECT_EQ("(1234567)", formText("otherUserId"));
    EXPECT_EQ("found", formText("otherNameTxt"));
    EXPECT_TRUE(window->IsOnSubPage());
    EXPECT_FALSE(window->m_pMainWin->isVisible());
}

// A refused search lifts the block with the server's text; a short reply or a failed exchange
// is silent, and the block ends by its own count-down.
TEST_F(LobbySendMainWinTest, ARefusedOrShortSearchShowsNothingNew)
{
    struct Case {
        const char* what;
        bool failure;
        std::string reply;
        const char* toast;
    };
    // The texts carry their terminating zero, so the length is given explicitly: 12 characters and
    // the zero make 13. Without it the string would end before the zero.
    const Case cases[] = {
        {"refused", false, WebApiBackEnd::ResultReply(5, std::string("No such user\0", 13)), "No such user"},
        {"short", false, eng::test::LookupReply(player(7654321, "x", 0)).substr(0, 300), ""},
        {"transport failure", true, "", ""},
    };
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(2)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.failure)
            backEnd.queueFailure(55);
        else
            backEnd.queueAnswer(55, c.reply);
        search("7654321");
        EXPECT_EQ((std::vector<int>{1001, 1002}), listedIds());
        if (*c.toast) {
            EXPECT_EQ(c.toast, lastToast());
            EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        } else {
            // The silent cases leave the block standing, so it is waited out here, half a second
            // past its length, before the next case searches.
            EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
            host.stepSeconds(LobbySendMainWin::kBlockSeconds + 0.5);
            EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        }
    }
}

TEST_F(LobbySendMainWinTest, TheSliderAndButtonsMoveTheAmountInStepsWithinTheAllowance)
{
    struct Case {
        const char* limit;
        const char* step;
        bool sliderEnabled;
        int sliderMax;
        const char* most; // the amount after pressing plus more often than the allowance holds
    };
    // Position 0 already means one step, so five steps need the positions 0 to 4. A limit of 5500
    // also holds five whole steps and the odd 500 can't be sent. With a single step the slider is
    // disabled, yet its maximum is 1 and not 0.
    const Case cases[] = {{"1000", "1000", false, 1, "1K"}, {"5000", "1000", true, 4, "5K"},
                          {"5500", "1000", true, 4, "5K"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // Partners of the previous case are dropped and the lobby forgotten, so that the allowance
        // shown comes from this case's own reply.
        user()->m_vcRecentPartners.clear();
        screen = nullptr;
        enter();
        screen->m_bGoldGiftInfoSent = false;
        ASSERT_NE(nullptr, open(allowance(c.limit, c.step), rows(1)));
        openForm();
        EXPECT_EQ(c.sliderEnabled, window->m_pSlider->isEnabled());
        EXPECT_EQ(c.sliderMax, window->m_pSlider->getMaxPercent());
        EXPECT_EQ("1K", formText("sendMoneyText"));
        EXPECT_EQ("-1K", textOf("reduceBtnTxt", window->m_pSendWin));
        EXPECT_EQ("+1K", textOf("addBtnTxt", window->m_pSendWin));
        // Seven presses are more than any case allows: from 1K, four reach 5K and the other three
        // must change nothing. The same number of minus presses then runs into the lower end.
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(tap("addBtn", window));
        EXPECT_EQ(c.most, formText("sendMoneyText"));
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(tap("reduceBtn", window));
        EXPECT_EQ(1000, window->GetAmount()) << "never below one step";
        EXPECT_EQ(0, window->m_pSlider->getPercent());
        window->removeFromParent();
    }
}

// The form opened by its event while the day's allowance holds less than two steps: a disabled
// slider with 100 positions when nothing is left, with one position otherwise.
TEST_F(LobbySendMainWinTest, ASliderWithoutTwoStepsIsDisabled)
{
    struct Case {
        const char* what;
        long long sentToday;
        long long step;
        int sliderMax;
    };
    // Left over are 0, 500 and 1000 with a step of 1000. The last case has the whole 10000 left,
    // but a step of zero gives no number of steps and gets the 100 positions too.
    const Case cases[] = {{"nothing left", 10000, 1000, 100},
                          {"less than a step left", 9500, 1000, 1},
                          {"one step left", 9000, 1000, 1},
                          {"a step of zero", 0, 0, 100}};
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(1)));
    const LobbySendMoneyGoldInfo row = user()->m_vcRecentPartners.front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written after the window has opened, since the reply to the day's list sets these same
        // values.
        user()->m_lSentToday = c.sentToday;
        user()->m_lSendStep = c.step;
        LobbySendMoneyGoldInfo info = row;
        // The event opens the form directly. A row's send button would show a message box instead
        // when less than one step is left or the step is zero. The event carries a pointer to
        // info, which stays alive until the end of this pass.
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_SEND_SEARCH_USER", &info);
        host.step();
        ASSERT_TRUE(window->m_pSendWin->isVisible());
        EXPECT_FALSE(window->m_pSlider->isEnabled());
        EXPECT_EQ(c.sliderMax, window->m_pSlider->getMaxPercent());
        EXPECT_EQ(0, window->m_pSlider->getPercent());
    }
}

TEST_F(LobbySendMainWinTest, TheSliderPositionIsTheNumberOfStepsAndTheFeeFollows)
{
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(1)));
    openForm();
    EXPECT_EQ("2.5%", dynamic_cast<eng::ui::TextBMFont*>(named("rateFntText", window))->getString());
    EXPECT_EQ("3%", textOf("originRateTxt", window));
    EXPECT_EQ("25", textOf("rateMoneyText", window)) << "2.5 % of 1000";
    EXPECT_EQ("Keep at least 500 after send", formText("Text_8"));
    EXPECT_EQ("10K", formText("availableTxt"));
    // The drag reports the position it really reached, and the checks use that instead of the 3
    // asked for. Position 3 would be 4 steps, an amount of 4000 and a fee of 4000 * 250 / 10000 =
    // 100.
    const int position = host.dragSlider(window->m_pSlider, 3);
    EXPECT_EQ(1000 * (position + 1), window->GetAmount());
    EXPECT_EQ(window->GetAmount() * 250 / 10000, window->GetFee());
}

TEST_F(LobbySendMainWinTest, ARateIsShownWholeOrWithItsDecimals)
{
    struct Case {
        int rate;
        int decimals;
        const char* shown;
    };
    // The decimals apply only when the rate isn't a whole percent: 300 with one decimal is 3%, not
    // 3.0%, and 0 with two is 0%.
    const Case cases[] = {{250, 1, "2.5%"}, {300, 1, "3%"}, {275, 2, "2.75%"}, {0, 2, "0%"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, LobbySendAllowance::RateText(c.rate, c.decimals)) << c.rate;
}

TEST_F(LobbySendMainWinTest, TheFeeIsExactEvenWhenTheProductPassesSixtyFourBits)
{
    constexpr long long kMax = std::numeric_limits<long long>::max();
    struct Case {
        const char* name;
        long long amount;
        int rate;
        long long fee;
    };
    // The fee is amount * rate / 10000, cut down: 39 * 250 = 9750 gives 0. The big case has a
    // product of 2 * 10^21, beyond 64 bits, though its fee fits. At rate 20000 the fee is twice
    // the amount, here exactly kMax - 1; results above kMax are held at kMax, and a negative rate
    // costs nothing.
    const Case cases[] = {
        {"small", 1000, 250, 25},
        {"cut down", 39, 250, 0},
        {"the whole amount", 9999, 10000, 9999},
        {"a rate below zero", 1000, -250, 0},
        {"big", 4000000000000000000LL, 500, 200000000000000000LL},
        {"the largest amount at one part", kMax, 1, 922337203685477LL},
        {"the largest amount whole", kMax, 10000, kMax},
        {"just below the end", 4611686018427387903LL, 20000, kMax - 1},
        {"over the end", 5000000000000000000LL, 20001, kMax},
        {"far over the end", kMax, std::numeric_limits<int>::max(), kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FeeOf takes only the amount; the rate comes from the user model.
        user()->m_iSendFee = c.rate;
        EXPECT_EQ(c.fee, LobbySendAllowance::FeeOf(c.amount));
    }
}

TEST_F(LobbySendMainWinTest, AGiftThatWouldBreakTheMinimumBalanceIsNotSent)
{
    // A gift of 1000 would leave 400, below the 500 to keep, even before the fee.
    user()->m_lCoins = 1400;
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(1)));
    openForm();
    // These frames must pass before the recorder is created, or the click of the row's button
    // would be counted as the form's.
    host.step(2); // the row's click has started
    eng::test::AudioRecorder sounds;
    ASSERT_TRUE(tap("sendButton", window));
    host.step(2); // sounds start on the next frame
    const std::vector<eng::AudioLogEntry> played = sounds.entries();
    EXPECT_EQ(0, std::count_if(played.begin(), played.end(), [](const eng::AudioLogEntry& e) {
                  return e.file.find("lobby_general_btn") != std::string::npos;
              })) << "the form's send button plays no click";
    EXPECT_EQ("You don't have enough gold coins", lastToast());
    EXPECT_EQ("", boxText());
    EXPECT_EQ(0u, requestsOf(69));
    // In send_product a 0 followed by 1 stands for a gift refused over the balance; a used-up
    // allowance is logged with 2 in that place.
    EXPECT_EQ((std::vector<std::string>{"send_pop 27 999 1 0", "send_product 27 999 0 1"}), sendLogs(2));
}

TEST_F(LobbySendMainWinTest, AConfirmedGiftGoesOutByteByByteAndTheRecentListKeepsTwenty)
{
    // Twenty partners; the receiver found below is a new one.
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(20, 2001)));
    backEnd.answer(55, eng::test::LookupReply(player(5001, "newcomer", 0)));
    // The typed id needs seven digits to be searched at all; the form then works with 5001, the id
    // in the reply.
    search("5001000");
    openForm();
    ASSERT_TRUE(tap("addBtn", window));
    ASSERT_TRUE(tap("sendButton", window));
    host.step();
    EXPECT_EQ("Are you Sure you Want to send 2K to 'newcomer' (5001)", boxText());
    // Cancel sends nothing; confirm sends the gift.
    ASSERT_TRUE(tapBox("btnLeft"));
    // Cancelling closes only the box: the form and its 2K stay, so the send button can be tapped
    // again right away.
    host.stepSeconds(0.5);
    EXPECT_EQ(0u, requestsOf(69));
    ASSERT_TRUE(tap("sendButton", window));
    host.step();
    // The new balance is 100000 - 2000 - 50, the fee being 2.5 % of 2000. The model takes balance
    // and sent total from this reply.
    backEnd.queueAnswer(69, eng::test::SendMoneyReply(5001, "97950", "2000", "10000"));
    ASSERT_TRUE(tapBox("btnRight"));
    // Checked before the web traffic settles: the window goes back to its main page on confirming,
    // without waiting for the answer.
    EXPECT_TRUE(window->m_pMainWin->isVisible());
    EXPECT_FALSE(window->IsOnSubPage());
    settleWeb();

    const std::vector<WebApiBackEnd::Request> sent = requestsOfType(69);
    ASSERT_EQ(1u, sent.size());
    // The first 148 bytes are copied from the record itself, so the comparison covers what follows
    // them, the receiver's id and the amount as text in 20 bytes, and also the total length.
    std::string expected = sent[0].record.substr(0, 148) + eng::test::i32(5001) + eng::test::field("2000", 20);
    EXPECT_EQ(expected, sent[0].record);
    EXPECT_EQ("The gift has been successfully sent by email.", boxText());
    EXPECT_EQ(97950, user()->m_lCoins);
    EXPECT_EQ(2000, user()->m_lSentToday);
    // Twenty partners and the newcomer would be 21; the newcomer goes to the front and one earlier
    // partner drops out.
    ASSERT_EQ(20u, user()->m_vcRecentPartners.size());
    EXPECT_EQ(5001, user()->m_vcRecentPartners[0].iUserID);
    EXPECT_EQ(20u, listedIds().size());
    EXPECT_EQ(5001, listedIds().front());
    EXPECT_EQ("8K", textOf("availableNumTxt", window));
    const std::vector<std::string> logs = sendLogs(2);
    // A gift that went through is logged with 1 and its amount.
    EXPECT_EQ("send_product 27 999 1 2000", logs.back());
}

TEST_F(LobbySendMainWinTest, ARefusedGiftShowsTheServersTextAndChangesNothing)
{
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(2)));
    openForm();
    ASSERT_TRUE(tap("sendButton", window));
    host.step();
    // 19 characters and the terminating zero. A refused gift shows its text in a message box,
    // whereas a refused search uses a toast.
    backEnd.queueResult(69, 12, std::string("Daily limit reached\0", 20));
    ASSERT_TRUE(tapBox("btnRight"));
    settleWeb();
    EXPECT_EQ("Daily limit reached", boxText());
    EXPECT_EQ(100000, user()->m_lCoins);
    EXPECT_EQ(0, user()->m_lSentToday);
    EXPECT_EQ((std::vector<int>{1001, 1002}), listedIds());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
}

// A short or refused day list is dropped silently; the block ends by its own count-down.
TEST_F(LobbySendMainWinTest, AShortOrRefusedDayListIsDropped)
{
    struct Case {
        const char* what;
        std::string reply;
    };
    // The first reply announces 3 rows but holds 1, the second is cut off before its row count,
    // and the third is a refusal with a text that isn't shown.
    const Case cases[] = {
        {"more rows than the reply holds", eng::test::GoldGiftReply(allowance("10000", "1000"), rows(1), 3)},
        {"no row count", eng::test::GoldGiftReply(allowance("10000", "1000"), {}).substr(0, 90)},
        {"refused", WebApiBackEnd::ResultReply(4, std::string("busy\0", 5))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user()->m_vcRecentPartners.clear();
        screen = nullptr;
        enter();
        backEnd.queueAnswer(68, c.reply);
        ASSERT_NE(nullptr, openWithQueued(0));
        EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
        host.stepSeconds(10);
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        EXPECT_TRUE(listedIds().empty());
        EXPECT_TRUE(named("imgNoRecord", window)->isVisible());
        // The reply with too few rows did hold a complete allowance of 10000, yet the limit stays
        // 0: nothing is taken from a reply unless all of it can be read.
        EXPECT_EQ(0, user()->m_lSendLimit);
        EXPECT_EQ(0u, requestsOf(55));
        window->removeFromParent();
    }
}

TEST_F(LobbySendMainWinTest, TheHistoryIsFetchedOnceInTenMinutesUnlessAGiftCameBetween)
{
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(1)));
    // The rows are given oldest first on purpose; the list must turn them round and show the 900
    // of kTime - 10 on top.
    backEnd.answer(70, eng::test::GiftHistoryReply({{3001, "700", kTime - 50}, {3002, "900", kTime - 10}}));
    backEnd.answer(55, eng::test::LookupReply(player(3001, "hist", 2)));
    // Opens the history page and goes back. On that page btnClose returns to the main page instead
    // of closing the window, so the window stays usable for the next call.
    auto showHistory = [this] {
        ASSERT_TRUE(tap("recordBtn", window));
        settleWeb();
        settleWeb();
        EXPECT_TRUE(window->m_pHistoryWin->isVisible());
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        ASSERT_TRUE(tap("btnClose", window));
        EXPECT_TRUE(window->m_pMainWin->isVisible());
    };
    showHistory();
    auto* history = dynamic_cast<eng::ui::ListView*>(named("historyList", window));
    ASSERT_EQ(2u, history->getItems().size());
    EXPECT_EQ("+900", textOf("historyNumTxt", history->getItem(0)));
    EXPECT_EQ(BaseFunc::FormatTimeStamp(kTime - 10, 0), textOf("sendTimeTxt", history->getItem(0)));
    EXPECT_FALSE(named("sendBtn", history->getItem(0))->isVisible());
    EXPECT_EQ(1u, requestsOf(70));

    showHistory();
    EXPECT_EQ(1u, requestsOf(70)) << "held";

    // A gift: the history is asked for again.
    user()->m_stPendingGift.iUserID = 1001;
    // This gift goes out through HttpMgr directly and not through the form, which is why the
    // pending receiver is filled in by hand.
    backEnd.queueAnswer(69, eng::test::SendMoneyReply(1001, "99000", "1000", "10000"));
    HttpMgr::getInstance()->SendMoneyRq(1001, 1000);
    settleWeb();
    // The success box is dismissed first, as it lies over the window whose history button is
    // tapped next.
    ASSERT_TRUE(tapBox("btnRight"));
    host.stepSeconds(0.5);
    showHistory();
    EXPECT_EQ(2u, requestsOf(70));

    // Ten minutes later too.
    host.step(1, 601);
    // 601 seconds is one past the ten minutes for which a fetched history is held.
    showHistory();
    EXPECT_EQ(3u, requestsOf(70));

    // And after the day's list was fetched again.
    backEnd.queueAnswer(68, eng::test::GoldGiftReply(allowance("10000", "1000"), {}));
    // Even a day's list without rows ends the hold, with no time passed and no gift sent.
    HttpMgr::getInstance()->GetGoldGiftInfo();
    settleWeb();
    showHistory();
    EXPECT_EQ(4u, requestsOf(70));
}

TEST_F(LobbySendMainWinTest, AShortGiftReplyChangesNothing)
{
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(2)));
    openForm();
    ASSERT_TRUE(tap("sendButton", window));
    host.step();
    // Had this cut reply been read, the balance would be 5 and the sent total 9000, figures that
    // can't be mistaken for the old 100000 and 0.
    backEnd.queueAnswer(69, eng::test::SendMoneyReply(1001, "5", "9000", "10000").substr(0, 40));
    ASSERT_TRUE(tapBox("btnRight"));
    settleWeb();
    EXPECT_EQ(100000, user()->m_lCoins);
    EXPECT_EQ(0, user()->m_lSentToday);
    EXPECT_EQ((std::vector<int>{1001, 1002}), listedIds());
    // Unlike a dropped day's list, a short gift reply lifts the block at once.
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_EQ(1u, requestsOf(69));
}

// A history that did not arrive is asked for again at the next opening.
TEST_F(LobbySendMainWinTest, AFailedRefusedOrShortHistoryIsAskedForAgain)
{
    struct Case {
        const char* what;
        bool failure;
        std::string reply;
    };
    // The last reply is 5 bytes long and ends before a row count. Its length is given explicitly
    // because the text starts with zero bytes and would otherwise be empty.
    const Case cases[] = {
        {"transport failure", true, ""},
        {"refused", false, WebApiBackEnd::ResultReply(6, std::string("later\0", 6))},
        {"more rows than the reply holds", false, eng::test::GiftHistoryReply({{3001, "1", kTime}}, 4)},
        {"no row count", false, std::string("\0\0\0\0\1", 5)},
    };
    ASSERT_NE(nullptr, open(allowance("10000", "1000"), rows(1)));
    LobbySendMoneyGoldInfo earlier;
    earlier.iUserID = 999;
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The marker is put back for each case, to show that a failed fetch keeps the old history
        // instead of emptying it.
        user()->m_vcGiftHistory = {earlier};
        if (c.failure)
            backEnd.queueFailure(70);
        else
            backEnd.queueAnswer(70, c.reply);
        ASSERT_TRUE(tap("recordBtn", window));
        settleWeb();
        // The count rises with every opening: only a history that arrived starts the ten minutes
        // in which none is asked for.
        EXPECT_EQ(++asked, requestsOf(70));
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        ASSERT_EQ(1u, user()->m_vcGiftHistory.size());
        EXPECT_EQ(999, user()->m_vcGiftHistory[0].iUserID);
        ASSERT_TRUE(tap("btnClose", window));
    }
}

TEST_F(LobbySendMainWinTest, TheOwnRowAndAUsedUpAllowanceDoNotOpenTheForm)
{
    struct Case {
        const char* what;
        Allowance allowance;
        int rowId;
        const char* box;
        bool logged;
    };
    // 9500 of 10000 leaves 500, half a step.
    Allowance spent = allowance("10000", "1000");
    spent.sentToday = "9500";
    // A step of zero or below counts as a used-up allowance even with the full 10000 left. The own
    // row is refused without a product log, so three of the four cases write one.
    const Case cases[] = {
        {"the own row", allowance("10000", "1000"), kOwnId, "Can't send to yourself.", false},
        {"less than a step left", spent, 1001, "You've given enough today Come Back tomorrow.", true},
        {"a step of zero", allowance("10000", "0"), 1001, "You've given enough today Come Back tomorrow.", true},
        {"a step below zero", allowance("10000", "-5"), 1001, "You've given enough today Come Back tomorrow.", true},
    };
    std::size_t logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user()->m_vcRecentPartners.clear();
        screen = nullptr;
        enter();
        ASSERT_NE(nullptr, open(c.allowance, {{c.rowId, "100", kTime - 5}}));
        ASSERT_TRUE(tapRowSend(0));
        host.step();
        EXPECT_EQ(c.box, boxText());
        EXPECT_FALSE(window->m_pSendWin->isVisible());
        ASSERT_TRUE(tapBox("btnRight"));
        host.stepSeconds(0.5);
        logged += c.logged ? 1 : 0;
        window->removeFromParent();
    }
    // Four openings and three logged refusals, so at least seven logs are asked for.
    const std::vector<std::string> logs = sendLogs(4 + logged);
    EXPECT_EQ(static_cast<long>(logged), std::count(logs.begin(), logs.end(), "send_product 27 999 0 2"));
}

} // namespace
