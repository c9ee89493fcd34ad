#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/ui/EditBox.h"
#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// A small pop-up built in code that edits one text of the player (nickname or status): trims
// and checks the typed text, sends it and writes it into the user model once the server saved it.
class LobbyPersonEditWin : public BasePopView {
public:
    // What differs between the edit windows.
    struct Setup {
        const char* className;
        int minBytes;
        int maxBytes;
        const char* lengthToast;
        int msgType;
        int recordSize;
        // Width of the text field at 148 and of the model's field; an empty field follows it.
        int textWidth;
        eng::ui::EditBox::InputMode inputMode;
        const char* placeholder;
        eng::Color4B textColor;
        float backgroundScale;
        // Elements placed on the background's lower-left corner, else on the content's centre.
        bool onBackground;
        eng::Vec2 close;
        eng::Vec2 save;
        eng::Vec2 input;
        eng::Vec2 title;
        eng::Vec2 picture;
        // The picture sits in the input background instead of the element's parent.
        bool pictureInInput;
    };

    static constexpr int kRequestSeconds = 5;

    explicit LobbyPersonEditWin(const Setup& setup);
    ~LobbyPersonEditWin() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return m_setup.className; }

    void onBtnSureClick(eng::Ref* sender);
    void onBtnClickClose(eng::Ref* sender);
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;

    eng::ui::EditBox* GetEditBox() const { return m_pEditBox; }
    const std::string& GetAcceptedText() const { return m_strAccepted; }

    // Set by the opener; called after a successful save.
    std::function<void()> m_refreshCallback;

protected:
    // The saved text into the user model.
    virtual void SaveToModel(const std::string& text) = 0;
    virtual void OnEntered() {}
    // A reply that arrived without a transport failure, before its result is read.
    virtual void OnReplyArrived() {}
    virtual void OnTransportFailure() {}
    virtual void OnSaved() {}
    virtual void OnCloseClicked() {}
    static void BehaviourLog(const char* name, int value);

private:
    void BuildWindow();
    eng::Node* AddInput(eng::Node* parent);
    void SendText();

    Setup m_setup;
    eng::ui::EditBox* m_pEditBox = nullptr;
    std::string m_strAccepted;
};
