#pragma once

#include "lobby/social/CM_ChatMsgInfo.h"
#include "lobby/social/IWorldChatCallBack.h"
#include "scene/BaseView.h"

namespace eng {
class EventCustom;
class Label;
} // namespace eng

// The lobby's chat strip: two lines of nickname and message start, the newer below; a tap asks
// the lobby for the world chat window, and every 20 s it checks the chat connection.
class Lobby_SmallChatLayer : public BaseView, public IWorldChatCallBack {
public:
    static constexpr const char* kPlist = "images/lobby_chat.plist";
    static constexpr const char* kClickEvent = "EVENT_CLICK_SMALL_CHAT";
    static constexpr const char* kFaceText = "[FaceData]";
    static constexpr int kCheckTimer = 103;
    static constexpr float kCheckSeconds = 20;
    static constexpr float kNameWidth = 62;
    static constexpr float kLineWidth = 200;

    Lobby_SmallChatLayer();
    static Lobby_SmallChatLayer* create();

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    virtual void OnBtnShowChatLayer(eng::Ref* sender);
    const char* GetLogClassName() const override { return "Lobby_SmallChatLayer"; }

    void OnRecvNewMessage(eng::EventCustom* event);
    void AddNewMessage(const CM_ChatMsgInfo* message);

    eng::Label* GetNameLabel(int line) const { return line == 0 ? m_pName0 : m_pName1; }
    eng::Label* GetMessageLabel(int line) const { return line == 0 ? m_pMessage0 : m_pMessage1; }

private:
    eng::Label* MakeLabel(const char* name, const eng::Color3B& color, float x, float y);
    void FillLine(eng::Label* name, eng::Label* text, const CM_ChatMsgInfo& message);

    eng::Label* m_pName0 = nullptr;
    eng::Label* m_pName1 = nullptr;
    eng::Label* m_pMessage0 = nullptr;
    eng::Label* m_pMessage1 = nullptr;
    eng::Color3B m_nameColor{255, 199, 69};
    eng::Color3B m_messageColor{226, 194, 255};
};
