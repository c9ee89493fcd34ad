#pragma once

#include <cstdint>
#include <string>

#include "backend/OsApiDelegates.h"
#include "scene/BaseView.h"

class LobbyMoreFun;
class VexaBigPrizeBull;
class VexaUserIcon;

namespace eng {
class EventCustom;
class Label;
class Ref;
namespace ui {
class Button;
class Layout;
class ScrollView;
class Text;
class Widget;
} // namespace ui
} // namespace eng

// The lobby's main screen: the player panel, the game buttons and the entries into games, the
// pop-up chain's timer 101 and its rule ladder, the screen's custom events and timers, the
// re-entry into a seated game, the mask layout, the function buttons, side panels and web pages.
class LobbyLayer : public BaseView, public IWebView, public IGameShare {
public:
    static constexpr const char* kLayout = "interfaces/LobbyLayer.csb";
    static constexpr const char* kGWGuideEvent = "EVENT_LOBBY_GW_GUIDE";
    static constexpr int kEventMarks = 103;
    // Marks that the games set: back from a table game (the password prompt), the exchange
    // button of a result screen (the exchange guide).
    static constexpr int kBackFromGameMark = 9;
    static constexpr int kExchangeMark = 12;
    static constexpr int kChainTimer = 101;
    static constexpr float kChainFirstDelay = 0.8333333f;
    static constexpr float kChainStepDelay = 0.05f;
    static constexpr int kWindowZOrder = 300;
    static constexpr int kGuideZOrder = 100;
    static constexpr const char* kLockListKey = "UD_LOBBY_LOCK_GAME_ID";
    static constexpr const char* kLobbyMusic = "sounds/vexa_lobby_bgm.mp3";
    static constexpr int kOfflineVuduId = 106;
    // Timers of the screen besides the chain's 101.
    enum : int {
        kSaleGiftTimer = 102,
        kBingoTimer = 103,
        kSendInfoTimer = 104,
        kRefreshTimer = 105,
        kTurnTableTimer = 106,
        kAutoEnterTimer = 107,
        kChatTimer = 200,
    };
    // The chat's retry period, and the place the lobby reports to the chat server.
    static constexpr float kChatRetrySeconds = 20;
    static constexpr int kChatLobbyLocation = 999;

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
    virtual bool AutoInfoBlockServer();
    void ShowMaskLayout(bool show);
    // After a failed entry into a betting game (true: the lobby music again) or a return.
    void CallbackQuitGame(bool enterFailed);

    // ---- screen ----
    void update(float dt) override;
    void initBaseInfo();
    void initPersonInfo();
    void initGameButtons();
    void initSpine();
    // Entering a game; the sender is null when the call comes from code.
    void onClickGame(eng::Ref* sender, int gameId);
    void onClickOfflineGame(eng::Ref* sender);
    void onClickQuickStartGame(eng::Ref* sender);
    void onClickOnlineGame(eng::Ref* sender);
    void onClickVuduPlus(eng::Ref* sender);
    void onClickBaccaVudu(eng::Ref* sender);
    void onClickLuckyFootball(eng::Ref* sender);
    void onClickCrashGame(eng::Ref* sender);
    void onClickLudo(eng::Ref* sender);
    // A foreground download's layer (LobbyGameResourceLayer) on the game button (108 uses the
    // button of 107).
    void AddDownloadNode(eng::Node* node, int gameId);
    void RemoveDownloadNode(int gameId);
    // The game button of an id (108 gives the button of 107); null when there is none.
    eng::ui::Button* GetGameButton(int gameId) const;
    eng::ui::ScrollView* GetGameScrollView() const { return m_pGameScrollView; }

    // ---- events, timers and returns ----
    void onUpdateUserInfo();
    void DelayRefresh();
    void OnAppEnterForegroud();
    void onClickSurvey(eng::Ref* sender);
    void checkIsPlayBgMusic();
    bool checkIsFirstLogin();
    bool checkAccDelStatus();
    void SendShareLogReq(int, int, const char*) override {}

    virtual bool IsInviteButtonVisible() const;

    // ---- buttons and web pages ----
    // Bottom bar and top function list with their red dots (LobbyLayerButtons.cpp).
    void initBottomBtns();
    void initBaseFuncInfo();
    // Places the top function buttons right to left by what is offered now.
    void refreshTopBtnsPosition();
    void SetTurnTableBtnShow();
    // Side panels: the big-prize banner; the small leaderboard, once (on entry only when the
    // VIP ranks and switch 1 are there; after "EVENT_GET_RANK_INFO" refreshed when it exists);
    // the small chat, once, sliding in after `delay` seconds.
    void initBigPrizeBull();
    void ShowSmallRank(bool fromRankEvent = false);
    void ShowSmallChat(float delay);
    // The coin burst on the scene under the mask; `chain` goes on with the pop-up chain after it.
    void showExplodeCoinEffect(long long amount, bool chain, int kind, const eng::Vec2& from, const eng::Vec2& to);
    // Taps; the chain calls the virtual ones with a null sender.
    virtual void ForceShowMenu();
    void onClickPersonInfo(eng::Ref* sender);
    void onClickShop(eng::Ref* sender);
    void onClickMail(eng::Ref* sender);
    void onClickNotice(eng::Ref* sender);
    void OnClickVip(eng::Ref* sender);
    void OnClickBtnDecorate(eng::Ref* sender);
    virtual void OnClickBtnTask(eng::Ref* sender);
    void onClickCS(eng::Ref* sender);
    void onClickOffer(eng::Ref* sender);
    void onClickTimeSaleGift(eng::Ref* sender);
    void onClickSign(eng::Ref* sender);
    void onClickBingo(eng::Ref* sender);
    virtual void OnClickInvite(eng::Ref* sender);
    void onClickSend(eng::Ref* sender);
    void onClickTurnTable(eng::Ref* sender);
    virtual void OnClickKOL(eng::Ref* sender);
    void onClickMore(eng::Ref* sender);
    void onClickCD(eng::Ref* sender);

    // Exchange (LobbyLayerWeb.cpp): the guide of lobby event 12, the page, and the
    // "EVENT_LOBBY_GW_GUIDE" kinds (0 set password, 1 download guide, 2 exchange-button guide).
    void ShowGWGuide();
    void onClickExchange(eng::Ref* sender);
    void onRecvLobbyGWGuide(eng::EventCustom* event);
    // Return strings of the exchange page; taken only while that page shows on its own host.
    void CallbackWebReturnParam(const char* text) override;
    // The exchange page is open for this screen and still on the configured exchange host.
    bool IsExchangePageShowing() const;
    // Forgets this screen wherever it was made a web-view delegate; the screen's onExit calls it.
    void ClearWebViewDelegates();
    // The exchange page address for the player; empty when the configured base is not https.
    static std::string ExchangePageUrl();

    LobbyMoreFun* m_pMoreFun = nullptr;
    eng::Node* m_pSmallRank = nullptr;
    eng::Node* m_pSmallChat = nullptr;
    VexaBigPrizeBull* m_pBigPrizeBull = nullptr;
    // The wheel button's countdown while it waits; null until first needed.
    eng::Label* m_pTurnTableTime = nullptr;
    int32_t m_iSaleGiftLeftTime = 0;
    bool m_bGoldGiftInfoSent = false;
    // ---- end of buttons and web pages ----

    // World position of the exchange button; the window centre until the button exists.
    eng::Vec2 GetExchangeButtonWorldPos() const;

    eng::ui::Layout* GetMaskLayout() const { return m_pMaskLayout; }

    bool m_bAutoEventStarted = false;
    int32_t m_iAutoEventCount = 0;
    eng::ui::Widget* m_pBtnInvite = nullptr;
    eng::ui::Widget* m_pBtnExchange = nullptr;

    // Marks by lobby event code, set by game views and result screens and cleared by the chain.
    static int32_t m_iIFLobbyEventAuto[kEventMarks];

    // The survey link was opened outside the app; its reward is asked for on return.
    static bool m_bSurveyOpened;

private:
    void addEventListeners();
    void onEventTimer(int id);
    void showLockNotice(eng::Node* button, const std::string& text);
    bool hasServerList(int gameIdForLog);

    eng::ui::Layout* m_pMaskLayout = nullptr;
    eng::ui::ScrollView* m_pGameScrollView = nullptr;
    VexaUserIcon* m_pUserIcon = nullptr;
    eng::ui::Text* m_pTxtName = nullptr;
    eng::ui::Text* m_pTxtCoinNum = nullptr;
    eng::ui::Text* m_pTxtLotteryNum = nullptr;
};
