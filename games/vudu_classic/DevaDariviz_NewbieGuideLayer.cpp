#include "games/vudu_classic/DevaDariviz_NewbieGuideLayer.h"

#include "engine/2d/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace ns_vudu_classic {

DevaDariviz_NewbieGuideLayer::DevaDariviz_NewbieGuideLayer()
{
    init();
    loadCsb(kLayout);
}

DevaDariviz_NewbieGuideLayer* DevaDariviz_NewbieGuideLayer::create()
{
    auto* layer = new DevaDariviz_NewbieGuideLayer();
    layer->autorelease();
    return layer;
}

void DevaDariviz_NewbieGuideLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    eng::Node* step = m_pImgRightMiddle ? m_pImgRightMiddle->getChildByName("imgStep_1") : nullptr;
    m_pImgRole = dynamic_cast<eng::ui::ImageView*>(step ? step->getChildByName("imgPosRole") : nullptr);
    if (!m_pImgRole)
        return;
    m_pImgRole->setVisible(false);
    eng::Node* word = m_pImgRole->getChildByName("imgPosWord");
    m_pTxtDesc0 = dynamic_cast<eng::ui::Text*>(word ? word->getChildByName("txtDesc_0") : nullptr);
    m_pTxtDesc1 = dynamic_cast<eng::ui::Text*>(word ? word->getChildByName("txtDesc_1") : nullptr);
    if (m_pTxtDesc0)
        m_pTxtDesc0->setVisible(true);
    if (m_pTxtDesc1)
        m_pTxtDesc1->setVisible(true);
}

void DevaDariviz_NewbieGuideLayer::onExit() { BaseView::onExit(); }

void DevaDariviz_NewbieGuideLayer::showStepOneAni(const std::string& first, const std::string& second)
{
    if (!m_pImgRole)
        return;
    m_pImgRole->stopAllActions();
    m_pImgRole->setOpacity(0);
    m_pImgRole->setPositionX(kRoleX);
    m_pImgRole->setVisible(true);
    m_pImgRole->runAction(eng::Spawn::create(eng::MoveBy::create(0.2f, eng::Vec2(-kRoleX, 0)), eng::FadeIn::create(0.2f)));
    if (m_pTxtDesc0)
        m_pTxtDesc0->setString(first);
    if (m_pTxtDesc1)
        m_pTxtDesc1->setString(second);
}

} // namespace ns_vudu_classic
