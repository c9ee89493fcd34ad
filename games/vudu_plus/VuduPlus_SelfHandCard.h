#pragma once

#include <map>
#include <vector>

#include "engine/base/Types.h"
#include "games/vudu_common/VuduHandLayer.h"

namespace eng {
class Label;
class Node;
} // namespace eng

namespace ns_vudu_plus {

class VuduPlus_Card;

// The own hand along the bottom of the table: deal and draw animations, one sorted row, the
// legal cards marked on the own turn, the gold look of VUDUs in a large hand and the count of
// the hand at the end of a game.
class VuduPlus_SelfHandCard : public ns_vudu_common::VuduHandLayer {
public:
    static constexpr const char* kGuideHandName = "newBieHand";

    VuduPlus_SelfHandCard();
    ~VuduPlus_SelfHandCard() override;
    static VuduPlus_SelfHandCard* create();

    const char* GetLogClassName() const override { return "VuduPlus_SelfHandCard"; }

    void OneGameReset();
    void DealCard(std::vector<char> cards, eng::Vec2 from);
    void GetCard(char card, bool last, float delay, eng::Vec2 from, bool fromDrawNotice);
    void AddCards(std::vector<char> cards);
    eng::Vec2 RemoveCard(char card);
    std::map<signed char, eng::Vec2> SendSameColorCard(char shape);
    bool CheckCanSendCard();
    bool AutoSendCard();
    void ClearAllCardsSendState();
    void ResetCardsPosition();
    void ShowIceEffect(bool on);
    int GetHandCardSize() const { return static_cast<int>(m_vecCards.size()); }
    void CountTotalPoint();
    void CheckGoldVuduCard();
    void OnClickCard(VuduPlus_Card* card);
    void setNewBieMask(bool on);
    void setNewBieMaskGoldVudu();
    void cleanAllNewBieHand();

    eng::Node* GetHandNode() const { return m_pHandNode; }
    const std::vector<VuduPlus_Card*>& GetCards() const { return m_vecCards; }

private:
    VuduPlus_Card* MakeCard(signed char card);
    void AddCardWidget(VuduPlus_Card* widget, int z);

    std::vector<VuduPlus_Card*> m_vecCards;
};

} // namespace ns_vudu_plus
