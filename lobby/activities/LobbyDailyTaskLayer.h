#pragma once

#include <cstdint>
#include <string>

#include "scene/BasePopView.h"

class IGameBaseCallBack;
class TKGameLayer;

namespace eng {
class EventCustom;
class Ref;
namespace ui {
class ListView;
class Text;
} // namespace ui
} // namespace eng

// The daily-task window: one card per task of the user, the time left in the day and the
// lottery-voucher balance with the way to the exchange page. Inside a game the tasks and the
// claims travel over the game's socket.
class LobbyDailyTaskLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyDailyTaskLayer.csb";
    static constexpr const char* kName = "LobbyDailyTaskLayer";
    static constexpr int kCountdownTimer = 100;
    static constexpr int kZOrder = 300;
    static constexpr float kCardWidth = 248;
    static constexpr float kCardHeight = 410;

    LobbyDailyTaskLayer();

    // The game frames' slot: the window over `view`, named, in-game with the view's interface.
    static void OpenInGame(TKGameLayer* view, IGameBaseCallBack* callback);
    // The window on the screen, if any, rebuilds from the user model.
    static void RefreshShown();

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    void CallBackAsyncHttpRes(char* data, int length, char* url, int messageId, int errorCode) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyDailyTaskLayer"; }

    void OnRecvGetNewDailyTask(eng::EventCustom* event);
    void RefreshUI(eng::EventCustom* event);
    void onBtnCloseClick(eng::Ref* sender);
    void onBtnExchangeClick(eng::Ref* sender);
    void InitTasks();

    // Red point 1110 while a finished task's reward is still to collect.
    static void PostTaskRedPoint();

    bool m_bInGame = false;
    IGameBaseCallBack* m_pGameCallBack = nullptr;
    eng::ui::ListView* m_pTaskList = nullptr;
    eng::ui::Text* m_pLotteryText = nullptr;
    eng::ui::Text* m_pLeftTimeText = nullptr;
    int32_t m_iLeftSeconds = 0;

private:
    void ShowLeftTime();
    void ShowLottery();

    static LobbyDailyTaskLayer* s_pShown;
};
