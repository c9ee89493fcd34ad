/*
 * Drives a PageView through simulated touches and frame steps and checks page layout, swipe
 * turning, scrolling and page insertion. The container's x is minus the page index times the 300
 * page width, so positions follow from the index. A turn animates for 18 steps, and the listener
 * counts its event only at the end, which is why tests look at step 17 and again at step 18.
 */
#include "WidgetFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

using eng::ui::Layout;
using eng::ui::PageView;

namespace widgetstest {

// Three 300x200 pages in a view at the origin.
class PageViewTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        pages = PageView::create();
        pages->setContentSize(Size(300, 200));
        scene->addChild(pages);
        for (int i = 0; i < 3; ++i)
            pages->addPage(Layout::create());
        // Attached after the pages are added, so turns counts only events raised from here on.
        pages->addEventListener([this](eng::Ref*, PageView::EventType) { ++turns; });
        step();
    }

    // Drags at mid-height in two equal moves before releasing. A distance of -80 from 150 goes
    // through 110 to 70, which stays inside the view.
    void swipe(float fromX, float toX)
    {
        press(Vec2(fromX, 100));
        move(Vec2(fromX + (toX - fromX) / 2, 100));
        move(Vec2(toX, 100));
        release(Vec2(toX, 100));
    }

    PageView* pages = nullptr;
    int turns = 0;
};

TEST_F(PageViewTest, PagesLineUpAtTheViewSize)
{
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(pages->getInnerContainerSize(), Size(900, 200));
    EXPECT_EQ(pages->getPage(2)->getPosition(), Vec2(600, 0));
    EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(300, 200));
}

struct SwipeCase {
    float distance; // negative: to the left, towards the next page
    long page;
};

class PageViewSwipeTest : public PageViewTest, public ::testing::WithParamInterface<SwipeCase> {};

// The limit is 300 / 4 = 75 and must be exceeded: -80 turns to page 2, while -75 and -70 fall back
// to page 1. Falling back also takes the full time and raises one event, so turns is 1 in each
// case. Setting the index directly raises none.
TEST_P(PageViewSwipeTest, OverAQuarterPageTurns)
{
    pages->setCurrentPageIndex(1);
    swipe(150, 150 + GetParam().distance);
    step(17);
    EXPECT_EQ(turns, 0);
    step(1); // 0.3 s
    EXPECT_EQ(pages->getCurrentPageIndex(), GetParam().page);
    EXPECT_EQ(pages->getInnerContainerPosition().x, -300.0f * GetParam().page);
    EXPECT_EQ(turns, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageViewSwipeTest,
                         ::testing::Values(SwipeCase{-80, 2}, SwipeCase{-70, 1}, SwipeCase{80, 0},
                                           SwipeCase{70, 1}, SwipeCase{-75, 1}));

TEST_F(PageViewTest, ScrollToPageIsClampedAndTakesThreeTenths)
{
    pages->scrollToPage(10);
    // The index is already the clamped target, 2, while the container is still moving towards
    // -600.
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    step(17);
    EXPECT_GT(pages->getInnerContainerPosition().x, -600);
    step(1);
    EXPECT_EQ(pages->getInnerContainerPosition().x, -600);
    EXPECT_EQ(turns, 1);
    pages->scrollToPage(-3);
    step(18);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(pages->getInnerContainerPosition().x, 0);
}

TEST_F(PageViewTest, InsertAndRemovePages)
{
    pages->setCurrentPageIndex(2);
    Layout* first = Layout::create();
    pages->insertPage(first, 0);
    EXPECT_EQ(pages->getPage(0), first);
    EXPECT_EQ(pages->getCurrentPageIndex(), 3); // still the same page
    EXPECT_EQ(pages->getInnerContainerPosition().x, -900);
    pages->removeAllPages();
    EXPECT_EQ(pages->getPageCount(), 0u);
    EXPECT_EQ(pages->getCurrentPageIndex(), -1);
    // With no pages the container keeps the size of the view instead of shrinking to zero width.
    EXPECT_EQ(pages->getInnerContainerSize(), Size(300, 200));
}

} // namespace widgetstest
