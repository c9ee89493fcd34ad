#pragma once

#include <map>
#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

class QZIGameCallBack;

namespace eng {
class Label;
class Node;
} // namespace eng

namespace ns_vudu_plus {

class VuduPlus_Card;

// The own hand along the bottom of the table: deal and draw animations, one sorted row, the
// legal cards marked on the own turn, the gold look of VUDUs in a large hand and the count of
// the hand at the end of a game.
class VuduPlus_SelfHandCard : public TKGameLayer {
public:
    static constexpr const char* kFont = "images/font/Vudu_game_fnt_01.fnt";
    static constexpr const char* kGuideHandName = "newBieHand";
    static constexpr float kHandY = -240;
    static constexpr int kDrawZOrder = 300;

    VuduPlus_SelfHandCard();
    ~VuduPlus_SelfHandCard() override;
    static VuduPlus_SelfHandCard* create();

    void initSelfHandCard(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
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

    // Gap between two cards of a hand of `count` cards, and the x of the first one.
    static int CardSpacing(int count);
    static int FirstCardX(int count);

    eng::Node* GetHandNode() const { return m_pHandNode; }
    const std::vector<VuduPlus_Card*>& GetCards() const { return m_vecCards; }
    eng::Label* GetTotalLabel() const { return m_pTotalLabel; }
    int GetTotalPoint() const { return m_iTotalPoint; }

private:
    VuduPlus_Card* MakeCard(signed char card);
    void AddCardWidget(VuduPlus_Card* widget, int z);
    void ReportAni(int id, int state);

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Node* m_pHandNode = nullptr;
    eng::Label* m_pTotalLabel = nullptr;
    int m_iTotalPoint = 0;
    std::vector<VuduPlus_Card*> m_vecCards;
};

} // namespace ns_vudu_plus
