#pragma once

#include <cstdint>

#include "backend/OsApiDelegates.h"
#include "scene/BaseView.h"

namespace eng {
class EventCustom;
class Ref;
namespace ui {
class Layout;
class Widget;
} // namespace ui
} // namespace eng

// The lobby's main screen. What is here is what the lobby's pop-up chain and the guide
// pop-ups need of it: its marks, the chain's timer 101 and its rule ladder, the mask layout,
// the exchange guides and the exchange page. The player panel, the game buttons, the function
// buttons and the side panels come with the rest of the screen; the entries the chain calls
// on them (menu, invite, referral, tasks) are virtual and do nothing until then.
class LobbyLayer : public BaseView, public IWebView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyLayer.csb";
    static constexpr const char* kGWGuideEvent = "EVENT_LOBBY_GW_GUIDE";
    static constexpr int kEventMarks = 103;
    static constexpr int kChainTimer = 101;
    static constexpr float kChainFirstDelay = 0.8333333f;
    static constexpr float kChainStepDelay = 0.05f;
    static constexpr int kWindowZOrder = 300;
    static constexpr int kGuideZOrder = 100;

    LobbyLayer();
    ~LobbyLayer() override;

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyLayer"; }

    // Pop-up chain: the next event code, 0 for none.
    int JudgeAutoLobbyEvent();
    // Re-enters the game in which the player is still seated; true when it did.
    virtual bool AutoInfoBlockServer() { return false; }
    void ShowMaskLayout(bool show);
    // After a failed entry into a betting game (true: the lobby music again) or a return.
    void CallbackQuitGame(bool enterFailed);

    // Entries of the function buttons that the chain calls with a null sender.
    virtual void ForceShowMenu() {}
    virtual void OnClickInvite(eng::Ref*) {}
    virtual void OnClickKOL(eng::Ref*) {}
    virtual void OnClickBtnTask(eng::Ref*) {}
    virtual bool IsInviteButtonVisible() const;

    // Exchange: the guide of lobby event 12, the page, and the "EVENT_LOBBY_GW_GUIDE" kinds
    // (0 set password, 1 download guide, 2 exchange-button guide).
    void ShowGWGuide();
    void onClickExchange(eng::Ref* sender);
    void onRecvLobbyGWGuide(eng::EventCustom* event);
    // World position of the exchange button; the window centre until the button exists.
    eng::Vec2 GetExchangeButtonWorldPos() const;

    eng::ui::Layout* GetMaskLayout() const { return m_pMaskLayout; }

    bool m_bAutoEventStarted = false;
    int32_t m_iAutoEventCount = 0;
    eng::ui::Widget* m_pBtnInvite = nullptr;
    eng::ui::Widget* m_pBtnExchange = nullptr;

    // Marks by lobby event code, set by game views and result screens and cleared by the chain.
    static int32_t m_iIFLobbyEventAuto[kEventMarks];

private:
    eng::ui::Layout* m_pMaskLayout = nullptr;
};
