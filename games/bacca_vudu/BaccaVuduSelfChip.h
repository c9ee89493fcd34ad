/*
 * Declares a chip item, the strip that holds ten of them, and a board of past results. An item
 * keeps its index, value and state flags beside its sprites and hands itself to a stored action,
 * so the strip can handle a click knowing nothing but the item. The node members are plain
 * pointers that start as null, so the getters return null until the nodes have been set.
 */
#pragma once

#include <functional>

#include "engine/2d/Node.h"
#include "scene/BaseView.h"

namespace eng {
class Label;
class Sprite;
namespace ui {
class ScrollView;
}
} // namespace eng

namespace ns_bgame_qz_game {
class QZBIGameCallBack;
}

namespace ns_bacca_vudu {

// One chip of the chooser.
class BaccaVuduSelfChipItem : public eng::Node {
public:
    explicit BaccaVuduSelfChipItem(int index);
    static BaccaVuduSelfChipItem* create(int index);
    void onEnter() override;
    void SetSelected(bool on);
    void SetChipEnalbe(bool on);
    void UpdateBetNum(int value);
    void OnClickItem(eng::Ref*);
    // A later call replaces the earlier action. The action receives the clicked item, so one
    // function can serve several chips and tell them apart by GetIndex.
    void SetClickAction(const std::function<void(BaccaVuduSelfChipItem*)>& action) { m_fnClick = action; }

    int GetIndex() const { return m_iIndex; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsSelected() const { return m_bSelected; }
    int GetValue() const { return m_iValue; }
    eng::Sprite* GetChipSprite() const { return m_pChip; }
    eng::Sprite* GetMask() const { return m_pMask; }
    eng::Sprite* GetRing() const { return m_pRing; }
    eng::Label* GetLabel() const { return m_pLabel; }

private:
    int m_iIndex;
    bool m_bEnabled = true;
    bool m_bSelected = false;
    int m_iValue = 0;
    eng::Sprite* m_pChip = nullptr;
    eng::Sprite* m_pGlow = nullptr;
    eng::Sprite* m_pRing = nullptr;
    eng::Label* m_pLabel = nullptr;
    std::function<void(BaccaVuduSelfChipItem*)> m_fnClick;
    eng::Sprite* m_pMask = nullptr;
};

// The strip of ten chips and the auto-bet button; its selection is the room model's.
class BaccaVuduSelfChip : public BaseView {
public:
    // Sizes both the item array and the kept enabled flags, so valid chip indices run from 0 to 9.
    static constexpr int kItems = 10;
    static constexpr float kItemWidth = 144;
    static constexpr const char* kLayout = "csb/BaccaVuduSelfChip.csb";

    BaccaVuduSelfChip();
    ~BaccaVuduSelfChip() override;
    static BaccaVuduSelfChip* create();
    const char* GetLogClassName() const override { return "BaccaVuduSelfChip"; }

    void onEnter() override;
    // Drops the layout's pointers, keeping which chips were enabled: the next entry builds it again.
    void onExit() override;
    void CallbackClickItem(BaccaVuduSelfChipItem* item);
    void OnClickAuto(eng::Ref*);
    void UpdateChipInfo();
    void InitDefaultIndex();
    void UpdateChipsStatusWithMaxIndex(int max);
    void SetSelectChips(int index);
    void UpdateAutoSelect();
    // The owner is held as a plain pointer with no reference taken, so it has to outlive its use
    // here or be replaced by null.
    void SetOwner(ns_bgame_qz_game::QZBIGameCallBack* owner) { m_pOwner = owner; }

    BaccaVuduSelfChipItem* GetItem(int index) const;
    BaccaVuduSelfChipItem* GetSelectedItem() const { return m_pSelected; }
    eng::ui::ScrollView* GetChipList() const { return m_pChipList; }
    eng::Node* GetAutoMarker() const { return m_pAutoMarker; }
    // The scroll percent that brings an index into view (no scroll when the inner width equals the list width).
    bool ScrollPercent(int index, float& percent) const;

private:
    void Select(BaccaVuduSelfChipItem* item);
    void ScrollTo(int index);
    void ShowKeptChips();

    eng::ui::ScrollView* m_pChipList = nullptr;
    BaccaVuduSelfChipItem* m_pSelected = nullptr;
    eng::Node* m_pAutoMarker = nullptr;
    BaccaVuduSelfChipItem* m_pItems[kItems] = {};
    // Indexed like m_pItems, but stored in the view itself, so the flags survive when the item
    // nodes go away with the layout.
    bool m_bKeptEnabled[kItems] = {};
    ns_bgame_qz_game::QZBIGameCallBack* m_pOwner = nullptr;
};

// The pop-out board of the last eight rounds' results per area.
class BaccaVuduHistory : public TKGameLayer {
public:
    static BaccaVuduHistory* create();
    const char* GetLogClassName() const override { return "BaccaVuduHistory"; }
    void onEnter() override;
    void onExit() override;
    void OnClickHistory(eng::Ref* sender);
    void UpdateInfo();

    eng::Node* GetBoard() const { return m_pBoard; }
    // Neither index is checked: area must be 0 to 3 and tab 0 to 7.
    eng::Sprite* GetTab(int area, int tab) const { return m_pTabs[area][tab]; }
    bool IsShown() const { return m_bShown; }

private:
    eng::Node* m_pBoard = nullptr;
    eng::Sprite* m_pTabs[4][8] = {};
    bool m_bShown = false;
};

} // namespace ns_bacca_vudu
