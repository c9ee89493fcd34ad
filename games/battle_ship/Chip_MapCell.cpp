/*
 * Draws one square of the board and plays what happens on it: hits, misses, aim and coloured
 * marks. A square is a pair of objects of this class: the base builds the floor when it enters the
 * scene, and AddOneAni lays an overlay with the marks over it. Callers talk to the base, which
 * hands calls on to the overlay; the overlay reaches back through m_pBase to fade the floor.
 * Delays run as actions on the nodes concerned, and ResetCell cancels them and restores the looks
 * recorded at building, so a square can be used again. Tag, position and parent must be set before
 * AddOneAni.
 */
#include "games/battle_ship/Chip_MapCell.h"

#include <algorithm>
#include <string>

#include "engine/2d/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "scene/QZSpineCache.h"

namespace ns_battle_ship {

namespace {

// Opacity at which this mark is shown, and to which ShowMiaoZhun returns it after hiding it behind
// the aim; kSNullOpacity does the same for the other mark.
constexpr uint8_t kWaringOpacity = 255;
constexpr uint8_t kSNullOpacity = 127;

} // namespace

// The returned cell is autoreleased, so the caller has to add it to a parent to keep it; a failed
// init yields null.
Chip_MapCell* Chip_MapCell::create()
{
    auto* cell = new Chip_MapCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

Chip_MapCell::Chip_MapCell() { setCascadeOpacityEnabled(true); }

void Chip_MapCell::SetVisible(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void Chip_MapCell::onEnter()
{
    eng::Node::onEnter();
    // An overlay must not get a floor, even if its own layout failed to load, and a base that
    // enters a second time keeps the one it has.
    if (m_bOverlay || m_pRoot)
        return;
    m_pRoot = eng::LayoutLoader::createNode(kBaseLayout);
    if (!m_pRoot)
        return;
    addChild(m_pRoot);
    m_pRoot->setCascadeOpacityEnabled(true);
    RecordLook(m_pRoot);
    // The tag is read here once, so it has to be set before the cell enters the scene; a later
    // change alters neither number nor picture.
    const int tag = getTag();
    if (auto* text = dynamic_cast<eng::ui::Text*>(m_pRoot->getChildByName("Text_1")))
        text->setString(std::to_string(tag));
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(m_pRoot->getChildByName("Image_1"))) {
        // Adding the row to the tag makes a chequerboard on rows of ten: 0 is even and 1 odd,
        // while 10 gives 1 + 10 = 11, odd, and 11 gives 12, even.
        const bool even = (tag / 10 + tag) % 2 == 0;
        image->loadTexture(even ? "battleship_game_ice_02.png" : "battleship_game_ice_01.png",
                           eng::ui::Widget::TextureResType::PLIST);
    }
}

// A null argument leaves the earlier target in place, so either one can be set alone.
void Chip_MapCell::SetTarget(Chip_GameMapCallBack* view, Chip_GameMap* map)
{
    if (view)
        m_pView = view;
    if (map)
        m_pMap = map;
}

// The overlay becomes a sibling at z 3, not a child, so fading the floor leaves the marks
// untouched. It copies tag and position once and does not follow later moves of the base.
void Chip_MapCell::AddOneAni()
{
    m_pOverlay = Chip_MapCell::create();
    if (!m_pOverlay)
        return;
    m_pOverlay->SetTarget(m_pView, m_pMap);
    m_pOverlay->setTag(getTag());
    m_pOverlay->initWithCell2();
    m_pOverlay->m_pBase = this;
    m_pOverlay->setPosition(getPosition());
    if (getParent())
        getParent()->addChild(m_pOverlay, 3);
}

bool Chip_MapCell::initWithCell2()
{
    m_pRoot = eng::LayoutLoader::createNode(kOverlayLayout);
    if (m_pRoot)
        addChild(m_pRoot);
    // Marks start hidden, and one that the layout lacks stays null, which is why later uses go
    // through SetVisible or a null check.
    auto find = [this](const char* name) {
        eng::Node* node = m_pRoot ? m_pRoot->getChildByName(name) : nullptr;
        SetVisible(node, false);
        return node;
    };
    m_pCross = find("img_cha");
    m_pWaring = find("img_waring");
    m_pMiaoZhun = find("img_miaozhun");
    m_pRed = find("Img_red");
    m_pGreen = find("Img_green");
    m_pSNull = find("img_s_null");
    m_bOverlay = true;
    for (eng::Node* node : {m_pRoot, m_pCross, m_pWaring, m_pMiaoZhun, m_pRed, m_pGreen, m_pSNull})
        RecordLook(node);
    return true;
}

// Keeps a single scale per node, so a layout node is expected to be scaled evenly on both axes.
void Chip_MapCell::RecordLook(eng::Node* node)
{
    if (node)
        m_vcBuiltLooks.push_back({node, node->getOpacity(), node->getScale()});
}

// Pending work is cancelled before the looks are restored; otherwise a delayed hit or clear from
// the previous use could still fire on the fresh square.
void Chip_MapCell::ResetCell()
{
    if (m_pOverlay)
        m_pOverlay->ResetCell();
    unschedule("ShowZero");
    stopAllActions();
    // The effects and splashes the square added to itself.
    if (getChildrenCount() > (m_pRoot ? 1u : 0u))
        for (eng::Node* child : std::vector<eng::Node*>(getChildren().begin(), getChildren().end()))
            if (child != m_pRoot)
                child->removeFromParent();
    // Both effects were among the children just removed; clearing the pointers makes
    // CreateAnimations build new ones.
    m_pFire = nullptr;
    m_pLight = nullptr;
    // Only what changed is set: a set opacity cascades and a set scale redoes the transforms.
    for (const BuiltLook& look : m_vcBuiltLooks) {
        // A fade or pulse still running would overwrite the values set next.
        look.node->stopAllActions();
        if (look.node->getOpacity() != look.opacity)
            look.node->setOpacity(look.opacity);
        if (look.node->getScaleX() != look.scale || look.node->getScaleY() != look.scale)
            look.node->setScale(look.scale);
        // The root holds the floor or the marks and stays visible; the marks themselves go back to
        // hidden.
        if (look.node != m_pRoot)
            look.node->setVisible(false);
    }
}

eng::spine::SkeletonAnimation* Chip_MapCell::NewEffect(int z)
{
    eng::spine::SkeletonAnimation* effect = QZSpineCache::GetInstance()->getSpine(kEffect);
    if (effect)
        addChild(effect, z);
    return effect;
}

// Builds just the effects that are missing, so repeated hits reuse them. Fire sits at z 0 and
// light at z 2, which leaves z 1 for the extra flash of ChainStep.
void Chip_MapCell::CreateAnimations(bool fireFirst)
{
    auto makeFire = [this] {
        if (m_pFire)
            return;
        m_pFire = NewEffect(0);
        if (!m_pFire)
            return;
        m_pFire->setAnimation(0, "fire1", true);
        m_pFire->setPosition(0, 5);
    };
    auto makeLight = [this] {
        if (m_pLight)
            return;
        m_pLight = NewEffect(2);
        if (!m_pLight)
            return;
        m_pLight->setVisible(false);
        m_pLight->setPosition(0, 5);
    };
    if (fireFirst) {
        makeFire();
        makeLight();
    } else {
        makeLight();
        makeFire();
    }
}

// The moment of impact, reached at once or after the delay. It runs on the overlay, so the floor
// has to be faded through m_pBase.
void Chip_MapCell::FlashStep()
{
    if (m_pBase)
        m_pBase->ShowHalfFloorOpacity(0);
    if (m_pLight) {
        m_pLight->setVisible(true);
        m_pLight->setAnimation(0, "fire1_light", false);
    }
    SetVisible(m_pMiaoZhun, false);
}

void Chip_MapCell::ShowBoom(float delay)
{
    if (m_pOverlay) {
        m_pOverlay->ShowBoom(delay);
        return;
    }
    CreateAnimations(true);
    SetVisible(m_pFire, false);
    if (m_pWaring) {
        // Hidden at once even for a delayed hit. The opacity is reset too, since ShowMiaoZhun may
        // have left it at 0 and the mark would come back invisible.
        m_pWaring->setVisible(false);
        m_pWaring->setOpacity(kWaringOpacity);
    }
    if (m_pSNull) {
        m_pSNull->setVisible(false);
        m_pSNull->setOpacity(kSNullOpacity);
    }
    // Without the fire the delayed hit has nothing to wait on; an immediate one still flashes.
    if (!m_pFire) {
        if (delay <= 0)
            FlashStep();
        return;
    }
    // Drops an earlier hit still waiting on the fire, so two delayed hits do not both flash.
    m_pFire->stopAllActions();
    if (delay > 0) {
        m_pFire->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(),
                                                 eng::CallFunc::create([this] { FlashStep(); })));
        return;
    }
    m_pFire->setVisible(true);
    FlashStep();
}

// `length` stays 0 without the light. For a length of 1.2, a delayed chain fades and swells the
// fire within 0.6 seconds, while an immediate one leaves it burning for 1.2 seconds and then fades
// it in 0.2.
void Chip_MapCell::ChainStep(bool delayed)
{
    eng::spine::SkeletonAnimation* extra = NewEffect(1);
    float length = 0;
    if (m_pLight) {
        m_pLight->setAnimation(0, "fire_lianji_light", false);
        m_pLight->setVisible(true);
        length = QZSpineCache::getSpineAniDuration(m_pLight, "fire_lianji_light");
    }
    if (extra)
        extra->setAnimation(0, "fire1_light", false);
    if (!m_pFire)
        return;
    if (delayed)
        m_pFire->runAction(eng::Spawn::create(eng::FadeOut::create(length / 2), eng::ScaleTo::create(length / 2, 1.3f)));
    else
        m_pFire->runAction(eng::Sequence::create(eng::DelayTime::create(length), eng::FadeOut::create(0.2f)));
}

void Chip_MapCell::ShowLianJiBoom(float delay)
{
    if (m_pOverlay) {
        m_pOverlay->ShowLianJiBoom(delay);
        return;
    }
    CreateAnimations(false);
    if (delay > 0) {
        // The light carries the wait, so a delayed chain does nothing when the light could not be
        // made.
        if (m_pLight)
            m_pLight->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                                      eng::CallFunc::create([this] { ChainStep(true); })));
        return;
    }
    ChainStep(false);
}

void Chip_MapCell::HideRadarAndAim()
{
    SetVisible(m_pMiaoZhun, false);
    SetVisible(m_pWaring, false);
    SetVisible(m_pSNull, false);
}

void Chip_MapCell::Splash(const char* animation)
{
    eng::spine::SkeletonAnimation* splash = QZSpineCache::GetInstance()->getSpine(kEffect);
    if (!splash)
        return;
    splash->setAnimation(0, animation, false);
    if (eng::Node* parent = getParent()) {
        // Hung on the parent at z 11, the splash can cover neighbouring squares; the point (0, 13)
        // is therefore carried from this cell's space to the parent's. ResetCell does not reach it
        // there, so it removes itself when its animation ends.
        splash->setPosition(parent->convertToNodeSpace(convertToWorldSpace(eng::Vec2(0, 13))));
        parent->addChild(splash, 11);
    } else {
        splash->setPosition(0, 13);
        addChild(splash, 11);
    }
    const float length = QZSpineCache::getSpineAniDuration(splash, animation);
    splash->runAction(eng::Sequence::create(eng::DelayTime::create(length), eng::RemoveSelf::create()));
}

// Runs on the overlay and then on the base as well, unlike ShowBoom, because ShowHalfOpacity has a
// different end value for each.
void Chip_MapCell::ShowNoThing(float delay)
{
    if (m_pOverlay)
        m_pOverlay->ShowNoThing(delay);
    if (delay > 0) {
        if (m_pCross) {
            // The cross merely carries the timer here; stopping its actions first replaces a miss
            // still waiting. A cell without a cross skips the delayed splash.
            m_pCross->stopAllActions();
            m_pCross->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this] {
                HideRadarAndAim();
                Splash("water");
            })));
        }
    } else {
        Splash("Water");
        HideRadarAndAim();
    }
    ShowHalfOpacity(delay);
}

void Chip_MapCell::ShowMark(eng::Node* image, uint8_t opacity, float delay)
{
    if (!image)
        return;
    image->stopAllActions();
    if (delay > 0) {
        // The zero-length fade sets the opacity before Show, so the mark does not flash up with an
        // old value.
        image->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeTo::create(0, opacity),
                                               eng::Show::create(),
                                               eng::CallFunc::create([this] { SetVisible(m_pMiaoZhun, false); })));
        return;
    }
    image->setOpacity(opacity);
    image->setVisible(true);
    SetVisible(m_pMiaoZhun, false);
}

void Chip_MapCell::ShowWaring(float delay)
{
    if (m_pOverlay) {
        m_pOverlay->ShowWaring(delay);
        return;
    }
    ShowMark(m_pWaring, kWaringOpacity, delay);
}

void Chip_MapCell::ShowSNull(float delay)
{
    if (m_pOverlay) {
        m_pOverlay->ShowSNull(delay);
        return;
    }
    ShowMark(m_pSNull, kSNullOpacity, delay);
}

void Chip_MapCell::ShowHalfOpacity(float delay)
{
    if (!m_pRoot)
        return;
    // The overlay ends fully opaque and the floor nearly transparent. With a delay of 0.5, marks
    // are cleared at 0.5 seconds and the fade is over at 0.75.
    const uint8_t target = m_bOverlay ? 255 : 25;
    auto* sequence = eng::Sequence::create(eng::DelayTime::create(std::max(delay, 0.0f)),
                                           eng::CallFunc::create([this] { ShowZero(0); }),
                                           eng::FadeTo::create(0.25f, target));
    sequence->setTag(kFadeTag);
    // Only the earlier fade is replaced; other actions on the root go on.
    m_pRoot->stopActionByTag(kFadeTag);
    m_pRoot->runAction(sequence);
}

// Returns at once on an overlay, which has no overlay of its own. Unlike ShowHalfOpacity it clears
// no marks, so a hit keeps its fire.
void Chip_MapCell::ShowHalfFloorOpacity(float delay)
{
    if (!m_pOverlay || !m_pRoot)
        return;
    auto* sequence = eng::Sequence::create(eng::DelayTime::create(std::max(delay, 0.0f)), eng::FadeTo::create(0.25f, 25));
    sequence->setTag(kFadeTag);
    m_pRoot->stopActionByTag(kFadeTag);
    m_pRoot->runAction(sequence);
}

void Chip_MapCell::ShowMiaoZhun(bool show)
{
    if (m_pOverlay)
        m_pOverlay->ShowMiaoZhun(show);
    if (m_pMiaoZhun) {
        m_pMiaoZhun->setVisible(show);
        // Stopping the old pulse and resetting the scale keeps repeated calls from stacking pulses
        // or starting from a half-shrunk size.
        m_pMiaoZhun->stopAllActions();
        m_pMiaoZhun->setScale(1);
        // A hidden aim waits at full size; showing it again starts its pulse from there.
        if (show)
            m_pMiaoZhun->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(0.25f, 0.8f), eng::ScaleTo::create(0.25f, 1.0f))));
    }
    // The mark is made transparent, not hidden, so that its visible flag still tells a later call
    // with false to bring it back.
    if (m_pWaring && m_pWaring->isVisible())
        m_pWaring->setOpacity(show ? 0 : kWaringOpacity);
    if (m_pSNull && m_pSNull->isVisible())
        m_pSNull->setOpacity(show ? 0 : kSNullOpacity);
}

// A base cell holds no aim image: false there; its overlay answers for the mark.
bool Chip_MapCell::GetMiaoZhunVisible() const { return m_pMiaoZhun && m_pMiaoZhun->isVisible(); }

// Red and green exclude each other when shown; hiding one does not bring the other back.
void Chip_MapCell::ShowRed(bool show)
{
    if (m_pOverlay)
        m_pOverlay->ShowRed(show);
    SetVisible(m_pRed, show);
    if (show)
        SetVisible(m_pGreen, false);
}

void Chip_MapCell::ShowGreen(bool show)
{
    if (m_pOverlay)
        m_pOverlay->ShowGreen(show);
    if (show)
        SetVisible(m_pRed, false);
    SetVisible(m_pGreen, show);
}

void Chip_MapCell::ShowZero(float delay)
{
    // Each call replaces a clear that is still waiting, so the latest delay counts.
    unschedule("ShowZero");
    if (delay > 0) {
        scheduleOnce([this](float) { ShowZero(0); }, delay, "ShowZero");
        return;
    }
    if (m_pOverlay)
        m_pOverlay->ShowZero(0);
    // Aim, light and root are not in this list and keep their state. The cast gives the list a
    // single element type.
    for (eng::Node* node : {m_pCross, static_cast<eng::Node*>(m_pFire), m_pWaring, m_pSNull, m_pRed, m_pGreen})
        SetVisible(node, false);
}

// Zero until the layout has been built, which for a base happens in onEnter, so sizes should be
// asked for after the cell is in the scene.
eng::Size Chip_MapCell::GetCellSize() const
{
    eng::Node* panel = m_pRoot ? m_pRoot->getChildByName("Panel_1") : nullptr;
    return panel ? panel->getContentSize() : eng::Size();
}

// Relative to the layout root, not to the board; the origin when there is no panel.
eng::Vec2 Chip_MapCell::GetCellPanelPosition() const
{
    eng::Node* panel = m_pRoot ? m_pRoot->getChildByName("Panel_1") : nullptr;
    return panel ? panel->getPosition() : eng::Vec2();
}

} // namespace ns_battle_ship
