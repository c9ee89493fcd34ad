/*
 * Shows short text bubbles that rise, wait and remove themselves, several at a time if calls come
 * quickly. One lazily made object owns a root node, which it retains so that the root outlives the
 * scene it hangs on. Each show first moves that root to the current game scene, then hangs a new
 * bubble under it. destroyInstance detaches and releases the root, and a later getInstance starts
 * afresh.
 */
#include "lobby/shell/LobbyToast.h"

#include <algorithm>
#include <new>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/GameSceneBase.h"

LobbyToast* LobbyToast::m_sharedLobbyToast = nullptr;

namespace {
eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
const eng::Color4B kTextColor(239, 221, 255, 255);
} // namespace

LobbyToast* LobbyToast::getInstance()
{
    if (!m_sharedLobbyToast) {
        // Without memory this yields null instead of throwing, so getInstance can return null.
        m_sharedLobbyToast = new (std::nothrow) LobbyToast();
        if (m_sharedLobbyToast)
            m_sharedLobbyToast->onEnter();
    }
    return m_sharedLobbyToast;
}

void LobbyToast::destroyInstance()
{
    LobbyToast* toast = m_sharedLobbyToast;
    // Cleared before the teardown, so nothing reached from onExit or the destructor can pick up
    // the dying object.
    m_sharedLobbyToast = nullptr;
    if (!toast)
        return;
    toast->onExit();
    delete toast;
}

LobbyToast::~LobbyToast()
{
    if (m_pRoot)
        m_pRoot->release();
}

void LobbyToast::onEnter() { initBaseInfo(); }

void LobbyToast::initBaseInfo()
{
    m_strLastText.clear();
    if (!m_pRoot) {
        m_pRoot = eng::Node::create();
        // Balanced by the release in the destructor; without it, removeFromParent in AttachRoot
        // could free the root just before it is added again.
        m_pRoot->retain();
        m_pRoot->setCascadeOpacityEnabled(true);
    }
    m_pRoot->setPosition(winSize().width / 2, winSize().height / 2);
    AttachRoot();
}

void LobbyToast::AttachRoot()
{
    eng::Node* scene = GameSceneBase::m_pGameScene;
    // With no scene yet the root stays detached, and the next show tries again.
    if (!m_pRoot || !scene || m_pRoot->getParent() == scene)
        return;
    m_pRoot->removeFromParent();
    scene->addChild(m_pRoot, kZOrder);
}

void LobbyToast::onExit()
{
    m_strLastText.clear();
    if (m_pRoot)
        m_pRoot->removeFromParent();
}

void LobbyToast::FormatLog(const std::string& text) { LobbyFormatLog("views", "LobbyToast", text); }

void LobbyToast::show(const std::string& text, int)
{
    FormatLog("show " + text);
    m_strLastText = text;
    if (!m_pRoot)
        initBaseInfo();
    AttachRoot();
    const eng::Size win = winSize();
    // Centred anew on each show, so a changed window size is picked up.
    m_pRoot->setPosition(win.width / 2, win.height / 2);

    eng::Scale9Sprite* bubble =
        eng::Scale9Sprite::createWithSpriteFrameName(kBubbleFrame, eng::Rect(36, 36, 1, 1));
    if (!bubble)
        bubble = eng::Scale9Sprite::create(); // the frame is missing: an empty bubble still shows the text
    bubble->setScale9Enabled(true);
    bubble->setCascadeOpacityEnabled(true);
    bubble->setName("toastBg");
    m_pRoot->addChild(bubble);

    eng::Label* label = eng::Label::createWithSystemFont("", "", 30);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setTextColor(kTextColor);
    label->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    label->setName("txtDesc");
    bubble->addChild(label);
    label->setString(text);

    // Measured on one line first, because the wrap decision needs the natural width. On a 1000
    // wide window the limit is 700: a text of 800 by 36 becomes 700 by 2 * 36 + 52 = 124, in a
    // bubble of 760 by 140. A text of 300 by 36 keeps its size and gets a bubble of 360 by 76, the
    // minimum height.
    eng::Size size = label->getContentSize();
    const float limit = 0.7f * win.width;
    if (size.width > limit) {
        size.width = limit;
        size.height = 2 * size.height + 52;
        label->setMaxLineWidth(limit);
        label->setDimensions(limit, size.height);
    }
    bubble->setContentSize(eng::Size(size.width + 60, std::max(size.height + 16, 76.0f)));
    const eng::Size bubbleSize = bubble->getContentSize();
    label->setPosition(bubbleSize.width / 2, bubbleSize.height / 2 + 10);

    bubble->setOpacity(0);
    // Fade and rise run together, so the bubble lives 0.3 + 2.0 = 2.3 seconds and then leaves the
    // root.
    bubble->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeIn::create(0.15f), eng::MoveBy::create(0.3f, eng::Vec2(0, 40))),
        eng::DelayTime::create(2.0f), eng::RemoveSelf::create(true)));
}
