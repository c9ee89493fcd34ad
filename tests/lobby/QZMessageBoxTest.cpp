/*
 * Drives the one shared message box with simulated taps and frame steps, and checks the buttons
 * each type shows, the callback each button runs and when the box leaves its parent. Most tests
 * call show(), which fills the box with callbacks made by record(), then tap a button and compare
 * the names gathered in calls. Because every test case works on the same box instance, a showing
 * can meet the remains of the one before it, and several tests set up just that overlap. The last
 * two tests reach the same box through GameScene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using lobbytest::LobbyFixture;

class QZMessageBoxTest : public LobbyFixture {
protected:
    QZMessageBox* box() { return QZMessageBox::getInstance(); }
    QZMessageBox::Callback record(const std::string& name)
    {
        // The name is captured by value because the callback runs at a later tap, when the
        // caller's string may be gone.
        return [this, name](eng::Ref* sender) {
            calls.push_back(name);
            senders.push_back(sender);
        };
    }
    void show(int type, bool confirm, bool cancel, bool close, const std::string& text = "Body")
    {
        // An unwanted callback is passed as an empty Callback, not as one that does nothing, so
        // that the box can see it is absent and pick its fallback.
        box()->showMessage(type, text, host.scene(), confirm ? record("confirm") : QZMessageBox::Callback(),
                           cancel ? record("cancel") : QZMessageBox::Callback(), "Title", "Left", "Right",
                           QZMessageBox::kZOrder, close ? record("close") : QZMessageBox::Callback(), "Wide");
        host.step(30); // the appear animation
    }
    eng::Node* center() { return box()->getRootNode()->getChildByName("imgCenter"); }
    // Gives null both when no child has the name and when the child is a different kind of widget.
    template <typename T>
    T* centerChild(const std::string& name)
    {
        return dynamic_cast<T*>(center()->getChildByName(name));
    }
    bool tap(const std::string& button) { return host.tapNode("imgCenter/" + button, box()->getRootNode()); }
    // Differs from isShowing(): that turns false as soon as a button is tapped, while the box
    // keeps its parent until the close animation ends.
    bool onScene() { return box()->getParent() == host.scene(); }

    std::vector<std::string> calls;
    std::vector<eng::Ref*> senders;
};

TEST_F(QZMessageBoxTest, TypesArrangeTheButtons)
{
    struct Case {
        int type;
        bool left, right, wide;
        // Compared only for a button that is visible, so rows with a hidden button leave its
        // position as {}.
        eng::Vec2 leftAt, rightAt;
    };
    // Type 0 puts two buttons side by side, type 1 keeps only the right one and moves it to x 0,
    // and types 2 and 3 use the wide button in place of both.
    const Case cases[] = {
        {0, true, true, false, {-155, -119}, {148, -119}},
        {1, false, true, false, {}, {0, -119}},
        {2, false, false, true, {}, {}},
        {3, false, false, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The box is not closed between rows, so each row also proves that the former type leaves
        // nothing behind: btnRight must move from x 148 to 0 when type 1 follows type 0.
        show(c.type, true, true, true);
        auto* left = centerChild<eng::ui::Button>("btnLeft");
        auto* right = centerChild<eng::ui::Button>("btnRight");
        auto* wide = centerChild<eng::ui::Button>("btnBigConfirm");
        ASSERT_TRUE(left && right && wide);
        EXPECT_EQ(c.left, left->isVisible());
        EXPECT_EQ(c.right, right->isVisible());
        EXPECT_EQ(c.wide, wide->isVisible());
        if (c.left) {
            EXPECT_EQ(c.leftAt, left->getPosition());
        }
        if (c.right) {
            EXPECT_EQ(c.rightAt, right->getPosition());
        }
        EXPECT_EQ(c.type, box()->GetMessageType());
        EXPECT_EQ(QZMessageBox::kZOrder, box()->getLocalZOrder());
    }
}

TEST_F(QZMessageBoxTest, TextsGoIntoTheirWidgets)
{
    show(0, true, true, true, "Network error, please try again.Code[-5]");
    EXPECT_EQ("Title", centerChild<eng::ui::TextBMFont>("textTitle")->getString());
    EXPECT_EQ("Network error, please try again.Code[-5]", centerChild<eng::ui::Text>("txtContent")->getString());
    auto bm = [this](const char* button, const char* text) {
        return dynamic_cast<eng::ui::TextBMFont*>(center()->getChildByName(button)->getChildByName(text))->getString();
    };
    EXPECT_EQ("Left", bm("btnLeft", "txtLeft"));
    EXPECT_EQ("Right", bm("btnRight", "txtRight"));
    // Type 0 hides the wide button, yet its label must still be filled.
    EXPECT_EQ("Wide", bm("btnBigConfirm", "btnBigWord"));
}

// Which callback a button runs, by type and the callbacks given.
TEST_F(QZMessageBoxTest, ButtonsRunTheirCallbacksAndClose)
{
    struct Case {
        int type;
        bool confirm, cancel, close;
        const char* button;
        const char* expected; // "" for none
    };
    // The left button tries cancel, then close. The close button tries close, then cancel, and for
    // type 1 alone confirm after that.
    const Case cases[] = {
        {1, true, true, true, "btnRight", "confirm"},
        {1, true, false, false, "btnClose", "confirm"}, // type 1 closed with nothing else: confirm
        {1, true, true, false, "btnClose", "cancel"},
        {1, true, true, true, "btnClose", "close"},
        {0, true, true, true, "btnLeft", "cancel"},
        {0, true, false, true, "btnLeft", "close"}, // no cancel: the close callback
        {0, true, false, false, "btnLeft", ""},
        {0, true, true, true, "btnRight", "confirm"},
        {0, true, false, false, "btnClose", ""}, // other types never fall back to confirm
        {0, true, true, false, "btnClose", "cancel"},
        {3, true, false, true, "btnBigConfirm", "confirm"},
        {3, true, false, true, "btnClose", "close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.button);
        // The first two rows both expect "confirm"; without clearing, the second would find it
        // recorded twice.
        calls.clear();
        senders.clear();
        show(c.type, c.confirm, c.cancel, c.close);
        ASSERT_TRUE(box()->isShowing());
        ASSERT_TRUE(tap(c.button));
        if (*c.expected) {
            // Comparing the whole list proves that exactly one callback ran, and it must hold
            // before senders[0] can be read.
            ASSERT_EQ(std::vector<std::string>{c.expected}, calls);
            EXPECT_EQ(box(), senders[0]);
        } else {
            EXPECT_TRUE(calls.empty());
        }
        EXPECT_FALSE(box()->isShowing());
        EXPECT_TRUE(host.runUntil([this] { return !onScene(); }, 60)) << "the close animation removes it";
    }
}

TEST_F(QZMessageBoxTest, ASecondMessageReplacesTheFirst)
{
    show(1, true, false, false, "First");
    box()->showMessage(0, "Second", host.scene(), record("second confirm"), record("second cancel"), "T2", "No",
                       "Yes", QZMessageBox::kZOrder, QZMessageBox::Callback(), "");
    host.step(30);
    int boxes = 0;
    for (eng::Node* child : host.scene()->getChildren())
        boxes += child == box() ? 1 : 0;
    EXPECT_EQ(1, boxes);
    // The layout's parent may hold nothing else, so the first message's layout has to be removed
    // and not merely covered.
    EXPECT_EQ(1u, box()->getRootNode()->getParent()->getChildren().size()) << "one fresh layout";
    EXPECT_EQ("Second", centerChild<eng::ui::Text>("txtContent")->getString());
    EXPECT_TRUE(centerChild<eng::ui::Button>("btnLeft")->isVisible());
    // Type 1 hid this button, so the tap checks that the second message brought its own
    // arrangement as well as its own callbacks.
    ASSERT_TRUE(tap("btnLeft"));
    EXPECT_EQ(std::vector<std::string>{"second cancel"}, calls);
}

TEST_F(QZMessageBoxTest, ShowingWhileClosingStopsTheCloseAndKeepsTheNewBox)
{
    show(1, true, false, false, "First");
    ASSERT_TRUE(tap("btnRight"));
    host.step(2); // mid close animation
    show(1, true, false, false, "Second");
    // Long enough for the interrupted close to have run out; had it not been stopped, it would
    // have taken the new message off the scene.
    host.step(60);
    EXPECT_TRUE(onScene());
    EXPECT_TRUE(box()->isShowing());
    EXPECT_EQ("Second", centerChild<eng::ui::Text>("txtContent")->getString());
}

TEST_F(QZMessageBoxTest, ACallbackThatShowsTheNextMessageKeepsItUp)
{
    box()->showMessage(1, "First", host.scene(),
                       [this](eng::Ref*) {
                           box()->showMessage(1, "Next", host.scene(), record("next"), QZMessageBox::Callback(),
                                              "", "", "OK", QZMessageBox::kZOrder, QZMessageBox::Callback(), "");
                       },
                       QZMessageBox::Callback(), "", "", "OK", QZMessageBox::kZOrder, QZMessageBox::Callback(), "");
    host.step(30);
    ASSERT_TRUE(tap("btnRight"));
    host.step(60);
    ASSERT_TRUE(onScene());
    EXPECT_TRUE(box()->isShowing());
    EXPECT_EQ("Next", centerChild<eng::ui::Text>("txtContent")->getString());
    // A second tap shows that finishing the first close did not wipe the callbacks the nested call
    // had just set.
    ASSERT_TRUE(tap("btnRight"));
    EXPECT_EQ(std::vector<std::string>{"next"}, calls);
}

TEST_F(QZMessageBoxTest, TheBoxSurvivesItsParentAndClosingDoesNotContinueTheLobbyChain)
{
    std::vector<int> events;
    // Stands in for the lobby's event handler, so that any event sent by closing the box would
    // land in the list.
    SceneServices::Get().lobbyEvent = [&events](int event) { events.push_back(event); };
    auto* parent = eng::Node::create();
    host.add(parent);
    box()->showMessage(1, "Text", parent, record("confirm"), QZMessageBox::Callback(), "", "", "OK", 10086,
                       QZMessageBox::Callback(), "");
    host.step(30);
    parent->removeFromParent(); // the box leaves the scene with its parent
    host.step();
    EXPECT_FALSE(box()->isShowing());
    // Shows the same instance on the host's scene again, which works only if the removal of its
    // former parent did not destroy it.
    show(1, true, false, false);
    ASSERT_TRUE(tap("btnRight"));
    host.step(60);
    EXPECT_TRUE(events.empty());
}

TEST_F(QZMessageBoxTest, TheSceneMessageBoxShowsTheLobbyBox)
{
    int confirmed = 0;
    GameScene* scene = startScene();
    // The scene's actions take no sender, unlike the box's own callbacks, so the tap also checks
    // that the scene adapts one to the other.
    scene->ShowMsgBox2(1, "Network error", scene, [&confirmed] { ++confirmed; }, MsgBoxAction(), "TIP", "Cancel",
                       "Confirm", 10086, MsgBoxAction(), "");
    host.step(30);
    ASSERT_EQ(scene, box()->getParent());
    EXPECT_EQ("Network error", centerChild<eng::ui::Text>("txtContent")->getString());
    ASSERT_TRUE(tap("btnRight"));
    EXPECT_EQ(1, confirmed);
}

// A box told to close without its animation leaves at the next frame; the next showing animates.
TEST_F(QZMessageBoxTest, TheSceneCanTakeTheCloseAnimationOffTheBoxNowShown)
{
    GameScene* scene = startScene();
    ASSERT_TRUE(SceneServices::Get().setMessageBoxCloseAnimated);
    // The order matters: the pass with the animation off comes first, so the second pass, which
    // sets nothing, proves that the setting lasted for one showing only.
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        scene->ShowMsgBox2(1, "Lost", scene, MsgBoxAction(), MsgBoxAction(), "TIP", "Cancel", "Confirm", 10086,
                           MsgBoxAction(), "");
        if (!animated)
            SceneServices::Get().setMessageBoxCloseAnimated(false);
        host.step(30);
        ASSERT_TRUE(tap("btnRight"));
        // Two steps are enough for a close without animation and too few for an animated one, so
        // the parent tells the two apart.
        host.step(2);
        EXPECT_EQ(animated, box()->getParent() == scene);
        // Both kinds of close must end with the box detached, which also gives the next pass a
        // clean start.
        ASSERT_TRUE(host.runUntil([&] { return box()->getParent() == nullptr; }, 60));
    }
}

} // namespace
