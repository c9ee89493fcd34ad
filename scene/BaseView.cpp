#include "scene/BaseView.h"

#include <cstring>
#include <utility>

#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "net/TKWebClient.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

eng::Size BaseView::s_designSize(1280, 720);
eng::Size BaseView::s_maxSize(1680, 720);

namespace {
void swapSharedSizes()
{
    std::swap(BaseView::s_designSize.width, BaseView::s_designSize.height);
    std::swap(BaseView::s_maxSize.width, BaseView::s_maxSize.height);
}

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
} // namespace

BaseView::BaseView(bool keepLandscape) : TKGameLayer(nullptr), m_bKeepLandscape(keepLandscape)
{
    const eng::Size& design = s_designSize;
    if (GameSceneBase::m_iGameOrientation == 0 && design.width < design.height)
        swapSharedSizes();
    else if (GameSceneBase::m_iGameOrientation == 1 && design.width > design.height && !keepLandscape)
        swapSharedSizes();
}

BaseView::~BaseView()
{
    if (ViewMgr::m_sharedViewMgr)
        ViewMgr::m_sharedViewMgr->forgetView(this);
    onRemoveLocalLogicEventListener();
}

void BaseView::FormatLog(const std::string& text)
{
    eng::log("[%s][%s] %s", "framework", GetLogClassName(), text.c_str());
}

eng::Node* BaseView::loadCsb(const std::string& path)
{
    if (!eng::Files::getInstance()->isFileExist(path)) {
        FormatLog(path + " is Lost !");
    } else if (eng::Node* root = eng::LayoutLoader::createNode(path)) {
        root->setName("rootNode");
        const eng::Size win = winSize();
        root->setPosition((win.width - s_designSize.width) / 2, (win.height - s_designSize.height) / 2);
        addChild(root);
        m_pRootNode = root;
    }
    initBaseUI();
    return m_pRootNode;
}

eng::Size BaseView::VisibleArea() const
{
    const eng::Size win = winSize();
    if (m_bKeepLandscape && GameSceneBase::m_iGameOrientation == 1) {
        const float longest = std::max(s_maxSize.width, s_maxSize.height);
        return eng::Size(std::min(longest, win.height), win.width);
    }
    return eng::Size(std::min(s_maxSize.width, win.width), std::min(s_maxSize.height, win.height));
}

void BaseView::initBaseUI()
{
    const eng::Size visible = VisibleArea();
    if (!m_pRootNode)
        return;
    const float cx = s_designSize.width / 2;
    const float cy = s_designSize.height / 2;
    const float left = cx - visible.width / 2;
    const float right = cx + visible.width / 2;
    const float top = cy + visible.height / 2;
    const float bottom = cy - visible.height / 2;
    const struct {
        const char* name;
        eng::ui::ImageView** member;
        eng::Vec2 position;
    } pins[] = {
        {"imgLeftTop", &m_pImgLeftTop, {left, top}},
        {"imgLeftMiddle", &m_pImgLeftMiddle, {left, cy}},
        {"imgLeftBottom", &m_pImgLeftBottom, {left, bottom}},
        {"imgRightTop", &m_pImgRightTop, {right, top}},
        {"imgRightMiddle", &m_pImgRightMiddle, {right, cy}},
        {"imgRightBottom", &m_pImgRightBottom, {right, bottom}},
        {"imgCenterBottom", &m_pImgCenterBottom, {cx, bottom}},
        {"imgCenterTop", &m_pImgCenterTop, {cx, top}},
        {"imgCenter", &m_pImgCenter, {cx, cy}},
    };
    for (const auto& pin : pins) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(m_pRootNode->getChildByName(pin.name));
        if (image) {
            image->setPosition(pin.position);
            image->setCascadeOpacityEnabled(true);
        }
        *pin.member = image;
    }
}

void BaseView::onEnter(ViewData data)
{
    if (data.m_pView)
        ViewMgr::getInstance()->addView(data);
    TKGameLayer::onEnter();
}

void BaseView::onAddLocalEventListener(const std::string& name,
                                       const std::function<void(eng::EventCustom*)>& callback)
{
    eng::EventListenerCustom* listener = dispatcher()->addCustomEventListener(name, callback);
    auto it = m_mapLocalEventListener.find(name);
    if (it == m_mapLocalEventListener.end()) {
        m_mapLocalEventListener.emplace(name, listener);
        return;
    }
    dispatcher()->removeEventListener(it->second);
    it->second = listener;
}

void BaseView::onRemoveLocalLogicEventListener()
{
    eng::Director* director = eng::Director::peekInstance();
    if (director && director->getEventDispatcher())
        for (auto& entry : m_mapLocalEventListener)
            director->getEventDispatcher()->removeEventListener(entry.second);
    m_mapLocalEventListener.clear();
}

void BaseView::StartRequestTimer(int seconds)
{
    m_bRequestPending = true;
    KillTimer(kRequestTimerId);
    SetTimer(kRequestTimerId, static_cast<float>(seconds), 1);
    eng::log(" LoginLayer::StartRequestTimer    time[%d]",
             static_cast<int>(eng::Clock::getInstance().nowSeconds()));
}

void BaseView::OnTimer(int id)
{
    if (id != kRequestTimerId)
        return;
    m_bRequestPending = false;
    BaseFunc::getInstance()->unBlockUI();
    SceneServices& services = SceneServices::Get();
    if (services.cancelAllAsyncRequest)
        services.cancelAllAsyncRequest(this);
    else if (TKWebClient::hasInstance())
        TKWebClient::shareWebClient()->AsyncTKGameLayerDestory(this);
    BaseLogic::getInstance()->ShowToast("Request time out");
}

void BaseView::CallBackAsyncHttpRes(char* reply, int length, char*, int msgType, int transportCode)
{
    KillTimer(kRequestTimerId);
    m_bRequestPending = false;
    if (transportCode != 0)
        return;
    // A reply shorter than its result code is an error reply without text.
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    const bool complete = reader.has(0, 4);
    const int code = complete ? reader.i32(0) : kShortReplyCode;
    if (code == 0)
        return;
    const std::string text = complete ? reader.text(4, reader.size() - 4) : std::string();
    BaseFunc::getInstance()->unBlockUI();
    if (code == kLoginAgainCode)
        ShowLoginAgainBox(text);
    else if (m_bShowErrorToast)
        BaseLogic::getInstance()->ShowToast(text + " Code[" + std::to_string(code) + "]");
    FormatLog("HttpConnFail  MsgType[" + std::to_string(msgType) + "]:code[" + std::to_string(code) + "]" + text);
}

void BaseView::ShowLoginAgainBox(const std::string& text)
{
    SceneServices& services = SceneServices::Get();
    if (!services.showMessage) {
        FormatLog("message: " + text);
        return;
    }
    const MsgBoxAction toLogin = [] {
        if (GameSceneBase::m_pGameScene)
            GameSceneBase::m_pGameScene->ShowLoginLayer();
    };
    services.showMessage(1, text, GameSceneBase::m_pGameScene, toLogin, MsgBoxAction(), "TIP", "Cancel", "Confirm",
                         kTopZOrder, MsgBoxAction(), "Custom Service");
}

void BaseView::ForgetLayout()
{
    m_pRootNode = nullptr;
    for (eng::ui::ImageView** edge : {&m_pImgLeftTop, &m_pImgLeftMiddle, &m_pImgLeftBottom, &m_pImgRightTop,
                                      &m_pImgRightMiddle, &m_pImgRightBottom, &m_pImgCenterBottom, &m_pImgCenterTop,
                                      &m_pImgCenter})
        *edge = nullptr;
}

void BaseView::onExit()
{
    TKGameLayer::onExit();
    onRemoveLocalLogicEventListener();
    if (TKWebClient::hasInstance())
        TKWebClient::shareWebClient()->AsyncTKGameLayerDestory(this);
}
