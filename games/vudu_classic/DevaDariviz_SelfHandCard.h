#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

class QZIGameCallBack;

namespace eng {
class FiniteTimeAction;
class Label;
class Node;
} // namespace eng

namespace ns_vudu_classic {

class DevaDariviz_Card;

// The own hand at the bottom of the table: deal and draw animations, the one-row layout, the
// playable cards lifted on the own turn, the ice effect and the end-of-match point count.
class DevaDariviz_SelfHandCard : public TKGameLayer {
public:
    static constexpr const char* kFont = "images/font/Vudu_game_fnt_01.fnt";
    static constexpr float kFrameTime = 0.033333333333f;
    static constexpr float kHandY = -240;
    static constexpr int kDrawZOrder = 300;

    DevaDariviz_SelfHandCard();
    ~DevaDariviz_SelfHandCard() override;
    static DevaDariviz_SelfHandCard* create();

    void initSelfHandCard(QZIGameCallBack* callback);
    void onEnter() override;
    void onExit() override;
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

    // Gap between two cards of a hand of `count` cards, and the x of the first one.
    static int CardSpacing(int count);
    static int FirstCardX(int count);

    eng::Node* GetCardNode() const { return m_pCardNode; }
    const std::vector<DevaDariviz_Card*>& GetCards() const { return m_vecCards; }
    eng::Label* GetTotalLabel() const { return m_pTotalLabel; }
    int GetTotalPoint() const { return m_iTotalPoint; }

private:
    DevaDariviz_Card* MakeCard(signed char card);
    void AddCardWidget(DevaDariviz_Card* widget, int z);
    void ReportAni(int id, int state);

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Node* m_pCardNode = nullptr;
    eng::Label* m_pTotalLabel = nullptr;
    int m_iTotalPoint = 0;
    std::vector<DevaDariviz_Card*> m_vecCards;
};

} // namespace ns_vudu_classic
