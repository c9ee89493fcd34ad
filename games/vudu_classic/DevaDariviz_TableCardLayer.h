#pragma once

#include "engine/base/Types.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "scene/BaseView.h"

class QZIGameCallBack;

namespace eng {
class FiniteTimeAction;
namespace ui {
class ImageView;
class TextBMFont;
} // namespace ui
} // namespace eng

namespace ns_vudu_classic {

// The middle of the table: the pile with its count of cards left, the draw hint, the card on
// top and the cards that fly onto the table or from the pile to a seat.
class DevaDariviz_TableCardLayer : public BaseView {
public:
    static constexpr const char* kLayout = "csb/VuduC_TableCardLayer.csb";

    DevaDariviz_TableCardLayer();
    ~DevaDariviz_TableCardLayer() override;
    static DevaDariviz_TableCardLayer* create();

    void initTableCard(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_TableCardLayer"; }

    void OnClickPile(eng::Ref* sender);
    void OneGameReset();
    void ShowGetCardTip(bool show);
    void SetLeftCardNum(int count);
    eng::Vec2 GetPileWorldPosition() const;
    void ShowBaseCard(char card, bool animate, char shape);
    void PlayGetCardAni(int count, eng::Vec2 target, bool notify);
    void AddSendCard(char card, eng::Vec2 origin, VUDUC_PLAYER_DIRECTION side, bool matchEnds);
    void AddLastCard(char card, eng::Vec2 origin);
    void ChangeSendCardToColor(char shape);
    void StartResult();

    eng::ui::ImageView* GetPile() const { return m_pImgPile; }
    eng::ui::TextBMFont* GetLeftNumText() const { return m_pTxtLeftNum; }
    eng::Node* GetVuduImage() const { return m_pImgVudu; }
    eng::Node* GetCardNode() const { return m_pNodeCard; }
    eng::Node* GetCardTip() const { return m_pGetCardTip; }
    eng::Node* GetSendAni() const { return m_pSendAni; }

private:
    void ReportAni(int id, int state);
    eng::Node* AddPlayedCard(char card, eng::Vec2 origin);
    // Removes the oldest card on the table unless it is `landing` itself.
    void RemoveOldTopCard(eng::Node* landing);

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::ui::ImageView* m_pImgPile = nullptr;
    eng::ui::TextBMFont* m_pTxtLeftNum = nullptr;
    eng::Node* m_pImgVudu = nullptr;
    eng::Node* m_pNodeCard = nullptr;
    eng::Node* m_pGetCardTip = nullptr;
    eng::Node* m_pSendAni = nullptr;
};

} // namespace ns_vudu_classic
