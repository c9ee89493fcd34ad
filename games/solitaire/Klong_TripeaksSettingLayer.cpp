/*
 * Builds the settings window on entering, shows the two stored switches and turns button presses
 * into calls on the table. The window does not flip a switch itself: the press goes to the
 * callback, and the picture changes when SetBackGroundMusic or SeEffectSound is called.
 * initSettingLayer has to run before the window enters, because entering already pauses the table
 * through that callback.
 */
#include "games/solitaire/Klong_TripeaksSettingLayer.h"

#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_Res.h"
#include "games/solitaire/Klong_TripeaksCallBack.h"
#include "games/solitaire/Klong_TripeaksGame.h"

namespace ns_klong {

namespace {
// Also places the quit button, 72 above the panel's lower edge: 596 / 2 - 72 puts it 226 below the
// middle.
constexpr float kPanelHeight = 596;
} // namespace

Klong_TripeaksSettingLayer* Klong_TripeaksSettingLayer::create()
{
    auto* layer = new Klong_TripeaksSettingLayer();
    layer->init();
    // Nobody owns the layer after this, so the caller must add it to a parent or retain it before
    // the autorelease pool is drained.
    layer->autorelease();
    return layer;
}

void Klong_TripeaksSettingLayer::onEnter()
{
    Klong_WindowLayer::onEnter();
    AddPlist("klong_setting.plist");
    AddDimming();
    const eng::Vec2 mid = Mid();
    eng::Scale9Sprite* panel = KlSlice("ZZ_tc_bg_1.png", 676, kPanelHeight);
    panel->setPosition(mid);
    addChild(panel, 10);
    eng::Sprite* title = KlSprite("ZZ_sz_title.png");
    title->setAnchorPoint(eng::Vec2(0, 0.5f));
    title->setPosition(eng::Vec2(mid.x - 292, mid.y + 112));
    addChild(title, 100);
    m_pBtnClose = KlButton("ZZ_btn_close.png", "ZZ_btn_close.png", [this] { onBtnContinue(); });
    m_pBtnClose->setPosition(eng::Vec2(mid.x + 290, mid.y + 112));
    addChild(m_pBtnClose, 100);
    m_pBtnQuit = KlButton("ZZ_btn_y.png", "ZZ_btn_y_quit.png", [this] { onBtnBack(); });
    m_pBtnQuit->setPosition(eng::Vec2(mid.x, mid.y - kPanelHeight / 2 + 72));
    addChild(m_pBtnQuit, 100);
    m_pBtnMusic = AddSwitchRow(eng::Vec2(mid.x, mid.y + 5), "ZZ_sz_music.png", [this] { onBtnBackGruondMusic(); });
    m_pBtnEffect = AddSwitchRow(eng::Vec2(mid.x, mid.y - 95), "ZZ_sz_sound.png", [this] { onBtnEffectMusic(); });
    using DM = Klong_DataManage;
    // Has to follow AddSwitchRow, since ShowSwitch does nothing for a null button. Only a result
    // of exactly 1 shows the switch as on.
    SetBackGroundMusic(DM::GS_LocalValue(2, DM::ms_KEY_KLONG_BACKGROUND_MUSIC, -1, 1) == 1);
    SeEffectSound(DM::GS_LocalValue(2, DM::ms_KEY_KLONG_EFFECT_SOUND, -1, 1) == 1);
    InstallSwallowingTouches();
}

void Klong_TripeaksSettingLayer::onExit()
{
    // With the pointers null, a late SetBackGroundMusic or SeEffectSound is ignored instead of
    // touching a button that is gone.
    m_pBtnMusic = m_pBtnEffect = m_pBtnClose = m_pBtnQuit = nullptr;
    Klong_WindowLayer::onExit();
}

void Klong_TripeaksSettingLayer::onBtnContinue()
{
    StopSwallowing();
    // Held in a local because leaving the table runs onExit, which clears m_pTriCallBack.
    Klong_TripeaksCallBack* table = m_pTriCallBack;
    if (table) {
        table->CallBackGameIsPause(false);
        table->CallBackCloseUI(1);
    }
    ClickSound();
}

void Klong_TripeaksSettingLayer::onBtnBack()
{
    Klong_TripeaksCallBack* table = m_pTriCallBack;
    if (table)
        table->CallBackBackToLobby(false, true);
    // The window has left the table by now: the table's switch decides.
    Klong_TripeaksGame::playGameSound("klon_clickbtn");
}

void Klong_TripeaksSettingLayer::onBtnBackGruondMusic()
{
    // Without a callback the press has no effect and the picture stays as it is.
    if (m_pTriCallBack)
        m_pTriCallBack->CallBackBtnBackGroundMusic();
}

void Klong_TripeaksSettingLayer::onBtnEffectMusic()
{
    if (m_pTriCallBack)
        m_pTriCallBack->CallBackBtnEffectMusic();
}

} // namespace ns_klong
