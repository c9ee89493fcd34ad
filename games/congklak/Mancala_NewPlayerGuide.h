#pragma once

#include "framework/TKGameLayer.h"

class QZIGameCallBack;

namespace eng {
class ClippingNode;
class LayerColor;
} // namespace eng

namespace ns_mancala {

class Mancala_GameCallBack;
class Mancala_SelfCard;
class MancalaSpriteCardManage;

// The first-game guide, shown once per device: the table darkened with the own pits above it,
// ended after 5 s or by the first touch. "bFirstGuide" remembers that it is still to be shown.
class Mancala_NewPlayerGuide : public TKGameLayer {
public:
    static constexpr const char* kSettingKey = "bFirstGuide";
    static constexpr float kShowSeconds = 5.0f;
    static constexpr const char* kDarkeningName = "Darkening";
    static constexpr const char* kContentName = "Content";
    static constexpr const char* kBubbleName = "Bubble";
    static constexpr const char* kBubbleTailName = "BubbleTail";
    static constexpr const char* kTextName = "Hint";

    static Mancala_NewPlayerGuide* create();
    // The guide that exists, or null.
    static Mancala_NewPlayerGuide* GetPlayerGuideInstance() { return s_pInstance; }
    static bool IsStillToShow();

    Mancala_NewPlayerGuide();
    ~Mancala_NewPlayerGuide() override;

    void initNewPlayerGuide(QZIGameCallBack* frame, Mancala_GameCallBack* game);
    // A copy of the own pits' seeds above the darkening.
    void InitSelfHandCard(MancalaSpriteCardManage* ownPits);
    void EndGuide(float = 0);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch*, eng::Event*) override {}

    Mancala_SelfCard* GetOwnPits() const { return m_pOwnPits; }

private:
    void BuildLayout();

    static Mancala_NewPlayerGuide* s_pInstance;
    QZIGameCallBack* m_pFrameCallBack = nullptr;
    Mancala_GameCallBack* m_pGameCallBack = nullptr;
    eng::LayerColor* m_pContent = nullptr;
    eng::ClippingNode* m_pDarkening = nullptr;
    Mancala_SelfCard* m_pOwnPits = nullptr;
    bool m_bEnded = false;
};

} // namespace ns_mancala
