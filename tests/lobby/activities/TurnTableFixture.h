#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/audio/AudioLog.h"
#include "engine/base/Clock.h"
#include "engine/files/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/activities/LobbyGetRewardLayer.h"
#include "lobby/activities/LobbyTurnTableFreeItem.h"
#include "lobby/activities/LobbyTurnTableMainWin.h"
#include "lobby/activities/LobbyTurnTableRechargeItem.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/ReplyBytes.h"
#include "support/SheetFrames.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace wheeltest {

constexpr int kNow = 1800000000;
constexpr int kSignWheelId = 31;
constexpr int kRechargeWheelId = 77;

using eng::test::i32;
using eng::test::field;
// Spin replies of result 0: 89 names the slot at +8, 97 at +4 with the reset flag at +8.
inline std::string freeSpin(int position, int prop, const std::string& amount)
{
    return i32(0) + i32(0) + i32(position) + i32(prop) + amount + '\0';
}
inline std::string rechargeSpin(int position, bool reset, int prop, const std::string& amount)
{
    return i32(0) + i32(position) + i32(reset ? 1 : 0) + i32(prop) + amount + '\0';
}
struct Slot {
    int id;
    std::string amount;
    bool jackpot;
};
// Reply 96: spins, slot last landed on (from 1), wheel id, jackpot text and the slots.
inline std::string rechargeWheelReply(int spins, int last, long long jackpot, const std::vector<Slot>& slots)
{
    std::string reply = i32(0) + i32(spins) + i32(last) + i32(kRechargeWheelId) +
                        field("1#" + std::to_string(jackpot), 20) + i32(static_cast<int>(slots.size())) + i32(0);
    for (const Slot& slot : slots)
        reply += i32(slot.id) + field(slot.amount, 20) + i32(slot.jackpot ? 1 : 0) + i32(0);
    return reply;
}
// Reply 88: the free spin used or not, the next opening time, the wheel id and ten coin slots.
inline std::string signWheelReply(bool used, int endTime)
{
    std::string reply = i32(0) + i32(used ? 1 : 0) + i32(endTime) + i32(kSignWheelId) + i32(10) + i32(0);
    for (int i = 0; i < 10; ++i)
        reply += i32(1) + field(std::to_string((i + 1) * 1000), 24);
    return reply;
}
inline std::vector<Slot> tenSlots(int base)
{
    std::vector<Slot> slots;
    for (int i = 0; i < 10; ++i)
        slots.push_back({i % 3 == 2 ? 2 : 1, std::to_string(base + i), false});
    return slots;
}

// The prize-wheel window opened by the lobby controller on the lobby screen, against the
// loopback back end.
class TurnTableFixture : public lobbytest::LobbyWindowFixture {
protected:
    TurnTableFixture()
    {
        RegisterLobbyTurnTableWindows();
        for (const char* sound : {"click", "spin", "win", "jackpot"})
            eng::test::writeText(host.writableFile(std::string("sounds/lobby_wheel_charge_") + sound + ".mp3"), "ID3");
        eng::Files::getInstance()->addSearchPath(host.writablePath());
        eng::test::addLobbySheets(); // the jackpot and prize pictures
        // Half a second past a whole one, so that whole seconds of the countdown never sit on a
        // frame's edge.
        host.setWall(1767225600.5);
        BaseFunc* func = BaseFunc::getInstance();
        func->m_iServerTime = kNow;
        func->m_lServerTimeRecv = static_cast<int64_t>(eng::Clock::getInstance().nowTimeT());
        ShopItemConf spin;
        spin.iItemID = LobbyTurnTableMainWin::kSpinItem;
        std::strcpy(spin.szChargeID, "wheel_spins");
        spin.iNowPrice = 500;
        spin.iPriceUSD = 499;
        spin.iVipExp = 50;
        GameConfModel::getInstance()->m_vcGiftShopItems.push_back(spin);
        VexaPropConf frame;
        frame.prop_id = 2101;
        frame.prop_type = VEXA_PROP_AVATAR_FRAME;
        GameConfModel::getInstance()->m_vcProps.push_back(frame);
        lobby = openLobby();
    }

    static UserInfoModel* user() { return UserInfoModel::getInstance(); }

    // Today's free spin unused, ten prizes.
    static void freeWheel()
    {
        UserInfoModel* u = user();
        u->m_bSigninTurntableUsed = false;
        u->m_iTurntableEndTime = kNow + 3600;
        u->m_iSigninTurntableID = kSignWheelId;
        u->m_vcSigninRewardType = {1, 2, 1, 2101, 1, 2, 1, 1, 2, 1};
        u->m_vcSigninRewardNum = {1000, 20, 5000, 1, 2000, 40, 3000, 4000, 60, 9000};
    }
    // The free spin used; the recharge wheel with its spins, its first shown slot `last` and a
    // jackpot slot first.
    static void rechargeWheel(int spins, int last)
    {
        UserInfoModel* u = user();
        u->m_bSigninTurntableUsed = true;
        u->m_iTurntableEndTime = kNow + 3600;
        u->m_iRechargeSpinCount = spins;
        u->iLastPosition = last;
        u->m_iRechargeTurntableID = kRechargeWheelId;
        u->m_llTurntableJackpot = 123456789;
        u->m_vcRechargeRewardType = {0, 1, 1, 2, 1, 1, 2, 1, 1, 1};
        u->m_vcRechargeRewardNum = {123456789, 100, 200, 30, 400, 500, 60, 700, 800, 900};
    }

    LobbyTurnTableMainWin* open()
    {
        logic()->ShowTurnTableLayer();
        host.step();
        return windowOnLobby();
    }
    // The wheel window on the lobby screen, kept in `window`; null when none.
    LobbyTurnTableMainWin* windowOnLobby()
    {
        window = nullptr;
        for (eng::Node* child : lobby->getChildren())
            if (auto* found = dynamic_cast<LobbyTurnTableMainWin*>(child))
                window = found;
        return window.get();
    }
    LobbyTurnTableItem* item() const
    {
        if (!window)
            return nullptr;
        if (window->GetFreeItem())
            return window->GetFreeItem();
        return window->GetRechargeItem();
    }
    // Taps the spin button and waits until the window has taken the reply it asked for.
    void spinAndTakeReply(int msgType)
    {
        const std::size_t before = requestsOf(msgType);
        ASSERT_TRUE(host.click(item()->GetSpinButton()));
        ASSERT_TRUE(host.pumpUntil([&] { return requestsOf(msgType) > before && replyTaken(); }));
    }
    bool replyTaken() const { return item()->m_iTargetPos >= 0 || closing(); }
    bool closing() const { return !window->isRunning() || window->getChildByName("closeBlocker") != nullptr; }
    // Steps until the wheel (the window's when none is given) has reported the end of its spin.
    bool landed(LobbyTurnTableItem* wheel = nullptr)
    {
        LobbyTurnTableItem* spinning = wheel ? wheel : item();
        return host.runUntil([spinning] { return !spinning->IsSpinning(); }, 60 * 20);
    }

    LobbyGetRewardLayer* rewardShown() const
    {
        for (eng::Node* child : lobby->getChildren())
            if (auto* layer = dynamic_cast<LobbyGetRewardLayer*>(child))
                if (layer->isRunning())
                    return layer;
        return nullptr;
    }
    // Times that `file` started playing.
    static int played(const eng::test::AudioRecorder& audio, const std::string& file)
    {
        int n = 0;
        for (const eng::AudioLogEntry& entry : audio.entries())
            n += entry.call == "play2d" && entry.file == file ? 1 : 0;
        return n;
    }
    static eng::Node* slotPicture(LobbyTurnTableItem* wheel, int slot)
    {
        return wheel->GetSlot(slot)->getChildByName("prop");
    }

    LobbyLayer* lobby = nullptr;
    eng::RefPtr<LobbyTurnTableMainWin> window;
};

} // namespace wheeltest
