/*
 * Runs the matching screen from its entry to the moment the game can begin. onEnter loads the
 * layout, creates the animations and builds one slot per UI position; PlayerEnter and PlayerLeave
 * then switch a slot between spinning reel and avatar. GameStart sets m_bStarted, which closes the
 * slots to further changes, and plays the pot, whose "hit" event or end leads to MoveHead.
 * MoveHead flies the slots out and, kFlyTime later, tells m_pCallBack. If the layout or the pot
 * animation is missing, GameStart calls MoveHead itself, so the callback is still reached. The
 * node pointers are borrowed from the scene tree and cleared in onExit.
 */
#include "games/ludo/Ludo_Match.h"

#include <cmath>
#include <cstdio>

#include "backend/HttpReplyReader.h"
#include "engine/2d/ClippingNode.h"

#include "engine/2d/Director.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/Animation.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "games/ludo/LudoGameRecord.h"
#include "games/ludo/LudoHeadIcon.h"
#include "games/ludo/LudoSpine.h"
#include "games/ludo/LudoUi.h"
#include "games/ludo/Ludo_CallBack.h"
#include "games/ludo/Ludo_PlayerInfo.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/VexaUserIcon.h"

namespace ns_ludo {

namespace {
// An arrival at this UI position plays no sound; see PlayerEnter.
constexpr int kLocalUiPos = 1;
constexpr float kFade = 1.0f / 6.0f;
constexpr float kHeadRadius = 67;
constexpr int kStencilPoints = 200;
// Indexed by UI position and used as a prefix for slot names in the main animation: position 2
// attaches to "yellow_tx" and "yellow_name". The order must match the artwork.
const char* const kColours[Ludo_Match::kSlots] = {"green", "blue", "yellow", "red"};

// Approximates a circle of radius kHeadRadius around the origin by a filled polygon, which the
// clipping node uses as its mask.
eng::DrawNode* circleStencil()
{
    eng::Vec2 points[kStencilPoints];
    for (int k = 0; k < kStencilPoints; ++k) {
        // 200 points at steps of pi/100 make one full turn: k = 50 gives pi/2, the point (0, 67).
        // The last point, k = 199, stops one step short of the first, so no corner is doubled.
        const float angle = float(k * M_PI / 100);
        points[k] = eng::Vec2(kHeadRadius * std::cos(angle), kHeadRadius * std::sin(angle));
    }
    eng::DrawNode* stencil = eng::DrawNode::create();
    stencil->drawPolygon(points, kStencilPoints, eng::Color4F(1, 1, 1, 1), 0, eng::Color4F(1, 1, 1, 1));
    return stencil;
}

std::string headBackground(int uiPos)
{
    char name[48];
    std::snprintf(name, sizeof name, "ludo_VS_head_di_%d.png", uiPos);
    return name;
}
} // namespace

Ludo_Match::Ludo_Match() : BaseView(false) { init(); }

Ludo_Match::~Ludo_Match() = default;

// The returned screen is autoreleased, so the caller has to add it to a parent or retain it before
// the current frame ends.
Ludo_Match* Ludo_Match::create()
{
    auto* match = new Ludo_Match();
    match->autorelease();
    return match;
}

// The view adds the screen before it calls Init: until then the table tells the seat count.
void Ludo_Match::Init(Ludo_CallBack* callback, QZIGameCallBack* gameCallBack, int gameId)
{
    // The callbacks are stored before the early return, so a repeated call with the same id can
    // still replace them without restarting the appear animation.
    m_pCallBack = callback;
    m_pGameCallBack = gameCallBack;
    if (gameId == m_iGameID)
        return;
    m_iGameID = gameId;
    ApplySeatCount();
}

void Ludo_Match::onEnter()
{
    BaseView::onEnter(ViewData());
    // Zero means Init has not supplied an id yet. The id must be known before ApplySeatCount runs
    // below, since it decides which slots show and which animation variant plays.
    if (m_iGameID == 0)
        m_iGameID = LudoGameRecord::GameIdOf(Ludo_TableInfo::sharedLudoTableInfo());
    AudioMgr::getInstance()->playEffect("sounds/game_ludo_match.mp3", false);
    loadCsb(kLayout);
    if (eng::Node* mask = ui::child(m_pRootNode, "Panel_Mask")) {
        mask->setContentSize(eng::Director::getInstance()->getWinSize());
        // FadeIn runs up to full opacity, so the mask has to start out transparent.
        mask->setOpacity(0);
        mask->runAction(eng::FadeIn::create(kFade));
    }
    if (eng::Node* panel = ui::child(m_pImgCenter, "Panel_1")) {
        // Without cascading, the fade would change the panel's own opacity and leave its children,
        // the clock text among them, fully visible.
        panel->setCascadeOpacityEnabled(true);
        panel->setOpacity(0);
        // The panel waits 5/6 s and then fades in for 1/6 s, so it is fully shown one second after
        // entry.
        panel->runAction(eng::Sequence::create(eng::DelayTime::create(5 * kFade), eng::FadeIn::create(kFade)));
        m_pTextTime = ui::childAs<eng::ui::Text>(panel, "Text_Match_Time");
    }
    ui::onClick(ui::child(m_pImgRightTop, "Button_Quit"), [this](eng::Ref* sender) { OnClickQuit(sender); });
    m_pMainAnim = addSpine(m_pImgCenter, kSpine, false, "", "");
    m_pVsAnim = addSpine(m_pImgCenter, kSpine, false, "", "");
    if (m_pVsAnim) {
        m_pVsAnim->setAnimation(0, "vs_appear", true);
        m_pVsAnim->addAnimation(0, "vs_idle", true);
        m_pVsAnim->update(0);
    }
    // The slots come after m_pMainAnim because BuildSlot hangs them on it, and before
    // ApplySeatCount, which hides some of them.
    for (int i = 0; i < kSlots; ++i)
        BuildSlot(i);
    ApplySeatCount();
    scheduleUpdate();
}

// Builds a slot as two separate nodes: a holder with background and clipped reel, and a name
// label. They attach to different animation slots, so code that hides or moves a slot has to
// consider both.
void Ludo_Match::BuildSlot(int uiPos)
{
    eng::Node* holder = eng::Node::create();
    holder->setName("Holder");
    m_pHolder[uiPos] = holder;
    eng::Sprite* background = nullptr;
    // The frame is looked up first; if it is absent an empty sprite takes its place, so the holder
    // has an "IMG_DI" child either way.
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(headBackground(uiPos)))
        background = eng::Sprite::createWithSpriteFrameName(headBackground(uiPos));
    if (!background)
        background = eng::Sprite::create();
    // GameStart finds the background by this name to remove it from empty slots.
    background->setName("IMG_DI");
    holder->addChild(background);
    eng::ClippingNode* clip = eng::ClippingNode::create(circleStencil());
    clip->setName("Reel");
    clip->setAnchorPoint(eng::Vec2(0, 0));
    clip->setContentSize(eng::Size(500, 500));
    if (::HeadIconScroller* reel = HeadIconScroller::create(1, 134, 534, 0, 3)) {
        reel->initOrther(1, 1.2f, false);
        clip->addChild(reel);
    }
    holder->addChild(clip);
    m_pReel[uiPos] = clip;
    eng::Label* name = eng::Label::createWithTTF("", "images/arialbd.ttf", 24);
    if (!name)
        name = eng::Label::createWithSystemFont("", "Arial", 24);
    name->setName("Name");
    name->setTextColor(eng::Color4B(255, 255, 255, 255));
    const bool right = uiPos == 0 || uiPos == 1;
    // Positions 0 and 1 anchor the name at its right edge, x = 56, so longer text grows to the
    // left; positions 2 and 3 mirror this from x = -56. Position 1, for example, ends up at (56,
    // -10).
    name->setAnchorPoint(right ? eng::Vec2(1, 0.5f) : eng::Vec2(0, 0.5f));
    name->setPosition(eng::Vec2(right ? 56 : -56, uiPos == 1 || uiPos == 2 ? -10 : 10));
    m_pName[uiPos] = name;
    const std::string colour = kColours[uiPos];
    if (m_pMainAnim) {
        m_pMainAnim->addSlotExAttachment(colour + "_tx", holder, true, true, true, true, true, true, false);
        m_pMainAnim->addSlotExAttachment(colour + "_name", name, true, true, true, true, true, true, false);
    }
    // Without the animation the slots stand at the centre image.
    if (!holder->getParent() && m_pImgCenter)
        m_pImgCenter->addChild(holder);
    if (!name->getParent() && m_pImgCenter)
        m_pImgCenter->addChild(name);
}

// Two seats: only UI positions 1 and 3, and the animations' "2" variants.
void Ludo_Match::ApplySeatCount()
{
    if (!m_pRootNode)
        return;
    const bool two = IsTwoSeats();
    // A slot is its holder and its name.
    for (int i : {0, 2}) {
        if (m_pHolder[i])
            m_pHolder[i]->setVisible(!two);
        if (m_pName[i])
            m_pName[i]->setVisible(!two);
    }
    // After the start the main animation belongs to MoveHead; replaying "appear" here would
    // override its "disappear".
    if (!m_bStarted)
        PlayMain(two ? "appear2" : "appear", two ? "idle2" : "idle");
}

// Plays `first` once and queues `loop` behind it on the same track. A null `loop` queues nothing,
// which MoveHead uses for the closing animation.
void Ludo_Match::PlayMain(const char* first, const char* loop)
{
    if (!m_pMainAnim)
        return;
    m_pMainAnim->setAnimation(0, first, false);
    if (loop)
        m_pMainAnim->addAnimation(0, loop, true);
    // A zero-time update applies the first pose at once instead of waiting for the next frame.
    m_pMainAnim->update(0);
}

void Ludo_Match::onExit()
{
    BaseView::onExit(); // removes every child
    // The nodes went with the children, so every pointer to them is cleared; the null checks in
    // the other methods then skip them.
    m_pRootNode = nullptr;
    m_pTextTime = nullptr;
    for (int i = 0; i < kSlots; ++i) {
        m_pName[i] = nullptr;
        m_pHolder[i] = nullptr;
        m_pReel[i] = nullptr;
        m_pPlayer[i] = nullptr;
        m_pAvatar[i] = nullptr;
    }
    m_pMainAnim = m_pVsAnim = m_pPotAnim = nullptr;
}

void Ludo_Match::update(float dt)
{
    m_fSeconds += double(dt);
    // The cast drops the fraction, so 61.9 seconds are shown as 61. Time keeps adding up even when
    // the layout has no clock text.
    if (m_pTextTime)
        m_pTextTime->setString(BaseFunc::secondsToTimeString3(int(m_fSeconds)));
}

// Seats a player in a slot. The call has no effect for a seat without a player, a position outside
// the slots, a started game, or a screen whose slots are not built yet.
void Ludo_Match::PlayerEnter(int seat)
{
    QZA_PlayerNode* player = Ludo_TableInfo::sharedLudoTableInfo()->GetClientPlayer(seat);
    const int uiPos = Ludo_PlayerInfo::GetUIPos(seat);
    if (!player || !IsSlot(uiPos) || m_bStarted || !m_pHolder[uiPos])
        return;
    if (uiPos != kLocalUiPos)
        AudioMgr::getInstance()->playEffect("sounds/game_ludo_player.mp3", false);
    m_pPlayer[uiPos] = player;
    // An icon is created only for a slot that has none; PlayerLeave clears the pointer so that the
    // next player gets a new one.
    if (!m_pAvatar[uiPos]) {
        m_pAvatar[uiPos] = VexaUserIcon::create();
        m_pAvatar[uiPos]->setName("UserIcon");
        m_pAvatar[uiPos]->initUserIcon(player->iUserID, ui::textOf(player->szHeadUrl, sizeof player->szHeadUrl).c_str(),
                                       player->iHeadType, eng::Size(134, 134), player->cVipLevel,
                                       player->iAvatarFrame);
        m_pHolder[uiPos]->addChild(m_pAvatar[uiPos]);
    }
    if (m_pName[uiPos]) {
        m_pName[uiPos]->setString(ui::textOf(player->szNickName, sizeof player->szNickName));
        BaseFunc::CutTTFWidth(m_pName[uiPos], 150);
    }
    // The reel is only hidden here, because PlayerLeave shows it again; GameStart is what removes
    // it.
    if (m_pReel[uiPos])
        m_pReel[uiPos]->setVisible(false);
}

// Returns the slot to its waiting look: no avatar, reel visible, name empty. Once the game has
// started the slot stays as it is, so a late leave cannot disturb the flight.
void Ludo_Match::PlayerLeave(int seat)
{
    const int uiPos = Ludo_PlayerInfo::GetUIPos(seat);
    if (!IsSlot(uiPos) || m_bStarted)
        return;
    m_pPlayer[uiPos] = nullptr;
    if (m_pAvatar[uiPos]) {
        m_pAvatar[uiPos]->removeFromParent();
        m_pAvatar[uiPos] = nullptr;
    }
    if (m_pReel[uiPos])
        m_pReel[uiPos]->setVisible(true);
    if (m_pName[uiPos])
        m_pName[uiPos]->setString("");
}

void Ludo_Match::GameStart()
{
    if (m_bStarted)
        return;
    // Set before anything else so that a second call returns at once and PlayerEnter and
    // PlayerLeave leave the slots alone from here on.
    m_bStarted = true;
    if (!m_pRootNode) {
        MoveHead(); // a screen without its layout still ends the start
        return;
    }
    if (eng::Node* quit = ui::child(m_pImgRightTop, "Button_Quit"))
        quit->setVisible(false);
    for (int i = 0; i < kSlots; ++i) {
        if (m_pReel[i]) {
            m_pReel[i]->removeFromParent();
            m_pReel[i] = nullptr;
        }
        // A slot nobody took loses its background too, so no empty circle flies to a seat.
        if (!m_pAvatar[i] && m_pHolder[i])
            m_pHolder[i]->removeChildByName("IMG_DI");
    }
    if (eng::Node* panel = ui::child(m_pImgCenter, "Panel_1")) {
        panel->setOpacity(0);
        panel->runAction(eng::Sequence::create(eng::DelayTime::create(kFade), eng::FadeOut::create(kFade)));
    }
    if (m_pVsAnim)
        m_pVsAnim->setAnimation(0, "vs_disappear", false);
    const Ludo_TableInfo* table = Ludo_TableInfo::sharedLudoTableInfo();
    // The pot is the room stake times the number of seats: a stake of 500 at a two-seat table
    // gives 1000. The multiplication saturates, so a huge stake stops at the limit of long long
    // instead of wrapping.
    const long long pot = SaturatingMul<long long>(table->m_lRoomStake, IsTwoSeats() ? 2 : Ludo_TableInfo::kSeats);

    eng::Label* potLabel = eng::Label::createWithBitmapFont("font/ludo_vs_num.fnt", BaseGlobal::GetMonyString(pot, 0, false));
    m_pPotAnim = addSpine(m_pImgCenter, kSpine, true, "", "");
    AudioMgr::getInstance()->playEffect("sounds/lobby_coin_fly.mp3", false);
    if (!m_pPotAnim) {
        MoveHead(); // no pot to wait for: the start still ends
        return;
    }
    m_pPotAnim->setName("Pot");
    // The amount is optional: without the bitmap font label the pot still plays and still ends the
    // start.
    if (potLabel) {
        potLabel->setName("PotNum");
        m_pPotAnim->addSlotExAttachment("shuzi", potLabel, true, true, true, true, true, true, false);
    }
    m_pPotAnim->setAnimation(0, IsTwoSeats() ? "jinbi2" : "jinbi", false);
    m_pPotAnim->update(0);
    m_pPotAnim->setEventListener([this](eng::spine::TrackEntry*, eng::spine::Event* event) {
        // An event pointer that is null is passed on as an empty name, which does not match "hit".
        OnPotEvent(event ? event->getName() : std::string());
    });
    // A pot animation without its "hit" still ends the start when it completes.
    m_pPotAnim->setCompleteListener([this](eng::spine::TrackEntry*) {
        m_pPotAnim = nullptr;
        MoveHead();
    });
}

// Each event of the pot animation plays the start sound, but only "hit" sets the heads moving.
void Ludo_Match::OnPotEvent(const std::string& name)
{
    AudioMgr::getInstance()->playEffect("sounds/game_ludo_start.mp3", false);
    if (name == "hit")
        MoveHead();
}

// Runs once, whether the pot's "hit" or its end comes first.
void Ludo_Match::MoveHead()
{
    if (m_bMoved)
        return;
    // Set before the actions start: the pot's completion normally follows its "hit", and a second
    // pass would restart the flight and report the start twice.
    m_bMoved = true;
    if (eng::Node* mask = ui::child(m_pRootNode, "Panel_Mask")) {
        mask->setOpacity(0);
        mask->runAction(eng::FadeOut::create(kFlyTime));
    }
    PlayMain(IsTwoSeats() ? "disappear2" : "disappear", nullptr);
    for (int i = 0; i < kSlots; ++i) {
        eng::Node* holder = m_pHolder[i];
        if (!holder)
            continue;
        // MoveTo works in the parent's coordinates, so the parent's position is subtracted from
        // the seat's. With a seat at (300, 500) and a parent at (100, 200), the holder moves to
        // (200, 300).
        const eng::Vec2 parent = holder->getParent() ? holder->getParent()->getPosition() : eng::Vec2();
        holder->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(kFlyTime, Ludo_PlayerInfo::GetUIPosition(i) - parent),
                               eng::ScaleTo::create(kFlyTime, 0.7f)),
            eng::Hide::create()));
    }
    // The delay equals the flight time, so the report comes as the heads arrive. The action runs
    // on the screen itself, not on a holder, so it does not depend on any slot existing;
    // m_pCallBack is read when it fires.
    runAction(eng::Sequence::create(eng::DelayTime::create(kFlyTime), eng::CallFunc::create([this] {
                                        if (m_pCallBack)
                                            m_pCallBack->CallBackGameStartAnimEnd();
                                    })));
}

void Ludo_Match::OnClickQuit(eng::Ref*)
{
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackQuitGame();
}

} // namespace ns_ludo
