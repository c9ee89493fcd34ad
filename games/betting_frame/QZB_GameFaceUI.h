/*
 * Declares a panel of face buttons whose click times are static, so a cool-down continues across
 * panel objects. The owner and target are set through initGameFaceUI, while the widgets are built
 * and dropped as the panel enters and leaves the scene.
 */
#pragma once

#include "framework/TKGameLayer.h"

namespace eng {
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_bgame_qz_game {

class QZBIGameCallBack;

// The faces panel: six faces and six VIP faces, each cooling down 10 s after it was sent; the
// click times outlive the panel.
class QZB_GameFaceUI : public TKGameLayer {
public:
    static constexpr int kFaceCount = 12;
    static constexpr int kCoolDownSeconds = 10;
    static int m_iStaticClickFaceTime[kFaceCount];
    // Maps a button's index to the face id sent to the owner; the second row jumps to 10, so index
    // 6 sends 10.
    static const int m_iAniFaceID[kFaceCount];

    static QZB_GameFaceUI* create();
    const char* GetLogClassName() const override { return "QZB_GameFaceUI"; }
    void initGameFaceUI(QZBIGameCallBack* owner, int target)
    {
        m_pOwner = owner;
        m_iTarget = target;
    }
    void Init() {}
    void onEnter() override;
    void onExit() override;

    void OnBtnChatFace(int index);
    void CallFuncCoolDown(int index);
    void ShowHistory();

    // The index is used as given here and in the getters below, so callers keep it within 0 to 11.
    bool IsReady(int index) const { return m_bReady[index]; }
    // Null before onEnter and after onExit.
    eng::ProgressTimer* GetRing(int index) const { return m_pRing[index]; }
    eng::ui::Button* GetButton(int index) const { return m_pButton[index]; }

private:
    QZB_GameFaceUI();
    void StartCoolDown(int index, float seconds);
    static int Now();

    QZBIGameCallBack* m_pOwner = nullptr;
    int m_iTarget = -1;
    bool m_bReady[kFaceCount];
    eng::ui::Button* m_pButton[kFaceCount] = {};
    eng::ProgressTimer* m_pRing[kFaceCount] = {};
    eng::Sprite* m_pFrame[kFaceCount] = {};
};

} // namespace ns_bgame_qz_game
