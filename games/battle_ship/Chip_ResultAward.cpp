/*
 * Plays a reward scene in which a box animation starts after a set delay and a named event inside
 * it opens a second, burst skeleton that carries the won amounts. SetInfo has to run before the
 * layer enters the scene, because onEnter reads the amounts and the delay and builds everything
 * from them. The box waits hidden and frozen until ShowView lets it run; its event then leads
 * through BoxBoom to AttachReward. Two clocks start at entry: update counts down the lock that
 * holds back the closing touch, and an action removes the layer at the end of its life.
 */
#include "games/battle_ship/Chip_ResultAward.h"

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/Animation.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/BaseGlobal.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_battle_ship {

namespace {

// Each row is a slot pair of the burst skeleton: the first slot takes a picture, the second its
// number.
const char* const kSlots[2][2] = {{"jiangli_1", "shuzi1"}, {"jiangli_2", "shuzi2"}};

// Wraps content in a node that passes opacity and colour down, so a fade or tint put on the holder
// also reaches the picture or label inside.
eng::Node* cascading(eng::Node* content)
{
    eng::Node* holder = eng::Node::create();
    holder->setCascadeOpacityEnabled(true);
    holder->setCascadeColorEnabled(true);
    holder->addChild(content);
    return holder;
}

} // namespace

Chip_ResultAward* Chip_ResultAward::create()
{
    auto* award = new Chip_ResultAward();
    if (award->init()) {
        award->autorelease();
        return award;
    }
    delete award;
    return nullptr;
}

void Chip_ResultAward::SetInfo(int coins, int tickets, float delay)
{
    m_iCoins = coins;
    m_iTickets = tickets;
    m_fDelay = delay;
}

void Chip_ResultAward::onEnter()
{
    TKGameLayer::onEnter();
    m_pBg = eng::LayerColor::create(eng::Color4B(0, 0, 0, 180));
    m_pBg->setScale(2);
    m_pBg->setVisible(false);
    addChild(m_pBg);
    // With nothing won the layer leaves at once, and the return keeps timers and the touch cover
    // from being set up on a removed node.
    if (m_iCoins == 0 && m_iTickets == 0) {
        removeFromParent();
        return;
    }
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    m_pBox = QZSpineCache::GetInstance()->getSpine(kBox);
    if (m_pBox) {
        addChild(m_pBox);
        m_pBox->setName("Box1");
        m_pBox->setPosition(mid);
        m_pBox->setAnimation(0, "box_cx", false);
        m_pBox->addAnimation(0, "box_loop", true);
        m_pBox->update(0);
        m_pBox->setVisible(false);
        // Time scale 0 freezes the animation on its first pose, so its event cannot fire while the
        // box is still hidden.
        m_pBox->setTimeScale(0);
        m_pBox->setEventListener([this](eng::spine::TrackEntry*, eng::spine::Event* event) {
            const std::string name = event ? event->getName() : std::string();
            eng::log("wolf event = %s", name.c_str());
            if (name == "baojiang")
                BoxBoom();
        });
    } else {
        eng::log("ERROR::Chip_ResultAward skeleton [%s] missing", kBox);
    }
    eng::Node* timer = eng::Node::create();
    addChild(timer);
    timer->runAction(eng::Sequence::create(eng::DelayTime::create(m_fDelay > 0 ? m_fDelay : 0),
                                           eng::CallFunc::create([this] { ShowView(); })));
    m_fCloseLock = kCloseLock;
    scheduleUpdate();
    eng::ui::Button* cover = eng::ui::Button::create();
    cover->setName("cover");
    cover->setScale9Enabled(true);
    cover->setContentSize(eng::Size(mid.x * 2, mid.y * 2));
    cover->setPosition(mid);
    cover->addClickEventListener([this](eng::Ref*) {
        if (m_fCloseLock <= 0)
            removeFromParent();
    });
    addChild(cover);
    // The life counts from entry, not from the moment the box shows: with a delay of 2 s the box
    // is visible for at most 5 of the 7 s.
    runAction(eng::Sequence::create(eng::DelayTime::create(kLifeTime), eng::RemoveSelf::create()));
}

void Chip_ResultAward::ShowView()
{
    if (m_pBox) {
        m_pBox->setVisible(true);
        m_pBox->setTimeScale(1);
    }
    if (m_pBg)
        m_pBg->setVisible(true);
}

void Chip_ResultAward::update(float dt)
{
    if (m_fCloseLock > 0)
        m_fCloseLock -= dt;
}

void Chip_ResultAward::BoxBoom()
{
    m_pBurst = SkeletonAnimationExtends::createWithJsonFile(kBurstJson, kBurstAtlas, 1, false);
    if (!m_pBurst) {
        eng::log("ERROR::Chip_ResultAward burst [%s] missing", kBurstJson);
        return;
    }
    m_pBurst->setPosition(GameSceneBase::m_ptSceneMid);
    addChild(m_pBurst);
    const bool both = m_iCoins >= 1 && m_iTickets >= 1;
    m_pBurst->setAnimation(0, both ? "jiangli_cx_2" : "jiangli_cx_1", false);
    m_pBurst->addAnimation(0, both ? "jiangli_loop_2" : "jiangli_loop_1", true);
    m_pBurst->update(0);
    // Coins come first and tickets take the next free pair: 500 coins and 2 tickets fill pairs 0
    // and 1, while tickets alone fill pair 0 and go with the one-reward animation.
    int pair = 0;
    if (m_iCoins >= 1) {
        const int kind = m_iCoins > 9999999 ? 2 : 3;
        AttachReward(pair++, "JA_result_jinbi.png", BaseGlobal::GetMonyString(m_iCoins, kind, false));
    }
    if (m_iTickets >= 1)
        AttachReward(pair, "JA_result_quan.png", BaseGlobal::GetMonyString(m_iTickets, 3, false));
}

// Needs m_pBurst, which BoxBoom sets before calling. A missing picture frame skips only the
// picture; the number is still attached.
void Chip_ResultAward::AttachReward(int pair, const char* picture, const std::string& number)
{
    if (pair < 0 || pair > 1)
        return;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(picture)) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(picture);
        sprite->setName(picture);
        m_pBurst->addSlotExAttachment(kSlots[pair][0], cascading(sprite), true, true, true, true, true, true, false);
    }
    eng::Label* label = eng::Label::createWithBitmapFont(kNumberFont, number);
    if (label) {
        label->setName("number");
        m_pBurst->addSlotExAttachment(kSlots[pair][1], cascading(label), true, true, true, true, true, true, false);
    }
}

} // namespace ns_battle_ship
