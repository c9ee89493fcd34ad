#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"

// Prop types of the catalogue.
enum VEXA_PROP_TYPE : int32_t {
    VEXA_PROP_AVATAR_FRAME = 1,
    VEXA_PROP_CHAT_BUBBLE = 2,
    VEXA_PROP_CARD = 3,
    VEXA_PROP_NONE = 100,
};

// One prop of the catalogue (a section of "game_prop_%d.conf"). The default record stands
// for an id that is not configured.
struct VexaPropConf {
    int32_t prop_id = 0;
    int32_t prop_type = VEXA_PROP_NONE;
    std::string name;
    std::string desc;
    int32_t sort = 0;
    eng::Vec2 corner_offset[4];
    eng::Color4B text_color{255, 255, 255, 255};
    int32_t prop_id_ori = 0; // for a card: the prop it grants
    int32_t card_time = 0;   // for a card: the seconds it grants
    int32_t if_flippedX = 1; // 0: a bubble's corners are never mirrored
};

// One prop the player owns, completed with its catalogue record.
struct VexaPropInfo {
    int32_t iPropID = 0;
    int32_t iCount = 0;      // prop cards: number owned
    int32_t iBuyType = 0;    // 1 bought or renewed with the price options, >1 events only, 0 neither
    int32_t iValue = 0;
    int32_t iDuration = 0;   // seconds shown on a prop card
    int32_t iExpireTime = 0; // server seconds; -1 never expires
    std::string strPriceInfo; // up to three "currency#price#seconds" joined by "|"
    VexaPropConf stConf;
};
