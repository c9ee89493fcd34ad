// The opponent's quick texts over a Congklak table: a received number names a line of the
// common list, which the view loads when it enters, whatever table came before it in the run.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "games/congklak/Mancala_GameTopLayer.h"
#include "games/snakes/SnakeChessGameView.h"
#include "games/table_frame/QZChatData.h"
#include "tests/games/congklak/CongklakMatchFixture.h"

namespace {

using namespace congklaktest;
using ns_snake_chess::SnakeChessGameView;

// Lines of the shipped quick-text files for language 0.
constexpr int kLine = 1;
constexpr const char* kCommonLine = "Nice move!";            // 0_urge_text_0.conf, [2]
constexpr const char* kSnakesLine = "Watch out for the snake!"; // 102_urge_text_0.conf, [2]

struct QuickTextCase {
    const char* name;
    bool snakesFirst; // a snakes table entered before Congklak in the same run
};

void PrintTo(const QuickTextCase& c, std::ostream* os) { *os << c.name; }

class CongklakQuickTextTest : public CongklakMatchTest, public testing::WithParamInterface<QuickTextCase> {
protected:
    // A run starts with no quick texts loaded.
    CongklakQuickTextTest() { QZChatData::DestroyInstance(); }

    // The snakes table on the scene, its entry run; the Congklak view then takes its place.
    static void enterSnakes(GameScene* scene)
    {
        SnakeChessGameView::RegisterGameView();
        scene->CreateGameView(SnakeChessGameView::kGameId);
        scene->ShowGameView();
        ASSERT_NE(dynamic_cast<SnakeChessGameView*>(GameSceneBase::m_pGameView), nullptr);
        ASSERT_TRUE(GameSceneBase::m_pGameView->isRunning());
        ASSERT_FALSE(QZChatData::GetInstance()->m_vcChatText.empty()) << "the snakes lines loaded";
        scene->GetUserLoginData().iEnterGameID = Mancala_GameView::kGameId;
    }

    // The text of the opponent's chat bubble on the top bar, or "" when none shows.
    static std::string opponentBubble()
    {
        eng::Node* node = game()->GetGameTopLayer()->getChildByName("ChatTextNode_0");
        auto* text = node ? dynamic_cast<eng::Label*>(node->getChildByName("Text")) : nullptr;
        return text ? text->getString() : "";
    }
};

TEST_P(CongklakQuickTextTest, TheOpponentsQuickTextShowsTheCommonLine)
{
    std::function<void(GameScene*)> before;
    if (GetParam().snakesFirst)
        before = enterSnakes;
    ASSERT_NO_FATAL_FAILURE(sitDown(before));
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_NE(game()->GetPlayerInfo(0), nullptr);
    EXPECT_EQ(opponentBubble(), "");

    // The opponent (server seat 1) sends quick text number 1.
    server.main().feed(eng::test::tcpFrame(table::chatMsg(1, 1, kLine)));
    EXPECT_TRUE(host.pumpUntil([] { return !opponentBubble().empty(); })) << "the quick text dropped";
    EXPECT_EQ(opponentBubble(), kCommonLine);
    EXPECT_NE(opponentBubble(), kSnakesLine);
}

INSTANTIATE_TEST_SUITE_P(Runs, CongklakQuickTextTest,
                         testing::Values(QuickTextCase{"FirstTableOfTheRun", false},
                                         QuickTextCase{"AfterASnakesTable", true}),
                         [](const testing::TestParamInfo<QuickTextCase>& info) { return std::string(info.param.name); });

} // namespace
