#pragma once

#include <string>
#include <vector>

#include "backend/DataModelRecords.h"
#include "lobby/social/LobbyRankEntry.h"
#include "scene/BaseView.h"

namespace eng {
class Ref;
namespace ui {
class ImageView;
class Layout;
class ListView;
} // namespace ui
} // namespace eng

// The leaderboard window: the coin and the VIP tab, each with the user's own place, the first
// three on a podium and places 4 to 50 in a list. Once a calendar day it shows the
// celebration pop-up of the first VIP player. It reads the data model's lists only.
class LobbyRanklayer : public BaseView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyRankLayer.csb";
    static constexpr const char* kLastShowKey = "LAST_SHOW_FIRST_RANK";
    static constexpr int kFirstRankTimer = 100;
    static constexpr int kLastListedPlace = 50;

    explicit LobbyRanklayer(LobbyRankType tab);

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyRanklayer"; }

    void onBtnCloseClick();
    void onBtnCoinRankClick(eng::Ref* sender);
    void onBtnVIPRankClick(eng::Ref* sender);

    void InitSelf();
    void InitFirstThree();
    void UpdateRankInfo(LobbyRankType tab);
    void UpdateSelf(LobbyRankType tab);
    void UpdateFirstThree(LobbyRankType tab);
    void SetSelectBtnBG(LobbyRankType tab);

    LobbyRankType GetRankType() const { return m_eRankType; }
    bool IsClosing() const { return m_bClosing; }

    eng::ui::Layout* m_pNodeMask = nullptr;
    eng::ui::ListView* m_pListView = nullptr;
    bool m_bClosing = false;
    eng::ui::ImageView* m_pImgBG = nullptr;
    eng::Node* m_pImgCoinRankSelect = nullptr;
    eng::Node* m_pImgVipRankSelect = nullptr;
    LobbyRankType m_eRankType = LOBBY_RANK_VIP;

private:
    void BindLayout();
    void ChangeTab(LobbyRankType tab);
    void Appear();
    void FillPodiumPlace(int place, const LobbyRankInfo* entry, LobbyRankType tab);
    static const std::vector<LobbyRankInfo>& ListOf(LobbyRankType tab);
    eng::Node* Panel(const char* name) const;
};
