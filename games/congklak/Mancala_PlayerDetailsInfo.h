#pragma once

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

class QZIGameCallBack;
struct QZA_PlayerNode;

namespace eng {
class Scale9Sprite;
}

namespace ns_mancala {

// The small panel of a seated player's details next to the seat: avatar, masked id, sex, name,
// coins, games played and win rate. One per process, held for good: it is only added to and
// removed from the game view, so re-parenting never frees it.
class Mancala_PlayerDetailsInfo : public TKGameLayer {
public:
    static Mancala_PlayerDetailsInfo* sharePlayerDetailsInfo();
    // Frees the panel (tests).
    static void destroyInstance();
    ~Mancala_PlayerDetailsInfo() override;

    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    const char* GetLogClassName() const override { return "Mancala_PlayerDetailsInfo"; }

    void ShowPlayerDetailsInfo(QZA_PlayerNode* player, TKGameLayer* parent, QZIGameCallBack* game, int clientSeat,
                               eng::Vec2 point, bool, int zOrder);
    void ClosePlayerDetailsInfo(bool);
    void CallFuncClose() { ClosePlayerDetailsInfo(false); }

    // The rate shown: wins * 100 / played, 0 before the first game.
    static int WinRate(int wins, int played);

    eng::Scale9Sprite* GetBackground() const { return m_pBackground; }
    int GetClientSeat() const { return m_iClientSeat; }
    int GetUserID() const { return m_iUserID; }

private:
    Mancala_PlayerDetailsInfo() = default;
    void BuildContent(const QZA_PlayerNode& player);

    eng::Scale9Sprite* m_pBackground = nullptr;
    TKGameLayer* m_pParent = nullptr;
    QZIGameCallBack* m_pGameCallBack = nullptr;
    int32_t m_iClientSeat = -1;
    int32_t m_iUserID = 0;
};

} // namespace ns_mancala
