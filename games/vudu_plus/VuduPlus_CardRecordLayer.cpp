/*
 * Fits the shared card counter panel to this deck: it names the markers, logs the opening of the
 * counter and, on each refresh, sets the cards of the own hand and of the sent list to 0 from the
 * shared table info.
 */
#include "games/vudu_plus/VuduPlus_CardRecordLayer.h"

#include "backend/HttpMgr.h"
#include "games/vudu_plus/VuduPlus_CardRule.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"

namespace ns_vudu_plus {

VuduPlus_CardRecordLayer* VuduPlus_CardRecordLayer::create()
{
    auto* layer = new VuduPlus_CardRecordLayer();
    layer->autorelease();
    return layer;
}

std::string VuduPlus_CardRecordLayer::MarkerName(int card) const
{
    std::string name = "cardnum_" + std::to_string(card);
    // Card 12 gives "cardnum_12", bomb 84 gives "cardnum_84_2".
    return card >= kFirstBombCard ? name + "_2" : name;
}

void VuduPlus_CardRecordLayer::LogRecordTap(bool opening)
{
    if (opening)
        HttpMgr::getInstance()->SendBehaviourLog("match_card_counter", 201, 101, 0, 0, "", "", "", "", "");
}

void VuduPlus_CardRecordLayer::refreshAllCard()
{
    VuduPlus_TableInfo* info = VuduPlus_TableInfo::sharedVuduPTableInfo();
    const bool twinBomb = info->m_iPlayerNum > 2;
    // Bomb 85's two nodes switch together: hidden with two players, shown with three.
    if (eng::Node* second = GetMarker("cardnum_" + std::to_string(kTwinBomb) + "_1"))
        second->setVisible(twinBomb);
    if (eng::Node* first = GetMarker(kTwinBomb))
        first->setVisible(twinBomb);
    for (signed char card : info->m_vcSelfCards)
        setCardNums(card, 0);
    for (signed char card : info->m_vcSendCards)
        setCardNums(card, 0);
}

} // namespace ns_vudu_plus
