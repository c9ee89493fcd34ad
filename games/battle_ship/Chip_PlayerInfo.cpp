/*
 * Runs the panel of one seat: name, avatar, ready mark, countdown, coin change, faces and the
 * touch on the head. initPlayerInfo has to come before the panel enters the scene, since onEnter
 * takes the name's colour and the panel's place from the seat; SetPlayerInfo does its work once
 * onEnter has made the container. SetSendCardTime starts the countdown, OnTimer counts it down,
 * and for seat 1 its end is reported through m_pCallBack. The coin label, the light and the faces
 * hang under the container and are removed at the end of their own action sequences.
 */
#include "games/battle_ship/Chip_PlayerInfo.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/VexaUserIcon.h"

namespace ns_battle_ship {

bool Chip_PlayerInfo::s_bEndMarkToggle = false;

namespace {
// Seat 1 is the local player's, at the bottom of the scene; the robot sign, the warning sound and
// the timer callbacks are limited to it.
constexpr int kOwnSeat = 1;
constexpr int kFaceIds = Chip_PlayerInfo::kFaceIds;
// Indexed by face id, in step with kFaceOffset below. Ids 0, 5 and 7 have no animation, and
// ShowMyFaceAni ignores them.
const char* const kFaceAnimation[kFaceIds] = {nullptr, "daxiao", "feiwen", "huachi", "liulei", nullptr,
                                              "weiqu", nullptr, "zk", "fh", "jx"};
const eng::Vec2 kFaceOffset[kFaceIds] = {{0, 0}, {-2, -8}, {8, -7}, {-2, -1}, {-2, -6}, {0, 0},
                                         {-2, -6}, {0, 0}, {0, 0}, {0, -7}, {-2, -4}};

// Asks the cache first and falls back to an empty sprite, so callers can position the result and
// add children without a null test.
eng::Sprite* frameSprite(const std::string& name)
{
    eng::Sprite* sprite = nullptr;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

// Uniform in [-1, 1) from the platform's generator.
float signedUnit() { return float(double(eng::crand()) / 2147483648.0 * 2 - 1); }

// Nulls the pointer it is handed. Callers whose member has a more specific type pass a local
// eng::Node* copy, so they must null the member themselves.
void removeNode(eng::Node*& node)
{
    if (node && node->getParent())
        node->removeFromParent();
    node = nullptr;
}
} // namespace

Chip_PlayerInfo* Chip_PlayerInfo::create()
{
    // The panel is autoreleased, so the caller has to add it to a parent or retain it to keep it
    // alive.
    auto* panel = new Chip_PlayerInfo();
    if (panel->init()) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

void Chip_PlayerInfo::initPlayerInfo(int seat, int mode, QZIGameCallBack* callback, Chip_GameCallBack* chipCallback)
{
    m_iSeat = seat;
    m_iMode = mode;
    m_pCallBack = callback;
    m_pChipCallBack = chipCallback;
}

// Clears the pointers without removing nodes; from here on a null pointer means that the mark in
// question is not shown.
void Chip_PlayerInfo::initSprite()
{
    m_pReady = nullptr;
    m_pTuoGuan = nullptr;
    m_pMoney = nullptr;
    m_pEndMark = nullptr;
}

void Chip_PlayerInfo::onEnter()
{
    TKGameLayer::onEnter();
    initSprite();
    m_pContainer = eng::Node::create();
    addChild(m_pContainer);
    m_pName = eng::Label::createWithSystemFont("", "Arial", 24);
    m_pName->setPosition(eng::Vec2(0, -61));
    m_pName->setColor(m_iSeat == kOwnSeat ? eng::Color3B(170, 48, 0) : eng::Color3B(5, 66, 176));
    m_pContainer->addChild(m_pName);
    setPosition(GetPosition(m_iSeat));
    // In this mode touches arrive in groups through onTouchesBegan. They are switched on by
    // setTouchEnabled in SetPlayerInfo.
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    m_pHead = frameSprite("battleship_game_head_01.png");
    addChild(m_pHead, -1);
    // Fully transparent: the sprite serves as the touch area that onTouchesBegan tests. It hangs
    // on the panel and not on the container, so the pulse of ActionHead does not change that area.
    m_pHead->setOpacity(0);
}

void Chip_PlayerInfo::onExit()
{
    TKGameLayer::onExit();
    KillAllTimer();
}

eng::Vec2 Chip_PlayerInfo::GetPosition(int seat, int)
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    if (seat == 0)
        return mid + eng::Vec2(-288, 576);
    if (seat == 1)
        return mid + eng::Vec2(-288, -555);
    // An unknown seat gets a place far outside the scene, which hides the panel without a failure.
    return eng::Vec2(-10000, -10000);
}

void Chip_PlayerInfo::SetPlayerInfo(QZA_PlayerNode* player)
{
    // The container exists from onEnter on, so a call before that is ignored.
    if (!player || !m_pContainer)
        return;
    m_iServerSeat = player->iServerPos;
    if (!m_pAvatar) {
        m_pAvatar = VexaUserIcon::create();
        const std::string head(player->szHeadUrl, strnlen(player->szHeadUrl, sizeof player->szHeadUrl));
        m_pAvatar->initUserIcon(player->iUserID, head.c_str(), player->iHeadType, eng::Size(86, 86),
                                player->cVipLevel, player->iAvatarFrame);
        eng::Node* holder = eng::Node::create();
        holder->addChild(m_pAvatar);
        m_pContainer->addChild(holder);
    }
    m_pName->setString(std::string(player->szNickName, strnlen(player->szNickName, sizeof player->szNickName)));
    BaseGlobal::CutTTFWidth(m_pName, 101);
    const int state = Chip_TableInfo::sharedChessTableInfo()->m_iTableState;
    // The robot sign needs a ready player, a table state other than 2, and either cTuoGuan above 0
    // or cOffline of at least 1. ShowTuoGuan itself drops seats other than 1.
    if (player->cReady && state != 2 && (player->cTuoGuan > 0 || player->cOffline >= 1))
        ShowTuoGuan(2);
    setVisible(true);
    setTouchEnabled(true, true, true);
}

void Chip_PlayerInfo::ShowTuoGuan(int on)
{
    if (m_iSeat != kOwnSeat)
        return;
    if (on <= 0) {
        RemoveTuoGuan();
        return;
    }
    // The holder node doubles as the flag for a sign already shown, so repeated calls do not stack
    // robots.
    if (m_pTuoGuan || !m_pContainer)
        return;
    m_pTuoGuan = eng::Node::create();
    m_pContainer->addChild(m_pTuoGuan);
    eng::spine::SkeletonAnimation* robot =
        QZSpineCache::GetInstance()->getSpine("eff_spine_qelvo_jqrtg.atlas", "eff_spine_qelvo_jqrtg.json");
    if (!robot)
        return;
    robot->setPosition(eng::Vec2(0, -30));
    robot->setAnimation(0, "animation", true);
    robot->setScale(0.56f);
    m_pTuoGuan->addChild(robot, 1);
    robot->update(0);
}

void Chip_PlayerInfo::RemoveTuoGuan() { removeNode(m_pTuoGuan); }

void Chip_PlayerInfo::UpdateMoney(long long, long long change)
{
    if (change == 0 || !m_pContainer)
        return;
    // Changes in quick succession replace one another: the earlier label goes at once, together
    // with its running actions, so its end callback cannot remove the new label.
    if (m_pMoney) {
        eng::Node* old = m_pMoney;
        removeNode(old);
        m_pMoney = nullptr;
    }
    const std::string amount = BaseGlobal::GetMonyString(change, 0, false);
    // A plus sign is put before gains; a loss is shown just as GetMonyString returns it.
    const std::string text = change >= 1 ? "+" + amount : amount;
    m_pMoney = eng::Label::createWithBitmapFont(change > 0 ? "PV_result_jf_add.fnt" : "PV_result_jf_less.fnt", text);
    if (!m_pMoney)
        m_pMoney = eng::Label::createWithSystemFont(text, "Arial", 24);
    m_pMoney->setPosition(eng::Vec2(0, -60));
    m_pMoney->setOpacity(0);
    m_pContainer->addChild(m_pMoney);
    // The label fades in, rises from -60 to 40 and fades out, 0.15 + 1.2 + 0.15 = 1.5 seconds in
    // all. It starts at opacity 0 so that the fade-in has something to do.
    m_pMoney->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.15f), eng::EaseSineOut::create(eng::MoveBy::create(1.2f, eng::Vec2(0, 100))),
        eng::FadeOut::create(0.15f), eng::CallFunc::create([this] { CallFuncAddMoneyAniEnd(); })));
}

void Chip_PlayerInfo::CallFuncAddMoneyAniEnd()
{
    eng::Node* label = m_pMoney;
    removeNode(label);
    m_pMoney = nullptr;
}

void Chip_PlayerInfo::ShowGameEndAuto(int type)
{
    if (type == 3 && !s_bEndMarkToggle) {
        s_bEndMarkToggle = true;
    } else {
        s_bEndMarkToggle = false;
        if (type <= 0) {
            eng::Node* mark = m_pEndMark;
            removeNode(mark);
            m_pEndMark = nullptr;
            return;
        }
    }
    // Type 1 is the one type with a picture. Another positive type gets an empty sprite when there
    // is no mark yet.
    const std::string picture = type == 1 ? "battleship_game_setting_lobbyicon.png" : "";
    if (m_pEndMark) {
        if (!picture.empty() && eng::SpriteFrameCache::getInstance()->hasSpriteFrame(picture))
            m_pEndMark->setSpriteFrame(picture);
        return;
    }
    if (!m_pContainer)
        return;
    m_pEndMark = picture.empty() ? eng::Sprite::create() : frameSprite(picture);
    m_pContainer->addChild(m_pEndMark);
    m_pEndMark->setPosition(eng::Vec2(51, 44));
}

void Chip_PlayerInfo::ActionHead()
{
    if (!m_pContainer)
        return;
    // A pulse stopped halfway leaves the container at some scale between 0.9 and 1.2, so the scale
    // goes back to 1 before the new pulse starts.
    if (m_pContainer->getActionByTag(kHeadActionTag)) {
        m_pContainer->stopActionByTag(kHeadActionTag);
        m_pContainer->setScale(1);
    }
    eng::Action* pulse = eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.2f), eng::ScaleTo::create(0.15f, 0.9f),
                                               eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f));
    pulse->setTag(kHeadActionTag);
    m_pContainer->runAction(pulse);
}

void Chip_PlayerInfo::SetSendCardTime(int seconds, int, float autoDelay)
{
    m_iCountdown = seconds;
    if (m_iCountdown >= 1) {
        SetTimer(kTimerCount, 1.0f, 0);
    } else {
        KillTimer(kTimerCount);
        KillTimer(kTimerAuto);
    }
    // Comes after the kills above, so a call with 0 seconds and a delay of 1.5 ends the countdown
    // and still starts the automatic move.
    if (autoDelay > 0.005f)
        SetTimer(kTimerAuto, autoDelay, 1);
}

void Chip_PlayerInfo::OnTimer(int id)
{
    const bool own = m_pCallBack && m_iSeat == kOwnSeat;
    if (id == kTimerAuto) {
        // Killed before the callback runs, so that a timer which the callback sets anew is not
        // lost.
        KillTimer(kTimerAuto);
        if (own)
            m_pCallBack->CallBackAutoSendCard();
        return;
    }
    if (id != kTimerCount)
        return;
    // Tests the value before the decrement. A countdown of 3 goes to 2 and 1 on the first two
    // ticks, and the third finds old = 1 and ends it.
    const int old = m_iCountdown--;
    if (old > 1) {
        // Tested after the decrement: a countdown of 10 sounds at 4, 3, 2 and 1, which are ticks 6
        // to 9, and is silent on the tick that ends it.
        if (m_iCountdown <= 4 && m_iSeat == kOwnSeat && Chip_TableInfo::sharedChessTableInfo()->m_iTableState >= 3)
            AudioMgr::getInstance()->playEffect("sound/time_out.mp3", false);
        return;
    }
    KillTimer(kTimerCount);
    if (own) {
        // Running out of time both makes the automatic move and calls CallBackSetTuoGuan(1),
        // whereas kTimerAuto makes the move alone.
        m_pCallBack->CallBackAutoSendCard();
        m_pCallBack->CallBackSetTuoGuan(1);
    }
}

// A flash over the head that removes itself 0.1 s after its animation.
void Chip_PlayerInfo::ShowLight()
{
    eng::log("ShowLight");
    if (!m_pContainer)
        return;
    eng::spine::SkeletonAnimation* light = QZSpineCache::GetInstance()->getSpine("wchess_eff_game_fqcq");
    if (!light)
        return;
    light->setName("light");
    m_pContainer->addChild(light, 100);
    light->setAnimation(0, "fanqi_txguangxiao", false);
    const float life = QZSpineCache::getSpineAniDuration(light, "fanqi_txguangxiao") + 0.1f;
    light->runAction(eng::Sequence::create(eng::DelayTime::create(life), eng::RemoveSelf::create()));
}

// Stops the ticks but keeps m_iCountdown, from which resumeTime goes on. The automatic move timer
// is left alone.
void Chip_PlayerInfo::pauseTime()
{
    if (m_iCountdown > 0)
        KillTimer(kTimerCount);
}

void Chip_PlayerInfo::resumeTime()
{
    if (m_iCountdown >= 1)
        SetTimer(kTimerCount, 1.0f, m_iCountdown);
}

void Chip_PlayerInfo::ShowMyFaceAni(int faceId, bool show, float)
{
    // The cast to unsigned turns a negative id into a huge number, so one comparison rejects both
    // ends and the table is not read outside 0 to 10.
    if (static_cast<unsigned>(faceId) > 10 || !show || !kFaceAnimation[faceId])
        return;
    AddFace(faceId, faceId <= 7 ? "eff_spine_battlechip_ltbq" : "eff_spine_battlechip_ltbqth", kFaceAnimation[faceId]);
}

void Chip_PlayerInfo::AddFace(int faceId, const char* skeleton, const char* animation)
{
    eng::spine::SkeletonData* data = QZSpineCache::GetInstance()->getSkeletonData(skeleton);
    if (!data || !m_pContainer)
        return;
    // Passing false leaves the skeleton data with the cache, so removing this face does not free
    // data that other faces share.
    eng::spine::SkeletonAnimation* face = eng::spine::SkeletonAnimation::createWithData(data, false);
    if (!face)
        return;
    face->setName("face");
    face->setAnimation(0, animation, true);
    m_pContainer->addChild(face, 10);
    face->setOpacity(0);
    face->setScale(3);
    const float angle = signedUnit() * float(M_PI);
    // Starts at a random point on a circle of radius 20, shifted by the face's own offset.
    face->setPosition(eng::Vec2(20 * std::cos(angle), 20 * std::sin(angle)) + kFaceOffset[faceId]);
    // Relative to the start, as BezierBy expects: up to 50 sideways, and 150 up from the bottom
    // seat or down from the other one, so towards the middle of the table.
    const eng::Vec2 end(50 * signedUnit(), m_iSeat == kOwnSeat ? 150.0f : -150.0f);
    const eng::Vec2 normal = eng::Vec2(-end.y, end.x).getNormalized();
    const float side = eng::crand() % 2 == 1 ? 1.0f : -1.0f;
    eng::BezierConfig curve;
    curve.endPosition = end;
    // The control points lie a third and two thirds of the way along, pushed 30 to opposite sides,
    // which bends the path into an S; side mirrors it at random. For end (0, 150) and side 1 the
    // normal is (-1, 0), giving (-30, 50) and (30, 100).
    curve.controlPoint_1 = end / 3 + normal * (30 * side);
    curve.controlPoint_2 = end * (2.0f / 3) - normal * (30 * side);
    face->setVisible(false);
    face->runAction(eng::Sequence::create(
        eng::Show::create(), eng::Spawn::create(eng::ScaleTo::create(0.15f, 0.75f), eng::FadeIn::create(0.15f)),
        eng::ScaleTo::create(0.12f, 0.9f), eng::ScaleTo::create(0.1f, 0.8f), eng::DelayTime::create(0.5f),
        eng::Spawn::create(eng::BezierBy::create(1.0f, curve), eng::FadeOut::create(1.0f)),
        eng::RemoveSelf::create()));
}

void Chip_PlayerInfo::RemoveReady()
{
    eng::Node* mark = m_pReady;
    removeNode(mark);
    m_pReady = nullptr;
}

void Chip_PlayerInfo::ShowMoveReady(int state)
{
    if (m_iSeat == kOwnSeat)
        return;
    // Stopped before the state is looked at, so the dots of an earlier waiting mark do not go on.
    // A state other than -1, 0 or 1 ends here and leaves the mark itself standing.
    unschedule(ENG_SCHEDULE_SELECTOR(Chip_PlayerInfo::NextTimer));
    if (state == -1) {
        RemoveReady();
        return;
    }
    if (state != 0 && state != 1)
        return;
    RemoveReady();
    m_pReady = frameSprite(state == 1 ? "battleship_game_player_ready.png" : "battleship_game_player_waitting1.png");
    if (state == 0) {
        for (int i = 0; i < 3; ++i) {
            eng::Sprite* dot = frameSprite("battleship_game_player_waitting2.png");
            dot->setName("pSp_" + std::to_string(i));
            // The dots stand at x = 9, 19 and 29 within the mark.
            dot->setPosition(eng::Vec2(9 + 10 * i, 19));
            m_pReady->addChild(dot);
        }
    }
    addChild(m_pReady);
    m_pReady->setPosition(eng::Vec2(37, 30));
    if (state == 0)
        schedule(ENG_SCHEDULE_SELECTOR(Chip_PlayerInfo::NextTimer), 0.5f);
}

// Dot 0 stays; the visible dots run 3, 1, 2, 3, ...
void Chip_PlayerInfo::NextTimer(float)
{
    // ResetPlayerInfo removes the mark without stopping this schedule, so a tick may find no mark.
    if (!m_pReady || !m_pReady->isVisible())
        return;
    eng::Node* dot0 = m_pReady->getChildByName("pSp_0");
    eng::Node* dot1 = m_pReady->getChildByName("pSp_1");
    eng::Node* dot2 = m_pReady->getChildByName("pSp_2");
    if ((!dot0 && !dot1) || !dot1 || !dot2)
        return;
    // From three dots the cycle falls back to dot 0 alone; the following ticks add dot 1 and then
    // dot 2, one step per half second.
    if (dot1->isVisible() && dot2->isVisible()) {
        dot1->setVisible(false);
        dot2->setVisible(false);
    } else if (!dot1->isVisible() && !dot2->isVisible()) {
        dot1->setVisible(true);
    } else if (dot1->isVisible()) {
        dot2->setVisible(true);
    }
}

void Chip_PlayerInfo::ResetPlayerInfo()
{
    RemoveReady();
    if (m_pMoney) {
        // The actions are stopped first, as the end callback is called by hand on the next line.
        m_pMoney->stopAllActions();
        CallFuncAddMoneyAniEnd();
    }
    eng::Node* mark = m_pEndMark;
    removeNode(mark);
    m_pEndMark = nullptr;
    if (m_iSeat == kOwnSeat)
        RemoveTuoGuan();
}

void Chip_PlayerInfo::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*)
{
    if (touches.empty() || !m_pHead)
        return;
    const float scale = eng::Director::getInstance()->getContentScaleFactor();
    // Brought into the panel's space, the one in which the head's bounding box is given. The first
    // touch of a group is the one tested.
    const eng::Vec2 point = convertToNodeSpace(touches.front()->getLocation()) * scale;
    if (m_pHead->getBoundingBox().containsPoint(point) && m_pCallBack)
        m_pCallBack->CallBackShowPlayerDetails(m_iSeat);
}

void Chip_PlayerInfo::PlayMoveAni(int targetSeat, bool reverse)
{
    std::vector<eng::Vec2> places;
    int seat = m_iSeat;
    // The limit on legs ends the walk even if targetSeat is not a seat that the steps can reach.
    for (int legs = 0; seat != targetSeat && legs < Chip_TableInfo::kSeats; ++legs) {
        // Adding kSeats - 1 steps back by one without a negative remainder, so seat 0 wraps to the
        // last seat.
        seat = reverse ? (seat + Chip_TableInfo::kSeats - 1) % Chip_TableInfo::kSeats : (seat + 1) % Chip_TableInfo::kSeats;
        places.push_back(GetPosition(seat));
    }
    // The panel counts as the target seat from here on, while it is still moving.
    m_iSeat = targetSeat;
    eng::Vector<eng::FiniteTimeAction*> legs;
    eng::Vec2 from = getPosition();
    for (const eng::Vec2& to : places) {
        // The time grows with the distance, which keeps the speed even: the 1131 units between
        // seats 1 and 0 take about 0.57 seconds.
        legs.pushBack(eng::MoveTo::create(0.0005f * from.distance(to), to));
        from = to;
    }
    legs.pushBack(eng::CallFunc::create([this] { CallFuncMoveAniEnd(); }));
    runAction(eng::Sequence::create(legs));
}

void Chip_PlayerInfo::CallFuncMoveAniEnd()
{
    ResetPosition();
    if (m_pCallBack && m_iSeat == kOwnSeat)
        m_iMode = 1;
}

void Chip_PlayerInfo::ResetPosition()
{
    if (m_pReady)
        m_pReady->setPosition(eng::Vec2(76, 38));
}

} // namespace ns_battle_ship
