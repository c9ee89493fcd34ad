/*
 * Loads the top bar and toggles the score table from its button. The table is created hidden on
 * each entry and dropped on exit; between the two, a click on the full-window mask or a game reset
 * hides it again.
 */
#include "games/ludo/Ludo_Top.h"

#include "engine/2d/Director.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "games/ludo/LudoUi.h"
#include "games/ludo/Ludo_Score.h"

namespace ns_ludo {

namespace {
constexpr float kShowTime = 1.0f / 6.0f;
} // namespace

Ludo_Top::Ludo_Top() : BaseView(false) { init(); }

Ludo_Top::~Ludo_Top() = default;

Ludo_Top* Ludo_Top::create()
{
    auto* top = new Ludo_Top();
    top->autorelease();
    return top;
}

void Ludo_Top::onEnter()
{
    BaseView::onEnter(ViewData());
    loadCsb(kLayout);
    ui::onClick(ui::child(m_pImgLeftTop, "Button_Score"), [this](eng::Ref* sender) { OnClickScore(sender); });
    if (auto* mask = ui::childAs<eng::ui::Widget>(m_pRootNode, "Panel_Mask")) {
        mask->setContentSize(eng::Director::getInstance()->getWinSize());
        mask->setTouchEnabled(true);
        // The mask sees a click anywhere to close the table, but lets the touch through so that
        // the nodes beneath it still react.
        mask->setSwallowTouches(false);
        mask->addClickEventListener([this](eng::Ref* sender) { OnClickHide(sender); });
    }
    m_pScore = Ludo_Score::create();
    m_pScore->setPosition(eng::Vec2(6, -90));
    m_pScore->setVisible(false);
    if (m_pImgLeftTop)
        m_pImgLeftTop->addChild(m_pScore);
    else
        addChild(m_pScore);
}

void Ludo_Top::onExit()
{
    BaseView::onExit(); // removes the layout and the score table
    // The nodes are gone after the base exit, so the pointers are cleared; the null checks in
    // HideScore and UpdateScore then make late calls harmless.
    m_pRootNode = nullptr;
    m_pScore = nullptr;
}

void Ludo_Top::HideScore()
{
    if (m_pScore)
        m_pScore->setVisible(false);
}

void Ludo_Top::UpdateScore()
{
    if (m_pScore)
        m_pScore->UpdateScore();
}

void Ludo_Top::OnClickScore(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (!m_pScore)
        return;
    m_pScore->setVisible(!m_pScore->isVisible());
    // Each click restarts the table small and transparent, so it grows and fades in from the same
    // state every time it is opened.
    m_pScore->setScale(0.15f);
    m_pScore->setOpacity(0);
    // Without the cascade only the node's own opacity would change, and its children would not
    // fade with it.
    m_pScore->setCascadeOpacityEnabled(true);
    m_pScore->runAction(eng::Spawn::create(eng::ScaleTo::create(kShowTime, 1.0f), eng::FadeIn::create(kShowTime)));
}

void Ludo_Top::OnClickHide(eng::Ref*) { HideScore(); }

} // namespace ns_ludo
