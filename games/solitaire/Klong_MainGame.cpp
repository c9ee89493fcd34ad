/*
 * Runs one solitaire table, from reading the settings and dealing to the win or game-over window
 * and the way back to the menu. onEnter prepares the deck, builds the bars and pile layers, locks
 * input and starts the deal; DealFinished unlocks input and starts the clock. The piles report
 * back here for score, column buttons and flying cards. Three flags steer play: m_bPlaying starts
 * with the end of the deal, m_bPaused holds clock and idle check while a window is open, and
 * m_bBusy makes the buttons ignore clicks.
 */
#include "games/solitaire/Klong_MainGame.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "backend/HttpMgr.h"
#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/SoundManage.h"
#include "games/solitaire/Klong_AimCardAreaManager.h"
#include "games/solitaire/Klong_CardAni.h"
#include "games/solitaire/Klong_ColManager.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_Deal.h"
#include "games/solitaire/Klong_DealCardLayer.h"
#include "games/solitaire/Klong_GameOverLayer.h"
#include "games/solitaire/Klong_GameWinLayer.h"
#include "games/solitaire/Klong_HandleColCard.h"
#include "games/solitaire/Klong_LoginLayer.h"
#include "games/solitaire/Klong_OneCard.h"
#include "games/solitaire/Klong_Orientation.h"
#include "games/solitaire/Klong_PopLayer.h"
#include "games/solitaire/Klong_Res.h"
#include "games/solitaire/Klong_TableLayout.h"
#include "games/solitaire/Klong_SettingLayer.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"

namespace ns_klong {

namespace Layout = Klong_TableLayout;

namespace {

using DM = Klong_DataManage;
constexpr const char* kMusic = "sound/klon_bg.mp3";
// Drawing order: the deal animation lies over the piles, and flying cards lie over both.
constexpr int kPileZ = 100;
constexpr int kDealZ = 200;
constexpr int kFlyZ = 10000;
constexpr float kFlyTime = 0.1f;
constexpr int kMaxHours = 60;

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }

eng::Size frameSize()
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    // Without a view the size is empty, and IsPortrait then answers true because 0 <= 0.
    return view ? view->getFrameSize() : eng::Size();
}

} // namespace

Klong_MainGame::Klong_MainGame() = default;

Klong_MainGame::~Klong_MainGame()
{
    // onExit empties these lists after deleting their steps, so nothing is deleted twice when both
    // run.
    for (MoveStep* step : m_dqMoveStep)
        delete step;
    for (MoveStep* step : m_vcBackStep)
        delete step;
    HideTipsStepAnim();
    for (TipsStep* step : m_vcTipsStep)
        delete step;
}

Klong_MainGame* Klong_MainGame::create()
{
    auto* game = new Klong_MainGame();
    game->init();
    game->autorelease();
    return game;
}

void Klong_MainGame::playGameSound(const std::string& name) { KlPlaySound(name); }

void Klong_MainGame::PlayEffect(const std::string& name) const
{
    if (m_bEffectOn)
        playGameSound(name);
}

bool Klong_MainGame::IsPortrait() const
{
    const eng::Size frame = frameSize();
    return frame.width <= frame.height;
}

void Klong_MainGame::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist("klong_maingame.plist");
    AddPlist("klong_gameover.plist");
    ChangeScreen(2);
    // The stored values come first because BuildDeck chooses the deal by the game number read
    // here.
    ReadStoredValues();
    BuildDeck();
    BuildTitleBar();
    BuildButtons();
    // The pile layers are created just once; entering again finds them and keeps them.
    if (!m_pDealLayer) {
        m_pDealLayer = Klong_DealCardLayer::create(this);
        addChild(m_pDealLayer, kPileZ);
    }
    if (!m_pAimManager) {
        m_pAimManager = Klong_AimCardAreaManager::create(this);
        addChild(m_pAimManager, kPileZ);
    }
    if (!m_pColManager) {
        m_pColManager = Klong_ColManager::create(this);
        addChild(m_pColManager, kPileZ);
    }
    if (!m_pCardAni) {
        m_pCardAni = Klong_CardAni::create(this);
        addChild(m_pCardAni, kDealZ);
    }
    // Comes after the bars and piles are built, since it positions them all and LayoutButtons uses
    // the bottom bar without a null test.
    ChangeScreenRefresh();
    // Input stays locked while cards are being dealt; DealFinished opens it again.
    SetUITouchEvent(false);
    setGameBtnsEnable(false);
    m_pCardAni->StartDeal();
    if (AudioMgr::getInstance()->getMusicStatus()) {
        m_bMusicOn = true;
        SoundManage::shareSoundManage()->PlayMusicByFile(kMusic, true);
    }
    QZSpineCache::GetInstance()->getSkeletonData("eff_spine_zzzp_js.atlas", "eff_spine_zzzp_js.json");
    eng::TextureCache::getInstance()->addImage("eff_spine_zzzp_js.png");
    // Raised after BuildDeck has used the old number, so the next game gets the next deal. The
    // limit keeps the counter from overflowing into negative values.
    if (m_iGameNum < INT_MAX)
        ++m_iGameNum;
    DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_GAME_NUM, m_iGameNum, 0);
}

void Klong_MainGame::ReadStoredValues()
{
    // This setting is stored the other way round from the flag: 0 in storage means closed, so
    // m_bClickClose becomes true. The two sound flags are true for a stored 1.
    m_bClickClose = DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_CLICK_CLOSE, -1, 1) == 0;
    m_bMusicOn = DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_BACKGROUND_MUSIC, -1, 1) == 1;
    m_bEffectOn = DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_EFFECT_SOUND, -1, 1) == 1;
    m_iGameNum = DM::ReadGameNum(kGame);
    // A counter that is negative or unreadable selects the shuffled deal.
    if (m_iGameNum < 0)
        m_iGameNum = Klong_Deal::kFixedDeals;
}

void Klong_MainGame::BuildDeck()
{
    m_vcStockCard.clear();
    // Early games use prepared deals picked by number; from kFixedDeals on, a full ordered deck is
    // shuffled instead.
    if (m_iGameNum < Klong_Deal::kFixedDeals) {
        Klong_Deal::CreateNewPlayerCard(m_iGameNum, m_vcStockCard);
        return;
    }
    m_vcStockCard = Klong_Deal::OrderedDeck();
    Klong_Deal::WashCardValue(m_vcStockCard);
}

void Klong_MainGame::onExit()
{
    // Timers and updates stop before the state they work on is taken apart.
    KillAllTimer();
    unscheduleUpdate();
    for (MoveStep* step : m_dqMoveStep)
        delete step;
    m_dqMoveStep.clear();
    for (MoveStep* step : m_vcBackStep)
        delete step;
    m_vcBackStep.clear();
    m_iBackStepIndex = 0;
    // The hint animation is hidden before the steps in m_vcTipsStep are deleted.
    HideTipsStepAnim();
    for (TipsStep* step : m_vcTipsStep)
        delete step;
    m_vcTipsStep.clear();
    m_mapLabel.clear();
    m_iScore = 0;
    m_iHour = m_iMinute = m_iSecond = 0;
    m_bBusy = m_bPaused = m_bPlaying = false;
    m_bIdleTipsReady = m_bBtnTipsReady = false;
    m_iCardWidth = 100;
    m_iCardHeight = 148;
    m_vcStockCard.clear();
    eng::log("Klong_MainGame::onExit ");
    TKGameLayer::onExit();
}

// Orientation and geometry.

void Klong_MainGame::ChangeScreen(int type) { Klong_Orientation::ChangeScreen(kGame, type); }

void Klong_MainGame::ChangeScreenRefresh()
{
    const bool portrait = IsPortrait();
    const eng::Size size = visibleSize();
    setContentSize(size);
    m_pBackground = Layout::ReplaceBackground(this, m_pBackground, "ZZ_game_bg_GN.jpg", "ZZ_game_bg_GN_02.jpg", portrait);
    m_iColGap = portrait ? 1 : 40;
    m_fTopRowY = size.height - (portrait ? 350 : 290);
    // Centres seven columns and the six gaps between them. With cards 100 wide, a gap of 1 and a
    // width of 720, the row takes 706, so the left edge is 7, the stock stands at 613 and the
    // waste at 512.
    m_fLeftX = (size.width - (7 * m_iCardWidth + 6 * m_iColGap)) / 2;
    m_fStockX = m_fLeftX + 7 * m_iCardWidth + 6 * m_iColGap - m_iCardWidth;
    m_fWasteX = m_fStockX - m_iCardWidth - m_iColGap;
    m_fColTopY = m_fTopRowY - 155;
    m_fAimRightX = 2 * m_fLeftX + 4 * (m_iCardWidth + m_iColGap);
    LayoutTitleBar(portrait);
    LayoutButtons(portrait);
    // The piles go last because the coordinates for this orientation have to be ready first.
    if (m_pDealLayer)
        m_pDealLayer->ChangeScreenRefresh_DealCard(portrait);
    if (m_pAimManager)
        m_pAimManager->ChangeScreenRefresh_AimCard(portrait);
    if (m_pColManager)
        m_pColManager->ChangeScreenRefresh_ColCard(portrait);
}

void Klong_MainGame::BuildTitleBar()
{
    if (m_pTitleBar)
        return;
    Layout::TitleLabels labels;
    m_pTitleBar = Layout::BuildTitleBar(DM::ReadMaxScore(kGame), 1.0f, labels);
    addChild(m_pTitleBar, 1);
    // Labels are filed by name so that GetLabel can find them when the score or clock changes.
    m_mapLabel["timelabel"] = labels.time;
    m_mapLabel["highestlabel"] = labels.best;
    m_mapLabel["scorelabel"] = labels.score;
}

void Klong_MainGame::LayoutTitleBar(bool portrait)
{
    if (m_pTitleBar)
        m_pTitleBar->setPosition(Layout::TitleBarPosition(m_pTitleBar, portrait));
}

void Klong_MainGame::BuildButtons()
{
    if (m_pBottomBar)
        return;
    m_pBottomBar = KlSprite("ZZ_game_btn_bg_02.png");
    m_pBottomBar->setAnchorPoint(eng::Vec2(0, 0));
    addChild(m_pBottomBar, 0);
    for (int i = 0; i < kColumns; ++i) {
        // Each column gets an up and a down button, both hidden at first; SetBtnOvers and the
        // click handlers decide which one shows. Index and direction are captured by value, as the
        // loop variables are gone by the time of a click.
        for (bool down : {false, true}) {
            eng::ui::Button* button = KlButton(down ? "ZZ_game_btn_down.png" : "ZZ_game_btn_up.png", "",
                                               [this, i, down] { down ? onBtnColDown(i) : onBtnColUp(i); });
            button->setVisible(false);
            addChild(button, 1);
            (down ? m_pDownBtn : m_pUpBtn)[i] = button;
        }
    }
}

void Klong_MainGame::LayoutButtons(bool portrait)
{
    // The four buttons are rebuilt for each orientation, so their enabled state is carried over
    // from the old ones. On the first build there are none, and the new ones start disabled until
    // the deal ends.
    bool enabled = false;
    for (eng::ui::Button*& button : m_pButtons) {
        if (button) {
            enabled = button->isEnabled();
            button->removeFromParent();
        }
        button = nullptr;
    }
    m_pBottomBar->setVisible(portrait);
    m_pBottomBar->setPosition(Layout::BottomBarPosition());
    const float barMid = m_pBottomBar->getPositionY() + m_pBottomBar->getContentSize().height / 2;
    for (int i = 0; i < 4; ++i) {
        std::function<void()> click;
        switch (i) {
        case kBtnSetting: click = [this] { onBtnSetting(); }; break;
        case kBtnRotate: click = [this] { onBtnRotate(); }; break;
        case kBtnHint: click = [this] { onBtnHint(); }; break;
        default: click = [this] { onBtnUndo(); }; break;
        }
        eng::ui::Button* button = portrait ? KlButton("ZZ_game_btn_bg.png", Layout::kButtonIcons[i], click)
                                           : KlButton(Layout::kButtonIcons[i], "", click);
        button->setPosition(portrait ? eng::Vec2(Layout::BarButtonX(i), barMid) : Layout::SideButtonPosition(i));
        button->setEnabled(enabled);
        addChild(button, 1);
        m_pButtons[i] = button;
    }
    for (int i = 0; i < kColumns; ++i) {
        // Both buttons of a column share one place, since at most one of them is meant to show.
        const eng::Vec2 at(m_fLeftX + i * Step() + 50, m_fColTopY + 130);
        m_pUpBtn[i]->setPosition(at);
        m_pDownBtn[i]->setPosition(at);
        // Portrait hides the column buttons, which also puts GetBtnState back to 0 for every
        // column. Landscape leaves their visibility as it is.
        if (portrait) {
            m_pUpBtn[i]->setVisible(false);
            m_pDownBtn[i]->setVisible(false);
        }
    }
}

eng::Label* Klong_MainGame::GetLabel(const std::string& name) const
{
    const auto it = m_mapLabel.find(name);
    return it == m_mapLabel.end() ? nullptr : it->second;
}

// Score, clock and moves.

void Klong_MainGame::GetScore(int delta)
{
    // Added up in a wider type, so the sum can't overflow before it is clamped to 0..INT_MAX. A
    // score of 3 with a delta of -5 becomes 0.
    const long long next = static_cast<long long>(m_iScore) + delta;
    m_iScore = static_cast<int>(std::max(0LL, std::min<long long>(next, INT_MAX)));
    if (eng::Label* label = GetLabel("scorelabel"))
        label->setString(std::to_string(m_iScore));
}

// Changes the time alone; the label catches up at the next tick of the clock.
void Klong_MainGame::SetClock(int hours, int minutes, int seconds)
{
    m_iHour = hours;
    m_iMinute = minutes;
    m_iSecond = seconds;
}

void Klong_MainGame::OnTimer(int id)
{
    if (id == kClockTimer && !m_bPaused)
        OnPlayActTimer();
    TKGameLayer::OnTimer(id);
}

void Klong_MainGame::OnPlayActTimer()
{
    // Seconds carry into minutes and minutes into hours: 59:59 turns into 01:00:00, and the hours
    // are shown from then on.
    if (++m_iSecond >= 60) {
        m_iSecond = 0;
        if (++m_iMinute >= 60) {
            m_iMinute = 0;
            ++m_iHour;
        }
    }
    char text[32];
    if (m_iHour == 0)
        std::snprintf(text, sizeof text, "%02d:%02d", m_iMinute, m_iSecond);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", m_iHour, m_iMinute, m_iSecond);
    if (eng::Label* label = GetLabel("timelabel"))
        label->setString(text);
    // The clock stops for good at 60 hours, after that last time has been written to the label.
    if (m_iHour >= kMaxHours)
        KillTimer(kClockTimer);
}

void Klong_MainGame::SendCard(Klong_CardBase* from, Klong_CardBase* to, const std::vector<int>& values, int count,
                              int, bool remove)
{
    // A negative count moves nothing, and one larger than the list is cut to its length.
    const std::size_t n = std::min<std::size_t>(values.size(), count < 0 ? 0 : static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < n; ++i) {
        // The card is added to the target before it leaves the source. Removal can have effects of
        // its own, such as a column turning up its new top card.
        if (to)
            to->AddCard(values[i], false, true);
        if (remove && from)
            from->RemoveCard(values[i]);
    }
    SetCardTipsTimeCount(0, true);
}

void Klong_MainGame::FlyCards(const std::vector<Klong_OneCard*>& cards, const eng::Vec2& target,
                              const std::function<void()>& arrive)
{
    // With nothing to fly, the arrival step still runs, at once and without setting the busy flag.
    if (cards.empty()) {
        if (arrive)
            arrive();
        return;
    }
    // Makes the button handlers ignore clicks during the flight. This method doesn't reset the
    // flag, so that is left to the arrival step or whatever follows it.
    m_bBusy = true;
    // Shared, because the callback needs the list after this method has returned.
    auto copies = std::make_shared<std::vector<Klong_OneCard*>>();
    for (std::size_t k = 0; k < cards.size(); ++k) {
        Klong_OneCard* copy = Klong_CardBase::CreateOneCard(cards[k]->GetCardValue(), false);
        // The copy starts exactly where the real card lies, converted from the card's own space to
        // this layer's. The real card is then hidden, so it isn't seen twice.
        copy->setPosition(convertToNodeSpace(cards[k]->convertToWorldSpace(eng::Vec2(0, 0))));
        addChild(copy, kFlyZ);
        cards[k]->setVisible(false);
        copies->push_back(copy);
    }
    for (std::size_t k = 0; k < copies->size(); ++k) {
        // Copies land 45 apart: with a target height of 300 the first three arrive at 300, 255 and
        // 210.
        eng::FiniteTimeAction* move = eng::MoveTo::create(kFlyTime, target - eng::Vec2(0, 45.0f * k));
        // All flights take the same time, so the first copy alone carries the arrival callback.
        if (k > 0) {
            (*copies)[k]->runAction(move);
            continue;
        }
        (*copies)[k]->runAction(eng::Sequence::create(move, eng::CallFunc::create([copies, arrive] {
                                                          // The arrival step runs while the copies still cover
                                                          // the spot, and they are removed straight after it.
                                                          if (arrive)
                                                              arrive();
                                                          for (Klong_OneCard* copy : *copies)
                                                              copy->removeFromParent();
                                                      }),
                                                      nullptr));
    }
}

void Klong_MainGame::ShakeAnim(eng::Node* node, const std::function<void()>& then)
{
    if (!node)
        return;
    // The moves of -15, +30, -30 and +15 add up to 0, so the node ends where it began after 0.12
    // seconds. For a null node the follow-up isn't run either.
    node->runAction(eng::Sequence::create(eng::MoveBy::create(0.02f, eng::Vec2(-15, 0)),
                                          eng::MoveBy::create(0.04f, eng::Vec2(30, 0)),
                                          eng::MoveBy::create(0.04f, eng::Vec2(-30, 0)),
                                          eng::MoveBy::create(0.02f, eng::Vec2(15, 0)), eng::CallFunc::create([then] {
                                              if (then)
                                                  then();
                                          }),
                                          nullptr));
}

// Guards and touches.

bool Klong_MainGame::CheckIsAllowOnClick() const
{
    // False while a pile layer is absent or a card is being dragged, so the handlers that test
    // this may use the piles without null checks.
    return m_pDealLayer && m_pAimManager && m_pColManager && !m_pDealLayer->IsDragging() &&
           !m_pAimManager->IsDragging() && !m_pColManager->IsDragging();
}

bool Klong_MainGame::CheckIsOnClickTime()
{
    const double now = static_cast<double>(eng::Clock::getInstance().nowMicroseconds()) / 1000.0;
    // A refused click doesn't restart the waiting time; just an accepted one is recorded. Callers
    // test this last, so a click turned down for another reason doesn't use up the interval.
    if (now - m_dLastClickMs < kDebounceMs)
        return false;
    m_dLastClickMs = now;
    return true;
}

void Klong_MainGame::setGameBtnsEnable(bool on)
{
    for (eng::ui::Button* button : m_pButtons)
        if (button)
            button->setEnabled(on);
}

void Klong_MainGame::setAllTouchesEnable(bool on)
{
    if (m_pColManager)
        m_pColManager->SetTouchOn(on);
    if (m_pDealLayer)
        m_pDealLayer->SetTouchOn(on);
    if (m_pAimManager)
        m_pAimManager->SetTouchOn(on);
}

// Switches the three piles and the deal animation layer together. The buttons are separate and go
// through setGameBtnsEnable.
void Klong_MainGame::SetUITouchEvent(bool on)
{
    setAllTouchesEnable(on);
    if (m_pCardAni)
        m_pCardAni->setTouchEnabled(on);
}

// Switches the piles other than the given one, so the layer in use keeps its own touch state.
void Klong_MainGame::SetOtherPilesTouch(eng::Node* layer, bool on)
{
    if (m_pColManager && m_pColManager != layer)
        m_pColManager->SetTouchOn(on);
    if (m_pDealLayer && m_pDealLayer != layer)
        m_pDealLayer->SetTouchOn(on);
    if (m_pAimManager && m_pAimManager != layer)
        m_pAimManager->SetTouchOn(on);
}

bool Klong_MainGame::IsOnButton(const eng::Vec2& point) const
{
    auto hit = [&point](const eng::ui::Button* button) {
        // Hidden and disabled buttons don't count, so a point over one of them is treated as free
        // table.
        return button && button->isVisible() && button->isEnabled() && button->hitTest(point);
    };
    for (const eng::ui::Button* button : m_pButtons)
        if (hit(button))
            return true;
    for (int i = 0; i < kColumns; ++i)
        if (hit(m_pUpBtn[i]) || hit(m_pDownBtn[i]))
            return true;
    return false;
}

void Klong_MainGame::DealFinished()
{
    SetUITouchEvent(true);
    setGameBtnsEnable(true);
    m_bPlaying = true;
    SetTimer(kClockTimer, 1.0f, 0);
    scheduleUpdate();
    SetCardTipsTimeCount(0, false);
    // Comes last because opening the guide window pauses the game and locks touches again, which
    // the unlocking above would undo.
    if (DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_NEW_GUIDE, -1, 0) == 0)
        AddPopLayer();
}

void Klong_MainGame::update(float)
{
    if (m_bPlaying && !m_bPaused)
        IdleCheck();
}

void Klong_MainGame::SetQuickWinBtn(bool show)
{
    // Acts just on a change, so repeated calls with the same value don't set the button again.
    if (m_pDealLayer && m_pDealLayer->IsShowSolveBtn() != show)
        m_pDealLayer->setBottomBtn(show);
}

void Klong_MainGame::SetBtnOvers(int column, int state, bool force)
{
    if (column < 0 || column >= kColumns || !m_pUpBtn[column])
        return;
    // A showing down button marks a packed column, which keeps its state unless the caller forces
    // the change.
    if (m_pDownBtn[column]->isVisible() && !force)
        return;
    m_pUpBtn[column]->setVisible(state == 1);
    m_pDownBtn[column]->setVisible(false);
}

// Gives 1 while the up button shows, 2 while the down button shows, and 0 for neither, for a bad
// column number or before the buttons exist.
int Klong_MainGame::GetBtnState(int column) const
{
    if (column < 0 || column >= kColumns || !m_pUpBtn[column])
        return 0;
    if (m_pUpBtn[column]->isVisible())
        return 1;
    return m_pDownBtn[column]->isVisible() ? 2 : 0;
}

bool Klong_MainGame::CheckDownBtnShow() const
{
    for (const eng::ui::Button* button : m_pDownBtn)
        if (button && button->isVisible())
            return true;
    return false;
}

// Buttons.

void Klong_MainGame::onBtnSetting()
{
    if (m_bBusy || !CheckIsAllowOnClick())
        return;
    PlayEffect("klon_clickbtn");
    SetCardTipsTimeCount(0, true);
    AddSettingLayer();
}

void Klong_MainGame::onBtnRotate()
{
    if (m_bBusy || !CheckIsAllowOnClick())
        return;
    ChangeScreen(0);
    ChangeScreenRefresh();
    PlayEffect("klon_clickbtn");
}

void Klong_MainGame::onBtnHint()
{
    if (m_bBusy || !CheckIsAllowOnClick() || !CheckIsOnClickTime())
        return;
    SetCardTipsTimeCount(0, false);
    // Hints are collected once and reused on further clicks for as long as m_bBtnTipsReady stays
    // set.
    if (!m_bBtnTipsReady) {
        CollectCardTips(false, false);
        m_bBtnTipsReady = true;
    }
    if (!m_vcTipsStep.empty())
        PlayEffect("klon_tips");
    PlayCardTips();
}

void Klong_MainGame::onBtnUndo()
{
    if (m_bBusy || !CheckIsAllowOnClick() || !CheckIsOnClickTime())
        return;
    SetCardTipsTimeCount(0, true);
    UnDoOprate();
    PlayEffect("klon_undo");
}

void Klong_MainGame::onBtnColUp(int column)
{
    if (m_bBusy || !CheckIsAllowOnClick())
        return;
    PlayEffect("klon_clickbtn");
    // The buttons are swapped before the manager is told, because a column refreshing its layout
    // reads GetBtnState and packs itself on state 2.
    m_pUpBtn[column]->setVisible(false);
    m_pDownBtn[column]->setVisible(true);
    m_pColManager->OnBtnCardUpDown(column, false);
    SetCardTipsTimeCount(0, true);
}

void Klong_MainGame::onBtnColDown(int column)
{
    if (m_bBusy || !CheckIsAllowOnClick())
        return;
    PlayEffect("klon_clickbtn");
    // The up button isn't brought back here; SetBtnOvers shows it when called with state 1.
    m_pDownBtn[column]->setVisible(false);
    m_pColManager->OnBtnCardUpDown(column, true);
    SetCardTipsTimeCount(0, true);
}

void Klong_MainGame::onBtnQuickWin()
{
    if (m_bBusy || !CheckIsAllowOnClick())
        return;
    SetCardTipsTimeCount(0, true);
    // The automatic finish is started first, then buttons and touches are locked so that the
    // player can't move cards during it.
    m_pColManager->onBtnQuickWin();
    setGameBtnsEnable(false);
    SetUITouchEvent(false);
}

// Windows.

void Klong_MainGame::OpenWindow(TKGameLayer* window)
{
    addChild(window, kWindowZ);
    // Pausing stops both the clock and the idle check until Resume is called.
    m_bPaused = true;
    SetUITouchEvent(false);
}

void Klong_MainGame::CloseWindow(TKGameLayer* window)
{
    // With no window open nothing changes, not even the touch state. A real close unlocks touches
    // but leaves the game paused, so callers that go on playing also call Resume.
    if (!window)
        return;
    Klong_WindowLayer::RemoveWindow(window);
    SetUITouchEvent(true);
}

void Klong_MainGame::Resume() { m_bPaused = false; }

void Klong_MainGame::AddSettingLayer()
{
    if (m_pSettingLayer)
        return;
    m_pSettingLayer = Klong_SettingLayer::create();
    m_pSettingLayer->initSettingLayer(this);
    OpenWindow(m_pSettingLayer);
}

void Klong_MainGame::AddPopLayer()
{
    if (m_pPopLayer)
        return;
    m_pPopLayer = Klong_PopLayer::create();
    m_pPopLayer->initPopLayer(this);
    OpenWindow(m_pPopLayer);
}

void Klong_MainGame::AddGameWinLayer()
{
    PlayEffect("klon_gamewin");
    if (m_pWinLayer)
        return;
    // Logged after the test for an open window, so one win is reported once. The total includes
    // the time bonus, unlike the one for a lost game.
    SendResultLogs(1, TimeBonus(PlayedSeconds()) + m_iScore);
    // The pointer and the callback are both set before the window opens, because on entering it
    // asks for the score and CallBack_RefreshGameScore answers through m_pWinLayer.
    m_pWinLayer = Klong_GameWinLayer::create();
    m_pWinLayer->initGameWinLayer(this);
    OpenWindow(m_pWinLayer);
}

void Klong_MainGame::AddGameOverLayer()
{
    if (m_pOverLayer)
        return;
    SendResultLogs(0, m_iScore);
    m_pOverLayer = Klong_GameOverLayer::create();
    m_pOverLayer->initGameOverLayer(this);
    OpenWindow(m_pOverLayer);
}

void Klong_MainGame::SendResultLogs(int won, int total)
{
    HttpMgr* http = HttpMgr::getInstance();
    http->SendBehaviourLog("game_result", 203, 105, won, total, "1", "", "", "", "", true);
    http->SendBehaviourLog("game_time", 203, 105, PlayedSeconds(), 1, "", "", "", "", "", true);
}

void Klong_MainGame::RemoveSettingLayer()
{
    CloseWindow(m_pSettingLayer);
    m_pSettingLayer = nullptr;
}

void Klong_MainGame::RemovePopLayer()
{
    CloseWindow(m_pPopLayer);
    m_pPopLayer = nullptr;
    // This window resumes the game by itself; for the others the callbacks do so.
    Resume();
}

void Klong_MainGame::RemoveGameWinLayer()
{
    CloseWindow(m_pWinLayer);
    m_pWinLayer = nullptr;
}

void Klong_MainGame::RemoveGameOverLayer()
{
    CloseWindow(m_pOverLayer);
    m_pOverLayer = nullptr;
}

// Window callbacks.

void Klong_MainGame::CallBack_Setting_ContinueGame()
{
    Resume();
    RemoveSettingLayer();
    PlayEffect("klon_clickbtn");
}

void Klong_MainGame::CallBack_Setting_BackToGameMenu()
{
    RemoveSettingLayer();
    PlayEffect("klon_clickbtn");
    ToPortraitIfLandscape();
    BackToGameMenu(false);
}

void Klong_MainGame::CallBack_BtnDIANJTUOZ()
{
    // The switch is the opposite of m_bClickClose. If it was on, the flag becomes true, the switch
    // shows off and 0 is stored, which ReadStoredValues later reads back as closed.
    const bool wasOn = !m_bClickClose;
    m_bClickClose = wasOn;
    if (m_pSettingLayer)
        m_pSettingLayer->SetSwitch(Klong_SettingLayer::kTap, !wasOn);
    DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_CLICK_CLOSE, wasOn ? 0 : 1, 1);
    PlayEffect("klon_clickbtn");
}

void Klong_MainGame::CallBack_BtnBackGroundMusic()
{
    PlayEffect("klon_clickbtn");
    const bool on = !m_bMusicOn;
    if (m_pSettingLayer)
        m_pSettingLayer->SetSwitch(Klong_SettingLayer::kMusic, on);
    DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_BACKGROUND_MUSIC, on ? 1 : 0, 1);
    m_bMusicOn = on;
    AudioMgr::getInstance()->SetMusicState(on ? 1 : 0);
    if (on)
        SoundManage::shareSoundManage()->PlayMusicByFile(kMusic, true);
    else
        SoundManage::shareSoundManage()->StopBackgroundMusic();
}

void Klong_MainGame::CallBack_BtnEffectMusic()
{
    const bool on = !m_bEffectOn;
    if (m_pSettingLayer)
        m_pSettingLayer->SetSwitch(Klong_SettingLayer::kSound, on);
    DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_EFFECT_SOUND, on ? 1 : 0, 1);
    // Changed before the click sound below, so switching effects on is heard and switching them
    // off is silent.
    m_bEffectOn = on;
    AudioMgr::getInstance()->SetSoundState(on ? 1 : 0);
    PlayEffect("klon_clickbtn");
}

void Klong_MainGame::CallBack_GameWin_RestartGame()
{
    // The later steps end in ExitGame, which removes this table and builds a new one for the
    // restart.
    Resume();
    RemoveGameWinLayer();
    PlayEffect("klon_clickbtn");
    BackToGameMenu(true);
}

void Klong_MainGame::CallBack_GameWin_BackToGameMenu()
{
    Resume();
    RemoveGameWinLayer();
    PlayEffect("klon_clickbtn");
    ToPortraitIfLandscape();
    BackToGameMenu(false);
}

void Klong_MainGame::CallBack_RefreshGameScore()
{
    const int seconds = PlayedSeconds();
    const int bonus = TimeBonus(seconds);
    const int total = bonus + m_iScore;
    // The window gets its numbers before a new record is stored. In the other order SetPata would
    // compare the total with itself and not show the badge.
    if (m_pWinLayer)
        m_pWinLayer->SetPata(total, seconds, bonus, m_iScore);
    if (total > DM::ReadMaxScore(kGame))
        DM::GS_LocalValue(kGame, DM::ms_KEY_KLONG_MAX_SCORE, total, 0);
}

// Leaves the lost game for the chooser; no move is taken back here.
void Klong_MainGame::CallBack_Undo()
{
    Resume();
    RemoveGameOverLayer();
    PlayEffect("klon_clickbtn");
    ToPortraitIfLandscape();
    BackToGameMenu(false);
}

void Klong_MainGame::CallBack_GameOver_RestartGame(bool restart)
{
    Resume();
    RemoveGameOverLayer();
    PlayEffect("klon_clickbtn");
    // Without a restart the window just closes and the same table stays open for play.
    if (restart)
        BackToGameMenu(true);
}

void Klong_MainGame::ToPortraitIfLandscape() { Klong_Orientation::ToPortraitIfLandscape(); }

void Klong_MainGame::BackToGameMenu(bool restart)
{
    // The table goes away inside a button of its own window: it lives until the frame ends.
    retain();
    autorelease();
    for (eng::Node* layer : {static_cast<eng::Node*>(m_pDealLayer), static_cast<eng::Node*>(m_pAimManager),
                             static_cast<eng::Node*>(m_pColManager), static_cast<eng::Node*>(m_pCardAni)})
        if (layer) {
            // The piles get the same delayed release as the table, as one of them may be further
            // up the current call.
            layer->retain();
            layer->autorelease();
            layer->removeFromParent();
        }
    // With the piles gone CheckIsAllowOnClick answers false, so the button handlers that test it
    // do nothing from here on.
    m_pDealLayer = nullptr;
    m_pAimManager = nullptr;
    m_pColManager = nullptr;
    m_pCardAni = nullptr;
    if (Klong_LoginLayer* login = m_pLoginLayer) {
        // Cleared before the call, so that coming here again can't leave the game a second time.
        m_pLoginLayer = nullptr;
        login->ExitGame(kGame, restart);
    }
    SoundManage::shareSoundManage()->StopBackgroundMusic();
}

} // namespace ns_klong
