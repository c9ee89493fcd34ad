#pragma once

#include <functional>

#include "engine/2d/Node.h"

namespace eng::spine {
class SkeletonAnimation;
}

namespace ns_vudu_classic {

// One card of the own hand: the card's picture as a button, lifted with a frame while it may
// be played, and the ice and point animations.
class DevaDariviz_Card : public eng::Node {
public:
    static constexpr float kLiftY = 15;
    static constexpr const char* kButtonName = "btnCard";

    explicit DevaDariviz_Card(char card);
    ~DevaDariviz_Card() override;
    static DevaDariviz_Card* create(char card);

    void onEnter() override;
    void onExit() override;

    void OnClickCard(eng::Ref* sender);
    void SetCanSendState(bool canSend);
    void ShowIceEffect(bool show);
    void ShowPointAni(float delay);

    // "vudu_card_%d.png"; every VUDU shares the picture of 70.
    static std::string PictureName(signed char card);

    bool m_bCanSend = false;
    signed char m_cCard;
    std::function<void()> m_funcClick;
    eng::spine::SkeletonAnimation* m_pHintAni = nullptr;
    eng::spine::SkeletonAnimation* m_pIceAni = nullptr;
};

} // namespace ns_vudu_classic
