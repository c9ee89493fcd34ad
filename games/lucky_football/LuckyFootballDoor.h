#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "games/lucky_football/LuckyFootballDoorTables.h"
#include "scene/BaseView.h"

namespace eng {
class Action;
}

namespace eng::ui {
class Button;
class ImageView;
class Widget;
} // namespace eng::ui

namespace ns_bgame_qz_game {
class QZBIGameCallBack;
}

namespace ns_lucky_football {

class LuckyFootballMarkPulse;

// The goal of the lucky-football screen: the goal picture of the mode with its grid of shoot
// spots, the football button, the goalkeeper and the ball. It shows that a shot may be taken,
// turns a released spot into the event "EVENT_LF_REQ_SHOOT_DOOR", plays the server's answer
// (flight, dive, landing, face) and reports the ends through CallBackGameAni: (4, spot) at the
// ball's "end" event, (1, spot) when the dive completes, (5, 0) when the face completes.
class LuckyFootballDoor : public BaseView {
public:
    enum Report : int { kReportDiveEnd = 1, kReportBallEnd = 4, kReportFaceEnd = 5 };
    static constexpr const char* kLayout = "csb/LuckyFootballDoorLayer.csb";
    static constexpr int kSpinTimer = 10;
    static constexpr int kTipTimer = 20;
    static constexpr float kSpinDelay = 0.5f;
    static constexpr float kTipDelay = 3.0f;
    static constexpr const char* kShootEvent = "EVENT_LF_REQ_SHOOT_DOOR";
    static constexpr const char* kBallFile = "spine/eff_spine_a_penalty_ball";
    static constexpr const char* kKeeperFile = "spine/eff_spine_a_penalty_goalkeeper";
    static constexpr const char* kFaceFile = "spine/eff_spine_a_penalty_face";

    LuckyFootballDoor();
    ~LuckyFootballDoor() override;
    static LuckyFootballDoor* create();
    const char* GetLogClassName() const override { return "LuckyFootballDoor"; }

    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;

    void SetOwner(ns_bgame_qz_game::QZBIGameCallBack* owner) { m_pOwner = owner; }
    void SetDoorImg(int mode);
    void SetShootBtn(int mode);
    void SetManAni();
    void SetFootballBtnShow(bool bShow, bool bPlayAni, bool bShowImg);
    void SetTipAniTime();
    void PlayFootballAllAni(int spot, bool goal);
    void PlayManFaceAni(int step, bool goal, bool unused);
    void ClearManFaceAni();
    void ShowShootDoorBtn(bool show, bool showImg);

    // The player's touches, as the touch handlers call them.
    void OnClickFootball();
    void ReqShootDoor(int spot);

    // The face of a goalkeeper after a shot: animation, sound and scale (0 leaves it).
    struct Face {
        const char* animation;
        const char* sound;
        float scale;
    };
    static Face FaceFor(int step, bool goal);

    int GetColNum() const { return m_iColNum; }
    const std::vector<eng::ui::Button*>& GetShootBtns() const { return m_vcShootBtn; }
    eng::ui::Button* GetFootballBtn() const { return m_pFootballBtn; }
    eng::ui::ImageView* GetAllShootImg() const { return m_pAllShootImg; }
    eng::ui::ImageView* GetDoorImg() const { return m_pFootballDoorImg; }
    eng::ui::ImageView* GetManImg() const { return m_pManImg; }
    const LuckyFootballDoorTables& Tables() const { return m_stTables; }

private:
    void ShowShootDoorImg(bool show);
    void ShowSpotButtons(bool show);
    void PlayShootDoorAni(int spot, int variant, bool goal);
    void PlayManAni(int spot);
    void PlayBlockManAni(int spot);
    void PlayDive(const std::string& dive, eng::Vec2 move, bool moves, int spot);
    void OnFallBallIndex(int spot, bool goal);
    void OnSpotTouch(int spot, int type);
    void Report(int type, int value);
    eng::Vec2 SpotPosition(int spot) const;
    eng::Node* CenterAnchor() const;
    // Takes the ball's drop-in animation off the goal, when it is there.
    void RemoveBallDrop();
    eng::Node* BottomAnchor() const;
    static bool AutoBetRuns();

    ns_bgame_qz_game::QZBIGameCallBack* m_pOwner = nullptr;
    eng::ui::ImageView* m_pAllShootImg = nullptr;
    eng::ui::ImageView* m_pFootballDoorImg = nullptr;
    eng::ui::ImageView* m_pManImg = nullptr;
    eng::ui::Button* m_pFootballBtn = nullptr;
    std::vector<eng::ui::Button*> m_vcShootBtn;
    // The marks' swell and blink, each mark in its spot's phase; made with the spots, run on the
    // grid on every show.
    eng::RefPtr<LuckyFootballMarkPulse> m_pMarkPulse;
    int m_iColNum = 0;
    LuckyFootballDoorTables m_stTables;
};

} // namespace ns_lucky_football
