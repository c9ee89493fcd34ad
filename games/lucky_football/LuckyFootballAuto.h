#pragma once

#include <string>
#include <vector>

#include "scene/BaseView.h"

namespace eng::ui {
class Button;
class PageView;
class Text;
} // namespace eng::ui

namespace ns_lucky_football {

// The auto-bet settings window: how many series, how many goals each aims for, and one page
// per shot of a series on which a spot may be chosen (-1: a random one).
class LuckyFootballAuto : public BaseView {
public:
    static constexpr const char* kLayout = "csb/LuckyFootballAuto.csb";
    static constexpr const char* kAimName = "AimImg";
    static constexpr int kPages = 5;
    static constexpr int kPageTimer = 10;
    static constexpr float kPageDelay = 0.8f;
    static constexpr std::size_t kMaxTitleLength = 15;

    LuckyFootballAuto();
    static LuckyFootballAuto* create();
    const char* GetLogClassName() const override { return "LuckyFootballAuto"; }

    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;

    void InitPageView();
    void UpdatePageView();
    void OnClickSetTimes(int times);
    void OnClickReduceTimes();
    void OnClickAddTimes();
    void OnClickReduceRounds();
    void OnClickAddRounds();
    void OnClickLastRoundPage();
    void OnClickNextRoundPage();
    void OnClickShootBtn(eng::Ref* sender, int page, int spot, eng::ui::Button* button);
    void OnClickStartGame();
    void SetAllBtnEnable();
    void CloseAutoLayer() {}

    // The spot grid of a mode: picture and spot count; spots 0 for a mode outside 0 to 2.
    struct PageGrid {
        const char* picture;
        int spots;
    };
    static PageGrid GridOf(int mode);
    // The centre of spot j in the picture of a grid of `columns` columns.
    static eng::Vec2 SpotCentre(int columns, int spot);

    int GetTimes() const { return m_iTimes; }
    int GetRounds() const { return m_iRounds; }
    int GetPageMode() const { return m_iPageMode; }
    const std::vector<int>& GetShootPlan() const { return m_vcShootPlan; }
    const std::string& GetMaxTitle() const { return m_szMaxTitle; }
    eng::ui::PageView* GetDoorPage() const { return m_pDoorPage; }
    // The button of a spot on a page; null when there is none.
    eng::ui::Button* GetSpotButton(int page, int spot) const;

private:
    eng::ui::Button* Bind(const char* name, const std::function<void()>& click);
    void ShowTimes();
    void ShowRounds();
    void SetButtonEnabled(const char* name, bool enabled);

    eng::ui::PageView* m_pDoorPage = nullptr;
    eng::ui::Text* m_pRoundText = nullptr;
    eng::ui::Text* m_pTimesText = nullptr;
    int m_iPageMode = -1;
    int m_iTimes = 0;
    int m_iRounds = 0;
    std::vector<eng::ui::Button*> m_vcAimBtn;
    std::vector<int> m_vcShootPlan;
    std::string m_szMaxTitle;
    bool m_bBuilt = false;
};

} // namespace ns_lucky_football
