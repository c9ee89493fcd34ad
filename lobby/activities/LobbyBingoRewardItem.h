#pragma once

#include "backend/UserInfoRecords.h"
#include "framework/TKGameLayer.h"

namespace eng::ui {
class ImageView;
}

// One line-reward cell around the bingo board: the line's reward and whether it was paid.
class LobbyBingoRewardItem : public TKGameLayer {
public:
    static constexpr float kHeight = 99;

    LobbyBingoRewardItem(UserBingoTaskInfo& info, float width);

    using TKGameLayer::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "LobbyBingoRewardItem"; }

    // Shows the paid overlay by the given record's state (the cell's own copy stays).
    void UpdateRewardUi(const UserBingoTaskInfo& info);
    int GetPropID() const { return m_iPropID; }
    int GetPropNum() const { return m_iPropNum; }
    const UserBingoTaskInfo& GetTaskInfo() const { return m_taskInfo; }

    float m_fWidth = 0;
    int m_iPropID = 0;
    int m_iPropNum = 0;
    eng::ui::ImageView* m_pFinishMask = nullptr;
    UserBingoTaskInfo m_taskInfo;

private:
    void InitUi();
    void ReadReward();
    void AddPicture();
    void AddAmount();
};
