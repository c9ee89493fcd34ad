/*
 * Drives a guide's speech bubble out of a loaded layout. The constructor loads the layout,
 * FindBubble looks up and hides the figure and caches its texts, and SlideInBubble and SetDesc
 * work on those cached pointers, doing nothing while they are null.
 */
#include "games/vudu_common/VuduGuideBubbleLayer.h"

#include "engine/2d/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "games/vudu_common/VuduUiHelpers.h"

namespace ns_vudu_common {

VuduGuideBubbleLayer::VuduGuideBubbleLayer(const std::string& layout)
{
    init();
    loadCsb(layout);
}

bool VuduGuideBubbleLayer::FindBubble(std::size_t lines)
{
    eng::Node* step = ui::child(m_pImgRightMiddle, "imgStep_1");
    m_pImgRole = dynamic_cast<eng::ui::ImageView*>(ui::child(step, "imgPosRole"));
    m_vcDesc.assign(lines, nullptr);
    if (!m_pImgRole)
        return false;
    m_pImgRole->setVisible(false);
    eng::Node* word = m_pImgRole->getChildByName("imgPosWord");
    for (std::size_t n = 0; n < lines; ++n)
        m_vcDesc[n] = dynamic_cast<eng::ui::Text*>(ui::child(word, "txtDesc_" + std::to_string(n)));
    return true;
}

void VuduGuideBubbleLayer::SlideInBubble()
{
    if (!m_pImgRole)
        return;
    // MoveBy is relative: from x 586 it moves by -586 and ends at 0. A slide still running would
    // add its own shift, so it is stopped before the start position is set.
    m_pImgRole->stopAllActions();
    m_pImgRole->setOpacity(0);
    m_pImgRole->setPositionX(kRoleX);
    m_pImgRole->setVisible(true);
    m_pImgRole->runAction(eng::Spawn::create(eng::MoveBy::create(kSlideSeconds, eng::Vec2(-kRoleX, 0)),
                                             eng::FadeIn::create(kSlideSeconds)));
}

void VuduGuideBubbleLayer::SetDesc(std::size_t n, const std::string& text)
{
    if (eng::ui::Text* desc = GetDesc(n))
        desc->setString(text);
}

} // namespace ns_vudu_common
