/*
 * Points the player at the lobby's exchange button by drawing a tappable copy of it over the
 * backdrop. The copy cannot be built in the constructor, since its place is known only once the
 * owner passes a world position to SetExchangeNodePos. Whether the lobby is notified on closing
 * depends on which of the two click handlers ends the guide.
 */
#include "lobby/shell/LobbyGuideGWExchange.h"

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
const eng::Size kButtonSize(80, 80);
const eng::Size kBubbleSize(336, 96);
const eng::Color4B kTipColor(40, 38, 127, 255);

eng::Node* tipBubble()
{
    eng::Scale9Sprite* bubble = eng::Scale9Sprite::createWithSpriteFrameName("common_tip_bg2.png", eng::Rect(21, 21, 1, 1));
    if (!bubble)
        bubble = eng::Scale9Sprite::create(); // the frame is missing: the tip still shows
    bubble->setScale9Enabled(true);
    bubble->setContentSize(kBubbleSize);
    bubble->setName("tipBubble");

    eng::Label* label = eng::Label::createWithSystemFont(LobbyGWExchangeGuideLayer::kTipText, "arial", 26);
    label->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    label->setTextColor(kTipColor);
    label->setPosition(168, 52);
    label->setName("tipText");
    bubble->addChild(label);
    if (eng::Sprite* arrow = eng::Sprite::createWithSpriteFrameName("common_tip_arrow2.png")) {
        arrow->setRotation(90);
        arrow->setPosition(168, 100.7f);
        bubble->addChild(arrow);
    }
    // Each round moves up 5 and down 5 within one second, so the bubble bobs without drifting from
    // its place.
    bubble->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.5f, eng::Vec2(0, 5)), eng::MoveBy::create(0.5f, eng::Vec2(0, -5)))));
    return bubble;
}
} // namespace

LobbyGWExchangeGuideLayer::LobbyGWExchangeGuideLayer() : BasePopView(false)
{
    init();
    m_bAnimated = false;
    m_bNotifyLobbyOnClose = true;
    ShowSplash(true);
}

LobbyGWExchangeGuideLayer::~LobbyGWExchangeGuideLayer() = default;

void LobbyGWExchangeGuideLayer::FormatLog(const std::string& text)
{
    LobbyFormatLog("views", GetLogClassName(), text);
}

void LobbyGWExchangeGuideLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    ShowSplash(true);
    m_pSplash->addClickEventListener([this](eng::Ref* sender) { OnClickClose(sender); });
}

// Does nothing before the content node exists or once the button has been built, so a repeated
// call neither moves nor doubles it.
void LobbyGWExchangeGuideLayer::SetExchangeNodePos(const eng::Vec2& world)
{
    if (!m_pContentNode || m_pButton)
        return;
    m_pButton = eng::ui::Button::create(kButtonPicture);
    m_pButton->setName("btnExchange");
    m_pButton->setScale9Enabled(true);
    m_pButton->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_pButton->SetScaleBtnNode(true);
    m_pButton->setContentSize(kButtonSize);
    // Button and bubble are children of the content node, so the world point is converted into
    // that node's space once and used for both.
    const eng::Vec2 at = m_pContentNode->convertToNodeSpace(world);
    m_pButton->setPosition(at);
    m_pButton->addClickEventListener([this](eng::Ref* sender) { OnClickExchange(sender); });
    m_pContentNode->addChild(m_pButton);

    if (eng::Sprite* picture = eng::Sprite::create(kExchangePicture)) {
        picture->setPosition(40, 15);
        m_pButton->addChild(picture);
    }
    if (auto* glow = SkeletonAnimationExtends::createWithBinaryFile("lobby/icon/eff_spine_a_exchange.skel",
                                                                   "lobby/icon/eff_spine_a_exchange.atlas")) {
        glow->setPosition(40, 42);
        glow->setAnimation(0, "exchange", true);
        // The negative order draws the glow behind the exchange picture.
        m_pButton->addChild(glow, -1);
    }
    m_pBubble = tipBubble();
    m_pBubble->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The bubble's centre lies 100 below the button's. For a button at height 200, its lower edge
    // is at 160 and the bubble's upper edge at 148, with the arrow centred between them at about
    // 152.7.
    m_pBubble->setPosition(at + eng::Vec2(0, -100));
    m_pContentNode->addChild(m_pBubble);
}

void LobbyGWExchangeGuideLayer::OnClickExchange(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    OpenExchangePage(m_pWebViewDelegate);
    // Cleared before closing, because the constructor set it to true and closing would otherwise
    // continue the pop-up chain behind the exchange page.
    m_bNotifyLobbyOnClose = false;
    CloseLayer(false);
}

void LobbyGWExchangeGuideLayer::OnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    CloseLayer(false);
}
