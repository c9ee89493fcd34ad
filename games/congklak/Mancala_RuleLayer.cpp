/*
 * Shows and hides the rules panel of the game. ShowRuleLayer builds the panel and has loadPageInfo
 * fill a scrolling list with the rule texts; hiding drops the whole tree, so the next showing
 * builds it afresh. Any touch that reaches the layer while the panel is open closes it.
 */
#include "games/congklak/Mancala_RuleLayer.h"

#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/ListView.h"
#include "framework/QZGameText.h"
#include "scene/GameSceneBase.h"

namespace ns_mancala {

namespace {

constexpr int kGameId = 104;
constexpr float kItemHeight = 700;

} // namespace

Mancala_RuleLayer* Mancala_RuleLayer::create() { return eng::createAutoreleased<Mancala_RuleLayer>(); }

Mancala_RuleLayer::~Mancala_RuleLayer() = default;

void Mancala_RuleLayer::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist("CKK_rule.plist");
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
}

void Mancala_RuleLayer::onExit() { TKGameLayer::onExit(); }

// Touches the list takes never get here.
void Mancala_RuleLayer::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*)
{
    if (m_pPanel)
        ShowRuleLayer(false);
}

// Showing twice keeps the panel already there, and hiding without a panel only resets the state.
void Mancala_RuleLayer::ShowRuleLayer(bool show)
{
    if (!show) {
        if (m_pPanel) {
            m_pPanel->removeAllChildren();
            m_pPanel->removeFromParent();
        }
        // The list is a child of the panel and goes with it, so both pointers are cleared
        // together; loadPageInfo would otherwise reuse a list that is gone.
        m_pPanel = nullptr;
        m_pList = nullptr;
        m_bShown = false;
        return;
    }
    m_bShown = true;
    if (m_pPanel)
        return;
    m_pPanel = eng::Scale9Sprite::createWithSpriteFrameName("CKK_rule_bg.png");
    if (!m_pPanel)
        m_pPanel = eng::Scale9Sprite::create();
    m_pPanel->setName(kPanelName);
    m_pPanel->setContentSize(eng::Size(516, 718));
    m_pPanel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const float width = eng::Director::getInstance()->getWinSize().width;
    // Keeps the panel 216 from the right edge up to a width of 1680, then holds it at 1464. A
    // width of 1280 gives 1064, and at 1680 both cases agree, so there is no jump.
    m_pPanel->setPosition(eng::Vec2(width < 1680 ? width - 216 : 1464, 360));
    addChild(m_pPanel);
    eng::Sprite* title = eng::Sprite::createWithSpriteFrameName("CKK_rule_title.png");
    if (!title)
        title = eng::Sprite::create();
    title->setPosition(eng::Vec2(256, 673));
    m_pPanel->addChild(title);
    m_iPage = 0;
    loadPageInfo(0);
}

// Needs the panel and reuses an existing list after emptying it. Only page 0 has content; another
// page leaves the list empty.
void Mancala_RuleLayer::loadPageInfo(int page)
{
    if (!m_pPanel)
        return;
    if (m_pList) {
        m_pList->removeAllItems();
    } else {
        m_pList = eng::ui::ListView::create();
        m_pList->setName("RuleList");
        m_pList->setDirection(eng::ui::ScrollView::Direction::VERTICAL);
        m_pList->setTouchEnabled(true);
        m_pList->setBounceEnabled(true);
        m_pList->setScrollBarEnabled(false);
        m_pList->setContentSize(eng::Size(506, 650));
        m_pList->setAnchorPoint(eng::Vec2(0, 0));
        m_pList->setPosition(eng::Vec2(5, -19));
        m_pPanel->addChild(m_pList);
    }
    if (page != 0)
        return;
    eng::ui::Widget* item = eng::ui::Widget::create();
    item->setContentSize(eng::Size(500, kItemHeight));
    QZGameText::getInstance()->ReadGameText(kGameId, GameSceneBase::m_GlobalGameInfo.iLanguage);
    float y = kItemHeight - 15;
    for (int i = 0; i < kRuleTexts; ++i) {
        const std::string text = QZGameText::getInstance()->GetTextString(kGameId, kFirstRuleText + i);
        eng::Label* paragraph = eng::Label::createWithSystemFont(text, "Arial", 22);
        paragraph->setName("Rule" + std::to_string(i));
        // A height of 0 lets the label wrap at 450 and grow with its text, which gives the height
        // used below.
        paragraph->setDimensions(450, 0);
        paragraph->setColor(eng::Color3B(255, 248, 174));
        paragraph->setAnchorPoint(eng::Vec2(0, 1));
        paragraph->setPosition(eng::Vec2(20, y));
        item->addChild(paragraph);
        // Each paragraph hangs from its top edge, so y moves down by its height: the first starts
        // at 685, and if it is 60 high the next starts at 625.
        y -= paragraph->getContentSize().height;
    }
    m_pList->pushBackCustomItem(item);
}

} // namespace ns_mancala
