#include "games/vudu_plus/VuduPlus_Card.h"

#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/vudu_plus/VuduPlus_CardRule.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_plus {

namespace {

constexpr const char* kGoldSkeleton = "spine/eff_spine_a_card20_jin.skel";
constexpr const char* kGoldAtlas = "spine/eff_spine_a_card20_jin.atlas";

eng::spine::SkeletonAnimation* cachedSpine(const char* name) { return QZSpineCache::GetInstance()->getSpine(name); }

template <typename T> void removeAni(T*& ani)
{
    if (ani)
        ani->removeFromParent();
    ani = nullptr;
}

} // namespace

VuduPlus_Card::VuduPlus_Card(char card)
    : m_cCard(static_cast<signed char>(card)), m_iPicture(PictureNumber(static_cast<signed char>(card)))
{
}

VuduPlus_Card::~VuduPlus_Card() = default;

VuduPlus_Card* VuduPlus_Card::create(char card)
{
    auto* node = new VuduPlus_Card(card);
    node->init();
    node->autorelease();
    return node;
}

int VuduPlus_Card::PictureNumber(signed char card)
{
    if (VuduPlus_CardRule::IsVuduBombCard(card))
        return kBombPicture;
    return VuduPlus_CardRule::IsVuduCard(card) ? kVuduPicture : card;
}

std::string VuduPlus_Card::PictureName(int number) { return "vudu_card_" + std::to_string(number) + ".png"; }

void VuduPlus_Card::onEnter()
{
    eng::Node::onEnter();
    if (m_pButton)
        return;
    const std::string picture = PictureName(m_iPicture);
    m_pButton = eng::ui::Button::create(picture, picture, "", eng::ui::Widget::TextureResType::PLIST);
    m_pButton->setName(kButtonName);
    m_pButton->setZoomScale(0);
    m_pButton->addClickEventListener([this](eng::Ref* sender) { OnClickCard(sender); });
    addChild(m_pButton);
}

void VuduPlus_Card::onExit() { eng::Node::onExit(); }

void VuduPlus_Card::OnClickCard(eng::Ref*)
{
    if (m_bCanSend && m_funcClick)
        m_funcClick();
}

void VuduPlus_Card::SetCanSendState(bool canSend)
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

void VuduPlus_Card::ShowIceEffect(bool show)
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

void VuduPlus_Card::ShowPointAni(float delay)
{
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveBy::create(2.0f / 15, eng::Vec2(0, 15)),
                                    eng::MoveBy::create(0.1f, eng::Vec2(0, -15))));
}

void VuduPlus_Card::ShowPicture(int number)
{
    m_iPicture = number; // a card not yet on screen shows it when it enters
    if (!m_pButton)
        return;
    const std::string picture = PictureName(number);
    m_pButton->loadTextureNormal(picture, eng::ui::Widget::TextureResType::PLIST);
    m_pButton->loadTexturePressed(picture, eng::ui::Widget::TextureResType::PLIST);
}

void VuduPlus_Card::ShowGoldVudu(bool show)
{
    if (!show) {
        ShowPicture(kVuduPicture);
        removeAni(m_pGoldAni);
        return;
    }
    ShowPicture(kGoldVuduPicture);
    if (m_pGoldAni)
        return;
    SkeletonAnimationExtends* gold = SkeletonAnimationExtends::createWithBinaryFile(kGoldSkeleton, kGoldAtlas, 1);
    if (!gold)
        return;
    gold->setName("goldAni");
    addChild(gold);
    gold->setAnimation(0, "tx", false);
    gold->update(0);
    m_pGoldAni = gold;
}

void VuduPlus_Card::ShowMask(bool show)
{
    if (m_pButton)
        m_pButton->setColor(show ? eng::Color3B(158, 158, 158) : eng::Color3B(255, 255, 255));
}

} // namespace ns_vudu_plus
