/*
 * Shows one shared text tip on whichever layer asks for it. A show call detaches the tip from its
 * old parent, adds it to the new one, starts a one-second countdown, cuts the text into lines and
 * builds a fresh panel that fades in. When the countdown runs out, the panel fades out and its
 * last action detaches the tip. The object itself outlives each showing, so fields such as the
 * panel and the seconds left carry over until the next call resets them.
 */
#include "games/congklak/Mancala_GameWordTips.h"

#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "framework/BaseGlobal.h"

namespace ns_mancala {

namespace {

Mancala_GameWordTips* g_pWordTips = nullptr;

eng::Label* Line(const std::string& text, float size)
{
    return eng::Label::createWithSystemFont(text, "Arial", size);
}

} // namespace

Mancala_GameWordTips* Mancala_GameWordTips::sharedGameWordTips()
{
    if (!g_pWordTips) {
        g_pWordTips = new Mancala_GameWordTips();
        g_pWordTips->init();
    }
    return g_pWordTips;
}

void Mancala_GameWordTips::destroyInstance()
{
    if (!g_pWordTips)
        return;
    Mancala_GameWordTips* tips = g_pWordTips;
    if (tips->getParent())
        tips->removeFromParent();
    // Cleared before the release, so the shared pointer never refers to an object being deleted.
    g_pWordTips = nullptr;
    tips->release();
}

Mancala_GameWordTips::Mancala_GameWordTips() = default;

Mancala_GameWordTips::~Mancala_GameWordTips()
{
    if (g_pWordTips == this)
        g_pWordTips = nullptr;
}

void Mancala_GameWordTips::ShowGameWordTips(const char* text, GameWordTipsType type, TKGameLayer* owner, float seconds,
                                            eng::Vec2 position, int zOrder, TKGameLayer* parent)
{
    // A node can have only one parent, so a tip still showing is detached first, and its old
    // countdown must not cut the new one short.
    if (getParent()) {
        KillTimer(kCountdownTimer);
        removeFromParent();
    }
    m_pOwner = owner;
    m_pParent = parent ? parent : owner;
    // The earlier tip is already gone at this point, even though no new one appears.
    if (!m_pParent || !m_pParent->isRunning())
        return;
    m_pParent->addChild(this, zOrder);
    // A position of (0, 0) asks for the middle of the window, converted to the parent's
    // coordinates; other positions are taken as parent coordinates already.
    if (position.x != 0 || position.y != 0) {
        setPosition(position);
    } else {
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        setPosition(m_pParent->convertToNodeSpace(eng::Vec2(window.width / 2, window.height / 2)));
    }
    m_fSeconds = seconds;
    SetTimer(kCountdownTimer, 1.0f, 0);

    const std::string words = text ? text : "";
    std::vector<std::string> lines;
    eng::Label* probe = Line(words, m_fFontSize);
    const float h = probe->getContentSize().height;
    // Marked breaks win over wrapping: text with "!@" is cut there and m_fWidth is not consulted.
    if (words.find("!@") != std::string::npos)
        BaseGlobal::CutString(lines, words, "!@");
    else if (probe->getContentSize().width > m_fWidth)
        BaseGlobal::CutString(lines, words, m_fWidth, m_fFontSize, "Arial");
    else
        lines.push_back(words);
    if (lines.empty())
        lines.push_back("");

    if (m_pPanel && m_pPanel->getParent())
        m_pPanel->removeFromParent();
    const char* picture = type == GAME_WORD_TIPS_ROBOT ? m_szRobotPanel : m_szPanel;
    m_pPanel.reset(eng::Scale9Sprite::createWithSpriteFrameName(picture));
    if (!m_pPanel)
        m_pPanel.reset(eng::Scale9Sprite::create());
    m_pPanel->setName(kPanelName);
    const float count = static_cast<float>(lines.size());
    const float width = m_pPanel->getContentSize().width;
    // Margins of 0.4 h above and below, and a step of 1.1 h per line. With h = 30 and three lines:
    // 24 + 30 + 66 = 120, with line tops at 108, 75 and 42.
    const float height = 0.8f * h + h + 1.1f * h * (count - 1);
    m_pPanel->setContentSize(eng::Size(width, height));
    addChild(m_pPanel.get());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        eng::Label* label = Line(lines[i], m_fFontSize);
        label->setName("Line" + std::to_string(i));
        label->setAnchorPoint(eng::Vec2(0.5f, 1));
        label->setColor(m_colour);
        label->setOpacity(200);
        label->setPosition(eng::Vec2(width / 2, height - 0.4f * h - 1.1f * h * static_cast<float>(i)));
        m_pPanel->addChild(label);
    }
    // Without the cascade the labels would stay visible while the panel fades.
    m_pPanel->setCascadeOpacityEnabled(true);
    m_pPanel->setOpacity(0);
    m_pPanel->runAction(eng::FadeIn::create(0.1f));
}

void Mancala_GameWordTips::OnTimer(int id)
{
    if (id != kCountdownTimer)
        return;
    m_fSeconds -= 1;
    // The margin absorbs float error: 3 seconds end on the third tick, and so do 2.5.
    if (m_fSeconds < 0.005f) {
        KillTimer(kCountdownTimer);
        CloseGameWordTips(true);
    }
}

void Mancala_GameWordTips::CloseGameWordTips(bool fade)
{
    KillTimer(kCountdownTimer);
    if (fade && m_pPanel) {
        m_pPanel->runAction(eng::Sequence::create(eng::FadeOut::create(0.2f),
                                                  eng::CallFunc::create([this] { CallFuncClose(); }), nullptr));
        return;
    }
    if (getParent())
        removeFromParent();
}

void Mancala_GameWordTips::CallFuncClose()
{
    if (getParent())
        removeFromParent();
}

} // namespace ns_mancala
