#pragma once

#include <functional>
#include <string>

#include "games/snakes/Snake_MapItems.h"

namespace ns_snake_chess {

// A snake from its head square (the event's start) to its tail square (the end): it eats a
// piece on its head and lets it out at its tail on the body's "qizi" event, or carries a piece
// up from the tail.
class Snake_ItemSnake : public Snake_MapItem {
public:
    static constexpr const char* kSkel = "spine/sal_eff_game_snake_eat.skel";
    static constexpr const char* kAtlas = "spine/sal_eff_game_snake_eat.atlas";

    static Snake_ItemSnake* create();
    ~Snake_ItemSnake() override;

    void onEnter() override;
    // Stores only; the snake is drawn when it enters the scene.
    void SetData(const SnakeMapEvent& e, Snake_MapLayer* board);
    void InitWithData(const SnakeMapEvent&) {}
    bool CheckSnakeNode(const SnakeMapEvent& e) const { return CheckPoint(e); }

    void RunEat(eng::Node* piece, const std::function<void()>& callback);
    void RunEat(eng::Node* piece);
    void RunSheTi(eng::Node* piece, const std::function<void()>& callback, float delay);

    static std::string GetSankeName(int id);
    static int GetSankeIndex(int id);
    static eng::Vec2 GetSubPos(int id);

    eng::spine::SkeletonAnimation* GetHeadAni() const { return m_pHeadAni; }
    eng::spine::SkeletonAnimation* GetBodyAni() const { return m_pBodyAni; }
    const std::string& GetSnakeName() const { return m_strSnakeName; }

private:
    void Draw();
    void OnBodyEvent(const std::string& name);

    eng::spine::SkeletonAnimation* m_pHeadAni = nullptr;
    eng::spine::SkeletonAnimation* m_pBodyAni = nullptr;
    std::string m_strSnakeName;
    eng::Node* m_pChess = nullptr;
    bool m_bLetOut = true;
    std::function<void()> m_funcEat;
    std::function<void()> m_funcSheTi;
};

} // namespace ns_snake_chess
