#pragma once

#include "engine/2d/Node.h"

namespace ns_ludo {

// The score table of a match: pawn colour, name, captures, pieces lost and sixes of every
// seated player in rank order, with a mark once someone has finished first.
class Ludo_Score : public eng::Node {
public:
    static constexpr const char* kLayout = "csb/Ludo_Score_Node.csb";
    static constexpr int kRows = 4;

    ~Ludo_Score() override;
    static Ludo_Score* create();

    void onEnter() override;
    void onExit() override;
    void UpdateScore();

    eng::Node* GetRoot() const { return m_pRootNode; }

private:
    eng::Node* m_pRootNode = nullptr;
};

} // namespace ns_ludo
