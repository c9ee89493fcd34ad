#pragma once

#include <string>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace eng {
class Scale9Sprite;
}

namespace ns_snake_chess {

enum GameWordTipsType { WORD_TIPS_TYPE0 = 0, WORD_TIPS_TYPE1 = 1 };

// A timed message box over the snakes view: a text tip split at "!@" or wrapped, or the
// picture tip of a second roll. One per process, never released.
class Snake_GameWordTips : public TKGameLayer {
public:
    static constexpr int kTimer = 100;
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
    void CloseGameWordTips(bool fade);
    void CallFuncClose();
    void OnTimer(int id) override;
    // Leaving the holder forgets it, so a later close never reaches a holder that is gone.
    void onExit() override;
    const char* GetLogClassName() const override { return "Snake_GameWordTips"; }

    eng::Scale9Sprite* GetBox() const { return m_pBox; }
    float GetSecondsLeft() const { return m_fSeconds; }
    TKGameLayer* GetOwner() const { return m_pOwner; }
    TKGameLayer* GetHolder() const { return m_pParent; }

private:
    Snake_GameWordTips();
    // The common steps; false when nothing is to be shown.
    bool BeginShow(TKGameLayer* owner, float seconds, eng::Vec2 position, int zOrder, TKGameLayer* parent);
    void RemoveFromHolder();
    void FadeBoxIn(eng::Node* content);

    char m_szBgFrame[2][64];
    float m_fMaxWidth = kMaxLineWidth;
    float m_fFontSize = kFontSize;
    float m_fType1FontSize = kType1FontSize;
    eng::Color3B m_Color{177, 80, 46};
    eng::Color3B m_Type1Color{254, 255, 222};
    float m_fSeconds = 0;
    eng::Scale9Sprite* m_pBox = nullptr;
    TKGameLayer* m_pOwner = nullptr;
    TKGameLayer* m_pParent = nullptr;
};

extern Snake_GameWordTips* g_pGameWordTips;

} // namespace ns_snake_chess
