/*
 * Builds the task bar's layer and runs its guide, which leads from a tappable task bar through two
 * explanatory panels to the bar shrinking into its place. ShowTaskGuide creates the bar and a dim
 * overlay, and both send their taps to OnClickTaskGuide. There m_iGuideIndex decides what a tap
 * does: 0 waits for the bar, 1 shows the panels, 2 allows going on and 3 is finished.
 */
#include "games/vudu_classic/DevaDariviz_TaskLayer.h"

#include <cstdio>

#include "backend/GameConfModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_common/VuduUiHelpers.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_classic {

namespace ui = ns_vudu_common::ui;

namespace {

constexpr ns_vudu_common::VuduTaskBars::Style kStyle{70, -30, DevaDariviz_TaskLayer::kAniTaskShow,
                                                     DevaDariviz_TaskLayer::kAniTaskComplete, 2};

} // namespace

DevaDariviz_TaskLayer::DevaDariviz_TaskLayer() : VuduTaskBars(kStyle) {}

DevaDariviz_TaskLayer* DevaDariviz_TaskLayer::create()
{
    auto* layer = new DevaDariviz_TaskLayer();
    layer->autorelease();
    return layer;
}

} // namespace ns_vudu_classic

namespace ns_vudu_classic {

namespace {

const eng::Color3B kGuideTitleColour(255, 220, 137);
const eng::Color4B kGuideShadow(171, 44, 44, 255);

eng::Label* guideTitle(const std::string& text)
{
    // Falls back to a system font when the font file cannot be loaded.
    eng::Label* label = eng::Label::createWithTTF(text, "images/arialbd.ttf", 26);
    if (!label)
        label = eng::Label::createWithSystemFont(text, "arial", 26);
    label->setTextColor(eng::Color4B(kGuideTitleColour.r, kGuideTitleColour.g, kGuideTitleColour.b, 255));
    label->enableShadow(kGuideShadow, eng::Size(0, -2));
    return label;
}

SkeletonAnimationExtends* guideSpine(const eng::Vec2& position)
{
    auto* spine = SkeletonAnimationExtends::createWithBinaryFile("lobby/eff_spine_a_Universal.skel",
                                                                 "lobby/eff_spine_a_Universal.atlas", 1, false);
    if (!spine)
        return nullptr;
    spine->setPosition(position);
    spine->setAnimation(0, "appear_down", false);
    // Queued behind the entrance, so "idle" starts looping once "appear_down" has played through.
    spine->addAnimation(0, "idle", true);
    return spine;
}

} // namespace

void DevaDariviz_TaskLayer::ShowTaskGuide()
{
    AddPlist(kGuideSheet);
    if (m_pTaskNode)
        m_pTaskNode->removeFromParent();
    // The text was a child of the removed node, so the old pointers must not survive it.
    m_pTaskText = nullptr;
    m_pTaskBar = nullptr;
    if (m_pGuideLayer)
        m_pGuideLayer->removeFromParent();
    const eng::Vec2 c = Centre();
    m_pTaskNode = eng::Node::create();
    // The bar starts 30 above the centre, rises by 45 and drops by 20, so it comes to rest 55
    // above it.
    m_pTaskNode->setPosition(c + eng::Vec2(0, 30));
    m_pTaskNode->setCascadeOpacityEnabled(true);
    addChild(m_pTaskNode);

    m_pGuideLayer = ui::createDimLayer("guideLayer", 200);
    m_pGuideLayer->addClickEventListener([this](eng::Ref* sender) { OnClickTaskGuide(sender); });
    // The overlay stays hidden behind the bar until the entrance ends, after 2/15 + 1/6 = 0.3
    // seconds. A tap on it does nothing at step 0, because only the button may start the panels.
    m_pGuideLayer->setVisible(false);
    addChild(m_pGuideLayer, -1);

    AddSprite(m_pTaskNode, "agame_task_diban2.png", eng::Vec2(0, 0));
    m_pTaskText = AddText(m_pTaskNode, "Complete the guide", 265, 70, eng::Vec2(-130, 0), -12);
    AddSprite(m_pTaskNode, "agame_jq_icon.png", IconPos(), 0.7f);
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("common_icon_exchange.png")) {
        icon->setName("pSprIcon");
        icon->setPosition(RewardPos());
        m_pTaskNode->addChild(icon);
    }
    const std::string reward = BaseFunc::GetMoneyString(GameConfModel::getInstance()->m_iGuideValue, 3);
    if (eng::Label* label = eng::Label::createWithBitmapFont("font/reward_btn_1.fnt", reward)) {
        label->setName("pLabelReward");
        label->setAdditionalKerning(-5);
        label->setPosition(RewardPos() + eng::Vec2(0, -25));
        m_pTaskNode->addChild(label);
    }
    AudioMgr::getInstance()->playEffect(kStartSound);
    // Opacity cascades from this node, so the icons, texts and finger fade in with it.
    m_pTaskNode->setOpacity(0);
    if (auto* finger = SkeletonAnimationExtends::createWithBinaryFile("lobby/bingo/eff_spine_a_shouzhi.skel",
                                                                      "lobby/bingo/eff_spine_a_shouzhi.atlas", 1, false)) {
        finger->setName("pAniFinger");
        finger->setAnimation(0, "wait", true);
        finger->setVisible(false);
        finger->setPositionX(190);
        m_pTaskNode->addChild(finger);
    }
    auto* button = eng::ui::Button::create("images/null.png");
    // OnClickTaskGuide compares this name; with another one the guide would never leave its first
    // step.
    button->setName("btnGuide");
    button->setScale9Enabled(true);
    button->setContentSize(eng::Size(480, 100));
    button->addClickEventListener([this](eng::Ref* sender) { OnClickTaskGuide(sender); });
    m_pTaskNode->addChild(button);
    m_pTaskNode->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeIn::create(2.0f / 15), eng::MoveBy::create(2.0f / 15, eng::Vec2(0, 45))),
        eng::MoveBy::create(1.0f / 6, eng::Vec2(0, -20)), eng::CallFunc::create([this]() {
            // Looked up again by name because a tap during the entrance may already have removed
            // the finger.
            if (eng::Node* finger = m_pTaskNode ? m_pTaskNode->getChildByName("pAniFinger") : nullptr)
                finger->setVisible(true);
            if (m_pGuideLayer)
                m_pGuideLayer->setVisible(true);
        })));
}

// Adds one panel to m_pGuideLayer, which must exist. `dx` shifts the panel from the overlay's
// centre and `partX` shifts the parts inside it: the right panel's 108 and 200 put its heading 308
// right of the centre, against 313 left for the other panel.
eng::Node* DevaDariviz_TaskLayer::AddGuidePanel(float dx, const char* title, const char* text, float partX, float delay)
{
    const eng::Size size = m_pGuideLayer->getContentSize();
    eng::Node* panel = eng::Node::create();
    panel->setPosition(eng::Vec2(size.width / 2 + dx, size.height / 2));
    // Lets whatever the caller adds to the returned panel fade in with it.
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(0);
    m_pGuideLayer->addChild(panel);
    if (SkeletonAnimationExtends* spine = guideSpine(eng::Vec2(partX, 19)))
        panel->addChild(spine);
    eng::Label* heading = guideTitle(title);
    heading->setPosition(eng::Vec2(partX, 166));
    panel->addChild(heading);
    eng::Label* body = eng::Label::createWithSystemFont(text, "arial", 26, eng::Size::ZERO, eng::TextHAlignment::CENTER);
    body->setPosition(eng::Vec2(partX, -130));
    panel->addChild(body);
    // Without a delay the panel fades in over 1/3 second; with one it waits, then takes 1/6
    // second.
    if (delay > 0)
        panel->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeIn::create(1.0f / 6)));
    else
        panel->runAction(eng::FadeIn::create(1.0f / 3));
    return panel;
}

void DevaDariviz_TaskLayer::OnClickTaskGuide(eng::Ref* sender)
{
    char line[64];
    std::snprintf(line, sizeof(line), "OnClickTaskGuide m_iGuideIndex [%d]", m_iGuideIndex);
    FormatLog(line);
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (m_iGuideIndex == 0 && node && node->getName() == "btnGuide" && m_pGuideLayer && m_pTaskNode) {
        if (eng::Node* finger = m_pTaskNode->getChildByName("pAniFinger"))
            finger->removeFromParent();
        // Only hidden, since the last step shows the bar again.
        m_pTaskNode->setVisible(false);
        m_pGuideLayer->setVisible(true);
        // Lifts the overlay from behind the bar to the front.
        m_pGuideLayer->setLocalZOrder(1);
        // Otherwise the overlay's opacity of 200 would also dim the panels on it.
        m_pGuideLayer->setCascadeOpacityEnabled(false);
        m_pGuideLayer->setOpacity(200);
        const eng::Size size = m_pGuideLayer->getContentSize();
        const eng::Vec2 middle(size.width / 2, size.height / 2);

        eng::Node* left = AddGuidePanel(-313, "GET VOUCHERS", "Get vouchers by completing \ngame missions", 0, 0);
        AddSprite(left, "common_icon_exchange2.png", eng::Vec2(0, 19));

        if (eng::Sprite* title = eng::Sprite::createWithSpriteFrameName("lobby_gw_guide_title2.png")) {
            title->setPosition(middle + eng::Vec2(0, 250));
            title->setOpacity(0);
            title->runAction(eng::FadeIn::create(1.0f / 6));
            m_pGuideLayer->addChild(title);
        }

        eng::Node* right = AddGuidePanel(108, "COMPLETE WITHDRAW", "Collect enough vouchers to \ncomplete the withdrawal", 200, 1);
        // At -108 in a panel shifted by 108, the arrow sits at the centre of the overlay, between
        // the two panels.
        AddSprite(right, "lobby_gw_guide_arrow2.png", eng::Vec2(-108, 0));
        if (eng::Sprite* airtime = eng::Sprite::createWithSpriteFrameName("lobby_gw_guide_airtime.png")) {
            airtime->setPosition(eng::Vec2(200, 19));
            airtime->setScale(0.62f);
            if (eng::Label* amount = eng::Label::createWithBitmapFont("images/lobby_font/icon_phonecard_num.fnt", "@2000")) {
                amount->setPosition(eng::Vec2(165, 146));
                airtime->addChild(amount);
            }
            right->addChild(airtime);
        }
        AddSprite(right, "lobby_gw_guide_free.png", eng::Vec2(307, 85));

        // An empty sprite stands in for a missing image, because this node's action is what moves
        // the guide to step 2. Without it the guide would stop at step 1.
        eng::Sprite* next = eng::Sprite::createWithSpriteFrameName("common_continue.png");
        if (!next)
            next = eng::Sprite::create();
        next->setName("guideContinue");
        next->setPosition(middle + eng::Vec2(0, -237));
        next->setOpacity(0);
        // Taps in the first 5 + 1/6 seconds find step 1 and are ignored, which gives the player
        // time to read.
        next->runAction(eng::Sequence::create(eng::DelayTime::create(5), eng::FadeIn::create(1.0f / 6),
                                              eng::CallFunc::create([this]() { m_iGuideIndex = 2; })));
        m_pGuideLayer->addChild(next);
        m_iGuideIndex = 1;
        return;
    }
    // From here a tap anywhere on the overlay goes on; the sender is not checked.
    if (m_iGuideIndex == 2 && m_pTaskNode) {
        m_pTaskNode->setVisible(true);
        if (m_pGuideLayer) {
            // The overlay may be the sender: it goes once the tap is handled.
            m_pGuideLayer->retain();
            m_pGuideLayer->removeFromParent();
            m_pGuideLayer->autorelease();
        }
        m_pGuideLayer = nullptr;
        // Ends what may be left of the entrance, whose moves would disturb the one below; the
        // opacity is then set in full in case the fade was cut short.
        m_pTaskNode->stopAllActions();
        m_pTaskNode->setOpacity(255);
        // Within 0.4 seconds the bar shrinks to 0.7 and moves to its column, 310 above the centre.
        m_pTaskNode->runAction(eng::Spawn::create(
            eng::EaseIn::create(eng::ScaleTo::create(0.4f, 0.7f), 3),
            eng::EaseIn::create(eng::MoveTo::create(0.4f, eng::Vec2(ColumnX(), Centre().y + 310)), 3)));
        // No branch handles step 3, so further taps do nothing. The callback is told at once,
        // while the bar is still moving.
        m_iGuideIndex = 3;
        if (m_pCallBack)
            m_pCallBack->CallBackGameAni(kAniTaskGuide, 0);
    }
}

} // namespace ns_vudu_classic
