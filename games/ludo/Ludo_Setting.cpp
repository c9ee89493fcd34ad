/*
 * Shows the settings switches of the match and passes taps on to DevaDariviz_SettingLayer, which
 * holds the values; this layer only mirrors them. The constructor loads the layout, and onEnter
 * then finds the content, paints each switch and connects the taps. A successful toggle repaints
 * its item and, for music, also starts or stops playback.
 */
#include "games/ludo/Ludo_Setting.h"

#include "backend/HttpMgr.h"
#include "engine/base/Log.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/ludo/LudoUi.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "games/table_frame/IGameBaseCallBack.h"

namespace ns_ludo {

namespace {
constexpr int kLogEventType = 201;
constexpr int kLogGameId = 100;
const char* const kOnFrame = "ludo_setting_di01.png";
const char* const kOffFrame = "ludo_setting_di02.png";
} // namespace

Ludo_Setting::Ludo_Setting() : BasePopView(false)
{
    init();
    loadCsb(kLayout);
    FormatLog("initBaseInfo");
}

Ludo_Setting::~Ludo_Setting() = default;

Ludo_Setting* Ludo_Setting::create()
{
    auto* layer = new Ludo_Setting();
    layer->autorelease();
    return layer;
}

void Ludo_Setting::FormatLog(const std::string& text)
{
    eng::log("[%s][%s][%s] %s", "GAME", "LUDO", "Ludo_Setting", text.c_str());
}

// The values are the ones of the shared settings pop-up.
int Ludo_Setting::SwitchValue(int type) { return DevaDariviz_SettingLayer::SwitchState(type); }

void Ludo_Setting::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    m_pImgContent = ui::child(m_pImgCenter, "imgContentBg");
    initOnOffButton();
    ui::setText(ui::child(ui::child(m_pImgContent, "itemContent"), "txtVersion"),
                "GameVersion: v" + BaseFunc::getShowVersion());
    ui::onClick(ui::child(m_pImgContent, "btnClose"), [this](eng::Ref* sender) { onBtnCloseClick(sender); });
}

void Ludo_Setting::onExit()
{
    BasePopView::onExit(); // removes the layout
    // Pointed into the layout that has just been removed.
    m_pImgContent = nullptr;
}

// The background and the two marks change together, so exactly one of the marks is visible when
// both exist.
void Ludo_Setting::ShowSwitch(eng::Node* item, bool on)
{
    eng::Node* onOff = ui::child(item, "imgItemOnOff");
    ui::showFrame(ui::child(onOff, "Image_bg"), on ? kOnFrame : kOffFrame);
    if (eng::Node* mark = ui::child(ui::child(onOff, "imgItemOff"), "imgSelect"))
        mark->setVisible(!on);
    if (eng::Node* mark = ui::child(ui::child(onOff, "imgItemOn"), "imgSelect"))
        mark->setVisible(on);
}

void Ludo_Setting::initOnOffButton()
{
    for (int type = 0; type < kSwitches; ++type) {
        eng::Node* item = ui::child(m_pImgContent, "item_" + std::to_string(type));
        // Only the value 1 is drawn as on.
        ShowSwitch(item, SwitchValue(type) == 1);
        // The type is captured by value, because the loop variable is gone by the time of a tap.
        ui::onClick(item, [this, type](eng::Ref* sender) { onChangeOnOffStatus(sender, type); });
    }
}

void Ludo_Setting::onChangeOnOffStatus(eng::Ref* item, int type)
{
    FormatLog("onChangeOnOffStatus");
    // Read before the toggle, since afterwards the old value is lost. A refused toggle leaves the
    // item as drawn; otherwise an old 0 is now drawn as on.
    const int old = SwitchValue(type);
    if (!DevaDariviz_SettingLayer::ToggleSwitch(type))
        return;
    ShowSwitch(dynamic_cast<eng::Node*>(item), old == 0);
    onSwitchFun(type);
}

// Brings playback in line with the music switch. Playing while switched off stops the music;
// silent while switched on asks the callback to act, if there is one. When both already agree
// nothing happens, and the other switches need no step here.
void Ludo_Setting::onSwitchFun(int type)
{
    if (type != SWITCH_MUSIC)
        return;
    AudioMgr* audio = AudioMgr::getInstance();
    const bool playing = audio->isMusicPlaying();
    const bool on = audio->getMusicStatus();
    if (playing && !on)
        audio->stopMusic(false);
    else if (!playing && on && m_pCallBack)
        m_pCallBack->CallBackChangeMusicState();
}

void Ludo_Setting::onBtnCloseClick(eng::Ref*)
{
    FormatLog("onBtnCloseClick");
    RemoveSelf(nullptr);
}

// The event is not read, which is why the close button can pass null.
void Ludo_Setting::RemoveSelf(eng::EventCustom*)
{
    FormatLog("RemoveSelf");
    HttpMgr::getInstance()->SendBehaviourLog("match_setting", kLogEventType, kLogGameId, 0, 0, "", "", "", "", "");
    // Comes last, because losing the parent's reference can destroy this layer.
    removeFromParent();
}

// Only writes the value to the log; no switch changes.
void Ludo_Setting::onUpdateOperate(int value) { FormatLog("onUpdateOperate=" + std::to_string(value)); }

void Ludo_Setting::initBaseInfo()
{
    FormatLog("initBaseInfo");
    m_pImgContent = nullptr;
}

} // namespace ns_ludo
