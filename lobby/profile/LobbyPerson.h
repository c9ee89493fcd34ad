/*
 * Keeps the saved gender beside the tapped one, and the difference between them decides whether
 * there is anything to save. Widget pointers are set by initPersonInfo and used by the later show
 * methods, which take their values from UserInfoModel.
 */
#pragma once

#include "backend/OsApiDelegates.h"
#include "scene/BasePopView.h"

class VexaUserIcon;

namespace eng {
class EventCustom;
class ProgressTimer;
class Ref;
namespace ui {
class ImageView;
class Text;
} // namespace ui
} // namespace eng

// The profile tab of the home window: the player's card (id, balances, phone, nickname, gender,
// status, avatar, level and VIP rows) and the start of every profile edit.
class LobbyPerson : public BasePopView, public ICallBackFaceBookAuth {
public:
    static constexpr const char* kLayout = "interfaces/LobbyPersonLayer.csb";
    // Order of the name, status and avatar windows within the lobby view.
    static constexpr int kEditZOrder = 300;
    static constexpr float kNameWidth = 400;
    static constexpr int kStatusHeight = 100;
    // Shrinking in steps of 2 stops here; a text still above kStatusHeight is clipped.
    static constexpr int kStatusMinFont = 12;

    LobbyPerson();
    static LobbyPerson* create();
    ~LobbyPerson() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyPerson"; }
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;

    void initPersonInfo();
    void onUpdateUserInfo();
    void onRecvRereshUserInfo(eng::EventCustom* event);
    // Also false before the card is filled, as both values start at -1.
    bool isSaveSexInfo() const { return m_iChosenSex != m_iShownSex; }
    void SaveSexWin();

    void onBtnClickCopyID(eng::Ref* sender);
    void onBtnChangeNameClick(eng::Ref* sender);
    void onClickFixGender(eng::Ref* sender);
    void onBtnChangeStateClick(eng::Ref* sender);
    void onBtnChangeAvatarClick(eng::Ref* sender);

    int GetChosenSex() const { return m_iChosenSex; }
    VexaUserIcon* GetUserIcon() const { return m_pUserIcon; }

private:
    eng::Node* Panel(const char* name) const;
    void ShowBalances(int kind);
    void ShowName();
    void ShowSexMarks(int sex);
    void BuildStatusText();
    void RebuildStatusText();
    void AddInvisibleButton(eng::Node* over, int zOrder, void (LobbyPerson::*handler)(eng::Ref*));
    void RedrawAvatar();
    void ShowLevelRow();
    void ShowVipRow();
    void AddRing(eng::Node* row, int percent);

    // The gender last taken from the model; a tap doesn't change it.
    int m_iShownSex = -1;
    // The gender last tapped, waiting to be confirmed.
    int m_iChosenSex = -1;
    // The widget pointers are not owned here: they belong to the node tree and stay null if the
    // layout lacks them.
    eng::ui::Text* m_pTxtCoin = nullptr;
    eng::ui::Text* m_pTxtLottery = nullptr;
    eng::ui::ImageView* m_pImgStatusBG = nullptr;
    VexaUserIcon* m_pUserIcon = nullptr;
    eng::ProgressTimer* m_pVipRing = nullptr;
    eng::ui::Text* m_pTxtName = nullptr;
    // Set with the first report of a missing VIP level, so that later ones are held back.
    bool m_bVipErrorSent = false;
};
