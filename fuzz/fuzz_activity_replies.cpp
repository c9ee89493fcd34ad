// The replies of the lobby's activity windows, each delivered to its window while the window
// waits for it. The first byte picks the window and the reply; the rest is the reply's body.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/files/Files.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "framework/BaseFunc.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LobbyInput.h"
#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyBingoLayer.h"
#include "lobby/activities/LobbyCDKeyLayer.h"
#include "lobby/activities/LobbyDailySignLayer.h"
#include "lobby/activities/LobbyDailyTaskItem.h"
#include "lobby/activities/LobbyDailyTaskLayer.h"
#include "lobby/activities/LobbyMailItem.h"
#include "lobby/activities/LobbyMailLayer.h"
#include "lobby/activities/LobbyTurnTableFreeItem.h"
#include "lobby/activities/LobbyTurnTableMainWin.h"
#include "lobby/activities/LobbyTurnTableRechargeItem.h"
#include "lobby/shell/LobbyRegistration.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "net/TKWebClient.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

namespace {

constexpr float kFrame = 1.0f / 30;

// Steps frames until `done` or `seconds` have passed.
template <typename Done>
void stepUntil(Done done, float seconds)
{
    for (float t = 0; t < seconds && !done(); t += kFrame)
        eng::Director::getInstance()->mainLoop(kFrame);
}

// Takes the window off the scene; a window that closed itself is gone already.
void leave(eng::Node* window)
{
    if (window->getParent())
        window->removeFromParent();
    window->release();
}

// Puts a new window on the scene, held until `leave`, and steps its first frame.
template <typename Window>
Window* open(GameScene* scene, eng::Node* made)
{
    auto* window = dynamic_cast<Window*>(made);
    if (!window)
        std::abort();
    window->retain();
    scene->addChild(window);
    eng::Director::getInstance()->mainLoop(kFrame);
    return window;
}

// Whether a reply is accepted: its result is there and 0.
bool accepted(const std::vector<char>& reply)
{
    int32_t result = -1;
    if (reply.size() >= 4)
        std::memcpy(&result, reply.data(), 4);
    return result == 0;
}

// The user's coins and vouchers across one reply: no reply takes any, and one that may not
// credit (a refused or short reply, a reply that carries no prize) changes none.
class Balance {
public:
    explicit Balance(bool mayCredit) : m_coins(user()->m_lCoins), m_vouchers(user()->m_iVoucher), m_mayCredit(mayCredit)
    {
    }
    void check() const
    {
        const long long coins = user()->m_lCoins;
        const int vouchers = user()->m_iVoucher;
        if (coins < m_coins || vouchers < m_vouchers)
            std::abort();
        if (!m_mayCredit && (coins != m_coins || vouchers != m_vouchers))
            std::abort();
    }

private:
    static UserInfoModel* user() { return UserInfoModel::getInstance(); }

    long long m_coins;
    int m_vouchers;
    bool m_mayCredit;
};

// A window that sent its request waits for the reply: the request went out.
void mustWait(const BaseView* window)
{
    if (!window->IsRequestPending())
        std::abort();
}

// ---- prize wheels: the free spin (89) and the recharge spin (97) ----

void wheelState(bool freeSpin)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_bSigninTurntableUsed = !freeSpin;
    user->m_iTurntableEndTime = 1800000000 + 3600;
    user->m_iSigninTurntableID = 31;
    user->m_vcSigninRewardType = {1, 2, 1, 2101, 1, 2, 1, 1, 2, 1};
    user->m_vcSigninRewardNum = {1000, 20, 5000, 1, 2000, 40, 3000, 4000, 60, 9000};
    user->m_iRechargeSpinCount = 3;
    user->iLastPosition = 7;
    user->m_iRechargeTurntableID = 77;
    user->m_llTurntableJackpot = 123456789;
    user->m_vcRechargeRewardType = {0, 1, 1, 2, 1, 1, 2, 1, 1, 1};
    user->m_vcRechargeRewardNum = {123456789, 100, 200, 30, 400, 500, 60, 700, 800, 900};
}

void wheelSpin(GameScene* scene, std::vector<char>& reply, bool freeSpin)
{
    wheelState(freeSpin);
    const long long coinsBefore = UserInfoModel::getInstance()->m_lCoins;
    auto* window = open<LobbyTurnTableMainWin>(scene, LobbyServices::Get().createLobbyTurnTableMainWin());
    LobbyTurnTableItem* wheel = freeSpin ? static_cast<LobbyTurnTableItem*>(window->GetFreeItem())
                                         : static_cast<LobbyTurnTableItem*>(window->GetRechargeItem());
    if (!wheel)
        std::abort();
    wheel->onBtnSpinClick(nullptr);
    fuzz::deliverReply(window, reply, freeSpin ? LobbyTurnTableMainWin::kFreeSpinMsg
                                               : LobbyTurnTableMainWin::kRechargeSpinMsg);
    stepUntil([&] { return !window->isRunning() || !wheel->IsSpinning(); }, 20);
    // A prize never takes coins.
    if (UserInfoModel::getInstance()->m_lCoins < coinsBefore)
        std::abort();
    leave(window);
}

// ---- bingo: a claim of a finished cell (66) ----

void put(std::string& out, int32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); }
void put(std::string& out, const std::string& text, std::size_t width)
{
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    out += field;
}

// One record of the card as the bingo reply carries it.
void putRecord(std::string& out, int id, int index, const char* target, const char* progress, const char* reward)
{
    put(out, id);
    put(out, index);
    put(out, "Play a round", 256);
    put(out, target, 20);
    put(out, reward, 128);
    put(out, 0);
    put(out, progress, 20);
    put(out, 0);
    put(out, 0);
    put(out, "", 32);
}

// Cells 101..109 at 0..8, the first two finished; lines 201..208 at 9..16; the big reward 300.
void loadCard()
{
    std::string card;
    put(card, 0);
    put(card, 0);
    put(card, 1800000000 + 86400);
    put(card, 18);
    for (int i = 0; i < 9; ++i)
        putRecord(card, 101 + i, i, "3", i < 2 ? "3" : "0", "");
    for (int k = 0; k < 8; ++k)
        putRecord(card, 201 + k, 9 + k, "1", "0", k < 5 ? "1#1000" : "2#50");
    putRecord(card, 300, 0, "9", "0", "1#50000");
    UserInfoModel* user = UserInfoModel::getInstance();
    user->ResetBingoInfo();
    if (user->HandleBingoTaskInfoMsg(card.data(), static_cast<int>(card.size())) != 1)
        std::abort();
}

void bingoClaim(GameScene* scene, std::vector<char>& reply, bool bigReward)
{
    loadCard();
    auto* window = open<LobbyBingoLayer>(scene, LobbyServices::Get().createLobbyBingoLayer());
    if (bigReward) {
        UserInfoModel::getInstance()->m_bBingoFinalClaimable = true;
        window->onBtnBigRewardClick(nullptr);
    } else {
        window->GetBingoAward(UserInfoModel::getInstance()->m_vcBingoGrid.at(0));
    }
    fuzz::deliverReply(window, reply, LobbyBingoLayer::kClaimMsg);
    stepUntil([&] { return !window->isRunning(); }, 4);
    leave(window);
}

// ---- daily sign-in: today's box (51) ----

QZPropInfo prize(int id, long long amount)
{
    QZPropInfo item;
    item.m_iPropId = id;
    item.m_lPropNum = amount;
    return item;
}

// Today is `today`, the days before it collected; day 3 gives a prop.
void signState(int today)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_lCoins = 10000;
    user->m_iVoucher = 50;
    user->m_vcSignInReward = {prize(1, 1000), prize(1, 2000), prize(301, 1), prize(1, 4000),
                              prize(1, 5000), prize(1, 6000), prize(1, 100000)};
    user->m_iSignInDay = today;
    for (int day = 1; day <= 7; ++day)
        user->m_iSignInState[day - 1] = day < today ? 1 : 0;
    user->m_iNextSignInTime = 1800000000 + 3600;
}

void signIn(GameScene* scene, std::vector<char>& reply, int today)
{
    signState(today);
    const Balance balance(accepted(reply));
    auto* window = open<LobbyDailySignLayer>(scene, LobbyServices::Get().createLobbyDailySignLayer());
    // The boxes come 0.1 s after the window.
    stepUntil([&] { return window->m_vcGetButtons.size() == 7; }, 1);
    window->onBtnGetClick(nullptr, today - 1);
    mustWait(window);
    fuzz::deliverReply(window, reply, LobbyDailySignLayer::kSignInMsg);
    stepUntil([&] { return !window->isRunning(); }, 4);
    balance.check();
    leave(window);
}

// ---- daily tasks: a finished card's claim (100) ----

VexaDailyTaskInfo dailyTask(int id, int slot, long long progress, long long target, const char* rewards)
{
    VexaDailyTaskInfo task;
    task.iTaskID = id;
    task.iValue2 = 1;
    task.iValue3 = slot;
    task.iValue4 = 3;
    task.iProgress = progress;
    task.iTarget = target;
    task.strDesc = "Task " + std::to_string(id);
    task.strReward = rewards;
    task.vcGameIDs = {100, 200};
    task.vcRewards = BaseFunc::ConvertRewardStringToVec(rewards, ";", "#");
    return task;
}

LobbyDailyTaskItem* firstCard(LobbyDailyTaskLayer* window)
{
    if (window->m_pTaskList)
        for (eng::ui::Widget* container : window->m_pTaskList->getItems())
            for (eng::Node* child : container->getChildren())
                if (auto* card = dynamic_cast<LobbyDailyTaskItem*>(child))
                    return card;
    std::abort();
}

void taskClaim(GameScene* scene, std::vector<char>& reply)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_lCoins = 10000;
    user->m_iVoucher = 50;
    user->m_vcDailyTasks = {dailyTask(11, 1, 10, 10, "1#500;2#3"), dailyTask(12, 2, 2, 5, "1#100")};
    const Balance balance(accepted(reply));
    auto* window = open<LobbyDailyTaskLayer>(scene, LobbyServices::Get().createLobbyDailyTaskLayer());
    LobbyDailyTaskItem* card = firstCard(window);
    card->OnClickBtnReceive(nullptr);
    fuzz::deliverReply(card, reply, LobbyDailyTaskItem::kRewardMsg);
    stepUntil([&] { return !window->isRunning(); }, 1);
    balance.check();
    // A claim puts the next task in the place of its own: the list keeps its length.
    if (user->m_vcDailyTasks.size() != 2)
        std::abort();
    leave(window);
}

// ---- redeem code: a typed code confirmed (23) ----

void redeem(GameScene* scene, std::vector<char>& reply)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_lCoins = 10000;
    user->m_iVoucher = 50;
    // The redeem reply takes every result of 0 or less as accepted.
    int32_t result = 1;
    if (reply.size() >= 4)
        std::memcpy(&result, reply.data(), 4);
    const Balance balance(reply.size() >= 4 && result <= 0);
    auto* window = open<LobbyCDKeyLayer>(scene, LobbyServices::Get().createLobbyCDKeyLayer());
    if (!window->m_pCodeField)
        std::abort();
    window->m_pCodeField->setString("GIFT2027");
    window->onBtnConfirmClick(nullptr);
    mustWait(window);
    fuzz::deliverReply(window, reply, LobbyCDKeyLayer::kRedeemMsg);
    stepUntil([&] { return !window->isRunning(); }, 1);
    balance.check();
    leave(window);
}

// ---- mailbox: refresh (39) and the collect of an attachment (40) ----

LobbyMailInfo mailOf(const char* id, const char* attachment)
{
    LobbyMailInfo mail;
    std::snprintf(mail.szMailID, sizeof mail.szMailID, "%s", id);
    std::snprintf(mail.szTitle, sizeof mail.szTitle, "Mail %s", id);
    std::snprintf(mail.szContent, sizeof mail.szContent, "Content of %s", id);
    std::snprintf(mail.szAttach[0], sizeof mail.szAttach[0], "%s", attachment);
    mail.iSendTime = 1800000000 - 60;
    mail.iExpireTime = 1800000000 + 3600; // collectable: no expiry refuses the collect
    return mail;
}

constexpr const char* kAttachedMail = "101";

// Two mails in the model, 101 with coins attached; the mailbox open with 101 selected.
LobbyMailLayer* openMailbox(GameScene* scene)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_lCoins = 10000;
    user->m_iVoucher = 50;
    user->m_vcMails = {mailOf(kAttachedMail, "1#5000"), mailOf("102", "")};
    LobbyMailLayer::s_iLastRefreshTime = 0;
    auto* window = open<LobbyMailLayer>(scene, LobbyServices::Get().createLobbyMailLayer());
    if (!window->GetList())
        std::abort();
    for (eng::ui::Widget* row : window->GetList()->getItems())
        if (auto* item = dynamic_cast<LobbyMailItem*>(row))
            if (std::strcmp(item->m_stMailInfo.szMailID, kAttachedMail) == 0)
                window->CallbackClickItem(item);
    return window;
}

// The list shows the model's mails, one row each.
void checkMailRows(LobbyMailLayer* window)
{
    if (window->GetList()->getItems().size() != UserInfoModel::getInstance()->m_vcMails.size())
        std::abort();
}

// The mail files the replies left go with the input.
void closeMailbox(LobbyMailLayer* window)
{
    leave(window);
    eng::Files::getInstance()->removeDirectory("game_mail");
}

void mailRefresh(GameScene* scene, std::vector<char>& reply)
{
    LobbyMailLayer* window = openMailbox(scene);
    const std::size_t before = UserInfoModel::getInstance()->m_vcMails.size();
    const std::size_t records = reply.size() >= 8 ? (reply.size() - 8) / LobbyMailInfo::kReplySize : 0;
    const Balance balance(false);
    window->OnClickRefresh(nullptr);
    mustWait(window);
    fuzz::deliverReply(window, reply, LobbyMailLayer::kRefreshMsg);
    stepUntil([&] { return !window->isRunning(); }, 1);
    // A refresh adds at most the records the reply holds and credits nothing.
    if (UserInfoModel::getInstance()->m_vcMails.size() > before + records)
        std::abort();
    balance.check();
    checkMailRows(window);
    closeMailbox(window);
}

void mailCollect(GameScene* scene, std::vector<char>& reply)
{
    LobbyMailLayer* window = openMailbox(scene);
    const Balance balance(accepted(reply));
    window->OnClickCollect(nullptr);
    mustWait(window);
    fuzz::deliverReply(window, reply, LobbyMailLayer::kCollectMsg);
    stepUntil([&] { return !window->isRunning(); }, 1);
    balance.check();
    checkMailRows(window);
    closeMailbox(window);
}

const fuzz::LobbyFeeder kFeeders[] = {
    [](GameScene* scene, std::vector<char>& reply) { wheelSpin(scene, reply, true); },
    [](GameScene* scene, std::vector<char>& reply) { wheelSpin(scene, reply, false); },
    [](GameScene* scene, std::vector<char>& reply) { bingoClaim(scene, reply, false); },
    [](GameScene* scene, std::vector<char>& reply) { bingoClaim(scene, reply, true); },
    [](GameScene* scene, std::vector<char>& reply) { signIn(scene, reply, 3); },
    [](GameScene* scene, std::vector<char>& reply) { signIn(scene, reply, 7); },
    taskClaim,
    redeem,
    mailRefresh,
    mailCollect,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::feedLobbyReply(data, size, kFeeders);
}
