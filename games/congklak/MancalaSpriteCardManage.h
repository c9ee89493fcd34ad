#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace eng {
class Sprite;
} // namespace eng

namespace ns_mancala {

// One seed: its pit (7 the store; for a hand seed the pit it came from), its colour and sprite.
struct MancalaSpriteCard {
    int8_t pit = 0;
    int8_t colour = 0;
    eng::Sprite* sprite = nullptr; // a child of the layer that holds the seed
    std::string frame;             // the sprite's picture
    int32_t size = 0;              // picture size of a store seed made by the capture flight; 0 small
};

// A layer of seeds: owns the records, their sprites are its children.
class MancalaSpriteCardManage : public TKGameLayer {
public:
    ~MancalaSpriteCardManage() override;

    static std::string CardFrame(char colour, bool large);
    // The sprite of a seed's picture; an empty sprite (logged) when the sheet lacks it.
    static eng::Sprite* CreateCardSprite(char colour, bool large);

    MancalaSpriteCard* AddCard(char pit, char colour, eng::Vec2 pos, bool large);
    std::vector<MancalaSpriteCard*> GetAllCard() const;
    void GetAllCard(std::vector<MancalaSpriteCard*>& out) const;
    // Sorted by colour first when asked: colour 0 before colour 1.
    std::vector<MancalaSpriteCard*> GetPaiXuAllCard(bool sort);
    int GetCardCountByIndex(int pit) const;
    // Adds one to board[pit][colour] for every seed of pit 0-7 and colour 0-1.
    void GetCardsArr(int8_t (*board)[2]) const;
    void RemoveCard(char pit, char colour);
    void RemoveCard(MancalaSpriteCard* card);
    void RemoveAllCard();
    void ResetCardState() {}
    bool Holds(const MancalaSpriteCard* card) const;
    // Stops the actions of every seed.
    void StopCardActions();

    void onExit() override;

protected:
    virtual void setUpPos(MancalaSpriteCard*, eng::Vec2) {}

private:
    void Erase(std::size_t index);
    std::vector<std::unique_ptr<MancalaSpriteCard>> m_vcCards;
};

} // namespace ns_mancala
