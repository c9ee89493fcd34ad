#pragma once

#include "games/betting_frame/QZB_WidgetTools.h"

namespace ns_crash_game {

using ns_bgame_qz_game::FindAs;
using ns_bgame_qz_game::FindIn;
using ns_bgame_qz_game::FontLabel;

} // namespace ns_crash_game
