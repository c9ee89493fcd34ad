/*
 * Animates the local player's dice on one sprite and one light: an endless prompt, a roll that
 * ends on the given face, and a return to the rest position. Each animation first stops what runs
 * on the sprite, so they replace one another and do not add up. The end of a roll is reported
 * through an action on that sprite, and stopping the sprite's actions before then cancels the
 * report too. The nodes come from the layout at the first onEnter; until then the methods find
 * null pointers and mostly do nothing.
 */
#include "games/ludo/Ludo_Dice.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/2d/Animation.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "games/ludo/Ludo_CallBack.h"

namespace ns_ludo {

namespace {

const char* const kLayout = "csb/Ludo_Dice.csb";
// Rest position inside Node_Dice. The prompt's heights are offsets from it through Above, while
// PlayRollAnim uses absolute heights, so moving the rest point means adjusting those as well.
const eng::Vec2 kRest(0, 210);
constexpr int kRollFrames = 24;
constexpr int kSecondRun = 12;

// Two digits with a leading zero: 7 gives ludo_touzi07.png. The faces follow another pattern,
// where 3 gives ludo_touzi1003.png.
std::string RollFrame(int i)
{
    char name[32];
    std::snprintf(name, sizeof(name), "ludo_touzi%02d.png", i);
    return name;
}

std::string FaceFrame(int value) { return "ludo_touzi100" + std::to_string(value) + ".png"; }

eng::Vec2 Above(float dy) { return eng::Vec2(kRest.x, kRest.y + dy); }

eng::ActionInterval* EaseBoth(eng::ActionInterval* action) { return eng::EaseInOut::create(action); }

constexpr float kBeat = 0.6666667f;

// The endless bounce of the prompt, after its swing.
eng::Action* Bounce()
{
    // Both sequences last two beats, about 1.33 s, so height and scale stay in step when the loop
    // repeats. The swing before it ends at offset 43.5 and scale 1.02, which is where each round
    // ends too, so the loop starts without a jump.
    return eng::RepeatForever::create(eng::Spawn::create(
        eng::Sequence::create(EaseBoth(eng::MoveTo::create(kBeat, Above(15.5f))),
                              EaseBoth(eng::MoveTo::create(kBeat, Above(43.5f)))),
        eng::Sequence::create(eng::ScaleTo::create(kBeat, 0.98f), eng::ScaleTo::create(kBeat, 1.02f))));
}

} // namespace

Ludo_Dice* Ludo_Dice::create()
{
    auto* dice = new Ludo_Dice();
    dice->autorelease();
    return dice;
}

Ludo_Dice::Ludo_Dice() { init(); }

Ludo_Dice::~Ludo_Dice() = default;

void Ludo_Dice::onEnter()
{
    BaseView::onEnter(ViewData());
    if (m_bLoaded)
        return;
    // Set before the load, so a layout without Node_Dice is not tried again on a later entry.
    m_bLoaded = true;
    loadCsb(kLayout);
    if (m_pImgCenterBottom)
        m_pNodeDice = m_pImgCenterBottom->getChildByName("Node_Dice");
    if (!m_pNodeDice)
        return;
    const float design = s_designSize.height;
    const float window = eng::Director::getInstance()->getWinSize().height;
    // Lowers the dice by 30% of the height the window lacks against the design. With a design
    // height of 1280 and a window of 1180 the result is -30; a window at least as tall as the
    // design gives 0.
    m_pNodeDice->setPositionY((std::min(design, window) - design) * 60 / 200);
    m_pSprDice = dynamic_cast<eng::Sprite*>(m_pNodeDice->getChildByName("Sprite_Dice"));
    m_pBtnRoll = dynamic_cast<eng::ui::Button*>(m_pNodeDice->getChildByName("Button_Roll"));
    if (m_pBtnRoll)
        m_pBtnRoll->addClickEventListener([this](eng::Ref* sender) { OnClickBtnRoll(sender); });
    if (m_pSprDice)
        m_pSprDice->setPosition(kRest);
}

void Ludo_Dice::onExit() { BaseView::onExit(); }

eng::Node* Ludo_Dice::GetLight() const { return m_pNodeDice ? m_pNodeDice->getChildByName("Image_1") : nullptr; }

void Ludo_Dice::OnClickBtnRoll(eng::Ref*)
{
    if (m_pCallBack)
        m_pCallBack->CallBackRoll();
}

void Ludo_Dice::PlayDiceAnim(bool stop)
{
    if (!m_pSprDice)
        return;
    m_pSprDice->stopAllActions();
    // Done before the stop check, so stopping the prompt also puts the dice back at rest.
    m_pSprDice->setPosition(kRest);
    if (stop)
        return;
    m_pSprDice->setScale(0.98f);
    const float tick = 1.0f / 15;
    // The swing lasts 0.8 s (0.133 + 7/15 + 0.2), longer than the rise (0.733 s) and the growth
    // (0.533 s), so it decides when the bounce begins.
    auto* swing = eng::Sequence::create(eng::RotateTo::create(0.1333333f, 8.4f), eng::RotateTo::create(tick, -8.4f),
                                        eng::RotateTo::create(tick, 7.2f), eng::RotateTo::create(tick, -6),
                                        eng::RotateTo::create(tick, 6), eng::RotateTo::create(tick, -5),
                                        eng::RotateTo::create(tick, 6), eng::RotateTo::create(tick, -5),
                                        eng::RotateTo::create(0.2f, 0));
    auto* rise = eng::Sequence::create(eng::EaseOut::create(eng::MoveTo::create(0.5333333f, Above(59.5f)), 2),
                                       EaseBoth(eng::MoveTo::create(0.2f, Above(43.5f))));
    auto* grow = eng::ScaleTo::create(0.5333333f, 1.02f);
    eng::Sprite* dice = m_pSprDice;
    // An endless action has no end for a sequence to wait on, so the bounce is started by a
    // callback as the last step. The light's pulse below is started the same way.
    m_pSprDice->runAction(eng::Sequence::create(eng::Spawn::create(swing, rise, grow),
                                                eng::CallFunc::create([dice] { dice->runAction(Bounce()); })));
    if (eng::Node* light = GetLight()) {
        light->setScale(1.3f);
        light->stopAllActions();
        light->runAction(eng::Sequence::create(
            eng::ScaleTo::create(0.4f, 1),
            eng::CallFunc::create([light] {
                light->runAction(eng::RepeatForever::create(
                    eng::Sequence::create(eng::ScaleTo::create(kBeat, 1.2f), eng::ScaleTo::create(kBeat, 1))));
            })));
    }
}

void Ludo_Dice::PlayRollAnim(int value)
{
    if (!m_pSprDice) {
        // Nothing to roll on; the game view still waits for the end.
        runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create([this] { ReportRollEnd(); })));
        return;
    }
    m_pSprDice->stopAllActions();
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    eng::Vector<eng::SpriteFrame*> frames;
    auto add = [&](const std::string& name) {
        // A frame missing from the cache is left out, which shortens the roll but does not stop
        // it.
        if (eng::SpriteFrame* frame = cache->getSpriteFrameByName(name))
            frames.pushBack(frame);
    };
    for (int i = 0; i < kRollFrames; ++i)
        add(RollFrame(i));
    for (int i = 0; i < kSecondRun; ++i)
        add(RollFrame(i));
    // With all frames present the roll has 24 + 12 + 1 = 37 frames, about 0.62 s at 60 per second.
    // A value outside 1 to 6 adds no face and the roll ends on a spinning frame.
    if (value >= 1 && value <= 6)
        add(FaceFrame(value));
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(frames, kRollFrameTime);
    m_pSprDice->runAction(
        eng::Sequence::create(eng::Animate::create(animation), eng::CallFunc::create([this] { ReportRollEnd(); })));
    m_pSprDice->setRotation(0);
    // This hop runs beside the frames and takes about 0.97 s, so the end of the roll is reported
    // while the dice is still coming down.
    m_pSprDice->runAction(eng::Sequence::create(EaseBoth(eng::MoveTo::create(1.0f / 30, eng::Vec2(0, 218))),
                                                eng::EaseCubicOut::create(eng::MoveTo::create(0.5f, eng::Vec2(0, 332))),
                                                EaseBoth(eng::MoveTo::create(0.2666667f, eng::Vec2(0, 220))),
                                                EaseBoth(eng::MoveTo::create(0.1666667f, eng::Vec2(0, 230)))));
    if (eng::Node* light = GetLight()) {
        light->stopAllActions();
        light->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f / 30), eng::ScaleTo::create(0.5f, 0.8f),
                                               eng::ScaleTo::create(0.2666667f, 1)));
    }
}

void Ludo_Dice::ReportRollEnd()
{
    if (m_pCallBack)
        m_pCallBack->CallBackPlayRollAnimEnd();
}

void Ludo_Dice::PlayRollEndAnim()
{
    if (m_pSprDice) {
        m_pSprDice->stopAllActions();
        m_pSprDice->runAction(EaseBoth(eng::MoveTo::create(0.2333333f, kRest)));
    }
    if (eng::Node* light = GetLight()) {
        light->stopAllActions();
        // 1.3 is also the scale from which PlayDiceAnim starts the light, so the next prompt
        // begins without a jump.
        light->runAction(eng::ScaleTo::create(0.2333333f, 1.3f));
    }
}

void Ludo_Dice::SetDiceNum(int value)
{
    // A value outside 1 to 6 leaves the face as it is, and so does a face missing from the cache.
    if (!m_pSprDice || value < 1 || value > 6)
        return;
    if (eng::SpriteFrame* face = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(FaceFrame(value)))
        m_pSprDice->setSpriteFrame(face);
}

void Ludo_Dice::SetDiceTouchEnabled(bool enabled)
{
    if (m_pBtnRoll)
        m_pBtnRoll->setTouchEnabled(enabled);
}

} // namespace ns_ludo
