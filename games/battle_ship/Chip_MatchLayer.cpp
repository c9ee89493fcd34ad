/*
 * Runs the versus screen from the search for an opponent to the prize count. onEnter builds the
 * scene and starts the waiting dots and the roll sound; AddPlayer fills a circle and, once the
 * table knows seat 0, ends the search and sets a one second timer that leads to CallBackGameStart.
 * A separate call to ShowChess plays the closing part: ShowMoney sets off MoveHead, the coin sound
 * and the prize roll, each on its own delay. Seat 1 is the lower circle and seat 0 the upper one.
 * The circles exist only after onEnter, and AddPlayer ignores calls made before that.
 */
#include "games/battle_ship/Chip_MatchLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "backend/UserInfoModel.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "games/battle_ship/Chip_GameCallBack.h"
#include "games/battle_ship/Chip_HeadIcon.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "games/table_frame/MatchingDots.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace ns_battle_ship {

namespace {
constexpr int kGameId = 103;
constexpr float kRingRadius = 115;
constexpr int kStencilPoints = 200;
constexpr int kFrameTexture = 1; // the default frame is a sprite frame
const eng::Color3B kOwnColour(237, 221, 86);
const eng::Color3B kOtherColour(129, 248, 247);

// Gives an empty sprite when the frame is not in the cache, so callers can place and name the
// result without a check.
eng::Sprite* frameSprite(const std::string& name)
{
    eng::Sprite* sprite = nullptr;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

eng::DrawNode* circleStencil()
{
    eng::Vec2 points[kStencilPoints];
    for (int k = 0; k < kStencilPoints; ++k) {
        // 200 steps of pi/100 make one full turn: k = 50 is a quarter turn and gives the point (0,
        // 115).
        const float angle = float(k * M_PI / 100);
        points[k] = eng::Vec2(kRingRadius * std::cos(angle), kRingRadius * std::sin(angle));
    }
    eng::DrawNode* stencil = eng::DrawNode::create();
    stencil->drawPolygon(points, kStencilPoints, eng::Color4F(1, 1, 1, 1), 0, eng::Color4F(1, 1, 1, 1));
    return stencil;
}

// A fixed-size field may be full to its last byte with no terminator, so the search for the end is
// bounded by the field size.
std::string textOf(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

std::string format(const char* pattern, const std::string& text, int value)
{
    char line[256];
    std::snprintf(line, sizeof line, pattern, text.c_str(), value);
    return line;
}

eng::Label* arial(const std::string& text, float size)
{
    return eng::Label::createWithSystemFont(text, "Arial", size);
}

// The middle is half the scene on each axis, so doubling it gives the far corner: a middle of
// (360, 640) becomes (720, 1280).
eng::Vec2 topRight()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    return eng::Vec2(2 * mid.x, 2 * mid.y);
}
} // namespace

Chip_MatchLayer* Chip_MatchLayer::create()
{
    auto* layer = new Chip_MatchLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void Chip_MatchLayer::initGameResult(Chip_GameCallBack* callback)
{
    m_pCallBack = callback;
    Chip_TableInfo::sharedChessTableInfo()->SetAgainBack(false);
}

void Chip_MatchLayer::onEnter()
{
    TKGameLayer::onEnter();
    // Claiming each touch and swallowing it keeps taps on this screen from reaching what lies
    // beneath.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // BuildRoot has to come first: it creates the two circle nodes that the reels are added to.
    BuildRoot();
    BuildTitle();
    AddOneHeadCheck(m_pUpNode, false);
    AddOneHeadCheck(m_pDownNode, false);
    if (SkeletonAnimationExtends* vs = VsSpine())
        vs->update(0);
    BuildExit();
    schedule(ENG_SCHEDULE_SELECTOR(Chip_MatchLayer::NextTimer), 0.5f);
    SetTimer(kTimerRoll, 0.16f, 0);
}

void Chip_MatchLayer::onExit() { TKGameLayer::onExit(); }

void Chip_MatchLayer::BuildRoot()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    m_pRoot = eng::Node::create();
    addChild(m_pRoot);
    // The layer is made half the scene wide and high, then doubled around its centre, so it covers
    // the whole scene.
    eng::LayerColor* black = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), mid.x, mid.y);
    black->ignoreAnchorPointForPosition(false);
    black->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    black->setScale(2);
    black->setPosition(mid);
    m_pRoot->addChild(black, -2);
    m_pPrize = eng::Label::createWithBitmapFont("fnt/battleship_mate_num_prize.fnt", "");
    if (!m_pPrize)
        m_pPrize = eng::Label::create();
    m_pPrize->setPosition(mid + eng::Vec2(0, -180));
    m_pRoot->addChild(m_pPrize, 800);
    m_pUpNode = eng::Node::create();
    m_pDownNode = eng::Node::create();
    for (eng::Node* slot : {m_pUpNode, m_pDownNode})
        slot->setCascadeOpacityEnabled(true);
    SkeletonAnimationExtends* vs = SkeletonAnimationExtends::createWithBinaryFile(kSpineSkel, kSpineAtlas, 1);
    if (vs) {
        vs->setPosition(mid);
        vs->setName("vs_spine");
        m_pRoot->addChild(vs, -1);
        vs->setAnimation(0, "cx", false);
        vs->addAnimation(0, "loop", true);
        vs->update(0);
        vs->addSlotExAttachment("toux_up", m_pUpNode, true, false, true, true, true, true, true);
        vs->addSlotExAttachment("toux_down", m_pDownNode, true, false, true, true, true, true, true);
    }
    // Without the animation the circles stand where its slots would.
    if (!m_pUpNode->getParent()) {
        m_pUpNode->setPosition(mid + eng::Vec2(0, 300));
        m_pRoot->addChild(m_pUpNode);
    }
    if (!m_pDownNode->getParent()) {
        m_pDownNode->setPosition(mid + eng::Vec2(0, -300));
        m_pRoot->addChild(m_pDownNode);
    }
}

void Chip_MatchLayer::BuildTitle()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    eng::Sprite* background = frameSprite("battleship_mate_word_bg.png");
    // Opacity must cascade through both the background and the words node, or the fade at the end
    // would leave the titles and dots fully visible from the start.
    background->setCascadeOpacityEnabled(true);
    background->setPosition(eng::Vec2(mid.x, 2 * mid.y - 40));
    addChild(background);
    eng::Node* words = eng::Node::create();
    words->setCascadeOpacityEnabled(true);
    const eng::Size size = background->getContentSize();
    words->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    background->addChild(words);
    m_pMatching = frameSprite("battleship_mate_word_ppz.png");
    words->addChild(m_pMatching);
    m_pSuccess = frameSprite("battleship_mate_word_ppcg.png");
    m_pSuccess->setVisible(false);
    words->addChild(m_pSuccess);
    const float w = m_pMatching->getContentSize().width;
    for (int i = 0; i < 3; ++i) {
        m_pDot[i] = frameSprite("battleship_mate_word_dian.png");
        // The dots start at the right edge of the title, 10 apart: a title 200 wide puts them at x
        // = 100, 110 and 120.
        m_pDot[i]->setPosition(eng::Vec2(w / 2 + 10 * i, 0));
        words->addChild(m_pDot[i]);
    }
    background->setOpacity(0);
    background->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::FadeIn::create(0.15f)));
}

void Chip_MatchLayer::BuildExit()
{
    m_pBtnExit = eng::ui::Button::create("battleship_mate_btn_exit.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    m_pBtnExit->setName("btn_exit");
    m_pBtnExit->addClickEventListener([this](eng::Ref* sender) { onTouchLeave(sender); });
    m_pBtnExit->setPosition(topRight() + eng::Vec2(10, -50));
    addChild(m_pBtnExit);
    m_pBtnExit->runAction(eng::MoveTo::create(0.15f, topRight() + eng::Vec2(-50, -50)));
}

void Chip_MatchLayer::AddOneHeadCheck(eng::Node* parent, bool red)
{
    if (!parent)
        return;
    // Everything shown while waiting hangs under one named node, so AddPlayer can take it away
    // with a single removal.
    eng::Node* empty = eng::Node::create();
    empty->setName("EmptyHead");
    parent->addChild(empty);
    // The stencil's radius of 115 gives a round window 230 across, the same size as the avatar
    // that later takes its place.
    eng::ClippingNode* clip = eng::ClippingNode::create(circleStencil());
    clip->setName("guideChip");
    clip->setAnchorPoint(eng::Vec2(0, 0));
    clip->setContentSize(eng::Size(500, 500));
    if (::HeadIconScroller* reel = HeadIconScroller::create(1, 230, 230, 10, 8)) {
        reel->initOrther(1, 0.2f, false);
        clip->addChild(reel);
    }
    empty->addChild(clip);
    eng::Sprite* ring = frameSprite(red ? "battleship_mate_RD_txk.png" : "battleship_mate_BU_txk.png");
    ring->setName("circle");
    ring->setPosition(clip->getPosition());
    empty->addChild(ring, 1);
}

void Chip_MatchLayer::AddPlayer(int clientSeat)
{
    // The range test protects the two-element arrays, and m_bAdded drops a second call for a seat
    // already shown. The flag is set only after the player is found, so a call made too early can
    // be repeated.
    if (clientSeat < 0 || clientSeat > 1 || m_bAdded[clientSeat] || !m_pUpNode)
        return;
    Chip_TableInfo* table = Chip_TableInfo::sharedChessTableInfo();
    QZA_PlayerNode* player = table->GetClientPlayer(clientSeat);
    if (!player)
        return;
    m_bAdded[clientSeat] = true;
    VexaUserIcon* avatar = VexaUserIcon::create();
    avatar->initUserIcon(player->iUserID, textOf(player->szHeadUrl, sizeof player->szHeadUrl).c_str(),
                         player->iHeadType, eng::Size(230, 230), player->cVipLevel, player->iAvatarFrame);
    m_pAvatar[clientSeat] = avatar;
    eng::Label* lines[4];
    lines[0] = arial(textOf(player->szNickName, sizeof player->szNickName), 30);
    BaseGlobal::CutTTFWidth(lines[0], 240);
    char id[64];
    // The local player's id is shown in full; another player's goes through HideUserID first.
    if (UserInfoModel::getInstance()->m_iUserID == player->iUserID)
        std::snprintf(id, sizeof id, "ID:%d", player->iUserID);
    else
        std::snprintf(id, sizeof id, "ID:%s", BaseFunc::HideUserID(player->iUserID).c_str());
    lines[1] = arial(id, 22);
    QZGameText* texts = QZGameText::getInstance();
    lines[2] = arial(format("%s: %d", texts->GetTextString(kGameId, 7), player->iPlayNum), 22);
    // Whole percent, rounded down: 2 wins in 3 games give 66. The product is taken in 64 bits
    // because a large win count times 100 could overflow an int, and a player with no games gets 0
    // instead of a division by zero.
    const int rate = player->iPlayNum > 0 ? int(int64_t(player->iWinNum) * 100 / player->iPlayNum) : 0;
    lines[3] = arial(format("%s: %d%%", texts->GetTextString(kGameId, 8), rate), 22);
    if (clientSeat == 1)
        ShowOwnLines(m_pDownNode, lines);
    else
        ShowOpponentLines(m_pUpNode, lines);
    // Seat 0 is still empty, so this call was for seat 1: only the lower reel goes, and the search
    // carries on.
    if (!table->GetClientPlayer(0)) {
        m_pDownNode->removeChildByName("EmptyHead");
        return;
    }
    // From here the opponent is known. The success title is up for a second before OnTimer reports
    // the game start, and the exit button stays disabled unless RemovePlayer enables it again.
    SetTimer(kTimerStart, 1.0f, 1);
    m_pUpNode->removeChildByName("EmptyHead");
    if (m_pBtnExit)
        m_pBtnExit->setEnabled(false);
    m_pSuccess->setVisible(true);
    m_pMatching->setVisible(false);
    for (eng::Sprite* dot : m_pDot)
        dot->setVisible(false);
    KillTimer(kTimerRoll);
    AudioMgr::getInstance()->playEffect("match_player.mp3");
}

void Chip_MatchLayer::ShowOwnLines(eng::Node* slot, eng::Label* const lines[4])
{
    m_pAvatar[1]->SetDefaultFrame("battleship_mate_RD_txk.png", kFrameTexture);
    slot->addChild(m_pAvatar[1]);
    eng::Node* node = eng::Node::create();
    node->setName("lines");
    slot->addChild(node);
    const eng::Vec2 places[4] = {{-148, 72.5f}, {-168, 22.5f}, {-168, -27.5f}, {-168, -77.5f}};
    for (int i = 0; i < 4; ++i) {
        lines[i]->setAnchorPoint(eng::Vec2(1, 0.5f));
        lines[i]->setPosition(places[i]);
        if (i > 0)
            lines[i]->setColor(kOwnColour);
        node->addChild(lines[i]);
    }
    for (float y : {-77.5f, -27.5f, 22.5f}) {
        eng::Sprite* bullet = frameSprite("battleship_mate_point_02.png");
        bullet->setPosition(eng::Vec2(-153, y));
        node->addChild(bullet);
    }
}

// Mirrors ShowOwnLines, with left anchors on the right of the circle. The lines go straight into
// the slot, where RemovePlayer clears them together with the avatar.
void Chip_MatchLayer::ShowOpponentLines(eng::Node* slot, eng::Label* const lines[4])
{
    m_pAvatar[0]->SetDefaultFrame("battleship_mate_BU_txk.png", kFrameTexture);
    slot->addChild(m_pAvatar[0]);
    const eng::Vec2 places[4] = {{152, 75}, {172, 25}, {172, -25}, {172, -75}};
    for (int i = 0; i < 4; ++i) {
        lines[i]->setAnchorPoint(eng::Vec2(0, 0.5f));
        lines[i]->setPosition(places[i]);
        if (i > 0)
            lines[i]->setColor(kOtherColour);
        slot->addChild(lines[i]);
    }
    for (float y : {-75.0f, -25.0f, 25.0f}) {
        eng::Sprite* bullet = frameSprite("battleship_mate_point_01.png");
        bullet->setPosition(eng::Vec2(157, y));
        slot->addChild(bullet);
    }
}

void Chip_MatchLayer::RemovePlayer()
{
    if (!m_pUpNode)
        return;
    // Without clearing the flag, AddPlayer would refuse the next opponent. The avatar pointer is
    // dropped as well, since the avatar leaves the slot with the other children.
    m_bAdded[0] = false;
    m_pAvatar[0] = nullptr;
    m_pUpNode->removeAllChildren();
    if (m_pBtnExit)
        m_pBtnExit->setEnabled(true);
    // The circle is now empty, so its reel and the roll sound are set up again; the lower circle
    // is left as it is.
    AddOneHeadCheck(m_pUpNode, false);
    SetTimer(kTimerRoll, 0.16f, 0);
}

void Chip_MatchLayer::ShowChess()
{
    // Nothing resets this flag, so the closing part plays once per layer. RollNum depends on that,
    // as m_iRoll is not set back to 0 for a second count.
    if (m_bShowChess)
        return;
    m_bShowChess = true;
    m_lPrize = Chip_TableInfo::sharedChessTableInfo()->GetPotCoins();
    scheduleOnce(ENG_SCHEDULE_SELECTOR(Chip_MatchLayer::ShowMoney), 0.1f);
    AudioMgr::getInstance()->playEffect("reversi_match_succ.mp3");
}

SkeletonAnimationExtends* Chip_MatchLayer::VsSpine() const
{
    return m_pRoot ? dynamic_cast<SkeletonAnimationExtends*>(m_pRoot->getChildByName("vs_spine")) : nullptr;
}

void Chip_MatchLayer::ShowMoney(float)
{
    if (SkeletonAnimationExtends* vs = VsSpine())
        vs->setAnimation(0, "loop2", false);
    // Stays 0 when the coin spine is missing, and MoveHead then follows after half a second. With
    // a coin animation of 2 seconds it follows after 2.5.
    float coinTime = 0;
    if (eng::spine::SkeletonAnimation* coin = QZSpineCache::GetInstance()->getSpine(kCoinSpine)) {
        coin->setPosition(GameSceneBase::m_ptSceneMid);
        coin->setAnimation(0, "jb", false);
        if (m_pRoot)
            m_pRoot->addChild(coin, 880);
        coin->update(0);
        coinTime = QZSpineCache::getSpineAniDuration(coin, "jb");
    }
    scheduleOnce(ENG_SCHEDULE_SELECTOR(Chip_MatchLayer::MoveHead), coinTime + 0.5f);
    AudioMgr::getInstance()->playEffect("reversi_match_vs_to_coin.mp3");
    SetTimer(kTimerCoin, 1.5f, 1);
    SetTimer(kTimerPrize, 1.5f, 1);
}

void Chip_MatchLayer::RollNum(float)
{
    m_iRoll = m_iRoll < 0 ? 1 : m_iRoll + 1;
    if (m_iRoll >= kRollSteps) {
        m_iRoll = kRollSteps;
        unschedule(ENG_SCHEDULE_SELECTOR(Chip_MatchLayer::RollNum));
    }
    // Share of the prize reached at this step, rounded down: for a prize of 1000, step 1 shows 12,
    // step 40 shows 500 and step 80 the full 1000. Dividing before multiplying would lose the
    // remainder, and a prize of 50 would show 0 to the end.
    const int64_t shown = std::min(m_lPrize, m_lPrize * m_iRoll / kRollSteps);
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(shown));
    if (m_pPrize)
        m_pPrize->setString(text);
}

void Chip_MatchLayer::MoveHead(float)
{
    unschedule(ENG_SCHEDULE_SELECTOR(Chip_MatchLayer::NextTimer));
    AudioMgr::getInstance()->playEffect("reversi_appear.mp3");
    if (m_pCallBack)
        m_pCallBack->CallBackMatchSuccessful();
}

void Chip_MatchLayer::NextTimer(float)
{
    // AddPlayer hides the title when the opponent is found, which also ends the stepping. Dot 0 is
    // not passed on, so only the second and third dots change here.
    if (m_pMatching && m_pMatching->isVisible())
        tableui::StepMatchingDots(m_pDot[1], m_pDot[2]);
}

void Chip_MatchLayer::OnTimer(int id)
{
    switch (id) {
    case kTimerRoll:
        AudioMgr::getInstance()->playEffect("ship_match_roll.mp3");
        break;
    // The coin, prize and start timers kill themselves when they fire and so act once per
    // SetTimer; kTimerRoll keeps going until AddPlayer kills it.
    case kTimerCoin:
        KillTimer(kTimerCoin);
        AudioMgr::getInstance()->playEffect("coinfly.mp3");
        break;
    case kTimerPrize:
        KillTimer(kTimerPrize);
        schedule(ENG_SCHEDULE_SELECTOR(Chip_MatchLayer::RollNum), 0.01f);
        break;
    case kTimerStart:
        KillTimer(kTimerStart);
        if (m_pCallBack)
            m_pCallBack->CallBackGameStart();
        break;
    default:
        break;
    }
}

void Chip_MatchLayer::onTouchLeave(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // AddPlayer disables the button once there is an opponent, so leaving this way works only
    // during the search.
    if (m_pBtnExit && m_pBtnExit->isEnabled() && m_pCallBack)
        m_pCallBack->CallBackLeaveGame();
}

} // namespace ns_battle_ship
