/*
 * Runs the life of a timed message box: BeginShow attaches the layer to a running holder and
 * starts a one-second timer, OnTimer counts down, and CloseGameWordTips takes the layer off again.
 * A derived class calls BeginShow first and builds its box only when that returns true. BreakText
 * and FadeBoxIn help with that box. Owner, holder and box are plain pointers that onExit clears,
 * so each show has to store them anew.
 */
#include "games/table_frame/TableWordTips.h"

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "framework/BaseGlobal.h"

namespace {
constexpr float kFadeIn = 0.1f;
constexpr float kFadeOut = 0.2f;
} // namespace

TableWordTips::TableWordTips(float maxWidth, float fontSize)
    : TKGameLayer(nullptr), m_fMaxWidth(maxWidth), m_fFontSize(fontSize)
{
}

eng::Size TableWordTips::LabelSize(const std::string& text, float fontSize)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, kFont, fontSize);
    return label ? label->getContentSize() : eng::Size();
}

void TableWordTips::RemoveFromHolder()
{
    // Removal can run onExit, which clears m_pParent, so the holder is not used after this call.
    if (m_pParent && m_pParent->isRunning() && getParent() == m_pParent)
        m_pParent->removeChild(this, true);
    else if (getParent())
        removeFromParentAndCleanup(true);
    m_pBox = nullptr;
}

bool TableWordTips::BeginShow(TKGameLayer* owner, float seconds, eng::Vec2 position, int zOrder,
                              TKGameLayer* parent)
{
    // A box still on show is taken down before the new owner and parent are stored; done later,
    // onExit would wipe the new values.
    if (isRunning()) {
        KillTimer(kTimer);
        RemoveFromHolder();
    }
    m_pOwner = owner;
    m_pParent = parent ? parent : owner;
    if (!m_pParent) {
        eng::log("ERROR::%s without owner or parent", GetLogClassName());
        return false;
    }
    // The hook runs even when the holder turns out not to be running and the show is refused.
    OnHolderStored();
    if (!m_pParent->isRunning())
        return false;
    if (getParent())
        removeFromParentAndCleanup(true);
    m_pParent->addChild(this, zOrder);
    // Position (0, 0) means the middle of the window, converted to the holder's coordinates.
    if (position.x == 0 && position.y == 0) {
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        position = m_pParent->convertToNodeSpace(eng::Vec2(win.width / 2, win.height / 2));
    }
    setPosition(position);
    m_fSeconds = seconds;
    SetTimer(kTimer, 1.0f, -1);
    return true;
}

TableWordTips::Lines TableWordTips::BreakText(const std::string& text) const
{
    Lines out;
    const eng::Size one = LabelSize(text, m_fFontSize);
    out.lineHeight = one.height;
    out.oneWidth = one.width;
    // An explicit mark wins over the width: a marked text is cut only at its marks, even if a
    // piece is wider than the maximum.
    if (text.find(kLineMark) != std::string::npos) {
        BaseGlobal::CutString(out.lines, text, kLineMark);
        out.split = true;
    } else if (one.width > m_fMaxWidth) {
        BaseGlobal::CutString(out.lines, text, m_fMaxWidth, m_fFontSize, kFont);
        out.wrapped = true;
    } else {
        out.lines.push_back(text);
    }
    return out;
}

void TableWordTips::FadeBoxIn(eng::Node* content)
{
    if (content)
        content->setCascadeOpacityEnabled(true);
    // FadeBoxIn needs m_pBox to be set already; the cascade makes the box's children fade along
    // with it.
    m_pBox->setCascadeOpacityEnabled(true);
    m_pBox->setOpacity(0);
    m_pBox->runAction(eng::FadeIn::create(kFadeIn));
}

void TableWordTips::onExit()
{
    TKGameLayer::onExit();
    m_pParent = nullptr;
    m_pOwner = nullptr;
    m_pBox = nullptr;
}

void TableWordTips::OnTimer(int id)
{
    if (id != kTimer)
        return;
    m_fSeconds -= 1;
    // With 3 seconds the ticks leave 2, 1 and 0, and the third one closes. The small margin
    // absorbs float rounding.
    if (m_fSeconds < 0.005f) {
        KillTimer(kTimer);
        OnTimeUp();
    }
}

void TableWordTips::CloseGameWordTips(bool fade)
{
    // Stopped before the fade begins, so no further tick can start a second close while the box
    // fades.
    KillTimer(kTimer);
    if (fade && m_pBox) {
        m_pBox->runAction(eng::Sequence::create(eng::FadeOut::create(kFadeOut),
                                                eng::CallFunc::create([this] { CallFuncClose(); })));
        return;
    }
    if (m_pParent && m_pParent->isRunning())
        RemoveFromHolder();
}

void TableWordTips::CallFuncClose()
{
    if (m_pParent && m_pParent->isRunning())
        RemoveFromHolder();
}
