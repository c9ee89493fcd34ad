/*
 * Declares a room screen that adds a card list, a coin text and an opening timeline to
 * BaseRoomLayer, and overrides its click and user info handlers.
 */
#pragma once

#include "lobby/shell/BaseRoomLayer.h"

namespace eng {
class Timeline;
namespace ui {
class ListView;
class Text;
} // namespace ui
} // namespace eng

// The rooms of Vudu classic and Vudu plus as a row of animated cards.
class LobbyRoomList : public BaseRoomLayer {
public:
    static constexpr const char* kLayout = "interfaces/LobbyRoomListLayer.csb";
    static constexpr const char* kSpineAtlas = "lobby/eff_spine_a_RoomSelection.atlas";
    static constexpr const char* kSpineSkel = "lobby/eff_spine_a_RoomSelection.skel";
    // The card pictures, held while the screen is shown.
    static constexpr const char* kSheet = "images/lobby_room.plist";
    static constexpr const char* kLaterCardFont = "images/lobby_font/Vexa_room_fnt_01.fnt";
    // The width counted per room when the list is sized; it should match the card template in the
    // layout, or the row comes out too wide or too narrow.
    static constexpr float kCardWidth = 303;

    explicit LobbyRoomList(int gameId);
    ~LobbyRoomList() override;

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyRoomList"; }

    void onBtnQuickStartClick(eng::Ref* sender) override;
    void onRoomItemClick(eng::Ref* sender, RoomInfo room) override;
    void onUpdateUserInfo() override;

    void initRoomListView();
    eng::ui::ListView* GetRoomList() const { return m_pRoomList; }

private:
    void BindButtons();

    // This and the coin text are looked up by BindButtons, not retained, and stay null when the
    // layout lacks them.
    eng::ui::ListView* m_pRoomList = nullptr;
    eng::ui::Text* m_pCoinText = nullptr;
    // Retained on the first entry and released in the destructor, unlike the two widget pointers
    // above.
    eng::Timeline* m_pTimeline = nullptr;
};
