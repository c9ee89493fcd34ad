#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "games/vudu_common/VuduResultScreen.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"

namespace eng::ui {
class Button;
}

namespace ns_vudu_plus {

class VuduPlus_GameView;

// The full-screen result of a Vudu plus game: a victory, defeat or draw look by the own coin
// change, one panel per player with hand score, multiplier bar or winner mark, the game's
// amount and coin changes, and again (with its countdown), leave, detail, exchange and bingo.
class VuduPlus_ResultLayer : public ns_vudu_common::VuduResultScreen {
public:
    static constexpr const char* kName = "VuduPlus_ResultLayer";
    static constexpr const char* kLayout = "csb/VuduP_ResultLayer.csb";
    static constexpr const char* kPlusSheet = "images/VuduPlus_Result.plist";
    static constexpr const char* kStarSound = "sounds/game_vuduplus_result_star.mp3";
    static constexpr int kPanels = 4;
    static constexpr float kFullBarScore = 60;

    VuduPlus_ResultLayer();
    static VuduPlus_ResultLayer* create();
    // The screen as the view opens it: its interface and whether "again" counts down.
    static VuduPlus_ResultLayer* CreateForView(QZIGameCallBack* callback, bool autoContinue);
    // Makes the view open this screen (VuduPlus_GameView::s_createResultLayer).
    static void InstallInView();

    void onEnter() override;
    const char* GetLogClassName() const override { return "VuduPlus_ResultLayer"; }

    void onBtnClickDetail(eng::Ref* sender);
    void OneGameReset() {}
    void ShowResult() {}

    const VuduPlusResultItem& GetOwnResult() const { return m_stOwnResult; }
    // The multiplier label the star of a multiplier stops at.
    int MultipleIndex(int multiple) const;
    // The share of the bar a hand score fills, 0 to 1.
    static float BarFill(int score);

protected:
    QZA_TableInfo* ResultTable() const override;

private:
    void initCommonUI();
    int64_t findOwnChange() override;
    void initOlineUI() override;
    void initOLWinStyle() override;
    void initOLLoseStyle() override;
    void fillOnlinePanels() override;
    void showDetailButton() override;
    void playCommonEnterAni() override;
    void applyOnlineStyle(bool win);
    void applyPanelStyle(eng::Node* panel, bool win);
    void findOwnResult();
    void fillPanel(int index, const VuduPlusResultItem& item);
    void runMultipleBar(eng::Node* panel, int index, const VuduPlusResultItem& item);
    void runStar(eng::Node* bar, int index, int k, bool doubled);
    void playAllClear(eng::Node* panel);
    eng::Node* panelAt(int index) const;

    eng::Node* m_pNodePlus = nullptr;
    eng::Node* m_pDescTitle = nullptr;
    eng::ui::Button* m_pBtnDetail = nullptr;
    VuduPlusResultItem m_stOwnResult;
    std::vector<int> m_vcMultiples{1, 2, 3, 4, 5, 10};
    bool m_bStale = false; // another screen of this game is already open
};

} // namespace ns_vudu_plus
