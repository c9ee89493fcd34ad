/*
 * Shows the user's daily tasks as cards, together with a countdown to the end of the day and the
 * voucher balance. Entering the window finds the layout nodes, builds the cards from the user
 * model, starts a one-second timer and subscribes to two local events. When the countdown runs out
 * the UI is blocked, and outside a game new tasks are requested; OnRecvGetNewDailyTask then lifts
 * the block, rebuilds everything from the model and restarts the timer. The static s_pShown lets
 * RefreshShown reach the open window without a pointer to it.
 */
#include "lobby/activities/LobbyDailyTaskLayer.h"

#include <vector>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/activities/LobbyDailyTaskItem.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"

namespace {
constexpr const char* kIconSheet = "images/lobby_game_icon_history.plist";

UserInfoModel* user() { return UserInfoModel::getInstance(); }

eng::ui::Button* buttonOf(eng::Node* parent, const char* name)
{
    // A null parent, an absent child and a child of another type all give null, so callers need a
    // single check.
    return parent ? dynamic_cast<eng::ui::Button*>(parent->getChildByName(name)) : nullptr;
}
} // namespace

LobbyDailyTaskLayer* LobbyDailyTaskLayer::s_pShown = nullptr;

LobbyDailyTaskLayer::LobbyDailyTaskLayer() : BasePopView(false)
{
    init();
    loadCsb(kLayout);
}

void LobbyDailyTaskLayer::OpenInGame(TKGameLayer* view, IGameBaseCallBack* callback)
{
    if (!view)
        return;
    auto* window = new LobbyDailyTaskLayer();
    window->setName(kName);
    // Both in-game fields are set before addChild, so they are in place whenever onEnter or a card
    // reads them. After the release below, the parent holds the window's reference.
    window->m_bInGame = true;
    window->m_pGameCallBack = callback;
    view->addChild(window, kZOrder);
    window->release();
}

void LobbyDailyTaskLayer::RefreshShown()
{
    // Takes the same path as a server answer. The null event is fine because the handler ignores
    // its argument.
    if (s_pShown)
        s_pShown->OnRecvGetNewDailyTask(nullptr);
}

void LobbyDailyTaskLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyDailyTaskLayer::onEnter()
{
    FormatLog("onEnter");
    // The icon sheet is loaded before InitTasks below creates the cards.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kIconSheet);
    // The cast selects the base overload that takes view data; this window has none to pass.
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // Set before the early return below. RefreshShown can still run on a window without its centre
    // node, since the show methods and InitTasks check their pointers.
    s_pShown = this;
    if (!m_pImgCenter)
        return;
    if (eng::ui::Button* close = buttonOf(m_pImgCenter, "btnClose")) {
        close->SetScaleBtnNode(true);
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    }
    m_pTaskList = dynamic_cast<eng::ui::ListView*>(m_pImgCenter->getChildByName("lvItem"));
    if (m_pTaskList)
        m_pTaskList->setScrollBarEnabled(false);
    // Needs m_pTaskList from the lookup above; with a null list no cards would be built.
    InitTasks();
    eng::Node* lottery = m_pImgCenter->getChildByName("nodeLottery");
    if (eng::ui::Button* exchange = buttonOf(lottery, "btnExchange")) {
        exchange->SetScaleBtnNode(true);
        exchange->addClickEventListener([this](eng::Ref* sender) { onBtnExchangeClick(sender); });
    }
    m_pLotteryText = lottery ? dynamic_cast<eng::ui::Text*>(lottery->getChildByName("txtLottery")) : nullptr;
    ShowLottery();
    m_pLeftTimeText = dynamic_cast<eng::ui::Text*>(m_pImgCenter->getChildByName("txtTime"));
    m_iLeftSeconds = BaseFunc::getInstance()->GetTodayLeftTime();
    ShowLeftTime();
    SetTimer(kCountdownTimer, 1, -1);
    onAddLocalEventListener("onLayerToLogicFixUserInfo", [this](eng::EventCustom* event) { RefreshUI(event); });
    onAddLocalEventListener("EVENT_GET_DAILY_TASK_INFO",
                            [this](eng::EventCustom* event) { OnRecvGetNewDailyTask(event); });
}

void LobbyDailyTaskLayer::onExit()
{
    FormatLog("onExit");
    // The check matters if a second window has entered before this one leaves: the newer pointer
    // must survive the older window's exit.
    if (s_pShown == this)
        s_pShown = nullptr;
    BasePopView::onExit();
}

void LobbyDailyTaskLayer::CallBackAsyncHttpRes(char* data, int length, char* url, int messageId, int errorCode)
{
    BasePopView::CallBackAsyncHttpRes(data, length, url, messageId, errorCode);
    // Runs for every response whatever the error code, so a failed request also lifts the block.
    BaseFunc::getInstance()->unBlockUI();
}

void LobbyDailyTaskLayer::InitTasks()
{
    const std::vector<VexaDailyTaskInfo>& tasks = user()->m_vcDailyTasks;
    // With no tasks the method blocks the UI and leaves before removeAllItems, so cards already on
    // screen stay there. OnRecvGetNewDailyTask lifts the block.
    if (tasks.empty()) {
        BaseFunc::getInstance()->BlockUI(10);
        return;
    }
    if (!m_pTaskList)
        return;
    m_pTaskList->removeAllItems();
    for (const VexaDailyTaskInfo& task : tasks) {
        // The list lays out fixed-size containers of 248 by 410, each holding one card. The card
        // gets its parent layer before SetInfo fills it, and the container keeps it alive after
        // the release.
        eng::ui::Layout* container = eng::ui::Layout::create();
        container->setContentSize(eng::Size(kCardWidth, kCardHeight));
        auto* card = new LobbyDailyTaskItem();
        card->m_pParentLayer = this;
        container->addChild(card);
        card->release();
        m_pTaskList->pushBackCustomItem(container);
        card->SetInfo(task);
    }
}

void LobbyDailyTaskLayer::RefreshUI(eng::EventCustom*) { ShowLottery(); }

void LobbyDailyTaskLayer::ShowLottery()
{
    if (m_pLotteryText)
        m_pLotteryText->setString(BaseFunc::GetMoneyString(user()->m_iVoucher, 4, false, ','));
}

void LobbyDailyTaskLayer::ShowLeftTime()
{
    // The clamp keeps a countdown that has passed zero from being printed as a negative time.
    if (m_pLeftTimeText)
        m_pLeftTimeText->setString(BaseFunc::secondsToTimeString(std::max(m_iLeftSeconds, 0)));
}

void LobbyDailyTaskLayer::PostTaskRedPoint()
{
    HttpMgr::PostRedPoint(LobbyDailyTaskItem::kRedPointTasks, user()->HasCompletedDailyTask(-1));
}

void LobbyDailyTaskLayer::OnRecvGetNewDailyTask(eng::EventCustom*)
{
    FormatLog("OnRecvGetNewDailyTask");
    // Must come before InitTasks, which blocks the UI again if the model still has no tasks; the
    // other way round that new block would be lifted at once.
    BaseFunc::getInstance()->unBlockUI();
    InitTasks();
    m_iLeftSeconds = BaseFunc::getInstance()->GetTodayLeftTime();
    ShowLeftTime();
    ShowLottery();
    PostTaskRedPoint();
    // OnTimer kills the countdown at zero, so a new day's tasks have to start it again.
    SetTimer(kCountdownTimer, 1, -1);
}

void LobbyDailyTaskLayer::OnTimer(int id)
{
    BasePopView::OnTimer(id);
    if (id != kCountdownTimer)
        return;
    // A value of 1 drops to 0, is shown as zero, and then falls through to the end-of-day steps
    // below. With 2 the method returns after showing 1.
    --m_iLeftSeconds;
    ShowLeftTime();
    if (m_iLeftSeconds > 0)
        return;
    KillTimer(kCountdownTimer);
    BaseFunc::getInstance()->BlockUI(10);
    // In a game no HTTP request is sent from here; the block stays until the new tasks are handed
    // to OnRecvGetNewDailyTask.
    if (!m_bInGame)
        HttpMgr::getInstance()->SendGetDailyTask();
}

void LobbyDailyTaskLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    HttpMgr::getInstance()->SendBehaviourLog("cdkey_pop", 8, 999, 0, 0, "", "", "", "", "", true);
    CloseLayer(true);
}

void LobbyDailyTaskLayer::onBtnExchangeClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // The exchange page opens from the lobby alone; in a game the player gets a hint and the
    // window stays open.
    if (m_bInGame) {
        BaseLogic::getInstance()->ShowToast("Please quit to lobby");
        return;
    }
    LobbyLogic::getInstance()->ShowExchangeWebview();
}
