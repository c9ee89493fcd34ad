#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "scene/BaseView.h"

class QZIGameCallBack;

namespace eng {
class EventCustom;
namespace ui {
class ListView;
}
} // namespace eng

// The in-game chat panel: a page of emotes and a page of quick texts. A tap on one hands it to
// the game view and closes the panel.
class QZA_GameChat : public BaseView {
public:
    static constexpr const char* kName = "QZA_GameChat";
    static constexpr const char* kLayout = "csb/VuduC_GameChatLayer.csb";
    static constexpr const char* kLudoLayout = "csb/Ludo_Chat.csb";
    static constexpr const char* kEmojiSheet = "images/common_emoji.plist";
    static constexpr int kEmojiTagBase = 2000;
    static constexpr int kWordTagBase = 1000;
    static constexpr int kScrollingEmojis = 12;
    static int m_iEmojiNums;

    explicit QZA_GameChat(int gameId);
    static QZA_GameChat* create(int gameId);

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "QZA_GameChat"; }

    void initEmojiInfo();
    void initWordInfo();
    void switchToggleBtn(bool emoji);
    void onClickBtnEmoji(eng::Ref* sender);
    void onClickBtnWord(eng::Ref* sender);
    // "common_emote_%d.png" for 0 <= index < m_iEmojiNums, else "".
    static std::string GetEmojiImagePath(int index);
    void onClickEmoji(eng::Ref* sender, int index);
    void onClickWord(eng::Ref* sender, int index);
    void onClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void RemoveSelf(eng::EventCustom* event);
    void resetUI();
    void AddEventListener() {}

    void SetCallBack(QZIGameCallBack* callback) { m_pCallBack = callback; }
    int GetGameId() const { return m_iGameID; }
    // "imgChatItemLayer" of the layout.
    eng::Node* GetItemLayer() const;

private:
    bool IsLudo() const;
    eng::Node* ItemChild(const std::string& name) const;
    // The page's list, emptied and without scroll bar, and its row template; false without them.
    bool PreparePage(const char* page, const char* listName, const char* rowName, eng::ui::ListView*& list,
                     eng::ui::Widget*& row) const;

    QZIGameCallBack* m_pCallBack = nullptr;
    int m_iGameID = 0;
};
