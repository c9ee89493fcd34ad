#pragma once

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"
#include "games/betting_frame/BGameRecords.h"
#include "games/betting_frame/QZB_ChatData.h"

namespace eng {
class Label;
namespace ui {
class ImageView;
class ListView;
} // namespace ui
} // namespace eng

namespace ns_bgame_qz_game {

class QZBIGameCallBack;
class QZB_ChatQuickTextUI;

// The chat window of a betting game: the list of quick texts; a touch outside closes it.
class QZB_ChatUI : public TKGameLayer {
public:
    static constexpr float kWidth = 378;

    static QZB_ChatUI* CreateView(QZBIGameCallBack* owner);
    const char* GetLogClassName() const override { return "QZB_ChatUI"; }
    void onEnter() override;
    // Drops the children's pointers: the next entry builds them again.
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    void CallBackSendChatStr(B_ChatTextInfo text);
    void CallBackSendFace(int face);
    // Every sensitive word becomes "**"; the result stays within size - 1 characters.
    static void ReplaceSensitiveText(char* text, int size);
    void OnBtnClose(eng::Ref*) { Close(); }
    void OnNextFrameCloseDialog(eng::Ref*) { Close(); }
    void ShowCurView(int) {}
    void OnBtnSend(eng::Ref*) {}
    void CallBackBtnSelected(eng::Ref*) {}
    void SetReceiveChatInfo(B_HistoryChat, bool) {}
    void SetHoldOpen(bool hold) { m_bHoldOpen = hold; }
    eng::ui::ImageView* GetBackground() const { return m_pBackground; }
    QZB_ChatQuickTextUI* GetQuickTexts() const { return m_pQuickTexts; }

private:
    explicit QZB_ChatUI(QZBIGameCallBack* owner) : TKGameLayer(nullptr), m_pOwner(owner) {}
    void Close();

    QZBIGameCallBack* m_pOwner;
    eng::ui::ImageView* m_pBackground = nullptr;
    QZB_ChatQuickTextUI* m_pQuickTexts = nullptr;
    bool m_bHoldOpen = false;
};

// The list of quick texts: a row per text; a choice sends it unless cooling down (3 s).
class QZB_ChatQuickTextUI : public TKGameLayer {
public:
    static constexpr int kCoolDownTimer = 1;
    static constexpr float kCoolDown = 3.0f;
    static constexpr int kItemTag = 100;

    static QZB_ChatQuickTextUI* CreateView(QZB_ChatUI* chat, eng::Size size);
    const char* GetLogClassName() const override { return "QZB_ChatQuickTextUI"; }
    void onEnter() override;
    // Drops the list and the cool-down its timer would have ended.
    void onExit() override;
    void OnTimer(int id) override;

    void selectedItemEvent(long index);
    void CallBackSliderItemSelected(const B_ChatTextInfo& text, int);
    void OnTimerQuickChat() { m_bCoolingDown = false; }
    eng::ui::ListView* GetList() const { return m_pList; }
    bool IsCoolingDown() const { return m_bCoolingDown; }

private:
    QZB_ChatQuickTextUI(QZB_ChatUI* chat, eng::Size size) : TKGameLayer(nullptr), m_pChat(chat), m_stSize(size) {}
    void Send(const B_ChatTextInfo& text);

    QZB_ChatUI* m_pChat;
    eng::Size m_stSize;
    eng::ui::ListView* m_pList = nullptr;
    long m_iLastSelected = -1;
    bool m_bCoolingDown = false;
};

// One quick text in the list: its text and a separator line.
class JXChat_QuickTextSliderItem : public TKGameLayer {
public:
    static JXChat_QuickTextSliderItem* CreateItem(eng::Size size, QZB_ChatQuickTextUI* list);
    void onEnter() override;
    void onExit() override;
    void SetText(const B_ChatTextInfo& text) { m_stText = text; }
    const B_ChatTextInfo& GetText() const { return m_stText; }
    eng::Label* GetLabel() const { return m_pLabel; }
    QZB_ChatQuickTextUI* GetList() const { return m_pList; }

private:
    JXChat_QuickTextSliderItem(eng::Size size, QZB_ChatQuickTextUI* list)
        : TKGameLayer(nullptr), m_stSize(size), m_pList(list)
    {
    }

    eng::Size m_stSize;
    QZB_ChatQuickTextUI* m_pList;
    B_ChatTextInfo m_stText{};
    eng::Label* m_pLabel = nullptr;
};

} // namespace ns_bgame_qz_game
