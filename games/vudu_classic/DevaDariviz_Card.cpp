#include "games/vudu_classic/DevaDariviz_Card.h"

#include <algorithm>
#include <string>

#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "scene/QZSpineCache.h"

namespace ns_vudu_classic {

namespace {
eng::spine::SkeletonAnimation* cachedSpine(const char* name)
{
    return QZSpineCache::GetInstance()->getSpine(name);
}

void removeAni(eng::spine::SkeletonAnimation*& ani)
{
    if (ani)
        ani->removeFromParent();
    ani = nullptr;
}
} // namespace

DevaDariviz_Card::DevaDariviz_Card(char card) : m_cCard(static_cast<signed char>(card)) {}

DevaDariviz_Card::~DevaDariviz_Card() = default;

DevaDariviz_Card* DevaDariviz_Card::create(char card)
{
    auto* node = new DevaDariviz_Card(card);
    node->init();
    node->autorelease();
    return node;
}

std::string DevaDariviz_Card::PictureName(signed char card)
{
    const int shown = std::min<int>(card, kFirstVuduCard);
    return "vudu_card_" + std::to_string(shown) + ".png";
}

void DevaDariviz_Card::onEnter()
{
    eng::Node::onEnter();
    if (getChildByName(kButtonName))
        return;
    const std::string picture = PictureName(m_cCard);
    auto* button = eng::ui::Button::create(picture, picture, "", eng::ui::Widget::TextureResType::PLIST);
    button->setName(kButtonName);
    button->setZoomScale(0);
    button->addClickEventListener([this](eng::Ref* sender) { OnClickCard(sender); });
    addChild(button);
}

void DevaDariviz_Card::onExit() { eng::Node::onExit(); }

void DevaDariviz_Card::OnClickCard(eng::Ref*)
{
    if (m_bCanSend && m_funcClick)
        m_funcClick();
}

void DevaDariviz_Card::SetCanSendState(bool canSend)
{
    m_bCanSend = canSend;
    if (canSend) {
        setPositionY(kLiftY);
        if (!m_pHintAni && (m_pHintAni = cachedSpine("spine/eff_spine_a_hint"))) {
            addChild(m_pHintAni);
            m_pHintAni->setAnimation(0, "kuang3", true);
            m_pHintAni->update(0);
        }
    } else {
        setPositionY(0);
        removeAni(m_pHintAni);
    }
    removeAni(m_pIceAni);
}

void DevaDariviz_Card::ShowIceEffect(bool show)
{
    if (!show) {
        removeAni(m_pIceAni);
        return;
    }
    if (m_pIceAni || !(m_pIceAni = cachedSpine("spine/eff_spine_a_pai1")))
        return;
    addChild(m_pIceAni);
    m_pIceAni->setAnimation(0, "pai_tx", false);
    m_pIceAni->addAnimation(0, "pai_tx_loop", true);
    m_pIceAni->update(0);
}

void DevaDariviz_Card::ShowPointAni(float delay)
{
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveBy::create(2.0f / 15, eng::Vec2(0, 15)),
                                    eng::MoveBy::create(0.1f, eng::Vec2(0, -15))));
}

} // namespace ns_vudu_classic
