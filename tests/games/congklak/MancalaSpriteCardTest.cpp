/*
 * Places seeds straight into the row layers and the hand, then checks what the layers report:
 * counts by pit and colour, sorted order, picture names and free slots. The layers come from the
 * fixture's recorder. The slot counts are read through static MancalaPT calls rather than from a
 * layer, so a layer's effect on them is measured against a count taken beforehand.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"

#include "tests/games/congklak/CongklakLayerFixture.h"

namespace {

using namespace congklaktest;
using ns_mancala::MancalaPT;
using ns_mancala::MancalaSpriteCard;

class MancalaSpriteCardTest : public CongklakLayerFixture {};

TEST_F(MancalaSpriteCardTest, CountsByPitAndColour)
{
    auto* self = recorder.self;
    self->AddCard(2, 0, eng::Vec2(1, 1), false);
    self->AddCard(2, 1, eng::Vec2(2, 2), false);
    self->AddCard(7, 1, eng::Vec2(3, 3), false);
    // Starts zeroed, so the three checked cells are filled by the call.
    int8_t board[8][2] = {};
    self->GetCardsArr(board);
    EXPECT_EQ(board[2][0], 1);
    EXPECT_EQ(board[2][1], 1);
    EXPECT_EQ(board[7][1], 1);
    EXPECT_EQ(self->GetCardCountByIndex(2), 2);
    // No seed of that pit and colour: nothing changes.
    self->RemoveCard(7, 0);
    EXPECT_EQ(self->GetAllCard().size(), 3u);
    // Leaves the seeds (2, 0) and (7, 1); the colour 0 seed, added first, still stands first.
    self->RemoveCard(2, 1);
    EXPECT_EQ(self->GetCardCountByIndex(2), 1);
    EXPECT_EQ(self->GetAllCard()[0]->colour, 0);
}

TEST_F(MancalaSpriteCardTest, SortingPutsColourZeroFirst)
{
    auto* hand = recorder.catchLayer->GetHand();
    // Added as 1, 0, 1, 0, so neither the order of adding nor its reverse passes for a sorted one.
    for (char colour : {1, 0, 1, 0})
        hand->AddCard(3, colour, eng::Vec2(), true);
    std::string order;
    for (MancalaSpriteCard* card : hand->GetPaiXuAllCard(true))
        order += std::to_string(card->colour);
    EXPECT_EQ(order, "0011");
}

TEST_F(MancalaSpriteCardTest, PicturesBySizeAndColour)
{
    // Colour 5 shows the fallback: the red picture is used for a colour other than 1 too, not just
    // for 0.
    const struct {
        char colour;
        bool large;
        const char* frame;
    } cases[] = {{1, false, "CKK_chess_gr.png"},
                 {0, false, "CKK_chess_red.png"},
                 {1, true, "CKK_game_chess_gr.png"},
                 {0, true, "CKK_game_chess_red.png"},
                 {5, true, "CKK_game_chess_red.png"}};
    for (const auto& c : cases) {
        MancalaSpriteCard* card = recorder.other->AddCard(0, c.colour, eng::Vec2(), c.large);
        EXPECT_EQ(card->frame, c.frame);
        EXPECT_NE(card->sprite->getParent(), nullptr);
    }
}

// A row layer takes the seed's place out of its own row's free slots only.
TEST_F(MancalaSpriteCardTest, PlacingTakesTheSlotOfItsRow)
{
    const eng::Vec2 slot = MancalaPT::FreeSlots(1, 4)[0];
    const int own = MancalaPT::getPosCount(1, 4);
    const int other = MancalaPT::getPosCount(0, 4);
    MancalaSpriteCard* card = recorder.self->AddCard(4, 0, slot, false);
    EXPECT_EQ(card->sprite->getPosition(), slot);
    EXPECT_EQ(MancalaPT::getPosCount(1, 4), own - 1);
    EXPECT_EQ(MancalaPT::getPosCount(0, 4), other);
    // Offers the hand a slot that is free at this moment, so an unchanged count means the hand
    // left it alone.
    recorder.catchLayer->GetHand()->AddCard(4, 0, MancalaPT::FreeSlots(1, 4)[0], true);
    EXPECT_EQ(MancalaPT::getPosCount(1, 4), own - 1) << "the hand keeps no slots";
    // Lifting gives the place back.
    recorder.catchLayer->LiftPitToHand(recorder.self, 1, 4);
    EXPECT_EQ(MancalaPT::getPosCount(1, 4), own);
    EXPECT_EQ(recorder.self->GetCardCountByIndex(4), 0);
}

} // namespace
