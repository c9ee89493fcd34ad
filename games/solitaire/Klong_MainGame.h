/*
 * Gathers the state of one Klondike game in a single layer class, from the stock and score to the
 * clock, the undo steps and the suggestions. The stock is kept as plain card values, while the
 * waste, the foundations and the columns sit behind pointers that start null, so code that may run
 * before they exist has to test them. Suggestions and the game-over test read all these piles
 * together and describe them only as they were at the moment of the search. Accessors hand the
 * geometry, the pile layers and the stock to other classes, and the callback base class brings the
 * choices made in the windows back in.
 */
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/TKGameLayer.h"
#include "games/solitaire/Klong_GameCallBack.h"
#include "games/solitaire/Klong_Steps.h"

namespace eng {
// Names suffice for these types because the class only stores and returns pointers to them; an
// inline method that used a member of one would need its full definition.
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_klong {

class Klong_AimCardAreaManager;
class Klong_CardAni;
class Klong_CardBase;
class Klong_ColManager;
class Klong_DealCardLayer;
class Klong_GameOverLayer;
class Klong_GameWinLayer;
class Klong_LoginLayer;
class Klong_OneCard;
class Klong_PopLayer;
class Klong_SettingLayer;

// The Klondike table: piles, title bar, buttons, score, clock, undo, suggestions and windows.
class Klong_MainGame : public TKGameLayer, public Klong_GameCallBack {
public:
    static constexpr int kGame = 1;
    static constexpr int kClockTimer = 1;
    static constexpr int kWindowZ = 10000;
    static constexpr int kColumns = 7;
    static constexpr double kDebounceMs = 150;
    // IdleCheck wants more than this many whole seconds without an action before it plays a
    // suggestion.
    static constexpr int kIdleSeconds = 10;

    Klong_MainGame();
    ~Klong_MainGame() override;
    static Klong_MainGame* create();

    // Keeps the bare pointer without taking a reference, so the login layer has to stay alive for
    // as long as this one uses it.
    void InitMainGameLayer(Klong_LoginLayer* login) { m_pLoginLayer = login; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void OnTimer(int id) override;

    // Window callbacks.
    void CallBack_Setting_BackToGameMenu() override;
    void CallBack_Setting_ContinueGame() override;
    void CallBack_BtnDIANJTUOZ() override;
    void CallBack_BtnBackGroundMusic() override;
    void CallBack_BtnEffectMusic() override;
    void CallBack_GameWin_RestartGame() override;
    void CallBack_GameWin_BackToGameMenu() override;
    void CallBack_RefreshGameScore() override;
    void CallBack_Undo() override;
    void CallBack_GameOver_RestartGame(bool restart) override;

    // Score and moves.
    void GetScore(int delta);
    int Score() const { return m_iScore; }
    void SendCard(Klong_CardBase* from, Klong_CardBase* to, const std::vector<int>& values, int count, int flag,
                  bool remove);
    void GameOver();
    // Flies copies of the cards (a group bottom first) to a point in table space, 45 apart.
    void FlyCards(const std::vector<Klong_OneCard*>& cards, const eng::Vec2& target, const std::function<void()>& arrive);
    void ShakeAnim(eng::Node* node, const std::function<void()>& then);

    // Undo.
    void PushBackMoveStepStack(MoveStep* step);
    void AddMoveStepVec(MoveStep* step, int value);
    MoveStep* TopBackMoveStepStack() const;
    void UnDoOprate();
    void CheckBackMoveStepFinish();
    std::size_t UndoCount() const { return m_dqMoveStep.size(); }

    // Suggestions.
    int CollectCardTips(bool reset, bool checkOnly);
    void SetCardTipsTimeCount(int n, bool hide);
    void HideTipsStepAnim();
    bool CheckHaveCardTips() const;
    void PlayCardTips();
    // Freed steps stay in this list for reuse, so a caller has to look at a step's state before it
    // reads its card or run.
    const std::vector<TipsStep*>& TipsSteps() const { return m_vcTipsStep; }
    // True when no waste card has a move, so a caller looking for a move has to negate it.
    // IfColHaveCardCanMove works the same way, while IfDealBackHaveCardCanMove is true when there
    // is a move.
    bool IfDealHaveCardCanMove() const;
    bool IfDealBackHaveCardCanMove() const;
    bool IfColHaveCardCanMove() const;
    bool ColCardCanIsHaveMoveToArea() const;

    // Guards.
    bool CheckIsAllowOnClick() const;
    bool CheckIsOnClickTime();
    bool IsBusy() const { return m_bBusy; }
    void SetBusy(bool busy) { m_bBusy = busy; }
    bool IsClickClose() const { return m_bClickClose; }
    bool IsEffectOn() const { return m_bEffectOn; }
    bool IsMusicOn() const { return m_bMusicOn; }
    bool IsPaused() const { return m_bPaused; }

    // Sounds: "sound/<name>.mp3"; PlayEffect only while the effect switch is on.
    static void playGameSound(const std::string& name);
    void PlayEffect(const std::string& name) const;

    // Piles, buttons and touches.
    void SetQuickWinBtn(bool show);
    void SetBtnOvers(int column, int state, bool force);
    int GetBtnState(int column) const;
    bool CheckDownBtnShow() const;
    void onBtnQuickWin();
    int GetGameNum() const { return m_iGameNum; }
    void SetGameNum(int n) { m_iGameNum = n; }
    void setGameBtnsEnable(bool on);
    void setAllTouchesEnable(bool on);
    void SetUITouchEvent(bool on);
    // Touches of the two pile layers other than `layer`.
    void SetOtherPilesTouch(eng::Node* layer, bool on);
    // A press there belongs to one of the table's buttons, not to a pile.
    bool IsOnButton(const eng::Vec2& point) const;
    void DealFinished();

    // Buttons.
    void onBtnSetting();
    void onBtnRotate();
    void onBtnHint();
    void onBtnUndo();
    void onBtnColUp(int column);
    void onBtnColDown(int column);

    // Windows.
    void AddGameWinLayer();
    void AddGameOverLayer();
    void AddSettingLayer();
    void AddPopLayer();
    void RemoveSettingLayer();
    void RemovePopLayer();
    void RemoveGameWinLayer();
    void RemoveGameOverLayer();
    Klong_GameWinLayer* WinLayer() const { return m_pWinLayer; }
    Klong_GameOverLayer* OverLayer() const { return m_pOverLayer; }
    Klong_SettingLayer* SettingLayer() const { return m_pSettingLayer; }
    Klong_PopLayer* PopLayer() const { return m_pPopLayer; }

    // Orientation and geometry.
    void ChangeScreen(int type);
    void ChangeScreenRefresh();
    bool IsPortrait() const;
    float LeftX() const { return m_fLeftX; }
    // Card width plus gap, 110 with the default sizes.
    float Step() const { return static_cast<float>(m_iCardWidth + m_iColGap); }
    float TopRowY() const { return m_fTopRowY; }
    float ColTopY() const { return m_fColTopY; }
    float StockX() const { return m_fStockX; }
    float WasteX() const { return m_fWasteX; }
    float AimRightX() const { return m_fAimRightX; }
    int ColGap() const { return m_iColGap; }
    int CardWidth() const { return m_iCardWidth; }
    int CardHeight() const { return m_iCardHeight; }
    int FrontSpace() const { return m_iFrontSpace; }

    // Hands out the table's own stock, so a change by the caller shows at once in the searches and
    // in the game-over test.
    std::vector<int>& StockCards() { return m_vcStockCard; }
    Klong_DealCardLayer* DealLayer() const { return m_pDealLayer; }
    Klong_AimCardAreaManager* AimManager() const { return m_pAimManager; }
    Klong_ColManager* ColManager() const { return m_pColManager; }
    Klong_CardAni* CardAni() const { return m_pCardAni; }
    eng::Label* GetLabel(const std::string& name) const;
    // The index is not checked: it must be a ButtonIndex value, 0 to 3, and the result is null
    // until the button is built.
    eng::ui::Button* Button(int index) const { return m_pButtons[index]; }
    // The column must be 0 to 6; it is not checked either.
    eng::ui::Button* ScrollButton(int column, bool down) const { return down ? m_pDownBtn[column] : m_pUpBtn[column]; }
    int Hours() const { return m_iHour; }
    int Minutes() const { return m_iMinute; }
    int Seconds() const { return m_iSecond; }
    void SetClock(int hours, int minutes, int seconds);
    // A clock at 1:02:05 gives 3600 + 120 + 5 = 3725.
    int PlayedSeconds() const { return m_iHour * 3600 + m_iMinute * 60 + m_iSecond; }
    // The integer division comes first and drops the remainder, so 300 seconds give 66 * 35 =
    // 2310. Times under one second give 0, which also keeps zero out of the division, and times
    // above 20000 seconds come out as 0 as well.
    static int TimeBonus(int seconds) { return seconds < 1 ? 0 : (20000 / seconds) * 35; }

    // Positions in m_pButtons, whose size of 4 has to grow with any further value.
    enum ButtonIndex { kBtnSetting = 0, kBtnRotate = 1, kBtnHint = 2, kBtnUndo = 3 };

private:
    void ReadStoredValues();
    void BuildDeck();
    void BuildTitleBar();
    void BuildButtons();
    void LayoutButtons(bool portrait);
    void LayoutTitleBar(bool portrait);
    void OnPlayActTimer();
    void OpenWindow(TKGameLayer* window);
    void CloseWindow(TKGameLayer* window);
    void Resume();
    void BackToGameMenu(bool restart);
    void ToPortraitIfLandscape();
    void SendResultLogs(int won, int total);
    void IdleCheck();
    // Undo helpers.
    void UndoRecycle(MoveStep* step);
    void UndoStockTurn(MoveStep* step);
    void UndoMove(MoveStep* step);
    void ReverseMove(MoveStep* step);
    // Suggestion helpers.
    TipsStep* GetCardTips();
    bool Record(bool checkOnly, eng::Node* card, const std::vector<Klong_OneCard*>& run);
    int SearchTips(bool checkOnly);
    bool LookAhead(bool checkOnly, int pass);
    bool KingWaitsForColumn() const;
    void ShowTips(TipsStep* step);

    int m_iCardWidth = 100;
    int m_iCardHeight = 148;
    int m_iColGap = 10;
    float m_fLeftX = 0;
    float m_fAimRightX = 0;
    float m_fStockX = 0;
    float m_fTopRowY = 0;
    float m_fWasteX = 0;
    float m_fColTopY = 0;
    int m_iFrontSpace = 45;
    Klong_DealCardLayer* m_pDealLayer = nullptr;
    Klong_AimCardAreaManager* m_pAimManager = nullptr;
    Klong_ColManager* m_pColManager = nullptr;
    Klong_CardAni* m_pCardAni = nullptr;
    Klong_SettingLayer* m_pSettingLayer = nullptr;
    Klong_PopLayer* m_pPopLayer = nullptr;
    Klong_GameWinLayer* m_pWinLayer = nullptr;
    Klong_GameOverLayer* m_pOverLayer = nullptr;
    // Undrawn cards as values without nodes, which is why the searches need the rule methods that
    // take values for this pile.
    std::vector<int> m_vcStockCard;
    int m_iHour = 0;
    int m_iMinute = 0;
    int m_iSecond = 0;
    eng::Sprite* m_pTitleBar = nullptr;
    eng::Sprite* m_pBottomBar = nullptr;
    eng::Sprite* m_pBackground = nullptr;
    std::array<eng::ui::Button*, 4> m_pButtons{};
    std::array<eng::ui::Button*, kColumns> m_pUpBtn{};
    std::array<eng::ui::Button*, kColumns> m_pDownBtn{};
    int m_iScore = 0;
    std::map<std::string, eng::Label*> m_mapLabel;
    std::deque<MoveStep*> m_dqMoveStep;
    std::vector<MoveStep*> m_vcBackStep;
    std::size_t m_iBackStepIndex = 0;
    // Pool of suggestions: a search adds a step only when none is free, and HideTipsStepAnim frees
    // steps without removing them. A step in use holds references to its cards.
    std::vector<TipsStep*> m_vcTipsStep;
    // Position of the next step to try. Each new search sets it back to 0, and PlayCardTips wraps
    // it at the end of the list.
    std::size_t m_iTipIndex = 0;
    bool m_bClickClose = false;
    bool m_bBusy = false;
    bool m_bMusicOn = false;
    bool m_bEffectOn = true;
    bool m_bPaused = false;
    bool m_bPlaying = false;
    Klong_LoginLayer* m_pLoginLayer = nullptr;
    // Set once IdleCheck has searched, and cleared by SetCardTipsTimeCount so that the next idle
    // period searches again instead of replaying old moves.
    bool m_bIdleTipsReady = false;
    // Time in seconds of the last action or the last idle suggestion, whichever came later.
    double m_tLastAction = 0;
    // SetCardTipsTimeCount clears this only when it drops the suggestions as well.
    bool m_bBtnTipsReady = false;
    int m_iGameNum = 0;
    // Lies so far in the past that the gap to a real clock reading exceeds kDebounceMs even at the
    // first press.
    double m_dLastClickMs = -1e18;
};

} // namespace ns_klong
