/*
 * Fills the card counter from the shared table info and logs taps on its button. Both the own hand
 * and the cards already played count as seen.
 */
#include "games/vudu_classic/DevaDariviz_CardRecordLayer.h"

#include <string>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"

namespace ns_vudu_classic {

DevaDariviz_CardRecordLayer* DevaDariviz_CardRecordLayer::create()
{
    auto* layer = new DevaDariviz_CardRecordLayer();
    layer->autorelease();
    return layer;
}

// The parameter is ignored: opening and closing send the same entry, with the player's total of
// games as text.
void DevaDariviz_CardRecordLayer::LogRecordTap(bool)
{
    const std::string games = std::to_string(UserInfoModel::getInstance()->m_iAllGameNum);
    HttpMgr::getInstance()->SendBehaviourLog("match_card_counter", 201, 100, 0, 0, "", games.c_str(), "", "", "");
}

// Only sets the cards in the two lists to 0 and raises none, so markers of other cards keep their
// state. A card in both lists is simply set twice.
void DevaDariviz_CardRecordLayer::refreshAllCard()
{
    DevaDariviz_TableInfo* info = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    for (signed char card : info->m_vcSelfCards)
        setCardNums(card, 0);
    for (signed char card : info->m_vcSendCards)
        setCardNums(card, 0);
}

} // namespace ns_vudu_classic
