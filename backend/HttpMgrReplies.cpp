// Replies of the requests sent without a layer of their own: read, fill the models, post the
// events that the lobby listens to.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "backend/BackendLobbyServices.h"
#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"

namespace {

// Receives the replies that come back to HttpMgr itself and routes them by message id.
// DispatchReply first serves the ids that must see transport failures, then the two wheels, then a
// table of readers, and last the entries whose result it reads itself. The handlers fill the
// shared models before they post events. Some start further requests: the gift history and recent
// partners send a lookup per entry, and a failed game list sets a retry timer.
constexpr int kMessageGameList = 53;
constexpr std::size_t kLookupFindType = 464;
constexpr std::size_t kLookupPropIds = 468;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

void refreshUserInfo() { BaseLogic::getInstance()->DispatchRefreshUserinfoEvent(); }

void unblock() { BaseFunc::getInstance()->unBlockUI(); }

// The avatar frame among the worn prop ids (the last of type 1), 0 when none.
int avatarFrameOf(const std::string& propIds)
{
    // Ids of 0 are passed over before the configuration is asked.
    int frame = 0;
    for (int id : BaseFunc::ConvertStringToVecInt(propIds, ",")) {
        if (id != 0 && GameConfModel::getInstance()->GetPropInfoByID(id).prop_type == VEXA_PROP_AVATAR_FRAME)
            frame = id;
    }
    return frame;
}

// Details of a lookup reply copied into a partner entry.
void fillPartner(LobbySendMoneyGoldInfo& entry, const LobbySendMoneyGoldInfo& found)
{
    // Amount and time are not copied, because they belong to the gift and a lookup knows only the
    // user. Both arrays are of the same type, so the size of one fits the other.
    std::memcpy(entry.szNickName, found.szNickName, sizeof(entry.szNickName));
    entry.iSex = found.iSex;
    entry.iHeadIndex = found.iHeadIndex;
    std::memcpy(entry.szHeadUrl, found.szHeadUrl, sizeof(entry.szHeadUrl));
    entry.iVipLevel = found.iVipLevel;
    // A lookup without a frame keeps the one the entry already has.
    if (found.iFramePropID != 0)
        entry.iFramePropID = found.iFramePropID;
}

void updatePartners(std::vector<LobbySendMoneyGoldInfo>& list, const LobbySendMoneyGoldInfo& found)
{
    // The loop does not stop at the first match: a user can be in the list several times, and each
    // of those entries needs the details.
    for (LobbySendMoneyGoldInfo& entry : list) {
        if (entry.iUserID == found.iUserID)
            fillPartner(entry, found);
    }
}

} // namespace

void HttpMgr::PostEvent(const char* name, void* payload)
{
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, payload);
}

void HttpMgr::PostRedPoint(int redPointId, bool show)
{
    // The event carries the address of this local, so a listener must read the id during the
    // dispatch.
    int id = redPointId;
    PostEvent(show ? "Event_Show_Redpoint" : "Event_Hide_Redpoint", &id);
}

void HttpMgr::CallBackAsyncHttpRes(char* res, int len, char* url, int msgType, int code)
{
    // The base class gets the reply first, tracking replies included, because the address is
    // tested only afterwards.
    TKGameLayer::CallBackAsyncHttpRes(res, len, url, msgType, code);
    // Replies of the tracking address are never read.
    if (url && s_szHttpDadianUrl[0] && std::strcmp(url, s_szHttpDadianUrl) == 0)
        return;
    FormatLog("CallBackAsyncHttpRes msgType[" + std::to_string(msgType) + "] code[" + std::to_string(code) +
              "] len[" + std::to_string(len) + "]");
    DispatchReply(res, len, msgType, code);
}

void HttpMgr::DispatchReply(const char* res, int len, int msgType, int code)
{
    HttpReplyReader reply(res, len);
    // Entries that look at failures themselves.
    switch (msgType) {
    case 10:
        HandleReliefReply(res, len, code);
        return;
    case 23:
        // Unblocked before the code is tested, so that a failed request does not leave the screen
        // blocked. Message 40 does the same.
        unblock();
        if (code == 0)
            HandleCoinRewards(res, len, true);
        return;
    case 37:
        // The hook gets the transport code too and judges failures itself. It takes a writable
        // buffer, hence the cast.
        if (BackendLobbyServices::Get().handleSendGetLobbyBulletinReq)
            BackendLobbyServices::Get().handleSendGetLobbyBulletinReq(const_cast<char*>(res), len, code);
        return;
    case 40:
        unblock();
        if (code == 0)
            HandleCoinRewards(res, len, false);
        return;
    case kMessageGameList:
        HandleGameListReply(res, len, code);
        return;
    case 69:
        if (code == 0)
            HandleSendMoney(res, len);
        // Reached for failures as well; on success the gift is booked and its box shown before the
        // screen is unblocked.
        unblock();
        return;
    case 70:
        unblock();
        // A history that did not arrive is not held: the next ask goes to the server.
        if (code == 0)
            HandleGiftHistory(res, len);
        else
            ForgetGiftHistory();
        return;
    case 86:
        if (code != 0) {
            char text[48];
            std::snprintf(text, sizeof(text), "Network error code[%d]", code);
            BaseLogic::getInstance()->ShowToast(text);
        } else {
            HandleUseProp(res, len);
        }
        return;
    default:
        break;
    }
    // From here on the reply has arrived, and the handlers below are not told the transport code.
    if (code != 0)
        return;
    // The wheels are emptied by a failed result too, and announced whatever the result.
    if (msgType == 88) {
        HandleGetSigninZpConfigs(res, len);
        PostEvent("EVENT_LOBBY_SIGNIN_TURNTABLE_UPDATE");
        return;
    }
    if (msgType == 96) {
        HandleGetRechargeZpConfigs(res, len);
        PostEvent("EVENT_LOBBY_RECHARGE_TURNTABLE_UPDATE");
        return;
    }
    // The readers and the switch below need at least the 4-byte result; a shorter reply ends here
    // without an event.
    if (!reply.has(0, 4))
        return;
    // Replies whose reader looks at the result itself.
    using Handler = void (HttpMgr::*)(const char*, int);
    // Built once, on the first reply that gets this far. A row for an id that is already served
    // above would never be reached.
    static const std::map<int, Handler> kReaders = {
        {57, &HttpMgr::HandleBuyProductInfo},        {72, &HttpMgr::HandleGetInvitationActInfo},
        {84, &HttpMgr::HandleGetPropInfo},           {87, &HttpMgr::HandleGetTimeSaleGift},
        {98, &HttpMgr::HandleBindSpreaderID},        {99, &HttpMgr::HandleGetDailyTask},
        {102, &HttpMgr::HandleGetUserGameInfo},      {103, &HttpMgr::HandleGetDobleRechargeInfo},
    };
    const auto reader = kReaders.find(msgType);
    if (reader != kReaders.end()) {
        (this->*reader->second)(res, len);
        return;
    }
    // Entries below get the result from here; their handlers are called with a good reply unless
    // the case says otherwise.
    const int result = reply.i32(0);
    switch (msgType) {
    case 18:
        if (result == 0)
            HandleCoinRefresh(res, len);
        break;
    case 35:
        // The flag must be in the reply whole, otherwise neither it nor the account text is
        // changed.
        if (result == 0 && reply.has(4, 4)) {
            user()->m_uBindFlag = static_cast<uint32_t>(reply.i32(4));
            WebRecord::SetField(user()->m_szBindAccount, reply.textAt(8, 20));
        }
        break;
    case 38:
        if (result == 0)
            HandleRollNotice(res, len);
        break;
    case 39:
        // A failed reply carries its message text right behind the result, and that text is shown
        // to the user.
        if (result != 0)
            BaseLogic::getInstance()->ShowToast(reply.tailText(4));
        else
            user()->HandleMailMessage(res, len);
        break;
    case 52:
        if (result == 0)
            HandleRankReply(res, len);
        break;
    case 54:
        // The token is remembered as sent only after the server accepted it. It comes from the
        // data model, as the reply is not read for it.
        if (result == 0 && BackendLobbyServices::Get().setUserLocalDefaultInfoString)
            BackendLobbyServices::Get().setUserLocalDefaultInfoString("FIREBASE_TOKEN", DataModel::getInstance()->m_strPushToken);
        break;
    case 55:
        // A failed lookup never reaches HandleUserLookup, so the screen is unblocked here.
        if (result != 0) {
            BaseLogic::getInstance()->ShowToast(reply.tailText(4));
            unblock();
        } else {
            HandleUserLookup(res, len);
        }
        break;
    case 65:
        if (result == 0)
            HandleBingoReply(res, len);
        break;
    case 67:
        if (result == 0)
            DataModel::getInstance()->SetThirdInfullConfig(res, len);
        break;
    case 68:
        if (result == 0)
            HandleRecentPartners(res, len);
        break;
    default:
        break;
    }
}

void HttpMgr::HandleReliefReply(const char* res, int len, int code)
{
    if (code != 0)
        return;
    unblock();
    HttpReplyReader reply(res, len);
    // The reply needs 12 bytes: the result, the number of reliefs left and the amount.
    if (!reply.has(0, 12) || reply.i32(0) != 0)
        return;
    UserInfoModel* model = user();
    model->m_iReliefLeft = reply.i32(4);
    const int amount = reply.i32(8);
    // The reply gives an amount, not a balance, so it is added; the sum stops at the end of the
    // type instead of wrapping.
    model->m_lCoins = SaturatingAdd<int64_t>(model->m_lCoins, amount);
    if (BackendLobbyServices::Get().showLobbyReliefLayer)
        BackendLobbyServices::Get().showLobbyReliefLayer(amount);
    model->SetFlagOne(4, true);
}

void HttpMgr::HandleCoinRefresh(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    // The count at 12 must be at least 1 and the type at 16 must be 1. Just this first entry is
    // looked at; anything else leaves the balance alone.
    if (!reply.has(12, 8) || reply.i32(12) < 1 || reply.i32(16) != 1)
        return;
    // The text from 20 on is the new balance, so it replaces the stored one instead of being
    // added.
    user()->m_lCoins = std::strtoll(reply.tailText(20).c_str(), nullptr, 10);
    refreshUserInfo();
}

void HttpMgr::HandleCoinRewards(const char* res, int len, bool survey)
{
    HttpReplyReader reply(res, len);
    if (!reply.has(0, 8) || reply.i32(0) != 0)
        return;
    // Each entry is 8 bytes, a type and an amount. A count larger than the reply can hold is cut.
    const int count = reply.fitCount(reply.i32(4), 8, 8);
    if (count < 1)
        return;
    // Summed in 64 bits, since several 32-bit amounts can exceed 32 bits. Type 1 alone counts: (1,
    // 500), (3, 2) and (1, 100) give 600.
    long long sum = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 8 + static_cast<std::size_t>(i) * 8;
        if (reply.i32(at) == 1)
            sum += reply.i32(at + 4);
    }
    // A survey without coins ends silently. Other rewards go on and refresh the user info even
    // when the sum is 0.
    if (survey && sum < 1)
        return;
    user()->m_lCoins = SaturatingAdd<int64_t>(user()->m_lCoins, sum);
    // The event points at the local 64-bit sum, so listeners must read it as that type and during
    // the dispatch.
    if (survey)
        PostEvent("EVENT_GET_SURVEY_REWARD", &sum);
    refreshUserInfo();
}

void HttpMgr::HandleRollNotice(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    const int count = reply.has(4, 4) ? reply.i32(4) : 0;
    if (count == 0)
        return;
    DataModel* data = DataModel::getInstance();
    data->m_vcRollMessages.clear();
    std::size_t at = 8;
    // The messages differ in length, so the count cannot be checked up front. Each round checks
    // the 8-byte head and then the text, and the first one that does not fit ends the loop with
    // the earlier messages kept.
    for (int i = 0; i < count && reply.has(at, 8); ++i) {
        const int textLen = reply.i32(at + 4);
        // The sign is tested before the cast, because a negative length would turn into a huge
        // unsigned one.
        if (textLen < 0 || !reply.has(at + 8, static_cast<std::size_t>(textLen)))
            break;
        LobbyRollMessage message;
        message.iDelay = reply.i32(at);
        message.strText = reply.textAt(at + 8, std::min(textLen, 1023));
        data->m_vcRollMessages.push_back(message);
        // The step uses the full length although at most 1,023 bytes are stored: a text of 2,000
        // bytes moves on by 2,008. Stepping by the stored length would land inside the text.
        at += 8 + static_cast<std::size_t>(textLen);
    }
    PostEvent("EVENT_GET_LOBBY_ROLL_NOTICE");
}

void HttpMgr::HandleRankReply(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    const int count = reply.has(4, 4) ? reply.i32(4) : 0;
    if (count <= 0)
        return;
    // The count is widened before the multiplication, so the product is not formed in 32 bits. As
    // the type lies behind the records, finding it inside the reply also proves that all records
    // are there.
    const std::size_t typeAt = 8 + static_cast<std::size_t>(count) * LobbyRankInfo::kSize;
    // The type follows the records: a count past the end leaves it unknown.
    if (!reply.has(typeAt, 4))
        return;
    const int type = reply.i32(typeAt);
    if (type == 2) {
        // The VIP reader starts again from the head, which has the same layout for both types.
        HandleVIPRankInfo(res, len);
        return;
    }
    if (type != 1)
        return;
    DataModel* data = DataModel::getInstance();
    // Cleared only now that the reply is known to hold a whole coin list, so a refused reply keeps
    // the old ranks.
    data->m_vcCoinRank.clear();
    for (int i = 0; i < count; ++i) {
        LobbyRankInfo info;
        std::memcpy(&info, res + 8 + static_cast<std::size_t>(i) * LobbyRankInfo::kSize, LobbyRankInfo::kSize);
        data->m_vcCoinRank.push_back(info);
    }
    data->m_iCoinRankTime = static_cast<int32_t>(eng::Clock::getInstance().nowTimeT());
}

void HttpMgr::HandleGameListReply(const char* res, int len, int code)
{
    HttpReplyReader reply(res, len);
    // A transport failure and a reply too short for its result both become -1 and so lead to a
    // retry.
    const int result = code == 0 && reply.has(0, 4) ? reply.i32(0) : -1;
    if (code != 0 || result != 0) {
        // Only a reply that arrived can hold a message text worth logging.
        if (code == 0)
            FormatLog("HttpMgr CallBackAsyncHttpRes ERROR msg[" + reply.tailText(4) + "] ");
        ScheduleGameListRetry();
        return;
    }
    // A good list ends the series: the next failure starts again with the shortest delay, and a
    // repeat still waiting is cancelled so that it does not ask once more.
    m_iGameListRetries = 0;
    KillTimer(kGameListRetryTimer);
    const int rooms = reply.has(4, 4) ? reply.i32(4) : 0;
    const int servers = reply.has(8, 4) ? reply.i32(8) : 0;
    const int roomsRead = reply.fitCount(rooms, 12, RoomInfo::kSize);
    DataModel* data = DataModel::getInstance();
    // Without any room in the reply the stored rooms stay as they are. The servers are treated the
    // same way below.
    if (roomsRead >= 1) {
        std::vector<RoomInfo> list;
        for (int i = 0; i < roomsRead; ++i) {
            RoomInfo room;
            if (RoomInfo::Read(reply.raw(), 12 + static_cast<std::size_t>(i) * RoomInfo::kSize, room))
                list.push_back(room);
        }
        data->setGameInfoData(list);
    }
    // The servers follow every room; a room count past the end leaves them unknown.
    if (roomsRead == std::max(rooms, 0)) {
        const std::size_t first = 12 + static_cast<std::size_t>(roomsRead) * RoomInfo::kSize;
        const int serversRead = reply.fitCount(servers, first, ServerInfoRes::kSize);
        if (serversRead >= 1) {
            std::vector<ServerInfoRes> list;
            for (int i = 0; i < serversRead; ++i) {
                ServerInfoRes server;
                if (ServerInfoRes::Read(reply.raw(), first + static_cast<std::size_t>(i) * ServerInfoRes::kSize, server))
                    list.push_back(server);
            }
            data->setServerInfoData(list);
        }
    }
    // Done after the lists are stored, on every good game list, provided that world chat is on and
    // the hook is set.
    if (user()->m_iWorldChatSwitch == 1 && BackendLobbyServices::Get().iniChatSocketAuthen)
        BackendLobbyServices::Get().iniChatSocketAuthen(1);
}

void HttpMgr::ScheduleGameListRetry()
{
    // The counter goes back to 0 with the next good list; until then further failures set no
    // timer.
    if (m_iGameListRetries >= kGameListMaxRetries) {
        FormatLog("SendGetGameListReq: no more repeats");
        return;
    }
    // 1, 2 and 4 seconds.
    const float delay = static_cast<float>(1 << m_iGameListRetries);
    // Counted up after the delay was computed, so the first failure waits 1 second.
    ++m_iGameListRetries;
    SetTimer(kGameListRetryTimer, delay, 1);
}

void HttpMgr::HandleUserLookup(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    // The check covers the fixed part up to 468. The worn prop ids follow as text up to the end of
    // the reply.
    if (!reply.has(0, kLookupPropIds)) {
        FormatLog("HandleUserLookup: reply dropped, len[" + std::to_string(len) + "]");
        return;
    }
    LobbySendMoneyGoldInfo found;
    found.iUserID = reply.i32(4);
    WebRecord::SetField(found.szNickName, reply.textAt(8, 32));
    found.iSex = reply.i32(40);
    found.iHeadIndex = reply.i32(44);
    WebRecord::SetField(found.szHeadUrl, reply.textAt(48, 256));
    found.iVipLevel = GameConfModel::getInstance()->GetVip(reply.i32(332));
    found.iFramePropID = avatarFrameOf(reply.tailText(kLookupPropIds));
    // The reply carries the find type of the request, which tells whose lookup it was: 1 for
    // recent partners, 2 for the gift history, anything else for a search.
    const int findType = reply.i32(kLookupFindType);
    UserInfoModel* model = user();
    if (findType == 2) {
        updatePartners(model->m_vcGiftHistory, found);
        // Posted once per lookup reply, so a window showing the history hears it repeatedly while
        // the details come in.
        PostEvent("EVENT_SEND_HISTORY_FINISH");
    } else if (findType == 1) {
        updatePartners(model->m_vcRecentPartners, found);
        PostEvent("EVENT_SEND_RECENT_FINISH");
        unblock();
    } else {
        // A search result has no gift of its own, so its amount is looked up by user id in the
        // model. The event then points at the local entry, which a listener must copy to keep.
        WebRecord::SetField(found.szAmount, std::to_string(model->FindSendMoneyByUserId(found.iUserID)));
        found.iTime = 0;
        PostEvent("EVENT_SEND_SEARCH_USER_FINISH", &found);
    }
}

void HttpMgr::HandleBingoReply(const char* res, int len)
{
    UserInfoModel* model = user();
    // Reset before reading, so a reply that cannot be read leaves the cleared state and neither
    // the red dot nor the event follows.
    model->ResetBingoInfo();
    if (!model->HandleBingoTaskInfoMsg(res, len))
        return;
    PostRedPoint(1104, model->IfShowBingoRedPoint());
    PostEvent("EVENT_GET_BINGO_INFO");
}

void HttpMgr::HandleRecentPartners(const char* res, int len)
{
    UserInfoModel* model = user();
    if (!model->HandleRecentMoneyInfo(res, len)) {
        FormatLog("HandleRecentPartners: short reply dropped, len[" + std::to_string(len) + "]");
        return;
    }
    // The loop runs over a copy, so a change to the model's list during the sends cannot upset it.
    const std::vector<LobbySendMoneyGoldInfo> partners = model->m_vcRecentPartners;
    // Find type 1 brings the replies back to the recent-partner branch of HandleUserLookup, which
    // posts the event and unblocks the screen.
    for (const LobbySendMoneyGoldInfo& partner : partners)
        SearchUserInfoById(partner.iUserID, 1);
    // With no partner there is no lookup whose reply could finish the job, so the event and the
    // unblocking happen here.
    if (partners.empty()) {
        PostEvent("EVENT_SEND_RECENT_FINISH");
        unblock();
    }
}

void HttpMgr::HandleGiftHistory(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    // A refused history must not stay held, or the next ask would be answered from it without
    // going to the server.
    if (!reply.has(0, 4) || reply.i32(0) != 0) {
        ForgetGiftHistory();
        return;
    }
    UserInfoModel* model = user();
    if (!model->HandleHistoryInfo(res, len)) {
        FormatLog("HandleGiftHistory: short reply dropped, len[" + std::to_string(len) + "]");
        ForgetGiftHistory();
        return;
    }
    const std::vector<LobbySendMoneyGoldInfo> history = model->m_vcGiftHistory;
    // Find type 2 sends the details to the history list; the finish event comes from those
    // replies.
    for (const LobbySendMoneyGoldInfo& entry : history)
        SearchUserInfoById(entry.iUserID, 2);
}

void HttpMgr::HandleSendMoney(const char* res, int len)
{
    HttpReplyReader reply(res, len);
    if (!reply.has(0, 4))
        return;
    if (reply.i32(0) != 0) {
        ShowFailureBox(reply.tailText(4), false);
        return;
    }
    // The last field read is the 20-byte text at 48, so 68 bytes are needed. A shorter reply
    // changes neither balance nor limits.
    if (!reply.has(0, 68)) {
        FormatLog("HandleSendMoney: short reply dropped, len[" + std::to_string(len) + "]");
        return;
    }
    UserInfoModel* model = user();
    // The three texts are totals from the server and replace the stored values, so the gift is not
    // subtracted here.
    model->m_lCoins = std::strtoll(reply.textAt(8, 20).c_str(), nullptr, 10);
    model->m_lSentToday = std::strtoll(reply.textAt(28, 20).c_str(), nullptr, 10);
    model->m_lSendLimit = std::strtoll(reply.textAt(48, 20).c_str(), nullptr, 10);
    ShowFailureBox("The gift has been successfully sent by email.", false);

    // The amount is taken from the pending gift, not from the reply, so the model must still hold
    // the gift that this reply answers.
    LobbySendMoneyGoldInfo& pending = model->m_stPendingGift;
    pending.iTime = BaseFunc::getInstance()->GetCurrentServerTime();
    const int receiver = reply.i32(4);
    std::vector<LobbySendMoneyGoldInfo>& recent = model->m_vcRecentPartners;
    auto match = std::find_if(recent.begin(), recent.end(),
                              [receiver](const LobbySendMoneyGoldInfo& entry) { return entry.iUserID == receiver; });
    // A known receiver keeps one entry: its amount and time are replaced, not added up. A new
    // receiver gets the whole pending gift as an entry.
    if (match != recent.end()) {
        std::memcpy(match->szAmount, pending.szAmount, sizeof(match->szAmount));
        match->iTime = pending.iTime;
        char text[96];
        std::snprintf(text, sizeof(text), "Send UpdatePropNum%s UserId: %d ", WebRecord::FieldText(pending.szAmount).c_str(),
                      receiver);
        FormatLog(text);
    } else {
        recent.push_back(pending);
    }
    // Newest first, and sorted before the cut, so that the entries dropped beyond 20 are the
    // oldest.
    std::stable_sort(recent.begin(), recent.end(),
                     [](const LobbySendMoneyGoldInfo& a, const LobbySendMoneyGoldInfo& b) { return a.iTime > b.iTime; });
    if (recent.size() > static_cast<std::size_t>(kRecentPartnersMax))
        recent.resize(kRecentPartnersMax);
    PostEvent("EVENT_SEND_RECENT_FINISH");
    refreshUserInfo();

    // The fee in 64 bits, each division truncated in the same order.
    const long long amount = std::strtoll(WebRecord::FieldText(pending.szAmount).c_str(), nullptr, 10);
    // A fee setting of 250 and an amount of 1,000 give 250 / 100 = 2 and then 2,000 / 100 = 20.
    // Dividing once at the end would give 25, so the order of the steps matters.
    const long long fee = SaturatingMul<long long>(amount, model->m_iSendFee / 100) / 100;
    const std::string feeText = std::to_string(fee);
    const std::string receiverText = std::to_string(receiver);
    // The log record has 32 bits for the amount, so a larger one is held at the limit.
    const int loggedAmount = static_cast<int>(std::clamp<long long>(amount, INT32_MIN, INT32_MAX));
    SendBehaviourLog("send_product", 27, 999, 1, loggedAmount, feeText.c_str(), receiverText.c_str(), "", "", "",
                     true);
    // The held history does not contain this gift yet, so the next ask must fetch it again.
    ForgetGiftHistory();
}

void HttpMgr::ForgetGiftHistory()
{
    // Without a hold there is no flag to clear and no timer to stop.
    if (!m_bHistoryRequested)
        return;
    m_bHistoryRequested = false;
    // The timer must end with the flag, otherwise it could cut short a hold that begins later.
    KillTimer(kHistoryTimer);
}
