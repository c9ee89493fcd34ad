/*
 * Keeps one message box alive for the whole app and refills it for each message. showMessage
 * detaches the box if it is up, reloads the layout, stores the callbacks and attaches the box to
 * the given parent. A button handler runs a stored callback and then closes the box, unless that
 * callback has already shown another message. The show counter is how CloseAfter tells the two
 * cases apart. The static pointer's own reference keeps the object alive between messages.
 */
#include "lobby/shell/QZMessageBox.h"

#include <new>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLog.h"

QZMessageBox* QZMessageBox::s_pMessageBox = nullptr;

namespace {
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    // Gives null for a missing parent, a missing child or a child of another type, so a changed
    // layout costs a widget and not a crash.
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

void setText(eng::ui::TextBMFont* widget, const std::string& text)
{
    if (widget)
        widget->setString(text);
}

// The coordinates count only when move is true; otherwise the button keeps its place from the
// layout.
void place(eng::ui::Button* button, bool visible, float x = 0, float y = 0, bool move = false)
{
    if (!button)
        return;
    button->setVisible(visible);
    if (move)
        button->setPosition(eng::Vec2(x, y));
}
} // namespace

QZMessageBox::QZMessageBox() : BasePopView(false)
{
    init();
    m_bNotifyLobbyOnClose = false;
}

QZMessageBox* QZMessageBox::getInstance()
{
    if (!s_pMessageBox)
        s_pMessageBox = new QZMessageBox();
    // The reference from new is kept here until destroyInstance, so removing the box from a parent
    // does not free it.
    return s_pMessageBox;
}

void QZMessageBox::destroyInstance()
{
    QZMessageBox* box = s_pMessageBox;
    s_pMessageBox = nullptr;
    if (!box)
        return;
    box->removeFromParent();
    box->release();
}

void QZMessageBox::showMessage(int type, const std::string& text, eng::Node* parent, const Callback& confirm,
                               const Callback& cancel, const std::string& title, const std::string& leftText,
                               const std::string& rightText, int zOrder, const Callback& close,
                               const std::string& wideText)
{
    // Raised before anything else, so a handler still on the stack sees that a new message took
    // over.
    ++m_uShowCount;
    if (getParent()) {
        m_pParent = nullptr;
        stopAllActions();
        removeFromParent();
    }
    // A fresh copy of the layout each time.
    removeAllChildren();
    // These point into the children just removed, so they are cleared before loadCsb builds the
    // next copy.
    m_pContentNode = nullptr;
    m_pSplash = nullptr;
    m_pRootNode = nullptr;
    loadCsb(kLayout);
    BindLayout();

    m_pParent = parent;
    // Stored after the old box was detached, so the new message's callbacks replace the old ones
    // only once onExit is over.
    m_confirm = confirm;
    m_cancel = cancel;
    m_close = close;
    m_iMessageType = type;
    FormatLog(std::to_string(type));

    ArrangeButtons(type);
    setText(m_pTitle, title);
    setText(m_pLeftText, leftText);
    setText(m_pRightText, rightText);
    if (m_pContent)
        m_pContent->setString(text);
    setText(m_pWideText, wideText);
    // A null parent leaves the box filled but detached, and isShowing then gives false.
    if (parent)
        parent->addChild(this, zOrder);
}

void QZMessageBox::BindLayout()
{
    eng::Node* center = m_pImgCenter;
    m_pBtnLeft = childOf<eng::ui::Button>(center, "btnLeft");
    m_pBtnWide = childOf<eng::ui::Button>(center, "btnBigConfirm");
    m_pBtnRight = childOf<eng::ui::Button>(center, "btnRight");
    auto* close = childOf<eng::ui::Button>(center, "btnClose");
    m_pTitle = childOf<eng::ui::TextBMFont>(center, "textTitle");
    m_pContent = childOf<eng::ui::Text>(center, "txtContent");
    m_pLeftText = childOf<eng::ui::TextBMFont>(m_pBtnLeft, "txtLeft");
    m_pRightText = childOf<eng::ui::TextBMFont>(m_pBtnRight, "txtRight");
    m_pWideText = childOf<eng::ui::TextBMFont>(m_pBtnWide, "btnBigWord");
    // The wide button shares onBtnRight, so both run the confirm callback. Buttons missing from
    // the layout are skipped in the loop.
    const struct {
        eng::ui::Button* button;
        void (QZMessageBox::*handler)(eng::Ref*);
    } bindings[] = {{m_pBtnLeft, &QZMessageBox::onBtnLeft},
                    {m_pBtnRight, &QZMessageBox::onBtnRight},
                    {m_pBtnWide, &QZMessageBox::onBtnRight},
                    {close, &QZMessageBox::onBtnCloseClick}};
    for (const auto& binding : bindings) {
        if (!binding.button)
            continue;
        binding.button->SetScaleBtnNode(true);
        auto handler = binding.handler;
        binding.button->addClickEventListener([this, handler](eng::Ref* sender) { (this->*handler)(sender); });
    }
}

void QZMessageBox::ArrangeButtons(int type)
{
    switch (type) {
    case MESSAGE_TYPE_TWO_BUTTONS:
        place(m_pBtnLeft, true, -155, -119, true);
        place(m_pBtnRight, true, 148, -119, true);
        place(m_pBtnWide, false);
        break;
    case MESSAGE_TYPE_ONE_BUTTON:
        place(m_pBtnLeft, false);
        place(m_pBtnRight, true, 0, -119, true);
        place(m_pBtnWide, false);
        break;
    case MESSAGE_TYPE_WIDE:
    case MESSAGE_TYPE_WIDE2:
        place(m_pBtnLeft, false);
        place(m_pBtnRight, false);
        place(m_pBtnWide, true);
        break;
    // An unknown type keeps the visibility and positions that the freshly loaded layout has.
    default:
        break;
    }
}

bool QZMessageBox::Run(const Callback& callback)
{
    if (!callback)
        return false;
    callback(this);
    return true;
}

void QZMessageBox::CloseAfter(unsigned shownBefore)
{
    // A callback that showed the next message keeps it up.
    if (m_uShowCount != shownBefore)
        return;
    m_pParent = nullptr;
    CloseLayer(m_bCloseAnimated);
}

void QZMessageBox::onBtnLeft(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const unsigned shown = m_uShowCount;
    // Copies: a callback may replace the stored ones.
    const Callback confirm = m_confirm, cancel = m_cancel, close = m_close;
    // Left means cancel, with the close callback standing in when no cancel was given. For the
    // one-button type it means confirm.
    if (m_iMessageType == MESSAGE_TYPE_ONE_BUTTON)
        Run(confirm);
    else if (!Run(cancel))
        Run(close);
    CloseAfter(shown);
}

void QZMessageBox::onBtnRight(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const unsigned shown = m_uShowCount;
    // Copied because a callback that calls showMessage assigns m_confirm while it is still
    // running.
    const Callback confirm = m_confirm;
    Run(confirm);
    CloseAfter(shown);
}

void QZMessageBox::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const unsigned shown = m_uShowCount;
    const Callback confirm = m_confirm, cancel = m_cancel, close = m_close;
    // The first callback present wins: close, then cancel. Confirm runs only for the one-button
    // type, so dismissing a two-button or wide box never counts as a confirmation.
    if (!Run(close) && !Run(cancel) && m_iMessageType == MESSAGE_TYPE_ONE_BUTTON)
        Run(confirm);
    CloseAfter(shown);
}

void QZMessageBox::onEnter() { BasePopView::onEnter(static_cast<ViewData*>(nullptr)); }

void QZMessageBox::onExit()
{
    BasePopView::onExit();
    m_pParent = nullptr;
    m_bNotifyLobbyOnClose = false;
    // Back to the default for the next showing, since SetCloseAnimated applies to one showing
    // only.
    m_bCloseAnimated = true;
}

void QZMessageBox::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }
