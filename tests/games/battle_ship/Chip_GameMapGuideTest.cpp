/*
 * Checks when the game map's guide hints appear, what they store in the settings and when they
 * stay away. The fixture makes a counting view the map's target, loads the game texts and zeroes
 * the six hint keys, so a test starts with no hint stored. A test then calls one of the map's Show
 * methods and compares two things that have to agree: the hint nodes under the map and the value
 * left in the key.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/files/Settings.h"
#include "framework/QZGameText.h"
#include "tests/games/battle_ship/ChipBoardFixture.h"

namespace chipboard {
namespace {

using eng::test::findAll;
using eng::test::findOne;

class GuideView : public RecordingBoardView {
public:
    void CloseAllGuide() override { ++closed; }
    int closed = 0;
};

class ChipGameMapGuideTest : public ChipBoardFixture {
protected:
    void SetUp() override
    {
        map->SetTarget(&guides);
        QZGameText::getInstance()->ReadGameText(103, 0);
        for (const char* key : {"battle_chip_guide_move_chip", "battle_chip_guide_rotate_chip",
                                "battle_chip_guide_move_zhadan1", "battle_chip_guide_move_zhadan4",
                                "battle_chip_guide_move_zhadan9", "battle_chip_guide_lianzha"})
            set(key, 0);
    }
    static int get(const char* key) { return eng::Settings::getInstance()->getIntegerForKey(key, 0); }
    static void set(const char* key, int value) { eng::Settings::getInstance()->setIntegerForKey(key, value); }
    eng::Node* guide() { return map->getChildByName(Chip_GameMap::kGuideNode); }
    // The guide node can exist with nothing in it, so a hint counts as shown only when the node
    // has children.
    bool hasHint() { return guide() && !guide()->getChildren().empty(); }

    GuideView guides;
};

TEST_F(ChipGameMapGuideTest, TheMoveHintShowsOncePerMatchWhateverItsKeyHolds)
{
    map->AddOneChip(0, 1, 0);
    map->AddOneChip(20, 22, 0);
    for (int key : {0, 1}) {
        // The reset is what lets the hint return: the second round shows it again although 1 is
        // stored.
        info->OneGameReset();
        set("battle_chip_guide_move_chip", key);
        map->ShowSelfGuide(-1);
        ASSERT_TRUE(hasHint()) << key;
        EXPECT_NE(nullptr, findOne(guide(), "guide_slide_hand"));
        EXPECT_EQ(1, get("battle_chip_guide_move_chip"));
        map->ShowSelfGuide(-1);
        EXPECT_FALSE(hasHint()) << "once per match";
    }
    EXPECT_LE(2, guides.closed);
}

TEST_F(ChipGameMapGuideTest, WeaponHintsShowWhileTheirKeyIsBelowTwo)
{
    struct Case {
        int kind;
        const char* key;
        int stored;
        bool shown;
    };
    for (const Case& c : {Case{2, "battle_chip_guide_move_zhadan4", 0, true}, Case{2, "battle_chip_guide_move_zhadan4", 1, true},
                          Case{2, "battle_chip_guide_move_zhadan4", 2, false}, Case{3, "battle_chip_guide_move_zhadan9", 0, true},
                          Case{3, "battle_chip_guide_move_zhadan9", 1, true}, Case{3, "battle_chip_guide_move_zhadan9", 2, false}}) {
        set(c.key, c.stored);
        map->ShowBoomGuide2(c.kind);
        EXPECT_EQ(c.shown, hasHint()) << c.key << " " << c.stored;
        // Showing writes 2 at once, so a stored 0 does not pass through 1; a hint that stays away
        // leaves its key as it was.
        EXPECT_EQ(c.shown ? 2 : c.stored, get(c.key));
        EXPECT_EQ(c.shown, findOne(guide(), "guide_banner") != nullptr);
        // Without this, a hint left from one row would still count as shown in a row that expects
        // none.
        map->HideAllGuide();
    }
    map->ShowBoomGuide2(5);
    EXPECT_EQ(nullptr, guide());
}

TEST_F(ChipGameMapGuideTest, TheFirstShotHintAimsAtAClosedSquareOrShowsNothing)
{
    // Square 42 stays the only closed one, so the hand has a single possible target.
    for (int s = 0; s < kMapCells; ++s)
        cellInfo(0, s).cOpen = s == 42 ? 0 : 1;
    map->ShowBoomGuide(-1);
    ASSERT_NE(nullptr, findOne(guide(), Chip_GameMap::kGuideHand));
    EXPECT_EQ(map->convertToNodeSpace(at(0, 42)), findOne(guide(), Chip_GameMap::kGuideHand)->getPosition());
    EXPECT_EQ(1, get("battle_chip_guide_move_zhadan1"));
    set("battle_chip_guide_move_zhadan1", 0);
    // Now every square is open: the guide node is there but holds no hint.
    cellInfo(0, 42).cOpen = 1;
    map->ShowBoomGuide(-1);
    ASSERT_NE(nullptr, guide());
    EXPECT_FALSE(hasHint());
    map->ShowBoomGuide(-1);
    EXPECT_FALSE(hasHint()) << "stored once";
}

TEST_F(ChipGameMapGuideTest, TheHitHintShowsOnceAndOutlivesABoardTouchForItsThreeSeconds)
{
    map->ShowBoomOtherChipGuide();
    eng::Node* hit = map->getChildByName(Chip_GameMap::kHitGuideNode);
    ASSERT_NE(nullptr, hit);
    EXPECT_NE(nullptr, findOne(hit, "guide_banner"));
    EXPECT_EQ(1, get("battle_chip_guide_lianzha"));
    attacking();
    host.tap(at(0, 5));
    EXPECT_NE(nullptr, map->getChildByName(Chip_GameMap::kHitGuideNode));
    // The tap above left the hint in place; time removes it, and 3.1 s is just past its three
    // seconds.
    host.stepSeconds(3.1);
    EXPECT_EQ(nullptr, map->getChildByName(Chip_GameMap::kHitGuideNode));
    map->ShowBoomOtherChipGuide();
    EXPECT_EQ(nullptr, map->getChildByName(Chip_GameMap::kHitGuideNode));
}

} // namespace
} // namespace chipboard
