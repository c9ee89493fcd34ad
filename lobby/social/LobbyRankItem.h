/*
 * Declares a list widget that is created empty, builds its layout on demand and is filled by
 * SetInfo.
 */
#pragma once

#include "backend/DataModelRecords.h"
#include "engine/ui/Widget.h"
#include "lobby/social/LobbyRankEntry.h"

// One row of the leaderboard's list (places 4 to 50).
class LobbyRankItem : public eng::ui::Widget {
public:
    static constexpr const char* kLayout = "interfaces/LobbyRankItem.csb";
    static constexpr float kWidth = 770;
    static constexpr float kHeight = 90;

    static LobbyRankItem* create();
    void onEnter() override;

    void SetInfo(const LobbyRankInfo& entry, LobbyRankType tab);

    eng::Node* GetRootNode() const { return m_pRootNode; }

private:
    void LoadLayout();
    void SetNumber(eng::Node* gold, eng::Node* vip, const LobbyRankInfo& entry, LobbyRankType tab);

    // Null until LoadLayout succeeds, which also makes LoadLayout run its work once. The node is a
    // child of this widget.
    eng::Node* m_pRootNode = nullptr;
};
