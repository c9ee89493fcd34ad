#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "framework/TKGameLayer.h"

namespace eng {
class BezierBy;
class MoveBy;
class Sequence;
class Sprite;
} // namespace eng

namespace ns_crash_game {

// The sky behind the crash screen: scrolls down without end while the rocket flies, with
// drifting stars started by timers 10, 20 and 30. Each chain's stars stay until the next
// flight; their sprites and actions come from a pool and are restarted in place.
class CrashGameBGAni : public TKGameLayer {
public:
    static constexpr int kRightTimer = 10, kLeftTimer = 20, kMiddleTimer = 30;
    static constexpr float kMoveTime = 15;

    static CrashGameBGAni* create();
    ~CrashGameBGAni() override;
    const char* GetLogClassName() const override { return "CrashGameBGAni"; }
    void onEnter() override;
    // Drops the skies, the stars and their pool: the next entry builds them again.
    void onExit() override;
    void OnTimer(int id) override;

    void PlayBGAni();
    void StopBGAni();
    void RestBGPos();
    void PlayBG2Ani();
    void PlayBGCycle1();
    void PlayBGCycle2();
    void RandRightAni();
    void RandLeftAni();
    void RandMiddleAni();

    eng::Node* GetStars() const { return m_pStars; }
    eng::Sprite* GetPicture(int i) const { return i == 0 ? m_pBg1 : i == 1 ? m_pBg2 : m_pBg3; }

private:
    enum Chain { kRightChain, kLeftChain, kMiddleChain, kChains };
    static constexpr int kStarsPerChain = 4; // made up front; a longer flight makes more

    // A pooled star: its sprite, its move (re-aimed per star) and the runs that end in the
    // chain's next star; the middle chain also has a curve.
    struct StarSlot {
        eng::RefPtr<eng::Sprite> sprite;
        eng::RefPtr<eng::MoveBy> move;
        eng::RefPtr<eng::Sequence> run;
        eng::RefPtr<eng::BezierBy> curve;
        eng::RefPtr<eng::Sequence> curveRun;
    };

    CrashGameBGAni();
    void Cycle(eng::Sprite* moving, eng::Sprite* next, void (CrashGameBGAni::*then)());
    void FillStarPool();
    StarSlot MakeStar(Chain chain);
    StarSlot& Star(Chain chain, const std::string& frame, eng::Vec2 anchor, eng::Vec2 at);
    void RemoveStars();

    eng::Sprite* m_pBg1 = nullptr;
    eng::Sprite* m_pBg2 = nullptr;
    eng::Sprite* m_pBg3 = nullptr;
    float m_fHeight1 = 0;
    float m_fHeight2 = 0;
    eng::Node* m_pStars = nullptr;
    std::vector<StarSlot> m_vcStarPool[kChains];
    std::size_t m_iStarsShown[kChains] = {};
};

} // namespace ns_crash_game
