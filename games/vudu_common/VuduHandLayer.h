#pragma once

#include <string>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

class QZIGameCallBack;

namespace eng {
class Label;
class Node;
} // namespace eng

namespace ns_vudu_common {

class VuduCardWidget;

// What the own-hand layers of both Vudu games share: the node the hand lies in below the
// window's centre, the one-row spacing, and the point count at the end of a game.
class VuduHandLayer : public TKGameLayer {
public:
    static constexpr const char* kFont = "images/font/Vudu_game_fnt_01.fnt";
    static constexpr float kHandY = -240;
    static constexpr int kDrawZOrder = 300;

    // handNodeName: the name of the node the cards lie in; countPointId: the animation id the
    // end of the point count is reported with.
    VuduHandLayer(const char* handNodeName, int countPointId);
    ~VuduHandLayer() override;

    void initSelfHandCard(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;

    // Gap between two cards of a hand of `count` cards, and the x of the first one.
    static int CardSpacing(int count);
    static int FirstCardX(int count);

    eng::Label* GetTotalLabel() const { return m_pTotalLabel; }
    int GetTotalPoint() const { return m_iTotalPoint; }

protected:
    void ReportAni(int id, int state);
    // A label in the point font (a system font when it is missing).
    static eng::Label* PointLabel(const std::string& text);
    // The total's label, made on first use, cleared with the total.
    void ResetTotal();
    // A hidden point label above a card at position in the hand node.
    eng::Label* AddPointLabel(const std::string& text, eng::Vec2 position);
    // A card that may be played goes to the view without a shape; false when it may not.
    bool SendIfPlayable(const VuduCardWidget* card);
    // One card's score taken off the total; the last one ends the count.
    void CountScore(int score, bool last);

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Node* m_pHandNode = nullptr;
    eng::Label* m_pTotalLabel = nullptr;
    int m_iTotalPoint = 0;

private:
    const char* m_szHandNodeName;
    int m_iCountPointId;
};

} // namespace ns_vudu_common
