#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"

class VexaUserIcon;
struct QZA_PlayerNode;

namespace eng::ui {
class Text;
}

namespace ns_snake_chess {

// Layout, text, angle and clock utilities of the snakes game; static only.
class GameTool {
public:
    static constexpr float kDesignWidth = 1280.0f;

    // Half the window's excess over the design width; 0 on a window no wider.
    static float GetScreenSubWidth();
    static float GetScreenSubHeight() { return 0.0f; }
    // Height of the text in the system font wrapped at `width`; 0 for an empty text.
    static float GetLabelHeight(const std::string& text, float width, int fontSize);
    // Shortens the widget's text with a trailing ".." until it fits `width`.
    static void CutTTFWidth(eng::ui::Text* text, float width);
    // Direction of p1 -> p2 in radians, in [0, 2 pi).
    static float angle(float x1, float y1, float x2, float y2);
    static float angle(const eng::Vec2& p1, const eng::Vec2& p2) { return angle(p1.x, p1.y, p2.x, p2.y); }
    static float radian2angle(float r);
    static float angle2radian(float a);
    static int64_t GetNowTime_MilliSecond_Phone();
    static std::string SubSpace(const std::string& text);
    static float GetCross(const eng::Vec2& p1, const eng::Vec2& p2, const eng::Vec2& p3);
    // p inside the convex quadrilateral a-b-c-d (edges count as inside).
    static bool IsPointInMatrix(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c, const eng::Vec2& d,
                                const eng::Vec2& p);
    // The values of the characters "1" to "8" in order; their count. `out` holds one per character.
    static int GetNum(const char* text, int* out);
    static std::string CreateGoldNum(int64_t) { return std::string(); }

    // A new avatar of the player named "pHead"; null for no player.
    static VexaUserIcon* CreateHeadNode(const QZA_PlayerNode* player, const eng::Size& size, bool);
    // The player is the logged-in user; false for no player.
    static bool IsLoginPlayer(const QZA_PlayerNode* player);
    static void AddPlayerNameVipTag(eng::ui::Text*, int, float, float) {}
};

} // namespace ns_snake_chess
