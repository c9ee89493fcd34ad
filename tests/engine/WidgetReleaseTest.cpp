#include "WidgetFixture.h"
#include "engine/ui/Layout.h"

using eng::ui::Layout;

namespace widgetstest {

// Where the finger lifts decides between ENDED + click and CANCELED, whatever the moves reported.
class WidgetReleaseTest : public WidgetFixture {
protected:
    Widget* makeWidget(eng::Node* parent)
    {
        Widget* widget = Widget::create();
        widget->setName("w");
        widget->setAnchorPoint(Vec2(0, 0));
        widget->setContentSize(Size(100, 100));
        widget->setTouchEnabled(true);
        parent->addChild(widget);
        record(widget);
        return widget;
    }
};

TEST_F(WidgetReleaseTest, LiftingOutsideWithoutAMoveCancels)
{
    makeWidget(scene);
    step();
    press(Vec2(50, 50));
    release(Vec2(300, 50));
    EXPECT_EQ(take(), (Events{"w:began", "w:canceled"}));

    tap(Vec2(50, 50));
    EXPECT_EQ(take(), (Events{"w:began", "w:ended", "w:click"}));
}

TEST_F(WidgetReleaseTest, LiftingOutsideTheClippingContainerCancels)
{
    Layout* clip = Layout::create();
    clip->setContentSize(Size(100, 100));
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    Widget* widget = makeWidget(clip);
    widget->setContentSize(Size(200, 100)); // half of it lies outside the clip
    step();
    press(Vec2(50, 50));
    move(Vec2(150, 50)); // still on the widget, but clipped away
    release(Vec2(150, 50));
    EXPECT_EQ(take(), (Events{"w:began", "w:moved", "w:canceled"}));
}

} // namespace widgetstest
