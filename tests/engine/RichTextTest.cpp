/*
 * Checks how RichText lays out text runs, images and line breaks, by pushing elements and reading
 * back the size, the line count and the placed runs. Layout happens on formatText(), when the
 * content size is asked for, or in the next frame's visit, and the tests cover each of these. The
 * expected sizes are worked out by hand from the glyph metrics given at the fixture below.
 */
#include <functional>

#include "WidgetFixture.h"
#include "engine/ui/RichText.h"
#include "support/TempDir.h"

using eng::Color3B;
using eng::ui::RichElementImage;
using eng::ui::RichElementNewLine;
using eng::ui::RichElementText;
using eng::ui::RichText;

namespace widgetstest {

// Font size 20: ASCII glyphs advance 10, lines are 25 high.
class RichTextTest : public WidgetFixture {
protected:
    // Turning off adaptation makes the given width the one at which lines wrap. The height passed
    // is 0 because layout replaces it.
    RichText* fixedWidth(float width)
    {
        RichText* text = RichText::create();
        text->ignoreContentAdaptWithSize(false);
        text->setContentSize(Size(width, 0));
        return text;
    }
    // Static so that the captureless lambdas in the change table below can call it.
    static RichElementText* run(const std::string& s, float size = 20)
    {
        return RichElementText::create(0, Color3B::WHITE, 255, s, "arial", size);
    }
    eng::test::TempDir temp;
};

// One layout: the text runs pushed in order, the wrapping width, and the height and line count
// expected from them.
struct HeightCase {
    std::vector<std::string> runs;
    float width;
    float height;
    std::size_t lines;
};

class RichTextHeightTest : public RichTextTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(RichTextHeightTest, FormatTextGivesTheHeightOfTheWrappedLines)
{
    RichText* text = fixedWidth(GetParam().width);
    for (const std::string& s : GetParam().runs)
        text->pushBackElement(run(s));
    text->formatText();
    EXPECT_EQ(text->getContentSize(), Size(GetParam().width, GetParam().height));
    EXPECT_EQ(text->getLineCount(), GetParam().lines);
}

// A width of 100 holds ten glyphs. "aaaa bbbb" has nine and stays on one line, while a third word
// makes fourteen and wraps. "aaaa " and "bbbbbb" make eleven together, so the second run moves
// down; "aaa" and "bbb" share a line. A newline inside a run also breaks, and no runs at all give
// height 0 and no lines.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextHeightTest,
                         ::testing::Values(HeightCase{{"aaaa bbbb"}, 100, 25, 1},
                                           HeightCase{{"aaaa bbbb cccc"}, 100, 50, 2},
                                           HeightCase{{"aaaa ", "bbbbbb"}, 100, 50, 2},
                                           HeightCase{{"aaa", "bbb"}, 100, 25, 1},
                                           HeightCase{{"a\nb\nc"}, 100, 75, 3},
                                           HeightCase{{}, 100, 0, 0}));

TEST_F(RichTextTest, NewlinesImagesAndVerticalSpace)
{
    eng::test::writePngFile(temp.file("icon.png"), 30, 40);
    RichText* text = fixedWidth(100);
    // The space goes between lines only, so two lines add it once.
    text->setVerticalSpace(5);
    text->pushBackElement(run("ab"));
    text->pushBackElement(RichElementImage::create(1, Color3B::WHITE, 255, temp.file("icon.png")));
    text->pushBackElement(RichElementNewLine::create(2, Color3B::WHITE, 255));
    text->pushBackElement(run("cd"));
    // Line 1: "ab" and the 40-high picture; line 2: "cd".
    EXPECT_EQ(text->getContentSize(), Size(100, 40 + 5 + 25));
    // Four elements give three runs, as the line break places nothing.
    ASSERT_EQ(text->getRuns().size(), 3u);
    EXPECT_EQ(text->getRuns()[1].rect, eng::Rect(20, 30, 30, 40));
    EXPECT_EQ(text->getRuns()[2].rect.origin, Vec2(0, 0));
}

TEST_F(RichTextTest, AdaptingWidthTakesTheWidestLine)
{
    RichText* text = RichText::create();
    text->pushBackElement(run("abc"));
    text->pushBackElement(RichElementNewLine::create(0, Color3B::WHITE, 255));
    // Half the font size halves the metrics: six glyphs of 5 are 30 wide, as wide as "abc" at 10
    // each, and the line is 12.5 high.
    text->pushBackElement(run("abcdef", 10));
    EXPECT_EQ(text->getContentSize(), Size(30, 25 + 12.5f));
}

TEST_F(RichTextTest, MissingImageTakesNoRoom)
{
    RichText* text = fixedWidth(100);
    text->pushBackElement(RichElementImage::create(0, Color3B::WHITE, 255, "no_such_icon.png"));
    text->pushBackElement(run("ab"));
    // The height is that of the text line alone, so the image that could not be loaded adds
    // nothing.
    EXPECT_EQ(text->getContentSize(), Size(100, 25));
}

// A change after steady frames is laid out in the next frame's visit: runs and renderers are new.
TEST_F(RichTextTest, AChangeInASteadyFrameIsLaidOutAtTheNextVisit)
{
    struct Case {
        const char* what;
        std::function<void(RichText*)> change;
        std::size_t runs;
        Size size;
    };
    // A width of 50 holds five glyphs, and "ab" with "cd" takes 40. Pushing "ef" needs 60 and
    // starts a second line, while inserting "e" fills exactly 50 and does not wrap. At width 20
    // each run gets its own line, and with adaptation the width shrinks to the 40 in use.
    const Case cases[] = {
        {"nothing", [](RichText*) {}, 2, Size(50, 25)},
        {"pushed", [](RichText* t) { t->pushBackElement(run("ef")); }, 3, Size(50, 50)},
        {"inserted", [](RichText* t) { t->insertElement(run("e"), 0); }, 3, Size(50, 25)},
        {"removed by index", [](RichText* t) { t->removeElement(0); }, 1, Size(50, 25)},
        {"removed", [](RichText* t) { t->removeElement(t->getElements().at(1)); }, 1, Size(50, 25)},
        {"vertical space", [](RichText* t) {
             t->pushBackElement(run("ef"));
             t->setVerticalSpace(5);
         }, 3, Size(50, 55)},
        {"narrower", [](RichText* t) { t->setContentSize(Size(20, 0)); }, 2, Size(20, 50)},
        {"adapting", [](RichText* t) { t->ignoreContentAdaptWithSize(true); }, 2, Size(40, 25)},
    };
    for (const Case& c : cases) {
        RichText* text = fixedWidth(50);
        text->pushBackElement(run("ab"));
        text->pushBackElement(run("cd"));
        scene->addChild(text);
        // Lets the first layout settle, so that the change falls into a frame with nothing else
        // pending; the single step after it must be enough.
        step(2);
        c.change(text);
        step();
        // The runs are checked before getContentSize(), which can lay the text out by itself and
        // so hide a visit that missed the change.
        EXPECT_EQ(text->getRuns().size(), c.runs) << c.what;
        // One child for each run shows that the renderers of the old layout are gone.
        EXPECT_EQ(text->getProtectedChildren().size(), c.runs) << c.what;
        EXPECT_EQ(text->getContentSize(), c.size) << c.what;
        text->removeFromParent();
    }
}

} // namespace widgetstest
