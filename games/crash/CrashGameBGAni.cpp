#include "games/crash/CrashGameBGAni.h"

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/spine/SkeletonAnimation.h"

namespace ns_crash_game {

namespace {
eng::Size Window() { return eng::Director::getInstance()->getWinSize(); }
eng::Sprite* Sky(const char* file)
{
    eng::Sprite* sky = eng::Sprite::create(file);
    if (!sky)
        sky = eng::Sprite::create();
    sky->setAnchorPoint(eng::Vec2(0.5f, 0));
    return sky;
}
} // namespace

CrashGameBGAni* CrashGameBGAni::create()
{
    auto* layer = new CrashGameBGAni();
    layer->init();
    layer->autorelease();
    return layer;
}

void CrashGameBGAni::onEnter()
{
    TKGameLayer::onEnter();
    if (m_pBg1)
        return;
    m_pBg1 = Sky("images/Crash_bg1.jpg");
    m_pBg2 = Sky("images/Crash_bg2.jpg");
    m_pBg3 = Sky("images/Crash_bg2.jpg");
    m_fHeight1 = m_pBg1->getContentSize().height;
    m_fHeight2 = m_pBg2->getContentSize().height;
    addChild(m_pBg1);
    addChild(m_pBg2);
    addChild(m_pBg3);
    m_pStars = eng::Node::create();
    m_pStars->setName("stars");
    addChild(m_pStars, 1);
    if (auto* star = eng::spine::SkeletonAnimation::createWithBinaryFile("spine/eff_spine_a_Crash_Star.skel",
                                                                        "spine/eff_spine_a_Crash_Star.atlas", 1)) {
        star->setAnimation(0, "star", true);
        addChild(star);
    }
    RestBGPos();
}

void CrashGameBGAni::RestBGPos()
{
    if (!m_pBg1)
        return;
    const float h = Window().height;
    for (eng::Sprite* sky : {m_pBg1, m_pBg2, m_pBg3})
        sky->stopAllActions();
    m_pBg1->setPosition(eng::Vec2(0, -h / 2));
    m_pBg2->setPosition(eng::Vec2(0, h / 2));
    m_pBg3->setPosition(eng::Vec2(0, h / 2));
    KillAllTimer();
    m_pStars->removeAllChildren();
}

void CrashGameBGAni::PlayBGAni()
{
    if (!m_pBg1)
        return;
    RestBGPos();
    const float h = Window().height;
    m_pBg1->runAction(eng::Sequence::create(eng::MoveBy::create(kMoveTime, eng::Vec2(0, -(m_fHeight1 - h))),
                                            eng::CallFunc::create([this] { PlayBG2Ani(); }),
                                            eng::MoveBy::create(kMoveTime, eng::Vec2(0, -h))));
    SetTimer(kRightTimer, 2, 1);
}

void CrashGameBGAni::PlayBG2Ani()
{
    const float h = Window().height;
    m_pBg2->setPosition(eng::Vec2(0, h / 2));
    m_pBg2->runAction(eng::Sequence::create(eng::MoveBy::create(kMoveTime, eng::Vec2(0, -h)),
                                            eng::CallFunc::create([this] { PlayBGCycle1(); }),
                                            eng::MoveBy::create(kMoveTime, eng::Vec2(0, -m_fHeight2))));
}

void CrashGameBGAni::Cycle(eng::Sprite* moving, eng::Sprite*, void (CrashGameBGAni::*then)())
{
    const float h = Window().height;
    moving->stopAllActions();
    moving->setPosition(eng::Vec2(0, h / 2 - 0.5f));
    moving->runAction(eng::Sequence::create(eng::MoveBy::create(kMoveTime, eng::Vec2(0, -m_fHeight2)),
                                            eng::CallFunc::create([this, then] { (this->*then)(); }),
                                            eng::MoveBy::create(kMoveTime, eng::Vec2(0, -m_fHeight2))));
}

void CrashGameBGAni::PlayBGCycle1() { Cycle(m_pBg3, m_pBg2, &CrashGameBGAni::PlayBGCycle2); }
void CrashGameBGAni::PlayBGCycle2() { Cycle(m_pBg2, m_pBg3, &CrashGameBGAni::PlayBGCycle1); }

void CrashGameBGAni::StopBGAni()
{
    if (!m_pBg1)
        return;
    for (eng::Sprite* sky : {m_pBg1, m_pBg2, m_pBg3})
        sky->stopAllActions();
    KillTimer(kRightTimer);
    for (eng::Node* star : m_pStars->getChildren())
        star->stopAllActions();
}

eng::Sprite* CrashGameBGAni::Star(const std::string& name, eng::Vec2 anchor, eng::Vec2 at)
{
    eng::Sprite* star = eng::Sprite::createWithSpriteFrameName(name);
    if (!star)
        star = eng::Sprite::create();
    star->setName("star");
    star->setAnchorPoint(anchor);
    star->setPosition(at);
    m_pStars->addChild(star);
    return star;
}

void CrashGameBGAni::RandRightAni()
{
    const eng::Size w = Window();
    eng::Sprite* star = Star("Crash_star_right" + std::to_string(eng::random(0, 2)) + ".png", eng::Vec2(1, 0),
                             eng::Vec2(w.width / 2, w.height / 2));
    star->setScale(0.8f);
    const eng::Size size = star->getContentSize();
    const eng::Vec2 by = eng::crand() % 100 <= 49 ? eng::Vec2(0, -(w.height + size.height))
                                                  : eng::Vec2(size.width, -(w.height + size.height) / 2);
    star->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(kMoveTime, by), eng::ScaleTo::create(kMoveTime, 1)),
        eng::CallFunc::create([this] { RandRightAni(); })));
}

void CrashGameBGAni::RandLeftAni()
{
    const eng::Size w = Window();
    eng::Sprite* star = Star("Crash_star_left" + std::to_string(eng::random(0, 2)) + ".png", eng::Vec2(0, 0),
                             eng::Vec2(-w.width / 2, w.height / 2));
    const float height = star->getContentSize().height;
    star->runAction(eng::Sequence::create(eng::MoveBy::create(kMoveTime, eng::Vec2(0, -(w.height + height))),
                                          eng::CallFunc::create([this] { RandLeftAni(); })));
}

void CrashGameBGAni::RandMiddleAni()
{
    const eng::Size w = Window();
    eng::Sprite* star = Star("Crash_star" + std::to_string(eng::random(0, 8)) + ".png", eng::Vec2(0.5f, 0),
                             eng::Vec2(-w.width / 4, w.height / 2));
    const float height = star->getContentSize().height;
    eng::FiniteTimeAction* move = nullptr;
    if (eng::crand() % 100 <= 49) {
        move = eng::MoveBy::create(20, eng::Vec2(w.width / 4, -(w.height + height)));
    } else {
        eng::BezierConfig curve;
        curve.controlPoint_1 = eng::Vec2(500 - w.width / 4, w.height / 2 - 200) - star->getPosition();
        curve.controlPoint_2 = eng::Vec2(w.width / 4 - 200, 200 - w.height / 2 - height) - star->getPosition();
        curve.endPosition = eng::Vec2(w.width / 4, -(w.height / 2 + height)) - star->getPosition();
        move = eng::BezierBy::create(30, curve);
    }
    star->runAction(eng::Sequence::create(move, eng::CallFunc::create([this] { RandMiddleAni(); })));
}

void CrashGameBGAni::OnTimer(int id)
{
    if (id == kRightTimer) {
        RandRightAni();
        SetTimer(kLeftTimer, 3, 1);
    } else if (id == kLeftTimer) {
        RandLeftAni();
        SetTimer(kMiddleTimer, 3, 1);
    } else if (id == kMiddleTimer) {
        RandMiddleAni();
    }
}

} // namespace ns_crash_game
