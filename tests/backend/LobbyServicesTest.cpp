/*
 * Checks what the lobby calls answer while their slots are empty, and that a filled slot is used
 * until Reset empties it again.
 */
#include <gtest/gtest.h>

#include "lobby/LobbyServices.h"

namespace {

TEST(LobbyServicesTest, EmptySlotsGiveTheirFallbacks)
{
    LobbyServices::Reset();
    EXPECT_EQ(LobbyServices::JudgeReliefMoneyStatus(3), 2) << "no relief without a lobby";
    int answers = 0;
    bool bought = true;
    // bought starts as true and answers counts, so a callback never run would show.
    LobbyServices::ShowGiftRechargeLayer(1, [&](bool value) { ++answers; bought = value; }, false, nullptr);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(bought);

    LobbyServices::Get().judgeReliefMoneyStatus = [](int source) { return source == 3 ? 0 : 1; };
    EXPECT_EQ(LobbyServices::JudgeReliefMoneyStatus(3), 0);
    LobbyServices::Reset();
    EXPECT_FALSE(LobbyServices::Get().judgeReliefMoneyStatus);
}

} // namespace
