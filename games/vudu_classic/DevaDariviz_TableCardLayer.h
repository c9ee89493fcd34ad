#pragma once

#include "engine/base/Types.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_common/VuduPileLayer.h"

namespace ns_vudu_classic {

// The middle of the table: the pile with its count of cards left, the draw hint, the card on
// top and the cards that fly onto the table or from the pile to a seat.
class DevaDariviz_TableCardLayer : public ns_vudu_common::VuduPileLayer {
public:
    static constexpr const char* kLayout = "csb/VuduC_TableCardLayer.csb";

    DevaDariviz_TableCardLayer();
    ~DevaDariviz_TableCardLayer() override;
    static DevaDariviz_TableCardLayer* create();

    const char* GetLogClassName() const override { return "DevaDariviz_TableCardLayer"; }

    void OnClickPile(eng::Ref* sender) override;
    void OneGameReset();
    void ShowGetCardTip(bool show);
    void ShowBaseCard(char card, bool animate, char shape);
    void PlayGetCardAni(int count, eng::Vec2 target, bool notify);
    void AddSendCard(char card, eng::Vec2 origin, VUDUC_PLAYER_DIRECTION side, bool matchEnds);
    void AddLastCard(char card, eng::Vec2 origin);
    void ChangeSendCardToColor(char shape);
    void StartResult();

    eng::Node* GetVuduImage() const { return m_pImgVudu; }
    eng::Node* GetSendAni() const { return m_pSendAni; }

private:
    eng::Node* AddPlayedCard(char card, eng::Vec2 origin);
    // Removes the oldest card on the table unless it is `landing` itself.
    void RemoveOldTopCard(eng::Node* landing);

    eng::Node* m_pSendAni = nullptr;
};

} // namespace ns_vudu_classic
