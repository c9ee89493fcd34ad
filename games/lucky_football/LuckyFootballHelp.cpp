/*
 * Builds the rules window when it enters the scene and animates it on request. Entry creates a
 * dimmer and a content node that carries the background, title, scrolling picture and close
 * button; exit forgets them so that the next entry starts afresh. ShowRuleLayer works on these
 * nodes, so it has an effect only between the two. Closing is left to whoever listens for the
 * close event.
 */
#include "games/lucky_football/LuckyFootballHelp.h"

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace ns_lucky_football {

namespace {
using Res = eng::ui::Widget::TextureResType;
constexpr const char* kRulesPicture = "images/lobby_help/football_rules.png";
} // namespace

LuckyFootballHelp::LuckyFootballHelp() : TKGameLayer(nullptr)
{
    eng::log("LuckyFootballHelp +++++++++++++++++++++++++++++++++++++++++++++");
}

LuckyFootballHelp::~LuckyFootballHelp() { eng::log("LuckyFootballHelp ------------------------------------------------"); }

LuckyFootballHelp* LuckyFootballHelp::create()
{
    auto* help = new LuckyFootballHelp();
    help->init();
    help->autorelease();
    return help;
}

void LuckyFootballHelp::onEnter()
{
    AddPlist("images/lobby_rule.plist");
    TKGameLayer::onEnter();
    // Content that is still there is kept, so nothing is added twice.
    if (m_pContentNode)
        return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_pContentNode = eng::Node::create();
    m_pContentNode->setName("contentNode");
    m_pContentNode->setPosition(eng::Vec2(window.width / 2, window.height / 2));
    // Lets the fade in ShowRuleLayer, which runs on this node alone, reach the background, title,
    // list and button.
    m_pContentNode->setCascadeOpacityEnabled(true);
    addChild(m_pContentNode);

    m_pMaskLayout = eng::ui::Layout::create();
    m_pMaskLayout->setName("maskLayout");
    m_pMaskLayout->setContentSize(window);
    m_pMaskLayout->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    m_pMaskLayout->setBackGroundColor(eng::Color3B(0, 0, 0));
    m_pMaskLayout->setBackGroundColorOpacity(180);
    m_pMaskLayout->setTouchEnabled(true);
    // The dimmer covers the whole window and swallows touches, which keeps them from the nodes
    // beneath it.
    m_pMaskLayout->setSwallowTouches(true);
    // The order of -1 keeps the dimmer behind the content, although it is added later.
    addChild(m_pMaskLayout, -1);
    m_pMaskLayout->setOpacity(kDimOpacity);

    if (eng::Sprite* background = eng::Sprite::create("images/lobby_common/common_bg_M.png"))
        m_pContentNode->addChild(background);
    if (eng::Sprite* title = eng::Sprite::create("images/lobby_help/rules_title.png")) {
        title->setPosition(eng::Vec2(-188, 246));
        m_pContentNode->addChild(title);
    }
    m_pRuleList = eng::ui::ListView::create();
    m_pRuleList->setName("ruleList");
    m_pRuleList->setDirection(eng::ui::ScrollView::Direction::VERTICAL);
    m_pRuleList->setTouchEnabled(true);
    m_pRuleList->setBounceEnabled(true);
    m_pRuleList->setContentSize(eng::Size(776, 433));
    m_pRuleList->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Centred 20 below the middle, the 433 high list runs from -236.5 to 196.5, below the centres
    // of the title (246) and the close button (250).
    m_pRuleList->setPosition(eng::Vec2(0, -20));
    m_pRuleList->setScrollBarEnabled(false);
    eng::ui::ImageView* rules = eng::ui::ImageView::create(kRulesPicture);
    eng::ui::Layout* item = eng::ui::Layout::create();
    item->setName("ruleItem");
    // The item takes the picture's size, so the list scrolls over its full height. A 700 by 900
    // picture is then placed at (350, 450), the item's middle.
    item->setContentSize(rules->getContentSize());
    rules->setPosition(eng::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
    item->addChild(rules);
    m_pRuleList->pushBackCustomItem(item);
    m_pContentNode->addChild(m_pRuleList);
    eng::ui::Button* close = eng::ui::Button::create("common_close_02.png", "", "", Res::PLIST);
    close->setName("btnRuleClose");
    close->setPosition(eng::Vec2(410, 250));
    close->addClickEventListener([this](eng::Ref*) { OnClose(); });
    m_pContentNode->addChild(close);
    m_pRuleList->jumpToTop();
}

void LuckyFootballHelp::onExit()
{
    TKGameLayer::onExit(); // removes the content and the mask: the next entry builds them again
    // The null pointer is what makes onEnter build again, and it turns ShowRuleLayer into a no-op
    // meanwhile.
    m_pContentNode = nullptr;
    m_pMaskLayout = nullptr;
    m_pRuleList = nullptr;
}

void LuckyFootballHelp::ShowRuleLayer()
{
    if (m_pMaskLayout) {
        // A call during a running fade stops it first, so two fades never compete for the opacity.
        m_pMaskLayout->stopAllActions();
        m_pMaskLayout->setOpacity(0);
        m_pMaskLayout->runAction(eng::FadeTo::create(kFadeTime, kDimOpacity));
    }
    if (m_pContentNode) {
        m_pContentNode->stopAllActions();
        m_pContentNode->setOpacity(0);
        m_pContentNode->setScale(0.7f);
        // Grows from 0.7 to 1.05 while fading in for 1/6 s, then settles to 1.0 in 0.1 s, about
        // 0.27 s in all.
        m_pContentNode->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::FadeIn::create(kFadeTime), eng::ScaleTo::create(kFadeTime, 1.05f)),
            eng::ScaleTo::create(0.1f, 1.0f)));
    }
    if (m_pRuleList)
        m_pRuleList->jumpToTop();
}

// Only sends the event; the window does not remove itself here.
void LuckyFootballHelp::OnClose()
{
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_LF_CLOSE_RULE_LAYER");
}

} // namespace ns_lucky_football
