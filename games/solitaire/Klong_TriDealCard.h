/*
 * Holds the state of a TriPeaks board and declares its deal and its play. The stock, peak and
 * waste lists own their TriCard objects; the selection and the hint list only borrow them and must
 * be emptied when the cards are freed. Dealing moves a card's pointer from one list to the next
 * without copying the card. Board rules such as rows, covers and neighbouring ranks are static and
 * need no layer. The table hears of progress through the callback, which can be null.
 */
#pragma once

#include <ctime>
#include <vector>

#include "framework/TKGameLayer.h"
#include "games/solitaire/Klong_TriCard.h"

namespace eng {
class Sprite;
}

namespace ns_klong {

class Klong_TripeaksCallBack;

// The TriPeaks card layer: the stock, the three peaks and the waste, their deal and their play.
class Klong_TriDealCard : public TKGameLayer {
public:
    // Counts the gaps too; 28 of the 34 slots receive a card.
    static constexpr int kSlots = 34;
    static constexpr int kRows = 4;
    static constexpr int kIdleSeconds = 10;

    Klong_TriDealCard();
    ~Klong_TriDealCard() override;
    static Klong_TriDealCard* create();

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Klong_TriDealCard"; }

    // Deal.
    void InitInfo(Klong_TripeaksCallBack* callBack, const std::vector<int>& deck);
    // Starts a whole new board; deck is read in order, and its last value becomes the top of the
    // stock.
    void DealCardAll(const std::vector<int>& deck);
    void ReDealCardClear();
    void InitPlayCard();
    // Runs every 0.1 seconds during the deal and unschedules itself after the last slot or when
    // the stock is empty.
    void OnPlayActTimer(float dt);
    void DealCardMove(bool right);
    float GetPlayCardHVScale() const;
    // The orientation is read from GameSceneBase, so that must be up to date before the call.
    void ChangeScreenRefresh(bool portrait);
    void ClearLayer();

    // Play.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void OpStoreCard(TriCard* card);
    void InitStoreCard();
    void RemoveCardFromVC(TriCard* card);
    void CalculateScore(TriCard* card);
    void ShowScoreNumAnim(int k, const eng::Vec2& position);
    void PushStep(const std::vector<int>& values);
    std::vector<int> PopStep();
    void ReturnCardByValue();
    bool TipCard(bool checkOnly);
    void PlayTipAnim();
    void UpdatePlayTipAnim();
    void ClearTipCard();
    bool CheckIsPlayAniming() const;
    bool CheckIsDealAniming() const;
    int GetGameOverType();
    void CallBackGameOver(float dt);
    void ReduceRestartTime();

    // Plain rules and tables.
    static bool IsEmptySlot(int index);
    // Numbers 1, 4 and 7 are slot indexes 0, 3 and 6, the only filled slots of the first row.
    static bool IsPeakTop(int pos) { return pos == 1 || pos == 4 || pos == 7; }
    // The row (1..4) of a slot index; 0 outside the slots.
    static int RowOfIndex(int index);
    // The two cover numbers of a slot index as dealt.
    static void CoverOfIndex(int index, int& cover1, int& cover2);
    static bool IsNeighbourRank(int a, int b);
    static int PeakTopScore(int k);
    static eng::Vec2 SlotPosition(int index, bool portrait, const eng::Vec2& mid);
    static eng::Vec2 DealBase(bool portrait, const eng::Vec2& mid);

    // Views for the table and tests.
    const std::vector<TriCard*>& DealCards() const { return m_vcDealCard; }
    const std::vector<TriCard*>& PlayCards() const { return m_vcPlayCard; }
    const std::vector<TriCard*>& StoreCards() const { return m_vcStoreCard; }
    const std::vector<std::vector<int>>& Steps() const { return m_vcStep; }
    const std::vector<TriCard*>& TipCards() const { return m_vcTipCard; }
    const std::vector<eng::Sprite*>& TipSprites() const { return m_vcTipSpr; }
    const std::vector<eng::Sprite*>& ScoreSprites() const { return m_vcScoreSpr; }
    TriCard* SelectCard() const { return m_pSelectCard; }
    TriCard* StoreTop() const { return m_vcStoreCard.empty() ? nullptr : m_vcStoreCard.back(); }
    TriCard* PeakAt(int pos) const;
    int RestartTimes() const { return m_iRestartTimes; }
    int ComboCount() const { return m_iComboCount; }
    int PeakCount() const { return m_iPeakCount; }
    bool IsDealOver() const { return m_bDealOver; }
    bool IsGameOverWait() const { return m_bGameOverWait; }
    eng::Vec2 StorePos() const { return m_ptStorePos; }
    eng::Vec2 DealPos() const { return m_ptDealPos; }
    // Deals made by this layer (every new board and re-deal counts).
    int DealCount() const { return m_iDealCount; }

private:
    // True for any orientation value other than 0.
    bool IsPortrait() const;
    void OnLanding(TriCard* card);
    void TouchAt(const eng::Vec2& point);
    void PlaySelected();
    void Shake(TriCard* card);
    void TurnUncovered(const TriCard* removed, std::vector<int>& step);
    void UndoValue(int value);
    void UndoPeakTurn(TriCard* card);
    void UndoToPeaks(TriCard* card);
    void UndoToStock(TriCard* card);
    void Sound(const char* name) const;
    static bool Holds(const TriCard* card, const eng::Vec2& point);
    static void FreeCards(std::vector<TriCard*>& cards, bool removeNodes);

    Klong_TripeaksCallBack* m_pCallBack = nullptr;
    // Bottom card first; cards are dealt from the back.
    std::vector<TriCard*> m_vcDealCard;
    std::vector<TriCard*> m_vcPlayCard;
    std::vector<TriCard*> m_vcStoreCard;
    // Follows the lowest waste card when the screen turns, and stays as it is while the waste is
    // empty.
    eng::Vec2 m_ptStorePos;
    int m_iRowCount[kRows] = {7, 8, 9, 10};
    TriCard* m_pSelectCard = nullptr;
    // The next slot index to fill; it moves past gaps as well as cards.
    int m_iPlayIndex = 0;
    // DealCardMove shifts this many cards less two, so 8 means the top six.
    int m_iMoveCount = 8;
    // The stock starts with ten cards spread beyond the pile, one less than this.
    int m_iShowCount = 11;
    int m_iDealSpace = 30;
    // Slot centres for both orientations, indexed by slot from 0; gaps have entries too, so a
    // card's m_iPos - 1 can be used directly.
    std::vector<float> m_vcPortraitX;
    std::vector<float> m_vcPortraitY;
    std::vector<float> m_vcLandscapeX;
    std::vector<float> m_vcLandscapeY;
    float m_fLandscapeScale = 1.0f;
    float m_fPortraitScale = 0.68f;
    // The stock's current base, kept so that a turn of the screen can shift cards by the
    // difference to the new one.
    eng::Vec2 m_ptDealPos;
    // Steps are plain numbers and not card pointers, so they cannot dangle when cards are deleted.
    std::vector<std::vector<int>> m_vcStep;
    std::vector<TriCard*> m_vcTipCard;
    int m_iDealZOrder = 100;
    // The slot index is added, giving 100 to 133, so a lower row is drawn over the row it covers.
    int m_iPlayZOrder = 100;
    // Well above the 100 to 151 that a stock of 52 cards takes up.
    int m_iStoreZOrder = 500;
    int m_iComboCount = 0;
    int m_iPeakCount = 0;
    std::vector<eng::Sprite*> m_vcTipSpr;
    int m_iTipCardIndex = 0;
    bool m_bTipCollected = false;
    std::time_t m_tLastActTime = 0;
    // Clearing the board does not reset this, so it carries over from one deal to the next.
    int m_iRestartTimes = 2;
    bool m_bDealOver = false;
    eng::Vec2 m_ptLandDealOffset{0, -20};
    eng::Vec2 m_ptLandPlayOffset{0, -200};
    std::vector<eng::Sprite*> m_vcScoreSpr;
    bool m_bGameOverWait = false;
    // Raised at the start of each deal and not reset with the board.
    int m_iDealCount = 0;
};

} // namespace ns_klong
