/*
 * Drives the daily-task window over a running game table against a loopback server: a tap on a
 * finished card sends a claim through the table's socket, and the scripted reply brings the reward
 * and a new task list, from which the cards are rebuilt. The fixture's constructor swaps the
 * reward pop-up and toast services for recorders, enter() brings the table up to its shown state,
 * and the test reads the recorders, the server's received messages and the window's fields.
 * enter() has to succeed before view(), window() or cards() is used, because they all go through
 * the global GameSceneBase::m_pGameView.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "lobby/activities/LobbyDailyTaskItem.h"
#include "lobby/activities/LobbyDailyTaskLayer.h"
#include "lobby/activities/LobbyTaskRegistration.h"
#include "lobby/shell/LobbyToast.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/BaseLogicServices.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/scene/SceneFixture.h"

namespace {

using eng::test::GameTestServer;
using ns_vudu_classic::DevaDariviz_GameView;
namespace table = eng::test::table;

constexpr int kOwnId = 4711;
constexpr std::size_t kTaskRecord = 288;

// One task of the game server's messages (288 bytes).
std::string gameTask(int id, int progress, int target, const std::string& games)
{
    // The texts start at 32, 160 and 224, which leaves 128 bytes for the description and 64 each
    // for rewards and games: 224 + 64 = 288. Offset 24 is not set here; the test writes 1 there
    // for its collected task.
    return table::Message(0, kTaskRecord)
        .i32(0, id)
        .i32(12, target)
        .i32(28, progress)
        .text(32, "Task " + std::to_string(id))
        .text(160, "1#500").text(224, games).bytes();
}

// The daily-task window over a Vudu classic table on the loopback game server: the tasks and
// the claim go over the table's socket.
class LobbyDailyTaskInGameTest : public scenetest::SceneFixture {
protected:
    LobbyDailyTaskInGameTest()
    {
        GameViewBase::ResetPassClocks();
        GameViewBase::ResetLockTally();
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        DevaDariviz_GameView::RegisterGameView();
        vudutest::setUpTableUser(kOwnId);
        RegisterLobbyTaskWindows();
        LobbyServices::Get().showReward = [this](eng::Node* parent, const LobbyServices::RewardPopUp& reward) {
            rewards.push_back({parent, reward.kind});
        };
        BaseLogicServices::Get().showToast = [this](const std::string& text, int) { toasts.push_back(text); };
    }
    ~LobbyDailyTaskInGameTest() override
    {
        // An enter() that stopped early may leave no game view, and view() would then be null. The
        // window is detached before the table singletons are released.
        if (GameSceneBase::m_pGameView)
            if (eng::Node* window = view()->getChildByName(LobbyDailyTaskLayer::kName))
                window->removeFromParent();
        vudutest::releaseTableSingletons();
        BaseLogicServices::Reset();
    }

    // Returns void because the ASSERT macros need it, so a caller wraps it in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The entry replies are set up before the server
    // starts and the view connects.
    void enter()
    {
        vudutest::serveEntry(server, kOwnId);
        ASSERT_TRUE(server.start());
        GameScene* scene = vudutest::startTableScene(host, DevaDariviz_GameView::kGameId, kOwnId, server.port());
        later.calls.clear();
        scene->CreateGameView(DevaDariviz_GameView::kGameId);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
        // The authentication result shows the table.
        ASSERT_TRUE(host.pumpUntil([] { return view()->isRunning(); }));
        host.step(5);
    }
    static DevaDariviz_GameView* view() { return static_cast<DevaDariviz_GameView*>(GameSceneBase::m_pGameView); }
    static LobbyDailyTaskLayer* window()
    {
        return dynamic_cast<LobbyDailyTaskLayer*>(view()->getChildByName(LobbyDailyTaskLayer::kName));
    }
    // Cards come in list order, so index 0 is the first task's card. Call it afresh after a
    // rebuild rather than keeping old pointers.
    static std::vector<LobbyDailyTaskItem*> cards()
    {
        std::vector<LobbyDailyTaskItem*> found;
        for (eng::ui::Widget* container : window()->m_pTaskList->getItems())
            for (eng::Node* child : container->getChildren())
                if (auto* card = dynamic_cast<LobbyDailyTaskItem*>(child))
                    found.push_back(card);
        return found;
    }
    void tapOn(eng::ui::Widget* button)
    {
        const eng::Rect rect = eng::test::worldRect(button);
        host.tap(eng::Vec2(rect.getMidX(), rect.getMidY()));
    }
    std::vector<std::string> sent(uint16_t id) { return GameTestServer::withId(server.mainMessages(), id); }

    struct Reward {
        eng::Node* parent;
        int kind;
    };
    // Members are destroyed in reverse order, so the server goes first, while the bridge and the
    // recorder vectors still exist.
    std::vector<Reward> rewards;
    std::vector<std::string> toasts;
    scenetest::FakeBridge bridge;
    scenetest::LaterSubsystems later;
    GameTestServer server;
};

TEST_F(LobbyDailyTaskInGameTest, TheFramesSocketClaimsAndItsAnswerRebuildsTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    UserInfoModel* user = UserInfoModel::getInstance();
    VexaDailyTaskInfo task;
    task.iTaskID = 41;
    task.iProgress = 10;
    task.iTarget = 10;
    task.vcGameIDs = {100};
    task.vcRewards = BaseFunc::ConvertRewardStringToVec("1#500", ";", "#");
    user->m_vcDailyTasks = {task};

    view()->CallBackCommEvent(1, 0, 0, 0, 0, 0);
    host.step(20);
    LobbyDailyTaskLayer* shown = window();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(300, shown->getLocalZOrder());
    EXPECT_TRUE(shown->m_bInGame);
    // The same event a second time must find the open window and add no other.
    view()->CallBackCommEvent(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(1, static_cast<int>(eng::test::findAll(view(), LobbyDailyTaskLayer::kName).size())) << "one window";
    ASSERT_EQ(1u, cards().size());

    // The answer: the reward, then two tasks of which the claimed one is collected.
    server.setReplies(QZA_GameView::kDailyTaskRewardReq,
                      {table::Message(QZA_GameView::kDailyTaskRewardRes, 88)
                           .text(12, "1#500")
                           .i32(76, 0)
                           .i32(80, 42)
                           .i32(84, 2)
                           .append(table::Message(0, kTaskRecord).i32(0, 41).i32(12, 10).i32(24, 1).i32(28, 10).bytes())
                           .append(gameTask(42, 0, 5, "100"))});
    // The scripted reply is 88 + 2 * 288 = 664 bytes, with the number of task records, 2, at
    // offset 84. It is set before this tap, which triggers the request.
    tapOn(cards()[0]->m_pReceiveButton);
    ASSERT_TRUE(host.pumpUntil([&] { return !sent(QZA_GameView::kDailyTaskRewardReq).empty(); }));
    const std::string claim = sent(QZA_GameView::kDailyTaskRewardReq)[0];
    // The claimed id is the four bytes from offset 12, so at least 16 bytes must be there before
    // the copy below.
    ASSERT_LE(16u, claim.size());
    int32_t claimed = 0;
    std::memcpy(&claimed, claim.data() + 12, 4);
    EXPECT_EQ(41, claimed);

    // The count goes from one card to two only once the reply has been handled, which makes it the
    // signal to wait for.
    ASSERT_TRUE(host.runUntil([&] { return cards().size() == 2; }, 300));
    ASSERT_EQ(1u, rewards.size()) << "the frame shows the reward itself";
    EXPECT_EQ(view(), rewards[0].parent);
    EXPECT_EQ(3, rewards[0].kind);
    EXPECT_TRUE(cards()[0]->m_pReceivedSprite->isVisible());
    EXPECT_TRUE(cards()[1]->m_pGoButton->isVisible());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());

    // Inside a game the game and the exchange buttons only explain.
    tapOn(cards()[1]->m_pGoButton);
    // Comparing the whole vector also proves that the tap gave exactly one toast.
    EXPECT_EQ(std::vector<std::string>{"You are already in game"}, toasts);
    shown->onBtnExchangeClick(nullptr);
    EXPECT_EQ("Please quit to lobby", toasts.back());
}

} // namespace
