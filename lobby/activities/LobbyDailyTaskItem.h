#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/UserInfoRecords.h"
#include "scene/BaseView.h"

class LobbyDailyTaskLayer;
class VexaProgressBar;

namespace eng {
class Label;
class Ref;
class Sprite;
namespace ui {
class Button;
class PageView;
class Text;
} // namespace ui
} // namespace eng

// One card of the daily-task window: the task's games as pages with their dots, its progress,
// its rewards, and the claim (web message 100, or the game's socket inside a game) or the way
// into one of its games.
class LobbyDailyTaskItem : public BaseView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyDailyTaskItem.csb";
    static constexpr int kRewardMsg = 100;
    static constexpr int kDotTimer = 100;
    static constexpr int kRedPointTasks = 1110;
    static constexpr int kRewardZOrder = 1000;
    // The replied next task: its record after the result and the collected task's rewards text.
    static constexpr int kNextTaskOffset = 136;

    LobbyDailyTaskItem();

    void SetInfo(const VexaDailyTaskInfo& task);

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    void CallBackAsyncHttpRes(char* data, int length, char* url, int messageId, int errorCode) override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyDailyTaskItem"; }

    void OnClickBtnReceive(eng::Ref* sender);
    void OnClickGo(eng::Ref* sender);

    // The game ids of the pages, in page order.
    const std::vector<int>& GetPageGames() const { return m_vcPageGames; }

    VexaDailyTaskInfo m_stTaskInfo;
    eng::ui::Text* m_pIndexText = nullptr;
    eng::ui::PageView* m_pGamePages = nullptr;
    eng::Node* m_pPointsNode = nullptr;
    eng::Sprite* m_pFrameSprite = nullptr;
    std::vector<eng::Sprite*> m_vcPointSprites;
    eng::Label* m_pDescLabel = nullptr;
    eng::Node* m_pRewardNode = nullptr;
    eng::ui::Button* m_pReceiveButton = nullptr;
    eng::ui::Button* m_pGoButton = nullptr;
    eng::Node* m_pReceivedSprite = nullptr;
    VexaProgressBar* m_pProgressBar = nullptr;
    LobbyDailyTaskLayer* m_pParentLayer = nullptr;
    int32_t m_iCurPage = 0;

private:
    void LoadCard();
    void ShowPages();
    void AddPage(int gameId);
    void ShowDots();
    void ShowProgress();
    void ShowRewards();
    void AddReward(const QZPropInfo& reward, int index, int count);
    void ShowButtons();
    void OfferVipGift(int level);
    void TakeReward(const char* data, int length);
    void TakeNextTask(const VexaDailyTaskInfo& next);
    bool IsVip() const { return m_stTaskInfo.iVipLevel != 0; }

    std::vector<int> m_vcPageGames;
};
