/*
 * Runs the TriPeaks table: it builds the bars, the buttons and the deal area, shuffles decks for
 * the card layer and keeps time and score. The card layer and the windows report back through the
 * callback methods, which update the labels, deal the next board or open and close windows.
 * Dealing disables the buttons until CallBackDealCardOver turns them on again. Score, run and time
 * belong to the table, so they carry on from board to board. CallBackBackToLobby takes it all
 * down, whichever window asked for it.
 */
#include "games/solitaire/Klong_TripeaksGame.h"

#include <climits>
#include <cstdio>

#include "backend/HttpMgr.h"
#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/SoundManage.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_Deal.h"
#include "games/solitaire/Klong_LoginLayer.h"
#include "games/solitaire/Klong_Orientation.h"
#include "games/solitaire/Klong_Res.h"
#include "games/solitaire/Klong_TableLayout.h"
#include "games/solitaire/Klong_TriDealCard.h"
#include "games/solitaire/Klong_TriPopLayer.h"
#include "games/solitaire/Klong_TripeaksFailLayer.h"
#include "games/solitaire/Klong_TripeaksSettingLayer.h"
#include "games/solitaire/Klong_TripeaksWinLayer.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"

namespace ns_klong {

namespace Layout = Klong_TableLayout;

using DM = Klong_DataManage;

// Shared by all tables and read again from the audio manager on each entry, so these starting
// values hold only until then.
bool Klong_TripeaksGame::m_bBackGroundMusicOn = false;
bool Klong_TripeaksGame::m_bEffectMusicOn = true;

namespace {

constexpr const char* kMusic = "sound/klon_bg.mp3";
constexpr int kDealZ = 200;
eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }

std::string number(int n) { return std::to_string(n); }

} // namespace

Klong_TripeaksGame::Klong_TripeaksGame() = default;
Klong_TripeaksGame::~Klong_TripeaksGame() = default;

Klong_TripeaksGame* Klong_TripeaksGame::create()
{
    auto* layer = new Klong_TripeaksGame();
    layer->init();
    layer->autorelease();
    return layer;
}

// Takes the bare name: "klon_undo" plays sound/klon_undo.mp3.
void Klong_TripeaksGame::playGameSound(const std::string& name)
{
    if (m_bEffectMusicOn)
        AudioMgr::getInstance()->playEffect("sound/" + name + ".mp3", false);
}

bool Klong_TripeaksGame::IsPortrait() const { return Klong_Orientation::IsPortraitFrame(); }

// The build order matters. CreateAllCard switches the buttons off, so they must exist by then, and
// ChangeScreenRefresh positions the bars and buttons without null checks, so it comes after the
// building.
void Klong_TripeaksGame::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist("klong_maingame.plist");
    AddPlist("klong_gameover.plist");
    ChangeScreen(2);
    m_bBackGroundMusicOn = AudioMgr::getInstance()->getMusicStatus();
    m_bEffectMusicOn = AudioMgr::getInstance()->getSoundStatus();
    m_iGameCount = DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_GAME_NUM, -1, 0);
    BuildTitleBar();
    BuildButtons();
    BuildDealArea();
    CreateAllCard();
    ChangeScreenRefresh();
    if (m_bBackGroundMusicOn)
        SoundManage::shareSoundManage()->PlayMusicByFile(kMusic, true);
    QZSpineCache::GetInstance()->getSkeletonData("eff_spine_zzzp_js.atlas", "eff_spine_zzzp_js.json");
    eng::TextureCache::getInstance()->addImage("eff_spine_zzzp_js.png");
    // A negative saved count is treated as 0, and a count at INT_MAX stays there instead of
    // overflowing: -5 is saved as 1.
    if (m_iGameCount < 0)
        m_iGameCount = 0;
    if (m_iGameCount < INT_MAX)
        ++m_iGameCount;
    DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_GAME_NUM, m_iGameCount, 0);
    scheduleUpdate();
}

void Klong_TripeaksGame::onExit()
{
    FormatLog("Klong_TripeaksGame::onExit ");
    unscheduleUpdate();
    KillTimer(kClockTimer);
    TKGameLayer::onExit();
}

// The labels come back through the struct; the pointers are kept so that the clock and the score
// can be rewritten later.
void Klong_TripeaksGame::BuildTitleBar()
{
    Layout::TitleLabels labels;
    m_pTitleBg = Layout::BuildTitleBar(DM::ReadMaxScore(kGame), 0.7f, labels);
    addChild(m_pTitleBg, 0);
    m_pTimeLab = labels.time;
    m_pMaxScoreLab = labels.best;
    m_pScoreLab = labels.score;
}

void Klong_TripeaksGame::BuildButtons()
{
    m_pBtnBarBg = KlSprite("ZZ_game_btn_bg_02.png");
    m_pBtnBarBg->setAnchorPoint(eng::Vec2(0, 0));
    addChild(m_pBtnBarBg, 0);
    for (int i = 0; i < 4; ++i) {
        // Both buttons of a pair share one handler. The index is captured by value, because the
        // loop variable is gone by the time of a click.
        auto click = [this, i] { onBtnAll(i); };
        eng::ui::Button* bar = KlButton("ZZ_game_btn_bg.png", Layout::kButtonIcons[i], click);
        eng::ui::Button* side = KlButton(Layout::kButtonIcons[i], Layout::kButtonIcons[i], click);
        bar->setAnchorPoint(eng::Vec2(0.5f, 1));
        side->setAnchorPoint(eng::Vec2(0.5f, 1));
        addChild(bar, 1);
        addChild(side, 1);
        m_vcBarBtn[static_cast<std::size_t>(i)] = bar;
        m_vcSideBtn[static_cast<std::size_t>(i)] = side;
    }
}

// The re-deal button, the empty tag and the counter are children of the area background, so
// CallBackSetDealAreaPos moves them all by moving one node. The background is 462 wide and the
// button starts at 468, which leaves a gap of 6.
void Klong_TripeaksGame::BuildDealArea()
{
    m_pDealAreaBg = KlSlice("ZZ_game_bg_BU_cxxp_d.png", 462, 172);
    m_pDealAreaBg->setAnchorPoint(eng::Vec2(0, 0));
    addChild(m_pDealAreaBg, 0);
    m_pBtnReDeal = KlButton("ZZ_game_bg_BU_cxxp_d.png", "ZZ_game_bg_BU_cxxp_icon.png", [this] { onBtnReDealCard(); });
    m_pBtnReDeal->setAnchorPoint(eng::Vec2(0, 0));
    m_pBtnReDeal->setPosition(eng::Vec2(468, 0));
    m_pBtnReDeal->setVisible(false);
    m_pDealAreaBg->addChild(m_pBtnReDeal, 1);
    m_pDealEmptyTag = KlSprite("ZZ_game_lp_bg.png");
    eng::Sprite* mark = KlSprite("ZZ_game_lp_A.png");
    mark->setAnchorPoint(eng::Vec2(0, 0));
    mark->setPosition(eng::Vec2(2, 1));
    m_pDealEmptyTag->addChild(mark);
    m_pDealEmptyTag->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_pDealEmptyTag->setPosition(eng::Vec2(254, 85));
    m_pDealEmptyTag->setVisible(false);
    m_pDealAreaBg->addChild(m_pDealEmptyTag, 0);
    m_pReDealTimesBg = KlSprite("ZZ_game_sycs.png");
    m_pReDealTimesBg->setAnchorPoint(eng::Vec2(1, 0));
    m_pReDealTimesBg->setPosition(eng::Vec2(443, -25));
    m_pDealAreaBg->addChild(m_pReDealTimesBg, 1);
    // The text holds only until CallBackSetLeftDealTimesLab writes the real count.
    m_pReDealTimesLab = KlFontLabel("fnt/ZZ_game_sycs_num.fnt", "2");
    m_pReDealTimesLab->setAnchorPoint(eng::Vec2(1, 0.5f));
    m_pReDealTimesLab->setPosition(eng::Vec2(-21, m_pReDealTimesBg->getContentSize().height / 2 - 3));
    m_pReDealTimesBg->addChild(m_pReDealTimesLab, 1);
}

// Both button sets are placed every time, and the orientation only decides which one is visible.
void Klong_TripeaksGame::LayoutButtons()
{
    const bool portrait = IsPortrait();
    m_pBtnBarBg->setVisible(portrait);
    m_pBtnBarBg->setPosition(Layout::BottomBarPosition());
    // The bar buttons hang from 8 below the bar's top edge.
    const float top = m_pBtnBarBg->getPositionY() + m_pBtnBarBg->getContentSize().height - 8;
    for (std::size_t i = 0; i < 4; ++i) {
        const int index = static_cast<int>(i);
        m_vcBarBtn[i]->setVisible(portrait);
        m_vcSideBtn[i]->setVisible(!portrait);
        m_vcBarBtn[i]->setPosition(eng::Vec2(Layout::BarButtonX(index), top));
        m_vcSideBtn[i]->setPosition(Layout::SideButtonPosition(index));
    }
    m_pTitleBg->setPosition(Layout::TitleBarPosition(m_pTitleBg, portrait));
}

// Covers the hidden set too, so a rotation can't bring up buttons in the wrong state.
void Klong_TripeaksGame::SetBarButtonsEnabled(bool on)
{
    for (std::size_t i = 0; i < 4; ++i) {
        m_vcBarBtn[i]->setEnabled(on);
        m_vcSideBtn[i]->setEnabled(on);
    }
}

void Klong_TripeaksGame::WashCardValue() { Klong_Deal::WashCardValue(m_vcCardValue); }

// Deals a new board from a full, freshly shuffled deck. The first call creates the card layer;
// later ones hand the new deck to the same layer.
void Klong_TripeaksGame::CreateAllCard()
{
    SetBarButtonsEnabled(false);
    CallBackSetReDealCardBtn(false);
    m_vcCardValue = Klong_Deal::OrderedDeck();
    WashCardValue();
    if (!m_pTriDealCard) {
        m_pTriDealCard = Klong_TriDealCard::create();
        addChild(m_pTriDealCard, kDealZ);
        m_pTriDealCard->InitInfo(this, m_vcCardValue);
    } else {
        m_pTriDealCard->DealCardAll(m_vcCardValue);
    }
}

void Klong_TripeaksGame::ChangeScreen(int kind)
{
    const int wanted = Klong_Orientation::ChangeScreen(kGame, kind);
    if (wanted >= 0 && kind != 1)
        FormatLog(("m_iGameOrientationm_iGameOrientation = " + number(wanted)).c_str());
}

// Lays everything out for the current orientation. The card layer is checked because the table can
// be without one after CallBackBackToLobby.
void Klong_TripeaksGame::ChangeScreenRefresh()
{
    setContentSize(visibleSize());
    m_pGameBg = Layout::ReplaceBackground(this, m_pGameBg, "ZZ_game_bg_BU.jpg", "ZZ_game_bg_BU_02.jpg", IsPortrait());
    LayoutButtons();
    if (m_pTriDealCard)
        m_pTriDealCard->ChangeScreenRefresh(IsPortrait());
}

// Also true when there is no card layer, so callers may use m_pTriDealCard once this returns
// false.
bool Klong_TripeaksGame::RefuseDuringMotion() const
{
    return !m_pTriDealCard || !m_pTriDealCard->IsDealOver() || m_pTriDealCard->CheckIsPlayAniming() ||
           m_pTriDealCard->CheckIsDealAniming();
}

void Klong_TripeaksGame::onBtnAll(int index)
{
    switch (index) {
    case kBtnSetting:
        // Settings open even while cards move, since that touches no card.
        playGameSound("klon_clickbtn");
        AddSettingLayer();
        break;
    case kBtnRotate:
        if (RefuseDuringMotion())
            return;
        // The hint frames stand at the cards' old positions, so they're cleared before the layout
        // changes.
        m_pTriDealCard->ClearTipCard();
        ChangeScreen(0);
        ChangeScreenRefresh();
        playGameSound("klon_clickbtn");
        break;
    case kBtnHint:
        if (RefuseDuringMotion())
            return;
        // Does nothing while a list is held, so each press moves on to the next hint.
        m_pTriDealCard->TipCard(false);
        m_pTriDealCard->PlayTipAnim();
        playGameSound("klon_tips");
        break;
    case kBtnUndo:
        if (RefuseDuringMotion())
            return;
        m_pTriDealCard->ReturnCardByValue();
        playGameSound("klon_undo");
        break;
    default:
        break;
    }
}

// The check for at least one re-deal is what keeps the count from falling below zero, as
// ReduceRestartTime has no limit of its own.
void Klong_TripeaksGame::onBtnReDealCard()
{
    if (RefuseDuringMotion() || m_pTriDealCard->RestartTimes() < 1)
        return;
    CreateAllCard();
    m_pTriDealCard->ReduceRestartTime();
}

// Idle hints wait while the game is paused or a deal is still running.
void Klong_TripeaksGame::update(float)
{
    if (!m_bGamePause && m_pTriDealCard && m_pTriDealCard->IsDealOver())
        m_pTriDealCard->UpdatePlayTipAnim();
}

void Klong_TripeaksGame::OnTimer(int id)
{
    if (id == kClockTimer)
        OnPlayActTimer();
}

// Seconds stop counting during a pause and at INT_MAX. For 3725 the text is 01:02:05: 3725 / 3600
// = 1, 62 % 60 = 2 and 3725 % 60 = 5.
void Klong_TripeaksGame::OnPlayActTimer()
{
    if (m_bGamePause)
        return;
    if (m_iPlayTime < INT_MAX)
        ++m_iPlayTime;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", m_iPlayTime / 3600, m_iPlayTime / 60 % 60, m_iPlayTime % 60);
    m_pTimeLab->setString(text);
}

// Runs after every deal, so m_bClockOn guards against starting a second timer and m_bPopShown
// against showing the tips again. The tips open only while the saved guide value is 0.
void Klong_TripeaksGame::CallBackDealCardOver()
{
    SetBarButtonsEnabled(true);
    m_bGamePause = false;
    if (!m_bClockOn) {
        SetTimer(kClockTimer, 1.0f, -1);
        m_bClockOn = true;
    }
    if (!m_bPopShown && DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_NEW_GUIDE, -1, 0) == 0) {
        m_bPopShown = true;
        AddPopLayer();
    }
}

// Sums everything except run, which only raises the maximum. Three plain cards in a row give base
// 300 and bonus 0 + 200 + 400 = 600; undoing the third takes off 500 and leaves 400, with the best
// run still 3.
void Klong_TripeaksGame::CallBackAddScore(int base, int bonus, int boards, int run, int peaks, int total)
{
    m_iSumBaseScore += base;
    m_iSumComboScore += bonus;
    m_iClearTimes += boards;
    if (run > m_iMaxCombo)
        m_iMaxCombo = run;
    m_iPeakTimes += peaks;
    m_iGameScore += total;
    m_pScoreLab->setString(number(m_iGameScore));
}

// Keeps four things in step: the flag, the audio manager, the music playing now and the saved
// setting.
void Klong_TripeaksGame::SetBackGroundMusicState(bool on)
{
    m_bBackGroundMusicOn = on;
    AudioMgr::getInstance()->SetMusicState(on ? 1 : 0);
    if (on)
        SoundManage::shareSoundManage()->PlayMusicByFile(kMusic, true);
    else
        SoundManage::shareSoundManage()->StopBackgroundMusic();
    DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_BACKGROUND_MUSIC, on ? 1 : 0, 1);
}

void Klong_TripeaksGame::SetEffectMusicState(bool on)
{
    m_bEffectMusicOn = on;
    AudioMgr::getInstance()->SetSoundState(on ? 1 : 0);
    DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_EFFECT_SOUND, on ? 1 : 0, 1);
}

void Klong_TripeaksGame::CallBackBtnBackGroundMusic()
{
    SetBackGroundMusicState(!m_bBackGroundMusicOn);
    if (m_pSettingLayer)
        m_pSettingLayer->SetBackGroundMusic(m_bBackGroundMusicOn);
    playGameSound("klon_clickbtn");
}

// The click comes after the switch, so turning effects on is heard and turning them off is silent.
void Klong_TripeaksGame::CallBackBtnEffectMusic()
{
    SetEffectMusicState(!m_bEffectMusicOn);
    if (m_pSettingLayer)
        m_pSettingLayer->SeEffectSound(m_bEffectMusicOn);
    playGameSound("klon_clickbtn");
}

// Also removes the window whose button led here. The second flag is ignored. A restart keeps the
// screen orientation; a real exit returns to portrait.
void Klong_TripeaksGame::CallBackBackToLobby(bool restart, bool)
{
    RemoveAllWindows();
    if (m_pTriDealCard) {
        m_pTriDealCard->removeFromParentAndCleanup(true);
        m_pTriDealCard = nullptr;
    }
    KillTimer(kClockTimer);
    m_bClockOn = false;
    Klong_LoginLayer* login = m_pLoginLayer;
    // Keeps the table alive to the end of this method, in case ExitGame drops the last reference
    // to it.
    retain();
    if (login)
        login->ExitGame(2, restart);
    SoundManage::shareSoundManage()->StopBackgroundMusic();
    if (!restart)
        Klong_Orientation::ToPortraitIfLandscape();
    playGameSound("klon_clickbtn");
    release();
}

// Only the first report counts: once a kind is stored, later calls return before logging or
// opening a window again. The pause stops both the clock and the idle hints.
void Klong_TripeaksGame::CallBackGameOver(int kind)
{
    if (m_iGameOverKind >= 0)
        return;
    m_iGameOverKind = kind;
    HttpMgr* http = HttpMgr::getInstance();
    http->SendBehaviourLog("game_time", 203, 105, m_iPlayTime, 2, "", "", "", "", "", true);
    http->SendBehaviourLog("game_result", 203, 105, kind != 0 ? 1 : 0, m_iGameScore, "2", "", "", "", "", true);
    CallBackGameIsPause(true);
    // Kind 0 leads to the win window with the summed scores, any other kind to the fail window.
    if (kind != 0) {
        AddGameOverLayer();
        return;
    }
    playGameSound("klon_gamewin");
    AddGameWinLayer();
}

void Klong_TripeaksGame::CallBackGameIsPause(bool pause) { m_bGamePause = pause; }

// The next board after a cleared one costs no re-deal, unlike onBtnReDealCard.
void Klong_TripeaksGame::CallBackReDealCard() { CreateAllCard(); }

void Klong_TripeaksGame::CallBackSetReDealCardBtn(bool show)
{
    if (m_pBtnReDeal)
        m_pBtnReDeal->setVisible(show);
}

// The fail window has no kind here, because both its buttons leave through CallBackBackToLobby.
void Klong_TripeaksGame::CallBackCloseUI(int kind)
{
    if (kind == 1)
        RemoveSettingLayer();
    else if (kind == 2)
        RemoveGameWinLayer();
    else if (kind == 3)
        RemovePopLayer();
}

// Windows.

void Klong_TripeaksGame::AddSettingLayer()
{
    // A settings window that still exists is shown again instead of being built twice.
    if (m_pSettingLayer) {
        m_pSettingLayer->setVisible(true);
        return;
    }
    m_pSettingLayer = Klong_TripeaksSettingLayer::create();
    m_pSettingLayer->initSettingLayer(this);
    addChild(m_pSettingLayer, kWindowZ);
}

void Klong_TripeaksGame::AddPopLayer()
{
    if (m_pPopLayer)
        return;
    m_pPopLayer = Klong_TriPopLayer::create();
    m_pPopLayer->initPopLayer(this);
    addChild(m_pPopLayer, kWindowZ);
}

void Klong_TripeaksGame::AddGameWinLayer()
{
    if (m_pWinLayer)
        return;
    m_pWinLayer = Klong_TripeaksWinLayer::create();
    // The totals are handed over as they stand now, covering every board of this game.
    m_pWinLayer->initGameWinLayer(this, m_iSumBaseScore, m_iSumComboScore, m_iClearTimes, m_iMaxCombo, m_iPeakTimes,
                                  m_iGameScore);
    addChild(m_pWinLayer, kWindowZ);
}

void Klong_TripeaksGame::AddGameOverLayer()
{
    if (m_pFailLayer)
        return;
    m_pFailLayer = Klong_TripeaksFailLayer::create();
    m_pFailLayer->initGameOverLayer(this);
    addChild(m_pFailLayer, kWindowZ);
}

// Clearing the pointer matters as much as removing the window: the Add methods read a set pointer
// as already open, and the sound callbacks would go on using the old window.
void Klong_TripeaksGame::RemoveSettingLayer()
{
    Klong_WindowLayer::RemoveWindow(m_pSettingLayer);
    m_pSettingLayer = nullptr;
}

void Klong_TripeaksGame::RemoveGameWinLayer()
{
    Klong_WindowLayer::RemoveWindow(m_pWinLayer);
    m_pWinLayer = nullptr;
}

void Klong_TripeaksGame::RemoveGameFailLayer()
{
    Klong_WindowLayer::RemoveWindow(m_pFailLayer);
    m_pFailLayer = nullptr;
}

void Klong_TripeaksGame::RemovePopLayer()
{
    Klong_WindowLayer::RemoveWindow(m_pPopLayer);
    m_pPopLayer = nullptr;
}

void Klong_TripeaksGame::RemoveAllWindows()
{
    RemoveSettingLayer();
    RemoveGameWinLayer();
    RemoveGameFailLayer();
    RemovePopLayer();
}

// The area's corner is placed so that pos falls 71 right of and 85 above it: pos (300, 200) gives
// (229, 115). The empty tag is centred at height 85 too, level with pos.
void Klong_TripeaksGame::CallBackSetDealAreaPos(const eng::Vec2& pos)
{
    if (m_pDealAreaBg)
        m_pDealAreaBg->setPosition(pos + eng::Vec2(-71, -85));
}

void Klong_TripeaksGame::CallBackSetLeftDealTimesLab(int count)
{
    if (m_pReDealTimesLab)
        m_pReDealTimesLab->setString(number(count));
}

void Klong_TripeaksGame::CallBackSetDealEmptyTag(bool show)
{
    if (m_pDealEmptyTag)
        m_pDealEmptyTag->setVisible(show);
}

} // namespace ns_klong
