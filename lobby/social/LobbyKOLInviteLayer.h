#pragma once

#include <string>

#include "engine/ui/EditBox.h"
#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// The KOL code window: the code of the influencer who brought the player (pre-filled with the
// installation's spreader code), bound for good with web message 98 after a warning.
class LobbyKOLInviteLayer : public BasePopView, public eng::ui::EditBoxDelegate {
public:
    static constexpr int kBindMsg = 98;
    static constexpr int kMaxCodeChars = 8;
    static constexpr int kBlockSeconds = 10;
    static constexpr int kPlaceholderText = 598;
    static constexpr int kEmptyText = 599;
    static constexpr int kConfirmText = 377;

    LobbyKOLInviteLayer();
    ~LobbyKOLInviteLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyKOLInviteLayer"; }
    void editBoxTextChanged(eng::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::ui::EditBox*) override {}

    void OnClickConfirm(eng::Ref* sender);
    void onBtnClickClose(eng::Ref* sender);

    // The warning shown before binding `code`.
    static std::string WarningText(const std::string& code);

    eng::ui::EditBox* GetCodeBox() const { return m_pEditBox; }

private:
    void MakeCodeBox(eng::Node* content);
    void SendBinding();

    eng::ui::EditBox* m_pEditBox = nullptr;
};
