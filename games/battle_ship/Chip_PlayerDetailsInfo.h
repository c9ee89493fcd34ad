#pragma once

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

struct QZA_PlayerNode;

namespace eng {
class Event;
class Scale9Sprite;
class Touch;
} // namespace eng

namespace ns_battle_ship {

class Chip_GameCallBack;
class Chip_PlayerDetailsInfo;

// The process-wide card; null until the first sharePlayerDetailsInfo().
extern Chip_PlayerDetailsInfo* g_pPlayerDetailsInfo;

// The card next to a seat with the player's avatar, ID, gender, name, coins, games and win
// rate. It has no buttons: any touch closes it.
class Chip_PlayerDetailsInfo : public TKGameLayer {
public:
    static Chip_PlayerDetailsInfo* sharePlayerDetailsInfo();
    const char* GetLogClassName() const override { return "Chip_PlayerDetailsInfo"; }

    void ShowPlayerDetailsInfo(QZA_PlayerNode* player, TKGameLayer* parent, Chip_GameCallBack* callback, int seat,
                               const eng::Vec2& pos, bool, int z);
    void ClosePlayerDetailsInfo(bool);
    void CallFuncClose() { ClosePlayerDetailsInfo(false); }
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // The rate shown: 0 without games, else wins x 100 / games, truncated.
    static int WinRate(int played, int won);

    eng::Scale9Sprite* GetBackground() const { return m_pBackground; }
    int GetSeat() const { return m_iSeat; }
    int GetUserID() const { return m_iUserID; }

private:
    Chip_PlayerDetailsInfo();
    void BuildContent(QZA_PlayerNode* player, eng::Node* content);

    eng::Scale9Sprite* m_pBackground = nullptr;
    TKGameLayer* m_pParent = nullptr;
    Chip_GameCallBack* m_pCallBack = nullptr;
    int m_iSeat = -1;
    int m_iUserID = 0;
};

} // namespace ns_battle_ship
