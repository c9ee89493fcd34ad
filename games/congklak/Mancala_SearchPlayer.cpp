/*
 * Runs the waiting screen from the first seated player to the start of play. onEnter builds the
 * nodes once, and AddPlayer then puts client seat 1 on the left and seat 0 on the right, with a
 * spinning reel while seat 0 is empty. UpdateMatchFinish stores the colours and the pot and
 * schedules ShowMoney and UpdateMatchCardType; ShowMoney in turn schedules MoveHead, whose last
 * action reports success through the callback and removes the layer. The opponent's labels, badge
 * and reel hang under one node so that they can be cleared together, while the avatars are
 * children of the layer itself and outlive the hidden root.
 */
#include "games/congklak/Mancala_SearchPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "backend/UserInfoModel.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "games/congklak/Mancala_GameCallBack.h"
#include "games/congklak/Mancala_HeadIcon.h"
#include "games/congklak/Mancala_TableInfo.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/VexaUserIcon.h"

namespace ns_mancala {

namespace {

constexpr int kGameId = 104;
constexpr int kGamesText = 49;
constexpr int kWinRateText = 50;
// Tied to the angle step of pi/100 in CircleStencil: 200 steps make exactly one full turn, so the
// two must change together.
constexpr int kStencilPoints = 200;
// Half the 110-unit avatar size used in AddPlayer, so the reel fills the same circle as the head
// that replaces it.
constexpr float kHeadRadius = 55;
// These names identify the repeating schedules; unschedule has to be given the same key to stop
// them.
constexpr const char* kDotsKey = "NextTimer";
constexpr const char* kRollKey = "RollNum";
const eng::Color3B kOwnColour(237, 221, 86);
const eng::Color3B kOtherColour(129, 248, 247);

// Not an owning pointer: the constructor sets it, and onExit or the destructor clears it.
Mancala_SearchPlayer* g_pMancalaSearchPlayerLayer = nullptr;

Mancala_TableInfo* Table() { return Mancala_TableInfo::sharedMancalaTableInfo(); }

eng::Vec2 Mid() { return GameSceneBase::m_ptSceneMid; }

// A missing frame gives an empty sprite instead of null, because the callers position and add the
// result without a check.
eng::Sprite* FrameSprite(const char* name)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

eng::Sprite* FileSprite(const char* file)
{
    eng::Sprite* sprite = eng::Sprite::create(file);
    return sprite ? sprite : eng::Sprite::create();
}

// Builds the round mask of the reel as a polygon around the origin: k = 0 gives (55, 0), k = 50
// gives (0, 55) and k = 199 ends one step short of the start.
eng::DrawNode* CircleStencil()
{
    eng::Vec2 points[kStencilPoints];
    for (int k = 0; k < kStencilPoints; ++k) {
        const float angle = static_cast<float>(k * M_PI / 100);
        points[k] = eng::Vec2(kHeadRadius * std::cos(angle), kHeadRadius * std::sin(angle));
    }
    eng::DrawNode* stencil = eng::DrawNode::create();
    stencil->setLineWidth(2);
    stencil->drawPolygon(points, kStencilPoints, eng::Color4F(1, 1, 1, 1), 0, eng::Color4F(1, 1, 1, 1));
    return stencil;
}

// The user's own id is shown in full, any other goes through HideUserID; without a user model
// every id counts as another's.
std::string ShownId(int userId)
{
    const bool own = UserInfoModel::hasInstance() && UserInfoModel::getInstance()->m_iUserID == userId;
    return "ID:" + (own ? std::to_string(userId) : BaseFunc::HideUserID(userId));
}

std::string GameText(int n) { return QZGameText::getInstance()->GetTextString(kGameId, n); }

// Takes a reference to a plain Node pointer, so members of a derived type must be copied to a
// local first and set to null by the caller.
void Remove(eng::Node*& node)
{
    if (node && node->getParent())
        node->removeFromParent();
    node = nullptr;
}

} // namespace

Mancala_SearchPlayer* Mancala_SearchPlayer::create() { return eng::createAutoreleased<Mancala_SearchPlayer>(); }

Mancala_SearchPlayer* Mancala_SearchPlayer::sharedSearchPlayerLayer()
{
    // create() needs no assignment here, since the constructor registers the new object in the
    // global.
    return g_pMancalaSearchPlayerLayer ? g_pMancalaSearchPlayerLayer : create();
}

Mancala_SearchPlayer* Mancala_SearchPlayer::current() { return g_pMancalaSearchPlayerLayer; }

Mancala_SearchPlayer::Mancala_SearchPlayer() { g_pMancalaSearchPlayerLayer = this; }

Mancala_SearchPlayer::~Mancala_SearchPlayer()
{
    // A newer screen may have registered itself in the meantime; its entry must survive the end of
    // this one.
    if (g_pMancalaSearchPlayerLayer == this)
        g_pMancalaSearchPlayerLayer = nullptr;
}

void Mancala_SearchPlayer::initGameResult(Mancala_GameCallBack* callback)
{
    m_pCallBack = callback;
    Table()->SetAgainBack(false);
}

eng::Node* Mancala_SearchPlayer::GetReel() const { return m_pReel; }

VexaUserIcon* Mancala_SearchPlayer::GetAvatar(int clientSeat) const
{
    return clientSeat == 0 || clientSeat == 1 ? m_pAvatar[clientSeat] : nullptr;
}

bool Mancala_SearchPlayer::Watching() const { return Table()->m_iTableState == QZA_TableInfo::TABLE_WATCHING; }

void Mancala_SearchPlayer::onEnter()
{
    TKGameLayer::onEnter();
    // The sheets have to be loaded before BuildScreen, which looks up its pictures by frame name.
    AddPlist("CKK_match.plist");
    AddPlist("CKK_result.plist");
    // Together with onTouchBegan returning true, this keeps touches from reaching the table
    // beneath while the screen is up.
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Entering the scene again keeps the nodes already built, so schedules and children are not
    // doubled.
    if (!m_pRoot)
        BuildScreen();
}

void Mancala_SearchPlayer::onExit()
{
    TKGameLayer::onExit();
    if (g_pMancalaSearchPlayerLayer == this)
        g_pMancalaSearchPlayerLayer = nullptr;
}

void Mancala_SearchPlayer::BuildScreen()
{
    const eng::Vec2 mid = Mid();
    m_pRoot = eng::Node::create();
    m_pRoot->setName("Root");
    addChild(m_pRoot);
    // The opponent's own container, which RemovePlayer empties in one call. Order 10 lifts it over
    // the backgrounds, which join the root later with the default order.
    m_pOpponent = eng::Node::create();
    m_pOpponent->setName("Opponent");
    m_pRoot->addChild(m_pOpponent, 10);
    for (const char* file : {"CKK_match_bg.jpg", "CKK_match_VS_bg.png"}) {
        eng::Sprite* picture = FileSprite(file);
        picture->setPosition(mid);
        m_pRoot->addChild(picture);
    }
    m_pVsAni = QZSpineCache::GetInstance()->getSpine("Ckk_eff_spine_gjtq_pp.atlas", "Ckk_eff_spine_gjtq_pp.json");
    if (m_pVsAni) {
        m_pVsAni->setPosition(mid);
        addChild(m_pVsAni);
        m_pVsAni->addAnimation(0, "animation_loop", true);
        m_pVsAni->update(0);
    }
    eng::Sprite* tips = FrameSprite("CKK_match_tips_bg.png");
    tips->setPosition(mid + eng::Vec2(0, 280));
    m_pRoot->addChild(tips);
    m_pMatching = FrameSprite("CKK_match_tips_ppz.png");
    m_pMatching->setPosition(mid + eng::Vec2(-10, 280));
    m_pRoot->addChild(m_pMatching);
    m_pMatched = FrameSprite("CKK_match_tips_ppcg.png");
    m_pMatched->setPosition(mid + eng::Vec2(0, 280));
    m_pMatched->setVisible(false);
    m_pRoot->addChild(m_pMatched);
    m_pPotLabel = eng::Label::createWithBitmapFont("fnt/CKK_match_coin_num.fnt", "");
    // Without the bitmap font a system font takes over, so the label exists for the calls below.
    if (!m_pPotLabel)
        m_pPotLabel = eng::Label::createWithSystemFont("", "Arial", 30);
    m_pPotLabel->setName("txtPot");
    m_pPotLabel->setPosition(mid + eng::Vec2(0, -80));
    m_pRoot->addChild(m_pPotLabel);

    m_pExit = eng::ui::Button::create("CKK_result_btn_exit.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    if (!m_pExit)
        m_pExit = eng::ui::Button::create();
    m_pExit->setName(kExitName);
    const float width = eng::Director::getInstance()->getWinSize().width;
    // The button keeps 52 units from the right edge up to a width of 1680 and then stays put: a
    // width of 1280 gives 1228, while 2000 still gives 1628.
    m_pExit->setPosition(eng::Vec2(width < 1680 ? width - 52 : 1628, 680));
    m_pExit->addClickEventListener([this](eng::Ref* sender) { onTouchLeave(sender); });
    m_pRoot->addChild(m_pExit);
    for (int i = 0; i < 3; ++i) {
        m_pDots[i] = FrameSprite("CKK_match_tips_dian.png");
        m_pDots[i]->setPosition(mid + eng::Vec2(120.0f + 10 * i, 270));
        m_pRoot->addChild(m_pDots[i]);
    }
    schedule([this](float dt) { NextTimer(dt); }, 0.5f, kDotsKey);
    // The roll sound repeats every 0.16 s until MatchMade kills the timer.
    SetTimer(kRollSoundTimer, 0.16f, 0);
}

void Mancala_SearchPlayer::OnTimer(int id)
{
    switch (id) {
    case kRollSoundTimer:
        AudioMgr::getInstance()->playEffect("sound/Ckk_match_roll.mp3");
        break;
    case kCoinFlyTimer:
        // Timers repeat until killed, so a step that should happen once kills its own timer first.
        KillTimer(kCoinFlyTimer);
        AudioMgr::getInstance()->playEffect("sound/Ckk_coinfly.mp3");
        SetTimer(kCoinLandTimer, 0.1f, 0);
        break;
    case kRollUpTimer:
        KillTimer(kRollUpTimer);
        schedule([this](float dt) { RollNum(dt); }, 0.01f, kRollKey);
        break;
    case kCoinLandTimer: {
        // Counts the 0.1 s ticks from zero: the first five are silent, values 5 to 13 play nine
        // landing sounds, and value 14, the fifteenth tick, ends the timer.
        const int earlier = m_iCoinTicks++;
        if (earlier >= 5 && earlier <= 13)
            AudioMgr::getInstance()->playEffect("sound/Ckk_coinfly_end.mp3");
        if (earlier >= 14)
            KillTimer(kCoinLandTimer);
        break;
    }
    default:
        break;
    }
}

// The second and third dot go: both, neither, the second, both again.
void Mancala_SearchPlayer::NextTimer(float)
{
    // Once the searching title is hidden the dots must stay hidden too; without this check the
    // next tick would show them again, as the schedule runs on until MoveHead ends.
    if (!m_pMatching || !m_pMatching->isVisible())
        return;
    m_iDotStep = (m_iDotStep + 1) % 3;
    m_pDots[0]->setVisible(true);
    m_pDots[1]->setVisible(m_iDotStep != 1);
    m_pDots[2]->setVisible(m_iDotStep == 0);
}

void Mancala_SearchPlayer::AddPlayerLabels(int clientSeat, const QZA_PlayerNode& player)
{
    const bool own = clientSeat == 1;
    // Mirrors the layout: offsets are multiplied by -1 for the own side on the left and by 1 for
    // the opponent on the right.
    const float dir = own ? -1.0f : 1.0f;
    eng::Node* parent = own ? m_pRoot : m_pOpponent;
    QZGameText::getInstance()->ReadGameText(kGameId, GameSceneBase::m_GlobalGameInfo.iLanguage);
    // The product is widened before multiplying so that a large win count cannot overflow an int.
    // The division cuts off: 2 wins in 3 games show 66%, and no games show 0% instead of dividing
    // by zero.
    const int rate = player.iPlayNum > 0 ? static_cast<int>(static_cast<long long>(player.iWinNum) * 100 / player.iPlayNum) : 0;
    const std::string texts[4] = {player.szNickName, ShownId(player.iUserID),
                                  GameText(kGamesText) + ": " + std::to_string(player.iPlayNum),
                                  GameText(kWinRateText) + ": " + std::to_string(rate) + "%"};
    static const char* const kNames[4] = {"txtName", "txtId", "txtGames", "txtWinRate"};
    for (int i = 0; i < 4; ++i) {
        eng::Label* label = eng::Label::createWithSystemFont(texts[i], "Arial", 22);
        label->setName(std::string(kNames[i]) + std::to_string(clientSeat));
        if (i == 0)
            BaseGlobal::CutTTFWidth(label, 180);
        label->setColor(own ? kOwnColour : kOtherColour);
        // Anchored at the inner end, so longer texts grow outwards, away from the middle of the
        // screen.
        label->setAnchorPoint(eng::Vec2(own ? 1.0f : 0.0f, 0.5f));
        label->setPosition(Mid() + eng::Vec2(425 * dir, 75.0f - 50 * i));
        parent->addChild(label);
        // Labels run downwards from +75 to -75 and markers upwards from -75 to +75. Both visit the
        // same four heights, so each row still gets one marker, 15 units inside its text.
        eng::Sprite* marker = FrameSprite(own ? "CKK_match_RD_word_dian.png" : "CKK_match_BU_word_dian.png");
        marker->setPosition(Mid() + eng::Vec2(410 * dir, -75.0f + 50 * i));
        parent->addChild(marker);
    }
}

void Mancala_SearchPlayer::AddPlayer(int clientSeat)
{
    // Ignored for a watcher, for a seat other than 0 and 1, for a seat already shown and before
    // the screen is built.
    if (Watching() || (clientSeat != 0 && clientSeat != 1) || m_bShown[clientSeat] || !m_pRoot)
        return;
    Mancala_TableInfo* table = Table();
    QZA_PlayerNode* player = table->GetClientPlayer(clientSeat);
    if (!player)
        return;
    // Set only after the player record was found, so a call that came too early can simply be
    // repeated.
    m_bShown[clientSeat] = 1;
    const bool own = clientSeat == 1;
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->initUserIcon(player->iUserID, player->szHeadUrl, player->iHeadType, eng::Size(110, 110), player->cVipLevel,
                       player->iAvatarFrame);
    icon->SetDefaultFrame(own ? "CKK_match_RD_tx.png" : "CKK_match_BU_tx.png", 1);
    icon->setPosition(Mid() + eng::Vec2(own ? -300.0f : 300.0f, 0));
    // Added to the layer and not to the root, because MoveHead hides the root while the avatars
    // still have to fly.
    addChild(icon);
    if (m_pAvatar[clientSeat] && m_pAvatar[clientSeat]->getParent())
        m_pAvatar[clientSeat]->removeFromParent();
    m_pAvatar[clientSeat] = icon;
    AddPlayerLabels(clientSeat, *player);
    if (!own)
        AudioMgr::getInstance()->playEffect("sound/Ckk_match_player.mp3");
    // The table record decides whether the opponent is there, not the flags of this screen.
    if (!table->GetClientPlayer(0)) {
        AddHeadReel();
        return;
    }
    MatchMade();
}

// Both seats taken: ready is reported once; without the own player the match is broken.
void Mancala_SearchPlayer::MatchMade()
{
    if (!Table()->GetClientPlayer(1)) {
        eng::log("Mancala_SearchPlayer: the opponent is seated without the own player");
        if (m_pCallBack)
            m_pCallBack->CallBackGameAniError();
        return;
    }
    // From here on the search is over: the sound stops, the exit button goes and the title
    // changes.
    KillTimer(kRollSoundTimer);
    if (m_pCallBack)
        m_pCallBack->CallBackGameStart();
    m_pExit->setVisible(false);
    m_pMatched->setVisible(true);
    m_pMatching->setVisible(false);
    for (eng::Sprite* dot : m_pDots)
        dot->setVisible(false);
    // Noted before the removal below clears both pointers; a match made with no reel or circle on
    // screen ends in CallBackKickout.
    const bool reelMissing = !m_pReel || !m_pCircle;
    // A local copy, because Remove cannot bind its Node reference to a ClippingNode member.
    eng::Node* reel = m_pReel;
    Remove(reel);
    m_pReel = nullptr;
    eng::Node* circle = m_pCircle;
    Remove(circle);
    m_pCircle = nullptr;
    if (reelMissing && m_pCallBack)
        m_pCallBack->CallBackKickout();
}

void Mancala_SearchPlayer::AddHeadReel()
{
    if (m_pReel)
        return;
    // The same spot as the opponent's avatar, so the head appears where the reel was turning.
    const eng::Vec2 at = Mid() + eng::Vec2(300, 0);
    m_pReel = eng::ClippingNode::create(CircleStencil());
    m_pReel->setName(kReelName);
    m_pReel->setAnchorPoint(eng::Vec2(0, 0));
    m_pReel->setContentSize(eng::Size(500, 500));
    m_pReel->setPosition(at);
    m_pOpponent->addChild(m_pReel);
    // If no scroller can be made, the empty frame alone marks the free seat.
    if (::HeadIconScroller* scroller = HeadIconScroller::create(1, 100, 100, 10, 8)) {
        scroller->initOrther(1, 0.2f, false);
        m_pReel->addChild(scroller);
    }
    m_pCircle = FrameSprite("CKK_match_BU_tx.png");
    m_pCircle->setName(kCircleName);
    m_pCircle->setPosition(at);
    // Order 1 puts the frame over the clipped edge of the reel.
    m_pOpponent->addChild(m_pCircle, 1);
}

// Frees seat 0 so that AddPlayer accepts a new opponent; the own player on seat 1 stays as shown.
void Mancala_SearchPlayer::RemovePlayer()
{
    if (!m_pRoot)
        return;
    m_bShown[0] = 0;
    m_pOpponent->removeAllChildren();
    // The nodes went with removeAllChildren. Both pointers must be cleared before AddHeadReel,
    // which returns at once while m_pReel is set.
    m_pReel = nullptr;
    m_pCircle = nullptr;
    // The avatar is a child of the layer, so emptying the opponent node did not remove it.
    eng::Node* avatar = m_pAvatar[0];
    Remove(avatar);
    m_pAvatar[0] = nullptr;
    m_pExit->setVisible(true);
    AddHeadReel();
    SetTimer(kRollSoundTimer, 0.16f, 0);
}

// Expects at least two bytes, the seed colours of server seats 0 and 1. The pot is both stakes, so
// a stake of 500 gives 1000.
bool Mancala_SearchPlayer::UpdateMatchFinish(const char* colours)
{
    if (Watching() || !colours)
        return false;
    m_iColour0 = static_cast<int8_t>(colours[0]);
    m_iColour1 = static_cast<int8_t>(colours[1]);
    m_lPot = Table()->Stake() * 2;
    // Both delays count from now, so ShowMoney runs first, at 1.5 s, and the badges follow at 1.9
    // s.
    scheduleOnce([this](float dt) { UpdateMatchCardType(dt); }, 1.9f, "UpdateMatchCardType");
    scheduleOnce([this](float dt) { ShowMoney(dt); }, 1.5f, "ShowMoney");
    AudioMgr::getInstance()->playEffect("sound/Ckk_match_succ.mp3");
    return true;
}

void Mancala_SearchPlayer::UpdateMatchCardType(float)
{
    if (Watching())
        return;
    for (int serverSeat = 0; serverSeat < 2; ++serverSeat) {
        const int colour = serverSeat == 0 ? m_iColour0 : m_iColour1;
        eng::Sprite* badge = FrameSprite(colour == 1 ? "CKK_match_chess_bl.png" : "CKK_match_chess_red.png");
        badge->setName(colour == 1 ? "badgeBlue" : "badgeRed");
        // Colours arrive by server seat while the sides of the screen go by client seat, hence the
        // conversion.
        const bool own = Table()->GetClientTablePos(serverSeat) == 1;
        eng::Node* parent = own ? m_pRoot : m_pOpponent;
        if (!parent)
            continue;
        badge->setPosition(Mid() + eng::Vec2(own ? -200.0f : 200.0f, 0));
        badge->setScale(0.5f);
        parent->addChild(badge);
        // The badge pulses from 0.5 through 0.8, 0.6 and 1.1 to its full size within 0.4 s.
        badge->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.8f), eng::ScaleTo::create(0.1f, 0.6f),
                                               eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f),
                                               nullptr));
    }
}

void Mancala_SearchPlayer::ShowMoney(float)
{
    if (m_pVsAni)
        m_pVsAni->setVisible(false);
    m_pPotAni = QZSpineCache::GetInstance()->getSpine("Ckk_eff_spine_gjxq_pp.atlas", "Ckk_eff_spine_gjxq_pp.json");
    float length = 0;
    if (m_pPotAni) {
        m_pPotAni->setPosition(Mid());
        m_pPotAni->setAnimation(0, kPotAnimation, false);
        addChild(m_pPotAni, 880);
        m_pPotAni->update(0);
        length = QZSpineCache::getSpineAniDuration(m_pPotAni, kPotAnimation);
    }
    // Waits for the pot animation to end plus half a second; without the animation the length is 0
    // and the sequence still goes on after 0.5 s.
    scheduleOnce([this](float dt) { MoveHead(dt); }, length + 0.5f, "MoveHead");
    AudioMgr::getInstance()->playEffect("sound/Ckk_match_vs_to_coin.mp3");
    SetTimer(kCoinFlyTimer, 1.0f, 0);
    SetTimer(kRollUpTimer, 2.0f, 0);
}

void Mancala_SearchPlayer::ShowPot(int64_t value)
{
    // Room for any 64-bit value: at most 20 characters with the sign, plus the terminator.
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(value));
    eng::log("pSrt %s", text);
    if (m_pPotLabel)
        m_pPotLabel->setString(text);
}

void Mancala_SearchPlayer::RollNum(float)
{
    // Shows step/80 of the pot, multiplying before dividing to keep precision: a pot of 1000 reads
    // 12 at step 1, 500 at step 40 and exactly 1000 at step 80, where the schedule stops.
    m_iRollStep = m_iRollStep < 0 ? 1 : m_iRollStep + 1;
    if (m_iRollStep >= kRollSteps) {
        m_iRollStep = kRollSteps;
        unschedule(kRollKey);
    }
    ShowPot(std::min(m_lPot, m_lPot * m_iRollStep / kRollSteps));
}

void Mancala_SearchPlayer::callfuncChangeMoney()
{
    AudioMgr::getInstance()->playEffect("sound/coinfly_end.mp3");
    // Uses the same counter as RollNum but in eighths: from zero, a pot of 1000 reads 125, then
    // 250, and stays at 1000 from the eighth call.
    m_iRollStep = m_iRollStep < 0 ? 1 : std::min(m_iRollStep + 1, 8);
    ShowPot(m_lPot * m_iRollStep / 8);
}

void Mancala_SearchPlayer::MoveHead(float)
{
    if (m_pRoot)
        m_pRoot->setVisible(false);
    if (m_pPotAni)
        m_pPotAni->setVisible(false);
    eng::Sprite* coin = FrameSprite("CKK_result_icon_jl.png");
    coin->setName("PotIcon");
    coin->setPosition(Mid());
    // A child of the layer, since the root was hidden just above.
    addChild(coin);
    if (m_pCallBack)
        m_pCallBack->CallBackHideHead();
    if (m_pAvatar[1])
        m_pAvatar[1]->runAction(eng::MoveTo::create(0.5f, Mid() + eng::Vec2(-520, -277)));
    if (m_pAvatar[0])
        m_pAvatar[0]->runAction(eng::MoveTo::create(0.5f, Mid() + eng::Vec2(430, 282)));
    // The coin flies for 0.5 s like the avatars, so the closing function runs when all of them
    // have arrived.
    coin->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, Mid() + eng::Vec2(-555, 293)),
                                          eng::CallFunc::create([this] {
                                              unschedule(kDotsKey);
                                              // The view forgets the screen; it stays alive until removed.
                                              eng::RefPtr<Mancala_SearchPlayer> keep(this);
                                              // Called while the layer is still in the scene; the
                                              // reference held above keeps the object valid
                                              // through the removal even if the callback lets go
                                              // of it.
                                              if (m_pCallBack)
                                                  m_pCallBack->CallBackMatchSuccessful();
                                              AudioMgr::getInstance()->playEffect("sound/Ckk_start_1.mp3");
                                              removeFromParent();
                                          }),
                                          nullptr));
}

void Mancala_SearchPlayer::onTouchLeave(eng::Ref*)
{
    // Only passes the wish to leave on; the screen itself stays as it is.
    if (m_pCallBack)
        m_pCallBack->CallBackLeaveGame();
}

} // namespace ns_mancala
