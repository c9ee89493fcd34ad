#pragma once

#include <functional>
#include <string>

#include "backend/UserInfoRecords.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace eng::ui {
class Button;
class ImageView;
class Text;
} // namespace eng::ui

// One task cell of the bingo board: the task's name, a bar that moves from the progress seen last
// time to the current one, the claim while the task is done, the jump to where it is done while it
// is not, and the marking and line-select animations.
class LobbyBingoTaskItem : public TKGameLayer {
public:
    static constexpr int kBarTimer = 10;
    static constexpr float kBarStep = 0.02f;
    static constexpr const char* kSkeleton = "lobby/bingo/eff_spine_a_bingo_w.skel";
    static constexpr const char* kAtlas = "lobby/bingo/eff_spine_a_bingo_w.atlas";

    explicit LobbyBingoTaskItem(UserBingoTaskInfo& info);

    // Fraction of the bar for a progress and a target text: 0 without progress or without a
    // positive target, at least 0.2 once started, at most 1.
    static float Percent(const std::string& progress, const std::string& target);
    // "progress/target" as the cell shows it.
    static std::string ProgressText(const std::string& progress, const std::string& target);

    using TKGameLayer::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "LobbyBingoTaskItem"; }

    void SetProgress(const std::string& progress, const std::string& target);
    void UpdateGetBtnState();
    void onBtnRewardClick(eng::Ref* sender);
    void ClickFinishTask();
    void onBtnJumpClick(eng::Ref* sender);
    void PlayMovie();
    void PlaySelectMovie(float delay, bool callback);

    const UserBingoTaskInfo& GetTaskInfo() const { return m_taskInfo; }
    int GetBoardIndex() const { return m_taskInfo.iValue1; }
    bool IsClaimable() const;
    float GetCurPercent() const { return m_fCurPercent; }
    float GetDstPercent() const { return m_fDstPercent; }
    eng::ui::ImageView* GetClaimMark() const { return m_pClaimMark; }

    eng::ui::ImageView* m_pClaimMark = nullptr;
    UserBingoTaskInfo m_taskInfo;
    eng::ui::ImageView* m_pFinishMask = nullptr;
    eng::ui::Text* m_pProgressText = nullptr;
    eng::ui::ImageView* m_pProgressFill = nullptr;
    eng::ui::Button* m_pJumpBtn = nullptr;
    eng::Size m_barSize;
    float m_fCurPercent = 0;
    float m_fDstPercent = 0;
    std::function<void()> m_selectCallback;
    bool m_bJumpEnable = true;

private:
    void InitLastIndexValue();
    void InitUi();
    void AddBar(const eng::Size& cell);
    void AddName();
    void AddFinishMask(const eng::Size& cell);
    void SizeFill(float percent);
    void StoreSeenProgress();
    void JumpToGame();
};
