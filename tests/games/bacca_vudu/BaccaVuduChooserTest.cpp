// The chip chooser, the history panel and the bankrupt end of a round on the running screen.
#include "BaccaViewFixture.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "support/SheetFrames.h"

using namespace baccaview;

namespace {

// Wide steps between the values, so that a budget of three times the chip separates neighbours
// clearly: 300 coins for chip 0, 1500 for chip 1.
const std::array<int64_t, 10> kSpreadChips = {100, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000};

// The indices come out in ascending order, so tests can compare them with a plain list.
std::vector<int> Enabled(ns_bacca_vudu::BaccaVuduSelfChip* chooser)
{
    std::vector<int> out;
    for (int i = 0; i < 10; ++i)
        if (chooser->GetItem(i)->IsEnabled())
            out.push_back(i);
    return out;
}

} // namespace

// The avatar on entry: the user's decoration frame over the default one, the name and the coins.
TEST_F(BaccaViewTest, TheAvatarWearsTheUsersFrame)
{
    // The frames have to be in the cache before enter(), because the avatar is built while the
    // view comes up. The 12 in the name is the equipped frame set below.
    eng::test::addSheetFrames({"avatar_frame_12.png", "bacca_head_frame.png"}, eng::Size(149, 149));
    UserInfoModel::getInstance()->m_iEquippedFrame = 12;
    // An ASSERT inside enter() only leaves enter() itself. The wrapper ends the test as well,
    // before it uses a view that may be null.
    ASSERT_NO_FATAL_FAILURE(enter());
    eng::Node* holder = eng::test::findOne(view, "nodeIcon");
    ASSERT_NE(holder, nullptr);
    eng::Node* icon = holder->getChildByName("userIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getLocalZOrder(), -1);
    auto* frame = dynamic_cast<eng::Sprite*>(icon->getChildByName("SpriteFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getSpriteFrame(), eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("avatar_frame_12.png"));
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(eng::test::findOne(view, "labelName"))->getString(), "Me");
    EXPECT_EQ(coinsText(), "10K");
}

// The menu's settings entry adds the settings pop-up to the view; each request adds one.
TEST_F(BaccaViewTest, TheSettingsEntryAddsTheSettingsPopUpToTheView)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    auto popUps = [this] {
        int n = 0;
        for (eng::Node* child : view->getChildren())
            n += child->getName() == "SettingLayer" && dynamic_cast<DevaDariviz_SettingLayer*>(child) != nullptr;
        return n;
    };
    eng::Node* menu = view->GetMenu();
    ASSERT_TRUE(host.tapOn(eng::test::findOne(menu, "btnMenu")));
    // The panel slides in; its button is tapped where it is drawn, so it has to arrive first.
    play(0.4);
    ASSERT_TRUE(host.tapOn(eng::test::findOne(menu, "btnSetting")));
    play(0.2);
    EXPECT_EQ(popUps(), 1);
    view->CallbackShowSet();
    EXPECT_EQ(popUps(), 2);
}

TEST_F(BaccaViewTest, TheDefaultChipIsTheLargestAffordableThreeTimes)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    feed(bacca::gameInfo(50000, 20000, kSpreadChips));
    // The info travels over the socket, so the new chip values are there only after pumping.
    ASSERT_TRUE(host.pumpUntil([&] { return room()->ChipValue(1) == 500; }));
    EXPECT_EQ(chooser()->GetItem(1)->GetValue(), 500);
    // With no earlier choice the default is worked out from the coins alone: 1000 covers 3 * 100
    // but not 3 * 500, which leaves chip 0.
    room()->m_iSelectIndex = -1;
    room()->m_stSelf.m_llMoney = 1000;
    chooser()->InitDefaultIndex();
    EXPECT_EQ(room()->m_iSelectIndex, 0);
    EXPECT_EQ(Enabled(chooser()), std::vector<int>{0});
    ASSERT_NE(chooser()->GetItem(5)->GetMask(), nullptr);
    EXPECT_TRUE(chooser()->GetItem(5)->GetMask()->isVisible());
    EXPECT_TRUE(chooser()->GetItem(0)->IsSelected());

    // Too poor for chip 0: an earlier choice stays with its chips enabled; none before: none.
    room()->m_stSelf.m_llMoney = 200;
    room()->m_iSelectIndex = 2;
    chooser()->InitDefaultIndex();
    EXPECT_EQ(room()->m_iSelectIndex, 2);
    EXPECT_EQ(Enabled(chooser()), (std::vector<int>{0, 1, 2}));
    room()->m_iSelectIndex = -1;
    chooser()->InitDefaultIndex();
    EXPECT_TRUE(Enabled(chooser()).empty());
    EXPECT_EQ(room()->m_iSelectIndex, -1);
}

// The maximum index enables the chips from 0 up to it. A selection above it moves down to it, one
// at or below it stays, and -1 disables all chips and clears the selection.
TEST_F(BaccaViewTest, TheChipAvailabilityFollowsTheBudget)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    // Enables all ten chips first, since a click on a disabled one is ignored.
    chooser()->UpdateChipsStatusWithMaxIndex(9);
    chooser()->CallbackClickItem(chooser()->GetItem(5));
    EXPECT_EQ(room()->m_iSelectIndex, 5);
    chooser()->UpdateChipsStatusWithMaxIndex(2);
    EXPECT_EQ(Enabled(chooser()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(room()->m_iSelectIndex, 2);
    EXPECT_TRUE(chooser()->GetItem(2)->IsSelected());
    EXPECT_FALSE(chooser()->GetItem(5)->IsSelected());
    chooser()->CallbackClickItem(chooser()->GetItem(1));
    // The chosen chip 1 lies below the maximum of 2, so the update must not pull the selection up.
    chooser()->UpdateChipsStatusWithMaxIndex(2);
    EXPECT_EQ(room()->m_iSelectIndex, 1);
    chooser()->CallbackClickItem(chooser()->GetItem(7)); // disabled: nothing
    EXPECT_EQ(room()->m_iSelectIndex, 1);
    chooser()->UpdateChipsStatusWithMaxIndex(-1);
    EXPECT_TRUE(Enabled(chooser()).empty());
    EXPECT_EQ(room()->m_iSelectIndex, -1);
    EXPECT_EQ(chooser()->GetSelectedItem(), nullptr);
}

TEST_F(BaccaViewTest, TheChipListScrollsTheChosenChipIntoView)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    float percent = -1;
    // Chip 3 ends at 144 * 4 = 576, inside the visible width of 1000, so the formula would go
    // negative.
    ASSERT_TRUE(chooser()->ScrollPercent(3, percent));
    EXPECT_EQ(percent, 0.0f); // never below 0
    ASSERT_TRUE(chooser()->ScrollPercent(7, percent));
    // Chip 7 ends at 144 * 8 = 1152, which is 152 past the visible width. Of the 440 that can be
    // scrolled (1440 - 1000) that is about 34.5 percent.
    EXPECT_NEAR(percent, (144.0f * 8 - 1000) * 100 / 440, 0.01f);
    chooser()->UpdateChipsStatusWithMaxIndex(9);
    chooser()->SetSelectChips(9);
    // The last chip needs the full range: 1440 - 1000 = 440, so the content is shifted left by all
    // of it.
    EXPECT_NEAR(chooser()->GetChipList()->getInnerContainerPosition().x, -440.0f, 0.5f);
    // With the inner width equal to the list's there is nothing to scroll (no division by 0).
    chooser()->GetChipList()->setInnerContainerSize(chooser()->GetChipList()->getContentSize());
    EXPECT_FALSE(chooser()->ScrollPercent(9, percent));
    // Selecting must still work when no scroll position can be given. Chip 8 is enabled by the
    // update to 9 above.
    chooser()->SetSelectChips(8);
    EXPECT_EQ(room()->m_iSelectIndex, 8);
}

TEST_F(BaccaViewTest, TheHistoryPanelShowsTheSnapshotsRecordsAndToggles)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    bacca::TableInfo info;
    info.state = 0;
    info.endTime = now() + 3;
    // One value for each of the four areas. The tabs checked below show 1 as the tie picture and 2
    // as the lose picture.
    info.history[5] = {0, 0, 0, 0};
    info.history[6] = {1, 1, 1, 1};
    info.history[7] = {2, 2, 2, 2};
    feed(bacca::tableInfo(info));
    ASSERT_TRUE(host.pumpUntil([&] { return room()->m_dqHistory.size() == 8; }));
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    ns_bacca_vudu::BaccaVuduHistory* history = view->GetHistory();
    // The arguments are the area and then the record, so this is area 0 of history[6].
    EXPECT_EQ(history->GetTab(0, 6)->getSpriteFrame(), frames->getSpriteFrameByName("bacca_tab_tie.png"));
    EXPECT_EQ(history->GetTab(3, 7)->getSpriteFrame(), frames->getSpriteFrameByName("bacca_tab_lose.png"));
    // The table has tabs of its own that must follow the same snapshot.
    EXPECT_EQ(table()->GetTab(2, 7)->getSpriteFrame(), frames->getSpriteFrameByName("bacca_tab_lose.png"));
    EXPECT_EQ(history->GetBoard()->getScale(), 0.0f);
    eng::Node* button = eng::test::findOne(history, "btnHistory");
    ASSERT_TRUE(host.tapOn(button));
    // The board is opened and closed by scaling it between 0 and 1, so the scale is exact only
    // once the animation has run out.
    play(0.3);
    EXPECT_TRUE(history->IsShown());
    EXPECT_FLOAT_EQ(history->GetBoard()->getScale(), 1.0f);
    ASSERT_TRUE(host.tapOn(button));
    play(0.3);
    EXPECT_FALSE(history->IsShown());
    EXPECT_FLOAT_EQ(history->GetBoard()->getScale(), 0.0f);
}

// Coins below three times chip 0 at the round's end: the frame's relief flow asks for the coins.
TEST_F(BaccaViewTest, ARoundEndingBankruptAsksForRelief)
{
    ns_bgame_qz_game::BGameLobbyServices::Get().ifCanGetRelief = [] { return 0; };
    bacca.setCoins(800);
    // The server's ledger and the local user must both start at 800 before enter(), which sends
    // the ledger's coins as the own player's record.
    UserInfoModel::getInstance()->m_lCoins = 800;
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(startRound());
    ASSERT_TRUE(tapChip(1));
    ASSERT_TRUE(tapArea(3));
    ASSERT_TRUE(betsAnswered(1));
    // startRound() has already played 2 of the 15 seconds of betting, so this passes the end of
    // the betting time.
    play(13.5);
    bacca.stop({70, 70, 70, 70, 70}, AreaHands()); // the banker's 100 takes everything three times
    dealAndReveal();
    // Called directly instead of through settleRound(), because the result is needed for the check
    // below.
    const bacca::Result result = bacca.settle(now() + 5);
    // The lost stake of 200 is taken three times: 800 - 3 * 200 = 200.
    EXPECT_EQ(result.coins, 200);
    ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 3; }));
    ASSERT_TRUE(host.runUntil([&] { return room()->GetState() == 0; }, 300));
    EXPECT_EQ(coins(), 200);
    // The request reaches the server over the socket some time after the table is idle again, so
    // its messages are polled. The size is tested first, so that reading byte 12 stays inside the
    // message.
    ASSERT_TRUE(host.pumpUntil([&] {
        for (const std::string& m : GameTestServer::withId(server.mainMessages(), 0xE018))
            if (m.size() >= 16 && m[12] == 3)
                return true;
        return false;
    }));
}
