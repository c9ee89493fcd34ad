/*
 * Carries one lobby game's resource download from placing the layer to removing it. OpenForGame
 * creates the layer, gives it a parent, passes it the record's folders and starts the first pass.
 * Once the list is read, CallBackParseFilesEnd finishes at once, downloads directly or asks the
 * player first; later reports arrive in CallBackGetResourceState. Cancelling, closing the error
 * box and finishing a download all clear the lobby's m_iAutoEnterGameID and take the layer off its
 * parent. Callbacks that can outlast the layer's place in the tree hold it by a RefPtr.
 */
#include "login/LobbyGameResourceLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend/HttpMgr.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "framework/BaseFunc.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/QZMessageBox.h"
#include "login/LobbyGameResourceBadge.h"
#include "net/DownloadNode.h"
#include "scene/GameScene.h"

bool LobbyGameResourceLayer::s_bIsDownloading = false;

namespace {

constexpr int kFolderDepth = 5;
constexpr int kBaseTextError = 3;

// The record's texts are fixed-size arrays; strnlen stops at the array's end, so a field filled to
// its last byte without a terminator is still read within bounds.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// Megabytes of the whole download as the game record gives them; 0 for a text that is no number.
float DownloadMegabytes(const GameInfoClient& game)
{
    const std::string text = FieldText(game.szDownloadSize, sizeof game.szDownloadSize);
    // strtof takes the leading number, so "120.5MB" gives 120.5. It also accepts "inf" and "nan",
    // which the next line turns into 0 to keep them out of the size question.
    const float size = std::strtof(text.c_str(), nullptr);
    return std::isfinite(size) ? size : 0.0f;
}

LobbyLogic* Lobby() { return LobbyLogic::getInstance(); }

// A box on the scene stays when this layer is removed; the layer itself is the parent only while
// there is no scene.
eng::Node* BoxParent(eng::Node* fallback)
{
    return GameSceneBase::m_pGameScene ? static_cast<eng::Node*>(GameSceneBase::m_pGameScene) : fallback;
}

} // namespace

LobbyGameResourceLayer* LobbyGameResourceLayer::create()
{
    auto* layer = new LobbyGameResourceLayer();
    if (!layer->init()) {
        // Not yet autoreleased here, so a failed layer has to be deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LobbyGameResourceLayer::OpenForGame(const GameInfoClient& game)
{
    LobbyGameResourceLayer* layer = create();
    if (!layer)
        return false;
    const int gameId = game.iGameID;
    // This slot may be unset, or may leave the layer without a parent, so getParent() afterwards
    // decides whether the scene has to take it.
    if (LobbyServices::Get().addDownloadNode)
        LobbyServices::Get().addDownloadNode(layer, gameId);
    if (!layer->getParent()) {
        // No game button to sit on: the layer goes on the scene.
        GameSceneBase* scene = GameSceneBase::m_pGameScene;
        if (!scene)
            return false;
        layer->setName(kNodeName);
        scene->addChild(layer, kSceneZOrder);
    }
    // Adding to a running scene already triggers onEnter, so onEnter must not depend on the
    // record. The record does have to be in place before BeginGetting, because the size question
    // reads it.
    layer->setGameInfo(game);
    layer->setGetingInfo(HttpMgr::s_szHttpResUrl, FieldText(game.szDownloadDir, sizeof game.szDownloadDir), false,
                         game.iResVersion, FieldText(game.szSecondDir, sizeof game.szSecondDir), gameId);
    layer->setCompletionAction([](int) {});
    layer->BeginGetting();
    return true;
}

LobbyGameResourceLayer::LobbyGameResourceLayer()
{
    m_bExMode = false;
    m_strExText = kDefaultExText;
    m_bAddResPath = true;
    m_iResFolderDepth = kFolderDepth;
    m_pCallBackLayer = nullptr;
    // Makes the layer its own report target, so progress, completion and errors end in
    // CallBackGetResourceState below.
    m_pCallBack = this;
}

void LobbyGameResourceLayer::setGameInfo(const GameInfoClient& game) { m_GameInfo = game; }

void LobbyGameResourceLayer::onEnter()
{
    GetResourceLayerBase::onEnter();
    // A package pass gets no badge and does not raise the downloading flag; m_pProcess stays null,
    // which the progress report has to allow for.
    if (m_bPackage)
        return;
    s_bIsDownloading = true;
    if (eng::Node* forbidden = getChildByName("bForbiden"))
        forbidden->removeFromParent();
    GameScene::clearLuaValue("LuaMainPath");
    // Holds the real download back after the list is read, leaving room for the question;
    // StartDownload turns it on.
    m_pNode->m_bAutoRealDownload = false;
    m_pProcess = LoadingProcessLayer::create();
    // Input stays blocked while the list is read; CallBackParseFilesEnd lifts the block.
    BaseFunc::getInstance()->BlockUI(100);
    addChild(m_pProcess);
    setProcessLabel(m_pProcess->GetLabel(), "");
    setProgressBar(m_pProcess->GetProgressBar());
    m_pProcess->SetCloseCallBack(true, [this] { Cancel(); });
}

void LobbyGameResourceLayer::onExit()
{
    s_bIsDownloading = false;
    // The badge is a child that this pointer only borrows, so it is cleared before a late progress
    // report could use it.
    m_pProcess = nullptr;
    GetResourceLayerBase::onExit();
}

// ---------------------------------------------------------------- the list is read

void LobbyGameResourceLayer::CallBackParseFilesEnd(int needed, int listed)
{
    BaseFunc::getInstance()->unBlockUI();
    if (needed < 1) {
        if (!m_strSecondFolder.empty()) {
            // The second folder is complete: the pass goes on to the game folder.
            if (m_pNode)
                m_pNode->StartRealDownload();
            return;
        }
        // Keeps the layer alive to the end of this block, whatever the lobby callback does with
        // it. The search paths are added before that callback, so the lobby finds the game's files
        // reachable.
        eng::RefPtr<LobbyGameResourceLayer> hold(this);
        doAddSearchPath();
        // Without a lobby screen to take the layer off the game's button it goes by itself.
        AddNextFrmaeToDoNew([this](eng::Ref*) { removeFromParent(); }, this);
        Lobby()->CallbackNoNeedDownload();
        return;
    }
    // A waiting auto-enter id means the question is already settled, so the download starts
    // without a box.
    if (Lobby()->m_iAutoEnterGameID != 0 || !m_bAskFirst) {
        StartDownload(1);
        return;
    }
    // Estimates the remaining size from the average file: a 120 MB record with 50 of 200 listed
    // files needed gives 120 * 50 / 200 = 30.00MB. The check on listed avoids dividing by zero.
    float size = DownloadMegabytes(m_GameInfo) * static_cast<float>(needed);
    if (listed >= 1)
        size /= static_cast<float>(listed);
    char text[160] = {0};
    std::snprintf(text, sizeof text, "%.2fMB data will be used for downloading. Continue or not?", size);
    SendLog("download_confirm_pop", 0);
    // The box's callbacks share ownership of the layer, so it still exists when a button is
    // pressed late. The isRunning checks then ignore an answer for a layer that has already left
    // the scene.
    eng::RefPtr<LobbyGameResourceLayer> self(this);
    const QZMessageBox::Callback confirm = [self](eng::Ref*) {
        if (!self->isRunning())
            return;
        // Set before the download starts; it also keeps a further list pass of the same download
        // from asking again.
        Lobby()->m_iAutoEnterGameID = self->m_iGameId;
        self->StartDownload(0);
        self->SendLog("download_confirm", 1);
    };
    const QZMessageBox::Callback cancel = [self](eng::Ref*) {
        if (self->isRunning())
            self->Cancel();
    };
    QZMessageBox::getInstance()->showMessage(MESSAGE_TYPE_TWO_BUTTONS, text, BoxParent(this), confirm, cancel, "TIP",
                                             "Cancel", "Confirm", QZMessageBox::kZOrder, QZMessageBox::Callback(),
                                             "Custom Service");
}

void LobbyGameResourceLayer::StartDownload(int kind)
{
    // The kind tells the two starts apart in the log: 0 after the player confirmed, 1 without a
    // question.
    SendLog("download_begin", kind);
    m_iStartTime = static_cast<int64_t>(eng::Clock::getInstance().nowTimeT());
    if (!m_pNode)
        return;
    m_pNode->m_bAutoRealDownload = true;
    m_pNode->StartRealDownload();
}

void LobbyGameResourceLayer::Cancel()
{
    // Reached from both the badge's close button and the box's Cancel, so a value of 0 is also
    // logged when a running download is closed.
    SendLog("download_confirm", 0);
    Lobby()->m_iAutoEnterGameID = 0;
    // removeFromParent may drop the last other reference while this method is still running.
    eng::RefPtr<LobbyGameResourceLayer> hold(this);
    removeFromParent();
}

// ---------------------------------------------------------------- search paths

void LobbyGameResourceLayer::doAddSearchPath()
{
    if (m_strLocalFolder.empty())
        return;
    FormatLog("doAddSearchPath");
    if (!m_bAddResPath)
        return;
    const int language = GameSceneBase::m_GlobalGameInfo.iLanguage;
    std::vector<std::string> list;
    // A package reads one list from the game folder. Otherwise the downloaded folder's list is
    // read first and the shipped one after it, and both go into the same vector, inserted in one
    // call.
    if (m_bPackage) {
        addResByConfFile(m_strGameFolder, "res_dir_ios.conf", language, list);
    } else {
        addResByConfFile(m_strLocalFolder, "res_dir.conf", language, list);
        // The folders shipped inside the app, relative to the packaged resources.
        if (!m_strGameFolder.empty())
            addResByConfFile(m_strGameFolder, "res_inner_dir.conf", language, list);
    }
    InsertSearchPaths(list);
}

// ---------------------------------------------------------------- state reports

void LobbyGameResourceLayer::CallBackGetResourceState(ICBGR_Type type, int value, const char*)
{
    switch (type) {
    case ICBGR_PROCESS:
        if (m_pProcess)
            m_pProcess->ShowProcessBar();
        break;
    case ICBGR_DONE:
        m_bDone = true;
        if (m_completion)
            m_completion(m_iGameId);
        // Finishing is spread over frames: the completion action runs now, the event goes out in
        // the next step, and the layer leaves one step later. Listeners of the event thus still
        // find the layer in place and the auto-enter id set.
        AddNextFrmaeToDoNew(
            [this](eng::Ref*) {
                SendLog("download_finish", static_cast<int>(SecondsSinceStart()));
                // The event carries a pointer to this local variable, so a listener has to copy
                // the number during the dispatch.
                int gameId = m_iGameId;
                eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kSuccessEvent, &gameId);
                AddNextFrmaeToDoNew(
                    [this](eng::Ref*) {
                        Lobby()->m_iAutoEnterGameID = 0;
                        removeFromParent();
                    },
                    this);
            },
            this);
        break;
    case ICBGR_ERROR: {
        SendLog("download_error", value);
        eng::RefPtr<LobbyGameResourceLayer> self(this);
        // The layer stays in place behind the error box and goes only when the player closes it.
        const QZMessageBox::Callback close = [self](eng::Ref*) { self->CloseAfterError(); };
        QZMessageBox::getInstance()->showMessage(MESSAGE_TYPE_ONE_BUTTON, GameSceneBase::GetBaseText(kBaseTextError),
                                                 BoxParent(this), close, QZMessageBox::Callback(), "TIP", "Cancel",
                                                 "Confirm", QZMessageBox::kZOrder, QZMessageBox::Callback(),
                                                 "Custom Service");
        break;
    }
    }
}

void LobbyGameResourceLayer::CloseAfterError()
{
    Lobby()->m_iAutoEnterGameID = 0;
    eng::RefPtr<LobbyGameResourceLayer> hold(this);
    removeFromParent();
}

void LobbyGameResourceLayer::SendLog(const char* name, int value)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, 13, 999, m_iGameId, value, "", "", "", "", "");
}

long long LobbyGameResourceLayer::SecondsSinceStart() const
{
    // The start time is 0 until StartDownload has run, so the difference is a duration only after
    // that.
    return static_cast<long long>(eng::Clock::getInstance().nowTimeT()) - static_cast<long long>(m_iStartTime);
}
