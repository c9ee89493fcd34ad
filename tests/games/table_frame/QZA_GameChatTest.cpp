/*
 * Opens the chat panel on a host and drives its two pages, emotes and quick texts, by real taps
 * and button clicks. A tap on a list item should reach the view as one recorded call, face or
 * quick, and take the panel off its parent. The emote count and the quick texts live in static or
 * shared objects outside the panel, so tests set them before opening it, and one changes them
 * while it is open. Nodes are looked up by their path below the panel's item layer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "games/table_frame/QZA_GameChat.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace tablewidgets {
namespace {

using eng::test::find;

// Holds the panel by reference, so it can still be asked about its parent after it has closed
// itself. One test may open several panels in turn; each open replaces the reference to the one
// before.
class GameChatTest : public TableWidgetFixture {
protected:
    // Fills the shared list of quick texts anew, so a test that cuts it short doesn't affect the
    // next.
    GameChatTest() { QZChatData::GetInstance()->LoadLocalQuickText(0, 0); }
    // The emote count is static and outlives the test, so it is put back to the 9 that other tests
    // rely on.
    ~GameChatTest() override { QZA_GameChat::m_iEmojiNums = 9; }

    // The callback is set before the panel joins the host and may be null. The wait outlasts the
    // growth, so the item layer has its full scale and a tap computed from an item's rectangle
    // hits it.
    QZA_GameChat* open(int gameId, QZIGameCallBack* callback)
    {
        chat = QZA_GameChat::create(gameId);
        chat->SetCallBack(callback);
        host.add(chat.get(), 101);
        host.stepSeconds(0.25); // the panel grows in 1/6 s
        return chat.get();
    }
    eng::Node* item(const std::string& path) const { return find(chat->GetItemLayer(), path); }
    eng::ui::Widget* widget(const std::string& path) const { return dynamic_cast<eng::ui::Widget*>(item(path)); }
    eng::ui::ListView* list(const std::string& path) const { return dynamic_cast<eng::ui::ListView*>(item(path)); }
    // A missing node or one of another type gives "(none)", which no expected file name equals, so
    // a wrong path fails the comparison instead of crashing.
    std::string picture(const std::string& path) const
    {
        auto* image = dynamic_cast<eng::ui::ImageView*>(item(path));
        return image ? image->getTextureFile() : "(none)";
    }
    // A touch at the centre of a list item (the engine decides who takes it).
    void tapItem(eng::Node* node)
    {
        // A fatal assertion leaves only this helper: the test goes on after it, and its own checks
        // then fail for want of a call or a closed panel.
        ASSERT_NE(node, nullptr);
        const eng::Rect r = eng::test::worldRect(node);
        host.tap(eng::Vec2(r.getMidX(), r.getMidY()));
    }
    // Only works because the fixture's reference keeps the panel alive once its parent has let go.
    bool closed() const { return chat->getParent() == nullptr; }

    eng::RefPtr<QZA_GameChat> chat;
};

// Rows are emotes / 3, rounded down: 2 emotes give no row, 11 give three with two emotes left out,
// 12 give four. The list takes touches for scrolling only with 12 or more, when a fourth row
// exists.
TEST_F(GameChatTest, EmoteRowsAreWholeThreesAndScrollFromTwelve)
{
    struct Case {
        int emotes;
        std::size_t rows;
        bool scrolls;
    } cases[] = {{2, 0, false}, {9, 3, false}, {11, 3, false}, {12, 4, true}};
    for (const Case& c : cases) {
        // Set before open, since the rows are expected to match the count the panel finds when it
        // is built.
        QZA_GameChat::m_iEmojiNums = c.emotes;
        open(100, &view);
        eng::ui::ListView* emotes = list("imgLayerEmoji/lvEmoji");
        ASSERT_NE(emotes, nullptr);
        ASSERT_EQ(emotes->getItems().size(), c.rows) << c.emotes;
        EXPECT_EQ(emotes->isTouchEnabled(), c.scrolls) << c.emotes;
        for (std::size_t r = 0; r < c.rows; ++r)
            for (int k = 0; k < 3; ++k) {
                // Cells are numbered across the rows: row 1, place 1 is emote 3 * 1 + 1 = 4, with
                // tag 2004 and picture common_emote_4.png.
                const int index = static_cast<int>(3 * r) + k;
                auto* cell = dynamic_cast<eng::ui::Widget*>(find(emotes->getItem(static_cast<long>(r)),
                                                                 "itemEmoji_" + std::to_string(k)));
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->getTag(), 2000 + index);
                EXPECT_TRUE(cell->isTouchEnabled());
                auto* icon = dynamic_cast<eng::ui::ImageView*>(find(cell, "imgEmojiBg/imgEmojiIcon"));
                EXPECT_EQ(icon->getTextureFile(), "common_emote_" + std::to_string(index) + ".png");
            }
        chat->removeFromParent();
    }
}

// With the count at 9, indexes 0 to 8 have a picture; an index below or beyond that gives an empty
// path.
TEST_F(GameChatTest, EmotePicturesExistOnlyForTheEmotesOfTheTable)
{
    struct Case {
        int index;
        const char* path;
    } cases[] = {{-1, ""}, {0, "common_emote_0.png"}, {8, "common_emote_8.png"}, {9, ""}, {1000, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(QZA_GameChat::GetEmojiImagePath(c.index), c.path) << c.index;
}

TEST_F(GameChatTest, TappingAnEmoteHandsItToTheViewAndClosesThePanel)
{
    open(100, &view);
    EXPECT_EQ(chat->getName(), "QZA_GameChat");
    EXPECT_FLOAT_EQ(chat->GetItemLayer()->getScale(), 1.0f);
    eng::ui::ListView* emotes = list("imgLayerEmoji/lvEmoji");
    // Second row, second place: 3 * 1 + 1 = 4, the number handed to the view.
    tapItem(find(emotes->getItem(1), "itemEmoji_1"));
    EXPECT_EQ(view.take(), std::vector<std::string>{"face:4"});
    EXPECT_TRUE(closed());

    open(100, nullptr);
    emotes = list("imgLayerEmoji/lvEmoji");
    tapItem(find(emotes->getItem(2), "itemEmoji_2"));
    EXPECT_TRUE(closed()) << "without a callback the tap only closes";
    // The earlier take emptied the record, so a call left here could only come from the second
    // panel.
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(GameChatTest, QuickTextPageListsTheGameTextsAndSendsTheTappedOne)
{
    // A copy, so the expected texts don't depend on what happens to the shared list later.
    const std::vector<ChatTextInfo> texts = QZChatData::GetInstance()->m_vcChatText;
    // The test taps row 2 below, which needs at least three texts.
    ASSERT_GE(texts.size(), 3u);
    open(100, &view);
    EXPECT_TRUE(item("imgLayerEmoji")->isVisible());
    EXPECT_FALSE(item("imgLayerWord")->isVisible());
    // The button of the page shown is disabled. The recorder looks for its handler's log line,
    // which catches a handler that ran although the page didn't change.
    eng::test::LogRecorder log;
    host.click(widget("btnEmoji"));
    EXPECT_EQ(log.count("onClickBtnEmoji"), 0) << "the tab of the page shown cannot be pressed";
    ASSERT_TRUE(host.click(widget("btnWord")));
    EXPECT_FALSE(item("imgLayerEmoji")->isVisible());
    EXPECT_TRUE(item("imgLayerWord")->isVisible());
    EXPECT_FALSE(widget("btnWord")->isEnabled());
    EXPECT_TRUE(widget("btnEmoji")->isEnabled());

    eng::ui::ListView* words = list("imgLayerWord/lvChatWord");
    ASSERT_EQ(words->getItems().size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        eng::ui::Widget* row = words->getItem(static_cast<long>(i));
        // Text rows carry 1000 plus their index and emote cells 2000 plus theirs, so the tag alone
        // tells the two kinds apart.
        EXPECT_EQ(row->getTag(), 1000 + static_cast<int>(i));
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(find(row, "txtWord"))->getString(), texts[i].szText);
        EXPECT_EQ(find(row, "imgLine")->isVisible(), i + 1 < texts.size()) << "only the last hides its line";
    }
    tapItem(words->getItem(2));
    const ChatTextInfo& chosen = texts[2];
    EXPECT_EQ(view.take(), std::vector<std::string>{"quick:" + std::to_string(chosen.iUrgeType) + ":" +
                                                    std::to_string(chosen.iSoundIndex) + ":" + chosen.szText});
    EXPECT_TRUE(closed());
}

// A row's tag still names an index from the time the panel was opened. After the list shrinks to
// one text that index lies beyond the end, so the tap must send nothing, yet still close the
// panel.
TEST_F(GameChatTest, QuickTextsReloadedWhileThePanelIsOpenAreNotReadPastTheirEnd)
{
    open(100, &view);
    ASSERT_TRUE(host.click(widget("btnWord")));
    eng::ui::ListView* words = list("imgLayerWord/lvChatWord");
    const long last = static_cast<long>(words->getItems().size()) - 1;
    QZChatData::GetInstance()->m_vcChatText.resize(1); // another list came in meanwhile
    tapItem(words->getItem(last));
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(closed());
}

// In game 100 the tab of the page shown has tab1 behind it and the other tab3, and both icons
// change too. Games 107 and 108 have a pair of backgrounds for each tab, 01 and 02 for emotes, 03
// and 04 for words, while their icons stay the same on both pages.
TEST_F(GameChatTest, TabPicturesFollowTheGameAndThePage)
{
    struct Case {
        int gameId;
        bool emoji;
        const char* emojiBg;
        const char* wordBg;
        const char* emojiIcon;
        const char* wordIcon;
    } cases[] = {
        {100, true, "Vudu_game_chat_tab1.png", "Vudu_game_chat_tab3.png", "Vudu_game_chat_icon04.png",
         "Vudu_game_chat_icon01.png"},
        {100, false, "Vudu_game_chat_tab3.png", "Vudu_game_chat_tab1.png", "Vudu_game_chat_icon03.png",
         "Vudu_game_chat_icon02.png"},
        {107, true, "ludo_details_chat01.png", "ludo_details_chat04.png", "Vudu_game_chat_icon04.png",
         "Vudu_game_chat_icon01.png"},
        {108, false, "ludo_details_chat02.png", "ludo_details_chat03.png", "Vudu_game_chat_icon04.png",
         "Vudu_game_chat_icon01.png"},
    };
    for (const Case& c : cases) {
        open(c.gameId, &view);
        if (!c.emoji) {
            ASSERT_TRUE(host.click(widget("btnWord")));
        }
        EXPECT_EQ(picture("imgEmojiBg"), c.emojiBg) << c.gameId;
        EXPECT_EQ(picture("imgWordBg"), c.wordBg) << c.gameId;
        EXPECT_EQ(picture("btnEmoji/imgEmoji"), c.emojiIcon) << c.gameId << " Ludo keeps the layout's icons";
        EXPECT_EQ(picture("btnWord/imgWord"), c.wordIcon) << c.gameId;
        EXPECT_TRUE(widget("imgEmojiBg")->isIgnoreContentAdaptWithSize());
        const bool ludo = c.gameId == 107 || c.gameId == 108;
        if (ludo) {
            // The Ludo panel sits at 360 - 524 = -164, measured from the middle of a screen 720
            // high.
            EXPECT_FLOAT_EQ(chat->GetItemLayer()->getPositionY(), 720 * 0.5f - 524);
        }
        chat->removeFromParent();
    }
}

} // namespace
} // namespace tablewidgets
