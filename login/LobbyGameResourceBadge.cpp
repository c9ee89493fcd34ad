#include "login/LobbyGameResourceBadge.h"

#include "backend/HttpMgr.h"
#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLogic.h"

namespace {

const eng::Size kMaskSize(212, 200);
const eng::Rect kMaskCaps(40, 38, 1, 1);

// A missing frame still gives a node to hang the parts on.
eng::Sprite* FrameSprite(const char* frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

} // namespace

LoadingProcessLayer* LoadingProcessLayer::create()
{
    auto* layer = new LoadingProcessLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void LoadingProcessLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    BuildParts();
    if (m_bShow)
        ShowProcessBar();
}

void LoadingProcessLayer::BuildParts()
{
    if (m_pMask)
        return;
    AddPlist(kPlist);
    m_pMask = eng::Scale9Sprite::createWithSpriteFrameName(kMaskFrame, kMaskCaps);
    if (!m_pMask)
        m_pMask = eng::Scale9Sprite::create();
    m_pMask->setPreferredSize(kMaskSize);
    m_pMask->setVisible(false);
    addChild(m_pMask);
    const eng::Vec2 middle(kMaskSize.width / 2, kMaskSize.height / 2);

    m_pLabel = eng::Label::createWithBitmapFont(kFont, "0%");
    if (!m_pLabel)
        m_pLabel = eng::Label::createWithSystemFont("0%", "", 24);
    m_pLabel->setPosition(middle);
    m_pMask->addChild(m_pLabel);

    eng::Sprite* background = FrameSprite("common_download_progress_bg.png");
    background->setPosition(middle);
    m_pMask->addChild(background);

    m_pProgress = eng::ProgressTimer::create(FrameSprite("common_download_progress.png"));
    m_pProgress->setType(eng::ProgressTimer::Type::RADIAL);
    m_pProgress->setPercentage(static_cast<float>(m_iProcess));
    m_pProgress->setPosition(middle);
    m_pMask->addChild(m_pProgress);

    m_pBtnClose = eng::ui::Button::create("images/null.png");
    m_pBtnClose->setScale9Enabled(true);
    m_pBtnClose->setContentSize(kMaskSize);
    m_pBtnClose->setPosition(middle);
    m_pBtnClose->setZoomScale(0.08f);
    m_pBtnClose->setVisible(false);
    m_pBtnClose->addClickEventListener([this](eng::Ref* sender) { onBtnCancel(sender); });
    m_pMask->addChild(m_pBtnClose);
}

void LoadingProcessLayer::ShowProcessBar()
{
    m_bShow = true;
    if (!isRunning() || !m_pMask)
        return;
    m_pMask->setVisible(true);
    m_pProgress->setVisible(true);
    if (m_closeAction)
        m_pBtnClose->setVisible(m_bCloseEnabled);
}

void LoadingProcessLayer::SetProcess(int percent)
{
    m_iProcess = percent;
    if (isRunning() && m_pProgress)
        m_pProgress->setPercentage(static_cast<float>(percent));
}

void LoadingProcessLayer::SetCloseCallBack(bool enabled, std::function<void()> action)
{
    m_bCloseEnabled = enabled;
    m_closeAction = std::move(action);
}

void LoadingProcessLayer::SetShowText(std::string) { BaseFunc::getInstance()->BlockUI(100); }

void LoadingProcessLayer::onBtnCancel(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    LobbyLogic* logic = LobbyLogic::getInstance();
    const long long seconds = static_cast<long long>(eng::Clock::getInstance().nowTimeT()) - logic->m_iDownloadStartTime;
    HttpMgr::getInstance()->SendBehaviourLog("room_select", 13, logic->m_EnterGameInfo.iGameID, logic->m_iDownloadRoomID,
                                             4, std::to_string(static_cast<int>(seconds)).c_str(), "", "", "", "");
    // The action may remove the download layer and this badge with it.
    eng::RefPtr<LoadingProcessLayer> hold(this);
    const std::function<void()> action = m_closeAction;
    if (action)
        action();
}
