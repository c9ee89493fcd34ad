#pragma once

#include <functional>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// The profile change to save: head index, then gender.
struct ConfirmData {
    int iHeadIndex = 0;
    int iSex = 0;
};

// Asks whether to save a pending profile change and saves it (web message 24, the profile record).
class LobbyPersonFixConfirm : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyPersonFixConfirm.csb";
    static constexpr int kProfileMsg = 24;
    static constexpr int kProfileSize = 320;
    static constexpr int kRequestSeconds = 5;

    LobbyPersonFixConfirm();
    static LobbyPersonFixConfirm* create();
    ~LobbyPersonFixConfirm() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyPersonFixConfirm"; }

    void showConfirm(ConfirmData* data);
    void onBtnClickClose(eng::Ref* sender);
    void onBtnClickConfirm(eng::Ref* sender);
    void onBtnClickCancel(eng::Ref* sender);
    void SendSaveInfoReq(eng::Ref* sender);
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;

    // Called when a button closes the window and after a save.
    std::function<void()> m_refreshCallback;
    int GetHeadIndex() const { return m_iHeadIndex; }
    int GetSex() const { return m_iSex; }

private:
    void RemoveStandAloneProfile();
    void CallRefresh();

    int m_iHeadIndex = -1;
    int m_iSex = -1;
};
