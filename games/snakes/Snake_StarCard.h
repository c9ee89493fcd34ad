#pragma once

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Types.h"

class SkeletonAnimationExtends;

namespace eng::ui {
class ImageView;
}

namespace ns_snake_chess {

// The card a star turns into: it flies to the middle of the screen, turns over from its back and
// shows the won prop's face, picture, title and two description lines.
class Snake_StarCard : public eng::Node {
public:
    static constexpr const char* kLayout = "Snake_Card.csb";
    static constexpr float kTurnTime = 0.56666666f;

    static Snake_StarCard* create();

    void InitSnakeCard(int type) { m_iEventType = type; }
    int GetEventType() const { return m_iEventType; }
    void onEnter() override;
    void ShowFanPaiAction(float delay, eng::Vec2 pos);
    void ShowAni();

    // By type: 0 none, 1 yellow (7..15), 2 purple (16..19), 3 colourful (20).
    int GetGroup() const;
    std::string GetImgBg() const;
    std::string GetImgKuang() const;
    std::string GetImgTitleFlag() const;
    std::string GetTextTitle() const { return GetImgTitleFlag(); }
    std::string GetImgInfoPng() const;
    std::string GetCardBack() const;
    eng::Color3B GetTextColor() const;
    eng::Color3B GetTextColor2() const;
    std::string GetText1() const;
    std::string GetText2() const;
    static std::vector<std::string> getSpineSlotsName(SkeletonAnimationExtends* ani);

    SkeletonAnimationExtends* GetLightAni() const { return m_pLightAni; }
    SkeletonAnimationExtends* GetCardAni() const { return m_pCardAni; }
    eng::Node* GetCardLayout() const { return m_pCardLayout; }
    eng::ui::ImageView* GetCardBackImage() const { return m_pCardBack; }

private:
    void FillFace();
    void KeepOnCard(eng::Node* part);

    int m_iEventType = -1;
    SkeletonAnimationExtends* m_pLightAni = nullptr;
    SkeletonAnimationExtends* m_pCardAni = nullptr;
    eng::Node* m_pCardBase = nullptr;
    eng::Node* m_pCardLayout = nullptr;
    eng::ui::ImageView* m_pCardBack = nullptr;
};

} // namespace ns_snake_chess
