/*
 * Checks a settings pop-up with four on/off rows against the setting string that AudioMgr keeps,
 * the music it starts and stops, and the log sent on closing. open() shows a layer and keeps it in
 * pop, which the row helpers read, so it has to run before them. AudioMgr is a singleton that
 * takes its state from the stored string when it is created. Tests therefore destroy it to have a
 * string read again.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Settings.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "support/FileFixtures.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace tablewidgets {
namespace {

// Text colours of the selected and the other half of a row; shown() compares them with the visible
// mark.
const eng::Color4B kSelected(154, 65, 188, 255);
const eng::Color4B kPlain(182, 102, 228, 255);

class SettingLayerTest : public TableWidgetFixture {
protected:
    SettingLayerTest() { bridge.setNetStatusName("WIFI"); }

    // Without an argument a plain layer is created. The view is set as callback before the layer
    // joins the scene, and the half second lets the pop-up reach its place before a test clicks on
    // it.
    DevaDariviz_SettingLayer* open(DevaDariviz_SettingLayer* layer = nullptr)
    {
        if (!layer)
            layer = DevaDariviz_SettingLayer::create();
        layer->SetCallBack(&view);
        host.add(layer, 130);
        host.stepSeconds(0.5); // the pop-up's appear animation
        pop = layer;
        return layer;
    }

    eng::Node* row(int index) const
    {
        return eng::test::find(pop->GetContent(), "item_" + std::to_string(index));
    }

    // 1 when the "on" half is the selected one, 0 when the "off" half is; -1 when the halves disagree.
    int shown(int index) const
    {
        // Selection shows twice in a half, as a mark and as a text colour. The two must agree, or
        // the check fails naming the row and the half; the mark alone decides the result.
        auto selected = [&](const char* half) {
            eng::Node* node = eng::test::find(row(index), std::string("imgItemOnOff/") + half);
            auto* text = dynamic_cast<eng::ui::Text*>(eng::test::find(node, "txtDesc"));
            const bool mark = eng::test::find(node, "imgSelect")->isVisible();
            EXPECT_EQ(text->getTextColor(), mark ? kSelected : kPlain) << index << half;
            return mark;
        };
        const bool on = selected("imgItemOn");
        const bool off = selected("imgItemOff");
        // Exactly one half may be selected. Both or neither gives -1, which matches no expected
        // row.
        return on != off ? (on ? 1 : 0) : -1;
    }
    std::vector<int> shownRows() const { return {shown(0), shown(1), shown(2), shown(3)}; }

    bool tapRow(int index) { return host.click(dynamic_cast<eng::ui::Widget*>(row(index))); }

    // Reads the settings directly, past AudioMgr, so it proves what was written and not just what
    // the manager holds in memory.
    static std::string stored()
    {
        return eng::Settings::getInstance()->getStringForKey(AudioMgr::kSettingKey, "");
    }

    // Holds a reference, so the layer can still be asked for its parent after its close button has
    // taken it out of the scene.
    eng::RefPtr<DevaDariviz_SettingLayer> pop;
};

TEST_F(SettingLayerTest, RowsShowTheStoredStates)
{
    struct Case {
        const char* stored; // null: nothing stored
        std::vector<int> rows;
    } cases[] = {
        {nullptr, {1, 1, 1, 1}},
        {"0||1||0||1", {0, 1, 0, 1}},
        {"1||0||1||0", {1, 0, 1, 0}},
        {"2||1||1||5", {0, 1, 1, 0}}, // only 1 is on
    };
    // The case with nothing stored has to come first, because the strings written by the later
    // cases are not cleared in between.
    for (const Case& c : cases) {
        // Dropped before the string is written, so that the manager made next starts from the new
        // string and not from the previous case's state.
        AudioMgr::destroyInstance();
        if (c.stored)
            eng::Settings::getInstance()->setStringForKey(AudioMgr::kSettingKey, c.stored);
        open();
        EXPECT_EQ(shownRows(), c.rows) << (c.stored ? c.stored : "nothing stored");
        pop->removeFromParent();
    }
}

TEST_F(SettingLayerTest, TwoTapsReturnARowAndTheStoredSettingFollowsEachTap)
{
    // Field i of the string belongs to row i, so one tap on row 2 turns 1||1||1||1 into
    // 1||1||0||1. The second tap has to restore the full string before the next row is tried.
    const char* afterOneTap[] = {"0||1||1||1", "1||0||1||1", "1||1||0||1", "1||1||1||0"};
    open();
    for (int index = 0; index < DevaDariviz_SettingLayer::ROW_COUNT; ++index) {
        ASSERT_TRUE(tapRow(index)) << index;
        EXPECT_EQ(stored(), afterOneTap[index]);
        EXPECT_EQ(shown(index), 0);
        ASSERT_TRUE(tapRow(index));
        EXPECT_EQ(stored(), "1||1||1||1");
        EXPECT_EQ(shownRows(), (std::vector<int>{1, 1, 1, 1}));
    }
    AudioMgr* audio = AudioMgr::getInstance();
    ASSERT_TRUE(tapRow(DevaDariviz_SettingLayer::ROW_VIBRATION));
    ASSERT_TRUE(tapRow(DevaDariviz_SettingLayer::ROW_LANGUAGE));
    EXPECT_EQ(audio->m_iVibrationFlag, 0);
    EXPECT_EQ(audio->getLangStatus(), 0);
    // A new manager has nothing in memory from the taps, so a 0 here can only come from the stored
    // string.
    AudioMgr::destroyInstance();
    EXPECT_EQ(AudioMgr::getInstance()->m_iVibrationFlag, 0) << "read back from the stored setting";
}

TEST_F(SettingLayerTest, MusicSwitchStopsPlayingMusicAndAsksTheViewToStartIt)
{
    const std::string music = host.writableFile("sounds/table_bg.mp3");
    // Three bytes are enough for this test: it needs a file that the manager reports as playing,
    // not one that can be heard.
    ASSERT_TRUE(eng::test::writeText(music, "ID3"));
    AudioMgr* audio = AudioMgr::getInstance();
    audio->playMusic(music.c_str(), true);
    ASSERT_TRUE(host.runUntil([&] { return audio->isMusicPlaying(); }, 30));
    open();

    ASSERT_TRUE(tapRow(DevaDariviz_SettingLayer::ROW_MUSIC));
    // Switching off stops the music without asking the view; only switching on calls it, because
    // the view is what starts its music.
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(view.count("music"), 0);
    ASSERT_TRUE(tapRow(DevaDariviz_SettingLayer::ROW_MUSIC));
    EXPECT_EQ(view.count("music"), 1) << "the view plays its music again";

    // With no callback the two taps still switch the setting off and on again, so the status ends
    // as on while the view's count stays at 1.
    pop->SetCallBack(nullptr);
    ASSERT_TRUE(tapRow(DevaDariviz_SettingLayer::ROW_MUSIC));
    ASSERT_TRUE(tapRow(DevaDariviz_SettingLayer::ROW_MUSIC));
    EXPECT_EQ(view.count("music"), 1) << "without a callback nothing restarts the music";
    EXPECT_TRUE(audio->getMusicStatus());
}

TEST_F(SettingLayerTest, EveryKindClosesWithOneSettingLogOfGame100)
{
    // The layers are made by functions so that each is created in its own round, after the
    // previous one has closed.
    struct Case {
        std::function<DevaDariviz_SettingLayer*()> make;
        const char* tag;
    } cases[] = {
        {[] { return DevaDariviz_SettingLayer::create(); }, "[DevaDariviz_SettingLayer]"},
        {[] { return VuduPlus_SettingLayer::create(); }, "[VuduPlus_SettingLayer]"},
    };
    // Set to something other than 100, so the 100 expected in the log cannot have come from the
    // game being played.
    GameViewBase::m_GlobalInfo.m_iEnterGameID = 104;
    std::size_t closed = 0;
    for (const Case& c : cases) {
        open(c.make());
        EXPECT_EQ(pop->getName(), "SettingLayer");
        auto* version = dynamic_cast<eng::ui::Text*>(eng::test::find(pop->GetContent(), "itemContent/txtVersion"));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->getString(), "GameVersion: v" + BaseFunc::getShowVersion());
        // Made before the call below, as it has to be listening when the line is logged.
        eng::test::LogRecorder log;
        pop->onUpdateOperate(7);
        EXPECT_TRUE(log.contains(std::string(c.tag) + " onUpdateOperate=7"));

        ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::find(pop->getRootNode(), "btnClose"))));
        EXPECT_EQ(pop->getParent(), nullptr);
        const std::vector<TrackedLog> logs = logsBeforeMarker();
        // The list also holds the logs of earlier rounds, so its size must be 1 after the first
        // close and 2 after the second. A layer that logged twice or not at all would break the
        // count.
        ASSERT_EQ(logs.size(), ++closed) << c.tag;
        EXPECT_EQ(logs.back().event, "match_setting");
        EXPECT_EQ(logs.back().type, 201);
        EXPECT_EQ(logs.back().gameId, 100);
        EXPECT_EQ(logs.back().value1, 0);
        EXPECT_EQ(logs.back().value2, 0);
        EXPECT_EQ(logs.back().text2, "");
    }
}

} // namespace
} // namespace tablewidgets
