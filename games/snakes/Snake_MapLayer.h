#pragma once

#include <vector>

#include "framework/TKGameLayer.h"
#include "games/snakes/SnakeMessages.h"
#include "games/snakes/Snake_MapRules.h"

namespace eng::spine {
class SkeletonAnimation;
}

namespace ns_snake_chess {

class Snake_ChessNode;
class Snake_ItemJianCi;
class Snake_ItemRp;
class Snake_ItemSnake;
class Snake_ItemStar;
class Snake_ItemTizi;

// The board over the layout node "Panel_Map": the squares, both pieces and the items drawn
// from map events. A layout node it misses is logged and its step skipped.
class Snake_MapLayer : public TKGameLayer {
public:
    static constexpr int kSquares = 100;
    static constexpr const char* kBaseName = "map_base_node";

    static Snake_MapLayer* create(eng::Node* root);
    using TKGameLayer::init;
    bool init(eng::Node* root);
    void SetData(void* view, int bgType);
    void onExit() override;
    const char* GetLogClassName() const override { return "Snake_MapLayer"; }

    // The centre of a square 0..99 in the base node's space; square 0's centre (after a log
    // line) for any other square.
    eng::Vec2 GetPositionByPos(int square) const;
    eng::Vec2 GetChessPosByPlayer(int seat) const;
    int GetChessZOrder(int seat, bool above) const;
    void SetChessPos(int seat);
    void ScaleChessSmall();
    void SetChessSkin(int skin0, int skin1);
    void ShowPlayerDun(int seat, bool show);

    void AddMapEvent(const SnakeMapEvent& e);
    void DrawMap();
    void DrawMapWithEvent(const SnakeMapEvent& e);
    void AddMapEventAndDrawMap(const SnakeMapEvent& e);
    const SnakeMapEvent* GetPosEvent(int square) const;

    eng::Node* GetBaseNode() const { return m_pBaseNode; }
    eng::Node* GetMapPosNode(int square) const;
    Snake_ChessNode* GetChessNode(int seat) const;
    eng::spine::SkeletonAnimation* GetAniWin() const { return m_pAniWin; }
    const std::vector<SnakeMapEvent>& GetMapEvents() const { return m_vcMapEvent; }
    const std::vector<Snake_ItemTizi*>& GetTizi() const { return m_vcTizi; }
    const std::vector<Snake_ItemSnake*>& GetSnakes() const { return m_vcSnake; }
    const std::vector<Snake_ItemRp*>& GetRp() const { return m_vcRp; }
    const std::vector<Snake_ItemJianCi*>& GetJianCi() const { return m_vcJianCi; }
    const std::vector<Snake_ItemStar*>& GetStars() const { return m_vcStar; }
    std::vector<SnakeMapEvent>& WaitEvents() { return m_vcWaitEvent; }
    int GetBgType() const { return m_iBgType; }

private:
    eng::Node* Find(const char* name) const;
    eng::Vec2 StartSpot(int seat) const;
    bool IsListed(const SnakeMapEvent& e) const;
    void CreatePieces();
    void CreateSquares();

    eng::Node* m_pRootNode = nullptr;
    eng::Node* m_pBaseNode = nullptr;
    eng::Node* m_pMapPosNode[kSquares] = {};
    eng::Node* m_pStartNode[2] = {};
    Snake_ChessNode* m_pChessNode[2] = {};
    std::vector<SnakeMapEvent> m_vcMapEvent;
    void* m_pView = nullptr;
    std::vector<Snake_ItemTizi*> m_vcTizi;
    std::vector<Snake_ItemSnake*> m_vcSnake;
    std::vector<Snake_ItemRp*> m_vcRp;
    std::vector<Snake_ItemJianCi*> m_vcJianCi;
    std::vector<Snake_ItemStar*> m_vcStar;
    std::vector<SnakeMapEvent> m_vcWaitEvent;
    eng::spine::SkeletonAnimation* m_pAniWin = nullptr;
    int m_iBgType = 0;
    maprules::Grid m_stGrid{};
};

} // namespace ns_snake_chess
