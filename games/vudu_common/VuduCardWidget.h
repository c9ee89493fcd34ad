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

namespace ns_vudu_common {

// One card of the own hand: the card's picture as a button, lifted with the hint frame while it
// may be played, and the ice and point animations. The games pick the picture.
class VuduCardWidget : public eng::Node {
public:
    static constexpr float kLiftY = 15;
    static constexpr const char* kButtonName = "btnCard";

    explicit VuduCardWidget(char card);
    ~VuduCardWidget() override;

    void onEnter() override;
    void onExit() override;

    void OnClickCard(eng::Ref* sender);
    void SetCanSendState(bool canSend);
    void ShowIceEffect(bool show);
    void ShowPointAni(float delay);

    bool m_bCanSend = false;
    signed char m_cCard;
    eng::ui::Button* m_pButton = nullptr;
    std::function<void()> m_funcClick;
    eng::spine::SkeletonAnimation* m_pHintAni = nullptr;
    eng::spine::SkeletonAnimation* m_pIceAni = nullptr;

protected:
    // The sprite frame the button shows when the card enters.
    virtual std::string ButtonPicture() const = 0;
};

} // namespace ns_vudu_common
