#pragma once

#include <string>

#include "engine/ui/EditBox.h"
#include "scene/BasePopView.h"

namespace eng {
class Ref;
namespace ui {
class Text;
}
} // namespace eng

// The set-password window: the password twice, checked, sent as its MD5 digest (web message
// 33, synchronous); on success the success window shows the account id and the password.
class LobbyAccSetPwd : public BasePopView, public eng::ui::EditBoxDelegate {
public:
    static constexpr const char* kLayout = "interfaces/LobbyAccSetPwdLayer.csb";
    static constexpr const char* kSheet = "images/lobby_btn_word.plist";
    static constexpr const char* kBoxPicture = "images/null.png";
    static constexpr const char* kStoredIdKey = "LOGIN_ID_INFO_ID";
    static constexpr const char* kStoredPasswordKey = "LOGIN_ID_INFO_PWD";
    static constexpr const char* kGuideEvent = "EVENT_LOBBY_GW_GUIDE";
    static constexpr int kPwdMsg = 33;
    static constexpr int kRecordSize = 212;
    static constexpr int kReplySize = 51200;
    static constexpr int kMaxLength = 20;
    static constexpr std::size_t kMinLength = 6;
    static constexpr float kBlockSeconds = 10;
    // Results of checkPwdStyle.
    enum { kPwdOk = 0, kPwdMismatch = 1, kPwdIllegal = 2, kPwdLength = 3 };
    static const std::string s_errorTexts[4];

    LobbyAccSetPwd();
    ~LobbyAccSetPwd() override;

    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    void editBoxEditingDidBegin(eng::ui::EditBox* box) override;
    void editBoxEditingDidEnd(eng::ui::EditBox* box) override;
    void editBoxReturn(eng::ui::EditBox* box) override;
    const char* GetLogClassName() const override { return "LobbyAccSetPwd"; }

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void initEditBox();

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnConfirmClick(eng::Ref* sender);
    int checkPwdStyle();
    void SendPwdSettingReq(eng::Ref* sender);

    // Posts "EVENT_LOBBY_GW_GUIDE" with 1: the guide goes on with its next step.
    static void PostGuideNextStep();

    std::string m_strPwd;
    std::string m_strPwdAgain;
    eng::ui::Text* m_pTxtErrDesc = nullptr;
    eng::ui::EditBox* m_pEditPwd = nullptr;
    eng::ui::EditBox* m_pEditPwdAgain = nullptr;
    bool m_bGuideMode = false;

private:
    eng::Node* Panel() const;
    eng::ui::EditBox* AddBox(eng::Node* holder, const eng::Size& size, const char* placeholder);
    void OnPasswordSet();
};
