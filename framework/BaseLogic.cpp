/*
 * Creates the shared logic object on first use and runs the framework's start-up with it: search
 * paths, environment, then the hooks of the other layers. Everything outside the framework is
 * reached through the slots of BaseLogicServices, and each use checks for an empty slot and falls
 * back. The start-up hooks are only called from initBaseInfo, so they have to be set before the
 * first getInstance(), while the other slots are looked up at each call.
 */
#include "framework/BaseLogic.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/Files.h"
#include "framework/BaseFunc.h"
#include "framework/TKConf.h"

BaseLogic* BaseLogic::m_sharedBaseLogic = nullptr;
const char BaseLogic::s_cNowVerType = 6;

namespace {

const char* const kAgentFile = "agent.txt";
const char* const kAgentSection = "agent_info";

const char* const kResourceFolders[] = {
    "res/moduleLoginRes/", "res/moduleLobbyRes/", "res/AGameRes/", "res/AGameRes/DevaDariviz/",
    "res/AGameRes/VuduPlus/", "res/AGameRes/Ludo/", "res/BGameRes/LuckyFootball", "res/BGameRes/CrashGame",
    "res/shaderRes/", "res/spineRes/", "testconf/", "res/config", "res/config/android/", "res/BaccaVudu",
    "res/gameCommonRes", "res/transplantRes",
};

// Returns the shared table by reference, so slots replaced later are seen by the next call.
BaseLogicServices& slots()
{
    return BaseLogicServices::Get();
}

// Decimal money text of a room record; a text that is not a number counts as 0, one out of
// range as the nearest limit.
long long moneyValue(const std::string& text)
{
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : value;
}

int agentIdFromFile()
{
    int agentId = 0;
    GetConfValue(&agentId, "agent_id", kAgentFile, kAgentSection, "0");
    return agentId;
}

// Lets BaseFunc ask for the environment while the logic object lives.
void offerEnvToBaseFunc()
{
    BaseFuncServices services = BaseFunc::getServices();
    // A getter that is already installed is kept. The copy is changed and set as a whole, so the
    // other services stay as they are.
    if (services.getEnv)
        return;
    // Looks up the object at call time instead of capturing it, so it answers -1 after
    // destroyInstance() and works again with a new instance.
    services.getEnv = [] { return BaseLogic::m_sharedBaseLogic ? BaseLogic::m_sharedBaseLogic->getEnv() : -1; };
    BaseFunc::setServices(services);
}

} // namespace

BaseLogic* BaseLogic::getInstance()
{
    if (!m_sharedBaseLogic) {
        // The pointer is set before onEnter() runs, so a hook that calls getInstance() during
        // start-up gets this object and doesn't create another.
        m_sharedBaseLogic = new BaseLogic();
        m_sharedBaseLogic->onEnter();
    }
    return m_sharedBaseLogic;
}

void BaseLogic::destroyInstance()
{
    if (m_sharedBaseLogic) {
        // onExit() still finds the shared pointer set. Clearing it afterwards lets the next
        // getInstance() run the whole start-up again.
        m_sharedBaseLogic->onExit();
        delete m_sharedBaseLogic;
    }
    m_sharedBaseLogic = nullptr;
}

void BaseLogic::onEnter()
{
    FormatLog("onEnter");
    initBaseInfo();
}

void BaseLogic::onExit()
{
    FormatLog("onExit");
}

void BaseLogic::FormatLog(const std::string& text)
{
    eng::log("[%s][%s] %s", "framework", "BaseLogic", text.c_str());
}

void BaseLogic::initBaseInfo()
{
    FormatLog("initBaseInfo");
    m_iEnv = 1;
    addResourcePath();

    char section[16] = {};
    GetConfValue(section, sizeof section, "use_section", kAgentFile, kAgentSection, "release");
    // Only the exact word "test" selects environment 0; a missing entry or any other word means
    // release.
    if (std::strcmp(section, "test") == 0) {
        eng::log("BaseLogic env = test");
        setEnv(0);
    } else {
        eng::log("BaseLogic env = release");
        setEnv(1);
    }
    // The environment has to be settled before this point, because the web API client created
    // below reads its URLs for it.
    offerEnvToBaseFunc();

    if (slots().installPlatformBridge)
        slots().installPlatformBridge();
    if (slots().createWebApiClient)
        slots().createWebApiClient();
    if (slots().readBaseText)
        slots().readBaseText("base_text_0.conf");
}

void BaseLogic::addResourcePath()
{
    FormatLog("addResourcePath");
    eng::Files* files = eng::Files::getInstance();
    const std::vector<std::string> current = files->getSearchPaths();
    // The root is taken once, before any folder is added: the first search path in use, or the
    // default root if there is none.
    const std::string root = current.empty() ? files->getDefaultResourceRootPath() : current.front();
    for (const char* folder : kResourceFolders)
        files->addSearchPath(root + folder);

    // The folder depends on the system language: type 2 gives "res/languageRes/resource_2/", with
    // one sub-folder for each of the two modules below.
    char language[64];
    std::snprintf(language, sizeof language, "res/languageRes/resource_%d/",
                  BaseFunc::getInstance()->getSysLangType());
    files->addSearchPath(root + language + "moduleRavenmoorRes/");
    files->addSearchPath(root + language + "moduleVuduPlusRes/");

    const std::vector<std::string> paths = files->getSearchPaths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "SearchPath[%d] = ", static_cast<int>(i));
        FormatLog(line + paths[i]);
    }
}

void BaseLogic::setEnv(int env)
{
    FormatLog("setEnv= " + std::to_string(env));
    m_iEnv = env;
}

int BaseLogic::GetAgentType()
{
    const int agentId = slots().getAgentID ? slots().getAgentID() : agentIdFromFile();
    // These three ids are passed on as they are. Any other id, including the 0 of a missing file
    // entry, becomes kDefaultAgentType.
    if (agentId == 10000019 || agentId == 10180112 || agentId == 10190112)
        return agentId;
    return kDefaultAgentType;
}

void BaseLogic::ShowToast(const std::string& text)
{
    if (slots().showToast)
        slots().showToast(text, 0);
    else
        FormatLog("toast: " + text);
}

void BaseLogic::DispatchRefreshUserinfoEvent()
{
    const BaseLogicUserInfo user = slots().getUserInfo ? slots().getUserInfo() : BaseLogicUserInfo();
    LogicFixUserInfo payload;
    // Zeroes the whole record, so the nickname, of which at most 31 bytes are copied, always ends
    // with a zero byte.
    std::memset(&payload, 0, sizeof payload);
    payload.iAvatarIndex = user.avatarIndex;
    payload.iSex = user.sex;
    payload.llCoins = user.coins;
    payload.iUserID = user.userId;
    std::strncpy(payload.szNickName, user.nickname.c_str(), sizeof payload.szNickName - 1);
    // The payload lives on this stack frame, so a listener must copy what it wants to keep and not
    // store the address.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kFixUserInfoEvent, &payload);
}

// Hours run from openHour up to, but not including, the end. Opening at 22 for 5 hours gives end
// 27, which passes midnight: open at 22 and 23, and then while the hour is below 27 - 24 = 3.
bool BaseLogic::CheckRoomTime(int openHour, int openHours, int hour)
{
    if (openHours == 24)
        return true;
    const int end = openHour + openHours;
    if (end <= 24)
        return openHour <= hour && hour < end;
    return hour >= openHour || hour < end - 24;
}

bool BaseLogic::CheckRoomTime(const BaseLogicServer* server)
{
    if (!server)
        return false;
    const std::tm now = eng::Clock::getInstance().localNow();
    return CheckRoomTime(server->openHour, server->openHours, now.tm_hour);
}

int BaseLogic::GameKind(int gameId)
{
    // With an empty slot each game is of kind 0, so IsAGame answers true for it.
    return slots().getGameKind ? slots().getGameKind(gameId) : 0;
}

bool BaseLogic::IsAGame(int gameId)
{
    return GameKind(gameId) == 0;
}

bool BaseLogic::IsBGame(int gameId)
{
    return GameKind(gameId) == 1;
}

bool BaseLogic::IsSingleGame(int gameId)
{
    return GameKind(gameId) == 2;
}

// Checks the lower limit first, then the upper one. For a room of 100 to 1000, 50 coins give -1 if
// another room takes 50 and -2 if none does; 999 coins give 0 and 1000 give 1, since reaching the
// maximum already counts as too rich.
int BaseLogic::IFNowServerContinue(int serverId, long long minimum, long long coins, long long maxCoins)
{
    BaseLogicServer server;
    if (!slots().findServer || !slots().findServer(serverId, server))
        return -2;
    BaseLogicRoom room;
    if (!slots().findRoom || !slots().findRoom(server.gameId, server.roomId, room))
        return -2;
    // A minimum of 0 means that the room's own limit applies.
    const long long lower = minimum != 0 ? minimum : moneyValue(room.minMoney);
    if (coins < lower) {
        const std::vector<BaseLogicRoom> rooms =
            slots().getRoomsOfGame ? slots().getRoomsOfGame(server.gameId) : std::vector<BaseLogicRoom>();
        for (const BaseLogicRoom& other : rooms) {
            if (moneyValue(other.minMoney) <= coins && coins <= moneyValue(other.maxMoney))
                return -1;
        }
        return -2;
    }
    // A maxCoins of -1 means that the coins themselves are held against the upper limit.
    const long long amount = maxCoins == -1 ? coins : maxCoins;
    return amount >= moneyValue(room.maxMoney) ? 1 : 0;
}
