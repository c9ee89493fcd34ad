/*
 * Animates two opposing bars and derives everything drawn over them from their current
 * percentages. init turns two layout sprites into progress timers and looks up the numbers;
 * SetPercent stores the two counts and starts the bar animations. Once onEnter has scheduled it,
 * update reads the moving percentages back and places numbers, sparks and light, so the figures
 * count along with the bars. Parts the layout lacks stay null, and the methods test for that
 * before use.
 */
#include "games/battle_ship/Chip_GameProgress.h"

#include <string>

#include "engine/2d/ParticleSystem.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/ProgressActions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"

namespace ns_battle_ship {

namespace {

constexpr const char* kBlue = "reversi_game_bg_jd_blue.png";
constexpr const char* kRed = "reversi_game_bg_jd_red.png";
constexpr const char* kBlueFont = "fnt/reversi_game_num_jd_blue.fnt";
constexpr const char* kRedFont = "fnt/reversi_game_num_jd_red.fnt";

void showFrame(eng::ProgressTimer* bar, const char* frame)
{
    if (bar && bar->getSprite() && eng::SpriteFrameCache::getInstance()->hasSpriteFrame(frame))
        bar->getSprite()->setSpriteFrame(frame);
}

// Running actions are stopped first, since two ProgressTo actions on one bar would both write its
// percentage.
void moveTo(eng::ProgressTimer* bar, float percent)
{
    if (!bar)
        return;
    bar->stopAllActions();
    bar->runAction(eng::ProgressTo::create(Chip_GameProgress::kMove, percent));
}

eng::ParticleSystem* spark(const char* file, bool mirrored)
{
    eng::ParticleSystem* system = eng::ParticleSystem::create(file);
    if (!system)
        return nullptr;
    system->setPosition(eng::Vec2(0, 0));
    system->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    system->setDuration(eng::ParticleSystem::DURATION_INFINITY);
    if (mirrored)
        system->setScaleX(-1);
    return system;
}

} // namespace

// The cast truncates toward zero, so half is added or subtracted by sign first: 2.5 becomes
// int(3.0) = 3, -2.5 becomes int(-3.0) = -3, and 0 gives int(-0.5) = 0.
int CheckNum(double x) { return x > 0 ? int(x + 0.5) : int(x - 0.5); }

Chip_GameProgress* Chip_GameProgress::create()
{
    auto* node = new Chip_GameProgress();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

eng::ProgressTimer* Chip_GameProgress::WrapBar(const char* name, bool mirrored)
{
    auto* sprite = dynamic_cast<eng::Sprite*>(m_pRoot->getChildByName(name));
    if (!sprite)
        return nullptr;
    const eng::Vec2 at = sprite->getPosition();
    // The extra reference keeps the sprite alive between leaving its parent and being handed to
    // the progress timer.
    sprite->retain();
    sprite->removeFromParent();
    sprite->setPosition(eng::Vec2());
    eng::ProgressTimer* bar = eng::ProgressTimer::create(sprite);
    sprite->release();
    bar->setType(eng::ProgressTimer::Type::BAR);
    // Midpoint x 0 with change along x only fills the bar from its left edge; the negative scale
    // of a mirrored bar turns that into filling from the right.
    bar->setMidpoint(eng::Vec2(0, 0.5f));
    bar->setBarChangeRate(eng::Vec2(1, 0));
    bar->setPosition(at);
    if (mirrored)
        bar->setScaleX(-1);
    bar->setPercentage(0);
    m_pRoot->addChild(bar);
    return bar;
}

bool Chip_GameProgress::init()
{
    if (!eng::Node::init())
        return false;
    m_bLeftBlue = 1;
    m_pRoot = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRoot) {
        eng::log("ERROR::Chip_GameProgress layout [%s] missing", kLayout);
        m_pRoot = eng::Node::create();
    }
    addChild(m_pRoot);
    m_pLeftBar = WrapBar("Sprite_Blue", false);
    m_pRightBar = WrapBar("Sprite_Red", true);
    m_pLeftNum = dynamic_cast<eng::ui::TextBMFont*>(m_pRoot->getChildByName("num_left"));
    m_pRightNum = dynamic_cast<eng::ui::TextBMFont*>(m_pRoot->getChildByName("num_right"));
    for (eng::ui::TextBMFont* number : {m_pLeftNum, m_pRightNum})
        if (number)
            number->setLocalZOrder(2);
    AddParticle(IsLeftBlue());
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame("reversi_game_bg_jd_light.png"))
        m_pLight = eng::Sprite::createWithSpriteFrameName("reversi_game_bg_jd_light.png");
    if (!m_pLight)
        m_pLight = eng::Sprite::create();
    m_pRoot->addChild(m_pLight, 3);
    return true;
}

// The blue side gets particle_texture3 and the red side particle_texture5, and whichever lands on
// the right is flipped. Both members are overwritten even when loading fails, so neither keeps
// pointing at a removed system.
void Chip_GameProgress::AddParticle(bool leftIsBlue)
{
    for (eng::ParticleSystem* old : {m_pLeftSpark, m_pRightSpark})
        if (old)
            old->removeFromParent();
    eng::ParticleSystem* three = spark("particle_texture3.plist", !leftIsBlue);
    eng::ParticleSystem* five = spark("particle_texture5.plist", leftIsBlue);
    m_pLeftSpark = leftIsBlue ? three : five;
    m_pRightSpark = leftIsBlue ? five : three;
    for (eng::ParticleSystem* system : {three, five})
        if (system)
            m_pRoot->addChild(system);
}

void Chip_GameProgress::SetLeftBlue(bool leftBlue)
{
    m_bLeftBlue = leftBlue ? 1 : 0;
    AddParticle(leftBlue);
    showFrame(m_pLeftBar, leftBlue ? kBlue : kRed);
    showFrame(m_pRightBar, leftBlue ? kRed : kBlue);
    if (m_pLeftNum)
        m_pLeftNum->setFntFile(leftBlue ? kBlueFont : kRedFont);
    if (m_pRightNum)
        m_pRightNum->setFntFile(leftBlue ? kRedFont : kBlueFont);
}

// Counts 3 and 1 send the bars to 75 and 25. The sum is taken in double so that large unsigned
// counts cannot wrap around.
void Chip_GameProgress::SetPercent(unsigned left, unsigned right)
{
    m_uLeft = left;
    m_uRight = right;
    const double total = double(left) + double(right);
    if (total > 0) {
        moveTo(m_pLeftBar, float(left / total * 100));
        moveTo(m_pRightBar, float(right / total * 100));
        return;
    }
    // With both counts zero there is no share to compute, so the bars are emptied at once instead
    // of dividing by zero.
    for (eng::ProgressTimer* bar : {m_pLeftBar, m_pRightBar}) {
        if (bar) {
            bar->stopAllActions();
            bar->setPercentage(0);
        }
    }
}

void Chip_GameProgress::onEnter()
{
    eng::Node::onEnter();
    // Every entry starts again with red on the left and 2 against 2, so colours and counts set
    // before the node enters the scene are replaced.
    SetLeftBlue(false);
    m_uLeft = m_uRight = 2;
    moveTo(m_pLeftBar, 50);
    moveTo(m_pRightBar, 50);
    scheduleUpdate();
}

void Chip_GameProgress::update(float)
{
    const double total = double(m_uLeft) + double(m_uRight);
    if (m_pLeftBar) {
        const float w = m_pLeftBar->getContentSize().width;
        const float p = m_pLeftBar->getPercentage();
        // Positions take the bar as centred on x 0 of the root. With w = 400 and p = 75 the front
        // is -200 + 300 = 100, and the number sits halfway along the filled part at (-200 + 100) /
        // 2 = -50.
        const float front = -w / 2 + w * p / 100;
        if (m_pLeftNum) {
            m_pLeftNum->setPositionX((-w / 2 + front) / 2);
            m_pLeftNum->setString(std::to_string(CheckNum(p * total / 100)));
        }
        if (m_pLeftSpark)
            m_pLeftSpark->setPositionX(front);
        if (m_pLight)
            m_pLight->setPositionX(front);
    }
    if (m_pRightBar) {
        const float w = m_pRightBar->getContentSize().width;
        const float p = m_pRightBar->getPercentage();
        // Measured from the right end: w = 400 and p = 25 give 200 - 100 = 100, the same point as
        // a left bar of that width at 75.
        const float front = w / 2 - w * p / 100;
        if (m_pRightNum) {
            m_pRightNum->setPositionX((w / 2 + front) / 2);
            m_pRightNum->setString(std::to_string(CheckNum(p * total / 100)));
        }
        if (m_pRightSpark)
            m_pRightSpark->setPositionX(front);
    }
}

} // namespace ns_battle_ship
