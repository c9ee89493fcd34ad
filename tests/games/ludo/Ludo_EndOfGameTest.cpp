/*
 * Exercises the end of a Ludo match in three parts: the result board, the banner shown to a
 * winner, and the game record that counts the match. Seats and records are filled in on the table
 * first, then the screen is opened in a host scene and stepped by frames, because rows, sounds and
 * animations appear over time. Screens are held by reference-counted pointers, so a test can still
 * look at one after it has left its parent. Clicks are read back from the fixture's recording
 * callbacks, while the game record is checked through UserInfoModel.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/UserInfoModel.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "games/ludo/LudoGameRecord.h"
#include "games/ludo/LudoRankList.h"
#include "games/ludo/Ludo_Result.h"
#include "games/ludo/Ludo_Win.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"
#include "tests/games/ludo/LudoScreenFixture.h"

namespace ludoscreens {
namespace {

using eng::test::find;

// Gives the name of the animation on track 0 of the first child that has one running. A null
// holder, a holder without skeleton children and an idle skeleton all give "", so a test can
// expect "" where nothing should play.
std::string playing(eng::Node* holder)
{
    if (!holder)
        return "";
    for (eng::Node* child : holder->getChildren()) {
        auto* ani = dynamic_cast<SkeletonAnimationExtends*>(child);
        eng::spine::TrackEntry* entry = ani ? ani->getCurrent(0) : nullptr;
        if (entry)
            return entry->getAnimationName();
    }
    return "";
}

class LudoResultTest : public LudoScreenFixture {
protected:
    // Two winning and two losing voices are provided, so the board finds a file whichever of the
    // pair it picks.
    LudoResultTest()
    {
        provideSounds({"sounds/EN/voice_vudu_win1.mp3", "sounds/EN/voice_vudu_win2.mp3",
                       "sounds/EN/voice_vudu_lose1.mp3", "sounds/EN/voice_vudu_lose2.mp3"});
    }
    ns_ludo::Ludo_Result* open()
    {
        // Init gets the game callback before the board joins the scene. The pointer kept in result
        // holds the board alive after removeFromParent.
        auto* board = ns_ludo::Ludo_Result::create();
        board->Init(&game);
        host.add(board, ns_ludo::Ludo_Result::kZOrder);
        result = board;
        return board;
    }
    eng::Node* center() const { return find(result->getRootNode(), "imgCenter"); }
    // Rows count from 0 here and from 1 in the node names: row(0) is Panel_Player_1.
    eng::Node* row(int j) const { return find(center(), "Panel_Player_" + std::to_string(j + 1)); }
    std::string rowText(int j, const char* name) const
    {
        auto* text = dynamic_cast<eng::ui::Text*>(find(row(j), name));
        // "?" stands for a missing label, so a wrong path fails differently from an empty text.
        return text ? text->getString() : "?";
    }
    bool marked(int j) const
    {
        // The local player's row is told by two signs, its frame picture and its name colour. They
        // must agree, so a row with only one of them fails here, whatever the caller expects.
        auto* di = dynamic_cast<eng::ui::ImageView*>(find(row(j), "Image_Di"));
        auto* name = dynamic_cast<eng::ui::Text*>(find(row(j), "Text_Player_Name"));
        const bool frame = di && di->getTextureFile() == "ludo_victory_di05.png";
        const bool colour = name && name->getTextColor() == eng::Color4B(229, 23, 73, 255);
        EXPECT_EQ(frame, colour) << "row " << j;
        return frame;
    }
    float frameHeight() const
    {
        return find(center(), "Image_anim/Image_bg/Image_Frame")->getContentSize().height;
    }

    eng::RefPtr<ns_ludo::Ludo_Result> result;
};

// At two seats only first place wins; at four seats first and second do. The frame height follows
// the seat count and not the number of records: four seats with three records still give 432.
TEST_F(LudoResultTest, VictoryByPlaceAndSeatCountWithItsFrameAnimationsAndVoice)
{
    struct Case {
        int seats;
        int records;
        int place; // of the local player, client seat 1
        bool victory;
        float height;
    } cases[] = {
        {2, 2, 1, true, 226}, {2, 2, 2, false, 226},
        {4, 4, 1, true, 432}, {4, 4, 2, true, 432}, {4, 4, 3, false, 432}, {4, 3, 3, false, 432},
        {4, 4, 0, false, 432},  // never finished: no winner's place
        {4, 4, -1, false, 432}, // left the table
    };
    for (const Case& c : cases) {
        table->Reset();
        setSeats(c.seats, c.seats == 2 ? 107 : 108);
        for (int seat = 0; seat < c.records; ++seat)
            record(seat, "p" + std::to_string(seat), seat == 1 ? c.place : 0, 0, 0, 0);
        // The recorder is made before the board opens, as the voice starts with it, and anew for
        // each case, so exactly one sound is expected.
        eng::test::AudioRecorder audio;
        open();
        host.stepSeconds(0.2); // the sound player's queue
        const std::string label = std::to_string(c.seats) + " seats, place " + std::to_string(c.place);
        EXPECT_EQ(result->IsShowingVictory(), c.victory) << label;
        EXPECT_FLOAT_EQ(frameHeight(), c.height) << label;
        auto* bg = dynamic_cast<eng::ui::ImageView*>(find(center(), "Image_anim/Image_bg"));
        EXPECT_EQ(bg->getTextureFile(), c.victory ? "ludo_victory_bg.png" : "ludo_defeat_bg.png") << label;
        eng::Node* anim = find(center(), "Image_anim");
        EXPECT_EQ(playing(find(anim, "Node_Ani_Fron")), c.victory ? "Victory" : "Defeat") << label;
        EXPECT_EQ(playing(find(anim, "Node_Anim_Behind")), c.victory ? "Victory2" : "Defeat2") << label;
        // The middle node plays only on a victory; on a defeat it must stay empty.
        EXPECT_EQ(playing(find(anim, "Node_Mid")), c.victory ? "Victory_king" : "") << label;
        const std::vector<std::string> played = sounds(audio);
        ASSERT_EQ(played.size(), 1u) << label;
        // The name is compared without its number, so either voice of the pair passes.
        EXPECT_NE(played[0].find(c.victory ? "sounds/EN/voice_vudu_win" : "sounds/EN/voice_vudu_lose"),
                  std::string::npos)
            << played[0];
        result->removeFromParent();
    }
}

// Records are entered by seat and out of order, so the expected rows can only come from sorting by
// place.
TEST_F(LudoResultTest, RowsInRankOrderTheLocalRowMarkedAndDroppingInOneAfterAnother)
{
    setSeats(4, 108);
    record(0, "second", 2, 0, 0, 500);
    record(1, "me", 3, 5, 0, 0);
    record(2, "first", 1, 0, 0, 1500);
    // Place 0 means not finished. Such a player goes below every placed one, even with the higher
    // counts of 9 and 9 given here.
    record(3, "last", 0, 9, 9, -2000);
    open();
    host.step();
    for (int j = 0; j < 4; ++j)
        EXPECT_FALSE(row(j)->isVisible()) << "row " << j << " waits";
    EXPECT_EQ(rowText(0, "Text_Player_Name"), "first");
    EXPECT_EQ(rowText(1, "Text_Player_Name"), "second");
    EXPECT_EQ(rowText(2, "Text_Player_Name"), "me");
    EXPECT_EQ(rowText(3, "Text_Player_Name"), "last");
    // Amounts carry a sign and are shortened from thousands on: 1500 reads +1.5K, -2000 reads -2K,
    // and zero still gets a plus.
    EXPECT_EQ(rowText(0, "Text_Add_Money"), "+1.5K");
    EXPECT_EQ(rowText(2, "Text_Add_Money"), "+0");
    EXPECT_EQ(rowText(3, "Text_Add_Money"), "-2K");
    EXPECT_EQ((std::vector<bool>{marked(0), marked(1), marked(2), marked(3)}),
              (std::vector<bool>{false, false, true, false}));
    auto* icon = dynamic_cast<VexaUserIcon*>(find(row(0), "UserIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), eng::Vec2(142, 55));

    // At 60 frames a second the first row is due after 8 frames and the last after 20, so the loop
    // of 30 frames below sees them all.
    EXPECT_NEAR(ns_ludo::Ludo_Result::RowDelay(0), 2.0 / 15, 1e-9);
    EXPECT_NEAR(ns_ludo::Ludo_Result::RowDelay(3), 5.0 / 15, 1e-9);
    const double start = 1.0 / 60; // the frame stepped above
    std::vector<int> shownAt;
    for (int frame = 0; frame < 30; ++frame) {
        host.step();
        // A row is noted in the first frame where it is visible and all rows before it have been
        // noted, so shownAt[j] belongs to row j.
        for (int j = 0; j < 4; ++j)
            if (row(j)->isVisible() && int(shownAt.size()) == j)
                shownAt.push_back(frame);
    }
    ASSERT_EQ(shownAt.size(), 4u);
    // The frame index counts from 0, hence the + 1. Row 0 is due at 8/60 s, which is index 6: 1/60
    // + 7/60. Two frames of tolerance are allowed.
    for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(start + (shownAt[j] + 1) / 60.0, ns_ludo::Ludo_Result::RowDelay(j), 1.0 / 30) << "row " << j;
    host.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(row(0)->getScale(), 1.0f);
}

// Seat 1, the local one, gets no record at first. It then counts as place 4, a defeat, and the
// board has only three rows, none of them marked.
TEST_F(LudoResultTest, EmptyLocalRecordIsPlaceFourAndEqualRanksPutTheLocalPlayerFirst)
{
    setSeats(4, 108);
    record(0, "a", 1, 0, 0, 0);
    record(2, "b", 2, 0, 0, 0);
    record(3, "c", 0, 0, 0, 0);
    open();
    EXPECT_FALSE(result->IsShowingVictory());
    EXPECT_EQ(ns_ludo::LocalFinishPlace(table), 4);
    EXPECT_FALSE(marked(0) || marked(1) || marked(2)) << "the row at list position 3 does not exist";
    result->removeFromParent();

    record(1, "me", 0, 2, 1, 0);
    record(3, "other", 0, 1, 4, 0);
    // Both unplaced players tie at 7: 2 * 3 + 1 for "me" and 1 * 3 + 4 for "other". They follow
    // the placed "a" and "b", so "me" must be at index 2.
    const std::vector<ns_ludo::LudoPlayerInfo*> list = ns_ludo::BuildRankList(table);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(std::string(list[2]->szName), "me") << "7 against 7: the local player first";
}

TEST_F(LudoResultTest, ButtonsCallTheGameCallbackAndDoNothingWithoutOne)
{
    setSeats(2, 107);
    record(0, "a", 1, 0, 0, 0);
    record(1, "b", 2, 0, 0, 0);
    open();
    host.stepSeconds(1.0);
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(find(center(), "Button_Again"))));
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(find(result->getRootNode(), "imgRightTop/Button_Quit"))));
    EXPECT_EQ(game.take(), (std::vector<std::string>{"continue", "quit"}));
    // A second Init on the open board replaces the callback with none. The earlier take() emptied
    // the list, so any call made now would show.
    result->Init(nullptr);
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(find(center(), "Button_Again"))));
    EXPECT_TRUE(game.calls.empty());
}

class LudoWinTest : public LudoScreenFixture {
protected:
    // The banner is added to the scene before Init, unlike the result board. The second of
    // stepping lets the appear animation finish, so tests start from the idle state.
    ns_ludo::Ludo_Win* open(ns_ludo::Ludo_CallBack* callback, QZIGameCallBack* gameCallBack)
    {
        auto* banner = ns_ludo::Ludo_Win::create();
        host.add(banner, ns_ludo::Ludo_Win::kZOrder);
        banner->Init(callback, gameCallBack);
        win = banner;
        host.stepSeconds(1.0);
        return banner;
    }
    bool tap(const std::string& path)
    {
        return host.click(dynamic_cast<eng::ui::Widget*>(find(win->getRootNode(), path)));
    }

    eng::RefPtr<ns_ludo::Ludo_Win> win;
};

TEST_F(LudoWinTest, WatchRemovesPlayAgainReportsAndRemovesQuitLeavesTheGame)
{
    open(&ludo, &game);
    EXPECT_EQ(playing(find(win->getRootNode(), "imgCenter/Panel_1/Node_Anim")), "idle") << "appear, then idle";
    ASSERT_TRUE(tap("imgRightTop/Button_Quit"));
    EXPECT_EQ(game.take(), (std::vector<std::string>{"quit"}));
    ASSERT_TRUE(tap("imgCenter/Panel_1/Button_Again"));
    EXPECT_EQ(ludo.calls, (std::vector<std::string>{"playAgain"}));
    EXPECT_EQ(win->getParent(), nullptr);

    open(nullptr, nullptr);
    ASSERT_TRUE(tap("imgRightTop/Button_Quit"));
    ASSERT_TRUE(tap("imgCenter/Panel_1/Button_Again"));
    EXPECT_EQ(win->getParent(), nullptr) << "play again still removes the banner";
    // The list is not emptied between the openings, so one entry means that nothing was added
    // since the first banner.
    EXPECT_EQ(ludo.calls.size(), 1u);

    open(&ludo, &game);
    ASSERT_TRUE(tap("imgCenter/Panel_1/Button_Watch"));
    EXPECT_EQ(win->getParent(), nullptr);
    EXPECT_EQ(ludo.calls.size(), 1u);
}

class LudoGameRecordTest : public LudoScreenFixture {};

// Each case ends with one entry, made either at the finish or from the result, and the other
// attempt must be refused.
TEST_F(LudoGameRecordTest, OneEntryPerMatchUnderTheTablesGameWonByAPositiveWinAmount)
{
    struct Case {
        int seats;
        int gameId;
        int place;
        long long amount;
        bool firstAtFinish; // the finish message of first place added the entry already
        bool won;
    } cases[] = {
        {2, 107, 1, 900, true, true}, {2, 107, 2, -500, false, false}, {4, 108, 1, 2000, true, true},
        {4, 108, 2, 300, false, true}, {4, 108, 3, -500, false, false}, {4, 0, 2, 100, false, true},
        {4, 108, 2, 0, false, false}, {4, 108, 1, 0, false, false},
    };
    constexpr long long kStake = 40;
    for (const Case& c : cases) {
        // The counters live in a singleton, so it is destroyed before each case to count from
        // nothing.
        UserInfoModel::destroyInstance();
        table->Reset();
        setSeats(c.seats, c.gameId);
        table->m_lRoomStake = kStake;
        record(0, "other", c.place == 1 ? 2 : 1, 0, 0, 0);
        record(1, "me", c.place, 0, 0, c.amount);
        ns_ludo::LudoGameRecord gameRecord;
        gameRecord.NewMatch();
        if (c.firstAtFinish) {
            EXPECT_TRUE(gameRecord.Add(table, true, c.amount));
        }
        EXPECT_EQ(gameRecord.AddFromResult(table), !c.firstAtFinish);
        EXPECT_FALSE(gameRecord.AddFromResult(table)) << "never a second entry";
        // The id comes from the seat count: the case with game id 0 at four seats still gives 108.
        // The entry itself is looked up under 107 for both table sizes.
        EXPECT_EQ(ns_ludo::LudoGameRecord::GameIdOf(table), c.seats == 2 ? 107 : 108);
        const WebUserGameInfo info = UserInfoModel::getInstance()->GetUserGameInfoByGameID(107);
        const std::string label = std::to_string(c.seats) + " seats, place " + std::to_string(c.place);
        EXPECT_EQ(info.iPlayNum, 1) << label;
        EXPECT_EQ(info.iWinNum, c.won ? 1 : 0) << label;
        // An entry made at the finish keeps the amount as passed; one made from the result loses
        // the stake. Second of four with 300 is recorded as 300 - 40 = 260.
        const long long winCoins = c.firstAtFinish ? c.amount : c.amount - kStake;
        EXPECT_EQ(std::string(info.szWinCoins), c.won ? std::to_string(winCoins) : std::string()) << label;
        EXPECT_EQ(ns_ludo::LudoGameRecord::EntryAtFinish(table, c.place), c.seats == 4 && c.place == 1) << label;
        gameRecord.NewMatch();
        EXPECT_TRUE(gameRecord.AddFromResult(table)) << "the next match gets its own entry";
    }
}

} // namespace
} // namespace ludoscreens
