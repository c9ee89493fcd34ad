/*
 * Checks label layout, fonts, effects and buffer reuse against sizes worked out by hand. The
 * fixture writes two bitmap fonts, a page and a placeholder TTF into a temporary directory and
 * puts it on the search path, so labels find them by bare name. System text follows a simple
 * model: a narrow character is half the font size wide, a wide one the full size, and a line is
 * 1.25 times the size high. Later tests count allocations and draw whole frames to see when a
 * changed label is laid out again.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/TextureCache.h"
#include "engine/files/Files.h"
#include "support/AllocationCount.h"
#include "support/FileFixtures.h"
#include "support/ImageFixtures.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

using namespace eng;
using eng::test::pngBytes;
using eng::test::writeBytes;

namespace {

// Three digits on one page.
eng::test::FntWriter smallFont()
{
    return eng::test::FntWriter("Digits", 32)
        .common(40, 30, 128, 64)
        .page("digits.png")
        .glyph({48, 0, 0, 18, 30, 0, 0, 20, 0})
        .glyph({49, 20, 0, 10, 30, 0, 0, 12, 0})
        .glyph({32, 0, 0, 0, 0, 0, 0, 10, 0});
}

// Only sizes and one advance: the rest takes defaults.
eng::test::FntWriter bigFont() { return eng::test::FntWriter("Big", 64).common(70).advance(48, 50); }

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        smallFont().write(dir.file("digits.fnt"));
        // 128 x 64 matches the page size the small font declares.
        writeBytes(dir.file("digits.png"), pngBytes(128, 64));
        bigFont().write(dir.file("big.fnt"));
        writeBytes(dir.file("font.ttf"), "not really a font");
        Files::getInstance()->addSearchPath(dir.path(), true);
    }
    void TearDown() override
    {
        // The pool goes first, so that autoreleased labels let go of their textures and fonts
        // before the cache and the file system are destroyed.
        AutoreleasePool::getInstance().clear();
        TextureCache::destroyInstance();
        Files::destroyInstance();
    }

    test::TempDir dir;
};

} // namespace

TEST_F(LabelTest, SystemFontSizeFromTheModel)
{
    // The bad byte counts as one narrow character instead of ending the text: four characters in
    // all, 50 wide at size 20.
    const std::string bytes = "Hi\xE4\xB8\xAD\xFF"; // a wide glyph and a bad byte
    Label* label = Label::createWithSystemFont(bytes, "Arial", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), bytes);
    EXPECT_EQ(label->getStringLength(), 4);
    EXPECT_EQ(label->getContentSize(), Size(10 + 10 + 20 + 10, 25));
    EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(label->getAnchorPointInPoints(), Vec2(25, 12.5f));
    EXPECT_EQ(label->getStringNumLines(), 1);

    label->setString("");
    // An empty text has no height at all, not that of one blank line.
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    label->setString("a\nbb\n");
    // The final newline opens a third, empty line: 3 x 25 gives 75, and "bb" gives the width of
    // 20.
    EXPECT_EQ(label->getStringNumLines(), 3);
    EXPECT_EQ(label->getContentSize(), Size(20, 75));
    label->setContentSize(Size(500, 500)); // ignored: the text decides
    EXPECT_EQ(label->getContentSize(), Size(20, 75));
}

TEST_F(LabelTest, FontFilesMustExist)
{
    test::LogRecorder logs;
    EXPECT_EQ(Label::createWithTTF("x", "missing.ttf", 20), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", "missing.ttf", 20), nullptr);
    // Two failed attempts, one message: the warning is not repeated for the same file.
    EXPECT_EQ(logs.count("Label: font file \"missing.ttf\""), 1);
    EXPECT_EQ(Label::createWithBitmapFont("missing.fnt", "0"), nullptr);
    EXPECT_EQ(Label::createWithTTF(TTFConfig("", 12), "x"), nullptr);

    // The file only has to exist here, its content being no font. Width 100 is fixed, while a
    // height of 0 follows the text: 24 x 1.25 = 30.
    Label* ttf = Label::createWithTTF("abc", "font.ttf", 24, Size(100, 0), TextHAlignment::CENTER);
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getLabelType(), Label::LabelType::TTF);
    EXPECT_EQ(ttf->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(ttf->getContentSize(), Size(100, 30));
    EXPECT_FALSE(ttf->setTTFConfig(TTFConfig("missing.ttf", 40)));
    // The rejected config leaves the former one in place.
    EXPECT_FLOAT_EQ(ttf->getTTFConfig().fontSize, 24);
}

TEST_F(LabelTest, BitmapFontAdvancesSizeAndRuntimeSwitch)
{
    Label* label = Label::createWithBitmapFont("digits.fnt", "10 0");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), Label::LabelType::BMFONT);
    EXPECT_FLOAT_EQ(label->getBitmapFontSize(), 32);
    EXPECT_EQ(label->getContentSize(), Size(12 + 20 + 10 + 20, 40));
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u); // its page

    label->setString("1x"); // 'x' is not in the font: 0.5 × 32
    EXPECT_EQ(label->getContentSize(), Size(28, 40));
    label->setBitmapFontSize(16);
    // Half the font's own size halves everything: (12 + 16) / 2 = 14 wide and 40 / 2 = 20 high.
    EXPECT_EQ(label->getContentSize(), Size(14, 20));

    label->setString("00");
    EXPECT_TRUE(label->setBitmapFontFile("big.fnt"));
    EXPECT_EQ(label->getBitmapFontFile(), "big.fnt");
    // The new font brings its own size of 64, and the 16 set before is dropped. Two zeros are then
    // 2 x 50 wide.
    EXPECT_FLOAT_EQ(label->getBitmapFontSize(), 64);
    EXPECT_EQ(label->getContentSize(), Size(100, 70));
    EXPECT_FALSE(label->setBitmapFontFile("missing.fnt"));
    EXPECT_EQ(label->getBitmapFontFile(), "big.fnt");
    EXPECT_EQ(label->getContentSize(), Size(100, 70));
}

TEST_F(LabelTest, LabelsOfOneFontShareItsParseUntilTheFileOrSearchPathsChange)
{
    RefPtr<Label> first(Label::createWithBitmapFont("digits.fnt", "1"));
    RefPtr<Label> second(Label::createWithBitmapFont("digits.fnt", "0"));
    ASSERT_TRUE(first && second);
    // Equal pointers show one shared parse, although the two labels have different texts.
    EXPECT_EQ(first->getBitmapFont(), second->getBitmapFont());

    // Rewritten behind the files' back: the next label reads the new text.
    bigFont().write(dir.file("digits.fnt"));
    RefPtr<Label> rewritten(Label::createWithBitmapFont("digits.fnt", "0"));
    ASSERT_TRUE(rewritten);
    // first still holds its font, so a different address means a second parse and not a reused
    // block of memory.
    EXPECT_NE(rewritten->getBitmapFont(), first->getBitmapFont());
    EXPECT_FLOAT_EQ(rewritten->getBitmapFontSize(), 64);
    // An existing label keeps the parse it was made with; only labels created later see the
    // rewritten file.
    EXPECT_FLOAT_EQ(first->getBitmapFontSize(), 32);

    // A search path put in front holds another font of that name.
    test::TempDir other;
    smallFont().write(other.file("digits.fnt"));
    // true puts the directory in front, so it wins over the fixture's directory, where digits.fnt
    // now holds the big font.
    Files::getInstance()->addSearchPath(other.path(), true);
    RefPtr<Label> moved(Label::createWithBitmapFont("digits.fnt", "0"));
    ASSERT_TRUE(moved);
    EXPECT_FLOAT_EQ(moved->getBitmapFontSize(), 32);

    // Purged caches: parsed afresh though nothing changed.
    Files::getInstance()->purgeCachedEntries();
    RefPtr<Label> purged(Label::createWithBitmapFont("digits.fnt", "0"));
    ASSERT_TRUE(purged);
    EXPECT_NE(purged->getBitmapFont(), moved->getBitmapFont());
    RefPtr<Label> again(Label::createWithBitmapFont("digits.fnt", "1"));
    // After the purge, sharing starts again from the new parse.
    EXPECT_EQ(again->getBitmapFont(), purged->getBitmapFont());
}

TEST_F(LabelTest, WrappingAndDimensions)
{
    Label* label = Label::createWithSystemFont("hello world", "Arial", 20);
    label->setMaxLineWidth(60);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // The full text is 110 wide, so it breaks at the space. Each word is 50 wide and the space at
    // the break adds nothing.
    EXPECT_EQ(label->getContentSize(), Size(50, 50));
    label->enableWrap(false);
    EXPECT_EQ(label->getStringNumLines(), 1);
    label->enableWrap(true);

    label->setString("abcdefgh");
    label->setMaxLineWidth(0);
    label->setWidth(30);
    EXPECT_EQ(label->getStringNumLines(), 1); // one long word stays whole
    label->setLineBreakWithoutSpace(true);
    // Width 30 takes three letters of 10: abc, def, gh.
    EXPECT_EQ(label->getStringNumLines(), 3);
    EXPECT_EQ(label->getContentSize(), Size(30, 75));
    label->setDimensions(30, 40);
    // A fixed height replaces the text's own 75.
    EXPECT_EQ(label->getContentSize(), Size(30, 40));

    label->setLineSpacing(4);
    label->setDimensions(0, 0);
    label->setString("a\nb");
    // Line spacing goes only between lines: 25 + 4 + 25 = 54.
    EXPECT_EQ(label->getContentSize(), Size(10, 54));
    label->setLineHeight(30);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 30);
    EXPECT_EQ(label->getContentSize(), Size(10, 64));
    label->setAdditionalKerning(3);
    label->setString("abc");
    // Kerning also goes only between characters: 3 x 10 + 2 x 3 = 36. One line has the set height
    // of 30, without spacing.
    EXPECT_EQ(label->getContentSize(), Size(36, 30));
}

TEST_F(LabelTest, OverflowShrinkAndResizeHeight)
{
    Label* label = Label::createWithSystemFont("hello world", "Arial", 20, Size(50, 25));
    label->setOverflow(Label::Overflow::SHRINK);
    EXPECT_FLOAT_EQ(label->getRenderingFontSize(), 10);
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 20);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(50, 25));

    label->setString("hi");
    // Shrinking starts again from the set size of 20 for each text, so a short one is not stuck at
    // the smaller size.
    EXPECT_FLOAT_EQ(label->getRenderingFontSize(), 20);

    Label* resized = Label::createWithSystemFont("hello world", "Arial", 20, Size(50, 10));
    EXPECT_EQ(resized->getContentSize(), Size(50, 10));
    resized->setOverflow(Label::Overflow::RESIZE_HEIGHT);
    // The width stays and the height grows from 10 to the two lines' 50.
    EXPECT_EQ(resized->getContentSize(), Size(50, 50));

    Label* clamped = Label::createWithSystemFont("a\nb\nc", "Arial", 20, Size(50, 60));
    clamped->setOverflow(Label::Overflow::CLAMP);
    // Three lines need 75; two whole ones fit in 60. The content size remains the box.
    EXPECT_EQ(clamped->getLayout().visibleLines, 2u);
    EXPECT_EQ(clamped->getContentSize(), Size(50, 60));
}

TEST_F(LabelTest, EffectsAndColours)
{
    Label* label = Label::createWithSystemFont("abc", "Arial", 20);
    label->enableShadow(Color4B::BLACK, Size(3, -3), 2);
    // The shadow's offset and blur do not enlarge the label, unlike the outline below.
    EXPECT_EQ(label->getContentSize(), Size(30, 25));
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowOffset(), Size(3, -3));

    label->enableOutline(Color4B::RED, 2);
    // The outline adds its width on both sides: 30 + 4 by 25 + 4.
    EXPECT_EQ(label->getContentSize(), Size(34, 29));
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::OUTLINE);
    EXPECT_EQ(label->getOutlineColor(), Color4B::RED);

    label->disableEffect(LabelEffect::OUTLINE);
    EXPECT_EQ(label->getContentSize(), Size(30, 25));
    // The shadow was enabled all along and is reported again once the outline is gone.
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::SHADOW);
    label->enableOutline(Color4B::RED, 1);
    // Without an argument every effect goes, the shadow too.
    label->disableEffect();
    EXPECT_FALSE(label->isShadowEnabled());
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::NORMAL);
    EXPECT_EQ(label->getContentSize(), Size(30, 25));

    label->setTextColor(Color4B(1, 2, 3, 4));
    EXPECT_EQ(label->getTextColor(), Color4B(1, 2, 3, 4));
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::BOTTOM);
}

namespace {

// A clock label ticking down: once it has shown the longest text, a text of that length or
// shorter is laid out in the buffers it has, wrapped or shrunk alike.
TEST_F(LabelTest, ChangingTheTextReusesTheLayoutsBuffers)
{
    struct Case {
        const char* name;
        Label::Overflow overflow;
        Size dimensions;
    };
    const Case cases[] = {
        {"one line", Label::Overflow::NONE, Size::ZERO},
        {"wrapped", Label::Overflow::NONE, Size(60, 0)},
        {"shrunk", Label::Overflow::SHRINK, Size(60, 20)},
    };
    for (const Case& c : cases) {
        RefPtr<Label> label(Label::createWithSystemFont("waiting 10 s", "Arial", 20));
        label->setOverflow(c.overflow);
        label->setDimensions(c.dimensions.width, c.dimensions.height);
        // Asking for the size forces the layout, so the longest text has grown the buffers before
        // counting starts.
        label->getContentSize();
        const Size first = label->getContentSize();
        const std::size_t lines = label->getLayout().lines.size();
        // Built before counting, since the strings may allocate themselves. The empty text checks
        // that the buffers are not given up, and the last text equals the first so that the
        // results can be compared.
        const std::string texts[] = {"waiting 9 s", "waiting 8", "7 s", "waiting 6 s", "", "waiting 10 s"};
        eng::test::AllocationCount::start();
        for (const std::string& text : texts) {
            label->setString(text);
            label->getContentSize();
        }
        // Read before stop() so that the last layout is counted, while the checks, which may
        // allocate, come after it.
        const Size last = label->getContentSize();
        EXPECT_EQ(0, eng::test::AllocationCount::stop()) << c.name;
        EXPECT_EQ(first, last) << c.name;
        EXPECT_EQ(lines, label->getLayout().lines.size()) << c.name;
    }
}

// The buffers kept between texts carry nothing over: a long wrapped text then a short one
// give the short one's own layout.
TEST_F(LabelTest, AShorterTextAfterALongOneIsLaidOutAfresh)
{
    RefPtr<Label> label(Label::createWithSystemFont("one two three four five six", "Arial", 20));
    // No two neighbouring words fit in 60 (even "one two" needs 70), so the long text leaves
    // several lines in the buffers.
    label->setDimensions(60, 0);
    EXPECT_GT(label->getStringNumLines(), 2);
    label->setString("one");
    const TextLayout& layout = label->getLayout();
    ASSERT_EQ(1u, layout.lines.size());
    // begin and end are byte offsets with end exclusive, so stale values from the long text would
    // show here.
    EXPECT_EQ(0u, layout.lines[0].begin);
    EXPECT_EQ(3u, layout.lines[0].end);
    EXPECT_EQ(TextMetrics::measure("one", label->getTextStyle()).size, label->getContentSize());
    EXPECT_EQ(1u, layout.visibleLines);
}

// A label made empty (a delay shown once it is known) takes its first text, of one line or
// two, without allocating.
TEST_F(LabelTest, AnEmptyLabelTakesItsFirstTextWithoutAllocating)
{
    const std::string texts[] = {"17MS", "two\nlines"};
    for (const std::string& text : texts) {
        RefPtr<Label> label(Label::createWithSystemFont("", "Arial", 20));
        label->getContentSize();
        // Readies the glyph buffers outside the label beforehand, so that the count reflects what
        // the label itself needs for its first text.
        TextMetrics::contentSize("a longer text that readies the glyph buffers", label->getTextStyle());
        eng::test::AllocationCount::start();
        label->setString(text);
        const Size size = label->getContentSize();
        EXPECT_EQ(0, eng::test::AllocationCount::stop()) << text;
        EXPECT_EQ(TextMetrics::measure(text, label->getTextStyle()).size, size) << text;
    }
}

// What a node under a label sees when it is drawn: the label's world and colour of that frame.
struct DrawProbe : Node {
    void draw() override
    {
        world = getVisitedWorldTransform();
        color = getDisplayedColor();
        ++draws;
    }
    AffineTransform world;
    Color3B color;
    int draws = 0;
};

void visitFrame(Node* root)
{
    // The begin and end calls bracket each visit as one frame. The identity transform makes the
    // root's space the world, so a label's position can be compared directly.
    Node::beginFrameVisit();
    root->visit(AffineTransform::IDENTITY, false);
    Node::endFrameVisit();
}

// A label changed after steady frames is laid out again in the next frame's visit: its children
// draw at the new size's anchor ("ab" at 20 is 20 x 25, centred on (100, 200)), in the new colour.
TEST_F(LabelTest, AChangeInASteadyFrameIsDrawnThatFrame)
{
    struct Case {
        // change runs between two frames; size and color are what the very next frame must show.
        const char* what;
        std::function<void(Label*, Node* holder)> change;
        Size size;
        Color3B color;
    };
    const Case cases[] = {
        {"nothing", [](Label*, Node*) {}, Size(20, 25), Color3B::WHITE},
        {"text", [](Label* l, Node*) { l->setString("abcd"); }, Size(40, 25), Color3B::WHITE},
        {"font size", [](Label* l, Node*) { l->setSystemFontSize(40); }, Size(40, 50), Color3B::WHITE},
        {"font", [](Label* l, Node*) { l->setString("01"); l->setBitmapFontFile("digits.fnt"); },
         Size(32, 40), Color3B::WHITE},
        {"outline", [](Label* l, Node*) { l->enableOutline(Color4B::BLACK, 3); }, Size(26, 31), Color3B::WHITE},
        {"width", [](Label* l, Node*) { l->setDimensions(60, 0); }, Size(60, 25), Color3B::WHITE},
        {"colour", [](Label* l, Node*) { l->setColor(Color3B::RED); }, Size(20, 25), Color3B::RED},
        {"text while hidden, then shown", [](Label* l, Node*) {
             // No frame passes between hiding and showing, so the change must still be pending
             // when the label is visited again.
             l->setVisible(false);
             l->setString("abc");
             l->setVisible(true);
         }, Size(30, 25), Color3B::WHITE},
        {"text under a hidden parent, then shown", [](Label* l, Node* holder) {
             // Here the label itself stays visible and only its parent is hidden, so the label's
             // own visibility never changes.
             holder->setVisible(false);
             l->setString("abc");
             holder->setVisible(true);
         }, Size(30, 25), Color3B::WHITE},
    };
    for (const Case& c : cases) {
        // Only the root needs a held reference; the nodes below it are kept by their parents.
        RefPtr<Node> root(Node::create());
        Node* holder = Node::create();
        root->addChild(holder);
        Label* label = Label::createWithSystemFont("ab", "Arial", 20);
        label->setPosition(100, 200);
        // Without cascading the label's colour would not reach the probe.
        label->setCascadeColorEnabled(true);
        holder->addChild(label);
        auto* probe = createAutoreleased<DrawProbe>();
        // The probe stays at the label's origin, its lower left corner, so its world position
        // moves whenever the size changes around the centred anchor.
        label->addChild(probe);
        // Two unchanged visits first, so that the change meets a label whose layout and transform
        // have settled.
        visitFrame(root.get());
        visitFrame(root.get());
        c.change(label, holder);
        visitFrame(root.get());
        EXPECT_EQ(probe->draws, 3) << c.what;
        // For "abcd", 40 wide, this is 100 - 20 = 80; left at the old width of 20 it would be 90.
        EXPECT_FLOAT_EQ(probe->world.tx, 100 - c.size.width / 2) << c.what;
        EXPECT_FLOAT_EQ(probe->world.ty, 200 - c.size.height / 2) << c.what;
        EXPECT_EQ(probe->color, c.color) << c.what;
        // Asked last, because reading the size can trigger the layout itself; the probe's values
        // above show that the visit had already done it.
        EXPECT_EQ(label->getContentSize(), c.size) << c.what;
    }
}

} // namespace
