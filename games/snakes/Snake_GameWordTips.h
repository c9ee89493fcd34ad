#pragma once

#include <string>

#include "engine/base/Types.h"
#include "games/table_frame/TableWordTips.h"

namespace ns_snake_chess {

enum GameWordTipsType { WORD_TIPS_TYPE0 = 0, WORD_TIPS_TYPE1 = 1 };

// A timed message box over the snakes view: a text tip split at "!@" or wrapped, or the
// picture tip of a second roll. One per process, never released.
class Snake_GameWordTips : public TableWordTips {
public:
    static constexpr float kMaxLineWidth = 670.0f;
    static constexpr float kFontSize = 24.0f;
    static constexpr float kType1FontSize = 35.0f;
    static constexpr float kMinHeight = 120.0f;
    static constexpr const char* kPictureLayout = "csb/Snake_Tips.csb";

    static Snake_GameWordTips* sharedGameWordTips();

    void ShowGameWordTips(const char* text, GameWordTipsType type, TKGameLayer* owner, float seconds,
                          eng::Vec2 position, int zOrder, TKGameLayer* parent);
    // Kind 1: roll again; any other kind: roll again after a six.
    void ShowGameWordTips2(int kind, TKGameLayer* owner, float seconds, eng::Vec2 position, int zOrder,
                           TKGameLayer* parent);
    const char* GetLogClassName() const override { return "Snake_GameWordTips"; }

private:
    Snake_GameWordTips();

    char m_szBgFrame[2][64];
    float m_fType1FontSize = kType1FontSize;
    eng::Color3B m_Color{177, 80, 46};
    eng::Color3B m_Type1Color{254, 255, 222};
};

extern Snake_GameWordTips* g_pGameWordTips;

} // namespace ns_snake_chess
