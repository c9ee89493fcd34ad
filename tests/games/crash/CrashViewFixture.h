#pragma once

// The crash screen played against the scripted crash server: the view entered as the lobby
// does, both sockets authenticated, the table info in.
#include "games/crash/CrashGameBetWin.h"
#include "games/crash/CrashGameEffect.h"
#include "games/crash/CrashGameMenu.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "games/crash/CrashGameView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseLogicServices.h"
#include "framework/QZGameText.h"
#include "support/CrashMessages.h"
#include "support/CrashTestServer.h"
#include "tests/games/betting_frame/BettingViewFixture.h"

namespace crashview {

using ns_crash_game::CrashGameBetWin;
using ns_crash_game::CrashGameRoomInfo;
using ns_crash_game::CrashGameView;
namespace crash = eng::test::crash;

constexpr int64_t kCoins = 10000;

class CrashViewTest : public bettingview::BettingViewTest {
protected:
    CrashViewTest() : crashServer(server, kCoins)
    {
        UserInfoModel::getInstance()->m_lCoins = kCoins;
        ns_bgame_qz_game::BGameLobbyServices::Get().getUserString = [this](const char* name, const std::string& d) {
            auto it = stored.find(name);
            return it == stored.end() ? d : it->second;
        };
        ns_bgame_qz_game::BGameLobbyServices::Get().setUserString = [this](const char* name, const std::string& v) {
            stored[name] = v;
        };
        BaseLogicServices::Get().showToast = [this](const std::string& text, int) { toasts.push_back(text); };
    }
    ~CrashViewTest() override
    {
        if (crashView && crashView->getParent())
            crashView->removeFromParent();
        crashView = nullptr;
        CrashGameRoomInfo::Destroy_RoomInfo();
        BaseLogicServices::Get().showToast = nullptr;
    }
    static std::string text(int n) { return QZGameText::getInstance()->GetTextString(1002, n); }

    // Entered and authenticated, with the table info of a room in state 0.
    void enterCrash(const crash::TableInfo& table = crash::TableInfo())
    {
        eng::test::AuthenAnswer answer;
        answer.result = 0;
        answer.gameId = bettingview::kGameId;
        answer.serverTime = 5000;
        server.setAuthenAnswer(answer);
        ASSERT_TRUE(server.start());
        listServer(bettingview::kServerId, server.port());
        scene = eng::test::startTableScene(host, bettingview::kGameId, bettingview::kOwnId, server.port());
        ns_bgame_qz_game::B_GlobalInfo info{};
        info.m_iUserID = bettingview::kOwnId;
        info.m_iEnterGameID = bettingview::kGameId;
        BGameViewFactory::Clear();
        CrashGameView::RegisterGameView();
        crashView = static_cast<CrashGameView*>(BGameViewFactory::Create(bettingview::kGameId, info));
        ASSERT_NE(nullptr, crashView);
        crashView->setVisible(false);
        scene->addChild(crashView, 299);
        crashView->release();
        host.stepSeconds(0.1);
        ASSERT_TRUE(host.pumpUntil([&] { return crashView->isVisible(); }));
        ASSERT_TRUE(host.pumpUntil([&] { return crashView->GetLogic()->IsAllSocketConnect(); }));
        crash::TableInfo snapshot = table;
        if (snapshot.coins == 0)
            snapshot.coins = kCoins;
        feedCrash(crash::tableInfo(snapshot));
        ASSERT_TRUE(host.pumpUntil([&] { return !room()->m_vcBetList.empty(); }));
    }

    CrashGameRoomInfo* room() const { return CrashGameRoomInfo::shareCGRoomInfo(); }
    CrashGameBetWin* panel(int slot) const { return crashView->GetBetWin(slot); }
    int64_t coins() const { return room()->m_stSelf.m_llMoney; }
    int lock() const { return crashView->GetLogic()->m_iLockMainMsgCount; }
    void feedCrash(const std::string& message)
    {
        server.main().feed(eng::test::tcpFrame(message));
        ++directFeeds;
    }
    // Every piece fed so far has been written to the client.
    bool allFedWritten()
    {
        return host.pumpUntil([&] { return server.main().fedPieces() >= directFeeds + crashServer.fed(); });
    }
    // Steps frames (serving the scripted server) until the predicate holds.
    bool playUntil(const std::function<bool()>& done, int frames = 600)
    {
        for (int i = 0; i < frames; ++i) {
            crashServer.serve();
            if (done())
                return true;
            host.pumpUntil([] { return true; });
            host.stepSeconds(1.0f / 60);
        }
        return done();
    }
    // Lets the server's messages in until the queue is empty and nothing is held.
    void settle()
    {
        for (int i = 0; i < 30; ++i) {
            crashServer.serve();
            host.pumpUntil([] { return true; }, std::chrono::milliseconds(50));
            host.stepSeconds(1.0f / 60);
        }
    }
    eng::ui::Button* button(int slot, const char* name) const
    {
        return dynamic_cast<eng::ui::Button*>(eng::test::findOne(panel(slot), name));
    }
    // A finger's tap on a panel's button where it is drawn; false when another node takes it.
    bool tapButton(int slot, const char* name) { return host.tapOn(button(slot, name)); }
    // A tap on the bet button (a press shorter than a hold).
    void tapBet(int slot) { ASSERT_TRUE(tapButton(slot, "btnBet")) << "bet " << slot; }
    // A tap on an amount or ratio stepper; it is back in sight when its press animation has ended.
    void tapStepper(int slot, const char* name)
    {
        ASSERT_TRUE(tapButton(slot, name)) << name;
        ASSERT_TRUE(host.runUntil([&] { return button(slot, name)->getOpacity() == 255; }, 60)) << name;
    }
    // The menu's exit: the menu button, the panel slid in, its exit button.
    void tapMenuExit()
    {
        eng::Node* menu = crashView->GetMenu();
        ASSERT_TRUE(host.tapOn(eng::test::findOne(menu, "btnMenu")));
        host.stepSeconds(0.4);
        ASSERT_TRUE(host.tapOn(eng::test::findOne(menu, "btnExit")));
    }
    std::vector<std::string> sentCrash(uint16_t id) const
    {
        return eng::test::GameTestServer::withId(server.mainMessages(), id);
    }
    static int32_t I32(const std::string& message, std::size_t at)
    {
        int32_t v = 0;
        std::memcpy(&v, message.data() + at, 4);
        return v;
    }
    static int64_t I64(const std::string& message, std::size_t at)
    {
        int64_t v = 0;
        std::memcpy(&v, message.data() + at, 8);
        return v;
    }
    std::string coinsText() const { return crashView->GetCoinsLabel() ? crashView->GetCoinsLabel()->getString() : ""; }

    eng::test::CrashTestServer crashServer;
    CrashGameView* crashView = nullptr;
    std::map<std::string, std::string> stored;
    std::vector<std::string> toasts;
    std::size_t directFeeds = 0;
};

} // namespace crashview
