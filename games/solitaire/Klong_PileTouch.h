#pragma once

#include "engine/base/Types.h"

namespace eng {
class Layer;
class Touch;
} // namespace eng

namespace ns_klong {

class Klong_MainGame;
class Klong_OneCard;

// The press, drag and release protocol shared by the three pile layers. The owner finds the
// card under a press and handles taps and drops; this keeps the drag state.
class Klong_PileTouch {
public:
    static constexpr int kDragZ = 500;
    static constexpr int kRestZ = 100;
    static constexpr float kTapDistance = 10;

    Klong_PileTouch(eng::Layer* layer, Klong_MainGame* game) : m_pLayer(layer), m_pGame(game) {}
    virtual ~Klong_PileTouch() = default;

    bool Began(eng::Touch* touch);
    void Moved(eng::Touch* touch);
    void Ended(eng::Touch* touch);

    bool IsDragging() const { return m_bDragging; }
    void SetTouchOn(bool on) { m_bTouchOn = on; }
    bool IsTouchOn() const { return m_bTouchOn; }
    void ResetDrag();

protected:
    // The card a press at `point` picks up, or null (a press handled at once returns null too).
    virtual Klong_OneCard* PickCard(const eng::Vec2& point) = 0;
    virtual void DragTo(const eng::Vec2& point);
    virtual void OnTap() = 0;
    virtual void OnDrop() = 0;
    // Before the release is judged (z orders back).
    virtual void BeforeRelease() {}
    // The picked card back at its press position, with "klon_cantmove".
    virtual void BackToRepos();
    // The picked card back at its press position, silently (a release while the table is busy).
    virtual void Restore();

    eng::Layer* m_pLayer;
    Klong_MainGame* m_pGame;
    bool m_bDragging = false;
    bool m_bTouchOn = true;
    Klong_OneCard* m_pPicked = nullptr;
    eng::Vec2 m_ptCardStart;
    eng::Vec2 m_ptOffset;
    eng::Vec2 m_ptPress;
    eng::Vec2 m_ptRelease;
};

} // namespace ns_klong
