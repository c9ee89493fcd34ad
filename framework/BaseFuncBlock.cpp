// Blocking overlay and node animations of BaseFunc.
#include <cmath>
#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Scene.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"

const std::vector<std::string> BaseFunc::m_vecSentences = {
    "Don't go away. Good luck is coming your way.",
    "No matter how full the river is, it still wants to grow.",
    "To do the right thing, any time is a good time.",
    "If your dream is still standing, then no one can make you fall.",
    "Where there is love, there is no darkness.",
    "Gold should be sold to the one who knows the value of it.",
    "Speak softly and carry a big stick; you will go far.",
    "To get lost is to learn the way.",
    "Be strong and let your heart take courage.",
    "Hold on and something good will be waiting for you.",
};

namespace {
constexpr int kBlockZOrder = 1000;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// A scene slot, when filled, decides alone: if it returns null, the running scene is not tried and
// BlockUI shows nothing.
eng::Node* sceneNode()
{
    const BaseFuncServices& slots = BaseFunc::getServices();
    if (slots.getSceneNode)
        return slots.getSceneNode();
    return eng::Director::getInstance()->getRunningScene();
}

// `text` becomes tip + "..." + count, in the room it has once it has been written.
void writeTipText(std::string& text, const std::string& tip, int count)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", count);
    // Reserves for the longest possible number, so a text object that is reused for the same tip
    // need not grow again as the count changes.
    text.reserve(tip.size() + 3 + sizeof number);
    text.assign(tip).append("...").append(number);
}

std::string tipText(const std::string& tip, int count)
{
    std::string text;
    writeTipText(text, tip, count);
    return text;
}

// The animation is optional: if the skeleton cannot be created, the overlay still blocks touches
// and shows its tip.
void addWaitAnimation(eng::Node* overlay, const eng::Vec2& centre)
{
    auto* skeleton = eng::spine::SkeletonAnimation::createWithBinaryFile(
        "lobby/eff_spine_a_jiazai.skel", "lobby/eff_spine_a_jiazai.atlas", 1.0f);
    if (!skeleton)
        return;
    skeleton->setAnimation(0, "wait", true);
    skeleton->update(0);
    skeleton->setPosition(centre);
    overlay->addChild(skeleton);
}
} // namespace

// Builds a window-sized, touch-catching overlay with a tip and two timers: one on the label that
// counts down each second, one on the overlay that removes it through BlockTimeOut. m_pBlockLayer
// marks the blocking state and is set only once the overlay is complete.
void BaseFunc::BlockUI(float seconds)
{
    char line[64];
    std::snprintf(line, sizeof line, "BlockUI=%f", seconds);
    FormatLog(line);
    // A second call neither extends nor shortens the running block, and its countdown goes on
    // untouched.
    if (m_pBlockLayer) {
        FormatLog("Blocking, return");
        return;
    }
    eng::Node* parent = sceneNode();
    if (!parent)
        return;
    // The fraction is dropped for the display only: 5.5 starts the count at 5, while the overlay
    // stays for the full 5.5 seconds.
    m_iBlockCountdown = static_cast<int>(seconds);
    const eng::Size size = winSize();
    // The overlay has the size of the window, so this point serves both as its place on the screen
    // and as the centre for its children.
    const eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);

    auto* overlay = eng::ui::ImageView::create("images/bg.png");
    overlay->setScale9Enabled(true);
    overlay->setContentSize(size);
    overlay->setPosition(centre);
    overlay->setTouchEnabled(true);
    addWaitAnimation(overlay, centre);

    // The cast to an unsigned type comes before the remainder, so the index stays within the list
    // whatever the sign of the random number.
    const std::string tip = m_vecSentences[static_cast<std::size_t>(eng::crand()) % m_vecSentences.size()];
    auto* label = eng::Label::createWithSystemFont(tipText(tip, m_iBlockCountdown), "Arial", 30);
    // Short tips keep their natural width; longer ones are held to the window width less 20 and
    // wrap, as the height of 0 leaves the number of lines open.
    const float width = std::min(size.width - 20, label->getContentSize().width);
    label->setDimensions(width, 0);
    label->setMaxLineWidth(width);
    label->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    label->setPosition(centre.x, centre.y - 70);
    overlay->addChild(label);
    // The lambda owns copies of the tip and of a text buffer, because it runs long after this
    // function has returned; it is mutable so that the buffer can be reused on each tick.
    label->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(1.0f), eng::CallFunc::create([this, label, tip, text = std::string()]() mutable {
            if (m_iBlockCountdown < 0)
                return;
            --m_iBlockCountdown;
            writeTipText(text, tip, m_iBlockCountdown);
            label->setString(text);
        }))));
    overlay->runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                             eng::CallFuncN::create([this](eng::Node* node) { BlockTimeOut(node); })));
    // This extra reference keeps m_pBlockLayer valid even if the parent scene drops its children
    // first. The release in unBlockUI balances it.
    overlay->retain();
    m_pBlockLayer = overlay;
    parent->addChild(overlay, kBlockZOrder);
}

void BaseFunc::unBlockUI()
{
    FormatLog("unBlockUI");
    if (!m_pBlockLayer)
        return;
    eng::Node* overlay = m_pBlockLayer;
    // The member is cleared before the overlay is taken down, so a nested call to unBlockUI
    // returns early and cannot release it twice. The local pointer carries the work on, and the
    // release comes last because the overlay may be destroyed by it.
    m_pBlockLayer = nullptr;
    overlay->stopAllActions();
    overlay->removeFromParent();
    overlay->release();
}

void BaseFunc::BlockTimeOut(eng::Node*)
{
    FormatLog("Block TimeOut!");
    unBlockUI();
}

// A negative startScale leaves the node's present scale as the starting point. A null node costs
// no waiting time, hence the 0.
float BaseFunc::DoPopAni(eng::Node* node, float startScale, bool overshoot)
{
    if (!node)
        return 0;
    if (startScale >= 0)
        node->setScale(startScale);
    // The node stays hidden until the Show action 0.015 seconds later, so the pop starts from an
    // unseen node.
    node->setVisible(false);
    if (overshoot) {
        node->runAction(eng::Sequence::create(eng::DelayTime::create(0.015f), eng::Show::create(),
                                              eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.15f, 1.0f)));
        // Shorter than the animation, which takes 0.015 + 0.2 + 0.15 = 0.365 seconds, so the
        // caller's next step overlaps the settling back to 1.0.
        return 0.285f;
    }
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.015f), eng::Show::create(),
                                          eng::ScaleTo::create(0.2f, 1.0f)));
    // Here too the caller goes on early: the sequence lasts 0.215 seconds.
    return 0.165f;
}

namespace {
// One round is eight moves of 1/30 second, about 0.27 seconds, and returns to the centre after
// every swing. The targets are absolute positions, so repeated rounds do not drift.
eng::FiniteTimeAction* shakeMoves(const eng::Vec2& centre, float amplitude, unsigned times)
{
    const float step = 1.0f / 30.0f;
    const eng::Vec2 offsets[] = {{-amplitude, 4}, {0, 0}, {amplitude, -4}, {0, 0},
                                 {-amplitude, -4}, {0, 0}, {amplitude, 4}, {0, 0}};
    std::vector<eng::FiniteTimeAction*> moves;
    for (const eng::Vec2& offset : offsets)
        moves.push_back(eng::MoveTo::create(step, centre + offset));
    return eng::Repeat::create(eng::Sequence::createWithList(moves), times);
}

eng::FiniteTimeAction* shakePulse(bool light)
{
    const float step = 1.0f / 30.0f;
    if (light)
        return eng::Sequence::create(eng::ScaleTo::create(step, 1.02f), eng::DelayTime::create(step),
                                     eng::ScaleTo::create(0.1f, 1.0f));
    // The strong pulse holds its size for 22 steps; with one step up and one down that makes 24,
    // the length of three rounds of eight moves.
    return eng::Sequence::create(eng::ScaleTo::create(step, 1.1f), eng::DelayTime::create(22 * step),
                                 eng::ScaleTo::create(step, 1.0f));
}
} // namespace

// Moves the anchor to the middle for the time of the shake, so that the pulse scales the node
// around its centre, then puts anchor and position back.
void BaseFunc::PlayShakeScreen(eng::Node* node, int kind, bool vibrate)
{
    FormatLog("PlayShakeScreen");
    if (!node)
        return;
    const bool light = kind == 1;
    const eng::Vec2 anchor = node->getAnchorPoint();
    const eng::Vec2 position = node->getPosition();
    const eng::Size size = node->getContentSize();
    // Finds where the middle of the node lies now, so the anchor change causes no jump. With
    // anchor (0, 0), position (100, 50) and size 200 by 100 the centre is (200, 100).
    const eng::Vec2 centre(position.x + (0.5f - anchor.x) * size.width, position.y + (0.5f - anchor.y) * size.height);
    node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    node->setPosition(centre);

    // Anchor and position are captured by value because the callback runs after this function has
    // ended.
    auto* restore = eng::CallFuncN::create([anchor, position](eng::Node* target) {
        target->stopAllActions();
        target->setAnchorPoint(anchor);
        target->setPosition(position);
    });
    // Clears every action on the node, including ones started elsewhere, so that no other movement
    // competes with the shake.
    node->stopAllActions();
    node->runAction(eng::Sequence::create(shakeMoves(centre, light ? 4.0f : 8.0f, light ? 1 : 3), restore));
    node->runAction(shakePulse(light));
    const BaseFuncServices& slots = getServices();
    if (vibrate && AudioMgr::getInstance()->m_iVibrationFlag == 1 && slots.vibrator)
        slots.vibrator(light ? 300 : 500);
}

eng::ui::Layout* BaseFunc::createColorSprite(const eng::Color4B& color) { return createColorSprite(color, winSize()); }

eng::ui::Layout* BaseFunc::createColorSprite(const eng::Color4B& color, const eng::Size& size)
{
    auto* layout = eng::ui::Layout::create();
    layout->setContentSize(size);
    layout->setAnchorPoint(eng::Vec2(0, 0));
    layout->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(eng::Color3B(color.r, color.g, color.b));
    layout->setBackGroundColorOpacity(color.a);
    return layout;
}

// Without a node the layer is returned unattached, and the caller has to add it to the scene.
eng::ui::Layout* BaseFunc::AddBgLayerColor(eng::Node* node, int opacity, float fadeTime)
{
    // Clamped before narrowing to a byte: 300 becomes 255 and not 44, and a negative value becomes
    // 0.
    const uint8_t alpha = static_cast<uint8_t>(std::max(0, std::min(255, opacity)));
    auto* layer = createColorSprite(eng::Color4B(0, 0, 0, alpha));
    layer->setName("shadowLayer");
    if (node) {
        // The layer's anchor is its lower left corner, so placing it at the window origin,
        // converted to the node's own space, lines it up with the window wherever the node stands.
        layer->setPosition(node->convertToNodeSpace(eng::Vec2(0, 0)));
        node->addChild(layer, -100);
    }
    if (fadeTime > 0) {
        layer->setOpacity(0);
        layer->runAction(eng::FadeTo::create(fadeTime, alpha));
    }
    return layer;
}

void BaseFunc::SetGlobalZOrder(eng::Node* node, int order, bool recursive)
{
    if (!node)
        return;
    node->setGlobalZOrder(static_cast<float>(order));
    // A button's state pictures and title get the order even when recursive is false. Null
    // renderers are caught by the check at the top.
    if (auto* button = dynamic_cast<eng::ui::Button*>(node)) {
        SetGlobalZOrder(button->getRendererNormal(), order, recursive);
        SetGlobalZOrder(button->getRendererClicked(), order, recursive);
        SetGlobalZOrder(button->getRendererDisabled(), order, recursive);
        SetGlobalZOrder(button->getTitleRenderer(), order, recursive);
    }
    if (!recursive)
        return;
    // Iterates over a copy of the child list, not the node's own container.
    const auto children = node->getChildren();
    for (eng::Node* child : children)
        SetGlobalZOrder(child, order, true);
}

float BaseFunc::GetDistance(const eng::Vec2& first, const eng::Vec2& second)
{
    return std::hypot(first.x - second.x, first.y - second.y);
}
