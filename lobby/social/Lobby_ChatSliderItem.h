#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"
#include "lobby/social/CM_ChatMsgInfo.h"

class VexaUserIcon;

namespace eng {
class Label;
class Scale9Sprite;
namespace ui {
class RichText;
}
} // namespace eng

// One row of the world-chat list: the sender's avatar and name row, and a speech bubble with the
// text or an emote, with the time beside it. Own messages stand on the right. The row works out
// its height when it is built, on its first entry into the scene.
class Lobby_ChatSliderItem : public eng::ui::Widget {
public:
    using InfoCallback = std::function<void(CM_ChatMsgInfo&, const eng::Vec2&)>;

    static constexpr float kHeadWidth = 114;
    static constexpr float kNameHeight = 42;
    static constexpr float kMinHeight = 90;
    static constexpr float kWrapWidth = 450;
    static constexpr float kEmoteHeight = 160;
    static constexpr int kAvatarTag = 100;
    static constexpr int kAvatarButtonTag = 101;
    static constexpr int kNameTag = 102;
    static constexpr int kEmoteCount = 9;
    static constexpr const char* kContentName = "ChatUI";

    Lobby_ChatSliderItem(const eng::Size& size, const CM_ChatMsgInfo& message, int kind);
    static Lobby_ChatSliderItem* create(const eng::Size& size, const CM_ChatMsgInfo& message, int kind);
    int GetKind() const { return m_iKind; } // the list it was made for

    virtual void SetCallBackInfo(const InfoCallback& callback) { m_userInfoCallback = callback; }
    void onEnter() override;

    void setChatSliderItem();
    void CreateLabelNode(const std::string& content);
    void CreateSpineFaceNode(int face);
    void CreateHeadNode(eng::ui::Widget* content);
    void OnBtnCallBackUserInfo(eng::Ref* sender);
    void RefreshHeadInfo();
    void OnBtnCallBackPropInfo(eng::Ref* sender);
    void OnBtnCallBackGameEvent(eng::Ref*) {}
    void ExecuteEvent() {}
    // Lines of a UTF-8 text for a label of the font, each at most `maxWidth` wide but for the
    // character that made it wider.
    static void CutStringLabel(std::vector<std::string>& out, const std::string& text, float maxWidth,
                               float fontSize, const std::string& fontName);

    // "hh:mmam" before noon, "12:mmpm" in the hour after, "hh:mmpm" (hour - 12) later; local time.
    static std::string TimeText(int seconds);
    // The emote's skeleton name, or null outside 0..8.
    static const char* EmoteName(int index);

    float GetItemHeight() const { return m_fHeight; }
    const CM_ChatMsgInfo& GetMessage() const { return m_message; }
    bool IsBuilt() const { return m_bBuilt; }
    eng::Scale9Sprite* GetBubble() const { return m_pBubble; }
    eng::ui::RichText* GetText() const { return m_pText; }
    eng::Label* GetTimeLabel() const { return m_pTimeLabel; }
    eng::Node* GetEmote() const { return m_pEmote; }
    VexaUserIcon* GetAvatar() const { return m_pHead; }

    InfoCallback m_propInfoCallback;

private:
    struct Decoration {
        int bubbleId = 0;
        int vipLevel = 0;
    };

    bool IsOwn() const { return m_message.bMyself != 0; }
    // The user's current decoration for an own message, else the message's.
    Decoration ShownDecoration() const;
    eng::Scale9Sprite* MakeBubble(const Decoration& decoration);
    eng::Label* MakeTimeLabel() const;
    void AddNameRow(eng::ui::Widget* content);

    CM_ChatMsgInfo m_message;
    float m_fWidth = 0;
    float m_fHeight = kMinHeight;
    bool m_bBuilt = false;
    int m_iKind = 0;
    InfoCallback m_userInfoCallback;
    eng::Color3B m_textColor{31, 30, 98};
    eng::Node* m_pContentHolder = nullptr;
    eng::Scale9Sprite* m_pBubble = nullptr;
    eng::ui::RichText* m_pText = nullptr;
    eng::Label* m_pTimeLabel = nullptr;
    eng::Node* m_pEmote = nullptr;
    VexaUserIcon* m_pHead = nullptr;
    eng::ui::Widget* m_pContent = nullptr;
};
