#pragma once

#include <array>
#include <vector>

#include "framework/TKGameLayer.h"
#include "games/solitaire/Klong_PileTouch.h"
#include "games/solitaire/Klong_Steps.h"

namespace ns_klong {

class Klong_HandleColCard;

// The seven columns: presses, drags and taps on column cards, turned cards, the solve button,
// the automatic completion and (landscape) the overflow of long columns.
class Klong_ColManager : public TKGameLayer, public Klong_PileTouch {
public:
    static constexpr int kColumns = 7;
    static constexpr int kCompletionTimer = 1;
    static constexpr float kCompletionTick = 0.1f;
    static constexpr int kColumnZ = 10;
    static constexpr int kRaisedColumnZ = 50;

    explicit Klong_ColManager(Klong_MainGame* game);
    static Klong_ColManager* create(Klong_MainGame* game);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void OnTimer(int id) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override { return Began(touch); }
    void onTouchMoved(eng::Touch* touch, eng::Event*) override { Moved(touch); }
    void onTouchEnded(eng::Touch* touch, eng::Event*) override { Ended(touch); }
    void onTouchCancelled(eng::Touch* touch, eng::Event*) override { Ended(touch); }

    Klong_HandleColCard* GetHandleColCradByClick(const eng::Vec2& point) const;
    Klong_OneCard* GetCardByClick(bool topOnly) const;
    bool IfAllCardIsFront() const;
    void onBtnQuickWin();
    bool IsCompleting() const { return m_bCompleting; }
    int CompletionCount() const { return m_iCompletionCount; }
    void FinishRuffleCardJudgeGameOver();
    void ChangeScreenRefresh_ColCard(bool portrait);
    void CardOverSet();
    void OnBtnCardUpDown(int column, bool down);
    Klong_HandleColCard* Column(int i) const { return i >= 0 && i < kColumns ? m_pColumns[i] : nullptr; }
    // The first column (0..6) other than `except` that takes the card.
    Klong_HandleColCard* FindTarget(const Klong_OneCard* card, const Klong_HandleColCard* except = nullptr) const;
    int CardCount() const;

    // A face-down card was turned up by the move in progress.
    void NoteTurned(Klong_HandleColCard* column, Klong_OneCard* card);
    // Fills the turned-card part of a step and forgets the turn.
    void TakeTurned(MoveStep* step, int plainScore, int turnedScore);

protected:
    Klong_OneCard* PickCard(const eng::Vec2& point) override;
    void DragTo(const eng::Vec2& point) override;
    void OnTap() override;
    void OnDrop() override;
    void BeforeRelease() override;
    void BackToRepos() override;
    void Restore() override;

private:
    void CompletionTick();
    void MoveGroup(Klong_HandleColCard* target);
    void ToFoundation(Klong_OneCard* card, bool animated);
    std::vector<int> GroupValues() const;

    std::array<Klong_HandleColCard*, kColumns> m_pColumns{};
    Klong_HandleColCard* m_pSource = nullptr;
    bool m_bTurned = false;
    Klong_OneCard* m_pTurnedCard = nullptr;
    Klong_HandleColCard* m_pTurnedColumn = nullptr;
    int m_iCompletionTotal = 0;
    int m_iCompletionCount = 0;
    bool m_bCompleting = false;
    bool m_bCompletionFlight = false;
    bool m_bPortrait = true;
    bool m_bOverflow = false;
};

} // namespace ns_klong
