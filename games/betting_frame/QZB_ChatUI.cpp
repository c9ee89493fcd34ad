/*
 * Shows the chat window with its list of quick texts and passes the chosen text or face to the
 * game's view. A tap on a row goes through selectedItemEvent and Send to the window's
 * CallBackSendChatStr, which asks the owner for permission, sends and closes the window. Send also
 * starts a cool-down during which further texts are dropped. The rows are built on entry from
 * QZB_ChatData, so its quick texts must be loaded before the window is shown.
 */
#include "games/betting_frame/QZB_ChatUI.h"

#include <cstring>
#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/events/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/BaseGlobal.h"
#include "framework/TKRemoveChildManage.h"
#include "games/betting_frame/QZBIGameCallBack.h"

namespace ns_bgame_qz_game {

namespace {
using Res = eng::ui::Widget::TextureResType;
} // namespace

// ---------------------------------------------------------------- chat window

QZB_ChatUI* QZB_ChatUI::CreateView(QZBIGameCallBack* owner)
{
    auto* view = new QZB_ChatUI(owner);
    view->init();
    view->autorelease();
    return view;
}

void QZB_ChatUI::onEnter()
{
    TKGameLayer::onEnter();
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    if (m_pBackground)
        return;
    // The sheet is loaded first: the background here and the separator in each row are frames
    // looked up by name.
    AddPlist("bandar_chat_ui.plist");
    m_pBackground = eng::ui::ImageView::create("Bandar_cpbq_bg.png", Res::PLIST);
    m_pBackground->setName("imgChatBg");
    m_pBackground->setScale9Enabled(true);
    m_pBackground->ignoreContentAdaptWithSize(false);
    // The width is fixed, while the height stays that of the picture.
    m_pBackground->setContentSize(eng::Size(kWidth, m_pBackground->getVirtualRendererSize().height));
    addChild(m_pBackground);
    m_pQuickTexts = QZB_ChatQuickTextUI::CreateView(this, eng::Size(370, 490));
    m_pQuickTexts->setPosition(20, 12);
    m_pBackground->addChild(m_pQuickTexts);
}

void QZB_ChatUI::onExit()
{
    TKGameLayer::onExit(); // removes the background and the list on it
    m_pBackground = nullptr;
    m_pQuickTexts = nullptr;
}

bool QZB_ChatUI::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    if (m_pBackground && !m_bHoldOpen) {
        // The bounding box is in the coordinates of the background's parent, so the touch is
        // converted to that space and not to the background's own.
        const eng::Vec2 point = m_pBackground->getParent()->convertToNodeSpace(touch->getLocation());
        if (!m_pBackground->getBoundingBox().containsPoint(point))
            Close();
    }
    // Claims the touch whether it fell inside or outside the window, including the one that closes
    // it.
    return true;
}

void QZB_ChatUI::Close()
{
    if (getParent())
        TKRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
}

// The text comes by value, so terminating it here, or a change the owner makes through the
// pointer, leaves the stored quick text as it was. An empty text is ignored and the window stays
// open.
void QZB_ChatUI::CallBackSendChatStr(B_ChatTextInfo text)
{
    text.szText[sizeof text.szText - 1] = '\0';
    if (text.szText[0] == '\0')
        return;
    if (m_pOwner) {
        // The owner refuses by setting ok to 0. The default callback leaves it at 1, so a view
        // that doesn't override it permits the text. The window closes after a refusal too.
        int ok = 1;
        m_pOwner->CallBackIfCanSendQuickChat(ok, text.szText);
        if (ok)
            m_pOwner->CallBackSendQuickChat(text.iSoundIndex, text.iSoundIndex, text.szText);
    }
    Close();
}

void QZB_ChatUI::CallBackSendFace(int face)
{
    // A negative face is ignored and leaves the window open.
    if (face < 0)
        return;
    if (m_pOwner)
        m_pOwner->CallBackSendMyFace(face);
    Close();
}

// Masks each listed word in place with two asterisks, whatever the word's length: with "abcd"
// listed, "xabcdy" becomes "x**y". The words are those loaded by LoadLocalSensitiveText; with none
// loaded the text keeps its content.
void QZB_ChatUI::ReplaceSensitiveText(char* text, int size)
{
    if (!text || size <= 0)
        return;
    // The length is bounded by size, so a buffer without a terminator is not read past its end.
    std::string result(text, strnlen(text, static_cast<std::size_t>(size)));
    for (const std::string& word : QZB_ChatData::getInstance()->GetSensitiveWords()) {
        // An empty word matches at every position, and each replacement would lengthen the text,
        // so the search would never end.
        if (word.empty())
            continue;
        // The search resumes behind the two asterisks just written, so a listed word that itself
        // contains an asterisk cannot match its own mask again and again.
        for (std::size_t at = result.find(word); at != std::string::npos; at = result.find(word, at + 2))
            result.replace(at, word.size(), "**");
    }
    std::memset(text, 0, static_cast<std::size_t>(size));
    // One-byte words make the text longer, so the result may outgrow the buffer. At most size - 1
    // bytes are copied, and the zeroed last byte ends the string.
    std::memcpy(text, result.data(), std::min(result.size(), static_cast<std::size_t>(size - 1)));
}

// ---------------------------------------------------------------- quick-text list

QZB_ChatQuickTextUI* QZB_ChatQuickTextUI::CreateView(QZB_ChatUI* chat, eng::Size size)
{
    auto* view = new QZB_ChatQuickTextUI(chat, size);
    view->init();
    view->autorelease();
    return view;
}

void QZB_ChatQuickTextUI::onEnter()
{
    TKGameLayer::onEnter();
    if (m_pList)
        return;
    m_pList = eng::ui::ListView::create();
    m_pList->setName("listQuickText");
    m_pList->setContentSize(m_stSize);
    m_pList->setAnchorPoint(eng::Vec2(0, 0));
    m_pList->setPosition(eng::Vec2(0, 0));
    m_pList->setTouchEnabled(true);
    m_pList->setBounceEnabled(true);
    m_pList->setScrollBarEnabled(false);
    // A ninth of the list's height per row: at 490 high, a row is about 54.
    const eng::Size row(m_stSize.width, m_stSize.height / 9);
    const std::vector<B_ChatTextInfo>& texts = QZB_ChatData::getInstance()->GetQuickTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        eng::ui::Layout* line = eng::ui::Layout::create();
        line->setContentSize(row);
        line->setName("rowQuickText" + std::to_string(i));
        JXChat_QuickTextSliderItem* item =
            JXChat_QuickTextSliderItem::CreateItem(eng::Size(row.width - 10, row.height), this);
        item->SetText(texts[i]);
        item->setAnchorPoint(eng::Vec2(0, 1));
        item->setTag(kItemTag);
        line->addChild(item);
        eng::ui::Button* button = eng::ui::Button::create();
        button->setName("btnQuickText");
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(row);
        button->setPosition(eng::Vec2(row.width / 2, row.height / 2));
        // The listener keeps the index and not a pointer to the text, since reloading the quick
        // texts would leave such a pointer dangling.
        const long index = static_cast<long>(i);
        button->addClickEventListener([this, index](eng::Ref*) { selectedItemEvent(index); });
        line->addChild(button);
        m_pList->pushBackCustomItem(line);
    }
    addChild(m_pList);
}

void QZB_ChatQuickTextUI::onExit()
{
    TKGameLayer::onExit(); // removes the list and stops the cool-down timer
    m_pList = nullptr;
    // The timer that would end the cool-down is gone, so the flag is cleared here; otherwise the
    // list could refuse every text after the next entry.
    m_bCoolingDown = false;
}

void QZB_ChatQuickTextUI::OnTimer(int id)
{
    if (id == kCoolDownTimer) {
        // Killed at its first firing, so one accepted text leads to at most one OnTimerQuickChat.
        KillTimer(kCoolDownTimer);
        OnTimerQuickChat();
    }
}

void QZB_ChatQuickTextUI::Send(const B_ChatTextInfo& text)
{
    if (!m_pChat || m_bCoolingDown)
        return;
    // Set before the call below, which closes the window and may bring this list's onExit. Setting
    // the flag afterwards could undo the reset made there.
    m_bCoolingDown = true;
    SetTimer(kCoolDownTimer, kCoolDown, 1);
    m_pChat->CallBackSendChatStr(text);
}

void QZB_ChatQuickTextUI::selectedItemEvent(long index)
{
    const std::vector<B_ChatTextInfo>& texts = QZB_ChatData::getInstance()->GetQuickTexts();
    // The range is checked against the current texts, which may have been reloaded with fewer
    // entries since the rows were built.
    if (index == m_iLastSelected || index < 0 || index >= static_cast<long>(texts.size()))
        return;
    m_iLastSelected = index;
    Send(texts[static_cast<std::size_t>(index)]);
}

// Skips the check against the last selected row but shares the cool-down with selectedItemEvent.
void QZB_ChatQuickTextUI::CallBackSliderItemSelected(const B_ChatTextInfo& text, int) { Send(text); }

// ---------------------------------------------------------------- one row

JXChat_QuickTextSliderItem* JXChat_QuickTextSliderItem::CreateItem(eng::Size size, QZB_ChatQuickTextUI* list)
{
    auto* item = new JXChat_QuickTextSliderItem(size, list);
    item->init();
    item->autorelease();
    item->setContentSize(size);
    return item;
}

void JXChat_QuickTextSliderItem::onEnter()
{
    TKGameLayer::onEnter();
    if (m_pLabel)
        return;
    // The label reads the text as a C string on entry, so the end is forced first, and the text
    // must be set before the row enters the scene.
    m_stText.szText[sizeof m_stText.szText - 1] = '\0';
    m_pLabel = eng::Label::createWithSystemFont(m_stText.szText, "Arial", 22);
    m_pLabel->setColor(eng::Color3B(228, 187, 117));
    m_pLabel->setHorizontalAlignment(eng::TextHAlignment::LEFT);
    m_pLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pLabel->setPosition(0, m_stSize.height / 2);
    // In a list 370 wide the item is 360 wide, which leaves 350 for the text.
    BaseGlobal::CutTTFWidth(m_pLabel, m_stSize.width - 10);
    addChild(m_pLabel);
    if (eng::Sprite* line = eng::Sprite::createWithSpriteFrameName("Bandar_cpbq_xian1.png")) {
        line->setAnchorPoint(eng::Vec2(0, 0));
        const float width = line->getContentSize().width;
        // Guards the division. A line picture 180 wide in an item 360 wide is stretched by 2.
        if (width > 0)
            line->setScaleX(m_stSize.width / width);
        addChild(line);
    }
}

void JXChat_QuickTextSliderItem::onExit()
{
    TKGameLayer::onExit(); // removes the label and the line
    m_pLabel = nullptr;
}

} // namespace ns_bgame_qz_game
