/*
 * Draws one piece by playing named animations on a lasting skeleton and by adding short effects as
 * child nodes. onEnter builds the lasting parts once; before that their pointers are null, which
 * the methods using them check. Animation names are put together from a pattern, the seat's colour
 * and the skin, so seat and skin belong before the first animation. SetChessAni starts a new chain
 * and AddChessAni appends to it, which is how the board strings a jump or a ladder climb together
 * from separate calls.
 */
#include "games/snakes/Snake_ChessNode.h"

#include <cstdio>

#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_snake_chess {

namespace {

const char* const kChessAtlas = "spine/sal_eff_game_chess_start.atlas";
const char* const kChessSkel = "spine/sal_eff_game_chess_start.skel";
const char* const kEffectAtlas = "spine/sal_eff_game_snake_yxn.atlas";
const char* const kEffectSkel = "spine/sal_eff_game_snake_yxn.skel";
// Indexed by m_iChessSkin, so the order is that of skins 0, 1 and 2; skin 0 adds nothing to the
// name.
const char* const kSkinSuffix[] = {"", "_jle", "_ss"};

float Length(eng::spine::SkeletonAnimation* ani, const char* name)
{
    return QZSpineCache::getSpineAniDuration(ani, name);
}

} // namespace

Snake_ChessNode* Snake_ChessNode::create()
{
    auto* node = new Snake_ChessNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Snake_ChessNode::Snake_ChessNode() = default;

void Snake_ChessNode::onEnter()
{
    eng::Node::onEnter();
    // The shield holder marks the parts as built because it is made even when no skeleton can be
    // loaded.
    if (m_pDunHolder)
        return; // entering again keeps the parts built the first time
    QZSpineCache* cache = QZSpineCache::GetInstance();
    m_pDunHolder = eng::Node::create();
    if (eng::spine::SkeletonData* data = cache->getSkeletonData(kChessAtlas, kChessSkel)) {
        m_pChessAni = SkeletonAnimationExtends::createWithData(data);
        addChild(m_pChessAni);
        // Hung in the skeleton's slot, the holder follows the animated piece. Whether that worked
        // is read below from its having a parent.
        m_pChessAni->addSlotExAttachment("baohuzhao", m_pDunHolder, true, true, true, true, true, true, false);
        m_pChessAni->setPositionY(10);
    }
    // A skeleton without the shield slot (or no skeleton) still holds the shield on the piece.
    if (!m_pDunHolder->getParent()) {
        eng::log("ERROR::Snake_ChessNode slot baohuzhao missing");
        eng::Node* owner = m_pChessAni ? static_cast<eng::Node*>(m_pChessAni) : this;
        owner->addChild(m_pDunHolder);
    }
    if ((m_pWinLight = cache->getSpine(kChessAtlas, kChessSkel))) {
        // Order -1 puts the light behind the piece; it stays hidden until OnShowWin.
        addChild(m_pWinLight, -1);
        m_pWinLight->setVisible(false);
    }
    eng::TextureCache::getInstance()->addImage("spine/sal_eff_game_chess_start.png");
    if ((m_pArrow = eng::Sprite::createWithSpriteFrameName("gameui/sal_game_icon_arrow.png"))) {
        addChild(m_pArrow);
        m_pArrow->setVisible(false);
        m_pArrow->setPosition(eng::Vec2(0, 120));
    }
    if ((m_pAniDun = cache->getSpine(kEffectAtlas, kEffectSkel)))
        m_pDunHolder->addChild(m_pAniDun);
    // Last, because it hides the shield and starts the idle animation on the parts just made.
    Reset();
}

std::string Snake_ChessNode::AniName(const char* pattern, bool ladder) const
{
    // Seat 0 is blue and any other number, the unset -1 included, is red. For seat 0 with skin 2,
    // "patizi1_%s" with `ladder` becomes "patizi1_bule_ss", and "move1_%s" without it becomes
    // "move1_blue_ss".
    const char* colour = m_iPlayerPos == 0 ? (ladder ? "bule" : "blue") : "red";
    char name[64];
    // The pattern is used as a format string, so it must hold exactly one %s and no other
    // placeholder.
    std::snprintf(name, sizeof(name), pattern, colour);
    return std::string(name) + kSkinSuffix[m_iChessSkin];
}

void Snake_ChessNode::SetChessAni(const char* pattern, bool loop, bool ladder)
{
    // Setting track 0 replaces the running animation and drops whatever was queued behind it.
    if (m_pChessAni)
        m_pChessAni->setAnimation(0, AniName(pattern, ladder), loop);
}

void Snake_ChessNode::AddChessAni(const char* pattern, bool ladder)
{
    // Queues on the same track without looping, so it begins when the animation before it has
    // played.
    if (m_pChessAni)
        m_pChessAni->addAnimation(0, AniName(pattern, ladder), false, 0);
}

void Snake_ChessNode::SetChessSkin(int skin)
{
    // The skin is an index into kSkinSuffix, so a number outside 0..2 must not be stored.
    if (skin >= 0 && skin <= 2)
        m_iChessSkin = skin;
    Reset();
}

// Goes back to the idle loop without shield or win light. The turn arrow is left as it is;
// HideTips takes that away.
void Snake_ChessNode::Reset()
{
    if (m_pDunHolder)
        m_pDunHolder->setVisible(false);
    if (!m_pChessAni)
        return;
    if (m_pWinLight)
        m_pWinLight->setVisible(false);
    SetChessAni("daiji_%s3", true);
}

void Snake_ChessNode::HideTips()
{
    // Before the piece entered the scene there is neither arrow nor animation.
    if (m_pArrow) {
        m_pArrow->setVisible(false);
        // Stops the endless bounce too, which would otherwise keep running on the hidden arrow.
        m_pArrow->stopAllActions();
    }
    SetChessAni("daiji_%s3", true);
}

void Snake_ChessNode::ShowGameTips()
{
    if (!m_pArrow)
        return;
    m_pArrow->setVisible(true);
    // The height is set before the position is read as the centre of the bounce, so a second call
    // during a bounce does not let the arrow drift.
    m_pArrow->setPositionY(80);
    m_pArrow->stopAllActions();
    const eng::Vec2 p = m_pArrow->getPosition();
    // One round takes 4 x 0.25 = 1 second and moves the arrow between heights 70 and 90.
    m_pArrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveTo::create(0.25f, p + eng::Vec2(0, 10)), eng::MoveTo::create(0.25f, p),
        eng::MoveTo::create(0.25f, p - eng::Vec2(0, 10)), eng::MoveTo::create(0.25f, p))));
}

void Snake_ChessNode::OnDaiJi(bool tips)
{
    // This loop lasts when `tips` is true; otherwise HideTips replaces it at once with
    // "daiji_%s3".
    SetChessAni("daiji_%s_gx", true);
    if (tips)
        ShowGameTips();
    else
        HideTips();
}

void Snake_ChessNode::OnDaiJiKS(bool tips) { OnDaiJi(tips); }

void Snake_ChessNode::OnJumpStart()
{
    if (!m_pChessAni)
        return;
    eng::log("fDuration  tiaoyue_blue_bs1= [%0.2f]", Length(m_pChessAni, "tiaoyue_blue_bs1"));
    SetChessAni("tiaoyue_%s_bs1", false);
}

// Starts the jump chain, so it has to come before OnJumpMove and OnJumpMoreEnd: called after them
// it would drop what they queued. Each OnJumpMove adds one more "move2" stretch, and OnJumpMoreEnd
// closes the chain with "move3".
void Snake_ChessNode::OnJumpBagin() { SetChessAni("move1_%s", false); }

void Snake_ChessNode::OnJumpMove() { AddChessAni("move2_%s"); }

void Snake_ChessNode::OnJumpMoreEnd()
{
    if (!m_pChessAni)
        return;
    eng::log("OnJumpMoreEnd");
    AddChessAni("move3_%s");
}

// The ladder chain works like the jump chain: this call sets the first part, the next two queue
// theirs. All three pass `ladder` for the other spelling of blue.
void Snake_ChessNode::OnJumpTiziStart() { SetChessAni("patizi1_%s", false, true); }

void Snake_ChessNode::OnJumpTizi() { AddChessAni("patizi2_%s", true); }

void Snake_ChessNode::OnJumpTiziEnd() { AddChessAni("patizi3_%s", true); }

void Snake_ChessNode::ShowJianCi() { SetChessAni("ci_jump_%s", false); }

void Snake_ChessNode::OnShowWin()
{
    if (!m_pChessAni)
        return;
    SetChessAni("win_%s", true);
    if (m_pWinLight) {
        m_pWinLight->setAnimation(0, "win_light", true);
        m_pWinLight->setVisible(true);
    }
}

void Snake_ChessNode::ShowDun()
{
    if (m_pDunHolder)
        m_pDunHolder->setVisible(true);
    if (!m_pAniDun)
        return;
    // Both the holder and the animation are shown again, because HideDun hides the animation
    // itself after a delay but the holder when it acts at once.
    m_pAniDun->setVisible(true);
    m_pAniDun->setAnimation(0, "baohuzhao_cx", false);
    // The loop waits behind the opening animation, which plays once.
    m_pAniDun->addAnimation(0, "baohuzhao_xh", true, 0);
}

void Snake_ChessNode::HideDun(float delay)
{
    if (!m_pAniDun) {
        eng::log("ERROR::HideDun m_pAniDun == nullptr");
        return;
    }
    // The fade lasts as long as its animation, so the shield is hidden when the light has played
    // out.
    const float fade = Length(m_pAniDun, "daojusy_light");
    eng::spine::SkeletonAnimation* dun = m_pAniDun;
    if (delay > 0) {
        // The wait runs on the shield animation itself, so the captured pointer is valid whenever
        // the callback runs.
        dun->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                             eng::CallFunc::create([dun] { dun->setAnimation(0, "daojusy_light", false); }),
                                             eng::DelayTime::create(fade), eng::Hide::create()));
        return;
    }
    dun->setAnimation(0, "daojusy_light", false);
    if (m_pDunHolder) {
        // Drops a hide still waiting on the holder, so repeated calls leave a single one.
        m_pDunHolder->stopAllActions();
        m_pDunHolder->runAction(eng::Sequence::create(eng::DelayTime::create(fade), eng::Hide::create()));
    }
}

eng::spine::SkeletonAnimation* Snake_ChessNode::NewEffect()
{
    eng::spine::SkeletonAnimation* effect = QZSpineCache::GetInstance()->getSpine(kEffectAtlas, kEffectSkel);
    if (effect)
        addChild(effect);
    return effect;
}

void Snake_ChessNode::ShowZZZ()
{
    eng::log("ShowZZZ");
    eng::spine::SkeletonAnimation* effect = NewEffect();
    if (!effect)
        return;
    effect->setPosition(eng::Vec2(37, 75));
    effect->setAnimation(0, "zzz", false);
    // The effect removes itself after one play; no member points to it, and calling again
    // meanwhile adds a second one.
    effect->runAction(eng::Sequence::create(eng::DelayTime::create(Length(effect, "zzz")), eng::RemoveSelf::create()));
}

void Snake_ChessNode::ShowAdd3(float delay)
{
    eng::log("ShowAdd3");
    eng::spine::SkeletonData* data = QZSpineCache::GetInstance()->getSkeletonData(kEffectAtlas, kEffectSkel);
    if (!data)
        return;
    SkeletonAnimationExtends* effect = SkeletonAnimationExtends::createWithData(data);
    addChild(effect);
    // The "+3" picture is a separate sprite placed into the effect's slot.
    effect->addSlotExAttachment("sal_eff_event_add3", eng::Sprite::createWithSpriteFrameName("sal_event_add3.png"), true,
                                true, true, true, true, true, false);
    effect->setPosition(eng::Vec2(37, 35));
    effect->setAnimation(0, "+3", false);
    const float d = Length(effect, "+3");
    if (delay > 0) {
        effect->setVisible(false);
        // The animation set above would run on while hidden, so it is restarted when the effect
        // appears. With a delay of 0.5 and a length of 1 second the node goes after 1.5 seconds.
        effect->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(),
                                                eng::CallFunc::create([effect] { effect->setAnimation(0, "+3", false); }),
                                                eng::DelayTime::create(d), eng::RemoveSelf::create()));
        return;
    }
    effect->runAction(eng::Sequence::create(eng::DelayTime::create(d), eng::RemoveSelf::create()));
}

void Snake_ChessNode::ShowFlyAni(float delay)
{
    eng::spine::SkeletonData* data = QZSpineCache::GetInstance()->getSkeletonData(kEffectAtlas, kEffectSkel);
    if (!data)
        return;
    SkeletonAnimationExtends* wings = SkeletonAnimationExtends::createWithData(data);
    // The name is the only handle on the wings: HideFly finds them by it.
    wings->setName("chibang");
    wings->setAnimation(0, "chibang", true);
    // The wings start transparent and fade in; cascading passes the opacity on to whatever hangs
    // below them.
    wings->setCascadeOpacityEnabled(true);
    wings->setOpacity(0);
    addChild(wings);
    auto restart = eng::CallFunc::create([wings] { wings->setAnimation(0, "chibang", true); });
    if (delay > 0)
        wings->runAction(eng::Sequence::create(eng::DelayTime::create(delay), restart, eng::FadeIn::create(0.1f)));
    else
        wings->runAction(eng::Sequence::create(restart, eng::FadeIn::create(0.1f)));
}

void Snake_ChessNode::HideFly(float delay)
{
    eng::Node* wings = getChildByName("chibang");
    if (!wings)
        return;
    // Cancels a fade-in that is still waiting or running, which would otherwise work against the
    // fade-out.
    wings->stopAllActions();
    wings->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeOut::create(0.15f),
                                           eng::RemoveSelf::create()));
}

} // namespace ns_snake_chess
