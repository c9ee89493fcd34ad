#pragma once

#include <string>

#include "engine/base/Types.h"

namespace eng {
class Label;
class Node;
class Sprite;
} // namespace eng

namespace ns_klong {

// What the two solitaire tables lay out alike: the title bar with clock, score and best score,
// the four buttons of the bottom bar and of the landscape column, and the background picture.
namespace Klong_TableLayout {

constexpr const char* kButtonIcons[4] = {"ZZ_game_btn_option.png", "ZZ_game_btn_rotare.png", "ZZ_game_btn_hint.png",
                                         "ZZ_game_btn_undo.png"};

struct TitleLabels {
    eng::Label* time = nullptr;
    eng::Label* best = nullptr;
    eng::Label* score = nullptr;
};

// The title bar "ZZ_game_title_bg_01.png" (anchored at its lower-left corner) with its captions,
// plate and icon, and the labels "timelabel", "highestlabel" and "scorelabel".
eng::Sprite* BuildTitleBar(int bestScore, float scoreScale, TitleLabels& labels);
// The bar's place: centred on the scene's middle, 10 above the top edge, and in portrait lowered
// by the smaller of 40 and (H - 1280) / 2.
eng::Vec2 TitleBarPosition(const eng::Sprite* bar, bool portrait);
// The bottom bar's lower-left corner in portrait.
eng::Vec2 BottomBarPosition();
// Button i (settings, rotate, hint, undo) on the bottom bar: W/5 - 5, 2W/5, 3W/5, 4W/5 + 5.
float BarButtonX(int index);
// Button i in the landscape column: x = (the window width, at most 1680) - 55, y = H - 20, H - 132,
// H - 244, H - 350.
eng::Vec2 SideButtonPosition(int index);
// The background picture for the orientation, made anew centred in the visible area at order -1;
// the old one (may be null) goes.
eng::Sprite* ReplaceBackground(eng::Node* table, eng::Sprite* old, const std::string& portrait,
                               const std::string& landscape, bool isPortrait);

} // namespace Klong_TableLayout

} // namespace ns_klong
