/*
 * Opens the daily-task window from the lobby's task button and checks its cards, claims, game
 * pages, VIP offers and midnight reload against a scripted web back end. Each test puts tasks into
 * UserInfoModel first, since the window builds its cards from that list, then queues the answers,
 * taps a button and pumps the host until the reply shows its effect. Results are read from the
 * card widgets, the user model, the recorded requests, the recorded pop-ups and the log. Tests
 * that loop over cases open a new window per case and close it at the end, so the shared user data
 * is set again before each open().
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "lobby/activities/LobbyDailyTaskItem.h"
#include "lobby/activities/LobbyDailyTaskLayer.h"
#include "lobby/activities/LobbyTaskRegistration.h"
#include "lobby/shop/LobbyVipGiftLayer.h"
#include "scene/VexaProgressBar.h"
#include "support/Recorders.h"
#include "support/ReplyBytes.h"
#include "support/SheetFrames.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace {

using eng::test::WebApiBackEnd;

using eng::test::i32;
using eng::test::i64;
using eng::test::field;

// The constants below fill this by position, so the order of the fields matters: in kOpen the 2
// and 5 are progress and target. A state of 0 is a reward not yet collected, 1 a collected one.
struct Task {
    int id;
    int slot;
    int stage;
    int stages;
    long long progress;
    long long target;
    int vip;
    int state;
    std::string games;
    std::string rewards;
};

// A task in its 300-byte wire form.
std::string taskRecord(const Task& t)
{
    // Four ints (16), description (128), target (8), rewards and games (64 each), VIP level and
    // state (4 each), progress (8) and stage count (4) add up to 300. Progress stands near the
    // end, well apart from the target, and the third int is a constant 0.
    return i32(t.id) + i32(t.slot) + i32(0) + i32(t.stage) + field("Task " + std::to_string(t.id), 128) +
           i64(t.target) + field(t.rewards, 64) + field(t.games, 64) + i32(t.vip) + i32(t.state) + i64(t.progress) +
           i32(t.stages);
}

// Builds the same task as the user model holds it, so a test can fill the list without a request.
// The reward and game texts are kept or split as the window needs them: "1#500;2#3" becomes two
// rewards. A field added to Task needs its place both here and in taskRecord().
VexaDailyTaskInfo taskInfo(const Task& t)
{
    VexaDailyTaskInfo task;
    task.iTaskID = t.id;
    task.iValue3 = t.slot;
    task.iValue2 = t.stage;
    task.iValue4 = t.stages;
    task.iProgress = t.progress;
    task.iTarget = t.target;
    task.iVipLevel = t.vip;
    task.iRewardTaken = t.state;
    task.strDesc = "Task " + std::to_string(t.id);
    task.strReward = t.rewards;
    task.vcGameIDs = BaseFunc::ConvertStringToVecInt(t.games, ",");
    task.vcRewards = BaseFunc::ConvertRewardStringToVec(t.rewards, ";", "#");
    return task;
}

// A claim reply: result 0, the collected rewards' text, then the next task of the chain.
std::string claimReply(const std::string& rewards, const std::string& next)
{
    // The next task's record starts at byte 4 + 132 = 136, so a reply with a whole record has 436
    // bytes. An empty next gives a reply that ends after the rewards.
    return i32(0) + field(rewards, 132) + next;
}

// kFinished has reached its target (10 of 10) and can be claimed, while kOpen stands at 2 of 5.
// kNext shares slot 1 with kFinished and is stage 2 of the same 3, which makes it the successor in
// that chain.
const Task kFinished = {11, 1, 1, 3, 10, 10, 0, 0, "100,200,101", "1#500;2#3"};
const Task kOpen = {12, 2, 1, 1, 2, 5, 0, 0, "102", "1#100"};
const Task kNext = {21, 1, 2, 3, 0, 20, 0, 0, "103", "1#900"};

// The daily-task window opened from the lobby's task button, with the real slots of its folder.
class LobbyDailyTaskLayerTest : public lobbytest::LobbyPopupFixture {
protected:
    // The real VIP gift opener is saved before the recorder replaces it, because one test puts it
    // back. The tasks and vouchers are set before the lobby is entered, and the lobby's chain
    // timer is stopped afterwards so that it does not run on while the tests step time.
    LobbyDailyTaskLayerTest()
    {
        RegisterLobbyTaskWindows();
        eng::test::addLobbySheets(); // the reward pictures
        realVipGift = LobbyServices::Get().openVipGift;
        LobbyServices::Get().openVipGift = [this](TKGameLayer* view, int level) { vipGifts.push_back({view, level}); };
        user()->m_vcDailyTasks = {taskInfo(kFinished), taskInfo(kOpen)};
        user()->m_iVoucher = 1234567;
        enterLobby();
        host.step();
        lobby->KillTimer(LobbyLayer::kChainTimer);
        lobby->ShowMaskLayout(false);
    }
    // The lobby is taken down in the destructor's body, while vipGifts, which the replaced service
    // writes to through this, still exists.
    ~LobbyDailyTaskLayerTest() override
    {
        if (lobby)
            lobby->removeFromParent();
    }
    static UserInfoModel* user() { return UserInfoModel::getInstance(); }

    // The qualified call runs LobbyLayer's own handler without virtual dispatch. The steps let the
    // window open; the result is null if none is running by then, so callers assert on it.
    LobbyDailyTaskLayer* open()
    {
        lobby->LobbyLayer::OnClickBtnTask(nullptr);
        host.step(20);
        return shown();
    }
    // The isRunning() test passes over a window that is still a child of the lobby but no longer
    // active.
    LobbyDailyTaskLayer* shown() const
    {
        for (eng::Node* child : lobby->getChildren())
            if (auto* window = dynamic_cast<LobbyDailyTaskLayer*>(child))
                if (window->isRunning())
                    return window;
        return nullptr;
    }
    static std::vector<LobbyDailyTaskItem*> cards(LobbyDailyTaskLayer* window)
    {
        std::vector<LobbyDailyTaskItem*> found;
        for (eng::ui::Widget* container : window->m_pTaskList->getItems())
            for (eng::Node* child : container->getChildren())
                if (auto* card = dynamic_cast<LobbyDailyTaskItem*>(child))
                    found.push_back(card);
        return found;
    }
    static bool visible(eng::Node* node) { return node && node->isVisible(); }
    // A tap on the centre of a card's button; the list's inner container holds the cards.
    bool tapOn(eng::ui::Widget* button)
    {
        // A hidden button is refused instead of tapped at its place, so ASSERT_TRUE(tapOn(...))
        // also proves that the player could see it.
        if (!button || !eng::test::isEffectivelyVisible(button))
            return false;
        const eng::Rect rect = eng::test::worldRect(button);
        host.tap(eng::Vec2(rect.getMidX(), rect.getMidY()));
        return true;
    }
    // Gives one character per dot, with "*" for the lit one: ".*." is the second of three pages.
    // The frames are compared by pointer, which works because the dot and the lookup share the
    // frame held by the cache.
    static std::string litDots(LobbyDailyTaskItem* card)
    {
        eng::SpriteFrame* lit =
            eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("lobby_daily_task_point1.png");
        std::string out;
        for (eng::Sprite* dot : card->m_vcPointSprites)
            out += dot->getSpriteFrame() == lit ? "*" : ".";
        return out;
    }
    // The back end keeps its requests for the whole test, so a test with several cases compares
    // with the count taken before its tap.
    std::vector<WebApiBackEnd::Request> requestsOfType(int msgType) const
    {
        std::vector<WebApiBackEnd::Request> list;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == msgType)
                list.push_back(request);
        return list;
    }

    struct VipGift {
        TKGameLayer* view;
        int level;
    };
    std::vector<VipGift> vipGifts;
    std::function<void(TKGameLayer*, int)> realVipGift;
};

TEST_F(LobbyDailyTaskLayerTest, EveryTaskHasItsCardWithProgressRewardsAndButtons)
{
    LobbyDailyTaskLayer* window = open();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(300, window->getLocalZOrder());
    EXPECT_FALSE(window->m_bInGame);
    EXPECT_EQ("1,234,567", window->m_pLotteryText->getString());
    const std::vector<LobbyDailyTaskItem*> shownCards = cards(window);
    ASSERT_EQ(2u, shownCards.size());
    LobbyDailyTaskItem* finished = shownCards[0];
    // From here on the name open means this card and hides the fixture's open().
    LobbyDailyTaskItem* open = shownCards[1];
    EXPECT_EQ("1/3", finished->m_pIndexText->getString());
    EXPECT_EQ("Task 11", finished->m_pDescLabel->getString());
    EXPECT_TRUE(visible(finished->m_pReceiveButton));
    EXPECT_FALSE(visible(finished->m_pGoButton));
    EXPECT_FALSE(visible(finished->m_pReceivedSprite));
    EXPECT_FALSE(visible(open->m_pReceiveButton));
    EXPECT_TRUE(visible(open->m_pGoButton));
    // The bar holds a whole percentage: 10 of 10 gives 100, and 2 of 5 gives 2 * 100 / 5 = 40,
    // while its label keeps the raw "2/5".
    EXPECT_EQ(100, finished->m_pProgressBar->GetProgressValue());
    EXPECT_EQ(40, open->m_pProgressBar->GetProgressValue());
    EXPECT_EQ("2/5", open->m_pProgressBar->GetLabel()->getString());

    const auto& row = finished->m_pRewardNode->getChildren();
    const std::vector<eng::Node*> rewards(row.begin(), row.end());
    ASSERT_EQ(2u, rewards.size());
    // The two reward pictures stand 75 apart, on either side of the row's centre.
    EXPECT_EQ(eng::Vec2(-37, 4), rewards[0]->getPosition());
    EXPECT_EQ(eng::Vec2(38, 4), rewards[1]->getPosition());
    EXPECT_EQ("500", dynamic_cast<eng::Label*>(rewards[0]->getChildByName("rewardAmount"))->getString());
    EXPECT_EQ("3", dynamic_cast<eng::Label*>(rewards[1]->getChildByName("rewardAmount"))->getString());
}

TEST_F(LobbyDailyTaskLayerTest, ProgressBarsShowTheirShareOfTheTarget)
{
    struct Case {
        long long progress, target;
        int percent;
    };
    // The edge cases of the percentage: 250 of 100 stops at 100, a target of 0 gives 0 with no
    // division by it, and -3 of 10 gives 0. The last pair is a quarter, 25, but multiplying 2^60
    // by 100 would overflow 64 bits, so the calculation must not simply multiply first.
    const Case cases[] = {{0, 100, 0},  {1, 100, 1},  {250, 100, 100},
                          {5, 0, 0},    {-3, 10, 0}, {1LL << 60, 1LL << 62, 25}};
    std::vector<VexaDailyTaskInfo> tasks;
    for (const Case& c : cases) {
        Task t = kOpen;
        t.progress = c.progress;
        t.target = c.target;
        tasks.push_back(taskInfo(t));
    }
    user()->m_vcDailyTasks = tasks;
    LobbyDailyTaskLayer* window = open();
    ASSERT_NE(nullptr, window);
    const std::vector<LobbyDailyTaskItem*> shownCards = cards(window);
    // An equal count is asserted first because the loop uses one index for both cases and cards.
    ASSERT_EQ(std::size(cases), shownCards.size());
    for (std::size_t i = 0; i < shownCards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].percent, shownCards[i]->m_pProgressBar->GetProgressValue());
    }
}

// A claim (web message 100) credits the rewards, shows the task pop-up over the window and puts
// the chain's next task in the card's place, but only when its 300 bytes are all there.
TEST_F(LobbyDailyTaskLayerTest, AClaimCreditsShowsThePopUpAndPutsTheNextTaskInPlace)
{
    // replaced tells whether the chain's next task takes over the card. A record one byte short
    // (299) must not be read as a task, and a full-length record with id 0 means that the chain
    // has no further task.
    struct Case {
        const char* name;
        std::string next;
        bool replaced;
    };
    const std::string whole = taskRecord(kNext);
    const std::vector<Case> cases = {
        {"next task whole", whole, true},
        {"next task cut short", whole.substr(0, 299), false},
        {"no next task", taskRecord({0, 1, 0, 0, 0, 0, 0, 0, "", ""}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has changed the list, the coins and the vouchers, so they are set back
        // before the window is opened.
        user()->m_vcDailyTasks = {taskInfo(kFinished), taskInfo(kOpen)};
        user()->m_lCoins = 10000;
        user()->m_iVoucher = 7;
        rewards.clear();
        eng::test::CustomEventRecorder events({"Event_Show_Redpoint", "Event_Hide_Redpoint"}, true);
        LobbyDailyTaskLayer* window = open();
        ASSERT_NE(nullptr, window);
        LobbyDailyTaskItem* card = cards(window)[0];
        const std::size_t sent = requestsOfType(100).size();
        // The answer is queued before the tap because the tap sends the request. Of its three
        // rewards, 1#500 raises the coins from 10000 to 10500 and 2#3 the vouchers from 7 to 10;
        // 301#1 changes neither but counts among the pop-up's three items.
        backEnd.queueAnswer(100, claimReply("1#500;2#3;301#1", c.next));
        ASSERT_TRUE(tapOn(card->m_pReceiveButton));
        // The recorded pop-up marks the handled reply; the extra step after it lets the window
        // redraw before its texts are read.
        ASSERT_TRUE(host.pumpUntil([this] { return !rewards.empty(); }));
        host.step();

        const std::vector<WebApiBackEnd::Request> claims = requestsOfType(100);
        ASSERT_EQ(sent + 1, claims.size());
        // The claim is 148 bytes, the size of the whole task request in the midnight test,
        // followed by the four-byte task id. Taking the rest from 148 therefore compares exactly
        // the id.
        ASSERT_EQ(152u, claims.back().record.size());
        EXPECT_EQ(i32(11), claims.back().record.substr(148));
        EXPECT_EQ(window, rewards[0].parent);
        EXPECT_EQ(3, rewards[0].reward.kind);
        EXPECT_EQ(1000, rewards[0].reward.zOrder);
        ASSERT_EQ(3u, rewards[0].reward.items.size());
        EXPECT_EQ(10500, user()->m_lCoins);
        EXPECT_EQ(10, user()->m_iVoucher);
        EXPECT_EQ("10", window->m_pLotteryText->getString()) << "redrawn on the refresh";
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());

        const VexaDailyTaskInfo& first = user()->m_vcDailyTasks[0];
        ASSERT_EQ(2u, user()->m_vcDailyTasks.size());
        EXPECT_EQ(12, user()->m_vcDailyTasks[1].iTaskID) << "the other task stays";
        // card was fetched before the claim, so these checks also show that the same card object
        // is redrawn and not exchanged. The next task has one reward where the finished one had
        // two, so a picture left over would raise the count.
        if (c.replaced) {
            EXPECT_EQ(21, first.iTaskID);
            EXPECT_EQ(0, first.iRewardTaken);
            EXPECT_EQ("2/3", card->m_pIndexText->getString());
            EXPECT_EQ("Task 21", card->m_pDescLabel->getString());
            EXPECT_TRUE(visible(card->m_pGoButton));
            ASSERT_EQ(1u, card->m_pRewardNode->getChildren().size()) << "the next task's own rewards";
        } else {
            // With no usable next task the claimed one keeps its place with its reward marked as
            // taken, so it cannot be claimed again from this card.
            EXPECT_EQ(11, first.iTaskID);
            EXPECT_EQ(1, first.iRewardTaken);
            EXPECT_TRUE(visible(card->m_pReceivedSprite));
            EXPECT_FALSE(visible(card->m_pReceiveButton));
            EXPECT_FALSE(visible(card->m_pGoButton));
        }
        // No case leaves anything to claim: kOpen is at 2 of 5, and the first task is either at 0
        // of 20 or already collected. The red point is therefore hidden exactly once.
        EXPECT_EQ(std::vector<int>{1110}, events.intsOf("Event_Hide_Redpoint")) << "nothing left to collect";
        window->CloseLayer(false);
        host.step(2);
    }
}

TEST_F(LobbyDailyTaskLayerTest, ARefusedOrFailedClaimChangesNothing)
{
    // Each answer fails at another level, so it is a function that prepares the back end. A null
    // log means that the case expects no particular message.
    struct Case {
        const char* name;
        std::function<void(WebApiBackEnd&)> answer;
        const char* log;
    };
    // The refusal carries result 7 and a text. The short reply has two bytes, fewer than its
    // four-byte result, and needs the explicit length because the literal alone would give an
    // empty string. In the last case the leading 1#500 is valid, yet one negative amount drops the
    // whole reply, so not even those 500 coins are credited.
    const std::vector<Case> cases = {
        {"refused", [](WebApiBackEnd& b) { b.queueResult(100, 7, std::string("already taken") + '\0'); },
         "LobbyDailyTaskItem Error[7]  [already taken]"},
        {"transport failure", [](WebApiBackEnd& b) { b.queueFailure(100); }, nullptr},
        {"short reply", [](WebApiBackEnd& b) { b.queueAnswer(100, std::string("\0\0", 2)); }, nullptr},
        {"an amount below zero", [](WebApiBackEnd& b) { b.queueAnswer(100, claimReply("1#500;1#-900;2#-3", "")); },
         "claim reply with an amount below zero dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::LogRecorder log;
        user()->m_vcDailyTasks = {taskInfo(kFinished), taskInfo(kOpen)};
        LobbyDailyTaskLayer* window = open();
        ASSERT_NE(nullptr, window);
        LobbyDailyTaskItem* card = cards(window)[0];
        c.answer(backEnd);
        ASSERT_TRUE(tapOn(card->m_pReceiveButton));
        // The first wait is for a log line showing that the request was made or failed, the second
        // for the card and the blocking to be free again. The second result is not asserted, as
        // the checks below would reveal a claim still pending.
        ASSERT_TRUE(host.pumpUntil([&log] { return log.contains("HttpConnFail  MsgType[100]") ||
                                                   log.contains("HttpClient: GET"); }));
        host.pumpUntil([&] { return !card->IsRequestPending() && !BaseFunc::getInstance()->IsBlocking(); });
        host.step();
        EXPECT_EQ(10000, user()->m_lCoins);
        EXPECT_EQ(1234567, user()->m_iVoucher);
        EXPECT_EQ(11, user()->m_vcDailyTasks[0].iTaskID);
        EXPECT_EQ(0, user()->m_vcDailyTasks[0].iRewardTaken);
        // The button has to be back after a failure, so that the player can try the claim again.
        EXPECT_TRUE(visible(card->m_pReceiveButton));
        EXPECT_TRUE(rewards.empty());
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log));
        }
        window->CloseLayer(false);
        host.step(2);
    }
}

// Pages only for games with an icon, one dot per page, and "btnGO" enters the game of the page shown.
TEST_F(LobbyDailyTaskLayerTest, TheShownPagesGameIsEnteredAndEachPageHasOneDot)
{
    eng::test::LogRecorder log;
    Task pages = kOpen;
    pages.games = "200,100,201,101,102";
    Task none = kOpen;
    none.id = 13;
    none.games = "200";
    user()->m_vcDailyTasks = {taskInfo(pages), taskInfo(none)};
    // Two of the games have a task picture: the dot row is laid out for two.
    eng::test::addSheetFrames({"lobby_daily_task_200.png", "lobby_daily_task_100.png"}, eng::Size(20, 20));
    // The dots are 20 apart. A row centred for two starts at -10, which puts the third at 30;
    // centred for three it would start at -20. This is why the positions below are not symmetric.
    LobbyDailyTaskLayer* window = open();
    ASSERT_NE(nullptr, window);
    LobbyDailyTaskItem* card = cards(window)[0];
    // 200 and 201 have no icon and drop out, and the others keep the order of the task's list. The
    // first page is thus 100, the second entry of that list.
    EXPECT_EQ((std::vector<int>{100, 101, 102}), card->GetPageGames());
    ASSERT_EQ(3u, card->m_pGamePages->getPageCount());
    ASSERT_EQ(3u, card->m_vcPointSprites.size());
    EXPECT_EQ(eng::Vec2(-10, 2), card->m_vcPointSprites[0]->getPosition());
    EXPECT_EQ(eng::Vec2(30, 2), card->m_vcPointSprites[2]->getPosition());
    EXPECT_EQ("*..", litDots(card));

    EXPECT_EQ(1, host.turnPage(card->m_pGamePages, 1));
    // The page turn needs some time before the card takes over the new index and moves the lit
    // dot.
    host.stepSeconds(0.2);
    EXPECT_EQ(1, card->m_iCurPage);
    EXPECT_EQ(".*.", litDots(card));
    ASSERT_TRUE(tapOn(card->m_pGoButton));
    EXPECT_TRUE(log.contains("EnterGame=gameID[101]")) << "the shown page's game, not the list's second";

    LobbyDailyTaskItem* empty = cards(window)[1];
    EXPECT_TRUE(empty->m_vcPointSprites.empty());
    ASSERT_TRUE(tapOn(empty->m_pGoButton));
    EXPECT_TRUE(log.contains("OnClickGo: no game page"));
    // The count is still the one from the first card, so the card without pages has entered no
    // game.
    EXPECT_EQ(1, log.count("EnterGame=gameID["));
}

// The card's background and frame follow the task's VIP level, not the player's.
TEST_F(LobbyDailyTaskLayerTest, TheCardIsDrawnForTheTasksVipLevel)
{
    struct Case {
        int playerVip;
        int taskVip;
        const char* background;
        const char* frame;
    };
    // The two levels are crossed on purpose: a player of level 3 with a common task, and a player
    // of level 0 with a VIP task. A card that used the player's level would fail both rows.
    const Case cases[] = {
        {3, 0, "lobby_daily_task_bg_common.png", "lobby_daily_task_bk1.png"},
        {0, 2, "lobby_daily_task_bg_VIP.png", "lobby_daily_task_bk2.png"},
    };
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taskVip);
        Task task = kOpen;
        task.vip = c.taskVip;
        user()->m_vcDailyTasks = {taskInfo(task)};
        user()->m_iVipLevel = c.playerVip;
        LobbyDailyTaskLayer* window = open();
        ASSERT_NE(nullptr, window);
        LobbyDailyTaskItem* card = cards(window)[0];
        auto* background = dynamic_cast<eng::Sprite*>(card->getRootNode()->getChildByName("sprBG"));
        ASSERT_NE(nullptr, background);
        EXPECT_EQ(frames->getSpriteFrameByName(c.background), background->getSpriteFrame());
        EXPECT_EQ(frames->getSpriteFrameByName(c.frame), card->m_pFrameSprite->getSpriteFrame());
        window->onBtnCloseClick(nullptr);
        // The steps let the closed window go, and the check after them makes sure that the next
        // case does not find the old one.
        host.step(20);
        ASSERT_EQ(nullptr, shown());
    }
}

// A task of a VIP level above the player's offers the VIP gift of levels 1 and 2 once not bought.
TEST_F(LobbyDailyTaskLayerTest, AVipTaskAboveThePlayersLevelOffersTheVipGift)
{
    struct Case {
        int vip;
        unsigned bought;
        int opened; // 0: nothing
        const char* log;
    };
    // Bit 23 of the purchase flags stands for the gift of level 1 and bit 21 for that of level 2.
    // With the bit set, or for a task of level 3, the box still appears but its confirm opens no
    // gift.
    const Case cases[] = {
        {1, 0, 1, "gift_pop 5 999 12 9019"},
        {2, 0, 2, "gift_pop 5 999 12 9018"},
        {1, 1u << 23, 0, nullptr},
        {2, 1u << 21, 0, nullptr},
        {3, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        vipGifts.clear();
        Task vipTask = kFinished;
        vipTask.vip = c.vip;
        user()->m_vcDailyTasks = {taskInfo(vipTask)};
        user()->m_iVipLevel = 0;
        user()->m_iInfullFlag = c.bought;
        // Counted before open(), because opening writes a "task_pop" entry of its own. The later
        // wait is for two more entries, that one and the "gift_pop".
        const std::size_t logsBefore = trackedLogs(false).size();
        LobbyDailyTaskLayer* window = open();
        ASSERT_NE(nullptr, window);
        LobbyDailyTaskItem* card = cards(window)[0];
        // The task is finished, so its receive button is shown, but with the player at level 0 the
        // tap leads to the box and not to a claim.
        ASSERT_TRUE(tapOn(card->m_pReceiveButton));
        host.step(30);
        QZMessageBox* box = QZMessageBox::s_pMessageBox;
        ASSERT_TRUE(box && box->isShowing());
        EXPECT_EQ(window, box->getParent());
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        ASSERT_TRUE(host.tapNode("imgCenter/btnRight", box->getRootNode()));
        host.step();
        if (c.opened) {
            ASSERT_EQ(1u, vipGifts.size());
            EXPECT_EQ(window, vipGifts[0].view);
            EXPECT_EQ(c.opened, vipGifts[0].level);
            const std::vector<std::string> logs = behaviourLogs(logsBefore + 2); // the opening "task_pop" too
            EXPECT_NE(logs.end(), std::find(logs.begin(), logs.end(), c.log));
        } else {
            EXPECT_TRUE(vipGifts.empty());
        }
        EXPECT_TRUE(requestsOfType(100).empty()) << "no claim is sent";
        window->CloseLayer(false);
        host.step(30);
    }
}

// At midnight the window blocks and asks for the day's tasks (99); their arrival rebuilds it.
TEST_F(LobbyDailyTaskLayerTest, MidnightAsksForTheNewDaysTasksAndRebuilds)
{
    // Puts the server clock three seconds before midnight. Opening the window may use up part of
    // that, so the countdown is accepted anywhere from 1 to 3 and the later steps are reckoned
    // from the value read.
    setServerTime(kServerStart + BaseFunc::getInstance()->GetTodayLeftTime() - 3);
    LobbyDailyTaskLayer* window = open();
    ASSERT_NE(nullptr, window);
    const int left = window->m_iLeftSeconds;
    ASSERT_GE(3, left);
    ASSERT_LE(1, left);
    const Task fresh = {31, 1, 1, 2, 0, 50, 0, 0, "104", "2#10"};
    // Held until the blocked window is seen, so a fast answer cannot land inside the last second.
    backEnd.queueAnswer(99, i32(0) + i32(1) + taskRecord(fresh), "tasks");
    // Stops one second short of midnight, where nothing may have been asked and both old cards
    // must still be there.
    host.stepSeconds(left - 1);
    EXPECT_TRUE(requestsOfType(99).empty());
    EXPECT_EQ(2u, cards(window).size());
    host.stepSeconds(1);
    EXPECT_EQ("00:00:00", window->m_pLeftTimeText->getString());
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
    // The answer is let go only after the blocking has been checked. One card in place of two then
    // shows that the list was rebuilt.
    backEnd.release("tasks");
    ASSERT_TRUE(host.pumpUntil([&] { return cards(window).size() == 1; }));
    const std::vector<WebApiBackEnd::Request> asked = requestsOfType(99);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(148u, asked[0].record.size());
    EXPECT_EQ("Task 31", cards(window)[0]->m_pDescLabel->getString());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    // The countdown starts over for the new day, close to its 86400 seconds. The next step checks
    // that its timer still runs after the rebuild.
    EXPECT_LT(86000, window->m_iLeftSeconds);
    host.stepSeconds(1);
    EXPECT_TRUE(lobbytest::timerRunning(window, LobbyDailyTaskLayer::kCountdownTimer));
}

// The box's confirm opens the shop's VIP gift window of the task's level on the task window.
TEST_F(LobbyDailyTaskLayerTest, AVipTasksBoxLeadsToTheVipGiftWindow)
{
    // Puts back the opener saved by the constructor, so that a real gift window is created and not
    // just a record in vipGifts.
    LobbyServices::Get().openVipGift = realVipGift;
    Task vipTask = kFinished;
    vipTask.vip = 2;
    user()->m_vcDailyTasks = {taskInfo(vipTask)};
    LobbyDailyTaskLayer* window = open();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(tapOn(cards(window)[0]->m_pReceiveButton));
    host.step(30);
    QZMessageBox* box = QZMessageBox::s_pMessageBox;
    ASSERT_TRUE(box && box->isShowing());
    ASSERT_TRUE(host.tapNode("imgCenter/btnRight", box->getRootNode()));
    host.step(2);
    // The gift window is looked for among the task window's children, which also proves that it
    // was opened on that window and not on the lobby.
    LobbyVipGiftLayer* gift = nullptr;
    for (eng::Node* child : window->getChildren())
        if (auto* found = dynamic_cast<LobbyVipGiftLayer*>(child))
            gift = found;
    ASSERT_NE(nullptr, gift);
    EXPECT_TRUE(gift->isRunning());
}

} // namespace
