/*
 * Fills and runs the chat panel. The constructor picks a layout by game id, and onEnter clones the
 * layout's row templates into an emote list and a quick text list, then opens on the emote page.
 * The tabs only switch which page is visible; a tap on an entry reports it through the callback
 * and removes the panel. Lookups go by node name from the root node and yield null when a node is
 * absent, so a layout lacking some part just loses that part.
 */
#include "games/table_frame/QZA_GameChat.h"

#include <algorithm>
#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "games/table_frame/QZChatData.h"
#include "games/table_frame/QZIGameCallBack.h"

// Shared by all panels and read when the rows are built, so a change shows only in a panel entered
// later.
int QZA_GameChat::m_iEmojiNums = 9;

namespace {
using Res = eng::ui::Widget::TextureResType;
constexpr float kOpenScale = 0.15f;
constexpr float kOpenTime = 1.0f / 6.0f;
constexpr float kLudoHeightCap = 1680;
constexpr float kLudoDrop = 524;

struct TabPictures {
    const char* emojiBg;
    const char* wordBg;
    const char* emojiIcon; // null: unchanged
    const char* wordIcon;
};
// By game kind and page: [ludo][emoji page].
const TabPictures kTabPictures[2][2] = {
    {{"Vudu_game_chat_tab3.png", "Vudu_game_chat_tab1.png", "Vudu_game_chat_icon03.png", "Vudu_game_chat_icon02.png"},
     {"Vudu_game_chat_tab1.png", "Vudu_game_chat_tab3.png", "Vudu_game_chat_icon04.png", "Vudu_game_chat_icon01.png"}},
    {{"ludo_details_chat02.png", "ludo_details_chat03.png", nullptr, nullptr},
     {"ludo_details_chat01.png", "ludo_details_chat04.png", nullptr, nullptr}},
};

std::string numbered(const char* format, int number)
{
    // Holds 63 characters and the terminator; longer results are cut. The format must take exactly
    // one int.
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

eng::Node* childOf(eng::Node* parent, const std::string& name)
{
    return parent ? parent->getChildByName(name) : nullptr;
}

void showFrame(eng::Node* node, const char* frame)
{
    // A null node or one that is not an image fails the cast and is left alone, so callers can
    // pass lookup results unchecked. The frame must already be in a loaded sheet.
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(node))
        if (frame)
            image->loadTexture(frame, Res::PLIST);
}

void makeClickable(eng::Node* node, int tag, const std::function<void(eng::Ref*)>& click)
{
    // The node must not be null. A plain node gets the tag but no click handler.
    node->setTag(tag);
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node)) {
        widget->setTouchEnabled(true);
        widget->addClickEventListener(click);
    }
}
} // namespace

QZA_GameChat::QZA_GameChat(int gameId) : BaseView(false), m_iGameID(gameId)
{
    // The game id is already set by the initialiser list, which IsLudo needs to choose the layout
    // here.
    init();
    loadCsb(IsLudo() ? kLudoLayout : kLayout);
}

QZA_GameChat* QZA_GameChat::create(int gameId)
{
    auto* chat = new QZA_GameChat(gameId);
    chat->autorelease();
    return chat;
}

bool QZA_GameChat::IsLudo() const { return m_iGameID == 107 || m_iGameID == 108; }

// Null once onExit has cleared the root, and everything that looks up through ItemChild then finds
// nothing.
eng::Node* QZA_GameChat::GetItemLayer() const { return childOf(m_pRootNode, "imgChatItemLayer"); }

eng::Node* QZA_GameChat::ItemChild(const std::string& name) const { return childOf(GetItemLayer(), name); }

void QZA_GameChat::onEnter()
{
    FormatLog("onEnter");
    BaseView::onEnter(ViewData());
    // The top layer finds an open panel by this name, both to close it and to avoid opening a
    // second one.
    setName(kName);
    // The sheet has to be loaded before initEmojiInfo, which shows its pictures by frame name.
    AddPlist(kEmojiSheet);
    initEmojiInfo();
    initWordInfo();
    eng::Node* items = GetItemLayer();
    if (items) {
        items->setScale(kOpenScale);
        items->runAction(eng::ScaleTo::create(kOpenTime, 1.0f));
        if (IsLudo()) {
            const float height = eng::Director::getInstance()->getWinSize().height;
            // A height of 1080 gives 540 - 524 = 16. From 1680 upwards the result stays at 316.
            items->setPositionY(std::min(height, kLudoHeightCap) * 0.5f - kLudoDrop);
        }
    }
    if (auto* emoji = dynamic_cast<eng::ui::Widget*>(ItemChild("btnEmoji")))
        emoji->addClickEventListener([this](eng::Ref* sender) { onClickBtnEmoji(sender); });
    if (auto* word = dynamic_cast<eng::ui::Widget*>(ItemChild("btnWord")))
        word->addClickEventListener([this](eng::Ref* sender) { onClickBtnWord(sender); });
    // Comes after the lists are filled and sets pages, buttons and pictures to one consistent
    // state, whatever the layout had visible.
    switchToggleBtn(true);
}

void QZA_GameChat::onExit()
{
    BaseView::onExit(); // removes the layout
    // The layout's nodes are gone by now, so the pointer is dropped to keep later lookups from
    // reaching them.
    m_pRootNode = nullptr;
}

std::string QZA_GameChat::GetEmojiImagePath(int index)
{
    if (index < 0 || index >= m_iEmojiNums)
        return std::string();
    return numbered("common_emote_%d.png", index);
}

bool QZA_GameChat::PreparePage(const char* page, const char* listName, const char* rowName,
                               eng::ui::ListView*& list, eng::ui::Widget*& row) const
{
    eng::Node* node = ItemChild(page);
    // The row template is a sibling of the list, not an item in it, so emptying the list leaves
    // the template in place for cloning.
    list = dynamic_cast<eng::ui::ListView*>(childOf(node, listName));
    row = dynamic_cast<eng::ui::Widget*>(childOf(node, rowName));
    if (!list || !row)
        return false;
    list->setScrollBarEnabled(false);
    // Clearing first means that filling the page again does not double its rows.
    list->removeAllItems();
    return true;
}

void QZA_GameChat::initEmojiInfo()
{
    eng::ui::ListView* list = nullptr;
    eng::ui::Widget* row = nullptr;
    if (!PreparePage("imgLayerEmoji", "lvEmoji", "itemEmojiLine", list, row))
        return;
    const int count = m_iEmojiNums;
    // Only full rows of three are built: 9 emotes give rows 0 to 2, and 10 give the same three
    // rows.
    for (int r = 0; count >= 3 && r < count / 3; ++r) {
        eng::ui::Widget* line = row->clone();
        for (int k = 0; k < 3; ++k) {
            // Row 1, cell 2 is emote 5, with tag 2005 and picture common_emote_5.png.
            const int index = 3 * r + k;
            eng::Node* cell = line->getChildByName(numbered("itemEmoji_%d", k));
            if (!cell)
                continue;
            const std::string picture = GetEmojiImagePath(index);
            if (!picture.empty()) {
                showFrame(childOf(childOf(cell, "imgEmojiBg"), "imgEmojiIcon"), picture.c_str());
                // The index is captured by value because the loop variables are gone when the tap
                // arrives.
                makeClickable(cell, kEmojiTagBase + index, [this, index](eng::Ref* sender) { onClickEmoji(sender, index); });
            }
            cell->setVisible(true);
        }
        line->setVisible(true);
        list->pushBackCustomItem(line);
    }
    // With fewer than 12 emotes the list itself takes no touches and does not scroll. The cells
    // have their own touch flag and still react.
    list->setTouchEnabled(count >= kScrollingEmojis);
}

void QZA_GameChat::initWordInfo()
{
    eng::ui::ListView* list = nullptr;
    eng::ui::Widget* row = nullptr;
    if (!PreparePage("imgLayerWord", "lvChatWord", "itemWord", list, row))
        return;
    const std::vector<ChatTextInfo>& texts = QZChatData::GetInstance()->m_vcChatText;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        eng::ui::Widget* line = row->clone();
        ChatTextInfo entry = texts[i];
        // Ends the text within its fixed array even if the data fills it completely. Working on a
        // copy leaves the shared list unchanged.
        entry.szText[sizeof(entry.szText) - 1] = 0;
        if (auto* text = dynamic_cast<eng::ui::Text*>(line->getChildByName("txtWord")))
            text->setString(entry.szText);
        // The line under the last text would separate it from nothing, so it is hidden.
        if (i + 1 == texts.size())
            if (eng::Node* separator = line->getChildByName("imgLine"))
                separator->setVisible(false);
        const int index = static_cast<int>(i);
        makeClickable(line, kWordTagBase + index, [this, index](eng::Ref* sender) { onClickWord(sender, index); });
        line->setVisible(true);
        list->pushBackCustomItem(line);
    }
}

void QZA_GameChat::switchToggleBtn(bool emoji)
{
    if (eng::Node* page = ItemChild("imgLayerEmoji"))
        page->setVisible(emoji);
    if (eng::Node* page = ItemChild("imgLayerWord"))
        page->setVisible(!emoji);
    // The button of the page on show is disabled and the other enabled, so a tap can only lead to
    // the other page.
    if (auto* word = dynamic_cast<eng::ui::Widget*>(ItemChild("btnWord")))
        word->setEnabled(emoji);
    if (auto* tab = dynamic_cast<eng::ui::Widget*>(ItemChild("btnEmoji")))
        tab->setEnabled(!emoji);
    const TabPictures& pictures = kTabPictures[IsLudo() ? 1 : 0][emoji ? 1 : 0];
    eng::Node* emojiBg = ItemChild("imgEmojiBg");
    eng::Node* wordBg = ItemChild("imgWordBg");
    // Lets each background take the size of its picture, so it is set before the pictures are
    // swapped below.
    for (eng::Node* background : {emojiBg, wordBg})
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(background))
            widget->ignoreContentAdaptWithSize(true);
    showFrame(emojiBg, pictures.emojiBg);
    showFrame(wordBg, pictures.wordBg);
    // For Ludo the icon names are null and showFrame keeps the icons of the layout.
    showFrame(childOf(ItemChild("btnEmoji"), "imgEmoji"), pictures.emojiIcon);
    showFrame(childOf(ItemChild("btnWord"), "imgWord"), pictures.wordIcon);
}

void QZA_GameChat::onClickBtnEmoji(eng::Ref*)
{
    FormatLog("onClickBtnEmoji");
    switchToggleBtn(true);
}

void QZA_GameChat::onClickBtnWord(eng::Ref*)
{
    FormatLog("onClickBtnWord");
    switchToggleBtn(false);
}

void QZA_GameChat::onClickEmoji(eng::Ref*, int index)
{
    FormatLog("onClickEmoji idx=" + std::to_string(index));
    if (m_pCallBack)
        m_pCallBack->CallBackSendMyFace(index);
    // Stays last: removal can destroy the panel, so no member may be used after it.
    removeFromParent();
}

void QZA_GameChat::onClickWord(eng::Ref*, int index)
{
    FormatLog("onClickWord idx=" + std::to_string(index));
    const std::vector<ChatTextInfo>& texts = QZChatData::GetInstance()->m_vcChatText;
    // The list may have been loaded again for another game while the panel was open.
    if (m_pCallBack && index >= 0 && static_cast<std::size_t>(index) < texts.size()) {
        // The entry is read again at tap time, and the callback gets the text from this local
        // copy, which is valid only during the call.
        ChatTextInfo entry = texts[static_cast<std::size_t>(index)];
        entry.szText[sizeof(entry.szText) - 1] = 0;
        m_pCallBack->CallBackSendQuickChat(entry.iUrgeType, entry.iSoundIndex, entry.szText);
    }
    // The panel closes even when nothing was sent because the index no longer fits or no callback
    // is set.
    removeFromParent();
}

void QZA_GameChat::onClickBack(eng::Ref*, eng::ui::Widget::TouchEventType type)
{
    if (type == eng::ui::Widget::TouchEventType::ENDED)
        FormatLog("onClickBack");
}

void QZA_GameChat::RemoveSelf(eng::EventCustom*)
{
    FormatLog("RemoveSelf");
    removeFromParent();
}

void QZA_GameChat::resetUI() { FormatLog("resetUI"); }
