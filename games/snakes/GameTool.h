#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

class SkeletonAnimationExtends;
class VexaUserIcon;
struct QZA_PlayerNode;

namespace eng {
class Node;
namespace ui {
class Text;
class Widget;
} // namespace ui
} // namespace eng

namespace ns_snake_chess {

// Layout, text, angle and clock utilities of the snakes game; static only.
class GameTool {
public:
    static constexpr float kDesignWidth = 1280.0f;
    // CutTTFWidth reads at most this much of the text.
    static constexpr std::size_t kCutTextBytes = 511;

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

    static constexpr int kChangeSizeTag = 2002;
    static constexpr float kFrameStep = 0.016f;

    // The node's "Panel_touch" gets its own width and the window's height.
    static void SetScreen(eng::Node* node);
    // Moves the node by (whole side margin x factor.y, 0).
    static void SetScreenPos(eng::Node* node, const eng::Vec2& factor);
    // A tip over the running scene that fades after 2 s.
    static void ShowTips(const std::string& text);
    // Pop-in from 0.6 with a short overshoot.
    static void ActionNode(eng::Node* node);
    // Slides a pop-up panel in under `pos` (show) or back to `pos` and hides it.
    static void ShowLayerAction(eng::ui::Widget* widget, const eng::Vec2& pos, float stepHeight, int index,
                                float overshoot, bool show);
    // Resizes the widget from `from` to `to` over `duration`, with a bounce; every call restarts the
    // one shared resize state.
    static void ActionChangeSize(eng::ui::Widget* widget, float duration, const eng::Size& from, const eng::Size& to);
    // Records a game state (raised by 100) for this game.
    static void GuideSendCode(int iDataType, int iGameValue, int iTempA, int iTempB, const char* szBuff,
                              const char* cBuffD);
    static void CutString(std::vector<std::string>& out, const std::string& text, const char* separator);
    // Slot names of the animation's skeleton in slot order; empty without one.
    static std::vector<std::string> getSpineSlotsName(SkeletonAnimationExtends* ani);
    // Debug walk over the node's tree: sprites and labels are drawn once, parents logged and walked.
    static void ChildVisit(eng::Node* node);

    // A new avatar of the player named "pHead"; null for no player.
    static VexaUserIcon* CreateHeadNode(const QZA_PlayerNode* player, const eng::Size& size, bool);
    // The player is the logged-in user; false for no player.
    static bool IsLoginPlayer(const QZA_PlayerNode* player);
    static void AddPlayerNameVipTag(eng::ui::Text*, int, float, float) {}
};

} // namespace ns_snake_chess
