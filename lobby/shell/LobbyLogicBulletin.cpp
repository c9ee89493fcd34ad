// Lobby bulletins (web message 37), the push token (54), the update address and the exchange page.
#include <algorithm>
#include <vector>

#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "lobby/LobbyServices.h"
#include "backend/LobbyBulletinItem.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyText.h"

namespace {
// The reply opens with three 32-bit numbers: the result at byte 0, the record count at 4 and the
// distance between records at 8. The records start after them.
constexpr std::size_t kReplyHead = 12;
constexpr const char* kFirebaseTokenKey = "FIREBASE_TOKEN";

// The array size N is deduced from the field, so the bytes read follow the field's declared size.
// The copy stops at N - 1 characters to leave the last one for the terminator.
template <std::size_t N>
void putText(char (&field)[N], TKByteReader& reader, std::size_t offset)
{
    LobbyCopyText(field, reader.text(offset, N).c_str(), N - 1);
}

// Offsets count from the start of the record, and the field sizes must match the gaps between
// them: the title runs from 12 to 76, so it spans 64 bytes. The caller has to check that a whole
// record is present at this position first. Bytes 4 to 11 are not read.
LobbyBulletinItem readBulletin(TKByteReader& reader, std::size_t at)
{
    LobbyBulletinItem item;
    item.iBulletinID = reader.i32(at);
    putText(item.szTitle, reader, at + 12);
    putText(item.szNoticeUrl, reader, at + 76);
    putText(item.szPictureUrl, reader, at + 204);
    item.iAction = reader.i32(at + 332);
    putText(item.szActionParam, reader, at + 336);
    putText(item.szClickArea, reader, at + 464);
    item.iPopType = reader.i32(at + 560);
    putText(item.szGameID, reader, at + 564);
    item.iContentKind = reader.i32(at + 628);
    return item;
}
} // namespace

// Common end of the blocking and the asynchronous request. False leaves the list in the model as
// it was; true means it was replaced, possibly by an empty or shortened one.
bool LobbyLogic::StoreBulletins(const char* reply, int length)
{
    // A negative length becomes 0; cast directly to an unsigned size it would turn into a huge one
    // and defeat the range checks.
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, kReplyHead) || reader.i32(0) != 0) {
        FormatLog("bulletin reply refused: no result");
        return false;
    }
    // The count comes from the server, so it is held between 0 and kBulletinMax: -3 gives no
    // records.
    const int count = std::min(std::max(reader.i32(4), 0), kBulletinMax);
    // Kept in 64 bits so that the product with k cannot overflow. With a stride of 700 the third
    // record (k = 2) starts at 12 + 1400 = 1412.
    const int64_t stride = reader.i32(8);
    std::vector<LobbyBulletinItem> bulletins;
    for (int k = 0; k < count; ++k) {
        // Each record is read from the start of its slot, whatever the slot's size.
        const int64_t at = static_cast<int64_t>(kReplyHead) + k * stride;
        // The sign is tested before the cast, since a negative stride can move the position below
        // zero. The first record that does not fit ends the loop, and those already read are kept.
        if (at < 0 || !reader.has(static_cast<std::size_t>(at), LobbyBulletinItem::kSize)) {
            FormatLog("bulletin reply short: " + std::to_string(k) + " of " + std::to_string(count) + " records");
            break;
        }
        bulletins.push_back(readBulletin(reader, static_cast<std::size_t>(at)));
    }
    DataModel::getInstance()->setBulletinList(bulletins);
    return true;
}

// Blocks the screen for the duration of the request, and both ways out unblock it. Returns 0 when
// the list was stored, the send's own error code when the request failed, and -2 when a reply came
// but was refused.
int LobbyLogic::SendGetLobbyBulletinReq(char*)
{
    FormatLog("SendGetLobbyBulletinReq");
    BaseFunc::getInstance()->BlockUI(10);
    std::vector<char> request(kBulletinRequestSize, 0);
    // The blocking send does not tell the reply's length: the zeroed buffer bounds it.
    std::vector<char> reply(kBulletinReplySize, 0);
    const int result = HttpMgr::getInstance()->SendSyncRequest(kBulletinMsg, request.data(), kBulletinRequestSize,
                                                               reply.data(), kBulletinReplySize, true, 0);
    if (result != 0) {
        BaseFunc::getInstance()->unBlockUI();
        return result;
    }
    const bool stored = StoreBulletins(reply.data(), kBulletinReplySize);
    BaseFunc::getInstance()->unBlockUI();
    return stored ? 0 : -2;
}

// No reply buffer is handed over, so nothing is stored here; the return value tells only how the
// send went.
int LobbyLogic::SendGetAsyncLobbyBulletinReq()
{
    FormatLog("SendGetAsyncLobbyBulletinReq");
    std::vector<char> request(kBulletinRequestSize, 0);
    const int sent =
        HttpMgr::getInstance()->SendAsyncRequest(kBulletinMsg, request.data(), kBulletinRequestSize, nullptr, false, 0);
    LobbyServices::Get().bSendBullListReq = true;
    return sent;
}

// Returns 0 once the list is stored and 1 otherwise. The list goes into the model first, then the
// flag is set, then the hook runs, so the hook finds both in place.
int LobbyLogic::HandleSendGetLobbyBulletinReq(char* reply, int length, int error)
{
    FormatLog("HandleSendGetLobbyBulletinReq error[" + std::to_string(error) + "]");
    // With an error set, the reply is not looked at.
    if (error != 0 || !StoreBulletins(reply, length))
        return 1;
    LobbyServices::Get().bLoadBullListInfo = true;
    if (LobbyServices::Get().loadBullInfoListByCondition)
        LobbyServices::Get().loadBullInfoListByCondition();
    return 0;
}

// The model receives the token in every case, even an empty one. It is sent only when it differs
// from the text stored for the current user, so another user on the same device sends it again.
// That stored text is not written here.
void LobbyLogic::UploadFirebaseToken(const std::string& token)
{
    FormatLog("UploadFirebaseToken");
    DataModel::getInstance()->m_strPushToken = token;
    if (token.empty() || token == GetUserLocalDefaultInfoString(kFirebaseTokenKey, std::string()))
        return;
    HttpMgr::getInstance()->SendFirebaseToken(token.c_str());
}

void LobbyLogic::gotoUpdate()
{
    FormatLog("gotoUpdate");
    const VerCheckInfo info = DataModel::getInstance()->getVerCheckData();
    if (info.strUpdateUrl.empty()) {
        FormatLog("url is none:" + info.strUpdateUrl);
        return;
    }
    // Text beyond kUpdateUrlSize - 1 characters is cut.
    char url[kUpdateUrlSize] = {};
    LobbyCopyText(url, info.strUpdateUrl.c_str(), kUpdateUrlSize - 1);
    // The address comes from the server: it may also be the store's page.
    OpenOutsideUrl(url);
}

void LobbyLogic::ShowExchangeWebview()
{
    FormatLog("ShowExchangeWebview");
    // Takes the same path as the lobby's own exchange click, with no sender. Without a lobby layer
    // nothing happens.
    if (m_pLobbyLayer)
        m_pLobbyLayer->onClickExchange(nullptr);
}
