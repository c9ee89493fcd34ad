#pragma once

#include <deque>
#include <map>

#include "engine/2d/Node.h"

namespace ns_bacca_vudu {

// One chip on the table: its sprite and the chip value of the room model.
class BaccaVuduChipNode : public eng::Node {
public:
    explicit BaccaVuduChipNode(int index);
    static BaccaVuduChipNode* create(int index);
    void onEnter() override;
    int GetIndex() const { return m_iIndex; }
    // Fades out, leaves its parent and goes back to the pool.
    void FadeOutFromParent();

private:
    int m_iIndex;
};

// Idle chips per index, made at once and reused.
class BaccaVuduChipPool {
public:
    static constexpr int kPerIndex = 20;
    static constexpr int kOfTheBiggest = 50;

    static BaccaVuduChipPool* getInstace();
    static void DestroyInstace();
    static bool Exists() { return s_pBWChipPool != nullptr; }

    // A chip of the index carrying the pool's reference (a new one when the queue is empty);
    // null for an index outside 0 to 9.
    BaccaVuduChipNode* GetChip(int index);
    // Back into its queue, actions stopped (the caller removes it from its parent).
    void AddChip(BaccaVuduChipNode* chip);
    std::size_t Idle(int index) const;

private:
    BaccaVuduChipPool();
    ~BaccaVuduChipPool();
    static BaccaVuduChipPool* s_pBWChipPool;
    std::map<int, std::deque<BaccaVuduChipNode*>> m_mapChips;
};

} // namespace ns_bacca_vudu
