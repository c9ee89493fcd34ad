/*
 * Shows one hand card as a button whose click runs m_funcClick while the card may be played. The
 * button is made on the first enter, while the hint and ice skeletons come and go with
 * SetCanSendState and ShowIceEffect, their pointers being null whenever they are off.
 */
#include "games/vudu_common/VuduCardWidget.h"

#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/vudu_common/VuduDrawHelpers.h"

namespace ns_vudu_common {

VuduCardWidget::VuduCardWidget(char card) : m_cCard(static_cast<signed char>(card)) {}

VuduCardWidget::~VuduCardWidget() = default;

void VuduCardWidget::onEnter()
{
    eng::Node::onEnter();
    if (m_pButton)
        return;
    // ButtonPicture is pure virtual, so it is asked for here and not in the constructor, where the
    // derived class does not exist yet.
    const std::string picture = ButtonPicture();
    m_pButton = eng::ui::Button::create(picture, picture, "", eng::ui::Widget::TextureResType::PLIST);
    m_pButton->setName(kButtonName);
    m_pButton->setZoomScale(0);
    m_pButton->addClickEventListener([this](eng::Ref* sender) { OnClickCard(sender); });
    addChild(m_pButton);
}

void VuduCardWidget::onExit() { eng::Node::onExit(); }

void VuduCardWidget::OnClickCard(eng::Ref*)
{
    if (m_bCanSend && m_funcClick)
        m_funcClick();
}

void VuduCardWidget::SetCanSendState(bool canSend)
{
    m_bCanSend = canSend;
    if (canSend) {
        // The height is set and not added, so repeated calls do not lift the card further.
        setPositionY(kLiftY);
        if (!m_pHintAni && (m_pHintAni = cachedSpine("spine/eff_spine_a_hint"))) {
            addChild(m_pHintAni);
            m_pHintAni->setAnimation(0, "kuang3", true);
            m_pHintAni->update(0);
        }
    } else {
        setPositionY(0);
        removeNode(m_pHintAni);
    }
    // Either state ends the ice effect, so ShowIceEffect(true) has to come after this call to
    // last.
    removeNode(m_pIceAni);
}

void VuduCardWidget::ShowIceEffect(bool show)
{
    if (!show) {
        removeNode(m_pIceAni);
        return;
    }
    if (m_pIceAni || !(m_pIceAni = cachedSpine("spine/eff_spine_a_pai1")))
        return;
    addChild(m_pIceAni);
    m_pIceAni->setAnimation(0, "pai_tx", false);
    m_pIceAni->addAnimation(0, "pai_tx_loop", true);
    m_pIceAni->update(0);
}

void VuduCardWidget::ShowPointAni(float delay)
{
    // Both moves are relative and cancel out: a lifted card goes from 15 to 30 and back to 15.
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveBy::create(2.0f / 15, eng::Vec2(0, 15)),
                                    eng::MoveBy::create(0.1f, eng::Vec2(0, -15))));
}

} // namespace ns_vudu_common
