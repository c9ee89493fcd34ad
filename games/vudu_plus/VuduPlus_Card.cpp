/*
 * Maps a card byte to a picture number and keeps the card's button in step with it. Picture
 * changes go through ShowPicture, which stores the number before touching the button;
 * ButtonPicture builds its name from the same number. The gold look is another picture plus a
 * skeleton child remembered in m_pGoldAni.
 */
#include "games/vudu_plus/VuduPlus_Card.h"

#include "engine/ui/Button.h"
#include "games/vudu_common/VuduDrawHelpers.h"
#include "games/vudu_plus/VuduPlus_CardRule.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_plus {

namespace {

constexpr const char* kGoldSkeleton = "spine/eff_spine_a_card20_jin.skel";
constexpr const char* kGoldAtlas = "spine/eff_spine_a_card20_jin.atlas";

} // namespace

VuduPlus_Card::VuduPlus_Card(char card)
    : VuduCardWidget(card), m_iPicture(PictureNumber(static_cast<signed char>(card)))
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
    // Byte 12 stays 12, 75 becomes 70 and 90 becomes 72; a negative byte passes through unchanged.
    if (VuduPlus_CardRule::IsVuduBombCard(card))
        return kBombPicture;
    return VuduPlus_CardRule::IsVuduCard(card) ? kVuduPicture : card;
}

std::string VuduPlus_Card::PictureName(int number) { return "vudu_card_" + std::to_string(number) + ".png"; }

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
    // Turning gold off sets picture 70 without looking at the card byte, so the call suits VUDUs
    // only.
    if (!show) {
        ShowPicture(kVuduPicture);
        ns_vudu_common::removeNode(m_pGoldAni);
        return;
    }
    ShowPicture(kGoldVuduPicture);
    // A repeated call keeps the skeleton already attached instead of stacking a second one.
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
    // The tint is not stored: without a button the call has no effect, unlike a picture change.
    if (m_pButton)
        m_pButton->setColor(show ? eng::Color3B(158, 158, 158) : eng::Color3B(255, 255, 255));
}

} // namespace ns_vudu_plus
