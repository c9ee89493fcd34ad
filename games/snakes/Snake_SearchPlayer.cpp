/*
 * Runs the wait for an opponent and the start sequence that hands over to the table. onEnter
 * builds the layout, tips and timers; AddPlayer fills a seat's panel and, once client seat 0 has a
 * player, ends the waiting look and tells the callback that the game starts. ShowChess then begins
 * a chain of one-shot schedules, ShowMoney and MoveHead, whose last action calls
 * CallBackMatchSuccessful. OnTimer plays sounds and starts the prize count beside that chain.
 * Player data comes from the shared Snake_TableInfo, so the table must hold a player before
 * AddPlayer can add it.
 */
#include "games/snakes/Snake_SearchPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/QZGameText.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_GameCallBack.h"
#include "games/snakes/Snake_HeadIcon.h"
#include "games/snakes/Snake_PlayerNode.h"
#include "games/snakes/Snake_ScreenHost.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/table_frame/MatchingDots.h"
#include "games/table_frame/TableUi.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/VexaUserIcon.h"

namespace ns_snake_chess {

namespace ui = tableui;

namespace {

constexpr const char* kAtlas = "spine/eff_spine_sal_pp.atlas";
constexpr const char* kSkeleton = "spine/eff_spine_sal_pp.json";
constexpr int kGameId = 102;
constexpr float kAvatarSide = 115;
constexpr float kNameWidth = 180;

std::string gameText(int line) { return QZGameText::getInstance()->GetTextString(kGameId, line); }

// Only the local user's id is shown in full; other ids go through HideUserID first.
std::string idText(int userId)
{
    if (userId == UserInfoModel::getInstance()->m_iUserID)
        return "ID:" + std::to_string(userId);
    return "ID:" + BaseFunc::HideUserID(userId);
}

} // namespace

Snake_SearchPlayer::Snake_SearchPlayer() : TKGameLayer(nullptr) {}

Snake_SearchPlayer::~Snake_SearchPlayer() = default;

Snake_SearchPlayer* Snake_SearchPlayer::create()
{
    auto* layer = new Snake_SearchPlayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// With a null callback the later notifications are skipped silently; with a null host the avatars
// fly to the layer's origin in MoveHead.
void Snake_SearchPlayer::initGameResult(Snake_GameCallBack* callback, Snake_ScreenHost* host)
{
    m_pCallBack = callback;
    m_pHost = host;
    Snake_TableInfo::GetInstance()->SetAgainBack(false);
}

void Snake_SearchPlayer::onEnter()
{
    TKGameLayer::onEnter();
    // The sheet is loaded before the layout so that the layout's pictures can find their frames;
    // onExit takes it out again.
    AddPlist(kSheet);
    m_pLayout = eng::LayoutLoader::createNode(kLayout);
    if (!m_pLayout) {
        eng::log("ERROR::Snake_SearchPlayer layout [%s] missing", kLayout);
        m_pLayout = eng::Node::create();
    }
    addChild(m_pLayout);
    const float offset = GameTool::GetScreenSubWidth();
    m_pLayout->setPositionX(offset);
    eng::Node* match = ui::child(m_pLayout, "MatchLayer");
    for (int seat = 0; seat < 2; ++seat)
        m_pPlayerNode[seat] = ui::child(match, "Node_Player" + std::to_string(seat));
    // Seat 0 is the awaited opponent, so its panel stays hidden until AddPlayer(0).
    if (m_pPlayerNode[0])
        m_pPlayerNode[0]->setVisible(false);
    m_pMatchAni = QZSpineCache::GetInstance()->getSpine(kAtlas, kSkeleton);
    if (m_pMatchAni && match) {
        m_pMatchAni->setPosition(eng::Vec2(match->getContentSize().width / 2, match->getContentSize().height / 2));
        m_pMatchAni->addAnimation(0, "ppz", true);
        match->addChild(m_pMatchAni);
        m_pMatchAni->update(0);
    }
    eng::Node* title = ui::findNode(m_pLayout, "img_title");
    m_pMatching = ui::child(title, "img_mathing");
    m_pMatchSucc = ui::child(title, "img_mathsucc");
    for (eng::Node* picture : {m_pMatching, m_pMatchSucc})
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(picture))
            widget->ignoreContentAdaptWithSize(false);
    m_pPrize = eng::Label::createWithBitmapFont("font/Zaz_match_coin_num.fnt", "");
    if (!m_pPrize)
        m_pPrize = eng::Label::createWithSystemFont("", "Arial", 40);
    // The label is a child of the layout, which was moved right by offset, so offset is taken off
    // again: with a middle x of 640 and an offset of 40 it sits at 600 in the layout and at 640 in
    // the layer.
    m_pPrize->setPosition(GameSceneBase::m_ptSceneMid - eng::Vec2(offset, 80));
    m_pPrize->setGlobalZOrder(2);
    m_pLayout->addChild(m_pPrize);
    m_pBtnExit = dynamic_cast<eng::ui::Button*>(ui::findNode(m_pLayout, "btn_exit"));
    if (m_pBtnExit)
        m_pBtnExit->addClickEventListener([this](eng::Ref* sender) { onTouchLeave(sender); });
    for (int i = 0; i < 3; ++i)
        m_pDot[i] = ui::child(title, "dian" + std::to_string(i));
    schedule(ENG_SCHEDULE_SELECTOR(Snake_SearchPlayer::NextTimer), 0.5f);
    SetTimer(kRollTimer, 0.16f, -1);
    for (int i = 0; i < kTips; ++i)
        m_szTips[i] = gameText(kFirstTip + i);
    ShowTip(std::rand() % kTips);
    // One round takes 4 seconds: 3 shown, 0.5 fading out, 0.5 fading in. The text is swapped
    // between the fades, while it is invisible.
    if (eng::Node* line = ui::findNode(m_pLayout, "Text_1"))
        line->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(3.0f), eng::FadeOut::create(0.5f), eng::CallFunc::create([this] { NextTip(); }),
            eng::FadeIn::create(0.5f))));
}

void Snake_SearchPlayer::onExit()
{
    RemovePlist(kSheet);
    TKGameLayer::onExit();
}

// Compares texts as well as indexes, since two lines may read the same: with A, A, B, C, D and
// shown 0 the choice is among 2, 3 and 4. When no text differs it steps on, and 4 wraps to 0.
// shown must be 0 to 4.
int Snake_SearchPlayer::NextTip(const std::string (&tips)[kTips], int shown)
{
    std::vector<int> others;
    for (int i = 0; i < kTips; ++i)
        if (i != shown && tips[i] != tips[shown])
            others.push_back(i);
    if (others.empty())
        return (shown + 1) % kTips;
    return others[std::size_t(std::rand()) % others.size()];
}

void Snake_SearchPlayer::ShowTip(int index)
{
    m_iTip = index;
    ui::setText(ui::findNode(m_pLayout, "Text_1"), m_szTips[index]);
}

void Snake_SearchPlayer::NextTip() { ShowTip(NextTip(m_szTips, m_iTip)); }

// Needs a player in the table and a panel for the seat; AddPlayer checks both, and neither is
// tested here.
void Snake_SearchPlayer::FillPlayer(int seat)
{
    const QZA_PlayerNode* player = Snake_TableInfo::GetInstance()->GetClientPlayer(seat);
    eng::Node* panel = m_pPlayerNode[seat];
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->initUserIcon(player->iUserID, ui::textOf(player->szHeadUrl, sizeof player->szHeadUrl).c_str(),
                       player->iHeadType, eng::Size(kAvatarSide, kAvatarSide), player->cVipLevel, player->iAvatarFrame);
    icon->setName("head" + std::to_string(seat));
    eng::Node* head = ui::child(panel, "Node_Head");
    eng::Node* origin = head && head->getParent() ? head->getParent() : panel;
    // The icon is a child of this layer, not of the panel, so its place is carried over through
    // world space. This also lets the avatar stay visible and fly when MoveHead hides the layout.
    icon->setPosition(convertToNodeSpace(origin->convertToWorldSpace(eng::Vec2())));
    addChild(icon, 1);
    m_pHead[seat] = icon;
    if (auto* name = ui::childAs<eng::ui::Text>(panel, "Text_Nickname")) {
        name->setString(ui::textOf(player->szNickName, sizeof player->szNickName));
        GameTool::CutTTFWidth(name, kNameWidth);
    }
    ui::setText(ui::child(panel, "Text_ID"), idText(player->iUserID));
    ui::setText(ui::child(panel, "Text_jushu"), gameText(13) + ": " + std::to_string(player->iPlayNum));
    // Whole percent, rounded down: 7 wins in 9 games give 700 / 9 = 77. The product is taken in 64
    // bits so that large win counts don't overflow, and no games played gives 0 instead of a
    // division by zero.
    const int rate = player->iPlayNum > 0 ? int(int64_t(player->iWinNum) * 100 / player->iPlayNum) : 0;
    ui::setText(ui::child(panel, "Text_winreat"), gameText(14) + ": " + std::to_string(rate) + "%");
}

// Ignores a seat outside 0 and 1, a watched table, a seat without player or panel, and a seat
// already added, so a repeated call creates no second avatar.
void Snake_SearchPlayer::AddPlayer(int clientSeat)
{
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    if ((clientSeat != 0 && clientSeat != 1) || table->m_iTableState == QZA_TableInfo::TABLE_WATCHING ||
        !table->GetClientPlayer(clientSeat) || m_bSeatAdded[clientSeat] || !m_pPlayerNode[clientSeat])
        return;
    m_bSeatAdded[clientSeat] = true;
    FillPlayer(clientSeat);
    if (clientSeat == 0) {
        m_pPlayerNode[0]->setVisible(true);
        AudioMgr::getInstance()->playEffect("sound/Chess_match_player.mp3", false);
    }
    // The table is asked here, not m_bSeatAdded: adding seat 1 starts the rolling avatar if the
    // opponent is still missing, but goes on to the start branch if the opponent already sits
    // there.
    if (!table->GetClientPlayer(0)) {
        AddOneHeadCheck();
        return;
    }
    KillTimer(kRollTimer);
    if (m_pCallBack)
        m_pCallBack->CallBackGameStart();
    if (m_pBtnExit)
        m_pBtnExit->setEnabled(false);
    if (m_pMatchSucc)
        m_pMatchSucc->setVisible(true);
    // Hiding this picture also stops the dots, because NextTimer steps them only while it is
    // visible.
    if (m_pMatching)
        m_pMatching->setVisible(false);
    for (eng::Node* dot : m_pDot)
        if (dot)
            dot->setVisible(false);
    RemoveRoller();
}

void Snake_SearchPlayer::RemoveRoller()
{
    if (m_pClip)
        m_pClip->removeFromParent();
    if (m_pRing)
        m_pRing->removeFromParent();
    m_pClip = nullptr;
    m_pRing = nullptr;
}

// Shows avatars rolling behind a round window at the opponent's place. The clip and ring are added
// to the panel's parent, because seat 0's own panel is hidden during the wait and would hide them
// with it.
void Snake_SearchPlayer::AddOneHeadCheck()
{
    eng::Node* panel = m_pPlayerNode[0];
    if (!panel || !panel->getParent())
        return;
    // Drops an earlier roller first, so at most one clip and one ring are kept.
    RemoveRoller();
    m_pClip = eng::ClippingNode::create();
    m_pClip->setName("guideChip");
    m_pClip->setAnchorPoint(eng::Vec2());
    m_pClip->setContentSize(eng::Size(500, 500));
    m_pClip->setPosition(panel->getPosition());
    panel->getParent()->addChild(m_pClip);
    if (::HeadIconScroller* roller = HeadIconScroller::create(1, 100, 100, 10, 8)) {
        roller->initOrther(1, 0.2f, false);
        m_pClip->addChild(roller);
    }
    constexpr int kPoints = 200;
    eng::Vec2 points[kPoints];
    // 200 points at steps of pi / 100 make one full turn of radius 55 around the clip's origin: k
    // = 0 is (55, 0), k = 50 is (0, 55), k = 100 is (-55, 0).
    for (int k = 0; k < kPoints; ++k) {
        const float angle = float(k) * float(M_PI) / 100.0f;
        points[k] = eng::Vec2(55 * std::cos(angle), 55 * std::sin(angle));
    }
    eng::DrawNode* stencil = eng::DrawNode::create();
    stencil->drawPolygon(points, kPoints, eng::Color4F(1, 1, 1, 1), 0, eng::Color4F(1, 1, 1, 1));
    m_pClip->setStencil(stencil);
    eng::Sprite* ring = eng::SpriteFrameCache::getInstance()->hasSpriteFrame("match/sal_match_BU_tx.png")
                            ? eng::Sprite::createWithSpriteFrameName("match/sal_match_BU_tx.png")
                            : eng::Sprite::create();
    ring->setName("circle");
    ring->setPosition(m_pClip->getPosition());
    panel->getParent()->addChild(ring, 1);
    m_pRing = ring;
}

// Takes out the opponent only; seat 1 keeps its panel and avatar. The avatar is removed
// separately, as it hangs on the layer and hiding the panel doesn't touch it. Clearing the flag
// lets AddPlayer(0) work again.
void Snake_SearchPlayer::RemovePlayer()
{
    m_bSeatAdded[0] = false;
    if (m_pPlayerNode[0]) {
        m_pPlayerNode[0]->setVisible(false);
        if (m_pHead[0])
            m_pHead[0]->removeFromParent();
        m_pHead[0] = nullptr;
    }
    if (m_pBtnExit)
        m_pBtnExit->setEnabled(true);
    AddOneHeadCheck();
    SetTimer(kRollTimer, 0.16f, -1);
}

bool Snake_SearchPlayer::ShowChess()
{
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    if (m_bChessShown || table->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
        return false;
    m_bChessShown = true;
    // The pot is copied now, and RollNum counts up to this copy even if the table changes later.
    m_lPrize = table->GetPot();
    for (int seat : {1, 0}) {
        eng::Node* chess = ui::child(m_pPlayerNode[seat], "img_chess");
        if (!chess)
            continue;
        chess->setScale(0.5f);
        chess->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::Show::create(),
                                               eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
    }
    scheduleOnce(ENG_SCHEDULE_SELECTOR(Snake_SearchPlayer::ShowMoney), 0.5f);
    AudioMgr::getInstance()->playEffect("sound/Chess_match_succ.mp3", false);
    return true;
}

void Snake_SearchPlayer::ShowMoney(float)
{
    if (m_pMatchAni)
        m_pMatchAni->setVisible(false);
    // Without a skeleton the length stays 0 and MoveHead still runs after 0.5 seconds, so a
    // missing animation can't stall the start sequence.
    float length = 0;
    m_pSuccessAni = QZSpineCache::GetInstance()->getSpine(kAtlas, kSkeleton);
    if (m_pSuccessAni) {
        m_pSuccessAni->setPosition(GameSceneBase::m_ptSceneMid);
        m_pSuccessAni->setAnimation(0, "ppcg", false);
        addChild(m_pSuccessAni, 880);
        m_pSuccessAni->update(0);
        length = QZSpineCache::getSpineAniDuration(m_pSuccessAni, "ppcg");
    }
    scheduleOnce(ENG_SCHEDULE_SELECTOR(Snake_SearchPlayer::MoveHead), length + 0.5f);
    AudioMgr::getInstance()->playEffect("sound/match_vs_to_coin.mp3", false);
    // OnTimer kills both timers at their first firing: the coin sound comes after 1 second, the
    // count after 2.
    SetTimer(kCoinTimer, 1.0f, -1);
    SetTimer(kCountTimer, 2.0f, -1);
}

void Snake_SearchPlayer::RollNum(float)
{
    if (++m_iRoll < 0)
        m_iRoll = 1;
    if (m_iRoll >= kRollSteps) {
        m_iRoll = kRollSteps;
        unschedule(ENG_SCHEDULE_SELECTOR(Snake_SearchPlayer::RollNum));
    }
    // Multiplying before dividing keeps small pots counting: a pot of 50 shows 25 at step 40,
    // where 50 / 80 first would give 0. Step 80 gives exactly the pot.
    const long long shown = std::min(m_lPrize, m_lPrize * m_iRoll / kRollSteps);
    if (m_pPrize)
        m_pPrize->setString(std::to_string(shown));
}

eng::Vec2 Snake_SearchPlayer::PanelPoint(int seat) const
{
    Snake_PlayerNode* panel = m_pHost ? m_pHost->GetPlayerNode(seat) : nullptr;
    return panel ? convertToNodeSpace(panel->GetRPPosition()) : eng::Vec2();
}

void Snake_SearchPlayer::MoveHead(float)
{
    // The panels and the prize label vanish with the layout; the avatars, being children of the
    // layer, stay.
    if (m_pLayout)
        m_pLayout->setVisible(false);
    if (m_pSuccessAni)
        m_pSuccessAni->setVisible(false);
    // An empty sprite replaces a missing frame, because the coin's flight carries the final
    // callback and has to run either way.
    m_pCoin = eng::SpriteFrameCache::getInstance()->hasSpriteFrame("match/sal_match_VS_icon_jl.png")
                  ? eng::Sprite::createWithSpriteFrameName("match/sal_match_VS_icon_jl.png")
                  : eng::Sprite::create();
    m_pCoin->setName("prizeCoin");
    m_pCoin->setPosition(GameSceneBase::m_ptSceneMid);
    addChild(m_pCoin);
    if (m_pCallBack)
        m_pCallBack->CallBackHideHead();
    for (int seat : {0, 1})
        if (m_pHead[seat])
            m_pHead[seat]->runAction(eng::MoveTo::create(0.5f, PanelPoint(seat)));
    // The coin flies for 0.5 seconds like the avatars, so the hand-over comes as they arrive.
    // CallBackMatchSuccessful is called last, and the lambda touches nothing of the layer after
    // it.
    m_pCoin->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.5f, GameSceneBase::m_ptSceneMid + eng::Vec2(-435, 288)), eng::CallFunc::create([this] {
            unschedule(ENG_SCHEDULE_SELECTOR(Snake_SearchPlayer::NextTimer));
            AudioMgr::getInstance()->playEffect("sound/Chess_start_1.mp3", false);
            if (m_pCallBack)
                m_pCallBack->CallBackMatchSuccessful();
        })));
}

// Runs every half second until the coin has landed. Only dots 1 and 2 are stepped; dot 0 is left
// alone.
void Snake_SearchPlayer::NextTimer(float)
{
    if (m_pMatching && m_pMatching->isVisible())
        ui::StepMatchingDots(m_pDot[1], m_pDot[2]);
}

void Snake_SearchPlayer::OnTimer(int id)
{
    eng::log("Snake_SearchPlayer::OnTimer %d", id);
    switch (id) {
    case kRollTimer:
        AudioMgr::getInstance()->playEffect("sound/match_roll.mp3", false);
        break;
    case kCoinTimer:
        KillTimer(kCoinTimer);
        AudioMgr::getInstance()->playEffect("sound/coinfly.mp3", false);
        SetTimer(kCoinTickTimer, 0.1f, -1);
        break;
    case kCountTimer:
        KillTimer(kCountTimer);
        schedule(ENG_SCHEDULE_SELECTOR(Snake_SearchPlayer::RollNum), 0.01f);
        break;
    // Ticks come every 0.1 seconds: 1 to 5 are silent, 6 to 14 play the sound nine times, and 15
    // stops the timer, about 1.5 seconds after it began.
    case kCoinTickTimer:
        ++m_iCoinTicks;
        if (m_iCoinTicks >= 6 && m_iCoinTicks <= 14)
            AudioMgr::getInstance()->playEffect("sound/Chess_coinfly_end.mp3", false);
        if (m_iCoinTicks >= 15)
            KillTimer(kCoinTickTimer);
        break;
    default:
        break;
    }
}

void Snake_SearchPlayer::onTouchLeave(eng::Ref*)
{
    if (m_pCallBack)
        m_pCallBack->CallBackLeaveGame();
}

} // namespace ns_snake_chess
