#pragma once

#include <functional>
#include <vector>

#include "backend/OsApiDelegates.h"
#include "scene/BasePopView.h"

class VexaUserIcon;

namespace eng {
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// Chooses the avatar: one of the eight built-in pictures, or the Facebook picture once the
// account is bound; saved with the profile record (web message 24).
class LobbyPersonAvatar : public BasePopView, public ICallBackFaceBookAuth {
public:
    static constexpr const char* kLayout = "interfaces/LobbyPersonAvatar.csb";
    static constexpr int kProfileMsg = 24;
    static constexpr int kProfileSize = 320;
    static constexpr int kFacebookIcon = -1;
    static constexpr int kRequestSeconds = 5;
    static constexpr int kPictureMsg = 56;
    static constexpr int kPictureSize = 1236;
    // Why the Facebook login was started.
    static constexpr int kFBActionPicture = 0;
    static constexpr int kFBActionBind = 1;
    static const std::vector<int>& BuiltInIds();

    LobbyPersonAvatar();
    static LobbyPersonAvatar* create();
    ~LobbyPersonAvatar() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyPersonAvatar"; }
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;
    void CallBackFaceBookAuthRt(int result, const char* id, const char* token) override;

    void onBtnClickClose(eng::Ref* sender);
    void onBtnClickConfirm(eng::Ref* sender);
    void onClickFixShowIcon(eng::Ref* sender, int id);
    void onClickBind(eng::Ref* sender);
    // Redraws the Facebook button and the choice after a binding or a new Facebook picture.
    void onUpdateUserIcon();

    int GetSelectIcon() const { return m_iSelectIcon; }
    int GetFBAction() const { return m_iFBAction; }
    bool IsFBLoginPending() const { return m_bFBLoginPending; }
    VexaUserIcon* GetFBIcon() const { return m_pFBIcon; }
    const std::vector<eng::ui::Button*>& GetIconButtons() const { return m_vcIconBtns; }

    // Called after a successful save.
    std::function<void()> m_savedCallback;

private:
    eng::Node* Panel() const;
    void PlaceFacebookButton(bool bound, bool picture);
    void AddBuiltInButtons(int firstCell);
    void LayOutBuiltInButtons(int firstCell);
    void BindFacebookChoice(eng::ui::Button* facebook);
    void CreateFBIcon(eng::ui::Button* facebook, const eng::Size& size);
    void SendFacebookRequest(int msgType, std::vector<char> record);
    void OnFacebookBound(const char* reply, int length);
    void OnPictureFetched(const char* reply, int length);
    void Select(eng::Node* button, int id);
    bool HasChoice() const;
    void HandleSaved();

    int m_iSelectIcon = 0;
    int m_iFBAction = kFBActionBind;
    // A Facebook login that this window started has not answered yet.
    bool m_bFBLoginPending = false;
    std::vector<eng::ui::Button*> m_vcIconBtns;
    eng::Node* m_pSelectMark = nullptr;
    eng::Node* m_pImgBindFB = nullptr;
    VexaUserIcon* m_pFBIcon = nullptr;
};
