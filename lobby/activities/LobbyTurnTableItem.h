#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

class SkeletonAnimationExtends;

namespace eng {
class ActionInterval;
class FiniteTimeAction;
class Sprite;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace eng

// A prize wheel of ten slots under a fixed pointer: a tap asks for the spin and starts a wait
// spin, whole turns follow until the slot to land on is written, then the disc slows down onto
// it with the pointer ticking at each slot border and reports the end. The free and the
// recharge wheel differ only in their look and in a few steps (the hooks below).
class LobbyTurnTableItem : public TKGameLayer {
public:
    static constexpr int kSlots = 10;
    static constexpr int kTickTimer = 10;
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr const char* kSkeleton = "lobby/eff_spine_a_turntable.skel";
    static constexpr const char* kAtlas = "lobby/eff_spine_a_turntable.atlas";
    static constexpr const char* kJackpotPicture = "Vexa_wheel_piece_jackpot.png";

    // The rotation that puts slot `slot` under the pointer after a landing that starts at
    // `rotation`: the next whole turn, then 1440 - 36 * slot more.
    static float LandingRotation(float rotation, int slot);
    // Degrees past the last slot border (toward zero), as the pointer ticks read it.
    static int TickOffset(float rotation);

    void onEnter() override;
    void OnTimer(int id) override;
    using TKGameLayer::FormatLog;
    void FormatLog(const char* text) override;

    void onBtnSpinClick(eng::Ref* sender);
    // Ten item ids and ten amounts; fewer entries leave the other slots as they are.
    void SetRewardItem(const std::vector<int>& ids, const std::vector<int64_t>& amounts);
    void PlayWaitAni();
    void CheckReqInfo();
    void PlayTurnAni(int slot);
    void PlayPointerAni(bool unused);

    eng::Node* GetSlot(int index) const;
    eng::Node* GetDisc() const;
    eng::ui::Button* GetSpinButton() const { return m_pBtnSpin; }
    bool IsSpinning() const { return m_bSpinning; }
    bool IsPointerSwinging() const { return m_bPointerAni; }
    int GetTickRange() const { return m_iTickRange; }

    std::function<void()> m_spinRequestCallback;
    std::function<void()> m_spinEndCallback;
    int32_t m_iTargetPos = -1;

protected:
    // What tells the two wheels apart.
    struct Look {
        const char* layout;
        const char* clickSound;
        const char* spinSound;
        const char* landingBurst; // at the background's centre
        bool landingBurstRemoved;
        int hitZOrder; // of "zp1_xz_down" on the disc
        bool namesPropNodes; // a prop's node on a slot is named "prop" as the other pictures
    };
    explicit LobbyTurnTableItem(const Look& look);

    virtual void PlayShowTimeline() = 0;
    virtual void AddIdleAnimations() = 0;
    virtual void AddWaitBursts() = 0;
    // False when the tap only asked for a purchase: the wheel stays still.
    virtual bool SpinsAfterRequest() const = 0;
    virtual void AfterWaitSpinStarted() {}
    // The step that brings the disc onto a whole turn before the landing; null for none.
    virtual eng::FiniteTimeAction* TurnToWholeTurn(float rotation) = 0;
    virtual const char* LandingSound(int slot) const = 0;
    // The picture of a prize on its slot, placed and scaled: coins, vouchers, else a prop.
    virtual eng::Node* PrizePicture(int id);

    // An animation of the wheel's skeleton; `removed` takes it away when it completes.
    SkeletonAnimationExtends* AddSkeleton(eng::Node* parent, const char* name, bool loop, bool removed,
                                          const eng::Vec2& at, int zOrder);
    static eng::Vec2 CentreOf(eng::Node* node);
    static eng::Node* PictureOf(const std::string& frame);
    void PlaySound(const char* file);
    void ShowLandedSlot(int slot);

    eng::Node* m_pRootNode = nullptr;
    eng::ui::ImageView* m_pBackground = nullptr;
    eng::ui::Button* m_pBtnSpin = nullptr;
    eng::ui::ImageView* m_pTurntable = nullptr;
    eng::Sprite* m_pPointer = nullptr;
    bool m_bPointerAni = false;
    int32_t m_iTickRange = 0;
    bool m_bSpinning = false;

private:
    void PlayLandingEffects(int slot);
    void FillSlot(int index, int id, int64_t amount);

    Look m_look;
};
