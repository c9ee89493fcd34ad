#pragma once

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// The lobby's settings: vibration, music, sound and voice-language switches, the version
// with the update check, terms, privacy and account-deletion pages, logout and close.
class LobbySetting : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbySettingLayer.csb";
    static constexpr const char* kSheet = "images/lobby_btn_word.plist";
    static constexpr const char* kSwitchSound = "sounds/lobby_general_switch.mp3";
    static constexpr const char* kLobbyMusic = "sounds/vexa_lobby_bgm.mp3";
    static constexpr int kSwitchCount = 4;
    static constexpr std::size_t kAddressLimit = 99;

    LobbySetting();

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbySetting"; }

    void resetUI();
    void initOnOffButton();
    void onChangeOnOffStatus(eng::Ref* row, int index);
    void onSwitchFun(int index);
    void onBtnUpdateClick(eng::Ref* sender);
    void onBtnProxyClick(eng::Ref* sender);
    void onBtnPrivacyPolicyClick(eng::Ref* sender);
    void onBtnDeleteClick(eng::Ref* sender);
    void onBtnLogoutClick(eng::Ref* sender);
    void onBtnCloseClick(eng::Ref* sender);

    // The stored state of a switch: 1 on.
    static int SwitchState(int index);

    eng::Node* GetContentPanel() const { return m_pContentBg; }

private:
    static void PaintSwitch(eng::Node* row, int index, bool on);
    void BindButtons();

    eng::Node* m_pContentBg = nullptr;
};
