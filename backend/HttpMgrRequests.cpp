// The requests that the web API client builds itself; their replies come back to HttpMgr
// unless the caller gives a layer.
#include <cstdio>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/WebMsgHead.h"
#include "backend/WebRecord.h"
#include "engine/base/Clock.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"

namespace {

// Builds web API requests as fixed-size records and hands them to SendAsyncRequest with a message
// number and an optional layer. Integer-only requests go through SendSimple, which puts the values
// into a zeroed record. Requests carrying text build their record with makeRecord, place the
// fields by offset and leave through sendRecord. The header bytes before kBody stay zero in the
// records built here. GetRankInfo and GetHistoryInfo can return 0 without sending, depending on
// state kept between calls.
constexpr std::size_t kBody = WebMsgHead::kSize;

// Room on the stack for the records of SendSimple (the largest is 184 bytes).
constexpr std::size_t kSimpleRoom = 256;

// The i32 body fields from offset 148.
void putBody(char* record, std::initializer_list<int32_t> body)
{
    // PutI32 is given no record size, so the caller must provide room for kBody plus four bytes
    // per value. Two values take 148 to 155 and need a 156-byte record.
    std::size_t at = kBody;
    for (int32_t value : body) {
        WebRecord::PutI32(record, at, value);
        at += 4;
    }
}

// Zero-filled record with its i32 body fields.
std::vector<char> makeRecord(int size, std::initializer_list<int32_t> body)
{
    // Zero filling matters because callers write only some fields; the padding and unset fields go
    // out as zeros.
    std::vector<char> record(static_cast<std::size_t>(size), 0);
    putBody(record.data(), body);
    return record;
}

int sendRecord(int msgType, std::vector<char>& record, TKGameLayer* layer)
{
    return HttpMgr::getInstance()->SendAsyncRequest(msgType, record.data(), static_cast<int>(record.size()), layer);
}

} // namespace

int HttpMgr::SendSimple(int msgType, int size, std::initializer_list<int32_t> body, TKGameLayer* layer)
{
    // The size sent is independent of the number of values, so it has to cover them: 152 for one,
    // 156 for two. A larger size, such as the 184 of message 84, sends zeros after the last value.
    if (size < 0 || static_cast<std::size_t>(size) > kSimpleRoom) {
        std::vector<char> record = makeRecord(size, body);
        return sendRecord(msgType, record, layer);
    }
    char record[kSimpleRoom] = {};
    putBody(record, body);
    return SendAsyncRequest(msgType, record, size, layer);
}

int HttpMgr::SendRefreshServerDailyTask() { return SendSimple(101, 148, {}); }

int HttpMgr::SendGetReliefReq(TKGameLayer* layer)
{
    const int sent = SendSimple(10, 148, {}, layer);
    BaseFunc::getInstance()->unBlockUI();
    FormatLog("Get ReliefMoney Success!");
    return sent;
}

int HttpMgr::GetSurveyReward()
{
    std::vector<char> record = makeRecord(180, {});
    // The environment from BaseLogic selects the code. The field takes the 32 bytes from 148 to
    // 179, and the limit passed is one less than that width.
    WebRecord::PutText(record.data(), kBody, GetSurveyCode(BaseLogic::getInstance()->getEnv()), 31);
    return sendRecord(23, record, nullptr);
}

int HttpMgr::GetThirdBindInfo() { return SendSimple(35, 148, {}); }

int HttpMgr::GetRollNotice() { return SendSimple(38, 148, {}); }

int HttpMgr::SendGetMail(long long mailId, int flag)
{
    std::vector<char> record = makeRecord(172, {});
    // The longest 64-bit value prints as 20 characters with its sign, so 24 bytes hold it with the
    // terminating zero.
    char text[24];
    std::snprintf(text, sizeof(text), "%lld", mailId);
    WebRecord::PutText(record.data(), kBody, text, 19);
    // The id travels as decimal text in the 20 bytes from 148 to 167, so the flag starts at 168
    // and ends the 172-byte record.
    WebRecord::PutI32(record.data(), kBody + 20, flag);
    return sendRecord(39, record, nullptr);
}

int HttpMgr::GetMailReward(const char* mailId)
{
    std::vector<char> record = makeRecord(168, {});
    WebRecord::PutText(record.data(), kBody, mailId, 19);
    return sendRecord(40, record, nullptr);
}

int HttpMgr::GetRankInfo(int type)
{
    // A 0 from here means that nothing was sent, because the configuration flag is off or the list
    // was fetched too recently.
    if (!GameConfModel::getInstance()->GetGameConfFlag(1))
        return 0;
    const DataModel* data = DataModel::getInstance();
    const long long now = static_cast<long long>(eng::Clock::getInstance().nowTimeT());
    // Types 1 and 2 have separate hold times, so a recent coin ranking does not hold back a VIP
    // one. The comparison is strict: a request goes out once exactly kRankHoldSeconds have passed.
    // Other types are not held back.
    if ((type == 1 && now - data->m_iCoinRankTime < kRankHoldSeconds) ||
        (type == 2 && now - data->m_iVipRankTime < kRankHoldSeconds))
        return 0;
    return SendSimple(52, 152, {type});
}

int HttpMgr::SendGetGameListReq() { return SendSimple(53, 156, {0, 0}); }

int HttpMgr::SendFirebaseToken(const char* token)
{
    std::vector<char> record = makeRecord(404, {});
    WebRecord::PutText(record.data(), kBody, token, 255);
    return sendRecord(54, record, nullptr);
}

int HttpMgr::SearchUserInfoById(int userId, int findType) { return SendSimple(55, 156, {userId, findType}); }

int HttpMgr::SendGetBuyProductInfo(TKGameLayer* layer) { return SendSimple(57, 148, {}, layer); }

int HttpMgr::SendCollectWeekCard(int card, TKGameLayer* layer) { return SendSimple(64, 152, {card}, layer); }

int HttpMgr::GetUserBingoInfo() { return SendSimple(65, 148, {}); }

int HttpMgr::GetThirdInfullType() { return SendSimple(67, 148, {}); }

int HttpMgr::GetGoldGiftInfo()
{
    const int sent = SendSimple(68, 148, {});
    // Runs after the send whatever it returned, and the caller still gets the send result.
    ForgetGiftHistory();
    return sent;
}

int HttpMgr::SendMoneyRq(int userId, long long money)
{
    char text[96];
    // The same buffer serves the log line and then the amount, so the line must be logged before
    // the second snprintf overwrites it.
    std::snprintf(text, sizeof(text), "SendMoneyRq UserId: %d MoneyNum: %lld", userId, money);
    FormatLog(text);
    std::vector<char> record = makeRecord(172, {userId});
    std::snprintf(text, sizeof(text), "%lld", money);
    // The user id fills 148 to 151, which puts the amount text at 152 with 20 bytes up to the
    // record's end at 172.
    WebRecord::PutText(record.data(), kBody + 4, text, 19);
    const int sent = sendRecord(69, record, nullptr);
    BaseFunc::getInstance()->BlockUI(10);
    return sent;
}

int HttpMgr::GetHistoryInfo()
{
    // While the flag is set, a repeated call sends nothing and posts the finish event at once, so
    // listeners still get their signal. The 0 returned then is not a send result.
    if (m_bHistoryRequested) {
        PostEvent("EVENT_SEND_HISTORY_FINISH");
        return 0;
    }
    const int sent = SendSimple(70, 148, {});
    m_bHistoryRequested = true;
    SetTimer(kHistoryTimer, kHistoryHoldSeconds, 1);
    return sent;
}

int HttpMgr::GetInvitationActInfo(TKGameLayer* layer) { return SendSimple(72, 152, {1001}, layer); }

int HttpMgr::GetPropInfo(int kind) { return SendSimple(84, 184, {kind}); }

int HttpMgr::SendBuyProp(char* record, TKGameLayer* layer)
{
    // The caller supplies a complete record of at least 184 bytes, header space included, since
    // that many are sent whatever it holds. Null gives -1 and sends nothing.
    if (!record)
        return -1;
    return SendAsyncRequest(85, record, 184, layer);
}

int HttpMgr::SendUseProp(int action, int propId, TKGameLayer* layer)
{
    return SendSimple(86, 156, {action, propId}, layer);
}

int HttpMgr::SendGetTimeSaleGift(int giftId) { return SendSimple(87, 152, {giftId}); }

int HttpMgr::GetSigninTurntableInfo(TKGameLayer* layer) { return SendSimple(88, 148, {}, layer); }

int HttpMgr::GetRechargeTurnTableInfo()
{
    FormatLog("GetRechargeTurnTableInfo ");
    return SendSimple(96, 148, {});
}

int HttpMgr::SendBindSpreaderID(const char* code, TKGameLayer* layer)
{
    std::vector<char> record = makeRecord(168, {});
    WebRecord::PutText(record.data(), kBody, code, 19);
    return sendRecord(98, record, layer);
}

int HttpMgr::SendGetDailyTask() { return SendSimple(99, 148, {}); }

int HttpMgr::SendGetDailyTaskReward(int taskId, TKGameLayer* layer) { return SendSimple(100, 152, {taskId}, layer); }

int HttpMgr::SendGetUserGameInfo(int userId, int gameId) { return SendSimple(102, 156, {userId, gameId}); }

int HttpMgr::SendGetDobleRechargeInfo(TKGameLayer* layer) { return SendSimple(103, 152, {1002}, layer); }
