#include "lobby/profile/LobbyBindAccount.h"

#include <algorithm>

#include "backend/BackendLobbyServices.h"
#include "backend/HttpReplyReader.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/GameSceneBase.h"

namespace LobbyBindAccount {

namespace {
constexpr std::size_t kAccountOffset = 152;
constexpr std::size_t kAccountChars = 63;
constexpr std::size_t kSecretOffset = 216;
constexpr std::size_t kSecretChars = 1023;
constexpr std::size_t kNickNameOffset = 8;
constexpr std::size_t kNickNameChars = 31;
constexpr std::size_t kHeadUrlOffset = 136;
constexpr std::size_t kHeadUrlChars = 199;

// The text of a field when the reply reaches it, cut at the field's end or the reply's.
bool optionalText(TKByteReader& reader, std::size_t offset, std::size_t chars, std::string& text)
{
    if (reader.size() <= offset)
        return false;
    text = reader.text(offset, std::min(chars, reader.size() - offset));
    return true;
}
} // namespace

std::vector<char> Record(int kind, const std::string& account, const std::string& secret)
{
    std::vector<char> record(kRecordSize, 0);
    WebRecord::PutI32(record.data(), 148, kind);
    WebRecord::PutText(record.data(), kAccountOffset, account, kAccountChars);
    WebRecord::PutText(record.data(), kSecretOffset, secret, kSecretChars);
    return record;
}

Reply ReadReply(const char* bytes, int length)
{
    Reply reply;
    TKByteReader reader(bytes, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, 4))
        return reply;
    reply.code = reader.i32(0);
    reply.complete = reply.code != 0 || reader.has(4, 4);
    if (reply.code != 0 || !reply.complete)
        return reply;
    reply.reward = reader.i32(4);
    reply.hasNickName = optionalText(reader, kNickNameOffset, kNickNameChars, reply.nickName);
    reply.hasHeadUrl = optionalText(reader, kHeadUrlOffset, kHeadUrlChars, reply.headUrl);
    return reply;
}

void GiveReward(long long reward) { GiveReward(reward, GameSceneBase::m_pGameScene); }

void GiveReward(long long reward, eng::Node* parent, int burstKind)
{
    if (reward < 1)
        return;
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_lCoins = SaturatingAdd<int64_t>(user->m_lCoins, reward);

    BackendLobbyServices::RewardPopUp popUp;
    popUp.kind = 0;
    popUp.coins = reward;
    popUp.option = kCoinPicture;
    popUp.zOrder = kRewardZOrder;
    popUp.closed = [reward, burstKind] {
        LobbyLogic::getInstance()->showExplodeCoinEffect(reward, false, burstKind, eng::Vec2(0, 0), eng::Vec2(0, 0));
    };
    BackendLobbyServices::ShowReward(parent, popUp);
}

void TakeFacebookAccount(const Reply& reply)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->SetFlagBind(1, true);
    if (reply.hasNickName)
        WebRecord::SetField(user->m_szNickName, reply.nickName);
    if (reply.hasHeadUrl) {
        WebRecord::SetField(user->m_szHeadUrl, reply.headUrl);
        if (BaseFunc::Startswith(reply.headUrl, "http"))
            WebRecord::SetField(user->m_szOwnPhotoUrl, reply.headUrl);
    }
    user->m_iAvatarChanged = 1;
    if (user->m_iBingoSwitch == 1)
        user->UpdateBingoTaskByType(5, 1);
}

void StartFacebookLogin(ICallBackFaceBookAuth* receiver)
{
    QZOsApiBase* bridge = QZOsApiBase::current();
    bridge->SetFaceBookDelegate(receiver);
    bridge->facebookLogin();
}

void ForgetFacebookReceiver(ICallBackFaceBookAuth* receiver)
{
    for (QZOsApiBase* bridge :
         {dynamic_cast<QZOsApiBase*>(OsApiCommon::shareOsApiCommon(nullptr)), QZOsApiBase::peekOsApi()})
        if (bridge && bridge->GetFaceBookDelegate() == receiver)
            bridge->SetFaceBookDelegate(nullptr);
}

} // namespace LobbyBindAccount
