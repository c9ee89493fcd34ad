#pragma once

#include "scene/BaseView.h"

struct WebUserGameInfo;

namespace eng::ui {
class ListView;
class Widget;
}

// The game-record tab of the home window: one row per game the player finished matches of in
// this login (played, share won, coins won), from the user model's statistics.
class LobbyGameHistoryLayer : public BaseView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyGameHistoryLayer.csb";
    static constexpr const char* kIconSheet = "images/lobby_game_icon_history.plist";
    static constexpr const char* kMainSheet = "images/lobby_main.plist";

    LobbyGameHistoryLayer();
    static LobbyGameHistoryLayer* create();
    ~LobbyGameHistoryLayer() override;

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyGameHistoryLayer"; }

private:
    // The row of a game; null when the game has no icon or no finished match.
    eng::ui::Widget* MakeRow(eng::ui::Widget* item, const WebUserGameInfo& info) const;
    static void AddIcon(eng::ui::Widget* row, const std::string& iconName);
};
