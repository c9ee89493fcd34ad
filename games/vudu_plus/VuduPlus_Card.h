#pragma once

#include <string>

#include "games/vudu_common/VuduCardWidget.h"

namespace ns_vudu_plus {

// One card of a hand or a result: the card's picture as a button, lifted with the hint frame
// while it may be played, and the frozen, point and gold VUDU looks.
class VuduPlus_Card : public ns_vudu_common::VuduCardWidget {
public:
    static constexpr int kVuduPicture = 70;
    static constexpr int kGoldVuduPicture = 71;
    static constexpr int kBombPicture = 72;

    explicit VuduPlus_Card(char card);
    ~VuduPlus_Card() override;
    static VuduPlus_Card* create(char card);

    void ShowGoldVudu(bool show);
    void ShowMask(bool show);

    // The picture number of a card byte: itself up to 70, 70 for every VUDU, 72 for a bomb.
    static int PictureNumber(signed char card);
    // "vudu_card_%d.png" of a picture number.
    static std::string PictureName(int number);

    signed char GetCard() const { return m_cCard; }
    bool GetCanSend() const { return m_bCanSend; }
    eng::ui::Button* GetButton() const { return m_pButton; }
    eng::spine::SkeletonAnimation* GetHintAni() const { return m_pHintAni; }
    eng::spine::SkeletonAnimation* GetIceAni() const { return m_pIceAni; }
    eng::Node* GetGoldAni() const { return m_pGoldAni; }

    eng::Node* m_pGoldAni = nullptr;

protected:
    std::string ButtonPicture() const override { return PictureName(m_iPicture); }

private:
    void ShowPicture(int number);

    int m_iPicture;
};

} // namespace ns_vudu_plus
