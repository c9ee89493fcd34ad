/*
 * Declares the layer that runs one TriPeaks game and is at the same time the callback its windows
 * talk to. A window gets the layer as a Klong_TripeaksCallBack, reports pausing, switch presses
 * and leaving through the CallBack methods, and is in turn held here by a plain pointer. The score
 * figures, the pause flag and the clock state live in this object, while the two sound switches
 * are static and shared by every instance. Outside code reads the state through the const
 * accessors.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/TKGameLayer.h"
#include "games/solitaire/Klong_TripeaksCallBack.h"

namespace eng {
class Label;
class Scale9Sprite;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_klong {

class Klong_LoginLayer;
class Klong_TriDealCard;
class Klong_TriPopLayer;
class Klong_TripeaksFailLayer;
class Klong_TripeaksSettingLayer;
class Klong_TripeaksWinLayer;

// The TriPeaks table: title bar, buttons, stock area, the card layer, totals, clock and the end.
class Klong_TripeaksGame : public TKGameLayer, public Klong_TripeaksCallBack {
public:
    // The settings and win windows pass the same number 2 to Klong_DataManage, while
    // Klong_WindowLayer reads the Klondike switch with 1. Changing it in one place alone would
    // split the stored switches and best score.
    static constexpr int kGame = 2;
    static constexpr int kClockTimer = 1;
    static constexpr int kWindowZ = 10000;
    // The values run from 0 to 3, the valid index range of the two four-element button arrays
    // below. A fifth button needs larger arrays as well.
    enum ButtonIndex { kBtnSetting = 0, kBtnRotate = 1, kBtnHint = 2, kBtnUndo = 3 };

    // Static, so both switches outlive a single table and are within reach of playGameSound, which
    // is static too.
    static bool m_bBackGroundMusicOn;
    static bool m_bEffectMusicOn;

    Klong_TripeaksGame();
    ~Klong_TripeaksGame() override;
    static Klong_TripeaksGame* create();
    // Only the pointer is kept and no reference is taken, so the login layer must outlive its use
    // here. Until this call the pointer is null.
    void InitMainGameLayer(Klong_LoginLayer* login) { m_pLoginLayer = login; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "Klong_TripeaksGame"; }

    void CallBackDealCardOver() override;
    // The order base, bonus, boards, run, peaks, total is also the order
    // Klong_TripeaksWinLayer::initGameWinLayer expects. All of them are plain ints, so the
    // compiler would not notice two swapped arguments.
    void CallBackAddScore(int base, int bonus, int boards, int run, int peaks, int total) override;
    void CallBackBtnBackGroundMusic() override;
    void CallBackBtnEffectMusic() override;
    // The settings window's quit button sends (false, true), the win window's back button (false,
    // false) and its new game button (true, false).
    void CallBackBackToLobby(bool restart, bool fromSetting) override;
    void CallBackGameOver(int kind) override;
    // A window sends true when it starts to swallow touches. The settings window sends false when
    // the player continues, just before it asks to be closed.
    void CallBackGameIsPause(bool pause) override;
    void CallBackReDealCard() override;
    void CallBackSetReDealCardBtn(bool show) override;
    // The settings window passes 1 as its kind.
    void CallBackCloseUI(int kind) override;
    void CallBackSetDealAreaPos(const eng::Vec2& pos) override;
    void CallBackSetLeftDealTimesLab(int count) override;
    void CallBackSetDealEmptyTag(bool show) override;

    // Needs no instance, so a window can still play a sound after its own callback pointer has
    // been cleared.
    static void playGameSound(const std::string& name);
    void CreateAllCard();
    void WashCardValue();
    void ChangeScreen(int kind);
    void ChangeScreenRefresh();
    void SetBackGroundMusicState(bool on);
    void SetEffectMusicState(bool on);
    void onBtnAll(int index);
    void onBtnReDealCard();
    void AddSettingLayer();
    void AddPopLayer();
    void AddGameWinLayer();
    void AddGameOverLayer();
    void RemoveSettingLayer();
    void RemoveGameWinLayer();
    void RemoveGameFailLayer();
    void RemovePopLayer();

    Klong_TripeaksSettingLayer* SettingLayer() const { return m_pSettingLayer; }
    Klong_TripeaksWinLayer* WinLayer() const { return m_pWinLayer; }
    Klong_TripeaksFailLayer* FailLayer() const { return m_pFailLayer; }
    Klong_TriPopLayer* PopLayer() const { return m_pPopLayer; }

    Klong_TriDealCard* DealCard() const { return m_pTriDealCard; }
    // The index is not checked and a negative one turns into a huge std::size_t, so callers must
    // stay within 0 to 3. The result is null as long as the slot has not been filled.
    eng::ui::Button* BarButton(int index) const { return m_vcBarBtn[static_cast<std::size_t>(index)]; }
    eng::ui::Button* SideButton(int index) const { return m_vcSideBtn[static_cast<std::size_t>(index)]; }
    eng::ui::Button* ReDealButton() const { return m_pBtnReDeal; }
    eng::Sprite* DealEmptyTag() const { return m_pDealEmptyTag; }
    eng::Scale9Sprite* DealArea() const { return m_pDealAreaBg; }
    eng::Sprite* TitleBar() const { return m_pTitleBg; }
    eng::Sprite* Background() const { return m_pGameBg; }
    eng::Sprite* BottomBar() const { return m_pBtnBarBg; }
    eng::Label* TimeLab() const { return m_pTimeLab; }
    eng::Label* ScoreLab() const { return m_pScoreLab; }
    eng::Label* MaxScoreLab() const { return m_pMaxScoreLab; }
    eng::Label* ReDealTimesLab() const { return m_pReDealTimesLab; }
    // Hands out the member itself and not a copy, so the reference is good only while the table
    // lives, and it shows later changes.
    const std::vector<int>& CardValues() const { return m_vcCardValue; }
    int GameScore() const { return m_iGameScore; }
    int SumBaseScore() const { return m_iSumBaseScore; }
    int SumComboScore() const { return m_iSumComboScore; }
    int ClearTimes() const { return m_iClearTimes; }
    int MaxCombo() const { return m_iMaxCombo; }
    int PeakTimes() const { return m_iPeakTimes; }
    int PlayTime() const { return m_iPlayTime; }
    bool IsGamePause() const { return m_bGamePause; }
    int GameOverKind() const { return m_iGameOverKind; }
    bool IsPortrait() const;

private:
    void BuildTitleBar();
    void BuildButtons();
    void BuildDealArea();
    void LayoutButtons();
    void SetBarButtonsEnabled(bool on);
    bool RefuseDuringMotion() const;
    void OnPlayActTimer();
    void RemoveAllWindows();

    Klong_LoginLayer* m_pLoginLayer = nullptr;
    // The window pointers hold no reference. One has to be reset when its window goes, or the
    // accessors above would hand out a destroyed object.
    Klong_TripeaksSettingLayer* m_pSettingLayer = nullptr;
    Klong_TripeaksWinLayer* m_pWinLayer = nullptr;
    Klong_TripeaksFailLayer* m_pFailLayer = nullptr;
    Klong_TriPopLayer* m_pPopLayer = nullptr;
    Klong_TriDealCard* m_pTriDealCard = nullptr;
    std::vector<int> m_vcCardValue;
    eng::Sprite* m_pTitleBg = nullptr;
    eng::Sprite* m_pGameBg = nullptr;
    eng::Scale9Sprite* m_pDealAreaBg = nullptr;
    eng::ui::Button* m_pBtnReDeal = nullptr;
    eng::Sprite* m_pReDealTimesBg = nullptr;
    eng::Label* m_pReDealTimesLab = nullptr;
    eng::Sprite* m_pDealEmptyTag = nullptr;
    eng::Sprite* m_pBtnBarBg = nullptr;
    // The empty braces set all four slots to null; without them the pointers would start with
    // indeterminate values.
    std::array<eng::ui::Button*, 4> m_vcSideBtn{};
    std::array<eng::ui::Button*, 4> m_vcBarBtn{};
    eng::Label* m_pTimeLab = nullptr;
    eng::Label* m_pScoreLab = nullptr;
    eng::Label* m_pMaxScoreLab = nullptr;
    int m_iGameCount = 0;
    int m_iPlayTime = 0;
    // A new table starts out paused.
    bool m_bGamePause = true;
    int m_iSumBaseScore = 0;
    int m_iSumComboScore = 0;
    int m_iClearTimes = 0;
    int m_iMaxCombo = 0;
    int m_iPeakTimes = 0;
    int m_iGameScore = 0;
    bool m_bClockOn = false;
    // Starts at -1, which GameOverKind() returns until another value is stored.
    int m_iGameOverKind = -1;
    bool m_bPopShown = false;
};

} // namespace ns_klong
