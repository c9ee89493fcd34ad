/*
 * Opens message boxes on the solitaire view and checks their layout, pictures, texts, closing
 * rules and callbacks. A box is configured first and then added to the view; unless a delay is
 * set, adding it builds it at once, reports 0 to the callback and closes other boxes that allow
 * it. A pop-in follows and the buttons answer only after it, which is why several tests step 0.3 s
 * before touching anything. Confirm reports 1 and cancel 2, and either removes the box by default.
 * The last test covers the box that takes the player out of the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "games/solitaire/Klong_MsgBox.h"
#include "tests/games/solitaire/KlondikeFixture.h"

namespace klongtest {

// Keeps a reference to each opened box, so a test can still question a box that has left the view.
class KlongMsgBoxTest : public KlondikeTest {
protected:
    void SetUp() override { enterSolitaire(); }
    void TearDown() override
    {
        // Balances the retain() made for each box. A test that creates a box without open() has to
        // retain it and add it to held itself.
        for (Klong_MsgBox* box : held)
            box->release();
    }

    // A box kept alive by the test, added to the solitaire view.
    Klong_MsgBox* open(int type, const std::string& text, Klong_MsgBox::BtnCallBack callBack = nullptr,
                       int countdown = 0, int countButton = 1)
    {
        Klong_MsgBox* box = Klong_MsgBox::create();
        box->retain();
        held.push_back(box);
        // Type, text and countdown are taken when the box is built, so they have to be set before
        // addChild().
        box->SetMsgBoxInfo(type, text.c_str(), std::move(callBack));
        if (countdown > 0)
            box->SetCountingTime(countdown, countButton);
        g_pKLMainSceneInstance->addChild(box, 100000);
        return box;
    }
    static eng::Node* root(Klong_MsgBox* box) { return box->getChildByName("root"); }
    static eng::ui::Button* button(Klong_MsgBox* box, const char* name)
    {
        // Null stands for a missing button as well as for a box not yet built; the layout test
        // uses it to prove that a type has no such button.
        eng::Node* r = root(box);
        return r ? dynamic_cast<eng::ui::Button*>(r->getChildByName(name)) : nullptr;
    }
    static std::vector<eng::Label*> lines(Klong_MsgBox* box)
    {
        std::vector<eng::Label*> labels;
        // The labels come in child order, which is top to bottom. Without a text block the list is
        // empty.
        eng::Node* block = root(box) ? root(box)->getChildByName("label_node") : nullptr;
        if (block)
            for (eng::Node* child : block->getChildren())
                labels.push_back(dynamic_cast<eng::Label*>(child));
        return labels;
    }
    // The global list holds the open boxes. Only addresses are compared, so the question may also
    // be asked about a box that was removed.
    static bool listed(Klong_MsgBox* box)
    {
        return std::find(g_vcKLAllMsgBox.begin(), g_vcKLAllMsgBox.end(), box) != g_vcKLAllMsgBox.end();
    }

    std::vector<Klong_MsgBox*> held;
};

TEST_F(KlongMsgBoxTest, EachTypeLaysOutItsPanelButtonsAndLines)
{
    struct Case {
        int type;
        bool panel;
        bool confirm;
        float confirmX;
        bool cancel;
        const char* confirmImg;
    };
    // Types 2 and 3 mirror each other: confirm at -130 with cancel at 130, and the reverse. Type 9
    // is not a known type and is handled as 4. Where confirm is false, confirmX is not checked.
    const Case cases[] = {{0, false, false, 0, false, "wb_zt_btn_yes.png"},
                          {1, true, false, 0, false, "wb_zt_btn_yes.png"},
                          {2, true, true, -130, true, "wb_zt_btn_yes.png"},
                          {3, true, true, 130, true, "wb_zt_btn_yes.png"},
                          {4, true, true, 0, false, "wb_jxbx_btn2_yd_ok.png"},
                          {5, false, false, 0, false, "wb_zt_btn_yes.png"},
                          {9, true, true, 0, false, "wb_jxbx_btn2_yd_ok.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Klong_MsgBox* box = open(c.type, "first line!@second");
        ASSERT_TRUE(box->IsShowBegun());
        EXPECT_EQ(c.type == 9 ? 4 : c.type, box->Type());
        EXPECT_EQ("wb_msg_box", box->getName());
        EXPECT_EQ(c.confirmImg, box->ConfirmImg());
        ASSERT_NE(nullptr, root(box));
        EXPECT_EQ(c.panel, root(box)->getChildByName("bg") != nullptr);
        eng::ui::Button* confirm = button(box, "btn_confirm");
        eng::ui::Button* cancel = button(box, "btn_cancel");
        ASSERT_EQ(c.confirm, confirm != nullptr);
        EXPECT_EQ(c.cancel, cancel != nullptr);
        if (confirm) {
            EXPECT_EQ(eng::Vec2(c.confirmX, -110), confirm->getPosition());
            const std::vector<eng::Label*> labels = lines(box);
            ASSERT_EQ(2u, labels.size());
            EXPECT_EQ("first line", labels[0]->getString());
            EXPECT_EQ("second", labels[1]->getString());
            EXPECT_GT(labels[0]->getPositionY(), labels[1]->getPositionY());
            // A label's y is its top edge, and the text block starts 5 points above half its
            // height. Two lines of 30 points give h = 60, the first at 35 and the second at 5.
            const float h = labels[0]->getContentSize().height + labels[1]->getContentSize().height;
            EXPECT_FLOAT_EQ(h / 2 + 5, labels[0]->getPositionY());
            EXPECT_FLOAT_EQ(90, root(box)->getChildByName("label_node")->getPositionY());
        }
        if (cancel) {
            EXPECT_EQ(eng::Vec2(-c.confirmX, -110), cancel->getPosition());
        }
        box->removeFromParent();
    }
}

// The picture drawn above the state picture the button shows now.
static bool showsAbove(eng::ui::Button* button, const std::string& frame)
{
    // The normal and the pressed state each have a renderer with its own holder for the picture
    // above it, so the visible renderer has to be found first. A missing or empty holder gives
    // false.
    eng::Node* renderer = button->getRendererClicked()->isVisible()
                              ? static_cast<eng::Node*>(button->getRendererClicked())
                              : static_cast<eng::Node*>(button->getRendererNormal());
    eng::Node* holder = renderer->getChildByTag(eng::ui::Button::EXTRA_HOLDER_TAG);
    auto* picture = holder && !holder->getChildren().empty() ? dynamic_cast<eng::Sprite*>(holder->getChildren().at(0))
                                                             : nullptr;
    return picture && picture->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
}

TEST_F(KlongMsgBoxTest, ButtonPicturesChangeWhileAFingerHoldsTheButton)
{
    struct Case {
        int type;
        const char* name;
        bool ownPictures;
        const char* normal;
        const char* pressed;
    };
    const Case cases[] = {{2, "btn_confirm", false, "wb_zt_btn_yes.png", "wb_zt_btn_yes_selected.png"},
                          {2, "btn_cancel", false, "wb_zt_btn_no.png", "wb_zt_btn_no_selected.png"},
                          {3, "btn_cancel", false, "wb_zt_btn_no.png", "wb_zt_btn_no_selected.png"},
                          {4, "btn_confirm", false, "wb_jxbx_btn2_yd_ok.png", "wb_jxbx_btn2_yd_ok_selected.png"},
                          {3, "btn_confirm", true, "wb_zt_btn_no.png", "wb_zt_btn_no_selected.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.name);
        Klong_MsgBox* box = Klong_MsgBox::create();
        box->retain();
        held.push_back(box);
        box->SetMsgBoxInfo(c.type, "Leave the table?", nullptr);
        // Type 3 normally confirms with other pictures. Giving it the cancel pictures means that a
        // match can come only from this call.
        if (c.ownPictures)
            box->SetBtnTextImg(1, c.normal, c.pressed);
        g_pKLMainSceneInstance->addChild(box, 100000);
        host.stepSeconds(0.3);
        eng::ui::Button* b = button(box, c.name);
        ASSERT_NE(nullptr, b);
        EXPECT_TRUE(showsAbove(b, c.normal));
        host.press(1, centre(b));
        host.step();
        EXPECT_TRUE(b->getRendererClicked()->isVisible());
        EXPECT_TRUE(showsAbove(b, c.pressed)) << "the pressed picture above while held";
        // The touch is cancelled, not released: a release would press the button and close the box
        // before the last check.
        host.cancel(1);
        host.step();
        EXPECT_TRUE(showsAbove(b, c.normal));
        box->removeFromParent();
    }
}

TEST_F(KlongMsgBoxTest, LinesFontsAndTextsShownAsTexts)
{
    struct Split {
        const char* text;
        std::vector<std::string> lines;
    };
    // Empty pieces are dropped, so leading, doubled and trailing separators leave no blank lines.
    // A single ! or @ is ordinary text.
    const Split splits[] = {{"", {}}, {"!@", {}}, {"one", {"one"}}, {"a!@b", {"a", "b"}},
                            {"!@a!@!@b!@", {"a", "b"}}, {"a!b@c", {"a!b@c"}}};
    for (const Split& s : splits)
        EXPECT_EQ(s.lines, Klong_MsgBox::SplitLines(s.text)) << s.text;
    struct Font {
        const char* line;
        bool system;
    };
    // Printable ASCII and tab stay with the bitmap font. One other control character, 0x7F or an
    // accented letter is enough to move the line to the system font.
    const Font fonts[] = {{"plain ASCII", false}, {"tab\tstays", false}, {"caf\xc3\xa9", true}, {"del\x7f", true},
                          {"bell\x07", true}, {"~}|", false}};
    for (const Font& f : fonts)
        EXPECT_EQ(f.system, Klong_MsgBox::NeedsSystemFont(f.line)) << f.line;

    // The percent signs must appear as written. Used as a format string, the text would ask for
    // arguments that do not exist.
    Klong_MsgBox* box = open(4, "Caf\xc3\xa9 ferm\xc3\xa9!@%s%n%d%%");
    const std::vector<eng::Label*> labels = lines(box);
    ASSERT_EQ(2u, labels.size());
    // The font is chosen line by line, so the accents in the first line leave the second in the
    // bitmap font.
    EXPECT_NE(eng::Label::LabelType::BMFONT, labels[0]->getLabelType());
    EXPECT_EQ("Arial", labels[0]->getSystemFontName());
    EXPECT_EQ(eng::Color3B(68, 25, 9), labels[0]->getColor());
    EXPECT_EQ(eng::Label::LabelType::BMFONT, labels[1]->getLabelType());
    EXPECT_EQ("%s%n%d%%", labels[1]->getString());
    EXPECT_FLOAT_EQ(Klong_MsgBox::kLineWidth, labels[1]->getWidth());
}

TEST_F(KlongMsgBoxTest, ATextAbove180PointsMovesTheButtons)
{
    std::string text;
    // Each line ends in a separator, and the last one must not add a ninth, empty line.
    for (int i = 0; i < 8; ++i)
        text += "line " + std::to_string(i) + "!@";
    Klong_MsgBox* box = open(2, text);
    const std::vector<eng::Label*> labels = lines(box);
    ASSERT_EQ(8u, labels.size());
    float h = 0;
    for (const eng::Label* label : labels)
        h += label->getContentSize().height;
    ASSERT_GT(h, 180);
    eng::ui::Button* confirm = button(box, "btn_confirm");
    const float v = confirm->getContentSize().height;
    // The height left over is shared by three gaps of at least 5 points each. With v = 80 and h =
    // 240 the gap is (458 - 80 - 240) / 3 = 46, the buttons stand at -226 + 46 + 40 = -140 and the
    // text block at -140 + 40 + (458 - 46 - 80) / 2 = 66.
    const float m = std::max(5.0f, (458 - v - h) / 3);
    const float y = -226 + m + v / 2;
    EXPECT_FLOAT_EQ(y, confirm->getPositionY());
    EXPECT_FLOAT_EQ(y, button(box, "btn_cancel")->getPositionY());
    EXPECT_FLOAT_EQ(y + v / 2 + (458 - m - v) / 2, root(box)->getChildByName("label_node")->getPositionY());
    // Each line stands directly under the one before.
    for (std::size_t i = 1; i < labels.size(); ++i)
        EXPECT_FLOAT_EQ(labels[i - 1]->getPositionY() - labels[i - 1]->getContentSize().height,
                        labels[i]->getPositionY());
}

TEST_F(KlongMsgBoxTest, CountDownPressesItsButtonOnceAfterThePopIn)
{
    std::vector<int> heard;
    // The countdown of 3 is tied to button 2, so its end must report the cancel and not the
    // confirm. The 0 is heard already while the box is being added.
    Klong_MsgBox* box = open(2, "Leaving soon", [&heard](int b, Klong_MsgBox*) { heard.push_back(b); }, 3, 2);
    EXPECT_EQ(std::vector<int>{0}, heard);
    ASSERT_NE(nullptr, box->CountLabel());
    EXPECT_EQ("3", box->CountLabel()->getString());
    // Before the pop-in has finished the buttons answer nothing.
    box->OnBtnConfirm();
    box->OnBtnClose();
    EXPECT_EQ(std::vector<int>{0}, heard);
    EXPECT_TRUE(listed(box));
    host.stepSeconds(0.3);
    ASSERT_TRUE(box->IsBtnEnabled());
    for (const char* shown : {"2", "1"}) {
        host.stepSeconds(1.0);
        EXPECT_EQ(shown, box->CountLabel()->getString());
        EXPECT_EQ(std::vector<int>{0}, heard);
    }
    host.stepSeconds(1.0);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<int>{0, 2}), heard);
    EXPECT_FALSE(listed(box));
    EXPECT_EQ(nullptr, box->getParent());
    host.stepSeconds(2.0);
    EXPECT_EQ((std::vector<int>{0, 2}), heard) << "pressed once";
}

TEST_F(KlongMsgBoxTest, ButtonsAfterThePopInAndSettersOnceBuilt)
{
    std::vector<int> first;
    std::vector<int> second;
    Klong_MsgBox* box = open(4, "Saved", [&first](int b, Klong_MsgBox*) { first.push_back(b); });
    EXPECT_FALSE(host.click(button(box, "btn_confirm"))) << "hidden until the pop-in starts";
    // On a box already built the new callback takes over, while type, text and countdown stay as
    // they were. The first callback has therefore heard only the opening 0, and the second hears
    // only the buttons.
    box->SetMsgBoxInfo(2, "Other", [&second](int b, Klong_MsgBox*) { second.push_back(b); });
    box->SetCountingTime(5, 1);
    EXPECT_EQ(4, box->Type());
    EXPECT_EQ("Saved", box->TipText());
    EXPECT_EQ(0, box->CountingTime());
    host.stepSeconds(0.3);
    // Keeping the box: the confirm does not remove it.
    box->SetBtnAutoRemoveSelf(false, true);
    ASSERT_TRUE(host.click(button(box, "btn_confirm")));
    EXPECT_EQ(std::vector<int>{0}, first);
    EXPECT_EQ(std::vector<int>{1}, second);
    EXPECT_TRUE(listed(box));
    box->OnBtnClose();
    EXPECT_EQ((std::vector<int>{1, 2}), second);
    EXPECT_FALSE(listed(box));
}

TEST_F(KlongMsgBoxTest, ABoxClosesTheOthersThatAllowIt)
{
    Klong_MsgBox* first = open(4, "First");
    Klong_MsgBox* kept = Klong_MsgBox::create();
    kept->retain();
    held.push_back(kept);
    kept->SetMsgBoxInfo(4, "Kept", nullptr);
    // Protects this box from the boxes opened after it; it still closes the first one when it
    // opens itself.
    kept->SetCanCloseByOtherMsgBox(false);
    g_pKLMainSceneInstance->addChild(kept, 100000);
    ASSERT_EQ(nullptr, first->getParent()) << "the second box closed the first";
    bool firstGoneAtOpening = false;
    // The opening call comes after the other boxes were closed, so at 0 the callback already finds
    // the first box gone and the protected one in place.
    Klong_MsgBox* third = open(2, "Third", [&](int b, Klong_MsgBox*) {
        if (b == 0)
            firstGoneAtOpening = first->getParent() == nullptr && kept->getParent() != nullptr;
    });
    EXPECT_TRUE(firstGoneAtOpening);
    EXPECT_EQ((std::vector<Klong_MsgBox*>{kept, third}), g_vcKLAllMsgBox);
    // A box that leaves the others open.
    Klong_MsgBox* quiet = Klong_MsgBox::create();
    quiet->retain();
    held.push_back(quiet);
    // Closing the others happens during addChild(), so the choice to leave them open has to be
    // made before it.
    quiet->SetMsgBoxExInfo(0, false, true, true);
    g_pKLMainSceneInstance->addChild(quiet, 100000);
    EXPECT_EQ(3u, g_vcKLAllMsgBox.size());
    third->removeFromParent();
    kept->removeFromParent();
    quiet->removeFromParent();
    EXPECT_TRUE(g_vcKLAllMsgBox.empty());
}

TEST_F(KlongMsgBoxTest, ExtraNodesWaitForThePanelAndADelayedBoxBuildsLater)
{
    Klong_MsgBox* box = Klong_MsgBox::create();
    box->retain();
    held.push_back(box);
    eng::Node* extra = eng::Node::create();
    // The same node added twice counts once and null is ignored, so a single node waits.
    box->AddExNode(extra);
    box->AddExNode(extra);
    box->AddExNode(nullptr);
    EXPECT_EQ(1u, box->WaitingExNodes());
    box->SetMsgBoxInfo(1, "", nullptr);
    // The delay postpones the building of the panel. Until then there is no root to hold the extra
    // node, so it stays in the waiting list.
    box->SetDelayTimeBeforShow(0.5f);
    g_pKLMainSceneInstance->addChild(box, 100000);
    EXPECT_FALSE(box->IsShowBegun());
    host.stepSeconds(0.6);
    ASSERT_TRUE(box->IsShowBegun());
    EXPECT_EQ(root(box), extra->getParent());
    EXPECT_EQ(0u, box->WaitingExNodes());
    EXPECT_EQ(nullptr, button(box, "btn_confirm"));
}

TEST_F(KlongMsgBoxTest, ATapOutsideThePanelCancelsATapOnItDoesNot)
{
    std::vector<int> heard;
    Klong_MsgBox* box = Klong_MsgBox::create();
    box->retain();
    held.push_back(box);
    box->SetMsgBoxInfo(2, "Quit the game?", [&heard](int b, Klong_MsgBox*) { heard.push_back(b); });
    box->SetTouchBlankClose(true);
    g_pKLMainSceneInstance->addChild(box, 100000);
    host.stepSeconds(0.3);
    eng::Node* panel = root(box)->getChildByName("bg");
    ASSERT_NE(nullptr, panel);
    const eng::Size size = panel->getContentSize();
    // A point 10 below the panel's upper edge is on the panel but clear of the buttons, which sit
    // in the lower half.
    host.tap(panel->convertToWorldSpace(eng::Vec2(size.width / 2, size.height - 10)));
    host.step(2);
    EXPECT_EQ(std::vector<int>{0}, heard);
    EXPECT_TRUE(listed(box));
    // The corner of the screen lies outside the panel. A tap there counts as cancel, so 2 is
    // reported and the box goes.
    host.tap(eng::Vec2(5, 5));
    host.step(2);
    EXPECT_EQ((std::vector<int>{0, 2}), heard);
    EXPECT_FALSE(listed(box));
}

TEST_F(KlongMsgBoxTest, MustQuitBoxWaitsForTheViewThenLeavesToTheLobby)
{
    auto boxes = [] {
        int count = 0;
        for (eng::Node* child : g_pKLMainSceneInstance->getChildren())
            if (child->getName() == "wb_msg_box")
                ++count;
        return count;
    };
    // An empty text reads "ERROR!!".
    Klong_MainScene::ShowMustQuitMsgBox("", 0, false);
    ASSERT_EQ(1, boxes());
    EXPECT_EQ("ERROR!!", g_pKLMainSceneInstance->getChildByName<Klong_MsgBox*>("wb_msg_box")->TipText());
    g_pKLMainSceneInstance->getChildByName("wb_msg_box")->removeFromParent();
    // The flag is cleared by hand so that the next must-quit box can open; only one may stand at a
    // time.
    Klong_MainScene::SetIsShowingMsgBoxMustQuit(false);

    // While the waiting flag is set the request is held back, not dropped: the box appears on the
    // first step after the flag is cleared.
    Klong_MainScene::SetIsWaitingBlockMsg(true);
    Klong_MainScene::ShowMustQuitMsgBox("Your session has ended", 3, false);
    host.step(5);
    EXPECT_EQ(0, boxes());
    Klong_MainScene::SetIsWaitingBlockMsg(false);
    host.step();
    ASSERT_EQ(1, boxes());
    EXPECT_TRUE(Klong_MainScene::IsShowingMsgBoxMustQuit());
    auto* box = g_pKLMainSceneInstance->getChildByName<Klong_MsgBox*>("wb_msg_box");
    EXPECT_EQ(4, box->Type());
    EXPECT_EQ("Your session has ended", box->TipText());
    EXPECT_FLOAT_EQ(100, box->getGlobalZOrder());
    EXPECT_EQ(100000, box->getLocalZOrder());
    Klong_MainScene::ShowMustQuitMsgBox("", 0, true);
    host.step(3);
    EXPECT_EQ(1, boxes()) << "one must-quit box at a time";
    host.stepSeconds(0.3);
    // The view leaves its parent while the test still looks at it, so a local pointer with a
    // reference of its own is needed.
    Klong_MainScene* view = g_pKLMainSceneInstance;
    view->retain();
    ASSERT_TRUE(host.click(button(box, "btn_confirm")));
    // The view is hidden at once but removed later, so the removal has to be waited for.
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(host.runUntil([view] { return view->getParent() == nullptr; }, 30));
    view->release();
    EXPECT_EQ(eng::Director::Projection::_2D, eng::Director::getInstance()->getProjection());
}

} // namespace klongtest
