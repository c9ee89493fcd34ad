/*
 * Declares a game layer whose state lies in parallel arrays indexed by betting area, next to five
 * hands and one card pile. The node pointers start null and DropLayout clears them with the
 * layout, so a getter can return null for a valid index too. The getters come in two kinds:
 * GetAreaNode, GetChipLayer and GetHand check their index and answer null outside the range, while
 * the other indexed ones use it as given and rely on the caller.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace eng {
namespace ui {
class Text;
}
class Sprite;
} // namespace eng

class SkeletonAnimationExtends;

namespace ns_bgame_qz_game {
class QZBIGameCallBack;
}

namespace ns_bacca_vudu {

class BaccaVuduChipNode;
class BaccaVuduResultCards;

// The table: the banker's hand, the four betting areas with their chips, bet numbers, result
// tabs and hands, and the card pile; the deal, the reveal and the settlement moves.
class BaccaVuduTableBetLayer : public TKGameLayer {
public:
    // Sizes the per-area arrays below and is the limit ValidArea tests, so 0 and 3 pass while -1
    // and 4 do not.
    static constexpr int kAreas = 4;
    static constexpr int kTabs = 8;
    static constexpr std::size_t kShownChips = 50;
    static constexpr int kCollectLimit = 20;

    BaccaVuduTableBetLayer();
    ~BaccaVuduTableBetLayer() override;
    static BaccaVuduTableBetLayer* create();
    const char* GetLogClassName() const override { return "BaccaVuduTableBetLayer"; }
    // Kept as a plain pointer that this class does not own by type; the owner has to outlive its
    // use here or be set back to null.
    void SetOwner(ns_bgame_qz_game::QZBIGameCallBack* owner) { m_pOwner = owner; }

    void onEnter() override;
    void onExit() override;

    // Areas and chips.
    void OnClickBetArea(eng::Ref*, int area);
    void AddChip(int area, int index, bool fly, eng::Vec2 from, float delay, const std::function<void()>& action,
                 bool keepAll);
    void AddChips(int area, int64_t amount, bool fly, int source, const std::function<void()>& action);
    void RevertChip(int area, int64_t amount);
    void UpdateSelfBetInfo();
    void UpdateOtherBetInfo();
    void StartBet();
    void TurnToState(int state);
    void RemoveAllChips();
    void OneGameReset();
    void ShowBetTipsAni(int kind);
    void DealLosePool();
    void DealWinPool();
    void CollectChipsFromPool();
    int CollectChipsToSelf(int area, int64_t amount, bool, int count);
    void UpdateHistory();
    void ShowAllChips(bool show);
    void RemoveAllCards();

    // Cards.
    void DealCard();
    void FlipCards();
    void FadeShowChips();

    eng::Node* GetAreaNode(int area) const { return ValidArea(area) ? m_pAreaNode[area] : nullptr; }
    eng::Node* GetCardPile() const { return m_pCardPile; }
    eng::Node* GetChipLayer(int area) const { return ValidArea(area) ? m_pChipLayer[area] : nullptr; }
    // Gives the live deque, not a copy: adding or removing chips while a caller walks it
    // invalidates the iterators. The area must be within 0..3.
    const std::deque<BaccaVuduChipNode*>& GetAreaChips(int area) const { return m_dqChips[area]; }
    eng::ui::Text* GetSelfBetLabel(int area) const { return m_pSelfBet[area]; }
    eng::Node* GetTotalBoard(int area) const { return m_pTotalBoard[area]; }
    eng::ui::Text* GetTotalLabel(int area) const { return m_pTotalLabel[area]; }
    // Needs an area within 0..3 and a tab within 0..7; neither is checked here.
    eng::Sprite* GetTab(int area, int tab) const { return m_pTabs[area][tab]; }
    // Hands have their own range, 0..4, one more than the areas, so ValidArea cannot be used for
    // them.
    BaccaVuduResultCards* GetHand(int hand) const { return hand >= 0 && hand < 5 ? m_pHands[hand] : nullptr; }
    SkeletonAnimationExtends* GetSelectBox(int area) const { return m_pSelectBox[area]; }
    SkeletonAnimationExtends* GetBetHint(int area) const { return m_pBetHint[area]; }

private:
    static bool ValidArea(int area) { return area >= 0 && area < kAreas; }
    void Report(int type, int state);
    eng::Vec2 BankerPoint() const;
    eng::Vec2 SourcePoint(int source) const;
    SkeletonAnimationExtends* AreaSkeleton(int area, int zOrder);
    void ReleaseChipLayers();

    // The layout's pointers, dropped once the layout is gone.
    void DropLayout();

    eng::Node* m_pRoot = nullptr;
    eng::Node* m_pCardPile = nullptr;
    eng::Node* m_pAreaNode[kAreas] = {};
    SkeletonAnimationExtends* m_pSelectBox[kAreas] = {};
    SkeletonAnimationExtends* m_pBetHint[kAreas] = {};
    eng::Node* m_pChipLayer[kAreas] = {};
    eng::ui::Text* m_pSelfBet[kAreas] = {};
    eng::Node* m_pTotalBoard[kAreas] = {};
    eng::ui::Text* m_pTotalLabel[kAreas] = {};
    eng::Sprite* m_pTabs[kAreas][kTabs] = {};
    BaccaVuduResultCards* m_pHands[5] = {};
    std::deque<BaccaVuduChipNode*> m_dqChips[kAreas];
    ns_bgame_qz_game::QZBIGameCallBack* m_pOwner = nullptr;
    bool m_bFirstHints = true;
};

} // namespace ns_bacca_vudu
