/*
 * Runs one shot at a time on a grid of spot buttons. SetDoorImg sizes the goal and has SetShootBtn
 * build the grid, whose column count and button list the later animation calls depend on.
 * SetFootballBtnShow opens the grid for a touch, and ReqShootDoor closes it, stores the spot in
 * the shared room info and sends the event. PlayFootballAllAni then starts ball and keeper side by
 * side, and their listeners report to the owner. Temporary skeletons are mostly found again by
 * node name rather than held in members.
 */
#include "games/lucky_football/LuckyFootballDoor.h"

#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/spine/Animation.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/lucky_football/LuckyFootballMarkPulse.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "games/lucky_football/LuckyFootballUi.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_lucky_football {

namespace {

using eng::ui::Widget;
using Touch = Widget::TouchEventType;

// Node names, not animation names. A skeleton that must be taken off early is looked up by its
// name, so the name set on creation has to match the one used for removal.
constexpr const char* kStartName = "StartGameAni";
constexpr const char* kShootName = "shootBall";
constexpr const char* kEndName = "shootBallEnd";
constexpr const char* kFallName = "FootballFallDownAni";
constexpr const char* kStandName = "FootballMan";
constexpr const char* kFaceName = "shootBallFace";
constexpr const char* kAimName = "ballTouchAni";
constexpr const char* kMarkName = "btnGrayImg";
constexpr const char* kSelectName = "imgFootballSelect";
// Used both as the delay of the queued dive animation and as the wait before the keeper moves, so
// that the two begin together.
constexpr float kDiveDelay = 4.0f / 60;

LuckyFootballRoomInfo* Room() { return LuckyFootballRoomInfo::shareLFRoomInfo(); }

void ClearAndRemove(eng::Node* parent, const char* name)
{
    if (!parent)
        return;
    // The cast gives null for a missing child as well as for one that is no skeleton, so removing
    // something that isn't there does nothing.
    if (auto* skeleton = dynamic_cast<eng::spine::SkeletonAnimation*>(parent->getChildByName(name))) {
        skeleton->clearTracks();
        skeleton->removeFromParent();
    }
}

} // namespace

LuckyFootballDoor::LuckyFootballDoor() : BaseView(true)
{
    loadCsb(kLayout);
}

LuckyFootballDoor::~LuckyFootballDoor() = default;

LuckyFootballDoor* LuckyFootballDoor::create()
{
    auto* door = new LuckyFootballDoor();
    door->init();
    door->autorelease();
    return door;
}

bool LuckyFootballDoor::AutoBetRuns() { return Room()->m_bAutoBet; }

eng::Node* LuckyFootballDoor::CenterAnchor() const { return m_pImgCenter; }

eng::Node* LuckyFootballDoor::BottomAnchor() const { return m_pImgCenterBottom; }

void LuckyFootballDoor::onEnter()
{
    if (!m_pRootNode)
        loadCsb(kLayout); // the layout went with the last exit
    BaseView::onEnter(ViewData());
    // The button serves as the sign that the widgets are built, and onExit clears it together with
    // the other pointers.
    if (m_pFootballBtn)
        return; // entered before: the widgets are in place
    m_pFootballDoorImg = ui::FindAs<eng::ui::ImageView>(m_pImgCenter, "imgFootballDoor");
    m_pAllShootImg = ui::FindAs<eng::ui::ImageView>(m_pImgCenter, "imgAllShoot");
    m_pManImg = ui::FindAs<eng::ui::ImageView>(m_pImgCenter, "imgMan");
    m_pFootballBtn = ui::FindAs<eng::ui::Button>(m_pImgCenterBottom, "btnFootball");
    if (m_pFootballBtn) {
        // The aiming ball is made once and stays hidden on the button: the spin timer shows it and
        // ReqShootDoor hides it again. As a child it follows the button's bounce.
        if (SkeletonAnimationExtends* aim = ui::Skeleton(kBallFile, false)) {
            aim->setName(kAimName);
            aim->setVisible(false);
            aim->setScale(0.9f);
            aim->setPosition(eng::Vec2(82, 82));
            m_pFootballBtn->addChild(aim);
        }
        m_pFootballBtn->SetScaleBtnNode(false);
        m_pFootballBtn->addTouchEventListener([this](eng::Ref*, Touch type) {
            if (type == Touch::BEGAN) {
                if (eng::Node* select = m_pFootballBtn->getChildByName(kSelectName))
                    select->setVisible(false);
            } else if (type == Touch::ENDED || type == Touch::CANCELED) {
                OnClickFootball();
            }
        });
    }
    const int mode = Room()->m_iDoorMode;
    // With an invalid mode no grid is built, the column count stays 0 and PlayFootballAllAni
    // treats any spot as outside.
    if (IsValidMode(mode))
        SetDoorImg(mode);
    SetManAni();
}

void LuckyFootballDoor::onExit()
{
    BaseView::onExit(); // removes the layout: the next entry loads and builds it again
    ForgetLayout();
    m_pAllShootImg = m_pFootballDoorImg = m_pManImg = nullptr;
    m_pFootballBtn = nullptr;
    m_vcShootBtn.clear();
    m_pMarkPulse = nullptr; // it points at the marks
    m_iColNum = 0;
}

// ---------------------------------------------------------------- goal and grid

void LuckyFootballDoor::SetDoorImg(int mode)
{
    const DoorModeLayout* layout = LuckyFootballDoorTables::Layout(mode);
    if (layout && m_pFootballDoorImg) {
        m_pFootballDoorImg->loadTexture(layout->picture, Widget::TextureResType::PLIST);
        // Without this the picture would follow its texture's size and not the one set next.
        // SetShootBtn reads that size back to place the spots, so it has to run after these lines.
        m_pFootballDoorImg->ignoreContentAdaptWithSize(false);
        m_pFootballDoorImg->setContentSize(eng::Size(layout->goalWidth, layout->goalHeight));
    }
    SetShootBtn(mode);
}

// Rebuilds the grid from nothing for the mode. An unknown mode leaves it empty with 0 columns. The
// index of a button in m_vcShootBtn is its spot number, counted row by row from the top left.
void LuckyFootballDoor::SetShootBtn(int mode)
{
    const eng::Size goal = m_pFootballDoorImg ? m_pFootballDoorImg->getContentSize() : eng::Size();
    m_iColNum = 0;
    // The pulse works on the marks, so it is stopped and dropped before the marks are removed with
    // their buttons.
    if (m_pAllShootImg && m_pMarkPulse)
        m_pAllShootImg->stopAction(m_pMarkPulse.get());
    m_pMarkPulse = nullptr;
    // This also takes away net animations and saved balls that OnFallBallIndex has put on the
    // grid.
    if (m_pAllShootImg)
        m_pAllShootImg->removeAllChildren();
    m_vcShootBtn.clear();
    const DoorModeLayout* layout = LuckyFootballDoorTables::Layout(mode);
    if (!layout || !m_pAllShootImg)
        return;
    m_iColNum = layout->columns;
    std::vector<eng::Node*> marks;
    for (int spot = 0; spot < layout->Spots(); ++spot) {
        eng::ui::Button* button = eng::ui::Button::create("", "", "", Widget::TextureResType::PLIST);
        button->setName("btnShoot" + std::to_string(spot));
        button->setScale9Enabled(true);
        button->setContentSize(eng::Size(layout->buttonWidth, layout->buttonHeight));
        // With 6 columns, spot 8 is row 1, column 2.
        const int row = spot / layout->columns;
        const int column = spot % layout->columns;
        // x is counted from the middle of the goal, hence the half width taken off, while y counts
        // down from the goal's height. LuckyFootballDoorTables::SpotPosition holds the same
        // formula, so a change belongs in both.
        button->setPosition(eng::Vec2(layout->firstX + layout->buttonWidth * column - goal.width / 2,
                                      goal.height - 1.5f * layout->marginY - layout->buttonHeight * row));
        // The spot is captured by value, so a button keeps its own number after the loop has moved
        // on.
        button->addTouchEventListener([this, spot](eng::Ref*, Touch type) { OnSpotTouch(spot, static_cast<int>(type)); });
        m_pAllShootImg->addChild(button);
        eng::ui::ImageView* mark = eng::ui::ImageView::create("Soccer_shoot_icon.png", Widget::TextureResType::PLIST);
        mark->setName(kMarkName);
        mark->setVisible(false);
        mark->setPosition(eng::Vec2(layout->buttonWidth / 2, layout->buttonHeight / 2));
        // As a child of the button, a mark is seen only while its button is visible too.
        button->addChild(mark);
        m_vcShootBtn.push_back(button);
        marks.push_back(mark);
    }
    m_pMarkPulse = LuckyFootballMarkPulse::create(marks, layout->columns);
}

void LuckyFootballDoor::SetManAni()
{
    if (!m_pManImg)
        return;
    // An idle keeper already in place is used again. After PlayDive has emptied the image, a new
    // one is made here.
    auto* keeper = dynamic_cast<eng::spine::SkeletonAnimation*>(m_pManImg->getChildByName(kStandName));
    if (!keeper) {
        keeper = ui::Skeleton(kKeeperFile, false);
        if (!keeper)
            return;
        keeper->setName(kStandName);
        m_pManImg->addChild(keeper);
    }
    keeper->setSkin("black");
    keeper->setAnimation(0, "idle", true);
    // Applies the first frame at once, so the skeleton isn't drawn in its setup pose until the
    // next tick.
    keeper->update(0);
}

// ---------------------------------------------------------------- ready state and aiming

void LuckyFootballDoor::ShowSpotButtons(bool show)
{
    // While auto-bet runs the spots stay hidden whatever the caller asks, so the player can't
    // touch them.
    const bool visible = show && !AutoBetRuns();
    for (eng::ui::Button* button : m_vcShootBtn)
        button->setVisible(visible);
}

// Taking the drop-in off also takes its complete listener along, so a cancelled drop-in no longer
// brings the football button back.
void LuckyFootballDoor::RemoveBallDrop()
{
    eng::Node* anchor = CenterAnchor();
    if (!anchor)
        return;
    if (auto* drop = dynamic_cast<eng::spine::SkeletonAnimation*>(anchor->getChildByName(kStartName))) {
        drop->clearTrack(0);
        drop->removeFromParent();
    }
}

// Shows or hides the football button with its spots. With bPlayAni the ball drops in first, and
// button, spots and marks appear when that animation completes. Without it the change is immediate
// and the marks are hidden, whatever bShowImg says.
void LuckyFootballDoor::SetFootballBtnShow(bool bShow, bool bPlayAni, bool bShowImg)
{
    if (!m_pFootballBtn)
        return;
    // A button already on show is left alone: no second drop-in, and the running tip countdown
    // isn't restarted.
    if (m_pFootballBtn->isVisible() && bShow)
        return;
    eng::log("LuckyFootballDoor::SetFootballBtnShow bShow [%d] bPlayAni[%d]", bShow ? 1 : 0, bPlayAni ? 1 : 0);
    if (bPlayAni) {
        // The net animation of the last goal goes before a new ball drops in.
        ClearAndRemove(m_pAllShootImg, kFallName);
        ui::Sound("sound/game_luckyshot_start.mp3");
        m_pFootballBtn->setVisible(false);
        SkeletonAnimationExtends* drop = ui::Skeleton(kBallFile, true);
        // Shared by the listener and the fallback below. The flags are captured by value because
        // the listener runs after this call has returned.
        auto ready = [this, bShow, bShowImg] {
            m_pFootballBtn->setVisible(bShow);
            if (bShow) {
                ShowSpotButtons(true);
                ShowShootDoorImg(bShowImg);
            }
        };
        // The new skeleton has neither name nor parent yet, so this finds just the older one.
        RemoveBallDrop(); // one drop-in at a time
        if (drop && CenterAnchor()) {
            drop->setName(kStartName);
            CenterAnchor()->addChild(drop);
            drop->setAnimation(0, "ball_start", false);
            drop->update(0);
            drop->setPosition(eng::Vec2(0, 10));
            drop->setCompleteListener([ready](eng::spine::TrackEntry* entry) {
                if (ui::Completed(entry, "ball_start"))
                    ready();
            });
        } else {
            // Without a skeleton or an anchor no animation would ever complete, so the button is
            // shown right away and the game can go on.
            ready();
        }
    } else {
        RemoveBallDrop();
        m_pFootballBtn->setVisible(bShow);
        ShowSpotButtons(bShow);
        ShowShootDoorImg(false);
    }
    if (bShow) {
        KillTimer(kTipTimer);
        // The 3 seconds count from this call and not from the end of the drop-in. If the button is
        // still hidden when they are over, OnTimer gives no tip.
        SetTimer(kTipTimer, kTipDelay, 1);
    }
}

void LuckyFootballDoor::SetTipAniTime()
{
    // Stopping the timer first makes the 3 seconds count from the latest call.
    KillTimer(kTipTimer);
    SetTimer(kTipTimer, kTipDelay, 1);
}

void LuckyFootballDoor::ShowShootDoorBtn(bool show, bool showImg)
{
    ShowSpotButtons(show);
    ShowShootDoorImg(showImg);
}

void LuckyFootballDoor::ShowShootDoorImg(bool show)
{
    for (eng::ui::Button* button : m_vcShootBtn)
        if (eng::Node* mark = button->getChildByName(kMarkName))
            mark->setVisible(show);
    // A single action on the grid drives the marks together, so there is one thing to stop and one
    // to start.
    if (!m_pAllShootImg || !m_pMarkPulse)
        return;
    m_pAllShootImg->stopAction(m_pMarkPulse.get()); // a show starts the pulse over
    if (show)
        m_pAllShootImg->runAction(m_pMarkPulse.get());
}

void LuckyFootballDoor::OnTimer(int id)
{
    // Fires half a second after a spot is pressed. ReqShootDoor stops this timer, so a quick tap
    // shoots without showing the aiming ball.
    if (id == kSpinTimer) {
        KillTimer(kSpinTimer);
        ui::Sound("sound/game_luckyshot_spin.mp3");
        if (auto* aim = dynamic_cast<eng::spine::SkeletonAnimation*>(
                m_pFootballBtn ? m_pFootballBtn->getChildByName(kAimName) : nullptr)) {
            aim->setVisible(true);
            aim->setAnimation(0, "ball_tx2", true);
            aim->update(0);
        }
        return;
    }
    if (id == kTipTimer) {
        KillTimer(kTipTimer);
        // The countdown isn't stopped when a shot is requested; this check keeps a late tip from
        // opening the grid during the shot, when the button is hidden.
        if (m_pFootballBtn && m_pFootballBtn->isVisible()) {
            ShowSpotButtons(true);
            ShowShootDoorImg(true);
        }
        return;
    }
    BaseView::OnTimer(id);
}

void LuckyFootballDoor::OnClickFootball()
{
    if (!m_pFootballBtn)
        return;
    // A bounce of falling height: up and down by 30, 20 and 10 in 56/60 of a second. The moves add
    // up to 0, so the button ends where it started.
    m_pFootballBtn->runAction(eng::Sequence::create(
        eng::MoveBy::create(16.0f / 60, eng::Vec2(0, 30)), eng::MoveBy::create(12.0f / 60, eng::Vec2(0, -30)),
        eng::MoveBy::create(10.0f / 60, eng::Vec2(0, 20)), eng::MoveBy::create(8.0f / 60, eng::Vec2(0, -20)),
        eng::MoveBy::create(6.0f / 60, eng::Vec2(0, 10)), eng::MoveBy::create(4.0f / 60, eng::Vec2(0, -10))));
    ShowShootDoorImg(true);
}

void LuckyFootballDoor::OnSpotTouch(int spot, int type)
{
    eng::log("Click Shoot Btn %d", spot);
    const auto touch = static_cast<Touch>(type);
    if (touch == Touch::BEGAN) {
        if (eng::Node* select = m_pFootballBtn ? m_pFootballBtn->getChildByName(kSelectName) : nullptr)
            select->setVisible(false);
        SetTimer(kSpinTimer, kSpinDelay, 1);
    } else if (touch == Touch::ENDED || touch == Touch::CANCELED) {
        ReqShootDoor(spot);
    }
}

// Ends the aiming and sends the request. Everything touchable is hidden before the event goes out,
// so the same ball can't be shot twice.
void LuckyFootballDoor::ReqShootDoor(int spot)
{
    KillTimer(kSpinTimer);
    if (auto* aim = dynamic_cast<eng::spine::SkeletonAnimation*>(
            m_pFootballBtn ? m_pFootballBtn->getChildByName(kAimName) : nullptr)) {
        aim->clearTrack(0);
        aim->setVisible(false);
    }
    RemoveBallDrop();
    // The event carries no data, so listeners get the spot from the room info; it must be stored
    // before the dispatch.
    Room()->m_iShootIndex = spot;
    for (eng::ui::Button* button : m_vcShootBtn)
        button->setVisible(false);
    ShowShootDoorImg(false);
    SetFootballBtnShow(false, false, false);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kShootEvent, nullptr);
}

// ---------------------------------------------------------------- the shot

void LuckyFootballDoor::Report(int type, int value)
{
    if (m_pOwner)
        m_pOwner->CallBackGameAni(type, value);
}

// Gives the button's place on the grid, or (0, 0) for a spot without a button.
eng::Vec2 LuckyFootballDoor::SpotPosition(int spot) const
{
    if (spot < 0 || static_cast<std::size_t>(spot) >= m_vcShootBtn.size())
        return eng::Vec2();
    return m_vcShootBtn[spot]->getPosition();
}

// Plays the answer to a shot. Ball and keeper run independently and report separately, so the
// owner gets two reports in an order that depends on the animations.
void LuckyFootballDoor::PlayFootballAllAni(int spot, bool goal)
{
    if (!LuckyFootballDoorTables::IsSpotInGrid(m_iColNum, spot) ||
        static_cast<std::size_t>(spot) >= m_vcShootBtn.size()) {
        // Not a spot of this grid: nothing to animate, the flow goes on at once.
        eng::log("PlayFootballAllAni: spot %d outside the grid of %d columns", spot, m_iColNum);
        // Both reports are sent even though nothing plays, since an owner that waits for them
        // would otherwise be stuck.
        Report(kReportBallEnd, spot);
        Report(kReportDiveEnd, spot);
        return;
    }
    const int variant = LuckyFootballDoorTables::ShotVariant(Room()->m_iProgressIndex);
    PlayShootDoorAni(spot, variant, goal);
    if (goal)
        PlayBlockManAni(spot);
    else
        PlayManAni(spot);
}

// Flies the ball from the bottom anchor to the spot. The "end" event inside the flight animation,
// not its completion, marks the arrival and starts landing, net or rebound.
void LuckyFootballDoor::PlayShootDoorAni(int spot, int variant, bool goal)
{
    eng::log("Start PlayShootDoorAni");
    const BallFlight flight = LuckyFootballDoorTables::FlightAnimation(m_iColNum, spot, variant);
    const std::string end = LuckyFootballDoorTables::EndAnimation(goal, variant);
    const eng::Vec2 at = SpotPosition(spot);
    ui::Sound(variant == 3 ? "sound/game_luckyshot_flame.mp3" : "sound/game_luckyshot_shot.mp3");
    SkeletonAnimationExtends* ball = ui::Skeleton(kBallFile, true);
    if (!ball || !BottomAnchor()) {
        // With no ball to fly, its arrival is reported and the landing follows at once.
        Report(kReportBallEnd, spot);
        OnFallBallIndex(spot, goal);
        return;
    }
    ball->setName(kShootName);
    BottomAnchor()->addChild(ball);
    ball->setPosition(eng::Vec2(0, 360));
    // The flight animations are drawn for one side; a negative x scale mirrors them for the other.
    if (flight.flipped)
        ball->setScaleX(-1);
    const std::string name = flight.name;
    const float slide = flight.slide;
    // The flight starts with the node's first action step. Name and slide are copied since that is
    // after this function returns, and the ball pointer holds because the ball itself runs the
    // action.
    ball->runAction(eng::Sequence::create(eng::CallFunc::create([ball, name, slide] {
        ball->setAnimation(0, name, false);
        ball->update(0);
        // Moves the node sideways while the flight plays. FlightAnimation gives a slide just for
        // the outer columns of the five-column grid.
        if (slide != 0)
            ball->runAction(eng::MoveBy::create(11.0f / 30, eng::Vec2(slide, 0)));
    })));
    ball->setEventListener([this, spot, end, at, goal](eng::spine::TrackEntry*, eng::spine::Event* event) {
        // Other events in the animation are ignored. Without an owner the landing is left out as
        // well, not just the report.
        if (!event || event->getName() != "end" || !m_pOwner)
            return;
        Report(kReportBallEnd, spot);
        if (SkeletonAnimationExtends* landing = ui::Skeleton(kBallFile, true)) {
            landing->setName(kEndName);
            // The order of 20 puts the landing in front of the keeper, who is added with the
            // default order. PlayDive empties this image when the shot starts, so a landing added
            // later stays.
            if (m_pManImg)
                m_pManImg->addChild(landing, 20);
            landing->setAnimation(0, end, false);
            landing->setPosition(at);
            landing->update(0);
        }
        OnFallBallIndex(spot, goal);
    });
}

void LuckyFootballDoor::PlayManAni(int spot)
{
    PlayDive(m_stTables.SaveJump(m_iColNum, spot), m_stTables.SaveMove(m_iColNum, spot), true, spot);
}

void LuckyFootballDoor::PlayBlockManAni(int spot)
{
    const std::vector<std::string>& dives = m_stTables.GoalJumps(m_iColNum, spot);
    // The cast keeps the index from going negative, and the empty check avoids a remainder by 0.
    // With 6 columns, spot 2 has 4 dives, so a draw of 10 picks index 2, "jump_RT_4".
    const std::string dive = dives.empty() ? std::string() : dives[static_cast<unsigned>(eng::crand()) % dives.size()];
    PlayDive(dive, eng::Vec2(), false, spot);
}

void LuckyFootballDoor::PlayDive(const std::string& dive, eng::Vec2 move, bool moves, int spot)
{
    // Clears the idle keeper, an old landing and a face, so that two keepers are never on show
    // together.
    if (m_pManImg)
        m_pManImg->removeAllChildren();
    SkeletonAnimationExtends* keeper = ui::Skeleton(kKeeperFile, true);
    // An empty name means the tables have no dive for the spot. The keeper goes back to idle and
    // the end is reported at once, so the flow goes on.
    if (!keeper || !m_pManImg || dive.empty()) {
        SetManAni();
        Report(kReportDiveEnd, spot);
        return;
    }
    keeper->setSkin("black");
    m_pManImg->addChild(keeper);
    // The name is captured as a copy because the reference may be gone when the dive completes.
    keeper->setCompleteListener([this, spot, dive](eng::spine::TrackEntry* entry) {
        if (!ui::Completed(entry, dive))
            return;
        SetManAni();
        Report(kReportDiveEnd, spot);
    });
    eng::FiniteTimeAction* start = eng::CallFunc::create([keeper, dive] {
        keeper->addAnimation(0, dive, true, kDiveDelay);
        keeper->update(0);
    });
    // A saving dive also shifts the keeper by the table's offset to meet the ball. Dives on a goal
    // play in place.
    if (moves)
        keeper->runAction(eng::Sequence::create(start, eng::DelayTime::create(kDiveDelay),
                                                eng::MoveBy::create(32.0f / 60, move)));
    else
        keeper->runAction(eng::Sequence::create(start));
}

// Shows what happens at the spot once the ball is there: the net moves on a goal, or the ball
// bounces away on a save. Without a grid it does nothing, not even a sound.
void LuckyFootballDoor::OnFallBallIndex(int spot, bool goal)
{
    eng::log("LuckyFootballDoor OnFallBallIndex: %d", spot);
    const eng::Vec2 at = SpotPosition(spot);
    if (!m_pAllShootImg)
        return;
    if (goal) {
        ui::Sound("sound/game_luckyshot_score.mp3");
        if (SkeletonAnimationExtends* net = ui::Skeleton(kBallFile, true)) {
            // The name lets SetFootballBtnShow and ClearManFaceAni find this animation and take it
            // off.
            net->setName(kFallName);
            net->setPosition(at);
            m_pAllShootImg->addChild(net);
            net->setAnimation(0, LuckyFootballDoorTables::NetAnimation(m_iColNum, spot), false);
            net->update(0);
        }
        return;
    }
    ui::Sound("sound/game_luckyshot_miss.mp3");
    eng::Sprite* ball = ui::FrameSprite("Soccer_ball.png");
    ball->setPosition(at);
    ball->setScale(0.5f);
    m_pAllShootImg->addChild(ball);
    const eng::Vec2 off = LuckyFootballDoorTables::SavedBallMove(m_iColNum, spot, eng::crand(), eng::crand(),
                                                                 eng::crand(), ui::WinSize());
    // The ball is hidden after its short way off but stays a child of the grid until SetShootBtn
    // empties it.
    ball->runAction(eng::Sequence::create(eng::MoveBy::create(4.0f / 60, off), eng::Hide::create()));
}

// ---------------------------------------------------------------- the face

LuckyFootballDoor::Face LuckyFootballDoor::FaceFor(int step, bool goal)
{
    if (!goal)
        return {"resalcitrate", "sound/game_luckyshot_jokeface.mp3", 0};
    if (step == 1)
        return {"anger_1", "sound/game_luckyshot_angry.mp3", 0};
    if (step == 3)
        return {"anger_2", "sound/game_luckyshot_angry_1.mp3", 1.1f};
    if (step == 4)
        return {"anger_2", "sound/game_luckyshot_angry_1.mp3", 1.3f};
    return {"anger_2", "sound/game_luckyshot_angry_1.mp3", 0};
}

void LuckyFootballDoor::PlayManFaceAni(int step, bool goal, bool)
{
    eng::log("Start PlayManFaceAni");
    // Makes sure an idle keeper stands there before the face is laid over him.
    SetManAni();
    if (!m_pManImg)
        return;
    SkeletonAnimationExtends* face = ui::Skeleton(kFaceFile, true);
    const Face chosen = FaceFor(step, goal);
    ui::Sound(chosen.sound);
    // The sound has been played by now; without a skeleton the end is reported directly, so the
    // owner needn't wait for an animation.
    if (!face) {
        Report(kReportFaceEnd, 0);
        return;
    }
    face->setName(kFaceName);
    m_pManImg->addChild(face);
    face->setPosition(eng::Vec2(-1, 205));
    if (chosen.scale > 0)
        face->setScale(chosen.scale);
    const std::string animation = chosen.animation;
    face->setCompleteListener([this, animation](eng::spine::TrackEntry* entry) {
        if (ui::Completed(entry, animation))
            Report(kReportFaceEnd, 0);
    });
    face->setAnimation(0, animation, false);
    face->update(0);
}

void LuckyFootballDoor::ClearManFaceAni()
{
    ClearAndRemove(m_pManImg, kFaceName);
    // Without auto-bet the net animation is left to SetFootballBtnShow, which removes it before a
    // drop-in.
    if (AutoBetRuns())
        ClearAndRemove(m_pAllShootImg, kFallName);
}

} // namespace ns_lucky_football
