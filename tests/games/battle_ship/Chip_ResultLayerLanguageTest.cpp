// The result screen's continue button by language: the countdown and the caption sit further
// right with language 1; the exit caption stays centred.
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "games/battle_ship/Chip_ResultLayer.h"
#include "tests/games/battle_ship/ChipScreenFixture.h"

namespace chipscreens {
namespace {

using eng::test::findOne;
using ns_battle_ship::Chip_ResultLayer;

// Seats both players, puts a running countdown into the stored result and restores the global
// language afterwards, since the test overwrites a value that outlives it.
class ChipResultLayerLanguageTest : public ChipScreenFixture {
protected:
    void SetUp() override
    {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("battle_game_result.plist");
        seat(0, 7, "me");
        seat(1, 8, "them");
        // Eight seconds outlast the 2.1 s that a case waits for the captions, so the screen does
        // not leave by itself in the middle of a case.
        const uint8_t countdown = 8;
        std::memcpy(table->m_szLocalGameResult + 65, &countdown, 1);
    }
    // Restoring in the destructor also covers a test body that a failed ASSERT ends early.
    ~ChipResultLayerLanguageTest() override { GameSceneBase::m_GlobalGameInfo.iLanguage = language; }

    // Read while the fixture is constructed, before the test body changes the global.
    const int language = GameSceneBase::m_GlobalGameInfo.iLanguage;
    ChipFrameView view;
};

TEST_F(ChipResultLayerLanguageTest, TheContinueButtonsOffsetsFollowTheLanguage)
{
    struct Case {
        int language;
        float countdownX; // from the button's middle
        float captionX;
    };
    // Language 1 moves the countdown 12 points right (59.5 to 71.5) and the caption 3 (-23.5 to
    // -20.5). Language 2 comes after it to show that the offsets return to those of language 0.
    for (const Case& c : {Case{0, 59.5f, -23.5f}, Case{1, 71.5f, -20.5f}, Case{2, 59.5f, -23.5f}}) {
        GameSceneBase::m_GlobalGameInfo.iLanguage = c.language;
        Chip_ResultLayer* layer = Chip_ResultLayer::create();
        layer->SetInfo(&view, 1);
        host.scene()->addChild(layer, Chip_ResultLayer::kZOrder);
        host.step();
        eng::ui::Button* next = layer->GetNextButton();
        eng::ui::Button* quit = layer->GetQuitButton();
        const eng::Size size = next->getContentSize();
        // Child positions count from the button's corner, so half its size is the middle that the
        // offsets start from.
        const eng::Vec2 middle(size.width / 2, size.height / 2);
        EXPECT_EQ(layer->GetCountdownLabel()->getPosition(), middle + eng::Vec2(c.countdownX, 0)) << c.language;
        ASSERT_NE(findOne(next, "countdown_bg"), nullptr);
        EXPECT_EQ(findOne(next, "countdown_bg")->getPosition(), middle + eng::Vec2(c.countdownX, 0)) << c.language;
        EXPECT_EQ(next->getExtraHolder(), nullptr) << "the captions come after 2 s";
        host.stepSeconds(2.1);
        ASSERT_NE(next->getExtraHolder(), nullptr);
        eng::Node* caption = next->getExtraHolder()->getChildByName("caption");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getPosition(), middle + eng::Vec2(c.captionX, -3)) << c.language;
        ASSERT_NE(quit->getExtraHolder(), nullptr);
        eng::Node* exit = quit->getExtraHolder()->getChildByName("caption");
        ASSERT_NE(exit, nullptr);
        const eng::Size quitSize = quit->getContentSize();
        EXPECT_EQ(exit->getPosition(), eng::Vec2(quitSize.width / 2, quitSize.height / 2 - 3)) << c.language;
        // The shared result layer has to be gone before the next case creates its own; the check
        // below confirms that one step after closing is enough.
        layer->CloseGameResult();
        host.step();
        EXPECT_EQ(Chip_ResultLayer::shareGameResult(), nullptr);
    }
}

} // namespace
} // namespace chipscreens
