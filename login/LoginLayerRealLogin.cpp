/*
 * Carries out the last login step: it sends the real login request, judges the reply and spreads
 * the player record over the shared models. CallbackReceiveLoginMsg drives the whole path: it
 * first handles accounts whose stored access code has to go, then error codes and short replies,
 * and only after that reads the record. Its size check is what allows the reading methods to use
 * fixed offsets. CopyPlayerRecord has to run before the others, because the registration and event
 * steps query the user model it fills and ReadIntegerMap adds to a map it clears. At the end the
 * scene is asked for the lobby loading.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/files/Settings.h"
#include "framework/BaseFunc.h"
#include "engine/ui/ImageView.h"
#include "framework/TKByteReader.h"
#include "login/LoginCredentials.h"
#include "login/LoginLayer.h"
#include "login/LoginRecords.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

namespace {
// Every field of the player record up to the last text.
constexpr std::size_t kRecordFields = 1060;
constexpr int kAccountRecreate = 2;
constexpr int kFeatureSignIn = 9;
constexpr int kBankruptGiftKey = 9002;
constexpr std::size_t kLoginBlocksAt = 736;
constexpr int kMaxResolutionReports = 4;
// Levels are whole numbers with a fraction; a value past these is no level (also "nan", "inf").
constexpr float kMaxLevel = 1e6f;

// strtof takes the leading number and gives 0 without one: "12.5" becomes 12.5, "7x" becomes 7, an
// empty text 0, and "2000000" also 0 because it is past kMaxLevel.
float levelOf(const std::string& text)
{
    const float level = std::strtof(text.c_str(), nullptr);
    return std::isfinite(level) && std::fabs(level) <= kMaxLevel ? level : 0.0f;
}

// N is both the size of the model's array and the number of bytes taken from the record, so the
// array must be as wide as the record's field. The nickname starts at 4 and the next field at 36,
// which leaves it 32 bytes; a wider array would pull in bytes of its neighbour. The zero fill and
// the N - 1 limit keep a terminator and wipe the rest of a longer earlier text.
template <std::size_t N>
void copyText(char (&field)[N], TKByteReader& reader, std::size_t offset)
{
    const std::string text = reader.text(offset, N);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

eng::Settings* settings() { return eng::Settings::getInstance(); }

void trackEvent(const char* event, const std::string& userId)
{
    QZOsApiBase::current()->AFTrackEvent(event, userId.c_str(), "", "", "");
}
} // namespace

// The request is a zeroed buffer of head size with no fields of its own. The start time is taken
// before sending so that it covers the whole round trip.
void LoginLayer::SendRealLoginReq()
{
    FormatLog("SendRealLoginReq");
    BaseFunc::getInstance()->BlockUI(8);
    m_lRequestStart = MonotonicNanos();
    std::vector<char> record(kHeadSize, 0);
    SendRecord(kRealLoginMsg, record.data(), kHeadSize);
    StartRequestTimer();
}

void LoginLayer::CallbackReceiveLoginMsg(char* reply, int length)
{
    KillTimer(kRequestTimer);
    // A negative length counts as an empty reply; cast directly it would turn into a huge size.
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    const int code = reader.has(0, 4) ? reader.i32(0) : kShortReplyCode;
    // A reply with code 0 can still ask for a new account, through the state at offset 320. The
    // full size is not checked until later, so this read needs its own has().
    const bool recreate = code == 0 && reader.has(320, 4) && reader.i32(320) == kAccountRecreate;
    // Refused credentials lead here only when m_continueLogin is 0; with other values they end in
    // the toast further down.
    if (recreate || (code == kRefusedCredentials && m_continueLogin == 0)) {
        // After an automatic login of a guest or Facebook account no button chose the kind: it is
        // the one just stored.
        const int kind = m_continueLogin >= 0 ? m_continueLogin
                                              : std::atoi(settings()->getStringForKey(kLastLoginType, "-1").c_str());
        // The stored access code is emptied before the new guest request goes out, so the code
        // that led here is no longer the stored one.
        LoginCredentials::Write(AccessCodeKey(kind), std::string());
        if (kind >= 0 && kind <= 3) {
            SendGuestLoginReq(kind);
            return;
        }
        if (kind == 4)
            BaseFunc::getInstance()->unBlockUI();
        // An automatic login still has the screen's touch blocker up: without this it would
        // swallow every tap for good.
        if (IsBusy())
            resetLogin();
        return;
    }
    if (code != 0) {
        ShowCodeToast(LoginRecords::ServerText(reader), code);
        resetLogin();
        return;
    }
    // The last fixed field is the four bytes at 1056, so 1060 bytes cover each fixed offset read
    // below.
    if (!reader.has(0, kRecordFields)) {
        FormatLog("Real Login reply of " + std::to_string(reader.size()) + " bytes is too short");
        ShowNetworkBox("Network error, please try again.Code[" + std::to_string(kShortReplyCode) + "]");
        resetLogin();
        return;
    }
    BaseFunc::getInstance()->unBlockUI();
    FormatLog("Real Login Success");
    CopyPlayerRecord(reader);
    RecordRegistration();
    if (GameConfModel::getInstance()->GetGameConfFlag(kFeatureSignIn))
        ReadSignInFields(reader);
    BaseFunc* func = BaseFunc::getInstance();
    // Server time and local receive time are stored as a pair: both belong to this moment, and the
    // first is of little use later without the second.
    func->m_iServerTime = reader.i32(272);
    func->m_lServerTimeRecv = NowSeconds();
    copyText(UserInfoModel::getInstance()->m_szOwnPhotoUrl, reader, 328);
    ReadEquippedProps(reader);
    ReadIntegerMap(reader);
    // The size check above keeps this subtraction from wrapping; a reply of exactly 1060 bytes
    // gives an empty text. Only the second part counts: "a|25|c" stores 25, while a text without a
    // second part leaves the old value.
    const std::vector<std::string> tail = BaseFunc::stringSplit(reader.text(1060, reader.size() - 1060), "|");
    if (tail.size() >= 2)
        UserInfoModel::getInstance()->m_iInviteValue2 = LoginRecords::DecimalInt(tail[1]);
    ReportLoginEvents();
    ReportResolution();
    AskForLobbyLoading();
}

bool LoginLayer::CopyPlayerRecord(TKByteReader& reader)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_mapSaleGiftExpireTime.clear();
    copyText(user->m_szNickName, reader, 4);
    user->m_iSex = reader.i32(36);
    user->m_iHeadIndex = reader.i32(40);
    copyText(user->m_szHeadUrl, reader, 44);
    // Amounts travel as decimal text in 20 bytes, not as binary numbers. An empty field gives 0,
    // and strtoll stops at the 64-bit limits.
    user->m_lCoins = std::strtoll(reader.text(244, 20).c_str(), nullptr, 10);
    user->m_fLevel = levelOf(reader.text(264, 8));
    user->m_iLoginValue = reader.i32(272);
    user->m_iBackGameID = reader.i32(276);
    user->m_iBackServerID = reader.i32(280);
    user->m_iBackCenterServerID = reader.i32(284);
    user->m_iVipExp = reader.i32(288);
    // The level is not in the record; it is looked up from the VIP points in GameConfModel, so the
    // game configuration has to be stored before this reply is read.
    user->m_iVipLevel = GameConfModel::getInstance()->GetVip(user->m_iVipExp);
    user->m_iLastVipLevel = user->m_iVipLevel;
    user->m_iReliefLeft = reader.i32(292);
    user->m_iVipType = reader.i32(296);
    user->m_iLoginValues[0] = reader.i32(300);
    user->m_iLoginValues[1] = reader.i32(304);
    user->m_iRegTime = reader.i32(308);
    user->m_uFlagOne = reader.u32(312);
    user->m_iInfullFlag = reader.u32(316);
    user->m_iAccountState = reader.i32(320);
    user->m_iReliefAllowed = reader.i32(324);
    user->m_iAllGameNum = reader.i32(528);
    user->m_iBankruptGiftExpireTime = reader.i32(532);
    // This expiry time shares the map with the pairs from ReadIntegerMap. That method runs later,
    // so a pair with key 9002 replaces the value set here.
    user->m_mapSaleGiftExpireTime[kBankruptGiftKey] = user->m_iBankruptGiftExpireTime;
    user->m_iBankruptGiftNextTime = reader.i32(536);
    user->m_iNextFeedbackTime = reader.i32(540);
    user->m_iVoucher = SaturatingCast<int32_t>(std::strtoll(reader.text(712, 20).c_str(), nullptr, 10));

    user->m_iWorldChatSwitch = reader.i32(732);
    // Both blocks lie back to back from 736, and the prop ids start at 864. That leaves 128 bytes,
    // so an array of more than 64 bytes per block would run into the ids.
    for (std::size_t block = 0; block < 2; ++block)
        for (std::size_t i = 0; i < sizeof user->m_abLoginBlocks[block]; ++i)
            user->m_abLoginBlocks[block][i] = reader.u8(kLoginBlocksAt + block * sizeof user->m_abLoginBlocks[block] + i);
    user->m_iVuduGuideDone = reader.i32(1056);
    return !reader.failed();
}

// The stored time has three states: 0 for nothing recorded, -1 for an account that was not new at
// its first recorded login, and a positive time for one registered then. It is written only while
// it is 0, so later logins never move it.
void LoginLayer::RecordRegistration()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    const int stored = settings()->getIntegerForKey(kRegTime, 0);
    if (user->GetFlagOne(0) == 1) {
        if (stored == 0)
            settings()->setIntegerForKey(kRegTime, NowSeconds());
        return;
    }
    if (stored == 0)
        settings()->setIntegerForKey(kRegTime, -1);
    if (user->GetRegDays() == 2 && user->GetFlagOne(1) == 1)
        trackEvent("next_day_login", std::to_string(user->m_iUserID));
}

void LoginLayer::ReadSignInFields(TKByteReader& reader)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    // The text holds "id,count" pairs split by ";": "101,5;102,3" gives two items, and a piece
    // without a count is skipped.
    for (const std::string& pair : BaseFunc::stringSplit(reader.text(544, 128), ";")) {
        const std::vector<std::string> parts = BaseFunc::stringSplit(pair, ",");
        if (parts.size() < 2)
            continue;
        QZPropInfo item;
        item.m_iPropId = LoginRecords::DecimalInt(parts[0]);
        item.m_lPropNum = std::strtoll(parts[1].c_str(), nullptr, 10);
        user->m_vcSignInReward.push_back(item);
    }
    const std::vector<std::string> states = BaseFunc::stringSplit(reader.text(676, 32), ",");
    // Seven states at most are taken. A shorter list leaves the remaining entries as they were.
    for (std::size_t i = 0; i < states.size() && i < 7; ++i)
        user->m_iSignInState[i] = LoginRecords::DecimalInt(states[i]);
    user->m_iSignInDay = reader.i32(672);
    user->m_iNextSignInTime = reader.i32(708);
    FormatLog("m_iBankruptGiftExpireTime [" + std::to_string(reader.i32(532)) + "]  m_iBankruptGiftNextTime[" +
              std::to_string(reader.i32(536)) + "]");
}

void LoginLayer::ReadEquippedProps(TKByteReader& reader)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    const std::string ids = reader.text(864, 64);
    FormatLog("szEquipedPropID [" + ids + "] ");
    user->m_vcEquippedProps.clear();
    // The ids keep their order and repeats in the list. If two of them have the same type 1 or 2,
    // the later one ends up as the equipped frame or bubble.
    for (const std::string& part : BaseFunc::stringSplit(ids, ",")) {
        if (part.empty())
            continue;
        const int id = LoginRecords::DecimalInt(part);
        const int type = GameConfModel::getInstance()->GetPropInfoByID(id).prop_type;
        if (type == 1)
            user->m_iEquippedFrame = id;
        else if (type == 2)
            user->m_iEquippedBubble = id;
        user->m_vcEquippedProps.push_back(id);
    }
}

// Pairs look like "12#300", which stores 300 under key 12. They are added to what CopyPlayerRecord
// left in the map, and a repeated key keeps its last value.
void LoginLayer::ReadIntegerMap(TKByteReader& reader)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    for (const std::string& pair : BaseFunc::stringSplit(reader.text(928, 128), "|")) {
        const std::vector<std::string> parts = BaseFunc::stringSplit(pair, "#");
        if (parts.size() < 2 || parts[0].empty())
            continue;
        user->m_mapSaleGiftExpireTime[LoginRecords::DecimalInt(parts[0])] = LoginRecords::DecimalInt(parts[1]);
    }
}

void LoginLayer::ReportLoginEvents()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    // The player record brings no user id, so it must already be in the model from an earlier
    // login reply.
    const std::string userId = std::to_string(user->m_iUserID).substr(0, 31);
    const bool registered = user->GetFlagOne(0) == 1;
    if (registered)
        trackEvent("register_account", userId);
    user->m_bNewAccount = registered ? 1 : 0;
    trackEvent("login_game", userId);
    trackEvent("next_day_login", userId);
    HttpMgr::getInstance()->ReportDeviceInfo();
    HttpMgr::getInstance()->GetThirdBindInfo();
    FormatLog("Real Login Success pRes->iLoginFlagOne = " + std::to_string(static_cast<int32_t>(user->m_uFlagOne)));
}

void LoginLayer::ReportResolution()
{
    // The counter lives in the settings, so the limit holds across app starts and not per login.
    const int times = settings()->getIntegerForKey(kResolutionTimes, 0);
    if (times > kMaxResolutionReports)
        return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    SendLoginLog("resolution", static_cast<int>(window.width), static_cast<int>(window.height));
    settings()->setIntegerForKey(kResolutionTimes, times + 1);
}

void LoginLayer::AskForLobbyLoading()
{
    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    m_bAskedForLobby = true;
    // The lobby loading comes with the lobby; without it the player stays on this screen,
    // which takes taps again.
    if (!scene || !SceneServices::Get().createLoading) {
        FormatLog("ShowLobbyLoding(" + std::to_string(kLobbyGameId) + "): the lobby loading is not available, staying");
        if (m_pImgDisLayer)
            m_pImgDisLayer->setTouchEnabled(false);
        return;
    }
    scene->ShowLobbyLoding(kLobbyGameId);
}
