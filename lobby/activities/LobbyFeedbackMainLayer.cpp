/*
 * Asks the player to rate the app and records the answer locally and on the server. The three
 * buttons go through Answer, which lets the first one through, logs it and sends the operation;
 * the handler then opens the store page, opens the reason list, or simply leaves. The window
 * removes itself after a short delay, and m_bAnswered makes further taps harmless during that
 * time. The next prompt time in the user model is set right away, without waiting for the server's
 * reply.
 */
#include "lobby/activities/LobbyFeedbackMainLayer.h"

#include <cstring>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/activities/LobbyFeedbackListLayer.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"

namespace {
constexpr int kCategory = 18;
constexpr int kTimeoutSeconds = 5;
// Stored in m_iNextFeedbackTime in place of a time once the player has answered.
constexpr int kNeverAgain = -1;

eng::ui::Button* buttonOf(eng::Node* panel, const char* name)
{
    return panel ? dynamic_cast<eng::ui::Button*>(panel->getChildByName(name)) : nullptr;
}

void behaviourLog(const char* event, int value)
{
    // The value is the one field that differs between calls of the same event; the rest is fixed
    // or empty.
    HttpMgr::getInstance()->SendBehaviourLog(event, kCategory, 999, value, 0, "", "", "", "", "");
}
} // namespace

LobbyFeedbackMainLayer::LobbyFeedbackMainLayer() : BasePopView(false)
{
    init();
    loadCsb(kLayout);
    initBaseInfo();
}

void LobbyFeedbackMainLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyFeedbackMainLayer::initBaseInfo() { FormatLog("initBaseInfo"); }

void LobbyFeedbackMainLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // Logged on each entry, before any button is found, so the display counts even if the layout
    // lacks its centre node.
    behaviourLog("feed_pop", 0);
    eng::Node* center = m_pRootNode ? m_pRootNode->getChildByName("imgCenter") : nullptr;
    if (auto* close = buttonOf(center, "btnClose"))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    if (auto* confirm = buttonOf(center, "btnConfirm"))
        confirm->addClickEventListener([this](eng::Ref* sender) { onBtnConfirmClick(sender); });
    if (auto* cancel = buttonOf(center, "btnCancel"))
        cancel->addClickEventListener([this](eng::Ref* sender) { onBtnCancelClick(sender); });
}

void LobbyFeedbackMainLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

bool LobbyFeedbackMainLayer::Answer(const char* handler, int logValue, int operation)
{
    // False tells the handler to stop, so a second tap within the closing delay neither sends
    // again nor opens another page.
    if (m_bAnswered)
        return false;
    m_bAnswered = true;
    AudioMgr::getInstance()->playButton(0);
    FormatLog(handler);
    behaviourLog("google_feed", logValue);
    SendFeedbackOperation(operation);
    return true;
}

void LobbyFeedbackMainLayer::onBtnConfirmClick(eng::Ref*)
{
    // Confirm and cancel both send kAnswered, which ends the prompts; they differ in the logged
    // value, 1 against 0. Close logs 2 and sends kAskLater.
    if (!Answer("onBtnConfirmClick", 1, kAnswered))
        return;
    LobbyLogic::getInstance()->gotoUpdate();
    RemoveLater();
}

void LobbyFeedbackMainLayer::onBtnCancelClick(eng::Ref*)
{
    if (!Answer("onBtnCancelClick", 0, kAnswered))
        return;
    // The reason list goes to this window's parent, not to the window itself, because it has to
    // outlive the removal below. Without a parent the list is skipped and the window still closes.
    if (eng::Node* parent = getParent()) {
        auto* reasons = new LobbyFeedbackListLayer();
        parent->addChild(reasons, getLocalZOrder());
        reasons->release();
    }
    RemoveLater();
}

void LobbyFeedbackMainLayer::onBtnCloseClick(eng::Ref*)
{
    if (!Answer("onBtnCloseClick", 2, kAskLater))
        return;
    RemoveLater();
}

void LobbyFeedbackMainLayer::RemoveLater()
{
    // The delay and the removal run as one action on the window; the true argument also cleans up
    // its actions and timers.
    runAction(eng::Sequence::create(eng::DelayTime::create(kCloseDelay), eng::RemoveSelf::create(true)));
}

void LobbyFeedbackMainLayer::SendFeedbackOperation(int operation)
{
    FormatLog("SendFeedbackOperation=" + std::to_string(operation));
    std::vector<char> record(kRequestSize, 0);
    const int32_t value = operation;
    // The operation fills the last four bytes of the record, 148 to 151 of 152, in the machine's
    // byte order. All bytes before it stay zero.
    std::memcpy(record.data() + 148, &value, sizeof value);
    StartRequestTimer(kTimeoutSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(kFeedbackMsg, record.data(), kRequestSize, this, true);
    UserInfoModel* user = UserInfoModel::getInstance();
    if (operation == kAnswered) {
        user->m_iNextFeedbackTime = kNeverAgain;
    } else if (operation == kAskLater) {
        // Summed in 64 bits and capped, so a large offset cannot wrap to a negative time. A server
        // time of 2147483000 plus 86400 gives 2147569400, which is stored as 2147483647.
        const long long next = static_cast<long long>(BaseFunc::getInstance()->GetCurrentServerTime()) +
                               GameConfModel::getInstance()->m_iFeedbackTimeOffset;
        user->m_iNextFeedbackTime = static_cast<int32_t>(std::min<long long>(next, INT32_MAX));
    }
}
