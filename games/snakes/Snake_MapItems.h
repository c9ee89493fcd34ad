#pragma once

#include "engine/2d/Node.h"
#include "games/snakes/SnakeMessages.h"

namespace eng::spine {
class SkeletonAnimation;
}

namespace ns_snake_chess {

class Snake_MapLayer;

// What every board item keeps: its map event and the board that drew it.
class Snake_MapItem : public eng::Node {
public:
    Snake_MapItem();
    const SnakeMapEvent& GetEventInfo() const { return m_stEvent; }
    // Same start, end and type; the id is not compared.
    bool CheckPoint(const SnakeMapEvent& e) const;

protected:
    // Stores the event and the board; false (after a log line) for a start outside the board.
    bool Store(const SnakeMapEvent& e, Snake_MapLayer* board, const char* who);

    SnakeMapEvent m_stEvent;
    Snake_MapLayer* m_pMapLayer = nullptr;
};

// A spike: one sprite on its square.
class Snake_ItemJianCi : public Snake_MapItem {
public:
    static Snake_ItemJianCi* create();
    void SetData(const SnakeMapEvent& e, Snake_MapLayer* board);
};

// A coupon: the "rp" animation on its square.
class Snake_ItemRp : public Snake_MapItem {
public:
    static Snake_ItemRp* create();
    void SetData(const SnakeMapEvent& e, Snake_MapLayer* board);
};

// A star that pops in yellow, turns colourful in a crazy game and flies up when taken.
class Snake_ItemStar : public Snake_MapItem {
public:
    static Snake_ItemStar* create();
    void SetData(const SnakeMapEvent& e, Snake_MapLayer* board);
    void SetColorful();
    void SetYellow();
    void ShowStarUp();
    bool IsColorful() const { return m_bColorFul; }

private:
    eng::spine::SkeletonAnimation* StarAni() const;
    bool m_bColorFul = false;
};

// A ladder: the "TiziNode.csb" layout stretched from its start square to its end square.
class Snake_ItemTizi : public Snake_MapItem {
public:
    static Snake_ItemTizi* create();
    void SetData(const SnakeMapEvent& e, Snake_MapLayer* board);
    void InitWithPos(const eng::Vec2& from, const eng::Vec2& to);
    void InitWithLenght(float) {}
    eng::Node* GetPartNode() const { return m_pNode1; }

private:
    eng::Node* m_pNode1 = nullptr;
};

} // namespace ns_snake_chess
