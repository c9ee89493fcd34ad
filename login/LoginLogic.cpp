/*
 * Decides from the stored version record whether an update prompt is due, puts the prompt into the
 * scene and opens the update address. The login screen registers itself with a callback, and
 * goOnLogin uses that callback to resume the login. The version record is not kept here but
 * fetched from DataModel at each use, so it has to be stored before checkVersion or gotoUpdate is
 * called.
 */
#include "login/LoginLogic.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <vector>

#include "backend/DataModel.h"
#include "backend/QZOsApiBase.h"
#include "backend/WebViewMgr.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "framework/BaseFunc.h"
#include "framework/TKTextHelpers.h"
#include "login/LoginUpdate.h"
#include "scene/GameSceneBase.h"

LoginLogic* LoginLogic::s_pLoginLogic = nullptr;

namespace {

std::vector<std::string> versionParts(const std::string& version)
{
    std::vector<std::string> parts;
    tktext::cutAtText(parts, version, ".");
    return parts;
}

// The leading decimal number of a version part (saturating; 0 without digits).
long long partValue(const std::string& part)
{
    // errno has to be cleared first, because strtoll sets it on overflow but never resets it; an
    // old ERANGE would otherwise spoil a good value.
    errno = 0;
    const long long value = std::strtoll(part.c_str(), nullptr, 10);
    return errno == ERANGE ? (value < 0 ? -1 : 1) * (1LL << 62) : value;
}

void logLine(const std::string& text) { eng::log("[%s][%s][%s] %s", "LOGIN", "logics", "LoginLogic", text.c_str()); }

} // namespace

// Created on first use. With nothrow a failed allocation gives null, which is returned, and the
// next call tries again.
LoginLogic* LoginLogic::getInstance()
{
    if (!s_pLoginLogic) {
        s_pLoginLogic = new (std::nothrow) LoginLogic();
        if (s_pLoginLogic) {
            s_pLoginLogic->initBaseInfo();
            s_pLoginLogic->onEnter();
        }
    }
    return s_pLoginLogic;
}

void LoginLogic::destroyInstance()
{
    LoginLogic* logic = s_pLoginLogic;
    // The static pointer is cleared before the teardown, so hasInstance is already false while
    // onExit runs. The callback is dropped too, so it cannot reach a login screen any more.
    s_pLoginLogic = nullptr;
    if (!logic)
        return;
    logic->m_pLoginLayer = nullptr;
    logic->m_goOnLogin = nullptr;
    logic->onExit();
    delete logic;
}

void LoginLogic::FormatLog(const std::string& text) { logLine(text); }

void LoginLogic::initBaseInfo()
{
    FormatLog("initBaseInfo");
    m_pLoginLayer = nullptr;
    m_goOnLogin = nullptr;
}

void LoginLogic::onEnter()
{
    FormatLog("onEnter");
    eng::Files::getInstance()->addSearchPath(kSearchPath);
}

void LoginLogic::onExit() { FormatLog("onExit"); }

void LoginLogic::SetLoginLayer(LoginLayer* layer, const std::function<void(bool)>& goOnLogin)
{
    m_pLoginLayer = layer;
    // Passing a null layer also drops the callback, so a screen that unregisters leaves nothing
    // behind to call.
    m_goOnLogin = layer ? goOnLogin : nullptr;
}

bool LoginLogic::VersionsDiffer(const std::string& appVersion, const std::string& recordVersion)
{
    const std::vector<std::string> app = versionParts(appVersion);
    const std::vector<std::string> record = versionParts(recordVersion);
    // The app's parts are walked; a part the record lacks counts as an empty one.
    for (std::size_t i = 0; i < app.size(); ++i) {
        if (i >= record.size() || app[i].empty() || record[i].empty())
            return true;
        // Parts are compared as numbers, not as text: "1.02" equals "1.2", while "1.10" and "1.9"
        // differ because 10 is not 9.
        if (partValue(app[i]) != partValue(record[i]))
            return true;
    }
    return false;
}

int LoginLogic::checkVersion()
{
    const VerCheckInfo record = DataModel::getInstance()->getVerCheckData();
    int status = 0;
    // No version record (no reply yet, or the version check failed): never a prompt.
    const bool known = !record.strCurVersion.empty();
    // Three things must hold together: a known record, an update level other than none, and
    // differing versions.
    if (known && record.iUpdateLevel != kUpdateNone && VersionsDiffer(BaseFunc::getVersion(), record.strCurVersion)) {
        if (record.iUpdateLevel == kUpdateForced) {
            status = 1;
        } else {
            const int registered = eng::Settings::getInstance()->getIntegerForKey(kRegTimeKey, 0);
            const long long now = static_cast<long long>(eng::Clock::getInstance().nowSeconds());
            // An unforced update waits for the grace time. Without a positive registration time it
            // is due at once; otherwise 604799 seconds after registration still gives 0 and 604800
            // gives 1.
            status = registered < 1 || now - registered > kRegTimeGraceSeconds ? 1 : 0;
        }
    }
    FormatLog("checkVersion status = " + std::to_string(status));
    return status;
}

void LoginLogic::showLoginUpdateLayer()
{
    FormatLog("showLoginUpdateLayer");
    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    if (!scene) {
        FormatLog("showLoginUpdateLayer: no scene");
        return;
    }
    auto* prompt = new LoginUpdate();
    scene->addChild(prompt, kPromptZOrder);
    // Gives up the reference that came with new and leaves the prompt to the scene, so the pointer
    // must not be used after this.
    prompt->release();
}

void LoginLogic::goOnLogin()
{
    FormatLog("goOnLogin");
    // The true passed here marks a login resumed after the prompt; the login screen's direct path
    // passes false.
    if (m_pLoginLayer && m_goOnLogin)
        m_goOnLogin(true);
}

void LoginLogic::gotoUpdate()
{
    FormatLog("gotoUpdate");
    std::string url = DataModel::getInstance()->getVerCheckData().strUpdateUrl;
    if (url.empty()) {
        FormatLog("url is none:" + url);
        return;
    }
    // The cut comes before the check in OpenOutsideUrl, so exactly the address that was checked is
    // the one opened.
    if (url.size() > kUrlLimit)
        url.resize(kUrlLimit);
    OpenOutsideUrl(url);
}

bool LoginLogic::OpenOutsideUrl(const std::string& url)
{
    if (!WebViewMgr::IsSafeExternalUrl(url)) {
        logLine("OpenUrl refused: address may not leave the app");
        return false;
    }
    QZOsApiBase::current()->OpenUrl(url.c_str());
    return true;
}
