#include "scene/BasePopView.h"

#include "engine/2d/Director.h"
#include "engine/2d/actions/Actions.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

namespace {
eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// A full-window black layout that takes every touch; its node opacity is `opacity`.
eng::ui::Layout* touchTaker(uint8_t opacity)
{
    auto* layout = BaseFunc::createColorSprite(eng::Color4B(0, 0, 0, 255));
    layout->setOpacity(opacity);
    layout->setTouchEnabled(true);
    return layout;
}

uint8_t opacityOf(int value) { return static_cast<uint8_t>(std::max(0, std::min(255, value))); }
} // namespace

BasePopView::BasePopView(bool keepLandscape) : BaseView(keepLandscape) {}

eng::Node* BasePopView::loadCsb(const std::string& path)
{
    if (!eng::Files::getInstance()->isFileExist(path)) {
        FormatLog(path + " is Lost !");
    } else {
        ShowSplash(true);
        if (eng::Node* root = eng::LayoutLoader::createNode(path)) {
            root->setName("rootNode");
            root->setPosition(-s_designSize.width / 2, -s_designSize.height / 2);
            m_pContentNode->addChild(root);
            m_pRootNode = root;
        }
    }
    initBaseUI();
    return m_pRootNode;
}

void BasePopView::ShowSplash(bool show)
{
    const eng::Size win = winSize();
    if (!m_pSplash) {
        m_pSplash = touchTaker(opacityOf(m_iSplashOpacity));
        m_pSplash->setName("splash");
        addChild(m_pSplash, -1);
    }
    if (!m_pContentNode) {
        m_pContentNode = eng::Node::create();
        m_pContentNode->setName("contentNode");
        m_pContentNode->setCascadeOpacityEnabled(true);
        m_pContentNode->setPosition(win.width / 2, win.height / 2);
        addChild(m_pContentNode);
    }
    m_pSplash->setOpacity(show ? opacityOf(m_iSplashOpacity) : 0);
}

void BasePopView::onEnter() { onEnter(static_cast<ViewData*>(nullptr)); }

void BasePopView::onEnter(ViewData*)
{
    BaseView::onEnter(ViewData());
    if (m_bAnimated) {
        AudioMgr::PlayPopLayerSound(m_iPopSoundType);
        ShowSplash(false);
        m_pSplash->setOpacity(0);
        m_pSplash->runAction(eng::FadeTo::create(kAniTime, opacityOf(m_iSplashOpacity)));
        m_pContentNode->setOpacity(0);
        m_pContentNode->setScale(0.7f);
        m_pContentNode->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::FadeIn::create(kAniTime), eng::ScaleTo::create(kAniTime, 1.05f)),
            eng::ScaleTo::create(0.1f, 1.0f), eng::CallFunc::create([this] { CallbackAppearFinished(); })));
    }
    if (m_bKeepLandscape && GameSceneBase::m_iGameOrientation == 1 && m_pContentNode)
        m_pContentNode->setRotation(90);
}

void BasePopView::NotifyLobby()
{
    if (!m_bNotifyLobbyOnClose)
        return;
    if (SceneServices::Get().lobbyEvent)
        SceneServices::Get().lobbyEvent(0);
}

void BasePopView::CloseLayer(bool animated)
{
    if (!isRunning())
        return;
    if (!animated) {
        NotifyLobby();
        runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create(true)));
        return;
    }
    auto* blocker = touchTaker(0);
    blocker->setName("closeBlocker");
    addChild(blocker, kTopZOrder);
    if (m_pSplash)
        m_pSplash->runAction(eng::FadeOut::create(kAniTime));
    if (!m_pContentNode) {
        runAction(eng::Sequence::create(eng::DelayTime::create(kAniTime), eng::CallFunc::create([this] {
                                            NotifyLobby();
                                            removeFromParent();
                                        })));
        return;
    }
    m_pContentNode->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeOut::create(kAniTime), eng::ScaleTo::create(kAniTime, 0.85f)),
        eng::CallFunc::create([this] {
            NotifyLobby();
            removeFromParent();
        })));
}

void BasePopView::onExit()
{
    BaseView::onExit();
    m_pContentNode = nullptr;
    m_pSplash = nullptr;
}
