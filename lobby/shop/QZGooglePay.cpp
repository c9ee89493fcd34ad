/*
 * Drives a purchase as a small state machine on one shared instance. StartRecharge gets an order
 * id and moves to WaitingData, SetGoogleDataRes stores the purchase texts in that stage, and
 * SendGoogleData moves to Checking and runs CheckPurchase, which ends in Idle or leaves a retry to
 * a timer. SetGoogleDataRes and SendGoogleData compare the stage first, so late or doubled calls
 * are logged and dropped. The purchase texts are static and outlast an attempt.
 */
#include "lobby/shop/QZGooglePay.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "backend/HttpMgr.h"
#include "backend/QZOsApiAndroid.h"
#include "backend/QZOsApiBase.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "lobby/shop/BaseRechargeLayer.h"
#include "lobby/shop/RechargeTimeText.h"

namespace {
QZGooglePay* s_pGooglePay = nullptr;
// The timer is identified by this key together with the instance, so scheduling and each
// unschedule must use the same pair.
const char* const kRetryKey = "QZGooglePay::OnTimerRetrySendGoogleData";

// Copies bytes because a record offset need not be aligned for an int. The caller must keep offset
// + 4 within the record.
void putI32(std::vector<char>& record, std::size_t offset, int value)
{
    std::memcpy(record.data() + offset, &value, sizeof(value));
}

// A zero-terminated text read within the reply, cut to `width` - 1 characters.
std::string textIn(const char* reply, std::size_t capacity, std::size_t offset, std::size_t width)
{
    // An offset at or past the end gives an empty text and keeps the unsigned subtraction below
    // from wrapping.
    if (offset >= capacity)
        return std::string();
    const std::size_t room = std::min(capacity - offset, width - 1);
    const char* start = reply + offset;
    return std::string(start, strnlen(start, room));
}

// Expects a zero-filled record and leaves the last byte of the field alone as terminator: 70
// characters in a width of 64 are cut to 63. Replacing n bytes by n bytes keeps the length, so
// later offsets do not shift.
void putText(std::string& record, std::size_t offset, std::size_t width, const std::string& text)
{
    const std::size_t n = std::min(text.size(), width - 1);
    record.replace(offset, n, text, 0, n);
}

// Null when no director exists; callers then skip their timer work.
eng::Scheduler* scheduler()
{
    eng::Director* director = eng::Director::peekInstance();
    return director ? director->getScheduler() : nullptr;
}
} // namespace

GoogleDataRes QZGooglePay::m_GoogleDataRes;

QZGooglePay* QZGooglePay::shareGooglePay()
{
    if (!s_pGooglePay)
        s_pGooglePay = new QZGooglePay();
    return s_pGooglePay;
}

void QZGooglePay::destroyInstance()
{
    if (!s_pGooglePay)
        return;
    // The timer's callback holds the raw instance pointer, so it has to go before the release.
    if (eng::Scheduler* sched = scheduler())
        sched->unschedule(kRetryKey, s_pGooglePay);
    s_pGooglePay->release();
    s_pGooglePay = nullptr;
    m_GoogleDataRes = GoogleDataRes();
}

bool QZGooglePay::StartRecharge(int itemId, const char* chargeId, const char*, IVacView* delegate)
{
    // A new start first drops what is left of the previous attempt, so an old retry cannot fire
    // for the new order. If a step below fails, the stage remains Idle with no delegate.
    if (eng::Scheduler* sched = scheduler())
        sched->unschedule(kRetryKey, this);
    m_eStage = Stage::Idle;
    m_strOrderId.clear();
    m_pDelegate = nullptr;

    // The first kHeadSize bytes are left zero here and the fields follow from offset 148. At most
    // 19 characters of time go in at 160, so a zero remains behind them.
    std::vector<char> record(kOrderSize, 0);
    putI32(record, 148, itemId);
    putI32(record, 152, kGooglePayType);
    putI32(record, 156, 999);
    const std::string time = RechargeTimeTextNow();
    std::memcpy(record.data() + 160, time.c_str(), std::min<std::size_t>(time.size(), 19));
    eng::log("QZGooglePay::StartRecharge  time = [%s]", time.c_str());

    std::vector<char> reply(kOrderReplySize, 0);
    const int result =
        HttpMgr::getInstance()->SendSyncRequest(kOrderMsg, record.data(), kOrderSize, reply.data(), kOrderReplySize,
                                                true, 0);
    if (result != 0)
        return false;
    // The order id runs to its zero (or the end of the reply).
    m_strOrderId = textIn(reply.data(), reply.size(), 4, reply.size() - 4 + 1);
    // A successful answer without an order id still counts as a failure: the platform purchase is
    // not launched.
    if (m_strOrderId.empty()) {
        eng::log("QZGooglePay::StartRecharge order reply without an order id, dropped");
        BaseFunc::getInstance()->unBlockUI();
        return false;
    }
    // Delegate and stage are set before googleVac, so that purchase data arriving during that call
    // already finds WaitingData.
    m_pDelegate = delegate;
    m_eStage = Stage::WaitingData;
    QZOsApiBase::current()->SetVacView(delegate);
    QZOsApiBase::current()->googleVac(m_strOrderId.c_str(), chargeId ? chargeId : "");
    eng::log("order = [%s]", m_strOrderId.c_str());
    return true;
}

void QZGooglePay::SetGoogleDataRes(const std::string& first, const std::string& second, const std::string& third)
{
    if (m_eStage != Stage::WaitingData) {
        eng::log("QZGooglePay::SetGoogleDataRes no purchase waits for data, dropped ([%zu] [%zu] [%zu] bytes)",
                 first.size(), second.size(), third.size());
        return;
    }
    if (!first.empty())
        m_GoogleDataRes.strSdkOrder = first;
    if (!second.empty())
        m_GoogleDataRes.strVacData = second;
    if (!third.empty())
        m_GoogleDataRes.strVacExtra = third;
}

void QZGooglePay::SendGoogleData(bool retried)
{
    // The direct call belongs to WaitingData and the timer's call to RetryPending. Moving to
    // Checking before the request makes a second call for the same purchase fall out here.
    const Stage expected = retried ? Stage::RetryPending : Stage::WaitingData;
    if (m_eStage != expected) {
        eng::log("QZGooglePay::SendGoogleData retried[%d] no purchase waits for it, dropped", retried ? 1 : 0);
        return;
    }
    m_eStage = Stage::Checking;
    CheckPurchase(retried);
}

void QZGooglePay::OnTimerRetrySendGoogleData(float)
{
    // The schedule repeats by itself, so it is removed first to make the retry happen once.
    if (eng::Scheduler* sched = scheduler())
        sched->unschedule(kRetryKey, this);
    SendGoogleData(true);
}

void QZGooglePay::EndAttempt()
{
    if (eng::Scheduler* sched = scheduler())
        sched->unschedule(kRetryKey, this);
    if (m_eStage != Stage::Idle)
        eng::log("QZGooglePay::EndAttempt order[%s]", m_strOrderId.c_str());
    // The order id is kept, so GetOrderId still answers after the end.
    m_eStage = Stage::Idle;
}

std::string QZGooglePay::BuildCheckRecord()
{
    // The fields lie back to back: 148 + 64 = 212, 212 + 2048 = 2260, and 2260 + 512 = 2772, which
    // is kCheckSize. Changing a width moves the offsets behind it.
    std::string record(kCheckSize, '\0');
    putText(record, 148, kSdkOrderWidth, m_GoogleDataRes.strSdkOrder);
    putText(record, 212, kVacDataWidth, m_GoogleDataRes.strVacData);
    putText(record, 2260, kVacExtraWidth, m_GoogleDataRes.strVacExtra);
    return record;
}

void QZGooglePay::CheckPurchase(bool retried)
{
    HttpMgr* http = HttpMgr::getInstance();
    http->SetRequestTimeOut(kCheckTimeOutSeconds);
    eng::log(" QZGooglePay::SendGoogleData 1=[%zu bytes]  2=[%zu bytes] 3=[%zu bytes] ",
             m_GoogleDataRes.strSdkOrder.size(), m_GoogleDataRes.strVacData.size(),
             m_GoogleDataRes.strVacExtra.size());
    std::string record = BuildCheckRecord();
    std::vector<char> reply(kCheckReplySize, 0);
    const int result = http->SendSyncRequest(kCheckMsg, &record[0], kCheckSize, reply.data(), kCheckReplySize, true, 0);
    if (result == kCheckAccepted) {
        // Set to Idle before the bridge and the window are called: a purchase started from inside
        // those calls would otherwise have its new stage overwritten.
        m_eStage = Stage::Idle;
        CloseGoogleVac("0");
        Report(1, "", "");
        return;
    }
    if (result == kCheckGiveUp) {
        m_eStage = Stage::Idle;
        CloseGoogleVac("1");
        // The window hears no result, but its attempt is over: it may sell again.
        if (auto* window = dynamic_cast<BaseRechargeLayer*>(AttachedDelegate()))
            window->GooglePurchaseGivenUp();
        return;
    }
    // After the first failure nothing is reported yet. The second check comes with retried set and
    // passes on to the final refusal, so a purchase is checked at most twice.
    if (!retried) {
        m_eStage = Stage::RetryPending;
        if (eng::Scheduler* sched = scheduler())
            sched->schedule([this](float dt) { OnTimerRetrySendGoogleData(dt); }, this, kRetrySeconds, false,
                            kRetryKey);
        return;
    }
    m_eStage = Stage::Idle;
    CloseGoogleVac("1");
    // The server's text after a refusal; a transport failure left the reply empty.
    const bool transport = result == -1 || result == -2;
    // The text starts after the first 4 bytes of the reply and is cut to 10235 characters at most.
    const std::string reason = !transport ? textIn(reply.data(), reply.size(), 4, kCheckReplySize - 4) : std::string();
    // Cut to 63 characters, the same part of the order text that the check record carried.
    const std::string order = m_GoogleDataRes.strSdkOrder.substr(0, kSdkOrderWidth - 1);
    Report(0, order.c_str(), reason.c_str());
}

// Only compares pointers, so a window that is already gone is not touched. When another window has
// become the bridge's delegate, it does not receive this result.
IVacView* QZGooglePay::AttachedDelegate() const
{
    return m_pDelegate && QZOsApiBase::current()->GetVacView() == m_pDelegate ? m_pDelegate : nullptr;
}

void QZGooglePay::Report(int result, const char* order, const char* reason)
{
    if (!AttachedDelegate()) {
        eng::log("QZGooglePay::Report result[%d] its window has left, not reported", result);
        return;
    }
    QZOsApiBase::current()->CallBackVacResult(result, order, reason, 0);
}

void QZGooglePay::CloseGoogleVac(const std::string& how)
{
    if (auto* android = dynamic_cast<QZOsApiAndroid*>(QZOsApiBase::current()))
        android->closeGoogleVac(how);
    else
        eng::log("QZGooglePay::CloseGoogleVac[%s] without an Android bridge", how.c_str());
}
