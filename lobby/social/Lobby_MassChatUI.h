#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/ui/ScrollView.h"
#include "framework/TKGameLayer.h"
#include "lobby/social/CM_ChatMsgInfo.h"

namespace eng {
class Label;
class Sprite;
namespace ui {
class Button;
class ListView;
class Widget;
} // namespace ui
} // namespace eng

// What the chat list asks its owner for: the avatar of a message was tapped, older messages.
class IMassChatInterface {
public:
    virtual ~IMassChatInterface() = default;
    virtual void OnMassChatReady() {}
    virtual void ShowChatUserInfo(CM_ChatMsgInfo& message) = 0;
    // Fills `out` with up to `count` messages older than `msgId`.
    virtual void LoadHistoryMsg(int msgId, int count, std::vector<CM_ChatMsgInfo>& out) = 0;
};

// The scrolling list of world-chat messages: the stored messages when it opens, each new one at
// the bottom; it follows the newest while the reader stays at the bottom (at most 100 rows) and
// counts what arrives while the reader has scrolled up, with a button back down.
class Lobby_MassChatUI : public TKGameLayer {
public:
    static constexpr int kItemTag = 1000;
    static constexpr int kLoadingTag = 1001;
    static constexpr std::size_t kMaxRows = 100;
    static constexpr int kHistoryPage = 40;
    static constexpr float kLoadingSeconds = 0.6f;

    Lobby_MassChatUI(const eng::Size& viewSize, int kind, IMassChatInterface* source);
    static Lobby_MassChatUI* create(const eng::Size& viewSize, int kind, IMassChatInterface* source);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*) override {}
    const char* GetLogClassName() const override { return "Lobby_MassChatUI"; }

    void OnReceiveNewMessage(CM_ChatMsgInfo& message);
    void AddChatItem(CM_ChatMsgInfo& message);
    eng::ui::Widget* AddHistoryChatItem(CM_ChatMsgInfo& message);
    void ChangeViewSize(const eng::Size& size);
    void RemoveAllItem();
    void CallbackChatUserInfo(CM_ChatMsgInfo& message, const eng::Vec2& position);
    void CallBackScrollViewEvent(eng::Ref* sender, eng::ui::ScrollView::EventType type);
    void CallBackLoadingMsg(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void OnBtnShowNewMsg(eng::Ref* sender);

    eng::ui::ListView* GetListView() const { return m_pListView; }
    eng::ui::Button* GetNewMsgButton() const { return m_pNewMsgButton; }
    std::string GetNewMsgText() const;
    int GetUnreadCount() const { return m_iUnreadCount; }
    bool IsStickToBottom() const { return m_bStickToBottom; }
    bool IsLoading() const { return m_bLoading; }
    eng::Sprite* GetEmptyHint() const { return m_pEmptyHint; }
    const std::vector<int>& GetRowHeights() const { return m_vcRowHeights; }
    const CM_ChatMsgInfo& GetSelectedMessage() const { return m_selected; }

private:
    eng::ui::Widget* MakeRow(CM_ChatMsgInfo& message, float& height);
    void SetUnread(int count);
    void CountRowsBelowView();
    bool IsAtTop() const;
    void StartHistoryLoad();
    void FinishHistoryLoad();

    eng::ui::ListView* m_pListView = nullptr;
    IMassChatInterface* m_pSource = nullptr;
    float m_fViewWidth = 0;
    float m_fViewHeight = 0;
    CM_ChatMsgInfo m_selected;
    bool m_bStickToBottom = true;
    int m_iUnreadCount = 0;
    eng::ui::Button* m_pNewMsgButton = nullptr;
    eng::Label* m_pNewMsgLabel = nullptr;
    int m_iKind = 0;
    std::vector<CM_ChatMsgInfo> m_vcHistoryPage;
    int m_iOldestMsgId = -1;
    eng::Node* m_pHoldingNode = nullptr;
    std::vector<eng::ui::Widget*> m_vcBuiltRows;
    bool m_bLoading = false;
    float m_fLoadingTime = 0;
    std::vector<CM_ChatMsgInfo> m_vcPendingMsgs;
    std::vector<int> m_vcRowHeights;
    eng::Sprite* m_pEmptyHint = nullptr;
};
