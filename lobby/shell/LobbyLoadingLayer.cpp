#include "lobby/shell/LobbyLoadingLayer.h"

#include <algorithm>
#include <cstdio>

#include "backend/HttpMgr.h"
#include "engine/2d/Director.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/BaseView.h"

namespace {
constexpr float kMaxBarWindow = 1680;
constexpr float kBarShare = 0.65f;
constexpr float kBarHeight = 16;

template <typename T>
T* widgetOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

float windowWidth() { return eng::Director::getInstance()->getWinSize().width; }
} // namespace

LobbyLoadingLayer::LobbyLoadingLayer()
{
    init();
    TKLoadingBase::SetProNum(0);
    SetLoadTimeGap(0.05f);
    SetLimitTime(0);
}

void LobbyLoadingLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyLoadingLayer::onEnter()
{
    FormatLog("onEnter");
    TKGameLayer::onEnter();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::ui::Layout* shield = eng::ui::Layout::create();
    shield->setName("touchShield");
    shield->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    shield->setBackGroundColor(eng::Color3B(0, 0, 0));
    shield->setBackGroundColorOpacity(0);
    shield->setContentSize(win);
    shield->setTouchEnabled(true);
    addChild(shield, kTopZOrder);

    if (!eng::Files::getInstance()->isFileExist(kLayout)) {
        FormatLog(std::string(kLayout) + " is Lost !");
        return;
    }
    m_pRootNode = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRootNode)
        return;
    m_pRootNode->setName("rootNode");
    m_pRootNode->setPosition(win.width / 2 - BaseView::s_designSize.width / 2, 0);
    addChild(m_pRootNode);

    if (auto* bg = widgetOf<eng::ui::ImageView>(m_pRootNode, "imgBg")) {
        if (!BaseFunc::ChangeImageByDownloadRes(bg, "login_bg.jpg"))
            bg->loadTexture("images/login_common/login_bg.jpg");
        bg->ignoreContentAdaptWithSize(false);
        bg->setContentSize(BaseView::s_maxSize);
    }
    if (auto* version = widgetOf<eng::ui::Text>(m_pRootNode->getChildByName("imgRightBottom"), "txtVersion")) {
        char text[50];
        std::snprintf(text, sizeof text, "v%s", BaseFunc::getShowVersion().c_str());
        version->setString(text);
    }
    eng::Node* center = m_pRootNode->getChildByName("imgCenterBottom");
    m_pTxtLoading = widgetOf<eng::ui::Text>(center, "txtLoading");
    auto* frame = widgetOf<eng::ui::ImageView>(center, "imgLoadingBg");
    m_pImgBar = widgetOf<eng::ui::ImageView>(frame, "imgLoadingBar");
    if (frame) {
        frame->ignoreContentAdaptWithSize(false);
        frame->setContentSize(
            eng::Size(std::min(win.width, kMaxBarWindow) * kBarShare, frame->getContentSize().height));
        m_pBarHead = eng::spine::SkeletonAnimation::createWithBinaryFile("lobby/eff_spine_a_bar.skel",
                                                                       "lobby/eff_spine_a_bar.atlas", 1);
        if (m_pBarHead) {
            m_pBarHead->setName("barHead");
            m_pBarHead->setPosition(0, 19.5f);
            frame->addChild(m_pBarHead, 10);
            m_pBarHead->setAnimation(0, "animation", true);
        }
    }
    CallBackAniStart();
}

void LobbyLoadingLayer::onExit()
{
    TKLoadingBase::onExit();
    // The layer's leave step removed every child.
    m_pRootNode = nullptr;
    m_pTxtLoading = nullptr;
    m_pImgBar = nullptr;
    m_pBarHead = nullptr;
}

float LobbyLoadingLayer::FullBarWidth()
{
    const float win = windowWidth();
    return win < kMaxBarWindow ? win * kBarShare - 15 : 1077;
}

void LobbyLoadingLayer::SetProNum(int progress)
{
    // Values outside 0..100 show as their bound.
    const int shown = std::max(0, std::min(progress, 100));
    const float width = FullBarWidth() * static_cast<float>(shown) / 100;
    char text[32];
    std::snprintf(text, sizeof text, "Loading...%d%%", shown);
    if (m_pImgBar) {
        m_pImgBar->ignoreContentAdaptWithSize(false);
        m_pImgBar->setContentSize(eng::Size(width, kBarHeight));
    }
    if (m_pBarHead)
        m_pBarHead->setPositionX(width);
    if (m_pTxtLoading)
        m_pTxtLoading->setString(text);
    TKLoadingBase::SetProNum(progress);
}

void LobbyLoadingLayer::SendGetGameListReq()
{
    FormatLog("SendGetGameListReq");
    HttpMgr::getInstance()->SendGetGameListReq();
}
