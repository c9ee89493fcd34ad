#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ListView.h"
#include "lobby/shell/LobbyGameHelp.h"
#include "scene/GameViewBase.h"
#include "tests/lobby/LobbyShellWindowFixture.h"

namespace {

using lobbytest::LobbyShellWindowFixture;

class LobbyGameHelpTest : public LobbyShellWindowFixture {
protected:
    // The book as the lobby opens it (from the room lists: mark 0).
    LobbyGameHelp* open(int fromGame = 0)
    {
        logic()->showLobbyGameHelpLayer(fromGame);
        LobbyGameHelp* book = lobbytest::runningChild<LobbyGameHelp>(lobby);
        if (book)
            host.stepSeconds(0.5);
        return book;
    }
    static eng::Node* page(LobbyGameHelp* book, int index)
    {
        return named(book, "imgHelpLayer_" + std::to_string(index));
    }
    static eng::ui::Button* section(LobbyGameHelp* book, int pageIndex, const char* name)
    {
        return dynamic_cast<eng::ui::Button*>(page(book, pageIndex)->getChildByName("imgTopBtnList")->getChildByName(name));
    }
    static std::vector<bool> pagesShown(LobbyGameHelp* book)
    {
        return {page(book, 0)->isVisible(), page(book, 1)->isVisible(), page(book, 2)->isVisible()};
    }
    static std::vector<bool> tabsSelected(LobbyGameHelp* book)
    {
        std::vector<bool> shown;
        for (const char* tab : {"btnVudu", "btnVuduPlus", "btnBaccaVudu"})
            shown.push_back(named(book, tab)->getChildByName("imgSelect")->isVisible());
        return shown;
    }
};

TEST_F(LobbyGameHelpTest, TabsShowTheirPageAndBuildVuduPlusOnFirstShow)
{
    LobbyGameHelp* book = open();
    ASSERT_NE(nullptr, book);
    EXPECT_EQ(LobbyLogic::kGameHelpZOrder, book->getLocalZOrder());
    EXPECT_EQ((std::vector<bool>{true, false, false}), pagesShown(book));
    EXPECT_EQ((std::vector<bool>{true, false, false}), tabsSelected(book));
    EXPECT_FALSE(book->m_isInitVuduPlusHelp);
    EXPECT_TRUE(book->GetList(1) == nullptr);

    ASSERT_TRUE(tapNamed(book, "btnVuduPlus"));
    EXPECT_TRUE(book->m_isInitVuduPlusHelp);
    EXPECT_EQ((std::vector<bool>{false, true, false}), pagesShown(book));
    EXPECT_EQ((std::vector<bool>{false, true, false}), tabsSelected(book));
    ASSERT_NE(nullptr, book->GetList(1));
    EXPECT_EQ(5u, book->GetList(1)->getItems().size());
    EXPECT_EQ(LobbyGameHelp::kVuduPlusListTag, book->GetList(1)->getTag());
    EXPECT_EQ(20000, section(book, 1, "btnRule")->getTag());
    EXPECT_EQ(eng::Color3B(141, 47, 13), named(book, "btnVuduPlus")->getChildByName("BMFontTxtDesc")->getColor());
    EXPECT_EQ(eng::Color3B(84, 67, 168), named(book, "btnVudu")->getChildByName("BMFontTxtDesc")->getColor());

    ASSERT_TRUE(tapNamed(book, "btnBaccaVudu"));
    EXPECT_EQ((std::vector<bool>{false, false, true}), pagesShown(book));
    for (int other : {3, -1, 10000}) {
        book->showLayer(other);
        EXPECT_EQ((std::vector<bool>{false, false, true}), pagesShown(book)) << other;
        EXPECT_EQ((std::vector<bool>{false, false, true}), tabsSelected(book)) << other;
    }
}

TEST_F(LobbyGameHelpTest, SectionButtonsJumpAndTheSelectedOneTakesNoTap)
{
    LobbyGameHelp* book = open();
    ASSERT_NE(nullptr, book);
    eng::ui::Button* rule = section(book, 0, "btnRule");
    eng::ui::Button* winning = section(book, 0, "btnWinning");
    EXPECT_EQ(10000, rule->getTag());
    EXPECT_EQ(10002, winning->getTag());
    EXPECT_FALSE(rule->isEnabled());
    EXPECT_EQ(rule, book->GetSelectedButton(0));
    eng::ui::ListView* list = book->GetList(0);
    ASSERT_NE(nullptr, list);
    const float top = list->getInnerContainerPosition().y;

    host.click(rule);
    EXPECT_FLOAT_EQ(top, list->getInnerContainerPosition().y) << "the selected section is disabled";
    EXPECT_EQ(rule, book->GetSelectedButton(0));
    EXPECT_EQ(0, logs.count("onBtnRuleClick"));

    ASSERT_TRUE(host.click(winning));
    EXPECT_FALSE(winning->isEnabled());
    EXPECT_TRUE(rule->isEnabled());
    EXPECT_EQ(winning, book->GetSelectedButton(0));
    EXPECT_EQ(eng::Color4B(255, 255, 255, 255),
              dynamic_cast<eng::ui::Text*>(winning->getChildByName("btnDesc"))->getTextColor());
    EXPECT_EQ(eng::Color4B(84, 67, 168, 255), dynamic_cast<eng::ui::Text*>(rule->getChildByName("btnDesc"))->getTextColor());
    EXPECT_GT(list->getInnerContainerPosition().y, top) << "the list moved to the winning section";
}

TEST_F(LobbyGameHelpTest, ScrollingMovesTheSelectionWithoutMovingTheList)
{
    LobbyGameHelp* book = open();
    ASSERT_NE(nullptr, book);
    eng::ui::ListView* list = book->GetList(0);
    ASSERT_NE(nullptr, list);
    EXPECT_GT(book->GetScrollMark(0, 0), book->GetScrollMark(0, 1));

    host.scrollBy(list, eng::Vec2(0, 3000));
    host.settle(list);
    EXPECT_EQ(section(book, 0, "btnWinning"), book->GetSelectedButton(0)) << "at the end";
    EXPECT_EQ(10003, book->GetLastSectionTag());
    const float end = list->getInnerContainerPosition().y;
    host.step(5);
    EXPECT_FLOAT_EQ(end, list->getInnerContainerPosition().y);

    host.scrollBy(list, eng::Vec2(0, -3000));
    host.settle(list);
    EXPECT_EQ(section(book, 0, "btnRule"), book->GetSelectedButton(0)) << "back at the top";
    EXPECT_FALSE(section(book, 0, "btnRule")->isEnabled());
    EXPECT_TRUE(section(book, 0, "btnWinning")->isEnabled());
}

TEST_F(LobbyGameHelpTest, FromAGameBothTutorialButtonsAreHidden)
{
    LobbyGameHelp* book = open(1);
    ASSERT_NE(nullptr, book);
    book->showLayer(1);
    EXPECT_FALSE(section(book, 0, "btnNewbie")->isVisible());
    EXPECT_FALSE(section(book, 1, "btnNewbie")->isVisible());
}

TEST_F(LobbyGameHelpTest, TheVuduPlusTutorialButtonHidesWhileTheGameIsLocked)
{
    struct Case {
        float level;
        bool shown;
    } cases[] = {{0, false}, {10, true}};
    addGame(101, 0, 5, 10);
    UserInfoModel::getInstance()->m_iRegTime = BaseFunc::getInstance()->m_iServerTime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UserInfoModel::getInstance()->m_fLevel = c.level;
        LobbyGameHelp* book = open();
        ASSERT_NE(nullptr, book);
        book->showLayer(1);
        EXPECT_EQ(c.shown, section(book, 1, "btnNewbie")->isVisible());
        EXPECT_TRUE(section(book, 0, "btnNewbie")->isVisible());
        book->removeFromParent();
    }
}

TEST_F(LobbyGameHelpTest, TheTutorialButtonStartsTheGameMarkedForItsGuide)
{
    LobbyGameHelp* book = open();
    ASSERT_NE(nullptr, book);
    GameViewBase::m_GlobalInfo.m_iEnterGameID = 0;
    GameViewBase::m_GlobalInfo.m_bNewbieGuide = false;
    ASSERT_TRUE(host.click(section(book, 0, "btnNewbie")));
    EXPECT_EQ(100, GameViewBase::m_GlobalInfo.m_iEnterGameID);
    EXPECT_TRUE(GameViewBase::m_GlobalInfo.m_bNewbieGuide);
}

TEST_F(LobbyGameHelpTest, ClosingLogsWhatWasViewedAndLeavesAnimated)
{
    LobbyGameHelp* book = open();
    ASSERT_NE(nullptr, book);
    ASSERT_TRUE(tapNamed(book, "btnVuduPlus"));
    ASSERT_TRUE(tapNamed(book, "btnClose"));
    EXPECT_EQ(book, lobbytest::runningChild<LobbyGameHelp>(lobby)) << "the closing animation runs first";
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, lobbytest::runningChild<LobbyGameHelp>(lobby));
    EXPECT_EQ((std::vector<std::string>{"match_rules 201 100 1 0", "match_rule 201 101 1 0", "match_rules 201 101 0 0",
                                        "match_rules 11 999 0 0"}),
              windowLogs(4));
}

TEST_F(LobbyGameHelpTest, AGameOpensOneBookOnItsPage)
{
    auto* view = TKGameLayer::create();
    ASSERT_NE(nullptr, view);
    GameSceneBase::m_pGameScene->addChild(view);
    LobbyServices::Get().showGameHelp(view, "QZRulelayer", 130, 101);
    LobbyServices::Get().showGameHelp(view, "QZRulelayer", 130, 101);
    int books = 0;
    for (eng::Node* node : view->getChildren())
        books += dynamic_cast<LobbyGameHelp*>(node) ? 1 : 0;
    EXPECT_EQ(1, books);
    auto* book = dynamic_cast<LobbyGameHelp*>(view->getChildByName("QZRulelayer"));
    ASSERT_NE(nullptr, book);
    EXPECT_EQ(1, book->m_iFromGame);
    EXPECT_EQ((std::vector<bool>{false, true, false}), pagesShown(book));
    host.stepSeconds(0.5);
    ASSERT_TRUE(tapNamed(book, "btnClose"));
    EXPECT_EQ((std::vector<std::string>{"match_rules 201 100 0 0", "match_rules 201 100 0 0"}), windowLogs(2));
}

} // namespace
