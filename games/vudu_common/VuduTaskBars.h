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
} // namespace ui
} // namespace eng

namespace ns_vudu_common {

// The task message's events and the numbers both games' tasks share.
namespace task_events {
// Events of the in-match task message (its byte at 12).
enum VuduTaskEvent : int {
    kTaskGiven = 0,
    kTaskProgress = 1,
    kMatchTaskDone = 2,
    kDailyTaskDone = 3,
    kBothTasksDone = 4,
    kDailyTaskChanged = 5,
};
// The task that counts a run of own plays.
constexpr int kTaskRun = 5;
// The behaviour-log event of the tasks, and the agent whose won matches may ask for a rating.
constexpr int kTaskLogEvent = 204;
constexpr int kRatePromptAgent = 10000019;
} // namespace task_events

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

// The player's tasks during a Vudu match: the match task bar and a long (or daily) task bar at
// the top right of the table, with their rewards, progress bars and done ticks.
class VuduTaskBars : public BaseView {
public:
    static constexpr const char* kSheet = "images/vudu_task.plist";
    static constexpr const char* kTickSkeleton = "spine/eff_spine_a_task_tick.skel";
    static constexpr const char* kTickAtlas = "spine/eff_spine_a_task_tick.atlas";
    static constexpr const char* kRewardButtonName = "DailyGetRewardBtn";
    static constexpr const char* kStartSound = "sounds/game_vudu_taskstart.mp3";
    static constexpr const char* kStripBackground = "agame_task_diban2.png";

    // What differs between the games: where the new bars are built (offsets from the window
    // centre), the animation ids reported to the view, and the bar label's height.
    struct Style {
        float longStartY;
        float taskStartY;
        int aniShow;
        int aniComplete;
        float longLabelY;
    };

    explicit VuduTaskBars(const Style& style);

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;

    void ShowTask(OneTaskMsg* msg);
    void UpdateLongTask(OneTaskMsg* msg);
    void UpdateDailyTask(int dailyId);
    void ShowTaskComplete(bool report);
    void ShowLongTaskComplete(bool report);
    void SetTaskBarProgress(int n);
    void SetTaskBarProgressGray(bool grey);
    void onBtnDailyTaskClick(eng::Ref* sender);
    void OneGameReset();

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
    // The right-hand column of the bars.
    static float ColumnX();

    uint8_t m_cComplete = 0;
    int32_t m_iProgress = 0;
    int32_t m_iBestStreak = 0;

protected:
    static eng::Vec2 Centre();
    static eng::Vec2 IconPos() { return eng::Vec2(-185, 0); }
    static eng::Vec2 RewardPos() { return eng::Vec2(195, 5); }
    static void AddSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& position, float scale = 1);
    static eng::Label* AddText(eng::Node* strip, const std::string& text, float width, float height,
                               const eng::Vec2& position, float lineSpacing);

    OneTaskMsg m_stTask;
    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Node* m_pTaskNode = nullptr;
    eng::Label* m_pTaskText = nullptr;
    VexaProgressBar2* m_pTaskBar = nullptr;

private:
    void RemoveStrips();
    eng::Node* CreateStrip(const eng::Vec2& position);
    void BuildDailyStrip(float lineSpacing, float barY, float labelY);
    void BuildTaskStrip();
    void AddReward(eng::Node* strip, bool vouchers, long long amount);
    void FlyIn(eng::Node* strip, float startDelay, float holdSeconds, const eng::Vec2& target, bool report);
    void RemoveDailyStrip();
    void ReportComplete();

    Style m_style;
    eng::Node* m_pDailyNode = nullptr;
    eng::Label* m_pDailyText = nullptr;
    VexaProgressBar* m_pDailyBar = nullptr;
    eng::ui::Button* m_pRewardBtn = nullptr;
};

} // namespace ns_vudu_common
