#pragma once

#include "engine/base/Types.h"
#include "scene/BaseView.h"

class QZIGameCallBack;

namespace eng::ui {
class ImageView;
class TextBMFont;
} // namespace eng::ui

namespace ns_vudu_common {

// The middle of a Vudu table as the layout gives it: the draw pile with its count of cards
// left (a mark from ten cards on), the node the played cards land in and the draw hint.
class VuduPileLayer : public BaseView {
public:
    // Shows a mark instead of the count from this many cards on.
    static constexpr int kMarkFrom = 10;

    explicit VuduPileLayer(const char* layout);

    void initTableCard(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;

    virtual void OnClickPile(eng::Ref* sender) = 0;
    void SetLeftCardNum(int count);
    eng::Vec2 GetPileWorldPosition() const;

    eng::ui::ImageView* GetPile() const { return m_pImgPile; }
    eng::ui::TextBMFont* GetLeftNumText() const { return m_pTxtLeftNum; }
    eng::Node* GetCardNode() const { return m_pNodeCard; }
    eng::Node* GetCardTip() const { return m_pGetCardTip; }

protected:
    void ReportAni(int id, int state);

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::ui::ImageView* m_pImgPile = nullptr;
    eng::ui::TextBMFont* m_pTxtLeftNum = nullptr;
    eng::Node* m_pImgVudu = nullptr;
    eng::Node* m_pNodeCard = nullptr;
    eng::Node* m_pGetCardTip = nullptr;
};

} // namespace ns_vudu_common
