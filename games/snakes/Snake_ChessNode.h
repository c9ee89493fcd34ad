#pragma once

#include <string>

#include "engine/2d/Node.h"

namespace eng {
class Sprite;
namespace spine {
class SkeletonAnimation;
}
} // namespace eng

class SkeletonAnimationExtends;

namespace ns_snake_chess {

// One player's piece on the board: its skeleton in the seat's colour and skin, the turn arrow,
// the shield, and the one-shot effects the board puts on it. No touches, no rules.
class Snake_ChessNode : public eng::Node {
public:
    static constexpr const char* kChessSpine = "spine/sal_eff_game_chess_start";
    static constexpr const char* kEffectSpine = "spine/sal_eff_game_snake_yxn";

    static Snake_ChessNode* create();
    Snake_ChessNode();

    void onEnter() override;

    void SetPlayerPos(int seat) { m_iPlayerPos = seat; }
    int GetPlayerPos() const { return m_iPlayerPos; }
    // Keeps the old skin for anything but 0, 1 and 2; resets the piece either way.
    void SetChessSkin(int skin);
    int GetChessSkin() const { return m_iChessSkin; }

    void Reset();
    void HideTips();
    void ShowGameTips();
    void OnDaiJi(bool tips);
    void OnDaiJiKS(bool tips);
    void OnJumpStart();
    void OnJumpBagin();
    void OnJumpMove();
    void OnJumpMoreEnd();
    void OnJumpTiziStart();
    void OnJumpTizi();
    void OnJumpTiziEnd();
    void ShowJianCi();
    void OnShowWin();

    void ShowDun();
    void HideDun(float delay);
    void ShowZZZ();
    void ShowAdd3(float delay);
    void ShowFlyAni(float delay);
    void HideFly(float delay);

    void OnScaleKS() {}
    void OnJumpOnce() {}
    void OnShowReady() {}
    void OnChessDaiJi() {}
    void OnBeganDaiJi() {}

    // The full animation name for a base such as "daiji_%s3"; `ladder` spells blue "bule".
    std::string AniName(const char* pattern, bool ladder = false) const;

    eng::spine::SkeletonAnimation* GetWinLight() const { return m_pWinLight; }
    SkeletonAnimationExtends* GetChessAni() const { return m_pChessAni; }
    eng::spine::SkeletonAnimation* GetAniDun() const { return m_pAniDun; }
    eng::Sprite* GetArrow() const { return m_pArrow; }
    eng::Node* GetDunHolder() const { return m_pDunHolder; }

private:
    void SetChessAni(const char* pattern, bool loop, bool ladder = false);
    void AddChessAni(const char* pattern, bool ladder = false);
    eng::spine::SkeletonAnimation* NewEffect();

    int m_iPlayerPos = -1;
    int m_iChessSkin = 0;
    eng::spine::SkeletonAnimation* m_pWinLight = nullptr;
    SkeletonAnimationExtends* m_pChessAni = nullptr;
    eng::spine::SkeletonAnimation* m_pAniDun = nullptr;
    eng::Sprite* m_pArrow = nullptr;
    eng::Node* m_pDunHolder = nullptr;
};

} // namespace ns_snake_chess
