#pragma once

#include <cstdint>

#include "scene/BaseView.h"

class QZIGameCallBack;
class SkeletonAnimationExtends;
class VexaUserIcon;
struct QZA_PlayerNode;

namespace eng {
class Label;
namespace ui {
class Text;
}
} // namespace eng

namespace ns_ludo {

class Ludo_CallBack;

// The matching screen of a waiting table: one avatar circle per seat with a spinning reel of
// heads until a player sits there, an elapsed-time clock and a quit button; at the start the
// pot, then the avatars fly to their seats and the view takes over.
class Ludo_Match : public BaseView {
public:
    static constexpr const char* kLayout = "csb/Ludo_Match.csb";
    static constexpr const char* kSpine = "eff_spine_a_ludo_match";
    static constexpr int kZOrder = 105;
    static constexpr int kSlots = 4;
    static constexpr float kFlyTime = 0.5f;

    Ludo_Match();
    ~Ludo_Match() override;
    static Ludo_Match* create();

    void Init(Ludo_CallBack* callback, QZIGameCallBack* gameCallBack, int gameId);
    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* GetLogClassName() const override { return "Ludo_Match"; }

    void PlayerEnter(int seat);
    void PlayerLeave(int seat);
    void GameStart();
    void MoveHead();
    void OnClickQuit(eng::Ref* sender);

    bool IsTwoSeats() const { return m_iGameID == 107; }
    eng::Node* GetHolder(int uiPos) const { return IsSlot(uiPos) ? m_pHolder[uiPos] : nullptr; }
    eng::Node* GetReel(int uiPos) const { return IsSlot(uiPos) ? m_pReel[uiPos] : nullptr; }
    eng::Label* GetName(int uiPos) const { return IsSlot(uiPos) ? m_pName[uiPos] : nullptr; }
    VexaUserIcon* GetAvatar(int uiPos) const { return IsSlot(uiPos) ? m_pAvatar[uiPos] : nullptr; }
    SkeletonAnimationExtends* GetMainAnim() const { return m_pMainAnim; }
    SkeletonAnimationExtends* GetVsAnim() const { return m_pVsAnim; }
    SkeletonAnimationExtends* GetPotAnim() const { return m_pPotAnim; }

private:
    static bool IsSlot(int uiPos) { return uiPos >= 0 && uiPos < kSlots; }
    void BuildSlot(int uiPos);
    void ApplySeatCount();
    void PlayMain(const char* first, const char* loop);
    void OnPotEvent(const std::string& name);

    int32_t m_iGameID = 0;
    double m_fSeconds = 0; // double: a float sum of frame times drifts by seconds within an hour
    eng::ui::Text* m_pTextTime = nullptr;
    eng::Label* m_pName[kSlots] = {};
    eng::Node* m_pHolder[kSlots] = {};
    eng::Node* m_pReel[kSlots] = {};
    QZA_PlayerNode* m_pPlayer[kSlots] = {};
    VexaUserIcon* m_pAvatar[kSlots] = {};
    SkeletonAnimationExtends* m_pMainAnim = nullptr;
    SkeletonAnimationExtends* m_pVsAnim = nullptr;
    SkeletonAnimationExtends* m_pPotAnim = nullptr;
    Ludo_CallBack* m_pCallBack = nullptr;
    QZIGameCallBack* m_pGameCallBack = nullptr;
    bool m_bStarted = false;
    bool m_bMoved = false;
};

} // namespace ns_ludo
