#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "games/vudu_common/VuduHandLayer.h"

namespace eng {
class FiniteTimeAction;
class Label;
class Node;
} // namespace eng

namespace ns_vudu_classic {

class DevaDariviz_Card;

// The own hand at the bottom of the table: deal and draw animations, the one-row layout, the
// playable cards lifted on the own turn, the ice effect and the end-of-match point count.
class DevaDariviz_SelfHandCard : public ns_vudu_common::VuduHandLayer {
public:
    static constexpr float kFrameTime = 0.033333333333f;

    DevaDariviz_SelfHandCard();
    ~DevaDariviz_SelfHandCard() override;
    static DevaDariviz_SelfHandCard* create();

    const char* GetLogClassName() const override { return "DevaDariviz_SelfHandCard"; }

    void OneGameReset();
    void DealCard(const std::vector<signed char>& cards, bool unused, eng::Vec2 origin);
    void GetCard(char card, bool last, float delay, eng::Vec2 origin, bool ownDraw);
    void AddCards(const std::vector<signed char>& cards);
    eng::Vec2 RemoveCard(char card);
    void ResetCardsPosition();
    bool CheckCanSendCard();
    void ClearAllCardsSendState();
    bool AutoSendCard();
    void OnClickCard(DevaDariviz_Card* card);
    bool JudgeHandSendCard() { return false; }
    void CountTotalPoint();
    void ShowIceEffect(bool show);

    eng::Node* GetCardNode() const { return m_pHandNode; }
    const std::vector<DevaDariviz_Card*>& GetCards() const { return m_vecCards; }

private:
    DevaDariviz_Card* MakeCard(signed char card);
    void AddCardWidget(DevaDariviz_Card* widget, int z);

    std::vector<DevaDariviz_Card*> m_vecCards;
};

} // namespace ns_vudu_classic
