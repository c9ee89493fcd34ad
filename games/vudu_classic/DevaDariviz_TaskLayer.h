#pragma once

#include <cstdint>
#include <string>

#include "scene/BaseView.h"

class QZIGameCallBack;
class VexaProgressBar;
class VexaProgressBar2;

namespace eng {
class Label;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace eng

namespace ns_vudu_classic {

// The in-match task message (0xE019), 384 bytes as it travels.
struct OneTaskMsg {
    static constexpr int kSize = 384;
    char head[12] = {};
    int8_t cEventID = 0;
    char pad0[3] = {};
    int32_t id = -1;
    char szTaskText[128] = {};
    int32_t iTaskType = 0;
    int32_t iAwardNum = 0;
    char unread[77] = {};
    int8_t cTaskParam = -1;
    int8_t cBarStart = 0;
    int8_t cSegments = 0;
    int32_t iDailyId = 0;
    char szDailyText[128] = {};
    int32_t iDailyRewardKind = 0;
    int32_t iDailyReward = 0;
    int32_t iDailyProgress = 0;
    int32_t iDailyTarget = 0;

    // The message read from a buffer of `length` bytes; fields beyond a short buffer read as zero.
    static OneTaskMsg Read(const char* message, int length);
};
static_assert(sizeof(OneTaskMsg) == OneTaskMsg::kSize, "the task message is 384 bytes");

// The player's tasks during a match: the match task strip and one daily task strip at the
// top right of the table, with their rewards, progress bars and completion ticks.
class DevaDariviz_TaskLayer : public BaseView {
public:
    static constexpr const char* kSheet = "images/vudu_task.plist";
    static constexpr const char* kTickSkeleton = "spine/eff_spine_a_task_tick.skel";
    static constexpr const char* kTickAtlas = "spine/eff_spine_a_task_tick.atlas";
    static constexpr const char* kRewardButtonName = "DailyGetRewardBtn";
    static constexpr const char* kStartSound = "sounds/game_vudu_taskstart.mp3";
    static constexpr int kAniTaskShow = 14;
    static constexpr int kAniTaskComplete = 15;
    static constexpr int kAniTaskGuide = 17;
    static constexpr const char* kGuideSheet = "images/lobby_gw_guide.plist";

    DevaDariviz_TaskLayer();
    static DevaDariviz_TaskLayer* create();

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_TaskLayer"; }

    void ShowTask(OneTaskMsg* msg);
    void UpdateLongTask(OneTaskMsg* msg);
    void UpdateDailyTask(int dailyId);
    void ShowTaskComplete(bool report);
    void ShowLongTaskComplete(bool report);
    void SetTaskBarProgress(int n);
    void SetTaskBarProgressGray(bool grey);
    void onBtnDailyTaskClick(eng::Ref* sender);
    void OneGameReset();
    void ShowTaskGuide();
    void OnClickTaskGuide(eng::Ref* sender);
    eng::ui::Layout* GetGuideLayer() const { return m_pGuideLayer; }

    // "%s/%s" of progress and target put in for the first "xx" of a text.
    static std::string ProgressText(long long progress, long long target);
    static std::string FillProgress(const std::string& text, long long progress, long long target);
    static std::string RewardText(long long amount);

    eng::Node* GetDailyStrip() const { return m_pDailyNode; }
    eng::Node* GetTaskStrip() const { return m_pTaskNode; }
    eng::Label* GetDailyText() const { return m_pDailyText; }
    eng::Label* GetTaskText() const { return m_pTaskText; }
    VexaProgressBar* GetDailyBar() const { return m_pDailyBar; }
    VexaProgressBar2* GetTaskBar() const { return m_pTaskBar; }
    eng::ui::Button* GetRewardButton() const { return m_pRewardBtn; }
    const OneTaskMsg& GetTaskRecord() const { return m_stTask; }
    // The right-hand column of the panel.
    static float ColumnX();

    uint8_t m_cComplete = 0;
    int32_t m_iProgress = 0;
    int32_t m_iBestStreak = 0;
    int32_t m_iGuideIndex = 0;

private:
    void RemoveStrips();
    eng::Node* CreateStrip(const eng::Vec2& position);
    void BuildDailyStrip(float lineSpacing, float barY);
    void BuildTaskStrip();
    void AddReward(eng::Node* strip, bool vouchers, long long amount);
    void FlyIn(eng::Node* strip, float startDelay, float holdSeconds, const eng::Vec2& target, bool report);
    void RemoveDailyStrip();
    eng::Node* AddGuidePanel(float dx, const char* title, const char* text, float partX, float delay);

    OneTaskMsg m_stTask;
    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Node* m_pDailyNode = nullptr;
    eng::Node* m_pTaskNode = nullptr;
    eng::Label* m_pDailyText = nullptr;
    eng::Label* m_pTaskText = nullptr;
    VexaProgressBar* m_pDailyBar = nullptr;
    VexaProgressBar2* m_pTaskBar = nullptr;
    eng::ui::Button* m_pRewardBtn = nullptr;
    eng::ui::Layout* m_pGuideLayer = nullptr;
};

} // namespace ns_vudu_classic
