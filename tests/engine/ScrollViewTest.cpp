/*
 * Drives a scroll view with simulated touches and counted frames, then checks where its inner
 * container ends up, which scroll events it raises and which touches its child still gets. The
 * child's events are recorded and fetched with take, while the view's own pile up in scrollEvents.
 * At y -400 the 600-high content shows its top, at 0 its bottom. Timed motion is advanced with
 * step, sixty frames to the second, so a frame count stands for an exact duration.
 */
#include "WidgetFixture.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/ui/ScrollView.h"

using eng::ui::ScrollView;

namespace widgetstest {

// A 200x200 vertical view at the origin over 200x600 of content, with a 200x100 button-like child.
class ScrollViewTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        view = ScrollView::create();
        view->setName("view");
        view->setContentSize(Size(200, 200));
        view->setInnerContainerSize(Size(200, 600));
        scene->addChild(view);
        child = Widget::create();
        child->setName("child");
        child->setAnchorPoint(Vec2(0, 0));
        child->setContentSize(Size(200, 100));
        child->setPosition(Vec2(0, 450)); // visible at the top: world y 50..150
        child->setTouchEnabled(true);
        view->addChild(child);
        record(child);
        view->addEventListener([this](eng::Ref*, ScrollView::EventType type) { scrollEvents.push_back(type); });
        step();
    }

    int count(ScrollView::EventType type) const
    {
        int n = 0;
        for (auto e : scrollEvents)
            n += e == type;
        return n;
    }

    ScrollView* view = nullptr;
    Widget* child = nullptr;
    std::vector<ScrollView::EventType> scrollEvents;
};

TEST_F(ScrollViewTest, StartsAtTheTopWithTheInnerContainerAtLeastTheView)
{
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
    // A request smaller than the view is raised to the view's size: 50x50 becomes 200x200.
    view->setInnerContainerSize(Size(50, 50));
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 200));
    EXPECT_EQ(view->getChildren().size(), 1u);
    EXPECT_EQ(view->getChildByName("child"), child);
}

TEST_F(ScrollViewTest, DragOverTenPointsCancelsTheChildAndScrolls)
{
    press(Vec2(100, 100));
    move(Vec2(100, 108)); // 8 points: still the child's
    EXPECT_EQ(view->getInnerContainerPosition().y, -400);
    move(Vec2(100, 130)); // 30 points from the start
    EXPECT_EQ(take(), (Events{"child:began", "child:moved", "child:canceled"}));
    // Only the last move counts: 130 - 108 = 22 takes the offset from -400 to -378. The 8 points
    // spent under the threshold are not caught up.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -378);
    move(Vec2(100, 160));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -348);
    release(Vec2(100, 160));
    EXPECT_TRUE(take().empty()); // no ended, no click after the cancel
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING_BEGAN), 1);
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING_ENDED), 1);
}

TEST_F(ScrollViewTest, SmallWobbleLeavesTheTapToTheChild)
{
    press(Vec2(100, 100));
    // The finger ends 4 across and 6 up, about 7.2 points from its start, so under the ten that
    // would cancel the child.
    move(Vec2(104, 106));
    release(Vec2(104, 106));
    EXPECT_EQ(take(), (Events{"child:began", "child:moved", "child:ended", "child:click"}));
    EXPECT_EQ(view->getInnerContainerPosition().y, -400);
}

TEST_F(ScrollViewTest, DragOnEmptyAreaScrollsAndStopsAtTheEdgeWithoutBounce)
{
    press(Vec2(100, 20)); // below the child
    move(Vec2(100, 220));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -200);
    // Another 400 points would carry the offset from -200 to 200; it is held at 0 instead, and the
    // bottom event comes once.
    move(Vec2(100, 620));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    release(Vec2(100, 620));
    EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_BOTTOM), 1);
}

TEST_F(ScrollViewTest, ReleaseOutOfBoundsBouncesBackInThreeTenths)
{
    view->setBounceEnabled(true);
    press(Vec2(100, 20));
    move(Vec2(100, 0)); // pulls the top edge down by half of 20
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -410);
    release(Vec2(100, 0));
    EXPECT_EQ(count(ScrollView::EventType::BOUNCE_TOP), 1);
    // Seventeen frames are about 0.283 s, so the bounce must still be short of the edge; the next
    // frame lands on exactly -400.
    step(17);
    EXPECT_LT(view->getInnerContainerPosition().y, -400);
    step(1); // 18 frames = 0.3 s
    EXPECT_EQ(view->getInnerContainerPosition().y, -400);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);
}

TEST_F(ScrollViewTest, JumpsAndPercentPositions)
{
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition().y, 0);
    view->jumpToTop();
    EXPECT_EQ(view->getInnerContainerPosition().y, -400);
    // Vertical percent counts from the top: the range is 600 - 200 = 400, so 25 gives -400 + 100 =
    // -300. Horizontal percent counts from the left, where 50 of a 400 range gives -200.
    view->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -300);

    ScrollView* wide = ScrollView::create();
    wide->setDirection(ScrollView::Direction::HORIZONTAL);
    wide->setContentSize(Size(100, 100));
    wide->setInnerContainerSize(Size(500, 100));
    scene->addChild(wide);
    wide->jumpToPercentHorizontal(50);
    EXPECT_FLOAT_EQ(wide->getInnerContainerPosition().x, -200);
}

TEST_F(ScrollViewTest, TimedScrollEasesOutAndEndsExactly)
{
    ScrollView* wide = ScrollView::create();
    wide->setDirection(ScrollView::Direction::HORIZONTAL);
    wide->setContentSize(Size(100, 100));
    wide->setInnerContainerSize(Size(1000, 100));
    scene->addChild(wide);
    step();
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    EXPECT_FALSE(scheduler->isUpdateScheduled(wide)) << "a still view takes no frame";
    wide->scrollToPercentHorizontal(100, 1.0f, true);
    step(30); // half the time: cubic ease-out is at 87.5 %
    EXPECT_NEAR(wide->getInnerContainerPosition().x, -900 * 0.875f, 0.5f);
    step(29);
    EXPECT_TRUE(wide->isAutoScrolling());
    step(1);
    EXPECT_EQ(wide->getInnerContainerPosition().x, -900);
    EXPECT_FALSE(wide->isAutoScrolling());
    EXPECT_FALSE(scheduler->isUpdateScheduled(wide));

    // Started off the stage, it runs once the view is shown.
    wide->retain();
    // The retain above keeps the view alive once the scene lets go of it; release has to wait
    // until addChild has given it an owner again.
    wide->removeFromParent();
    wide->scrollToPercentHorizontal(0, 0.5f, false);
    // Sixty frames are twice the scroll's 0.5 s, yet the offset stays at -900. Its time runs only
    // while the view is in the scene, so the 30 frames after addChild finish it.
    step(60);
    EXPECT_EQ(wide->getInnerContainerPosition().x, -900);
    scene->addChild(wide);
    wide->release();
    step(30);
    EXPECT_EQ(wide->getInnerContainerPosition().x, 0);
    EXPECT_FALSE(scheduler->isUpdateScheduled(wide));
}

} // namespace widgetstest
