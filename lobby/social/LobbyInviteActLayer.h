/*
 * Runs one lobby pop-up that is at once the window, the receiver of its HTTP replies and the
 * delegate of the login bridge and the code box. Binding is a chain: OnClickBind checks the code
 * and sends the look-up, OnLookUpReply opens a confirm window, that window calls back into
 * SendBindAccount, and OnBindReply stores the returned tasks and redraws. The progress itself
 * lives in UserInfoModel, so UpdateBindState can be called again after a change and draws whatever
 * state it finds there.
 */
#pragma once

#include <string>

#include "backend/OsApiDelegates.h"
#include "engine/ui/EditBox.h"
#include "scene/BasePopView.h"

class LobbyInviteTaskNode;

namespace eng {
class Ref;
namespace ui {
class Button;
class ListView;
class Text;
} // namespace ui
} // namespace eng

// The invitation activity: the invite page (time left, own code with copy and invite, the
// task rows) and the binding page (the referrer's code looked up, confirmed and bound, then
// the binding reward collected). It reads its own replies of 72, 80, 81, 82 and 36.
class LobbyInviteActLayer : public BasePopView,
                            public IGameShare,
                            public IQZOsApiDelegate,
                            public eng::ui::EditBoxDelegate,
                            public ICallBackFaceBookAuth {
public:
    static constexpr const char* kLayout = "interfaces/LobbyInviteActLayer.csb";
    static constexpr const char* kGuideKey = "VEXA_INVITE_ACT_GUIDE_%d";
    static constexpr const char* kSheet = "images/vexa_task.plist";
    static constexpr int kCountDownTimer = 100;
    static constexpr int kFetchEvery = 5;
    static constexpr int kFetchAfterSeconds = 600;
    static constexpr int kFetchBlockSeconds = 15;
    static constexpr int kBlockSeconds = 10;
    static constexpr int kRewardZOrder = 300;
    static constexpr int kPhoneZOrder = 300;
    // Milliseconds handed to the bind button's setCoolTime; the longer wait for a reply is covered
    // by BlockUI with kBlockSeconds.
    static constexpr int kBindCoolMs = 300;
    // Handed to StartRequestTimer just before the Facebook record is sent. At 5 it is shorter than
    // the 10 second block raised beside it.
    static constexpr int kFacebookTimeOutSeconds = 5;

    // Openings since the last fetch and the server second of that fetch.
    static int s_iOpenTimes;
    static int s_iGetInfoTime;

    LobbyInviteActLayer();
    ~LobbyInviteActLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;
    void OnTimer(int id) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyInviteActLayer"; }

    // The bridge's answers.
    void SendShareLogReq(int platform, int result, const char* text) override;
    void CallbackGetAFOneLinkUrl(std::string url, int failed) override;
    // A result of 1 goes on to the binding request and 0 reports the failure; other values change
    // nothing, so the login stays pending.
    void CallBackFaceBookAuthRt(int result, const char* id, const char* token) override;
    void editBoxTextChanged(eng::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::ui::EditBox*) override {}

    void OnClickCopy(eng::Ref* sender);
    void onBtnClickInvite(eng::Ref* sender);
    void OnClickTab(eng::Ref* sender, int page);
    void OnClickHelp(eng::Ref* sender);
    void OnClickBind(eng::Ref* sender);
    void onBtnCloseClick(eng::Ref* sender);
    void RefreshTasks();
    void UpdateBindState();
    // Takes the code from the confirm window rather than from the edit box, so what is bound is
    // what the player was shown a referrer for.
    void SendBindAccount(const std::string& code);
    void UpdateTaskWithTaskID(int taskId, int state);
    void BindFB();
    void SendCollectInviteTaskReward(int taskId);

    int GetLeftSeconds() const { return m_iLeftSeconds; }
    eng::ui::ListView* GetTaskList() const { return m_pListTask; }
    eng::ui::EditBox* GetCodeBox() const { return m_pEditBox; }

private:
    eng::Node* Center() const;
    void FetchWhenDue();
    void BuildInvitePage();
    void BuildBindPage();
    void ShowActivity();
    void ShowTime();
    void StartCountDown();
    void ShowPage(int page);
    void SendCollect(int taskId, int kind);
    void OnActivityReply(char* reply, int length, int code);
    void OnCollectReply(char* reply, int length, int code);
    void OnLookUpReply(char* reply, int length, int code);
    void OnBindReply(char* reply, int length, int code);
    void OnFacebookReply(char* reply, int length, int code);
    // The first argument is an index into QZGameBaseText, not a string; the second picks which
    // binding the box's button starts.
    void AskForBinding(int text, bool facebook);
    void OpenPhoneBinding();
    void MakeCodeBox();
    std::string GuideKey() const;
    void ForgetBridges();

    int m_iLeftSeconds = 0;
    eng::Node* m_pNodeTime = nullptr;
    eng::ui::Text* m_pTxtTime = nullptr;
    eng::ui::Text* m_pTxtCode = nullptr;
    eng::Node* m_pNodeTask = nullptr;
    eng::ui::ListView* m_pListTask = nullptr;
    eng::ui::Button* m_pTabInvite = nullptr;
    eng::ui::Button* m_pTabBind = nullptr;
    eng::Node* m_pNodeBind = nullptr;
    // Exists only while a code can still be entered. UpdateBindState creates it in state 0, then
    // removes it and resets this to null once the state reaches 1, so readers treat null as an
    // empty code.
    eng::ui::EditBox* m_pEditBox = nullptr;
    eng::ui::Text* m_pTxtBindCode = nullptr;
    eng::Node* m_pSprCollected = nullptr;
    eng::ui::Button* m_pBtnBind = nullptr;
    eng::ui::Button* m_pBtnInvite = nullptr;
    // Raised by BindFB and lowered by an answer of 1 or 0; while it is down, login answers are
    // dropped.
    bool m_bFacebookPending = false;
};
