/*
 * Lays out the settings window: three switch rows for music, sound and tap, a close button and a
 * quit button. A click is only passed on to the callback; no handler here changes a setting or
 * redraws its switch. The shown state comes from SetSwitch, which onEnter calls with the current
 * values and which others can call after a change.
 */
#include "games/solitaire/Klong_SettingLayer.h"

#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_GameCallBack.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong {

Klong_SettingLayer* Klong_SettingLayer::create()
{
    auto* layer = new Klong_SettingLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void Klong_SettingLayer::onEnter()
{
    Klong_WindowLayer::onEnter();
    AddPlist("klong_setting.plist");
    AddDimming();
    const eng::Vec2 mid = Mid();
    eng::Scale9Sprite* panel = KlSlice("ZZ_tc_bg_1.png", 676, 696);
    panel->setPosition(mid);
    addChild(panel, 10);
    const eng::Vec2 at = panel->getPosition();
    eng::Sprite* title = KlSprite("ZZ_sz_title.png");
    title->setAnchorPoint(eng::Vec2(0, 0.5f));
    title->setPosition(eng::Vec2(at.x - 292, at.y + 162 - 8));
    addChild(title, 100);
    struct Row {
        float dy;
        const char* word;
        Switch which;
    };
    // Rows sit 100 apart and share a shift of -8: with the panel centre at y 360 the music row
    // lands at 360 + 55 - 8 = 407, the next ones at 307 and 207.
    const Row rows[] = {{55, "ZZ_sz_music.png", kMusic}, {-45, "ZZ_sz_sound.png", kSound}, {-145, "ZZ_sz_tap.png", kTap}};
    for (const Row& row : rows) {
        const eng::Vec2 place(at.x, at.y + row.dy - 8);
        // Copied so that the click handler owns its value; the table and the row reference are
        // gone once onEnter returns.
        const Switch which = row.which;
        eng::ui::Button* button = AddSwitchRow(place, row.word, [this, which] {
            if (which == kMusic)
                onBtnBackGruondMusic();
            else if (which == kSound)
                onBtnEffectMusic();
            else
                onBtnDianjTuoz();
        });
        // The enum value is the index, so SetSwitch and IsSwitchOn find the button whatever the
        // order of the table.
        m_pSwitches[which] = button;
    }
    m_pBtnClose = KlButton("ZZ_btn_close.png", "ZZ_btn_close.png", [this] { onBtnContinue(); });
    m_pBtnClose->setPosition(eng::Vec2(at.x + 290, at.y + 162 - 8));
    addChild(m_pBtnClose, 100);
    m_pBtnQuit = KlButton("ZZ_btn_y.png", "ZZ_btn_y_quit.png", [this] { onBtnBack(); });
    m_pBtnQuit->setPosition(eng::Vec2(mid.x, at.y - panel->getContentSize().height / 2 + 72));
    addChild(m_pBtnQuit, 100);
    // The switches are set only now because the loop above has to fill the button slots first. The
    // tap switch shows off for 0 and on for any other value.
    SetSwitch(kTap, Klong_DataManage::GS_LocalValue(1, Klong_DataManage::ms_KEY_KLONG_CLICK_CLOSE, -1, 1) != 0);
    SetSwitch(kMusic, AudioMgr::getInstance()->getMusicStatus());
    SetSwitch(kSound, AudioMgr::getInstance()->getSoundStatus());
    InstallSwallowingTouches();
}

void Klong_SettingLayer::onExit()
{
    // Drops the pointers on leaving, so no button of this visit is used later; the next onEnter
    // fills the slots again.
    m_pSwitches = {};
    Klong_WindowLayer::onExit();
}

// Changes the picture only: nothing is stored and the callback is not told.
void Klong_SettingLayer::SetSwitch(Switch which, bool on)
{
    ShowSwitch(m_pSwitches[which], on);
}

bool Klong_SettingLayer::IsSwitchOn(Switch which) const
{
    return IsSwitchShownOn(m_pSwitches[which]);
}

// Bound to the corner close button, so closing the window means going on with the game. Without a
// callback the click does nothing, as in the handlers below.
void Klong_SettingLayer::onBtnContinue()
{
    if (m_pCallBack)
        m_pCallBack->CallBack_Setting_ContinueGame();
}

// Bound to the wide button at the bottom, which leaves for the game menu.
void Klong_SettingLayer::onBtnBack()
{
    if (m_pCallBack)
        m_pCallBack->CallBack_Setting_BackToGameMenu();
}

void Klong_SettingLayer::onBtnDianjTuoz()
{
    if (m_pCallBack)
        m_pCallBack->CallBack_BtnDIANJTUOZ();
}

void Klong_SettingLayer::onBtnBackGruondMusic()
{
    if (m_pCallBack)
        m_pCallBack->CallBack_BtnBackGroundMusic();
}

void Klong_SettingLayer::onBtnEffectMusic()
{
    if (m_pCallBack)
        m_pCallBack->CallBack_BtnEffectMusic();
}

} // namespace ns_klong
