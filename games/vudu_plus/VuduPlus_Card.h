#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"

namespace eng::spine {
class SkeletonAnimation;
}
namespace eng::ui {
class Button;
}

namespace ns_vudu_plus {

// One card of a hand or a result: the card's picture as a button, lifted with the hint frame
// while it may be played, and the frozen, point and gold VUDU looks.
class VuduPlus_Card : public eng::Node {
public:
    static constexpr float kLiftY = 15;
    static constexpr const char* kButtonName = "btnCard";
    static constexpr int kVuduPicture = 70;
    static constexpr int kGoldVuduPicture = 71;
    static constexpr int kBombPicture = 72;

    explicit VuduPlus_Card(char card);
    ~VuduPlus_Card() override;
    static VuduPlus_Card* create(char card);

    void onEnter() override;
    void onExit() override;

    void OnClickCard(eng::Ref* sender);
    void SetCanSendState(bool canSend);
    void ShowIceEffect(bool show);
    void ShowPointAni(float delay);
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

    bool m_bCanSend = false;
    signed char m_cCard;
    eng::ui::Button* m_pButton = nullptr;
    std::function<void()> m_funcClick;
    eng::spine::SkeletonAnimation* m_pHintAni = nullptr;
    eng::spine::SkeletonAnimation* m_pIceAni = nullptr;
    eng::Node* m_pGoldAni = nullptr;

private:
    void ShowPicture(int number);

    int m_iPicture;
};

} // namespace ns_vudu_plus
