/*
 * Drives the layer that lies over the game screen: the network signal and clock, chat bubbles, the
 * emote column, flying weapons and the auto-play banner. The fixture loads the sprite frames,
 * fixes the wall clock, then creates the layer, hands it a recorder for its callbacks and adds it
 * to the scene. Tests click buttons or call the layer, let time pass with the host's steps, and
 * look at the resulting nodes and the recorded callbacks. Much of what is checked depends on time,
 * so the seconds stepped in a test add up and their order matters.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Clock.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/battle_ship/BattleChip_EmojiAniLayer.h"
#include "games/battle_ship/Chip_GameTopLayer.h"
#include "tests/games/battle_ship/ChipScreenFixture.h"

namespace chipscreens {
namespace {

using eng::test::findAll;
using eng::test::findOne;

using ns_battle_ship::BattleChip_EmojiAniLayer;
using ns_battle_ship::Chip_GameTopLayer;

// Turns each callback into a short text such as "face:10" or "tuoguan:0", so a test can count how
// often one came with a given value.
class TopLayerChip : public RecordingChip {
public:
    void CallBackSendMyFace(int face) override { calls.push_back("face:" + std::to_string(face)); }
    void CallBackSetTuoGuan(int on) override { calls.push_back("tuoguan:" + std::to_string(on)); }
};

class ChipGameTopLayerTest : public ChipScreenFixture {
protected:
    void SetUp() override
    {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("battle_game_ui2.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("battle_game_setting.plist");
        // With no zone offset, local time equals the wall time set next. Its large number is a
        // whole count of days in seconds, so the added 13 h and 7 min read as 13:07 on any
        // machine.
        host.setTimeZoneOffset(0);
        host.setWall(1767225600 + 13 * 3600 + 7 * 60); // 13:07
        layer = Chip_GameTopLayer::create();
        // A layer that has not had this call ignores SetNetTime, as the signal test shows with a
        // bare one.
        layer->initGameTopLayer(&calls);
        host.scene()->addChild(layer, Chip_GameTopLayer::kZOrder);
        host.step();
    }
    // The ids of the emotes whose animations show, in row order.
    std::vector<int> shownEmotes()
    {
        std::vector<std::pair<float, int>> rows;
        BattleChip_EmojiAniLayer* panel = layer->GetEmojiLayer();
        // Height grows upwards, so the negated position sorts the top row first. The index is not
        // the emote's id; EmoteId translates it.
        for (int i = 0; i < BattleChip_EmojiAniLayer::kEmotes; ++i)
            if (panel->GetAnimation(i) && panel->GetAnimation(i)->isVisible())
                rows.push_back({-panel->GetAnimation(i)->getPositionY(), BattleChip_EmojiAniLayer::EmoteId(i)});
        std::sort(rows.begin(), rows.end());
        std::vector<int> ids;
        for (const auto& row : rows)
            ids.push_back(row.second);
        return ids;
    }
    eng::Node* chat(int seat) { return layer->getChildByName("ChatTextNode_" + std::to_string(seat)); }

    TopLayerChip calls;
    Chip_GameTopLayer* layer = nullptr;
};

TEST_F(ChipGameTopLayerTest, TheSignalFollowsTheDelayAndTheClockTheLocalTime)
{
    EXPECT_EQ("13:07", layer->GetClockLabel()->getString());
    // The time is set to 14:59:59, so 1.1 s later the label has to have moved on to the next hour
    // by itself.
    host.setWall(1767225600 + 14 * 3600 + 59 * 60 + 59);
    host.stepSeconds(1.1);
    EXPECT_EQ("15:00", layer->GetClockLabel()->getString());
    struct Case {
        int ms;
        int level;
        const char* text;
        eng::Color4B colour;
        bool bubble;
    };
    const eng::Color4B blue(65, 199, 255, 255), red(238, 45, 0, 255);
    // 99 and 100 lie on either side of the first limit, where both the level and the colour
    // change. 1500 shows that the text stops at 999ms, and it is the one case that opens the
    // bubble.
    for (const Case& c : {Case{99, 0, "99ms", blue, false}, Case{100, 1, "100ms", red, false},
                          Case{1500, 2, "999ms", red, true}}) {
        // Hidden first, so a visible bubble afterwards can only come from SetNetTime.
        layer->GetDelayBubble()->setVisible(false);
        layer->SetNetTime(c.ms);
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(level == c.level, layer->GetSignal(level)->isVisible()) << c.ms;
        EXPECT_EQ(c.text, layer->GetDelayLabel()->getString());
        EXPECT_EQ(c.colour, layer->GetDelayLabel()->getTextColor()) << c.ms;
        EXPECT_EQ(c.bubble, layer->GetDelayBubble()->isVisible()) << c.ms;
    }
    // Not running: ignored.
    Chip_GameTopLayer* bare = Chip_GameTopLayer::create();
    bare->SetNetTime(500);
    EXPECT_EQ(nullptr, bare->GetDelayLabel());
}

TEST_F(ChipGameTopLayerTest, ATouchTogglesTheDelayOnTheSignalAndClosesEverythingElsewhere)
{
    const eng::Vec2 signal = layer->GetNetNode()->convertToWorldSpace(eng::Vec2());
    host.tap(signal);
    EXPECT_TRUE(layer->GetDelayBubble()->isVisible());
    host.tap(signal);
    EXPECT_FALSE(layer->GetDelayBubble()->isVisible());
    // The third tap opens the delay bubble again, so that the touch elsewhere has the bubble, the
    // menu and the emote column to close.
    host.tap(signal);
    ASSERT_TRUE(host.click(layer->GetMenuButton()));
    ASSERT_NE(nullptr, layer->getChildByName(Chip_GameTopLayer::kGameMenu));
    layer->GetEmojiLayer()->SetShow(true, false);
    // Forgets what the earlier taps sent; the count below belongs to the last touch alone, which
    // also asks to end auto-play.
    calls.calls.clear();
    host.tap(eng::Vec2(360, 300));
    EXPECT_EQ(nullptr, layer->getChildByName(Chip_GameTopLayer::kGameMenu));
    EXPECT_FALSE(layer->GetDelayBubble()->isVisible());
    EXPECT_FALSE(layer->GetEmojiLayer()->IsShown());
    EXPECT_EQ(1, calls.count("tuoguan:0"));
}

TEST_F(ChipGameTopLayerTest, ChatBubblesReplaceTheirSeatsAndLiveTheirSeconds)
{
    layer->ShowChatText(0, "first", 0, 3.0f, true);
    layer->ShowChatText(1, "hi", 0, 3.0f, false);
    // A second line for seat 0 while the first is still up: it has to take its place, not join it.
    layer->ShowChatText(0, "a much longer second line", 0, 3.0f, true);
    ASSERT_NE(nullptr, chat(0));
    EXPECT_EQ(1, int(findAll(layer, "ChatTextNode_0").size()));
    EXPECT_EQ("a much longer second line", dynamic_cast<eng::Label*>(chat(0)->getChildByName("text"))->getString());
    // Seat 0 is mirrored; a short line still gets 98.
    auto* own = dynamic_cast<eng::Scale9Sprite*>(chat(1)->getChildByName("bubble"));
    EXPECT_FLOAT_EQ(98, own->getContentSize().width);
    EXPECT_FLOAT_EQ(60, own->getContentSize().height);
    // Seat 1 comes to (-155, 388) and seat 0 below to (867, 388): the same height, on opposite
    // sides.
    EXPECT_EQ(eng::Vec2(360 - 520 + 5, 640 - 282 + 30), chat(1)->getPosition());
    auto* other = dynamic_cast<eng::Scale9Sprite*>(chat(0)->getChildByName("bubble"));
    EXPECT_FLOAT_EQ(-1, other->getScaleX());
    EXPECT_GT(other->getContentSize().width, 98);
    EXPECT_EQ(eng::Vec2(360 + 520 - 13, 640 - 282 + 30), chat(0)->getPosition());
    // After half a second the bubble has reached its full size.
    host.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(1.0f, chat(0)->getScale());
    // An empty text shows no bubble and takes the old one away, long before its three seconds are
    // over.
    layer->ShowChatText(1, "", 0, 3.0f, true);
    EXPECT_EQ(nullptr, chat(1));
    // Together with the half second above this makes 3.1 s, just past the bubble's three.
    host.stepSeconds(2.6);
    EXPECT_EQ(nullptr, chat(0));
}

TEST_F(ChipGameTopLayerTest, EmotePagesTurnThenCloseAndATapSendsTheId)
{
    ASSERT_TRUE(host.click(layer->GetEmojiButton()));
    EXPECT_TRUE(layer->GetEmojiLayer()->IsShown());
    EXPECT_EQ((std::vector<int>{1, 8, 9, 3}), shownEmotes());
    // During the slide a tap counts for nothing.
    layer->GetEmojiLayer()->GetButton(0)->setVisible(true);
    host.step(2);
    // Only two frames after the first click, this one still counts and turns to the second page.
    ASSERT_TRUE(host.click(layer->GetEmojiButton()));
    host.stepSeconds(0.5);
    EXPECT_EQ((std::vector<int>{2, 10, 4, 6}), shownEmotes());
    EXPECT_FLOAT_EQ(BattleChip_EmojiAniLayer::kOpenHeight, layer->GetEmojiLayer()->GetContent()->getPositionY());
    // Button 5 belongs to emote 10, so what is sent is the id and not the button's index.
    ASSERT_TRUE(host.click(layer->GetEmojiLayer()->GetButton(5)));
    EXPECT_EQ(1, calls.count("face:10"));
    EXPECT_EQ(0, calls.count("face:1"));
    // The second page is the last, so a further click closes the column. The next opening starts
    // from the first page again.
    ASSERT_TRUE(host.click(layer->GetEmojiButton()));
    host.stepSeconds(0.5);
    EXPECT_FALSE(layer->GetEmojiLayer()->IsShown());
    EXPECT_FLOAT_EQ(0, layer->GetEmojiLayer()->GetContent()->getPositionY());
    ASSERT_TRUE(host.click(layer->GetEmojiButton()));
    EXPECT_EQ((std::vector<int>{1, 8, 9, 3}), shownEmotes());
    // 5 s after the last use it closes by itself.
    host.stepSeconds(4.9);
    EXPECT_TRUE(layer->GetEmojiLayer()->IsShown());
    // 5.4 s have now passed since the click that opened the column.
    host.stepSeconds(0.5);
    EXPECT_FALSE(layer->GetEmojiLayer()->IsShown());
    // Without the bottom buttons the emote button does nothing.
    layer->ShowBottomBtn(false);
    EXPECT_FALSE(layer->GetEmojiButton()->isVisible());
    EXPECT_FALSE(host.click(layer->GetEmojiButton())) << "the hidden button takes no tap";
    EXPECT_FALSE(layer->GetEmojiLayer()->IsShown());
}

// Closed, the column is clipped away and its emotes hold still; they go on where they stopped
// when it opens, and a closing slide keeps them going until it is down.
TEST_F(ChipGameTopLayerTest, TheEmotesAnimateOnlyWhileTheColumnIsOut)
{
    BattleChip_EmojiAniLayer* panel = layer->GetEmojiLayer();
    auto times = [panel] {
        std::vector<float> out;
        for (int i = 0; i < BattleChip_EmojiAniLayer::kEmotes; ++i) {
            eng::spine::SkeletonAnimation* ani = panel->GetAnimation(i);
            // An emote without a running animation gives -1, which the check for times of at least
            // 0 then catches.
            out.push_back(ani && ani->getCurrent(0) ? ani->getCurrent(0)->getTrackTime() : -1.0f);
        }
        return out;
    };
    // One emote that stands still is enough to fail, since each time has to be strictly later than
    // before.
    auto allAdvanced = [](const std::vector<float>& before, const std::vector<float>& after) {
        for (std::size_t i = 0; i < before.size(); ++i)
            if (!(after[i] > before[i]))
                return false;
        return true;
    };
    std::vector<float> closed = times();
    for (float t : closed)
        ASSERT_LE(0.0f, t);
    host.stepSeconds(1.0);
    // The times are compared exactly: a closed column may not advance even by a frame.
    EXPECT_EQ(closed, times());
    ASSERT_TRUE(host.click(layer->GetEmojiButton()));
    host.step();
    EXPECT_TRUE(allAdvanced(closed, times()));
    host.stepSeconds(0.5);
    // The last page, then the closing slide: still animating on its way down.
    ASSERT_TRUE(host.click(layer->GetEmojiButton()));
    // The click before this one turned to the last page; this one closes. IsShown is false at
    // once, though the column is still sliding down and its emotes have to keep moving.
    ASSERT_TRUE(host.click(layer->GetEmojiButton()));
    EXPECT_FALSE(panel->IsShown());
    std::vector<float> sliding = times();
    host.step();
    EXPECT_TRUE(allAdvanced(sliding, times()));
    host.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(0, panel->GetContent()->getPositionY());
    closed = times();
    // Six seconds is longer than the column's own closing time, so no late timer may set the
    // emotes going either.
    host.stepSeconds(6.0);
    EXPECT_EQ(closed, times());
    // Shut at once, or by itself 5 s after its last use: the same.
    for (bool byItself : {false, true}) {
        panel->SetShow(true, byItself);
        std::vector<float> open = times();
        host.step();
        EXPECT_TRUE(allAdvanced(open, times())) << byItself;
        if (byItself)
            host.stepSeconds(BattleChip_EmojiAniLayer::kCloseSeconds + 1.0);
        else
            panel->SetShow(false, false);
        EXPECT_FALSE(panel->IsShown()) << byItself;
        closed = times();
        host.stepSeconds(1.0);
        EXPECT_EQ(closed, times()) << byItself;
    }
}

TEST_F(ChipGameTopLayerTest, AWeaponFliesFlippedFromTheUpperBoardAndReturnsItsImpact)
{
    // The result counts from the call: 0.5 s of delay plus 1.0 s. The same flight without a delay
    // returns 1.0 below. Flying down, from 1000 to 300, turns the picture over.
    EXPECT_FLOAT_EQ(1.5f, layer->ShowFlyProp(eng::Vec2(360, 1000), eng::Vec2(360, 300), 12, 0.5f));
    eng::Node* fly = layer->getChildByName("fly_prop");
    ASSERT_NE(nullptr, fly);
    EXPECT_FLOAT_EQ(-1, fly->getScaleY());
    EXPECT_FALSE(fly->isVisible());
    // The weapon stays hidden through its delay and shows just after 0.5 s.
    host.stepSeconds(0.55);
    EXPECT_TRUE(fly->isVisible());
    host.stepSeconds(0.5);
    // At 1.05 s the node is already gone, earlier than the returned 1.5 s, so that time does not
    // tell how long the node lives.
    EXPECT_EQ(nullptr, layer->getChildByName("fly_prop"));
    EXPECT_FLOAT_EQ(1.0f, layer->ShowFlyProp(eng::Vec2(360, 300), eng::Vec2(360, 1000), 10, 0));
    EXPECT_FLOAT_EQ(1, layer->getChildByName("fly_prop")->getScaleY());
}

TEST_F(ChipGameTopLayerTest, TheAutoPlayBannerIsBuiltOnceAndItsCoverEndsAutoPlay)
{
    // Switching off with no banner up has to leave the layer at its normal height of 100.
    layer->ShowMyselfTuoGuan(false);
    EXPECT_EQ(100, layer->getLocalZOrder());
    layer->ShowMyselfTuoGuan(true);
    // A repeated call must not stack a second banner on the first.
    layer->ShowMyselfTuoGuan(true);
    EXPECT_EQ(1, int(findAll(layer, Chip_GameTopLayer::kBannerName).size()));
    EXPECT_EQ(Chip_GameTopLayer::kBannerLayerZOrder, layer->getLocalZOrder());
    eng::Node* plate = findOne(layer->GetBanner(), "plate");
    ASSERT_NE(nullptr, plate);
    calls.calls.clear();
    host.step();
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(layer->GetBanner()->getChildByName("cover"))));
    // At least one and not exactly one, since a touch on the layer away from the signal sends the
    // same request.
    EXPECT_LE(1, calls.count("tuoguan:0"));
    // This call takes the banner down, and both the getter and the search by name have to come
    // back empty.
    layer->ShowMyselfTuoGuan(false);
    EXPECT_EQ(nullptr, layer->GetBanner());
    EXPECT_EQ(nullptr, layer->getChildByName(Chip_GameTopLayer::kBannerName));
}

} // namespace
} // namespace chipscreens
