/*
 * Declares the Ludo room screen, which redraws itself from a mode of 2 or 4. changeGame applies a
 * mode by setting the game id and rebuilding the list; onEnter calls it with the saved mode and
 * onClickRoomMode with the tapped one. The widget pointers it relies on are set by BindChildren
 * during onEnter.
 */
#pragma once

#include "lobby/shell/BaseRoomLayer.h"

namespace eng {
namespace ui {
class Layout;
class ListView;
class Text;
} // namespace ui
} // namespace eng

// The rooms of Ludo with the switch between two players (game 107) and four (108).
class LobbyLudoRoomList : public BaseRoomLayer {
public:
    static constexpr const char* kLayout = "interfaces/LobbyLudoRoomListLayer.csb";
    // Stores the mode, 2 or 4, not the game id.
    static constexpr const char* kModeKey = "LAST_LUDO_TYPE";
    static constexpr const char* kLudoMusic = "sounds/Ludo_game_BGM.mp3";
    static constexpr const char* kLobbyMusic = "sounds/vexa_lobby_bgm.mp3";
    static constexpr int kTwoPlayers = 107;
    static constexpr int kFourPlayers = 108;

    // The game id given is not used: the mode decides it.
    explicit LobbyLudoRoomList(int gameId = 0);

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "LobbyLudoRoomList"; }

    void onBtnHelpClick(eng::Ref* sender) override;
    void onBtnBackClick(eng::Ref* sender) override;
    void onUpdateUserInfo() override;
    void onRecvRereshUserInfo(eng::EventCustom* event) override;

    void changeGame(int mode);
    void onClickRoomMode(eng::Ref* sender);
    void initRoomListView();

    eng::ui::ListView* GetRoomList() const { return m_pRoomList; }

private:
    void BindChildren();
    void AddSpine(eng::Node* parent, const char* skeleton, const char* atlas, float scale, const char* name,
                  const char* animation, const eng::Vec2& at);

    // This and the three pointers below are found by BindChildren and not retained here; they are
    // null until then, or when the layout lacks the widget.
    eng::ui::Layout* m_pPanelTwo = nullptr;
    eng::ui::Layout* m_pPanelFour = nullptr;
    eng::ui::ListView* m_pRoomList = nullptr;
    eng::ui::Text* m_pCoinText = nullptr;
};
