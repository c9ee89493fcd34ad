#pragma once

#include <string>

#include "engine/ui/EditBox.h"
#include "lobby/social/IWorldChatCallBack.h"
#include "scene/BasePopView.h"

class IGameBaseCallBack;
class Lobby_MassChatUI;

namespace eng {
class EventCustom;
class Sprite;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace eng

// The world chat window of the lobby: slides in from the left over the dimmed screen, shows the
// world messages and sends a typed text or one of nine emotes through the chat client.
class Lobby_ChatLayer : public BasePopView, public IWorldChatCallBack, public eng::ui::EditBoxDelegate {
public:
    static constexpr const char* kLayout = "interfaces/LobbyChatLayer.csb";
    static constexpr const char* kEmojiPlist = "images/common_emoji.plist";
    static constexpr int kEditTimer = 101;
    static constexpr int kBufferSize = 1024;
    static constexpr int kMaxChars = 256;
    static constexpr int kZOrder = 100;
    static constexpr const char* kNetworkError = "Network error!";

    Lobby_ChatLayer();
    ~Lobby_ChatLayer() override;
    static Lobby_ChatLayer* create();
    // The open window (set while it exists).
    static Lobby_ChatLayer* shared() { return s_pShared; }

    void initChatLayer(IGameBaseCallBack* callback) { m_pGameCallBack = callback; }

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "Lobby_ChatLayer"; }

    void OnRecvNewMessage(eng::EventCustom* event);
    void OnClickClose(eng::Ref* sender);
    void OnClickFace(eng::Ref* sender);
    void OnSelectFace(eng::Ref* sender, int index);
    void OnClickSend(eng::Ref* sender);
    void OnClickTab(eng::Ref* sender, int tab);
    void ShowTip(const std::string& text);
    // Copies at most `maximum` characters and `length` - 1 bytes of `source`; an all-blank text
    // leaves `destination` empty.
    static void GetLimitChar(const char* source, char* destination, int length, int maximum);

    void editBoxEditingDidBegin(eng::ui::EditBox* box) override;
    void editBoxEditingDidEnd(eng::ui::EditBox* box) override;
    void editBoxTextChanged(eng::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::ui::EditBox* box) override;

    bool IsClosing() const { return m_bClosing; }
    bool IsEditing() const { return m_bEditing; }
    int GetCurrentTab() const { return m_iCurrentTab; }
    eng::ui::EditBox* GetEditBox() const { return m_pEditBox; }
    Lobby_MassChatUI* GetMassChat() const { return m_pMassChat; }
    eng::Node* GetBackground() const { return m_pBackground; }
    eng::Node* GetFacePanel() const { return m_pFacePanel; }

private:
    void BuildEditBox(eng::Node* inputBackground);
    void BuildFacePanel();
    void BindButtons();
    void SlideIn();
    // Shows the cool-down tip when a send is not allowed yet; true then.
    bool ShowCoolDownTip();
    bool IsChatConnected() const;

    static Lobby_ChatLayer* s_pShared;

    bool m_bClosing = false;
    int m_iCurrentTab = 0;
    eng::Node* m_pBackground = nullptr;
    eng::ui::EditBox* m_pEditBox = nullptr;
    IGameBaseCallBack* m_pGameCallBack = nullptr;
    Lobby_MassChatUI* m_pMassChat = nullptr;
    eng::Node* m_pFacePanel = nullptr;
    eng::Node* m_pBottom = nullptr;
    eng::Node* m_pFriend = nullptr;
    eng::Node* m_pTab1Selected = nullptr;
    eng::Node* m_pTab2Selected = nullptr;
    eng::ui::Button* m_pBtnTab1 = nullptr;
    eng::ui::Button* m_pBtnTab2 = nullptr;
    eng::ui::Button* m_pBtnFace = nullptr;
    bool m_bEditing = false;
};
