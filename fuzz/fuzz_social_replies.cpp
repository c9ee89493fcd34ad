// The replies of the lobby's social windows, each delivered to its window while the window
// waits for it, or to the web API client itself. The first byte picks the window and the
// reply; the rest is the reply's body.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LobbyInput.h"
#include "fuzz/support/SocialRankFeeders.h"
#include "lobby/LobbyServices.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/social/InviteRecords.h"
#include "lobby/social/LobbyInviteActLayer.h"
#include "lobby/social/LobbyKOLInviteLayer.h"
#include "scene/GameScene.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr long long kCoins = 100000;
constexpr int kVouchers = 500;
constexpr int kBindingTask = 90;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_social_replies: %s\n", what);
    std::abort();
}

UserInfoModel* user() { return UserInfoModel::getInstance(); }

void step(float seconds)
{
    for (float t = 0; t < seconds; t += kFrame)
        eng::Director::getInstance()->mainLoop(kFrame);
}

// Takes the window off the scene; a window that closed itself is gone already.
void leave(eng::Node* window)
{
    if (window->getParent())
        window->removeFromParent();
    window->release();
}

template <typename Window>
Window* open(GameScene* scene, eng::Node* made)
{
    auto* window = dynamic_cast<Window*>(made);
    if (!window)
        fail("the slot built no window");
    window->retain();
    scene->addChild(window);
    eng::Director::getInstance()->mainLoop(kFrame);
    return window;
}

int32_t resultOf(const std::vector<char>& reply)
{
    int32_t result = -1;
    if (reply.size() >= 4)
        std::memcpy(&result, reply.data(), 4);
    return result;
}

// A reply that no window waits for, to the web API client's own readers.
void toWebClient(std::vector<char>& reply, int msgType)
{
    char url[] = "http://127.0.0.1/";
    HttpMgr::getInstance()->CallBackAsyncHttpRes(reply.empty() ? nullptr : reply.data(),
                                                 static_cast<int>(reply.size()), url, msgType, 0);
}

// The whole 320-byte task records a reply holds from `first`.
std::size_t recordsIn(const std::vector<char>& reply, std::size_t first)
{
    return reply.size() > first ? (reply.size() - first) / HttpMgr::kInviteTaskSize : 0;
}

// The activity as every input starts: two tasks, the binding task not bound, the window's
// statics fetched just now (no fetch at opening).
void activityState(int bindState)
{
    UserInfoModel* player = user();
    player->m_iUserID = 4711;
    player->m_lCoins = kCoins;
    player->m_iVoucher = kVouchers;
    player->m_iInviteValue = 7001;
    player->m_iInviteGuideStep = 3;
    player->m_iInviteSwitch = 1;
    player->m_iInviteValues[1] = 1800000000 + 3600;
    std::snprintf(player->m_szInviteCode, sizeof player->m_szInviteCode, "OWNCODE123");
    InvitationActTaskClient task;
    task.iTaskID = 11;
    task.iCount = 3;
    task.iTarget = 3;
    task.iState = 1;
    task.lNumber3 = 1;
    task.lNumber4 = 500;
    player->m_vcInviteTasks = {task};
    player->m_stReferrerTask = task;
    player->m_stReferrerTask.iTaskID = kBindingTask;
    player->m_stReferrerTask.iState = bindState;
    player->m_iReferrerTaskState = bindState;
    player->m_iInviteValue2 = 0;
    player->SetFlagBind(1, false);
    LobbyInviteActLayer::s_iOpenTimes = 1;
    LobbyInviteActLayer::s_iGetInfoTime = BaseFunc::getInstance()->GetCurrentServerTime();
}

// The balances across one reply: coins and vouchers never fall; with `mayCredit` false (a
// refused or short reply) nothing changes.
class Balance {
public:
    explicit Balance(bool mayCredit) : m_coins(user()->m_lCoins), m_vouchers(user()->m_iVoucher), m_mayCredit(mayCredit)
    {
    }
    void check() const
    {
        if (user()->m_lCoins < m_coins || user()->m_iVoucher < m_vouchers)
            fail("a reply took coins or vouchers");
        if (!m_mayCredit && (user()->m_lCoins != m_coins || user()->m_iVoucher != m_vouchers))
            fail("a refused or short reply changed a balance");
    }

private:
    long long m_coins;
    int m_vouchers;
    bool m_mayCredit;
};

// The window lists every task of the model, one row each.
void checkRows(LobbyInviteActLayer* window)
{
    if (window->isRunning() && window->GetTaskList() &&
        window->GetTaskList()->getItems().size() != user()->m_vcInviteTasks.size())
        fail("the rows are not the model's tasks");
}

LobbyInviteActLayer* openInvite(GameScene* scene, int bindState)
{
    activityState(bindState);
    return open<LobbyInviteActLayer>(scene, LobbyServices::Get().createLobbyInviteActLayer(false));
}

// ---- the invitation activity (72), to the window and to the web API client ----

void activity(GameScene* scene, std::vector<char>& reply, bool toWindow)
{
    activityState(0);
    const Balance balance(false);
    if (!toWindow) {
        toWebClient(reply, InviteRecords::kActMsg);
    } else {
        LobbyInviteActLayer* window = openInvite(scene, 0);
        fuzz::deliverReply(window, reply, InviteRecords::kActMsg);
        step(0.5f);
        checkRows(window);
        leave(window);
    }
    balance.check();
    // Whole records only: the tasks and the binding task come from the records present.
    if (resultOf(reply) == 0 && reply.size() >= 188 && user()->m_vcInviteTasks.size() > recordsIn(reply, 188))
        fail("more tasks than records");
}

// ---- a task's reward and the binding reward (82) ----

void collect(GameScene* scene, std::vector<char>& reply, bool binding)
{
    LobbyInviteActLayer* window = openInvite(scene, binding ? 1 : 0);
    const Balance balance(resultOf(reply) == 0);
    if (binding)
        window->OnClickBind(nullptr);
    else
        window->SendCollectInviteTaskReward(11);
    fuzz::deliverReply(window, reply, InviteRecords::kCollectMsg);
    step(0.5f);
    balance.check();
    checkRows(window);
    leave(window);
}

// ---- the referrer's look-up (80) and the binding (81) ----

void lookUp(GameScene* scene, std::vector<char>& reply)
{
    LobbyInviteActLayer* window = openInvite(scene, 0);
    const Balance balance(false);
    if (!window->GetCodeBox())
        fail("no code box at bind state 0");
    window->GetCodeBox()->setText("REFCODE789");
    window->OnClickBind(nullptr);
    fuzz::deliverReply(window, reply, InviteRecords::kLookUpMsg);
    step(0.5f);
    balance.check();
    leave(window);
}

void bind(GameScene* scene, std::vector<char>& reply)
{
    LobbyInviteActLayer* window = openInvite(scene, 0);
    const Balance balance(false);
    window->GetCodeBox()->setText("REFCODE789");
    window->SendBindAccount("REFCODE789");
    fuzz::deliverReply(window, reply, InviteRecords::kBindMsg);
    step(0.5f);
    balance.check();
    checkRows(window);
    // The task of the model as it started, or the records the reply holds.
    if (user()->m_vcInviteTasks.size() > std::max<std::size_t>(recordsIn(reply, 8), 1))
        fail("more tasks than records");
    leave(window);
}

// ---- the Facebook binding the activity asks for (36) ----

void facebook(GameScene* scene, std::vector<char>& reply)
{
    LobbyInviteActLayer* window = openInvite(scene, 0);
    user()->m_iInviteValue2 = 1;
    const LobbyBindAccount::Reply read = LobbyBindAccount::ReadReply(reply.data(), static_cast<int>(reply.size()));
    const long long credit = read.complete && read.code == 0 && read.reward > 0 ? read.reward : 0;
    const long long before = user()->m_lCoins;
    window->BindFB();
    window->CallBackFaceBookAuthRt(1, "fb-4711", "token-4711");
    if (!window->IsRequestPending())
        fail("the window sent no binding");
    fuzz::deliverReply(window, reply, LobbyBindAccount::kMsg);
    window->CallBackFaceBookAuthRt(1, "fb-4711", "token-4711");
    if (window->IsRequestPending())
        fail("a repeated Facebook result sent again");
    step(0.5f);
    if (user()->m_lCoins < before || user()->m_lCoins - before > credit)
        fail("coins changed beyond the reply's reward");
    leave(window);
}

// ---- the KOL code (98), to the window and to the web API client ----

void spreader(GameScene* scene, std::vector<char>& reply, bool toWindow)
{
    user()->m_iReferrerID = 0;
    const Balance balance(false);
    if (!toWindow) {
        toWebClient(reply, LobbyKOLInviteLayer::kBindMsg);
    } else {
        auto* window = open<LobbyKOLInviteLayer>(scene, LobbyServices::Get().createLobbyKOLInviteLayer(false));
        window->GetCodeBox()->setText("KOL777");
        fuzz::deliverReply(window, reply, LobbyKOLInviteLayer::kBindMsg);
        step(0.5f);
        leave(window);
    }
    balance.check();
    if ((resultOf(reply) != 0 || reply.size() < 8) && user()->m_iReferrerID != 0)
        fail("a refused or short reply bound a spreader");
}

const fuzz::LobbyFeeder kFeeders[] = {
    [](GameScene* scene, std::vector<char>& reply) { activity(scene, reply, true); },
    [](GameScene* scene, std::vector<char>& reply) { activity(scene, reply, false); },
    [](GameScene* scene, std::vector<char>& reply) { collect(scene, reply, false); },
    [](GameScene* scene, std::vector<char>& reply) { collect(scene, reply, true); },
    lookUp,
    bind,
    facebook,
    [](GameScene* scene, std::vector<char>& reply) { spreader(scene, reply, true); },
    [](GameScene* scene, std::vector<char>& reply) { spreader(scene, reply, false); },
    // leaderboards and sending coins (52, 55, 68, 69, 70), from 9 on
    fuzz::kSocialRankFeeders[0],
    fuzz::kSocialRankFeeders[1],
    fuzz::kSocialRankFeeders[2],
    fuzz::kSocialRankFeeders[3],
    fuzz::kSocialRankFeeders[4],
};
static_assert(std::size(fuzz::kSocialRankFeeders) == 5, "every leaderboard and send-coins feeder is listed");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::feedLobbyReply(data, size, kFeeders);
}
