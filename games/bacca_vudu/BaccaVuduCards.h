#pragma once

#include <functional>

#include "engine/2d/Node.h"
#include "engine/base/Ref.h"

namespace eng {
class Sprite;
namespace ui {
class Text;
}
} // namespace eng

class SkeletonAnimationExtends;

namespace ns_bgame_qz_game {
class QZBIGameCallBack;
}

namespace ns_bacca_vudu {

// One dealt card: the back until its face is turned.
class BaccaVuduCardNode : public eng::Node {
public:
    static constexpr float kScale = 0.39f;
    static constexpr float kGrownScale = 0.468f;

    explicit BaccaVuduCardNode(char card);
    static BaccaVuduCardNode* create(char card);
    void onEnter() override;
    void SetOwner(ns_bgame_qz_game::QZBIGameCallBack* owner) { m_pOwner = owner; }

    void PlayFlyAniWitFlip(float delay, eng::Vec2 from, eng::Vec2 to);
    void PlayFlyAni(float delay, eng::Vec2 from, eng::Vec2 to, bool notify, float duration);
    void PlayFlipAni(float delay, bool notify);

    char GetCard() const { return m_cCard; }
    bool FaceShown() const { return m_bFace; }
    // The face frame of a card byte: "vudu_card_%d.png", 70 for every Vudu; empty outside 0 to 70 (the back stays).
    static std::string FaceFrame(int card);

private:
    void ShowFace();

    char m_cCard;
    eng::Sprite* m_pSprite = nullptr;
    ns_bgame_qz_game::QZBIGameCallBack* m_pOwner = nullptr;
    bool m_bFace = false;
};

// One hand on the table: its five cards, its points and its result animation.
class BaccaVuduResultCards : public eng::Ref {
public:
    void SetRootNode(eng::Node* root, int id);
    void SetPoint(int points);
    void FlipCard(float delay, bool notify);
    void ShowResultAni(float delay, int multiplier);
    void ShowChips(const std::function<void()>& action);
    void RemoveAllCards();
    void BeginDealCard();

    eng::Node* GetRoot() const { return m_pRoot; }
    eng::Node* GetPointNode() const { return m_pPointNode; }
    eng::ui::Text* GetPointLabel() const { return m_pPointLabel; }
    SkeletonAnimationExtends* GetResultAni() const { return m_pResultAni; }
    eng::Node* GetChipLayer() const { return m_pChipLayer; }
    int GetId() const { return m_iId; }

private:
    eng::Node* m_pRoot = nullptr;
    eng::Node* m_pPointNode = nullptr;
    eng::ui::Text* m_pPointLabel = nullptr;
    SkeletonAnimationExtends* m_pResultAni = nullptr;
    eng::Node* m_pChipLayer = nullptr;
    int m_iId = 0;
};

} // namespace ns_bacca_vudu
