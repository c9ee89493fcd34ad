#pragma once

#include <functional>

#include "framework/TKGameLayer.h"
#include "games/betting_frame/QZB_RoomInfo.h"

class QZ_CommonRedPoint;
class VexaProgressBar;

namespace eng {
class Label;
class Node;
class Sprite;
namespace ui {
class Layout;
}
} // namespace eng

namespace ns_bgame_qz_game {

class QZBIGameCallBack;

// The daily-task strip of the betting games: a ticker with the task text, a small percentage
// bar, a bubble with the big progress bar and the reward, and a red dot while a reward waits.
// It reads the task strip record of the game's room model through its model.
class QZB_TaskStripLayer : public TKGameLayer {
public:
    // What a game gives the strip: the game and line of its all-done text, and the task strip
    // record of its room model (null while there is no room model).
    struct Model {
        int gameId = 0;
        int finishLine = 0;
        std::function<QZB_TaskStrip*()> task;
    };

    static constexpr int kTickerTimer = 20;
    static constexpr int kBubbleTimer = 30;
    static constexpr float kBubbleSeconds = 5.0f;
    static constexpr float kTickerDelay = 0.5f;
    static constexpr float kTickerSpeed = 80.0f;
    static constexpr float kWindowWidth = 205.0f;
    static constexpr float kSecondTextX = 207.0f;
    static constexpr float kTextGap = 50.0f;
    static constexpr float kRunOut = 155.0f;
    static constexpr const char* kSheet = "images/bacca_vudu_task.plist";

    explicit QZB_TaskStripLayer(Model model);
    ~QZB_TaskStripLayer() override;
    static QZB_TaskStripLayer* create(Model model);
    const char* GetLogClassName() const override { return "QZB_TaskStripLayer"; }

    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;

    void SetOwner(QZBIGameCallBack* owner) { m_pOwner = owner; }
    void OnClickTaskInfo(eng::Ref* sender);
    void UpdateProgressInfo();
    void ShowAllFinishText(bool done);
    void OpenDetailLayer();
    void StartRolling();
    void Text1StartRolling();
    void Text2StartRolling();

    eng::Sprite* GetBackground() const { return m_pTaskBG; }
    eng::Sprite* GetBubble() const { return m_pTipsImg; }
    eng::Node* GetDetail() const { return m_pDetailNode; }
    eng::Label* GetFinishText() const { return m_pFinishText; }
    eng::Label* GetText1() const { return m_pTaskText1; }
    eng::Label* GetText2() const { return m_pTaskText2; }
    VexaProgressBar* GetTaskBar() const { return m_pTaskBar; }
    VexaProgressBar* GetPercentBar() const { return m_pPercentBar; }
    eng::Label* GetRewardNum() const { return m_pRewardNum; }
    eng::Sprite* GetMask() const { return m_pTaskMask; }
    eng::Sprite* GetGotMark() const { return m_pGetImg; }
    QZ_CommonRedPoint* GetRedPoint() const { return m_pRedPoint; }

private:
    QZB_TaskStrip* Task() const { return m_model.task ? m_model.task() : nullptr; }
    void Build();
    void BuildBars();
    void BuildDetail();
    // Text `leading` runs out of the window, the other follows it in.
    void Roll(eng::Label* leading, eng::Label* following, float firstLeg, bool firstTurn);

    Model m_model;
    eng::Sprite* m_pTaskBG = nullptr;
    eng::Sprite* m_pTipsImg = nullptr;
    eng::Node* m_pDetailNode = nullptr;
    eng::Label* m_pFinishText = nullptr;
    eng::Label* m_pTaskText1 = nullptr;
    eng::Label* m_pTaskText2 = nullptr;
    VexaProgressBar* m_pTaskBar = nullptr;
    VexaProgressBar* m_pPercentBar = nullptr;
    eng::Label* m_pRewardNum = nullptr;
    eng::Sprite* m_pTaskMask = nullptr;
    eng::Sprite* m_pGetImg = nullptr;
    QZBIGameCallBack* m_pOwner = nullptr;
    QZ_CommonRedPoint* m_pRedPoint = nullptr;
};

} // namespace ns_bgame_qz_game
