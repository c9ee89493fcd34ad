/*
 * Drives the real LobbyLayer on a simulated host and checks what a player would notice: buttons,
 * windows, toasts and the matches entered. The fixture's constructor installs the network bridge
 * and fills the server and room lists; a test then adds its games, calls enter() to build a screen
 * from them, and taps, calls handlers directly or steps time. Results are read from the open
 * placeholder windows, from lines caught by the log recorder and from the behaviour logs that
 * reached the back end. The models are singletons, so a test changes the player or the lists by
 * writing to them directly.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/QZGameBaseText.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace {

using lobbytest::LobbyPopupFixture;
using lobbytest::OfferPlaceholder;
using lobbytest::Room;
using lobbytest::Server;
using lobbytest::UrlBridge;
using lobbytest::WindowPlaceholder;
using lobbytest::timerRunning;

UserInfoModel* user() { return UserInfoModel::getInstance(); }
GameConfModel* conf() { return GameConfModel::getInstance(); }
DataModel* data() { return DataModel::getInstance(); }

constexpr int kDay = 86400;
// The player's days since registration; a game's iRegDayLimit is set relative to it, so kRegDays +
// 3 means three days are still missing.
constexpr int kRegDays = 10;

// A bridge whose network can be switched off.
class NetBridge : public UrlBridge {
public:
    // Tests change `network` while the screen is up; 0 stands for no connection and sends a quick
    // start to the offline match.
    int GetNetStatusID() override { return network; }
    int network = 2;
};

// The real lobby screen with its game buttons, placeholders for the windows of later folders.
class LobbyLayerTest : public LobbyPopupFixture {
protected:
    // Members are constructed before this body runs, so the address of `net` can be handed out
    // here. With ten registration days, the registration time is put nine days before the server
    // start.
    LobbyLayerTest()
    {
        OsApiCommon::shareOsApiCommon(&net);
        QZGameBaseText::ReadGameBaseText(0);
        // Registration counts the first day as one.
        user()->m_iRegTime = kServerStart - (kRegDays - 1) * kDay;
        user()->m_fLevel = 1;
        // Game and room ids reappear in the entry logs: game 103 has room 31 and game 102 has room
        // 21, which gives "gameID[103],roomID[31]" when 103 is entered.
        data()->setServerInfoData({Server(100, 1, 4000), Server(103, 31, 4100), Server(102, 21, 4200)});
        // Room 21 of game 102 asks for at least 50000 coins; the recharge test depends on the
        // player having fewer at first and 60000 later.
        data()->setGameInfoData({Room(100, 1, 0, 99999, 10), Room(103, 31, 500, 99999, 10),
                                 Room(102, 21, 50000, 999999, 10)});
    }
    // The screen goes first, while `net` and `logs` still exist; members are destroyed after this
    // body, so a screen leaving later could call a bridge that is gone.
    ~LobbyLayerTest() override
    {
        if (screen)
            screen->removeFromParent();
        OsApiCommon::uninstall(&net);
    }

    // One game of the configuration with the fields the buttons read; the reference holds until
    // the next game is added.
    static GameInfoClient& game(int id, int kind = 0)
    {
        // addGame appends to the configuration's vector, so back() is the game just added. Adding
        // another may reallocate the vector, hence the short life of the reference.
        addGame(id, kind);
        return conf()->m_vcGameInfo.back();
    }
    // A new lobby screen on the scene, its buttons slid in and its pop-up chain held.
    LobbyLayer* enter()
    {
        // Calling enter() twice in a test replaces the screen, which is how a return to the lobby
        // with changed data is played.
        if (screen)
            screen->removeFromParent();
        screen = new LobbyLayer();
        scene()->addChild(screen);
        // Gives up the reference from `new`, leaving the scene's as the one that keeps the screen
        // alive. Taking it off the scene therefore frees it unless a test holds its own RefPtr.
        screen->release();
        host.step();
        // The chain timer fires in under a second, so it has to be stopped before the 1.5 seconds
        // below; otherwise pop-ups could open over the buttons. The mask is hidden with it, since
        // it shows while the chain is pending.
        screen->KillTimer(LobbyLayer::kChainTimer);
        screen->ShowMaskLayout(false);
        host.stepSeconds(1.5);
        return screen;
    }
    eng::ui::Button* button(int id) const { return screen->GetGameButton(id); }
    // Taps the middle of the button as a player would, and returns false without tapping when the
    // button is absent, hidden or covered by something else. Callers assert the result, so a
    // blocked tap cannot pass for a tap that did nothing.
    bool tapGame(int id)
    {
        eng::ui::Button* target = button(id);
        if (!target)
            return false;
        const eng::Rect area = eng::test::worldRect(target);
        const eng::Vec2 centre(area.getMidX(), area.getMidY());
        // The scroll view is what a hit test finds first; it hands the tap to the button.
        if (!eng::test::isEffectivelyVisible(target) || eng::test::topHit(centre) != screen->GetGameScrollView())
            return false;
        host.tap(centre);
        return true;
    }
    // Collects the matches entered since the logs were last cleared, in order. Skipping the ten
    // characters of "EnterGame=" leaves the part from "gameID[" on, for example
    // "gameID[103],roomID[31]".
    std::vector<std::string> entries() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : logs.lines()) {
            const std::size_t at = line.find("EnterGame=gameID[");
            if (at != std::string::npos)
                lines.push_back(line.substr(at + 10));
        }
        return lines;
    }
    // One "kind:argument" per open window, separated by spaces, such as "LobbyRoomList:100"; an
    // empty string means no window is open.
    std::string windowKinds() const
    {
        std::string kinds;
        for (const WindowPlaceholder* window : openWindows())
            kinds += (kinds.empty() ? "" : " ") + window->m_strKind + ":" + std::to_string(window->m_iArg);
        return kinds;
    }
    // Waits for behaviour logs until one reads `line`; false when the back end got no more.
    bool logged(const std::string& line)
    {
        // Each round waits for one log more than the last, so unrelated logs that arrive before
        // the wanted one do not matter.
        for (std::size_t n = 1;; ++n) {
            const std::vector<std::string> sent = behaviourLogs(n);
            if (std::find(sent.begin(), sent.end(), line) != sent.end())
                return true;
            // Fewer logs than asked for means the wait ran out; without this exit the loop would
            // go on for ever when the line is never sent.
            if (sent.size() < n)
                return false;
        }
    }
    // `total` is the number of logs to wait for before counting, so that a count is not taken
    // while some are still on their way.
    int loggedCount(const std::string& line, std::size_t total)
    {
        const std::vector<std::string> sent = behaviourLogs(total);
        return static_cast<int>(std::count(sent.begin(), sent.end(), line));
    }
    // The ids of the games that were locked when the list was last written; empty when there were
    // none.
    static std::string storedLocks()
    {
        return LobbyLogic::getInstance()->GetUserLocalDefaultInfoString(LobbyLayer::kLockListKey);
    }

    NetBridge net;
    // Not owned: the scene keeps the screen alive. A test that removes it for good must set this
    // to null, or the destructor would use a dead pointer.
    LobbyLayer* screen = nullptr;
    eng::test::LogRecorder logs;
};

TEST_F(LobbyLayerTest, TheGridHasOneButtonPerOpenGameWithAnIconInTwoRows)
{
    game(100).iCornerMark = 1;
    game(101).iCornerMark = 2;
    // A game that is not open gets no button, and the games after it move up instead of leaving a
    // gap.
    game(102).iOpenState = 0;
    game(555);                    // no icon frame
    GameInfoClient& missing = game(104);
    missing.iDownloadRes = 1;
    std::snprintf(missing.szDownloadDir, sizeof missing.szDownloadDir, "games/g104");
    GameInfoClient& installed = game(105);
    installed.iDownloadRes = 1;
    std::snprintf(installed.szDownloadDir, sizeof installed.szDownloadDir, "games/g105");
    // The marker file in the download directory is what makes 105 count as installed; 104 has the
    // same settings but no such file, so it gets the download badge.
    ASSERT_TRUE(eng::test::writeText(host.writableFile("games/g105/game_install.bat"), "1"));
    GameInfoClient& locked = game(107);
    // Locked on both counts: 13 days wanted with 10 reached, and level 5 wanted with level 1. Its
    // pack is missing too, which lets the test show that the lock suppresses the badge.
    locked.iRegDayLimit = kRegDays + 3;
    locked.iLevelLimit = 5;
    locked.iDownloadRes = 1;
    game(106);

    enter();
    ASSERT_EQ(kRegDays, user()->GetRegDays());
    eng::ui::ScrollView* grid = screen->GetGameScrollView();
    ASSERT_NE(nullptr, grid);
    // Configuration order without 102 and 555. 107 comes before 106 because it was added first;
    // ids are not sorted.
    const std::vector<int> shown = {100, 101, 104, 105, 107, 106};
    ASSERT_EQ(shown.size(), grid->getInnerContainer()->getChildrenCount());
    // 1280 wide: edge (1680 - 1280) / 6, three columns of 238.
    const float edge = 400.0f / 6;
    // The view is 794 wide, and 45.3 short of the room the first column needs: it grows by that,
    // and the container (830 wide for three columns) is never narrower than the view.
    const float grow = 794 - (edge + 145) - 357 - 180;
    EXPECT_FLOAT_EQ(794 + grow, grid->getContentSize().width);
    // Three columns need floor(66.67 + 714 + 50) = 830, less than the widened view of 839.33, so
    // the view's width wins here.
    EXPECT_FLOAT_EQ(std::max(std::floor(edge + 3 * 238 + 50), 794 + grow), grid->getInnerContainerSize().width);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE(shown[k]);
        eng::ui::Button* b = button(shown[k]);
        ASSERT_NE(nullptr, b);
        EXPECT_EQ("btn" + std::to_string(shown[k]), b->getName());
        // Buttons fill a column from top to bottom before the next one starts: k / 2 is the column
        // and k % 2 the row. For 107, k is 4, so it stands in the third column at 66.67 + 145 +
        // 476 = 687.67, in the upper row at 338.
        EXPECT_NEAR(edge + 145 + (k / 2) * 238, b->getPositionX(), 0.01);
        EXPECT_FLOAT_EQ(k % 2 == 0 ? 338 : 115, b->getPositionY());
    }
    EXPECT_EQ(nullptr, button(102));
    EXPECT_EQ(nullptr, button(555));

    const eng::Size size = button(100)->getContentSize();
    ASSERT_NE(nullptr, button(100)->getChildByName("sprCornerMark"));
    // The offset from the button's top left corner depends on the kind of mark: 40 and 30 for mark
    // 1, 33 and 22 for mark 2.
    EXPECT_EQ(eng::Vec2(40, size.height - 30), button(100)->getChildByName("sprCornerMark")->getPosition());
    EXPECT_EQ(eng::Vec2(33, size.height - 22), button(101)->getChildByName("sprCornerMark")->getPosition());
    EXPECT_EQ(nullptr, button(104)->getChildByName("sprCornerMark"));

    EXPECT_NE(nullptr, button(104)->getChildByName("pSprDownload")) << "pack missing";
    EXPECT_EQ(nullptr, button(105)->getChildByName("pSprDownload")) << "pack installed";
    EXPECT_NE(nullptr, button(107)->getChildByName("pAniLock"));
    EXPECT_EQ(nullptr, button(107)->getChildByName("pSprDownload")) << "a locked game has no badge";
    EXPECT_EQ(nullptr, button(104)->getChildByName("pAniLock"));
    // Building the buttons also stores the list of locked games, which the next build compares
    // with to find fresh unlocks.
    EXPECT_EQ("107", storedLocks());

    // The download of a pack ends: its badge goes.
    uint32_t downloaded = 104;
    // The event carries a pointer to the game id. Listeners run inside the dispatch, so a local
    // variable is enough and the badge can be checked without stepping a frame.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLogic::kDownloadSuccessEvent,
                                                                           &downloaded);
    EXPECT_EQ(nullptr, button(104)->getChildByName("pSprDownload"));
}

// A lock is drawn for a game that is locked now, or that is in the stored list but no longer
// locked; the second kind plays its unlock. The list is rewritten only when the number of locked
// games differs from the number stored.
TEST_F(LobbyLayerTest, AnUnlockShowsOnceAndTheStoredListChangesOnlyWithItsCount)
{
    game(107);
    game(104);
    // Fetched after both games exist, because the reference returned for 107 may not survive the
    // adding of 104.
    GameInfoClient& now = conf()->m_vcGameInfo[0];
    LobbyLogic::getInstance()->SetUserLocalDefaultInfoString(LobbyLayer::kLockListKey, "107");
    // Ten days are reached while level 5 is not, so meeting the day limit alone is enough to
    // unlock.
    now.iRegDayLimit = kRegDays; // reached today
    now.iLevelLimit = 5;
    enter();
    auto* lock = dynamic_cast<eng::spine::SkeletonAnimation*>(button(107)->getChildByName("pAniLock"));
    ASSERT_NE(nullptr, lock) << "the lock of the last build plays its unlock";
    ASSERT_NE(nullptr, lock->getCurrent());
    EXPECT_EQ("unlock", lock->getCurrent()->getAnimationName()) << "a second after the idle";
    // One id was stored and no game is locked now; the counts 1 and 0 differ, so the list was
    // rewritten as empty. That is why the next screen has nothing left to unlock.
    EXPECT_EQ("", storedLocks());
    enter();
    EXPECT_EQ(nullptr, button(107)->getChildByName("pAniLock")) << "the unlock is shown once";

    // One game unlocks while another locks: the count is the same and the list stays.
    LobbyLogic::getInstance()->SetUserLocalDefaultInfoString(LobbyLayer::kLockListKey, "104");
    // Now 107 is locked and 104 is not, while the list names 104. Both counts are 1, so the list
    // stays, yet both buttons carry a lock: 107 for being locked and 104 for its unlock.
    now.iRegDayLimit = kRegDays + 5;
    enter();
    EXPECT_NE(nullptr, button(107)->getChildByName("pAniLock"));
    EXPECT_NE(nullptr, button(104)->getChildByName("pAniLock"));
    EXPECT_EQ("104", storedLocks());
}

// Taps one button of each kind and compares the window opened with the match entered; in every
// case it is one or the other. 102 and 106 are on the grid but have tests of their own.
TEST_F(LobbyLayerTest, EachKindOfButtonEntersItsWay)
{
    game(100);
    game(101);
    game(102);
    game(103);
    // With iShowRoomList at 1 the tap goes straight into the match with room 0, as it does for the
    // game of kind 2 below.
    game(104).iShowRoomList = 1;
    game(105, 2);
    game(106);
    // Marks the tutorial as done; without it the first tap on 101 would start the tutorial match
    // instead of opening the room list.
    LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt("GameVuduPlusNewbieGuide", 1);
    enter();

    struct Case {
        int id;
        const char* window;
        std::vector<std::string> entered;
    } cases[] = {
        {100, "LobbyRoomList:100", {}},
        {101, "LobbyRoomList:101", {}},
        {103, "", {"gameID[103],roomID[31]"}},
        {104, "", {"gameID[104],roomID[0]"}},
        {105, "", {"gameID[105],roomID[0]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        logs.clear();
        // A room list left from the previous case would be counted in windowKinds() again and
        // could cover the next button.
        for (WindowPlaceholder* window : openWindows())
            window->removeFromParent();
        ASSERT_TRUE(tapGame(c.id));
        EXPECT_EQ(c.window, windowKinds());
        EXPECT_EQ(c.entered, entries());
    }
    // Only the taps' own logs: a slow back end may add others of the lobby.
    std::vector<std::string> selects;
    // Waits for two logs, then three, then four, until both selections are found. The logs are
    // read afresh each time, so the collected ones are cleared first to avoid counting a line
    // twice.
    for (std::size_t wanted = 2; wanted <= 4 && selects.size() < 2; ++wanted) {
        selects.clear();
        for (const std::string& line : behaviourLogs(wanted))
            if (line.rfind("game_select ", 0) == 0)
                selects.push_back(line);
    }
    EXPECT_EQ((std::vector<std::string>{"game_select 13 999 100 0", "game_select 13 999 101 0"}), selects);
}

// Button 106 has no match of its own: it enters game 100 without a room and sets the game type to
// 1. The selection is logged under 100 as well, with a last field of 1 where the online button
// logs 0.
TEST_F(LobbyLayerTest, TheOfflineButtonStartsTheOfflineVudu)
{
    game(106);
    enter();
    ASSERT_TRUE(tapGame(106));
    EXPECT_EQ(std::vector<std::string>{"gameID[100],roomID[0]"}, entries());
    ASSERT_NE(nullptr, GameSceneBase::m_pGameView);
    EXPECT_EQ(1u, GameViewBase::m_GlobalInfo.m_iGameType) << "offline";
    EXPECT_EQ(std::vector<std::string>{"game_select 13 999 100 1"}, behaviourLogs(1));
}

// The guide flag is deliberately left unset here. The tap then skips the room list and enters 101
// with the newbie guide on.
TEST_F(LobbyLayerTest, VuduPlusStartsTheTutorialMatchOnTheFirstTap)
{
    game(101);
    enter();
    ASSERT_TRUE(tapGame(101));
    EXPECT_EQ("", windowKinds());
    EXPECT_EQ(101, GameViewBase::m_GlobalInfo.m_iEnterGameID);
    EXPECT_TRUE(GameViewBase::m_GlobalInfo.m_bNewbieGuide);
}

TEST_F(LobbyLayerTest, TooFewCoinsForTheFirstRoomOffersARechargeThenRetriesOrOpensTheShop)
{
    game(102);
    enter();
    ASSERT_TRUE(tapGame(102));
    EXPECT_TRUE(entries().empty());
    ASSERT_EQ(1u, openWindows().size());
    auto* offer = dynamic_cast<OfferPlaceholder*>(openWindows().front());
    ASSERT_NE(nullptr, offer);
    // While the offer is open this status records that an entry is waiting for its outcome.
    EXPECT_EQ(1, LobbyLogic::getInstance()->m_iContinueGameJudgeStatus);

    // Bought enough: the entry is tried again from code.
    user()->m_lCoins = 60000;
    closeWindow(offer, true);
    host.step();
    EXPECT_EQ(std::vector<std::string>{"gameID[102],roomID[21]"}, entries());

    // Not bought: the shop.
    user()->m_lCoins = 100;
    logs.clear();
    ASSERT_TRUE(tapGame(102));
    ASSERT_FALSE(openWindows().empty());
    // The newest window is taken, since others may be open by now.
    auto* second = dynamic_cast<OfferPlaceholder*>(openWindows().back());
    ASSERT_NE(nullptr, second);
    closeWindow(second, false);
    host.step();
    EXPECT_TRUE(entries().empty());
    EXPECT_NE(std::string::npos, windowKinds().find("LobbyShopLayer"));
    // The lobby sends other logs around these two, so each is looked for by its text and not by
    // its position.
    EXPECT_TRUE(logged("room_select 13 102 21 1"));
    EXPECT_TRUE(logged("store_pop 5 999 5 0"));
}

TEST_F(LobbyLayerTest, ALockedGameShowsOneNoticeAndNeverEnters)
{
    GameInfoClient& locked = game(107);
    // 13 days wanted less 10 reached gives the "3 days" of the notice.
    locked.iRegDayLimit = kRegDays + 3;
    locked.iLevelLimit = 5;
    // The notice's font file only has to exist.
    const std::string fonts = host.writablePath() + "fonts/";
    ASSERT_TRUE(eng::test::writeText(fonts + "images/arialbd.ttf", "ttf"));
    eng::Files::getInstance()->addSearchPath(fonts, true);
    enter();
    ASSERT_TRUE(tapGame(107));
    host.step(3);
    // The first notice is still up after three frames, which makes this tap a replacement and not
    // a fresh start.
    ASSERT_TRUE(tapGame(107));
    host.step();
    EXPECT_EQ(1u, eng::test::findAll(button(107), "LockMask").size()) << "a second tap replaces the notice";
    auto* text = dynamic_cast<eng::Label*>(eng::test::find(button(107), "LockMask/txtLock"));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ("Unlocks in 3 days", text->getString());
    auto* lock = dynamic_cast<eng::spine::SkeletonAnimation*>(button(107)->getChildByName("pAniLock"));
    ASSERT_NE(nullptr, lock);
    ASSERT_NE(nullptr, lock->getCurrent());
    EXPECT_EQ("lock", lock->getCurrent()->getAnimationName());
    // Long enough for the notice to run out by itself; nothing in the test removes it.
    host.stepSeconds(2.5);
    EXPECT_EQ(nullptr, button(107)->getChildByName("LockMask")) << "the notice fades and goes";
    EXPECT_TRUE(entries().empty());

    // One day left, from code: the unnumbered text as a toast.
    locked.iRegDayLimit = kRegDays + 1;
    // A null sender means the call did not come from a button, so the message appears as a toast
    // and no notice is hung on 107.
    screen->onClickGame(nullptr, 107);
    EXPECT_EQ("Unlocks within a day", lastToast());
    EXPECT_EQ(nullptr, button(107)->getChildByName("LockMask"));
    EXPECT_TRUE(entries().empty());
}

TEST_F(LobbyLayerTest, WithoutAServerListEveryEntryShowsTheLoadingError)
{
    game(100);
    game(103);
    LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt("GameVuduPlusNewbieGuide", 1);
    enter();
    // Emptied only after the screen is up, so the buttons exist and it is each entry that runs
    // into the missing list.
    data()->setServerInfoData({});
    const std::function<void()> entriesTried[] = {
        [this] { tapGame(100); },
        [this] { tapGame(103); },
        [this] { screen->onClickQuickStartGame(nullptr); },
        [this] { screen->onClickVuduPlus(nullptr); },
        [this] { screen->onClickLudo(nullptr); },
    };
    for (const auto& entry : entriesTried) {
        // Drops the previous toast; otherwise an entry that showed nothing would pass on the text
        // of the one before.
        LobbyToast::destroyInstance();
        entry();
        host.step();
        EXPECT_EQ(QZGameBaseText::GetText(596), lastToast());
    }
    EXPECT_EQ("", windowKinds());
    EXPECT_TRUE(entries().empty());
    // An entry that gives up must not leave the blocking layer behind, or the lobby would stay
    // unusable.
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    // Vudu plus and Ludo log their own id; the others 999. Vudu plus also logs its selection.
    EXPECT_TRUE(logged("loading_error 1 107 0 0"));
    // Six logs are expected: one error for Ludo under 107, one for Vudu plus under 101, three
    // under 999 for the two taps and the quick start, and the selection of Vudu plus.
    EXPECT_EQ(1, loggedCount("loading_error 1 101 0 0", 6));
    EXPECT_EQ(3, loggedCount("loading_error 1 999 0 0", 6));
}

TEST_F(LobbyLayerTest, QuickStartMatchesOnTheNextFrameOrPlaysOfflineWithoutNetwork)
{
    game(100);
    enter();
    screen->onClickQuickStartGame(nullptr);
    // The blocking layer is up at once, before the match itself starts on the next frame, so no
    // second tap can slip in between.
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_FALSE(logs.contains("quickMatch source= 1")) << "the match waits a frame";
    host.step();
    EXPECT_TRUE(logs.contains("quickMatch source= 1"));
    EXPECT_TRUE(LobbyLogic::getInstance()->m_bQuickMatchEnter);

    // No room fits the coins: the offer, and the shop when nothing was bought.
    LobbyLogic::getInstance()->m_bQuickMatchEnter = false;
    user()->m_lCoins = 0;
    // The only room now wants 500 coins from a player who has none, so the quick match finds no
    // room.
    data()->setGameInfoData({Room(100, 1, 500, 99999, 10)});
    screen->onClickQuickStartGame(nullptr);
    host.step();
    ASSERT_EQ(1u, openWindows().size());
    auto* offer = dynamic_cast<OfferPlaceholder*>(openWindows().front());
    ASSERT_NE(nullptr, offer);
    closeWindow(offer, false);
    host.step();
    EXPECT_NE(std::string::npos, windowKinds().find("LobbyShopLayer"));

    // No network: the offline match at once.
    logs.clear();
    // The offline path needs no frame in between: the entry is checked right after the call, and
    // no blocking layer is raised.
    net.network = 0;
    screen->onClickQuickStartGame(nullptr);
    EXPECT_EQ(std::vector<std::string>{"gameID[100],roomID[0]"}, entries());
    EXPECT_EQ(1u, GameViewBase::m_GlobalInfo.m_iGameType);
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_TRUE(logs.contains("onClickQuickStartGame iNet == 0"));
    EXPECT_TRUE(logs.contains("onClickOfflineGame"));
}

// Re-entry is decided while the screen is being added to the scene. When it is handled, the pop-up
// chain does not start and the mask stays hidden; otherwise the lobby opens as usual. The seat
// record is cleared in all cases but the unknown game, where a message box is shown instead.
TEST_F(LobbyLayerTest, TheLobbyReentersTheGameInWhichThePlayerIsStillSeated)
{
    game(100);
    game(1000, 1);
    struct Case {
        const char* what;
        int game, server, center;
        std::vector<std::string> entered;
        bool handled;
        bool recordKept;
    } cases[] = {
        {"seated at a known table", 100, 5, 7, {"gameID[100],roomID[1]"}, true, false},
        {"no seat", 0, 0, 0, {}, false, false},
        {"a centre not in the list", 100, 5, 99, {}, false, false},
        {"a betting game", 1000, 5, 7, {}, true, false},
        {"a game this build does not know", 888, 5, 7, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs.clear();
        QZMessageBox::destroyInstance();
        user()->m_iBackGameID = c.game;
        user()->m_iBackServerID = c.server;
        user()->m_iBackCenterServerID = c.center;
        if (screen)
            screen->removeFromParent();
        // enter() is not used because it stops the chain timer and hides the mask, the very things
        // checked below before any frame has run.
        screen = new LobbyLayer();
        scene()->addChild(screen);
        screen->release();
        EXPECT_EQ(c.entered, entries());
        EXPECT_EQ(!c.handled, timerRunning(screen, LobbyLayer::kChainTimer));
        EXPECT_EQ(!c.handled, screen->GetMaskLayout()->isVisible());
        // A kept record still holds its centre, 7 for game 888; a used or rejected one reads 0.
        EXPECT_EQ(c.recordKept ? c.center : 0, user()->m_iBackCenterServerID);
        if (c.recordKept) {
            EXPECT_TRUE(QZMessageBox::s_pMessageBox && QZMessageBox::s_pMessageBox->isShowing());
        }
        if (!c.entered.empty()) {
            EXPECT_TRUE(logs.contains("onReconnGame:gameID=100,roomID=1,serverID=5,centerID=7"));
        }
        host.step();
    }
}

TEST_F(LobbyLayerTest, AGameToEnterAfterADownloadIsEnteredASecondAfterTheLobbyShows)
{
    game(100);
    GameInfoClient& locked = game(107);
    locked.iRegDayLimit = kRegDays + 1;
    locked.iLevelLimit = 5;
    // Set before the screen is made, since the lobby looks at it on showing and starts the timer
    // then.
    LobbyLogic::getInstance()->m_iAutoEnterGameID = 100;
    screen = new LobbyLayer();
    scene()->addChild(screen);
    screen->release();
    EXPECT_TRUE(timerRunning(screen, LobbyLayer::kAutoEnterTimer));
    host.stepSeconds(0.9);
    EXPECT_EQ("", windowKinds());
    // 0.9 and 0.2 seconds add up to 1.1, just past the one second of the timer.
    host.stepSeconds(0.2);
    EXPECT_EQ("LobbyRoomList:100", windowKinds());
    EXPECT_FALSE(timerRunning(screen, LobbyLayer::kAutoEnterTimer)) << "once";

    // A locked game from code: a toast, no notice on the button.
    LobbyLogic::getInstance()->m_iAutoEnterGameID = 107;
    // The handler is called directly, so the locked game is tried without building another screen
    // or waiting.
    screen->OnTimer(LobbyLayer::kAutoEnterTimer);
    EXPECT_EQ("Unlocks within a day", lastToast());
    EXPECT_EQ(nullptr, screen->GetGameButton(107)->getChildByName("LockMask"));
}

TEST_F(LobbyLayerTest, ADownloadLayerHangsOnItsButtonAnd108UsesTheButtonOf107)
{
    game(107);
    enter();
    auto* layer = eng::Node::create();
    screen->AddDownloadNode(layer, 108);
    // 108 has no button of its own and is not even configured here; its download is shown on 107.
    EXPECT_EQ(button(107), layer->getParent());
    EXPECT_EQ("pDownloadNode", layer->getName());
    screen->AddDownloadNode(eng::Node::create(), 105); // no button: nothing
    LobbyLogic::getInstance()->m_iAutoEnterGameID = 108;
    // Removing the download also cancels the pending automatic entry when it is for the same game,
    // so the lobby does not enter a game whose download was dropped.
    screen->RemoveDownloadNode(108);
    EXPECT_EQ(0, LobbyLogic::getInstance()->m_iAutoEnterGameID);
    // The node is looked for after two frames, since its removal need not be finished when the
    // call returns.
    host.step(2);
    EXPECT_EQ(nullptr, button(107)->getChildByName("pDownloadNode"));
}

TEST_F(LobbyLayerTest, TimersOfTheDayAndTheReturns)
{
    game(100);
    enter();
    // 104 clears the send-coins flag only at 00:00:01 server time.
    const int midnight = (kServerStart / kDay + 1) * kDay;
    // The three times are 23:59:59, 00:01:01 and 00:00:01. The middle one has the right second in
    // the wrong minute, which shows that the whole time of day is compared.
    for (int at : {midnight - 1, midnight + 61, midnight + 1}) {
        SCOPED_TRACE(at);
        setServerTime(at);
        screen->m_bGoldGiftInfoSent = true;
        // Set anew for each time, because the handler stops the timer once it has cleared the
        // flag.
        screen->SetTimer(LobbyLayer::kSendInfoTimer, 1, -1);
        screen->OnTimer(LobbyLayer::kSendInfoTimer);
        const bool cleared = at == midnight + 1;
        EXPECT_EQ(!cleared, screen->m_bGoldGiftInfoSent);
        EXPECT_EQ(!cleared, timerRunning(screen, LobbyLayer::kSendInfoTimer));
        screen->KillTimer(LobbyLayer::kSendInfoTimer);
    }
    setServerTime(kServerStart);

    // 103 takes the bingo button off once the card's end time has passed.
    user()->m_iBingoSwitch = 1;
    // The end time lies 100 seconds ahead, so the first call of the handler keeps the button;
    // moving it to one second ago makes the second call take it off and stop the timer.
    user()->m_iBingoValue = kServerStart + 100;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_GET_BINGO_INFO");
    eng::Node* bingo = eng::test::find(screen, "rootNode/imgRightTop/imgFunListLayer/btnBingo");
    ASSERT_NE(nullptr, bingo);
    ASSERT_TRUE(bingo->isVisible());
    ASSERT_TRUE(timerRunning(screen, LobbyLayer::kBingoTimer));
    screen->OnTimer(LobbyLayer::kBingoTimer);
    EXPECT_TRUE(bingo->isVisible());
    user()->m_iBingoValue = kServerStart - 1;
    screen->OnTimer(LobbyLayer::kBingoTimer);
    EXPECT_FALSE(bingo->isVisible());
    EXPECT_FALSE(timerRunning(screen, LobbyLayer::kBingoTimer));

    // Back from a game: the chain counts again and runs once.
    screen->m_iAutoEventCount = 2;
    screen->CallbackQuitGame(false);
    EXPECT_EQ(0, screen->m_iAutoEventCount);
    EXPECT_TRUE(timerRunning(screen, LobbyLayer::kChainTimer));
    host.stepSeconds(0.9);
    EXPECT_FALSE(timerRunning(screen, LobbyLayer::kChainTimer));

    // The survey opened outside the app: its reward is asked for on return, once.
    screen->OnAppEnterForegroud();
    EXPECT_EQ(0u, requestsOf(23));
    // A static flag, so it outlives the screen; the handler clears it on the first return, which
    // keeps the reward from being asked for twice.
    LobbyLayer::m_bSurveyOpened = true;
    screen->OnAppEnterForegroud();
    EXPECT_FALSE(LobbyLayer::m_bSurveyOpened);
    EXPECT_TRUE(host.pumpUntil([this] { return requestsOf(23) == 1; }));
}

TEST_F(LobbyLayerTest, TheCoinsAndTheNameFollowTheUserInfoEvent)
{
    game(100);
    user()->m_lCoins = 1234567;
    enter();
    auto* coins = dynamic_cast<eng::ui::Text*>(eng::test::find(screen, "rootNode/imgLeftTop/sprUserBG/nodeMoney/txtCoinNum"));
    ASSERT_NE(nullptr, coins);
    EXPECT_EQ(BaseFunc::GetMoneyString(1234567, 0, false, ','), coins->getString());
    user()->m_lCoins = 89;
    std::snprintf(user()->m_szNickName, sizeof user()->m_szNickName, "Ravi");
    // Changing the model alone does not touch the texts; this event is what makes the screen read
    // it again.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLogic::kFixUserInfoEvent);
    EXPECT_EQ("89", coins->getString());
    auto* name = dynamic_cast<eng::ui::Text*>(eng::test::find(screen, "rootNode/imgLeftTop/sprUserBG/txtName"));
    ASSERT_NE(nullptr, name);
    EXPECT_EQ("Ravi", name->getString());
}

TEST_F(LobbyLayerTest, LeavingForgetsTheScreenEverywhere)
{
    game(100);
    enter();
    EXPECT_EQ(screen, LobbyLogic::getInstance()->m_pLobbyLayer);
    net.SetGameShareDeleget(screen);
    auto* tip = eng::Node::create();
    tip->setName("download_tip");
    scene()->addChild(tip);
    // Keeps the object alive after it leaves the scene, so its state can be inspected and a
    // listener left behind would show up as a failed check and not as a use of freed memory.
    eng::RefPtr<LobbyLayer> held(screen);
    screen->removeFromParent();
    EXPECT_EQ(nullptr, LobbyLogic::getInstance()->m_pLobbyLayer);
    EXPECT_EQ(nullptr, net.GetGameShareDeleget());
    EXPECT_EQ(nullptr, scene()->getChildByName("download_tip"));
    // Events after it left reach nothing of it.
    uint32_t downloaded = 100;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLogic::kDownloadSuccessEvent,
                                                                           &downloaded);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLogic::kFixUserInfoEvent);
    EXPECT_EQ(nullptr, screen->GetGameScrollView());
    // `held` lets go of the last reference at the end of this test, so the fixture's destructor
    // must not see the pointer.
    screen = nullptr;
}

// A game view made while the lobby shows (connecting behind the loading frame), counting its passes.
class CountingGameView : public GameViewBase {
public:
    explicit CountingGameView(GameSceneBase* scene) : GameViewBase(scene, nullptr) { init(); }
    // Counts calls and does nothing else, so no game logic runs during the pass.
    void GameUpdate(float) override { ++passes; }
    int passes = 0;
};

TEST_F(LobbyLayerTest, TheLobbyRunsTheGameViewsPassEachFrameBesideTheScenesPump)
{
    game(100);
    enter();
    eng::RefPtr<CountingGameView> view(new CountingGameView(GameSceneBase::m_pGameScene));
    view->release();
    // Put in place by hand, as a connecting game would be, and taken out again before `view` goes,
    // because the static pointer does not keep it alive.
    GameSceneBase::m_pGameView = view.get();
    host.step(3);
    GameSceneBase::m_pGameView = nullptr;
    // The scene's pump and the lobby's own update: two passes a frame.
    EXPECT_EQ(6, view->passes);
}

} // namespace
