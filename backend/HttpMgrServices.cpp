// The registration points of the lower layers that the web API client, the models and the
// platform bridge answer.
#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogicServices.h"
#include "net/NetWebServices.h"
#include "scene/SceneServices.h"

namespace {

// Fills the callback tables of the scene, framework and network layers, so that those layers reach
// the web client, the models and the platform bridge without calling them directly.
// RegisterSceneServices is the entry point and runs both registration functions. The callbacks
// capture nothing and look up their singleton on each call, so they report the state at call time,
// not at registration. Rooms, servers and user data are copied into the framework's own structs,
// as logicRoom does for one room.
BaseLogicRoom logicRoom(const RoomInfo& room)
{
    BaseLogicRoom out;
    out.gameId = room.iGameId;
    out.minMoney = WebRecord::FieldText(room.szMinMoney);
    out.maxMoney = WebRecord::FieldText(room.szMaxMoney);
    return out;
}

// The lobby loading's requests by message number; the answers come back to HttpMgr.
void sendLoadingRequest(int msgId, long long arg)
{
    // Each case number equals the message number that the called method sends, so a new case must
    // keep the two in step. The send results are dropped: a ranking request held back by
    // GetRankInfo looks the same here as one that went out.
    HttpMgr* web = HttpMgr::getInstance();
    switch (msgId) {
    case 38: web->GetRollNotice(); break;
    // Only messages 39, 52, 84 and 102 use arg; the mail id keeps its full 64 bits, while the
    // other three narrow it to int.
    case 39: web->SendGetMail(arg, 0); break;
    case 52: web->GetRankInfo(static_cast<int>(arg)); break;
    case 53: web->SendGetGameListReq(); break;
    case 57: web->SendGetBuyProductInfo(); break;
    case 65: web->GetUserBingoInfo(); break;
    case 67: web->GetThirdInfullType(); break;
    case 72: web->GetInvitationActInfo(); break;
    case 84: web->GetPropInfo(static_cast<int>(arg)); break;
    case 88: web->GetSigninTurntableInfo(); break;
    case 96: web->GetRechargeTurnTableInfo(); break;
    case 99: web->SendGetDailyTask(); break;
    case 102: web->SendGetUserGameInfo(static_cast<int>(arg), 0); break;
    case 103: web->SendGetDobleRechargeInfo(); break;
    // An unknown number is logged and sends nothing, so the loading gets no reply for it.
    default: eng::log("[framework][HttpMgr] the loading asks for an unknown message %d", msgId); break;
    }
}

void registerScene()
{
    // This is a reference to the shared table, so each assignment takes effect at once and no Set
    // call is needed.
    SceneServices& scene = SceneServices::Get();
    scene.sendWebRequest = sendLoadingRequest;
    scene.cancelAllAsyncRequest = [](TKGameLayer* layer) { HttpMgr::getInstance()->CancelAllAsyncRequest(layer); };
    scene.getGameConfFlag = [](int bit) { return GameConfModel::getInstance()->GetGameConfFlag(bit); };
    scene.getFlagOne = [](int bit) { return UserInfoModel::getInstance()->GetFlagOne(bit); };
    scene.serverListEmpty = [] { return DataModel::getInstance()->m_vcServerInfo.empty(); };
    scene.getUserId = [] { return UserInfoModel::getInstance()->m_iUserID; };
    scene.setAutoLoginStatus = [](int status) { DataModel::getInstance()->setAutoLoginStatus(status); };
    scene.setReplaceSceneStatus = [](bool status) { DataModel::getInstance()->setReplaceSceneStatus(status); };
    // Reading also clears the time, so one login is measured once: if 500 is stored, the first
    // call returns 500 and the next returns 0 until a new time is set.
    scene.takeSendLoginTime = [] {
        const int sentAt = DataModel::s_iSendLoginTime;
        DataModel::s_iSendLoginTime = 0;
        return sentAt;
    };
    scene.sendLoginTimeLog = [](int seconds) {
        HttpMgr::getInstance()->SendBehaviourLog("login_time", 1, 999, 1, seconds, "", "", "", "", "");
    };
    scene.getUserImageIndex = [] { return UserInfoModel::getInstance()->m_iHeadIndex; };
    scene.readAllMailInfo = [] { UserInfoModel::getInstance()->ReadAllMailInfo(); };
    scene.lastMailId = [] { return static_cast<long long>(UserInfoModel::getInstance()->m_lLatestMailID); };
}

void registerFramework()
{
    // Works on a copy of the current table, which keeps the entries not assigned here. Nothing
    // changes for the framework until setServices stores the copy back.
    BaseFuncServices helpers = BaseFunc::getServices();
    helpers.getAPKVersion = [] { return std::string(QZOsApiBase::current()->GetAPKVersion()); };
    helpers.getOsVersion = [] { return std::string(QZOsApiBase::current()->GetOsVersion()); };
    helpers.vibrator = [](int milliseconds) { QZOsApiBase::current()->Vibrator(milliseconds); };
    helpers.getPropConf = [](int propId) { return GameConfModel::getInstance()->GetPropInfoByID(propId); };
    helpers.getUserPropInfo = [](int propId) { return UserInfoModel::getInstance()->GetPropInfoByID(propId); };
    helpers.getUserVipLevel = [] { return UserInfoModel::getInstance()->m_iVipLevel; };
    BaseFunc::setServices(helpers);

    // Same copy and store pattern as above; an entry assigned after the Set call would be lost.
    BaseLogicServices logic = BaseLogicServices::Get();
    logic.getAgentID = [] { return QZOsApiBase::current()->GetAgentIDInner(); };
    // The returned instance is ignored; the call matters only for what getInstance does.
    logic.createWebApiClient = [] { HttpMgr::getInstance(); };
    // Returns a snapshot by value, so a later change of coins or avatar shows only when the
    // framework asks again.
    logic.getUserInfo = [] {
        UserInfoModel* user = UserInfoModel::getInstance();
        BaseLogicUserInfo info;
        info.avatarIndex = user->m_iHeadIndex;
        info.sex = user->m_iSex;
        info.coins = user->m_lCoins;
        info.userId = user->m_iUserID;
        info.nickname = WebRecord::FieldText(user->m_szNickName);
        return info;
    };
    logic.getGameKind = [](int gameId) { return GameConfModel::getInstance()->GetGameInfo(gameId).iGameType; };
    // The first server with the id wins. On false, out keeps what the caller had in it, so the
    // result must be checked before out is read.
    logic.findServer = [](int serverId, BaseLogicServer& out) {
        for (const ServerInfoRes& server : DataModel::getInstance()->m_vcServerInfo) {
            if (server.iCenterServerId != serverId)
                continue;
            out.gameId = server.iGameId;
            out.serverId = server.iCenterServerId;
            out.roomId = server.iRoomId;
            out.openHour = server.iOpenHour;
            out.openHours = server.iOpenHours;
            return true;
        }
        return false;
    };
    logic.findRoom = [](int gameId, int roomId, BaseLogicRoom& out) {
        // A null room means the pair of game and room is unknown; out is then left as it was and
        // false is returned.
        const RoomInfo* room = DataModel::getInstance()->getRoomInfo(gameId, roomId);
        if (room)
            out = logicRoom(*room);
        return room != nullptr;
    };
    logic.getRoomsOfGame = [](int gameId) {
        // Rooms keep the order of the data model's list, and a game without rooms gives an empty
        // vector.
        std::vector<BaseLogicRoom> rooms;
        for (const RoomInfo& room : DataModel::getInstance()->m_vcRoomInfo) {
            if (room.iGameId == gameId)
                rooms.push_back(logicRoom(room));
        }
        return rooms;
    };
    BaseLogicServices::Set(logic);

    // Unlike the two tables above, this one is written in place through Get.
    NetWebServices::Get().getNetStatusID = [] {
        OsApiCommon* bridge = OsApiCommon::shareOsApiCommon(nullptr);
        // Without a bridge the status reported is 2, so the network layer gets an answer in that
        // case too.
        return bridge ? bridge->GetNetStatusID() : 2;
    };
}

} // namespace

// Has to run before a lower layer relies on these callbacks. The two registrations fill separate
// tables and do not depend on each other's order.
void HttpMgr::RegisterSceneServices()
{
    registerScene();
    registerFramework();
}
