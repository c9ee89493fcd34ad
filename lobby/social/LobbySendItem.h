#pragma once

#include "backend/UserInfoRecords.h"
#include "engine/ui/Widget.h"

// One row of the send-coins window: a recent partner or a search result with its send button
// (kind 0), or a gift of the history with its time and amount (kind 1).
class LobbySendItem : public eng::ui::Widget {
public:
    static constexpr const char* kLayout = "interfaces/LobbySendItem.csb";
    static constexpr float kWidth = 888;
    static constexpr float kHeight = 102;
    static constexpr int kRecentKind = 0;
    static constexpr int kHistoryKind = 1;

    static LobbySendItem* create();
    ~LobbySendItem() override;
    void onEnter() override;

    void SetSendItemUi(const LobbySendMoneyGoldInfo& info, int kind);
    void onBtnSendClick(eng::Ref* sender);

    const LobbySendMoneyGoldInfo& GetInfo() const { return m_stInfo; }
    eng::Node* GetRootNode() const { return m_pRootNode; }

private:
    LobbySendItem() = default;
    void LoadLayout();

    LobbySendMoneyGoldInfo m_stInfo;
    eng::Node* m_pRootNode = nullptr;
};
