// The replies of the lobby's activity windows, each delivered to its window while the window
// waits for it. The first byte picks the window and the reply; the rest is the reply's body.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/network/HttpClient.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LobbyInput.h"
#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyBingoLayer.h"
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

// ---- prize wheels: the free spin (89) and the recharge spin (97) ----

void wheelState(bool freeSpin)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_bSignWheelSpun = !freeSpin;
    user->m_iSignWheelLeft = 1800000000 + 3600;
    user->m_iSignWheelTurn = 31;
    user->m_vcSignWheelKinds = {1, 2, 1, 2101, 1, 2, 1, 1, 2, 1};
    user->m_vcSignWheelAmounts = {1000, 20, 5000, 1, 2000, 40, 3000, 4000, 60, 9000};
    user->m_iRechargeWheelLeft = 3;
    user->m_iRechargeWheelTurn = 7;
    user->m_iRechargeWheelValue = 77;
    user->m_lRechargeWheelJackpot = 123456789;
    user->m_vcRechargeWheelKinds = {0, 1, 1, 2, 1, 1, 2, 1, 1, 1};
    user->m_vcRechargeWheelAmounts = {123456789, 100, 200, 30, 400, 500, 60, 700, 800, 900};
}

void wheelSpin(GameScene* scene, std::vector<char>& reply, bool freeSpin)
{
    wheelState(freeSpin);
    const long long coinsBefore = UserInfoModel::getInstance()->m_lCoins;
    eng::Node* made = LobbyServices::Get().createLobbyTurnTableMainWin();
    auto* window = dynamic_cast<LobbyTurnTableMainWin*>(made);
    if (!window)
        std::abort();
    window->retain();
    scene->addChild(window);
    eng::Director::getInstance()->mainLoop(kFrame);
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
    auto* window = dynamic_cast<LobbyBingoLayer*>(LobbyServices::Get().createLobbyBingoLayer());
    if (!window)
        std::abort();
    window->retain();
    scene->addChild(window);
    eng::Director::getInstance()->mainLoop(kFrame);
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

using Feeder = void (*)(GameScene*, std::vector<char>&);

const Feeder kFeeders[] = {
    [](GameScene* scene, std::vector<char>& reply) { wheelSpin(scene, reply, true); },
    [](GameScene* scene, std::vector<char>& reply) { wheelSpin(scene, reply, false); },
    [](GameScene* scene, std::vector<char>& reply) { bingoClaim(scene, reply, false); },
    [](GameScene* scene, std::vector<char>& reply) { bingoClaim(scene, reply, true); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    GameScene* scene = fuzz::startLobbyInput();
    static const std::size_t sceneChildren = scene->getChildrenCount();

    std::vector<char> reply(data + 1, data + size);
    kFeeders[data[0] % (sizeof kFeeders / sizeof kFeeders[0])](scene, reply);

    fuzz::endLobbyInput(scene, sceneChildren);
    return 0;
}
