#pragma once

#include <string>

#include "games/vudu_common/VuduCardWidget.h"

namespace ns_vudu_classic {

// One card of the own hand: the card's picture as a button, lifted with a frame while it may
// be played, and the ice and point animations.
class DevaDariviz_Card : public ns_vudu_common::VuduCardWidget {
public:
    explicit DevaDariviz_Card(char card);
    ~DevaDariviz_Card() override;
    static DevaDariviz_Card* create(char card);

    // "vudu_card_%d.png"; every VUDU shares the picture of 70.
    static std::string PictureName(signed char card);

protected:
    std::string ButtonPicture() const override { return PictureName(m_cCard); }
};

} // namespace ns_vudu_classic
