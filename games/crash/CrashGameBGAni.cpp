/*
 * Scrolls three sky sprites downwards and sends stars across them in three independent chains.
 * PlayBGAni resets everything, runs the first sky once and hands over to the other two, which then
 * restart each other through action callbacks. Timers only launch the first star of each chain;
 * after that, the end of one star's run launches the next. Places are counted from the window's
 * centre, so -h / 2 is the bottom edge and h / 2 the top. RestBGPos clears the stars and must come
 * before a new flight, which PlayBGAni sees to itself.
 */
#include "games/crash/CrashGameBGAni.h"

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/spine/SkeletonAnimation.h"

namespace ns_crash_game {

namespace {
const std::string kRightStars[] = {"Crash_star_right0.png", "Crash_star_right1.png", "Crash_star_right2.png"};
const std::string kLeftStars[] = {"Crash_star_left0.png", "Crash_star_left1.png", "Crash_star_left2.png"};
const std::string kMiddleStars[] = {"Crash_star0.png", "Crash_star1.png", "Crash_star2.png",
                                    "Crash_star3.png", "Crash_star4.png", "Crash_star5.png",
                                    "Crash_star6.png", "Crash_star7.png", "Crash_star8.png"};
// The middle chain's straight and curved flights last longer than kMoveTime, so its stars drift
// more slowly.
constexpr float kMiddleMoveTime = 20, kMiddleCurveTime = 30;

eng::Size Window() { return eng::Director::getInstance()->getWinSize(); }
eng::Sprite* Sky(const char* file)
{
    // Falls back to an empty sprite, so later code can use the sky without a null test. The anchor
    // at the bottom middle makes a sky's y the height of its lower edge.
    eng::Sprite* sky = eng::Sprite::create(file);
    if (!sky)
        sky = eng::Sprite::create();
    sky->setAnchorPoint(eng::Vec2(0.5f, 0));
    return sky;
}
} // namespace

CrashGameBGAni::CrashGameBGAni() : TKGameLayer(nullptr) {}

CrashGameBGAni::~CrashGameBGAni() = default;

// The layer comes back autoreleased, so the caller has to add it to a parent or retain it.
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
    // m_pBg1 stands for the whole build: while it is set, skies, stars' node and pool exist too.
    // The other methods test it alone before they use m_pStars.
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
    // Drawn above the skies and the skeleton, which are added at the default order.
    addChild(m_pStars, 1);
    FillStarPool();
    if (auto* star = eng::spine::SkeletonAnimation::createWithBinaryFile("spine/eff_spine_a_Crash_Star.skel",
                                                                        "spine/eff_spine_a_Crash_Star.atlas", 1)) {
        star->setAnimation(0, "star", true);
        addChild(star);
    }
    // Last, because it needs the skies and m_pStars in place.
    RestBGPos();
}

void CrashGameBGAni::onExit()
{
    TKGameLayer::onExit(); // removes the skies and the stars' node, stops the timers
    m_pBg1 = m_pBg2 = m_pBg3 = nullptr;
    m_fHeight1 = m_fHeight2 = 0;
    m_pStars = nullptr;
    // The counters below must go back to 0 with the pools, as Star() uses them as indexes into
    // these vectors.
    for (std::vector<StarSlot>& pool : m_vcStarPool)
        pool.clear();
    for (std::size_t& shown : m_iStarsShown)
        shown = 0;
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
    // A star timer still pending would otherwise launch a star into the cleared sky.
    KillAllTimer();
    RemoveStars();
}

void CrashGameBGAni::PlayBGAni()
{
    if (!m_pBg1)
        return;
    RestBGPos();
    const float h = Window().height;
    // The first move brings the top edge of the first sky to the top of the window: with h = 720
    // and a height of 2000 it travels 1280. The second moves it one window further down while
    // PlayBG2Ani brings the next sky in at the same speed, so the two stay joined.
    m_pBg1->runAction(eng::Sequence::create(eng::MoveBy::create(kMoveTime, eng::Vec2(0, -(m_fHeight1 - h))),
                                            eng::CallFunc::create([this] { PlayBG2Ani(); }),
                                            eng::MoveBy::create(kMoveTime, eng::Vec2(0, -h))));
    SetTimer(kRightTimer, 2, 1);
}

// Runs from the callback in the middle of the first sky's sequence. The second sky starts just
// above the window, fills it after one kMoveTime, and then starts the endless cycle while it moves
// on downwards.
void CrashGameBGAni::PlayBG2Ani()
{
    const float h = Window().height;
    m_pBg2->setPosition(eng::Vec2(0, h / 2));
    m_pBg2->runAction(eng::Sequence::create(eng::MoveBy::create(kMoveTime, eng::Vec2(0, -h)),
                                            eng::CallFunc::create([this] { PlayBGCycle1(); }),
                                            eng::MoveBy::create(kMoveTime, eng::Vec2(0, -m_fHeight2))));
}

// Sends one sky in from the top. Halfway through its path the callback starts the other sky, whose
// own halfway point starts this one again, so the two take turns without a timer.
void CrashGameBGAni::Cycle(eng::Sprite* moving, eng::Sprite*, void (CrashGameBGAni::*then)())
{
    const float h = Window().height;
    // The previous round's last move can end in the same frame as this restart; left running, it
    // would pull the sky off its new start.
    moving->stopAllActions();
    // Half a unit lower than the window's top, which hides a seam between the two skies.
    moving->setPosition(eng::Vec2(0, h / 2 - 0.5f));
    moving->runAction(eng::Sequence::create(eng::MoveBy::create(kMoveTime, eng::Vec2(0, -m_fHeight2)),
                                            eng::CallFunc::create([this, then] { (this->*then)(); }),
                                            eng::MoveBy::create(kMoveTime, eng::Vec2(0, -m_fHeight2))));
}

void CrashGameBGAni::PlayBGCycle1() { Cycle(m_pBg3, m_pBg2, &CrashGameBGAni::PlayBGCycle2); }
void CrashGameBGAni::PlayBGCycle2() { Cycle(m_pBg2, m_pBg3, &CrashGameBGAni::PlayBGCycle1); }

// Skies and stars stay at the places they have reached; RestBGPos is what puts them back. A
// stopped star run never reaches its closing callback, so it launches no successor.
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

void CrashGameBGAni::FillStarPool()
{
    for (int chain = 0; chain < kChains; ++chain) {
        for (int i = 0; i < kStarsPerChain; ++i)
            m_vcStarPool[chain].push_back(MakeStar(static_cast<Chain>(chain)));
    }
    // Sizes the star list once, so a flight's stars join it without growing it.
    for (const std::vector<StarSlot>& pool : m_vcStarPool) {
        for (const StarSlot& slot : pool)
            m_pStars->addChild(slot.sprite.get());
    }
    // Takes the stars out again; the pool's references keep them alive.
    RemoveStars();
}

// The runs are built once around a move of zero length. Each launch calls init on that same move
// object before running the sequence, so slot.move and slot.run must stay a pair.
CrashGameBGAni::StarSlot CrashGameBGAni::MakeStar(Chain chain)
{
    StarSlot slot;
    slot.sprite = eng::Sprite::create();
    slot.sprite->setName("star");
    if (chain == kRightChain) {
        slot.move = eng::MoveBy::create(kMoveTime, eng::Vec2());
        slot.run = eng::Sequence::create(eng::Spawn::create(slot.move.get(), eng::ScaleTo::create(kMoveTime, 1)),
                                         eng::CallFunc::create([this] { RandRightAni(); }));
    } else if (chain == kLeftChain) {
        slot.move = eng::MoveBy::create(kMoveTime, eng::Vec2());
        slot.run = eng::Sequence::create(slot.move.get(), eng::CallFunc::create([this] { RandLeftAni(); }));
    } else {
        slot.move = eng::MoveBy::create(kMiddleMoveTime, eng::Vec2());
        slot.run = eng::Sequence::create(slot.move.get(), eng::CallFunc::create([this] { RandMiddleAni(); }));
        slot.curve = eng::BezierBy::create(kMiddleCurveTime, eng::BezierConfig());
        slot.curveRun = eng::Sequence::create(slot.curve.get(), eng::CallFunc::create([this] { RandMiddleAni(); }));
    }
    return slot;
}

// The chain's next pooled star, showing `frame` (empty when the frame is missing) at `at`.
CrashGameBGAni::StarSlot& CrashGameBGAni::Star(Chain chain, const std::string& frame, eng::Vec2 anchor, eng::Vec2 at)
{
    std::vector<StarSlot>& pool = m_vcStarPool[chain];
    std::size_t& shown = m_iStarsShown[chain];
    // The fifth star of one chain in a flight finds all four slots taken and gets a new one.
    if (shown == pool.size())
        pool.push_back(MakeStar(chain));
    StarSlot& slot = pool[shown++];
    eng::Sprite* star = slot.sprite.get();
    if (eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
        star->setSpriteFrame(picture);
    } else {
        // A reused sprite still carries its last picture; clearing it also makes the content size
        // 0 for the callers' distances.
        star->setTexture(nullptr);
        star->setTextureRect(eng::Rect::ZERO);
    }
    star->setAnchorPoint(anchor);
    star->setPosition(at);
    m_pStars->addChild(star);
    return slot;
}

// One by one from the end: the star list keeps its room for the next flight.
void CrashGameBGAni::RemoveStars()
{
    while (!m_pStars->getChildren().empty())
        m_pStars->removeChild(m_pStars->getChildren().back());
    // Detaching all stars is what makes every slot free again, so both steps belong together.
    for (std::size_t& shown : m_iStarsShown)
        shown = 0;
}

void CrashGameBGAni::RandRightAni()
{
    const eng::Size w = Window();
    StarSlot& slot = Star(kRightChain, kRightStars[eng::random(0, 2)], eng::Vec2(1, 0),
                          eng::Vec2(w.width / 2, w.height / 2));
    eng::Sprite* star = slot.sprite.get();
    // Set at each launch, because the run has grown the reused sprite to full size.
    star->setScale(0.8f);
    const eng::Size size = star->getContentSize();
    // Half of the stars fall straight down: window 720 and star 100 give -820, just past the lower
    // edge. The others shift right by their own width over half that distance and so leave through
    // the right edge.
    const eng::Vec2 by = eng::crand() % 100 <= 49 ? eng::Vec2(0, -(w.height + size.height))
                                                  : eng::Vec2(size.width, -(w.height + size.height) / 2);
    // Has to come before runAction, which starts the sequence holding this move.
    slot.move->init(kMoveTime, by);
    star->runAction(slot.run.get());
}

void CrashGameBGAni::RandLeftAni()
{
    const eng::Size w = Window();
    StarSlot& slot = Star(kLeftChain, kLeftStars[eng::random(0, 2)], eng::Vec2(0, 0),
                          eng::Vec2(-w.width / 2, w.height / 2));
    eng::Sprite* star = slot.sprite.get();
    const float height = star->getContentSize().height;
    slot.move->init(kMoveTime, eng::Vec2(0, -(w.height + height)));
    star->runAction(slot.run.get());
}

void CrashGameBGAni::RandMiddleAni()
{
    const eng::Size w = Window();
    StarSlot& slot = Star(kMiddleChain, kMiddleStars[eng::random(0, 8)], eng::Vec2(0.5f, 0),
                          eng::Vec2(-w.width / 4, w.height / 2));
    eng::Sprite* star = slot.sprite.get();
    const float height = star->getContentSize().height;
    if (eng::crand() % 100 <= 49) {
        slot.move->init(kMiddleMoveTime, eng::Vec2(w.width / 4, -(w.height + height)));
        star->runAction(slot.run.get());
        return;
    }
    // The points are worked out from the window's centre, but the curve is relative to its start,
    // hence the subtraction of the position Star() has just set. For a 1280 x 720 window and a
    // star 100 high, the start (-320, 360) and end (320, -460) give (640, -820).
    eng::BezierConfig curve;
    curve.controlPoint_1 = eng::Vec2(500 - w.width / 4, w.height / 2 - 200) - star->getPosition();
    curve.controlPoint_2 = eng::Vec2(w.width / 4 - 200, 200 - w.height / 2 - height) - star->getPosition();
    curve.endPosition = eng::Vec2(w.width / 4, -(w.height / 2 + height)) - star->getPosition();
    slot.curve->init(kMiddleCurveTime, curve);
    star->runAction(slot.curveRun.get());
}

// Each timer launches its chain and sets the next one. The delays 2, 3 and 3 add up, so the chains
// begin at 2, 5 and 8 after PlayBGAni.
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
