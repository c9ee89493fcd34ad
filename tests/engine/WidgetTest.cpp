/*
 * Tests widgets inside a live scene from two sides. The first half sends touches and compares the
 * recorded events: who is hit, what swallowing and clipping do, when a release is a click, and how
 * the cool-down and cloning behave. The second half is about renderers, the protected children a
 * widget draws apart from its ordinary ones. Those tests let nodes write their draws and
 * destruction into a journal, then change the widget in the middle of a frame and check both the
 * order and the moment each node dies.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WidgetFixture.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/Layout.h"

using eng::Node;
using eng::ui::Layout;

namespace widgetstest {

class WidgetTest : public WidgetFixture {
protected:
    // A touch-enabled 100x100 widget with its lower-left corner at the point.
    Widget* makeWidget(Node* parent, const std::string& name, const Vec2& at, int z = 0)
    {
        Widget* widget = Widget::create();
        widget->setName(name);
        widget->setAnchorPoint(Vec2(0, 0));
        widget->setContentSize(Size(100, 100));
        widget->setPosition(at);
        widget->setTouchEnabled(true);
        parent->addChild(widget, z);
        // Widgets share the fixture's one recorder, so the order of events across several widgets
        // can be checked too.
        record(widget);
        return widget;
    }
};

// --- who gets touches --------------------------------------------------------------------------

struct BlockCase {
    const char* what;
    // Makes the one change under test on a widget that has just been shown to work.
    std::function<void(Widget* parent, Widget* child, Node* plain)> block;
};

class WidgetBlockTest : public WidgetTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(WidgetBlockTest, BlockedWidgetGetsNoTouch)
{
    Node* plain = Node::create();
    scene->addChild(plain);
    Layout* parent = Layout::create();
    parent->setContentSize(Size(300, 300));
    plain->addChild(parent);
    Widget* child = makeWidget(parent, "w", Vec2(10, 10));
    step();
    // This first tap is the control: the child covers 10 to 110 on both axes, so (50, 50) hits it.
    // Without this check an empty result later could just mean that the touch missed.
    tap(Vec2(50, 50));
    ASSERT_EQ(take(), (Events{"w:began", "w:ended", "w:click"}));

    GetParam().block(parent, child, plain);
    step();
    tap(Vec2(50, 50));
    EXPECT_TRUE(take().empty()) << GetParam().what;
}

// Half of the cases act on an ancestor, since a widget is also blocked by a disabled or hidden
// widget above it and by a hidden plain node that is no widget at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetBlockTest,
    ::testing::Values(BlockCase{"disabled", [](Widget*, Widget* c, Node*) { c->setEnabled(false); }},
                      BlockCase{"parent disabled", [](Widget* p, Widget*, Node*) { p->setEnabled(false); }},
                      BlockCase{"invisible", [](Widget*, Widget* c, Node*) { c->setVisible(false); }},
                      BlockCase{"parent invisible", [](Widget* p, Widget*, Node*) { p->setVisible(false); }},
                      BlockCase{"plain ancestor invisible", [](Widget*, Widget*, Node* n) { n->setVisible(false); }},
                      BlockCase{"touch disabled", [](Widget*, Widget* c, Node*) { c->setTouchEnabled(false); }}));

TEST_F(WidgetTest, ClippingContainerHidesChildPartsOutsideIt)
{
    Layout* clip = Layout::create();
    clip->setContentSize(Size(100, 100));
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    // The widget spans x 50 to 150 and the clip 0 to 100, so only 50 to 100 can be touched.
    makeWidget(clip, "w", Vec2(50, 0));
    step();

    tap(Vec2(120, 50)); // on the widget, outside the clip
    EXPECT_TRUE(take().empty());
    tap(Vec2(80, 50)); // on the widget, inside the clip
    EXPECT_EQ(take(), (Events{"w:began", "w:ended", "w:click"}));

    clip->setClippingEnabled(false);
    // No frame is stepped after clipping is turned off; the very next touch must already follow
    // the new setting.
    tap(Vec2(120, 50));
    EXPECT_EQ(take(), (Events{"w:began", "w:ended", "w:click"}));
}

TEST_F(WidgetTest, SwallowingFrontWidgetHidesTheTouchFromTheOneBehind)
{
    // Both widgets cover the same square, so only their z decides which one is in front.
    makeWidget(scene, "back", Vec2(0, 0), 0);
    Widget* front = makeWidget(scene, "front", Vec2(0, 0), 1);
    step();
    tap(Vec2(50, 50));
    EXPECT_EQ(take(), (Events{"front:began", "front:ended", "front:click"}));

    front->setSwallowTouches(false);
    tap(Vec2(50, 50));
    // Each phase goes to the front widget first. Its click comes before the back widget's ended
    // event because a click is part of that widget's own release.
    EXPECT_EQ(take(), (Events{"front:began", "back:began", "front:ended", "front:click", "back:ended", "back:click"}));
}

// --- release inside or outside -------------------------------------------------------------------

TEST_F(WidgetTest, ReleaseInsideEndsAndClicksReleaseOutsideCancels)
{
    makeWidget(scene, "w", Vec2(0, 0));
    step();

    press(Vec2(50, 50));
    move(Vec2(200, 50));
    release(Vec2(200, 50));
    EXPECT_EQ(take(), (Events{"w:began", "w:moved", "w:canceled"}));

    // The finger leaves and comes back. Only the point of release counts, so lifting at (60, 60)
    // is a click despite the move outside.
    press(Vec2(50, 50));
    move(Vec2(200, 50));
    move(Vec2(60, 60));
    release(Vec2(60, 60));
    EXPECT_EQ(take(), (Events{"w:began", "w:moved", "w:moved", "w:ended", "w:click"}));
}

TEST_F(WidgetTest, HighlightFollowsTheFingerWhilePressed)
{
    Widget* w = makeWidget(scene, "w", Vec2(0, 0));
    step();
    press(Vec2(50, 50));
    EXPECT_TRUE(w->isHighlighted());
    move(Vec2(300, 50));
    EXPECT_FALSE(w->isHighlighted());
    // The highlight was already lost at the move, and a release outside must not bring it back.
    release(Vec2(300, 50));
    EXPECT_FALSE(w->isHighlighted());
}

// --- click cool-down -----------------------------------------------------------------------------

TEST_F(WidgetTest, CoolTimeDropsClicksButNotTouchEvents)
{
    Widget* w = makeWidget(scene, "w", Vec2(0, 0));
    // The cool time is in milliseconds, while step takes seconds.
    w->setCoolTime(500);
    step();

    tap(Vec2(50, 50));
    // No time has passed since the first tap, so the touch is reported in full but its click is
    // dropped.
    tap(Vec2(50, 50));
    EXPECT_EQ(take(), (Events{"w:began", "w:ended", "w:click", "w:began", "w:ended"}));

    step(4, 0.1f); // 0.4 s after the accepted click
    tap(Vec2(50, 50));
    EXPECT_EQ(take(), (Events{"w:began", "w:ended"}));

    step(1, 0.1f); // 0.5 s after it
    // Time equal to the cool time is enough. Had the click dropped at 0.4 s restarted the wait,
    // only 0.1 s would have passed here and this one would be dropped as well.
    tap(Vec2(50, 50));
    EXPECT_EQ(take(), (Events{"w:began", "w:ended", "w:click"}));

    // The dropped click did not restart the cool-down: 0.5 s after the last accepted one.
    step(5, 0.1f);
    tap(Vec2(50, 50));
    EXPECT_EQ(take(), (Events{"w:began", "w:ended", "w:click"}));
}

TEST_F(WidgetTest, NoCoolTimeAcceptsEveryClick)
{
    makeWidget(scene, "w", Vec2(0, 0));
    step();
    // No frame runs between the taps, so any hidden minimum delay would show up as a missing
    // click.
    for (int i = 0; i < 3; ++i)
        tap(Vec2(50, 50));
    int clicks = 0;
    for (const std::string& e : take())
        clicks += e == "w:click";
    EXPECT_EQ(clicks, 3);
}

// --- clone ---------------------------------------------------------------------------------------

TEST_F(WidgetTest, CloneKeepsPropertiesNamesTagsChildrenAndListeners)
{
    Layout* panel = Layout::create();
    panel->setName("panel");
    panel->setTag(7);
    panel->setContentSize(Size(200, 200));
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(eng::Color3B(1, 2, 3));
    panel->setClippingEnabled(true);
    Widget* child = makeWidget(panel, "child", Vec2(20, 30));
    child->setTag(11);
    child->setCoolTime(250);
    // The third level shows that cloning goes down the whole tree and does not stop at direct
    // children.
    Widget* grandChild = makeWidget(child, "grand", Vec2(50, 50));
    grandChild->setOpacity(100);

    // The cast succeeds only if the clone is a real Layout; a plain Widget with copied settings
    // would give null.
    auto* copy = dynamic_cast<Layout*>(panel->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "panel");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getContentSize(), Size(200, 200));
    EXPECT_EQ(copy->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(copy->getBackGroundColor(), eng::Color3B(1, 2, 3));
    EXPECT_TRUE(copy->isClippingEnabled());

    auto* childCopy = dynamic_cast<Widget*>(copy->getChildByName("child"));
    ASSERT_NE(childCopy, nullptr);
    // The copy must own a new child. Sharing the original would pass the property checks below all
    // the same.
    EXPECT_NE(childCopy, child);
    EXPECT_EQ(childCopy->getTag(), 11);
    EXPECT_EQ(childCopy->getPosition(), Vec2(20, 30));
    EXPECT_EQ(childCopy->getCoolTime(), 250);
    EXPECT_TRUE(childCopy->isTouchEnabled());
    auto* grandCopy = dynamic_cast<Widget*>(childCopy->getChildByName("grand"));
    ASSERT_NE(grandCopy, nullptr);
    EXPECT_EQ(grandCopy->getOpacity(), 100);

    // Listeners travel with the copy: the recorder of "child" hears a tap on the copy.
    panel->removeFromParent();
    scene->addChild(copy);
    step();
    // The child starts at (20, 30) and the grandchild at (70, 80) in the scene, so this point
    // touches the child alone.
    tap(Vec2(25, 35));
    EXPECT_EQ(take(), (Events{"child:began", "child:ended", "child:click"}));
}

TEST_F(WidgetTest, RenderersStayOutOfTheChildren)
{
    Layout* panel = Layout::create();
    panel->setBackGroundImage("missing_background.png");
    // The image cannot be loaded, yet its renderer exists. It must be listed with the protected
    // children so that code walking the ordinary ones does not meet it.
    EXPECT_TRUE(panel->getChildren().empty());
    EXPECT_EQ(panel->getProtectedChildren().size(), 1u);
    EXPECT_FALSE(panel->hasBackGroundImage());
}

TEST_F(WidgetTest, LayoutLetsGoOfItsBackgroundRendererWhenItDies)
{
    // Declared outside the block so that it outlives the panel and can be examined afterwards.
    eng::RefPtr<eng::Scale9Sprite> renderer;
    {
        eng::RefPtr<Layout> panel(Layout::create());
        panel->setBackGroundImage("missing_background.png");
        renderer = panel->getBackGroundImageRenderer();
        // Without this the pool could still hold references, and the count below would not tell
        // who let go.
        step(); // drains the autorelease pool
    }
    EXPECT_EQ(renderer->getReferenceCount(), 1u);
    // A parent pointer left in place would refer to the destroyed panel.
    EXPECT_EQ(renderer->getParent(), nullptr);
}

TEST_F(WidgetTest, RenderersFollowAMovedWidgetAndANewOne)
{
    Widget* first = Widget::create();
    Widget* second = Widget::create();
    first->setPosition(Vec2(100, 50));
    second->setPosition(Vec2(-30, 20));
    scene->addChild(first);
    scene->addChild(second);
    eng::RefPtr<Node> renderer(Node::create());
    renderer->setPosition(Vec2(5, 5));
    first->addProtectedChild(renderer.get());
    // Reads the transform stored by the renderer's last visit, so a step has to run between a
    // change and this check.
    auto expectPlaced = [&](const Vec2& at, const char* what) {
        const Vec2 visited = renderer->getVisitedWorldTransform().apply(Vec2::ZERO);
        EXPECT_NEAR(visited.x, at.x, 1e-3f) << what;
        EXPECT_NEAR(visited.y, at.y, 1e-3f) << what;
    };
    step();
    expectPlaced(Vec2(105, 55), "first drawn");
    first->setPosition(Vec2(200, 50));
    step();
    expectPlaced(Vec2(205, 55), "widget moved");
    // Nothing moved since the last frame; the position must neither be lost nor have the widget's
    // offset added twice.
    step();
    expectPlaced(Vec2(205, 55), "unchanged frame");
    // The local RefPtr keeps the renderer alive while it has no parent.
    first->removeProtectedChild(renderer.get(), false);
    second->addProtectedChild(renderer.get());
    step();
    // The place must now come from the second widget: -30 + 5 and 20 + 5. Anything remembered from
    // the first would give (205, 55).
    expectPlaced(Vec2(-25, 25), "under the other widget");
    // With the old owner hidden, a renderer still tied to it would stop being updated.
    first->setVisible(false);
    second->setPosition(Vec2(0, 0));
    step();
    expectPlaced(Vec2(5, 5), "the other widget moved");
    // A widget hidden while its parent moved shows its renderers where it now is.
    Node* holder = Node::create();
    scene->addChild(holder);
    Widget* third = Widget::create();
    holder->addChild(third);
    second->removeProtectedChild(renderer.get(), false);
    third->addProtectedChild(renderer.get());
    step();
    third->setVisible(false);
    holder->setPosition(Vec2(300, 0));
    step();
    // The widget was not visible in the frame in which its holder moved, so it has to notice on
    // its return: 300 + 0 + 5.
    third->setVisible(true);
    step();
    expectPlaced(Vec2(305, 5), "shown again after its parent moved");
}

// A renderer that records its draws and its end, and runs a step while drawn.
class DrawnRenderer : public Node {
public:
    // The journal must outlive the node, because the destructor writes to it. The tests therefore
    // drop their widgets, and with them the renderers, before they return.
    static DrawnRenderer* create(const std::string& name, std::vector<std::string>* journal)
    {
        auto* node = eng::createAutoreleased<DrawnRenderer>();
        node->m_name = name;
        node->m_journal = journal;
        return node;
    }
    ~DrawnRenderer() override { m_journal->push_back("gone " + m_name); }
    void draw() override
    {
        m_journal->push_back("draw " + m_name);
        // The callback is taken out of the member before it is run, so it runs for one draw only,
        // and the callable is owned by a temporary while it changes the node that held it.
        if (onDraw)
            std::exchange(onDraw, nullptr)();
    }
    std::function<void()> onDraw;

private:
    std::string m_name;
    std::vector<std::string>* m_journal = nullptr;
};

TEST_F(WidgetTest, RenderersRemovedWhileDrawnFinishTheFrameAndGoAfterIt)
{
    std::vector<std::string> journal;
    Widget* widget = Widget::create();
    scene->addChild(widget);
    DrawnRenderer* first = DrawnRenderer::create("first", &journal);
    DrawnRenderer* second = DrawnRenderer::create("second", &journal);
    DrawnRenderer* kept = DrawnRenderer::create("kept", &journal);
    widget->addProtectedChild(first);
    widget->addProtectedChild(second);
    widget->addProtectedChild(kept);
    step(); // the widget alone holds them now
    journal.clear();
    // At this point the frame has started to draw the renderers, and removing these two drops the
    // widget's references to them.
    first->onDraw = [&] {
        widget->removeProtectedChild(second); // a later one: drawn from the frame's copy
        widget->removeProtectedChild(first);  // itself, while its own visit runs
        journal.push_back("removed");
    };
    step();
    // The removed second renderer still draws in this frame. Both die only after the last draw, in
    // the order in which they were removed.
    EXPECT_EQ(journal, (std::vector<std::string>{"draw first", "removed", "draw second", "draw kept", "gone second",
                                                 "gone first"}));
    journal.clear();
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw kept"}));
    ASSERT_EQ(widget->getProtectedChildren().size(), 1u);
    // Once out of the scene the widget dies in the next step and takes its last renderer along,
    // while the journal still exists.
    widget->removeFromParent();
    step();
    EXPECT_EQ(journal.back(), "gone kept");
}

// A widget's only renderer, put in another's place by its own draw: it finishes the frame, and
// the new one draws from the next.
TEST_F(WidgetTest, ALoneRendererReplacedWhileDrawnFinishesTheFrame)
{
    std::vector<std::string> journal;
    Widget* widget = Widget::create();
    scene->addChild(widget);
    DrawnRenderer* old = DrawnRenderer::create("old", &journal);
    DrawnRenderer* fresh = DrawnRenderer::create("fresh", &journal);
    // The new renderer has no parent until the old one draws, so the step before that would free
    // it when the pool is drained.
    fresh->retain();
    widget->addProtectedChild(old);
    step();
    journal.clear();
    old->onDraw = [&] {
        widget->removeProtectedChild(old);
        widget->addProtectedChild(fresh);
        journal.push_back("replaced");
    };
    step();
    // The new renderer is already a protected child when this frame ends, but it did not draw: the
    // frame keeps to the renderers it began with.
    EXPECT_EQ(journal, (std::vector<std::string>{"draw old", "replaced", "gone old"}));
    journal.clear();
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw fresh"}));
    // The widget holds the renderer by now, so the test's own reference can go.
    fresh->release();
    widget->removeFromParent();
    step();
}

TEST_F(WidgetTest, RenderersDrawAfterTheWidgetAndItsChildrenInTheirOwnOrder)
{
    std::vector<std::string> journal;
    Widget* widget = Widget::create();
    scene->addChild(widget);
    widget->addChild(DrawnRenderer::create("behind", &journal), -1);
    widget->addChild(DrawnRenderer::create("front", &journal), 1);
    DrawnRenderer* first = DrawnRenderer::create("first", &journal);
    DrawnRenderer* second = DrawnRenderer::create("second", &journal);
    widget->addProtectedChild(first, 5);
    widget->addProtectedChild(second, -3); // their z does not order them
    step();
    // The ordinary children draw by z, -1 before 1. The renderers come after both in the order
    // they were added, although the first has z 5 and the second -3.
    EXPECT_EQ(journal, (std::vector<std::string>{"draw behind", "draw front", "draw first", "draw second"}));
    // The draw order numbers show the widget itself between its two children: the one with
    // negative z comes before it and the other after it.
    EXPECT_LT(widget->getChildren().at(0)->getDrawOrder(), widget->getDrawOrder());
    EXPECT_LT(widget->getDrawOrder(), widget->getChildren().at(1)->getDrawOrder());

    // One renderer left; then one added by it while the renderers are drawn waits a frame.
    widget->removeProtectedChild(first);
    journal.clear();
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw behind", "draw front", "draw second"}));
    // Nothing holds this node until the draw adds it, so no other frame may be stepped in between.
    DrawnRenderer* late = DrawnRenderer::create("late", &journal);
    second->onDraw = [&] { widget->addProtectedChild(late); };
    journal.clear();
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw behind", "draw front", "draw second"}));
    journal.clear();
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw behind", "draw front", "draw second", "draw late"}));
    widget->removeFromParent();
    step();
}

// A layout asked for is made at the layout's next visit, steady frames before it or not, and
// waits while the layout is hidden.
TEST_F(WidgetTest, LayoutsAskedForAreMadeAtTheNextShownVisit)
{
    // Counts the calls and still runs the real layout, so the rows below watch normal behaviour.
    struct CountedLayout : Layout {
        int layouts = 0;
        void doLayout() override
        {
            ++layouts;
            Layout::doLayout();
        }
    };
    auto* layout = eng::createAutoreleased<CountedLayout>();
    Node* holder = Node::create();
    holder->addChild(layout);
    scene->addChild(holder);
    struct Frame {
        const char* what;
        std::function<void()> change;
        int layouts;
    };
    // The counts are running totals and each row builds on the state left by the one before, so
    // rows cannot be reordered. A request made while hidden leaves the total at 2 and is carried
    // out when the layout is shown, giving 3. Hiding the parent behaves the same, going from 3 to
    // 4.
    const Frame frames[] = {
        {"first visit", [] {}, 1},
        {"steady", [] {}, 1},
        {"asked for", [&] { layout->requestDoLayout(); }, 2},
        {"asked for while hidden", [&] { layout->setVisible(false); layout->requestDoLayout(); }, 2},
        {"shown", [&] { layout->setVisible(true); }, 3},
        {"asked for under a hidden parent", [&] { holder->setVisible(false); layout->requestDoLayout(); }, 3},
        {"the parent shown", [&] { holder->setVisible(true); }, 4},
        {"steady again", [] {}, 4},
    };
    for (const Frame& frame : frames) {
        frame.change();
        step();
        EXPECT_EQ(layout->layouts, frame.layouts) << frame.what;
    }
}

// Hidden renderers are left out of the walk, all of them too; shown again they draw in their
// own order, from the next frame when shown while the renderers are drawn.
TEST_F(WidgetTest, RenderersShownAgainDrawInTheirOwnOrder)
{
    std::vector<std::string> journal;
    Widget* widget = Widget::create();
    scene->addChild(widget);
    DrawnRenderer* first = DrawnRenderer::create("first", &journal);
    DrawnRenderer* second = DrawnRenderer::create("second", &journal);
    DrawnRenderer* third = DrawnRenderer::create("third", &journal);
    for (Node* renderer : {first, second, third})
        widget->addProtectedChild(renderer);
    step();
    struct Frame {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> drawn;
    };
    // Visibility carries over from row to row. When the first renderer is shown after the third,
    // it still draws ahead of it, so the order is that of adding, not of showing. In the fifth row
    // the second becomes visible during the draw of the first: its turn is still to come, but it
    // joins only in the next frame.
    const Frame frames[] = {
        {"two hidden", [&] { first->setVisible(false); third->setVisible(false); }, {"draw second"}},
        {"all hidden", [&] { second->setVisible(false); }, {}},
        {"the last shown", [&] { third->setVisible(true); }, {"draw third"}},
        {"the first shown", [&] { first->setVisible(true); }, {"draw first", "draw third"}},
        {"shown by a draw", [&] { first->onDraw = [&] { second->setVisible(true); }; }, {"draw first", "draw third"}},
        {"the next frame", [] {}, {"draw first", "draw second", "draw third"}},
    };
    for (const Frame& frame : frames) {
        frame.change();
        journal.clear();
        step();
        EXPECT_EQ(journal, frame.drawn) << frame.what;
    }
    widget->removeFromParent();
    step();
}

// Visited outside a frame, a renderer that goes while drawn is held until the widget's visit ends.
TEST_F(WidgetTest, RenderersOfAWidgetVisitedOutsideAFrameAreHeldThroughTheVisit)
{
    std::vector<std::string> journal;
    // The widget is never put in a scene, so this reference alone keeps it alive. Being declared
    // after the journal, it is also destroyed before it, and its renderers can still write.
    eng::RefPtr<Widget> widget(Widget::create());
    DrawnRenderer* first = DrawnRenderer::create("first", &journal);
    widget->addProtectedChild(first);
    widget->addProtectedChild(DrawnRenderer::create("second", &journal));
    step(); // the widget alone holds them now
    first->onDraw = [&] { widget->removeProtectedChild(first); };
    // Called directly, with no frame around it to keep removed nodes alive, so the visit itself
    // has to hold the renderer that removes itself.
    widget->visit(eng::AffineTransform::IDENTITY, true);
    // The first renderer goes after the second has drawn, not at the moment of its removal, which
    // would destroy it inside its own draw.
    EXPECT_EQ(journal, (std::vector<std::string>{"draw first", "draw second", "gone first"}));
    widget->removeAllProtectedChildren();
}

} // namespace widgetstest
