/*
 * Exercises the scene graph node: transforms, lifecycle calls, draw order, displayed tint,
 * ownership and allocation. JournalNode writes its lifecycle calls and draws into a vector owned
 * by the fixture, and the tests compare that journal with the expected order. Changes are made
 * between frames or from hooks inside a walk, and step() then runs a frame, which visits, sorts
 * and draws the tree. Values kept by a visit, such as the draw order and the visited transform,
 * are therefore read only after a step.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/2d/ActionManager.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"
#include "support/AllocationCount.h"
#include "tests/engine/CoreFixture.h"

using namespace eng;
using coretest::CoreFixture;
using coretest::StepAction;

namespace {

// Under the address sanitizer nodes and their child lists come from the heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kNodePool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The check is nested because a compiler
// lacking that macro could not parse its call in the outer condition.
constexpr bool kNodePool = false;
#else
constexpr bool kNodePool = true;
#endif
#else
constexpr bool kNodePool = true;
#endif

// The tolerance absorbs float rounding from the sine and cosine in rotated transforms; the label
// names the failing table row.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Records lifecycle calls and draws into a shared journal.
class JournalNode : public Node {
public:
    // The caller gets no reference of its own: the pool holds the only one until a parent or a
    // RefPtr takes another. The journal is borrowed and must outlive any call that writes to it.
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal)
    {
        auto* node = new JournalNode();
        node->setName(name);
        node->m_journal = journal;
        node->autorelease();
        return node;
    }
    void onEnter() override
    {
        // Written before the base call, which enters the children, so a parent's line comes ahead
        // of theirs.
        note("enter ");
        Node::onEnter();
    }
    void onExit() override
    {
        // The base call comes first here, so the children's exit lines precede their parent's.
        Node::onExit();
        note("exit ");
    }
    void cleanup() override
    {
        // Same order as onEnter: the parent's line, then the children's from the base call.
        note("cleanup ");
        Node::cleanup();
    }
    void draw() override
    {
        // Pushed directly, not through note(), so onLine never fires for a draw.
        m_journal->push_back("draw " + getName());
        if (onDraw)
            onDraw(this);
    }
    // Runs at the end of this node's draw, while its parent's walk is still under way, which lets
    // a test change the tree in mid-frame.
    std::function<void(JournalNode*)> onDraw;
    // Called after each lifecycle line.
    std::function<void(const std::string&)> onLine;

private:
    void note(const std::string& what)
    {
        const std::string line = what + getName();
        // The line goes in before the hook runs, so whatever the hook sets off is journaled after
        // its cause.
        m_journal->push_back(line);
        if (onLine)
            onLine(line);
    }

    // Not owned. It stays null in a node built without create(), and such a node must not draw or
    // go through a lifecycle call.
    std::vector<std::string>* m_journal = nullptr;
};

class NodeTest : public CoreFixture {
protected:
    // The journal dies before the host: take the nodes off stage while it is still there.
    void TearDown() override { scene->removeAllChildren(); }

    std::vector<std::string> journal;
    JournalNode* make(const std::string& name) { return JournalNode::create(name, &journal); }
    std::vector<std::string> draws() const
    {
        std::vector<std::string> out;
        // Searching from position 0 can only match at the start, so this is a prefix check; "draw
        // c4" yields "c4" and lifecycle lines are passed over.
        for (const auto& line : journal)
            if (line.rfind("draw ", 0) == 0)
                out.push_back(line.substr(5));
        return out;
    }
};

TEST_F(NodeTest, TransformsAndConversions)
{
    struct Case {
        const char* what;
        Vec2 position;
        Vec2 anchor;
        Size size;
        float scaleX, scaleY, rotation, skewX;
        bool ignoreAnchor;
        Vec2 local;
        Vec2 world;
    };
    // World is position + rotate(scale * (local - anchor * size)). For the clockwise row the
    // offset (-20, -10) turns into (-10, 20), giving (90, 70). For "scale around anchor" the
    // offset (20, 10) grows to (40, 30), giving (140, 130). With the anchor ignored, the position
    // is that of the lower left corner.
    const std::vector<Case> cases = {
        {"anchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, 0, false, {0, 0}, {80, 40}},
        {"rotation clockwise", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, 0, false, {0, 0}, {90, 70}},
        {"rotation of x axis", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, 0, false, {1, 0}, {0, -1}},
        {"negative scale mirrors", {100, 0}, {0, 0}, {50, 10}, -1, 1, 0, 0, false, {10, 0}, {90, 0}},
        {"zero scale", {30, 40}, {0.5f, 0.5f}, {50, 10}, 0, 0, 0, 0, false, {10, 5}, {30, 40}},
        {"scale around anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, 0, false, {40, 20}, {140, 130}},
        {"ignore anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, 0, true, {0, 0}, {100, 100}},
        {"skew x", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 45, false, {0, 10}, {10, 10}},
    };
    for (const Case& c : cases) {
        // Without a parent, the node's own transform is its whole path to world space.
        RefPtr<Node> node(Node::create());
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        node->setSkewX(c.skewX);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(node->convertToWorldSpace(c.local), c.world, c.what);
        // A zero scale maps every local point to the position, so there is no way back to check.
        if (c.scaleX != 0)
            expectNear(node->convertToNodeSpace(c.world), c.local, c.what);
    }
}

TEST_F(NodeTest, NestedTransformsAndAnchorRelativeConversions)
{
    // The parent doubles and shifts by 10, so the child's anchor at (5, 5) lands on 10 + 2 * 5 =
    // 20. The child's corner is (5 - 10, 5 - 5) = (-5, 0) in the parent, hence (0, 10) in the
    // world.
    Node* parent = Node::create();
    parent->setPosition(Vec2(10, 10));
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(Vec2(5, 5));
    parent->addChild(child);
    scene->addChild(parent);

    expectNear(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(20, 20), "anchor in world");
    expectNear(child->convertToWorldSpace(Vec2::ZERO), Vec2(0, 10), "origin in world");
    expectNear(child->convertToNodeSpaceAR(Vec2(20, 20)), Vec2::ZERO, "world to anchor space");
    expectNear(child->getNodeToWorldTransform().apply(Vec2(20, 10)), Vec2(40, 30), "top right");

    // The box is in the parent's space, so the parent's scale of 2 does not show in the width.
    Rect box = child->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, -5);
    EXPECT_FLOAT_EQ(box.origin.y, 0);
    EXPECT_FLOAT_EQ(box.size.width, 20);

    child->setScaleX(-1); // a mirrored box keeps a positive size
    box = child->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, -5);
    EXPECT_FLOAT_EQ(box.size.width, 20);

    // The visited transform is filled in by the frame's walk, so it needs a step after the last
    // change.
    step();
    const AffineTransform& visited = child->getVisitedWorldTransform();
    expectNear(visited.apply(Vec2(10, 5)), child->convertToWorldSpace(Vec2(10, 5)), "visit transform");
}

// An unrotated, unskewed node's transform is, to the bit, the product
// translate(position) * scale * translate(-anchor) taken one factor at a time.
TEST_F(NodeTest, AnUnrotatedTransformIsTheWholeProductToTheBit)
{
    struct Case {
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY;
        bool ignoreAnchor;
    };
    // Fractions that floats can't hold exactly make a different order of operations show up in the
    // last bits; zero and negative scales bring in signed zeros.
    const Case cases[] = {
        {{0, 0}, {0.5f, 0.5f}, {100, 40}, 1, 1, false},
        {{13.7f, -2.25f}, {0.5f, 0.5f}, {33.3f, 17.1f}, 1.05f, 1.05f, false},
        {{-480.1f, 270.9f}, {0.3f, 0.7f}, {9.9f, 0}, -1, 0.6f, false},
        {{5, 5}, {1, 0}, {12, 8}, 0, -2.5f, false},
        {{7.1f, 3.3f}, {0.25f, 0.5f}, {64, 64}, 3.7f, 0.01f, true},
    };
    const auto product = [](const Case& c) {
        const auto transform = [](float a, float b, float cc, float d, float tx, float ty) {
            AffineTransform t;
            t.a = a, t.b = b, t.c = cc, t.d = d, t.tx = tx, t.ty = ty;
            return t;
        };
        // The anchor is a fraction of the content size: 0.25 of 64 is 16.
        Vec2 anchor(c.size.width * c.anchor.x, c.size.height * c.anchor.y);
        // An ignored anchor is added to the position, so the final translate(-anchor) cancels it
        // for an unscaled node. In the last row x becomes 7.1 + 16.
        Vec2 at = c.ignoreAnchor ? Vec2(c.position.x + anchor.x, c.position.y + anchor.y) : c.position;
        // The rightmost factor acts on a point first: shift by the anchor, scale, then move into
        // place.
        return transform(1, 0, 0, 1, at.x, at.y)
            .concat(transform(c.scaleX, 0, 0, c.scaleY, 0, 0))
            .concat(transform(1, 0, 0, 1, -anchor.x, -anchor.y));
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        const AffineTransform got = node->getNodeToParentTransform();
        const AffineTransform want = product(c);
        // Copied into plain arrays so that memcmp sees just these six floats. Unlike ==, it also
        // tells -0 from 0.
        const float gotValues[] = {got.a, got.b, got.c, got.d, got.tx, got.ty};
        const float wantValues[] = {want.a, want.b, want.c, want.d, want.tx, want.ty};
        EXPECT_EQ(0, std::memcmp(gotValues, wantValues, sizeof gotValues))
            << "at " << c.position.x << "," << c.position.y << " scaled " << c.scaleX << "," << c.scaleY;
    }
}

TEST_F(NodeTest, EnterAndExitOrder)
{
    JournalNode* a = make("a");
    JournalNode* b = make("b");
    JournalNode* c = make("c");
    // The tree is put together off stage, so nothing enters until a joins the running scene and
    // takes b and c along.
    a->addChild(b);
    b->addChild(c);
    EXPECT_FALSE(a->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(c->isRunning());
    // Exit runs from the deepest node up, and only when it is through does cleanup run from the
    // top down. No frame has run since create, so the pool's reference keeps a valid for the next
    // check.
    a->removeFromParent();
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "enter b", "enter c", "exit c", "exit b", "exit a",
                                                 "cleanup a", "cleanup b", "cleanup c"}));
}

TEST_F(NodeTest, ChildrenDrawBySortedZAndArrivalButListInInsertionOrder)
{
    JournalNode* root = make("root");
    JournalNode* c1 = make("c1");
    JournalNode* c2 = make("c2");
    JournalNode* c3 = make("c3");
    JournalNode* c4 = make("c4");
    root->addChild(c1, 1);
    root->addChild(c2, 0);
    root->addChild(c3, 1);
    root->addChild(c4, -1);
    scene->addChild(root);
    step();
    // Negative z draws behind the parent, the rest in front.
    EXPECT_EQ(draws(), (std::vector<std::string>{"c4", "root", "c2", "c1", "c3"}));
    // Sorting for the draw must not reorder the child list: c4 draws first yet stays at index 3.
    EXPECT_EQ(root->getChildren().at(0), c1);
    EXPECT_EQ(root->getChildren().at(3), c4);
    // Draw orders rise in the order nodes are drawn, with the parent between its negative children
    // and the rest.
    EXPECT_GT(root->getDrawOrder(), c4->getDrawOrder());
    EXPECT_LT(root->getDrawOrder(), c2->getDrawOrder());
    EXPECT_LT(c1->getDrawOrder(), c3->getDrawOrder());

    journal.clear();
    // Moves c3 from in front of the parent to behind it, while the hidden c4 drops out altogether.
    c3->setLocalZOrder(-5);
    c4->setVisible(false);
    step();
    EXPECT_EQ(draws(), (std::vector<std::string>{"c3", "root", "c2", "c1"}));
    step(); // the recorded order follows the change and holds in unchanged frames
    EXPECT_LT(c3->getDrawOrder(), root->getDrawOrder());
    EXPECT_LT(root->getDrawOrder(), c2->getDrawOrder());
    EXPECT_LT(c2->getDrawOrder(), c1->getDrawOrder());
}

// Hidden children are left out of the walk; shown again they draw in their place, from the next
// frame when a sibling's draw shows them.
TEST_F(NodeTest, ChildrenShownAgainDrawInTheirPlace)
{
    JournalNode* root = make("root");
    JournalNode* front = make("front");
    JournalNode* middle = make("middle");
    JournalNode* behind = make("behind");
    root->addChild(front, 2);
    root->addChild(middle, 1);
    root->addChild(behind, -1);
    scene->addChild(root);
    step();
    struct Frame {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> drawn;
    };
    // The rows build on each other: each starts from the visibility the previous one left. Showing
    // a node from a draw waits a frame, but hiding one takes effect at once, so in the last row
    // front is skipped though it was visible when the frame began.
    const Frame frames[] = {
        {"all hidden", [&] { for (Node* n : {front, middle, behind}) n->setVisible(false); }, {"root"}},
        {"unchanged", [] {}, {"root"}},
        {"front shown", [&] { front->setVisible(true); }, {"root", "front"}},
        {"behind shown", [&] { behind->setVisible(true); }, {"behind", "root", "front"}},
        {"shown by a draw", [&] { behind->onDraw = [&](JournalNode*) { middle->setVisible(true); }; },
         {"behind", "root", "front"}},
        {"the next frame", [&] { behind->onDraw = nullptr; }, {"behind", "root", "middle", "front"}},
        {"hidden by a draw", [&] { behind->onDraw = [&](JournalNode*) { front->setVisible(false); }; },
         {"behind", "root", "middle"}},
    };
    for (const Frame& frame : frames) {
        frame.change();
        journal.clear();
        step();
        EXPECT_EQ(draws(), frame.drawn) << frame.what;
    }
    // The hook refers to locals of this test, so it is dropped before they go.
    behind->onDraw = nullptr;
}

// Node kinds with a visit or a draw of their own, beside plain ones, as children and renderers.
TEST_F(NodeTest, OwnVisitsAndDrawsRunEveryFrame)
{
    struct Counts {
        int visits = 0, draws = 0;
    };
    // Counts the visit, then passes both arguments on, since the base visit still has to do the
    // walking and drawing.
    struct OwnVisit : Node {
        Counts* counts = nullptr;
        void visit(const AffineTransform& parentToWorld, bool parentTransformChanged) override
        {
            ++counts->visits;
            Node::visit(parentToWorld, parentTransformChanged);
        }
    };
    struct OwnDraw : Node {
        Counts* counts = nullptr;
        void draw() override { ++counts->draws; }
    };
    // Overrides both; the counter pointer is the one inherited from OwnVisit.
    struct Both : OwnVisit {
        void draw() override { ++counts->draws; }
    };
    Counts visitOnly, drawOnly, both;
    ui::Widget* widget = ui::Widget::create();
    scene->addChild(widget);
    // The same four kinds go under the scene as children and under the widget as protected
    // children, the two ways a node is reached by a walk.
    for (Node* parent : {static_cast<Node*>(scene), static_cast<Node*>(widget)}) {
        auto* a = createAutoreleased<OwnVisit>();
        a->counts = &visitOnly;
        auto* b = createAutoreleased<OwnDraw>();
        b->counts = &drawOnly;
        auto* c = createAutoreleased<Both>();
        c->counts = &both;
        for (Node* node : {static_cast<Node*>(a), static_cast<Node*>(b), static_cast<Node*>(c), Node::create()})
            parent == scene ? scene->addChild(node) : widget->addProtectedChild(node);
    }
    constexpr int kFrames = 3;
    for (int i = 0; i < kFrames; ++i)
        step();
    // One node of each kind under each of two parents: 2 * 3 = 6 calls. A skipped node or a double
    // visit would change the sum.
    EXPECT_EQ(visitOnly.visits, 2 * kFrames);
    EXPECT_EQ(drawOnly.draws, 2 * kFrames);
    EXPECT_EQ(both.visits, 2 * kFrames);
    EXPECT_EQ(both.draws, 2 * kFrames);
}

TEST_F(NodeTest, RemovalAndAdditionDuringDrawUseASnapshot)
{
    JournalNode* root = make("root");
    JournalNode* first = make("first");
    JournalNode* second = make("second");
    JournalNode* third = make("third");
    root->addChild(first);
    root->addChild(second);
    root->addChild(third);
    scene->addChild(root);
    // Runs in the middle of root's walk. Removing two of its three children shifts the list, yet
    // third must still get its turn in this frame.
    first->onDraw = [&](JournalNode* self) {
        second->removeFromParent(); // a later sibling: skipped, still safe to reach
        self->removeFromParent();   // itself, while its own visit runs
        root->addChild(make("late")); // waits for the next frame
        self->onDraw = nullptr;
    };
    step();
    EXPECT_EQ(draws(), (std::vector<std::string>{"root", "first", "third"}));
    journal.clear();
    step();
    EXPECT_EQ(draws(), (std::vector<std::string>{"root", "third", "late"}));
    EXPECT_EQ(root->getChildrenCount(), 2u);
}

// Displayed opacity is own * parent / 255 rounded down: 128 * 128 / 255 = 64. The node's own value
// is never overwritten, which is why it comes back when the parent recovers or stops cascading.
TEST_F(NodeTest, CascadeOpacityAndColor)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128); // no cascade by default

    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getOpacity(), 128);

    Node* late = Node::create();
    parent->addChild(late); // joins the cascade on arrival
    EXPECT_EQ(late->getDisplayedOpacity(), 0);

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setColor(Color3B(255, 0, 128));
    parent->setCascadeColorEnabled(true);
    // Channel by channel against (255, 0, 128): 128 stays, 255 * 0 gives 0, and 255 * 128 / 255
    // gives 128.
    child->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
    // A frame must start from the node's own colour; tinting the displayed one again would drop
    // blue from 128 to 64.
    step();
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
}

// However a node's displayed opacity and colour went astray, from the next frame they are what
// its parent's cascading makes of its own.
TEST_F(NodeTest, DisplayedTintFollowsTheParentFromTheNextFrame)
{
    struct Case {
        const char* what;
        // Changes the node (first under the cascading parent or the widget, as the case says).
        std::function<void(Node* node, Node* cascading, Node* plain, ui::Widget* widget)> change;
        // Picks the starting parent: the widget, as a protected child, or else the cascading node.
        bool underWidget;
        uint8_t opacity;
        Color3B color;
    };
    const Color3B own(100, 200, 255);
    const Color3B cascaded(100, 0, 255); // under (255, 0, 255)
    // Each row begins at opacity 200 * 128 / 255 = 100 and colour (100, 0, 255). A result of 200
    // or the node's own colour means that nothing cascades any more.
    const Case cases[] = {
        {"moved from a cascading parent to a plain one",
         [](Node* n, Node*, Node* plain, ui::Widget*) {
             // Held across the move: removal drops the old parent's reference, which may be the
             // last one by then.
             n->retain();
             n->removeFromParentAndCleanup(false);
             plain->addChild(n);
             n->release();
         },
         false, 200, own},
        {"given a displayed opacity of its own",
         [](Node* n, Node*, Node*, ui::Widget*) { n->updateDisplayedOpacity(10); }, false, 100, cascaded},
        {"given a displayed colour of its own",
         [](Node* n, Node*, Node*, ui::Widget*) { n->updateDisplayedColor(Color3B(1, 2, 3)); }, false, 100, cascaded},
        {"under a parent that stopped cascading its colour",
         [](Node*, Node* cascading, Node*, ui::Widget*) { cascading->setCascadeColorEnabled(false); }, false, 100,
         own},
        {"a renderer of a widget that stopped cascading",
         [](Node*, Node*, Node*, ui::Widget* widget) {
             widget->setCascadeOpacityEnabled(false);
             widget->setCascadeColorEnabled(false);
         },
         true, 200, own},
        {"a renderer taken from its widget to a plain node",
         [](Node* n, Node*, Node* plain, ui::Widget* widget) {
             n->retain();
             widget->removeProtectedChild(n, false);
             plain->addChild(n);
             n->release();
         },
         true, 200, own},
        {"given an opacity of its own under a parent gone astray",
         [](Node* n, Node* cascading, Node*, ui::Widget*) {
             // From the parent's stray 10 the node would show 100 * 10 / 255 = 3. The frame first
             // puts the parent back to 128, which gives 50.
             cascading->updateDisplayedOpacity(10);
             n->setOpacity(100);
         },
         false, 50, cascaded},
        {"a renderer of a widget given a displayed colour of its own",
         [](Node*, Node*, Node*, ui::Widget* widget) { widget->updateDisplayedColor(Color3B(9, 9, 9)); }, true, 100,
         cascaded},
        {"a renderer whose widget got a new tint",
         [](Node*, Node*, Node*, ui::Widget* widget) {
             // 200 * 51 / 255 = 40, and red falls to 0 while green and blue keep their own values.
             widget->setOpacity(51);
             widget->setColor(Color3B(0, 255, 255));
         },
         true, 40, Color3B(0, 200, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* cascading = Node::create();
        cascading->setCascadeOpacityEnabled(true);
        cascading->setCascadeColorEnabled(true);
        Node* plain = Node::create();
        ui::Widget* widget = ui::Widget::create(); // cascades both
        // All three parents get the same tint, so only their cascade settings can make the results
        // differ.
        for (Node* parent : {cascading, plain, static_cast<Node*>(widget)}) {
            parent->setOpacity(128);
            parent->setColor(Color3B(255, 0, 255));
            scene->addChild(parent);
        }
        Node* node = Node::create();
        node->setOpacity(200);
        node->setColor(own);
        if (c.underWidget)
            widget->addProtectedChild(node);
        else
            cascading->addChild(node);
        step();
        // Confirms the cascaded starting point; without it a row could pass although its change
        // did nothing.
        ASSERT_EQ(node->getDisplayedOpacity(), 100);
        ASSERT_EQ(node->getDisplayedColor(), cascaded);
        c.change(node, cascading, plain, widget);
        step();
        EXPECT_EQ(node->getDisplayedOpacity(), c.opacity);
        EXPECT_EQ(node->getDisplayedColor(), c.color);
        // A second frame with no change must neither undo the result nor apply the tint again.
        step();
        EXPECT_EQ(node->getDisplayedOpacity(), c.opacity);
        scene->removeAllChildren();
    }
}

TEST_F(NodeTest, TreeQueriesAndRejectedAdds)
{
    std::vector<std::string> lines;
    int sink = addLogSink([&](const std::string& line) { lines.push_back(line); });
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, "same");
    parent->addChild(b, -1, "same");
    b->setTag(7);
    a->setTag(7);
    other->addChild(a); // already has a parent: ignored
    // Removed here because the sink writes to a local vector.
    removeLogSink(sink);

    EXPECT_EQ(a->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_FALSE(lines.empty());
    // b has the lower z and would draw first, but lookups go by insertion, not by z.
    EXPECT_EQ(parent->getChildByName("same"), a); // first in insertion order
    EXPECT_EQ(parent->getChildByTag(7), a);
    // Takes out just the first match, so b is found under the same tag afterwards.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), b);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(b->getParent(), nullptr);

    RefPtr<Ref> user(Node::create());
    parent->setUserObject(user.get());
    EXPECT_EQ(user->getReferenceCount(), 3u); // pool, RefPtr, user object
}

TEST_F(NodeTest, DestructionDetachesChildrenAndDropsSchedulesAndActions)
{
    // This reference lets the child outlive its parent, so its parent pointer can be read
    // afterwards.
    RefPtr<Node> child(Node::create());
    {
        Node* parent = Node::create();
        // Keeps the parent alive through the removal and the clearing of the pool, so that its end
        // comes at a chosen point.
        parent->retain();
        parent->addChild(child.get());
        parent->schedule([](float) {}, "tick");
        scene->addChild(parent);
        parent->runAction(StepAction::create(100));
        parent->removeFromParent(); // cleanup stops the action, so nothing keeps it alive
        EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
        // Drops the pool's references first, which makes the release below the last one and runs
        // the destructor before the checks.
        AutoreleasePool::getInstance().clear();
        parent->release();
    }
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u);
    // Runs the scheduler and actions once more, where a leftover callback to the destroyed parent
    // would be reached.
    step();
}

TEST_F(NodeTest, VisitedTransformsFollowAMovedGrandparent)
{
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* sibling = Node::create(); // behind the parent
    grandparent->setPosition(Vec2(100, 50));
    parent->setPosition(Vec2(10, 0));
    parent->setRotation(90);
    child->setPosition(Vec2(4, 0));
    parent->addChild(child);
    parent->addChild(sibling, -1);
    grandparent->addChild(parent);
    scene->addChild(grandparent);
    step();
    // The child's (4, 0) turned 90 degrees clockwise is (0, -4); added to the parent's world
    // position (110, 50), that is (110, 46).
    expectNear(child->getVisitedWorldTransform().apply(Vec2::ZERO), Vec2(110, 46), "before the move");

    struct Move {
        const char* what;
        std::function<void()> change;
    };
    // The moves add up, and most touch only an ancestor, so the nodes below must notice a change
    // that was not made on them. The two "shown" rows check that moves made while a node was
    // hidden are caught up with.
    const Move moves[] = {
        {"grandparent moved", [&] { grandparent->setPosition(Vec2(-20, 30)); }},
        {"grandparent scaled", [&] { grandparent->setScale(2); }},
        {"parent turned back", [&] { parent->setRotation(0); }},
        {"grandparent hidden and moved", [&] { grandparent->setVisible(false); grandparent->setPositionX(7); }},
        {"grandparent shown", [&] { grandparent->setVisible(true); }},
        {"child hidden, grandparent moved", [&] { child->setVisible(false); grandparent->setPositionX(40); }},
        {"child shown", [&] { child->setVisible(true); }},
    };
    for (const Move& move : moves) {
        move.change();
        step();
        // A hidden branch is not walked, so its stored transforms may lag until it is shown.
        if (!grandparent->isVisible())
            continue;
        // The point is off the origin so that a stale rotation or scale shows, not just a stale
        // position.
        for (Node* node : {parent, child, sibling})
            if (node->isVisible())
                expectNear(node->getVisitedWorldTransform().apply(Vec2(1, 2)), node->convertToWorldSpace(Vec2(1, 2)),
                           move.what);
    }
}

// Children added from inside onEnter, onExit or cleanup wait for the next walk; children removed
// there are skipped by the walks under way, but for cleanup's.
TEST_F(NodeTest, ChildrenAddedOrRemovedDuringTheLifecycleWalks)
{
    struct Case {
        const char* name;
        const char* when; // the first child's journal line after which it acts
        bool removeSecond; // else it adds a child to the root
        std::vector<std::string> expected;
    };
    // Root already counts as running while first enters, so a second removed there gets exit and
    // cleanup without ever having entered, and a late child enters at once, ahead of second. In
    // the last row second is cleaned up twice: once by its removal and once by the walk, which
    // still reaches it.
    const Case cases[] = {
        {"remove in onEnter", "enter first", true,
         {"enter root", "enter first", "exit second", "cleanup second", "exit first", "exit root", "cleanup root",
          "cleanup first"}},
        {"add in onEnter", "enter first", false,
         {"enter root", "enter first", "enter late", "enter second", "exit first", "exit second", "exit late",
          "exit root", "cleanup root", "cleanup first", "cleanup second", "cleanup late"}},
        {"remove in onExit", "exit first", true,
         {"enter root", "enter first", "enter second", "exit first", "exit second", "cleanup second", "exit root",
          "cleanup root", "cleanup first"}},
        {"add in cleanup", "cleanup first", false,
         {"enter root", "enter first", "enter second", "exit first", "exit second", "exit root", "cleanup root",
          "cleanup first", "cleanup second"}},
        {"remove in cleanup", "cleanup first", true,
         {"enter root", "enter first", "enter second", "exit first", "exit second", "exit root", "cleanup root",
          "cleanup first", "cleanup second", "cleanup second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        JournalNode* root = make("root");
        JournalNode* first = make("first");
        // Held here because the hook may take it out of the tree while a walk is still to reach
        // it.
        RefPtr<JournalNode> second(make("second"));
        root->addChild(first);
        root->addChild(second.get());
        bool acted = false;
        first->onLine = [&](const std::string& line) {
            if (acted || line != c.when)
                return;
            // Set before acting, since the removal or addition journals lines of its own while the
            // hook is still running.
            acted = true;
            if (c.removeSecond)
                second->removeFromParent();
            else
                root->addChild(make("late"));
        };
        // Adding drives the enter walk and removing drives exit and cleanup, so the two calls
        // produce the whole expected journal.
        scene->addChild(root);
        root->removeFromParent();
        EXPECT_EQ(journal, c.expected);
    }
}

// Taking a branch off the stage and putting it back walks its children in place: once warm,
// nothing is allocated.
TEST_F(NodeTest, ABranchLeavingAndComingBackAllocatesNothing)
{
    RefPtr<Node> branch(Node::create());
    for (int i = 0; i < 3; ++i) {
        Node* child = Node::create();
        child->addChild(Node::create());
        child->addChild(Node::create(), -1);
        // The z values 2, 1, 0 run against the insertion order, so the children really need
        // sorting.
        branch->addChild(child, 2 - i);
    }
    const auto cycle = [&] {
        // On the first call the branch is not in the scene yet, so this removal has nothing to
        // take out.
        scene->removeChild(branch.get(), true);
        scene->addChild(branch.get());
        step();
    };
    // Gives the lists their room before counting starts, and leaves the branch on stage so that
    // each counted cycle is a full leave and return.
    cycle();
    eng::test::AllocationCount::start();
    for (int i = 0; i < 5; ++i)
        cycle();
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    // Reaches a grandchild, showing that the last return entered the branch all the way down.
    EXPECT_TRUE(branch->getChildren().at(2)->getChildren().at(1)->isRunning());
}

// A node made in a steady frame sorts its children in the room a gone node's list left; the
// children draw by z then arrival, short lists and long ones alike.
TEST_F(NodeTest, NodesMadeEveryFrameSortTheirChildrenInReusedRoom)
{
    for (int count : {5, 40}) {
        SCOPED_TRACE(count);
        long made = 0;
        // The first round is not counted: it leaves behind the room that later rounds can take
        // over.
        for (int round = 0; round < 4; ++round) {
            RefPtr<Node> popup(Node::create());
            std::vector<Node*> children;
            for (int i = 0; i < count; ++i) {
                children.push_back(Node::create());
                // Gives z values -2, 0, 2, -1, 1 and repeats them every five children, so 40
                // children hold eight of each and ties must fall back on arrival.
                popup->addChild(children.back(), (i * 7) % 5 - 2);
            }
            scene->addChild(popup.get());
            if (round > 0)
                eng::test::AllocationCount::start();
            // Only the frame is counted; making the nodes and adding them to the popup lies
            // outside.
            step();
            if (round > 0)
                made += eng::test::AllocationCount::stop();
            std::vector<Node*> drawn = children;
            std::sort(drawn.begin(), drawn.end(),
                      [](Node* a, Node* b) { return a->getDrawOrder() < b->getDrawOrder(); });
            // The stable sort keeps insertion order among equal z values, which is the rule the
            // drawn order is held to.
            std::vector<Node*> expected = children;
            std::stable_sort(expected.begin(), expected.end(),
                             [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
            EXPECT_EQ(drawn, expected);
            popup->removeFromParent();
        }
        // With the pool off the lists come from the heap, so the count is not held to zero.
        if (kNodePool) {
            EXPECT_EQ(made, 0);
        }
    }
}

// Nodes of any size (from the node blocks or the heap) are cache-line aligned; one built where
// others were freed starts clean.
TEST_F(NodeTest, NodesAreLineAlignedAndStartCleanInFreedMemory)
{
    // The payload makes this node far larger than a plain one, to cover the other source of
    // memory.
    struct Big : Node {
        char payload[8192] = {};
    };
    // Built with plain new, so each holds one reference that is in no pool; the release further
    // down is what destroys it.
    std::vector<Node*> nodes;
    for (int i = 0; i < 64; ++i) {
        nodes.push_back(new Node());
        nodes.push_back(new JournalNode());
        nodes.push_back(new Big());
    }
    for (Node* node : nodes)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(node) % 64, 0u);
    for (Node* node : nodes)
        node->release();
    // May land in a block just given back, so a value left by the earlier node would show in these
    // defaults. The draw order is -1 until a frame has drawn the node, and 0 or more after that.
    Node* fresh = Node::create();
    EXPECT_EQ(fresh->getParent(), nullptr);
    EXPECT_EQ(fresh->getDrawOrder(), -1);
    EXPECT_TRUE(fresh->isVisible());
    scene->addChild(fresh);
    step();
    EXPECT_GE(fresh->getDrawOrder(), 0);
}

} // namespace
