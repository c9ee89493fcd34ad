#pragma once

#include <string>

#include "scene/BasePopView.h"

class IGameBaseCallBack;

namespace eng {
class EventCustom;
}

namespace ns_ludo {

// The in-game settings pop-up: vibration, music, sound effects and voice language, kept and
// stored by AudioMgr ("GameVoiceSetting"), with the version text.
class Ludo_Setting : public BasePopView {
public:
    static constexpr const char* kLayout = "csb/Ludo_Setting.csb";
    static constexpr const char* kName = "LUDO_SETTING";
    static constexpr int kZOrder = 170;
    static constexpr int kSwitches = 4;
    enum Switch { SWITCH_VIBRATION = 0, SWITCH_MUSIC = 1, SWITCH_SOUND = 2, SWITCH_LANGUAGE = 3 };

    Ludo_Setting();
    ~Ludo_Setting() override;
    static Ludo_Setting* create();

    void onEnter() override;
    void onExit() override;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "Ludo_Setting"; }

    void SetCallBack(IGameBaseCallBack* callback) { m_pCallBack = callback; }
    void onChangeOnOffStatus(eng::Ref* item, int type);
    void onSwitchFun(int type);
    void onBtnCloseClick(eng::Ref* sender);
    void RemoveSelf(eng::EventCustom* event);
    void onUpdateOperate(int value);
    void AddEventListener() {}
    void initBaseInfo();

    eng::Node* GetContent() const { return m_pImgContent; }
    // A switch's value: 1 on, anything else off.
    static int SwitchValue(int type);

private:
    void initOnOffButton();
    void ShowSwitch(eng::Node* item, bool on);

    eng::Node* m_pImgContent = nullptr;
    IGameBaseCallBack* m_pCallBack = nullptr;
};

} // namespace ns_ludo
