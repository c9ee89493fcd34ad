#pragma once

#include <string>

#include "scene/BasePopView.h"

class IGameBaseCallBack;

namespace eng {
class EventCustom;
}

// The in-game settings pop-up: four on/off rows (vibration, music, sound effects, voice
// language) kept by AudioMgr, the version line and a close button.
class DevaDariviz_SettingLayer : public BasePopView {
public:
    enum Row { ROW_VIBRATION = 0, ROW_MUSIC = 1, ROW_SOUND = 2, ROW_LANGUAGE = 3, ROW_COUNT = 4 };
    static constexpr const char* kLayout = "csb/GameSettingLayer.csb";
    static constexpr const char* kName = "SettingLayer";

    DevaDariviz_SettingLayer();
    static DevaDariviz_SettingLayer* create();

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_SettingLayer"; }

    void resetUI();
    void initBaseInfo();
    void AddEventListener() {}
    void initOnOffButton();
    void onChangeOnOffStatus(eng::Ref* row, int index);
    void onSwitchFun(int index);
    void onBtnCloseClick(eng::Ref* sender);
    void RemoveSelf(eng::EventCustom* event);
    void onUpdateOperate(int value);

    void SetCallBack(IGameBaseCallBack* callback) { m_pCallBack = callback; }
    eng::Node* GetContent() const { return m_pImgContent; }
    // The state of a switch: 1 on, 0 off.
    static int SwitchState(int index);
    // Turns a row's switch over and stores it; false for no such row.
    static bool ToggleSwitch(int index);

protected:
    void ShowRowState(int index);

    eng::Node* m_pImgContent = nullptr;
    IGameBaseCallBack* m_pCallBack = nullptr;
};

// The Vudu plus game's settings pop-up: the same rows, layout and texts.
class VuduPlus_SettingLayer : public DevaDariviz_SettingLayer {
public:
    static VuduPlus_SettingLayer* create();
    const char* GetLogClassName() const override { return "VuduPlus_SettingLayer"; }
};
