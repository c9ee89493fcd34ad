#include "WidgetFixture.h"
#include "engine/ui/Slider.h"
#include "support/TempDir.h"

using eng::ui::Slider;

namespace widgetstest {

// A 200x20 bar with its lower-left corner at (100, 100).
class SliderTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        eng::test::writePngFile(temp.file("bar.png"), 200, 20);
        eng::test::writePngFile(temp.file("ball.png"), 30, 30);
        slider = Slider::create(temp.file("bar.png"), temp.file("ball.png"));
        slider->setAnchorPoint(Vec2(0, 0));
        slider->setPosition(Vec2(100, 100));
        slider->addEventListener([this](eng::Ref*, Slider::EventType type) {
            if (type == Slider::EventType::ON_PERCENTAGE_CHANGED)
                changes.push_back(slider->getPercent());
        });
        scene->addChild(slider);
        step();
    }

    eng::test::TempDir temp;
    Slider* slider = nullptr;
    std::vector<int> changes;
};

TEST_F(SliderTest, DragSetsThePercentFromThePosition)
{
    EXPECT_EQ(slider->getContentSize(), Size(200, 20));
    press(Vec2(150, 110));
    move(Vec2(250, 110));
    move(Vec2(400, 110)); // beyond the end
    release(Vec2(400, 110));
    EXPECT_EQ(changes, (std::vector<int>{25, 75, 100}));
    EXPECT_EQ(slider->getSlidBallRenderer()->getPosition(), Vec2(200, 10));
}

TEST_F(SliderTest, PercentIsClampedToTheMaximum)
{
    slider->setMaxPercent(50);
    slider->setPercent(80);
    EXPECT_EQ(slider->getPercent(), 50);
    slider->setPercent(-3);
    EXPECT_EQ(slider->getPercent(), 0);
    press(Vec2(200, 110)); // the middle of the bar is 25 of 50
    release(Vec2(200, 110));
    EXPECT_EQ(slider->getPercent(), 25);
    EXPECT_TRUE(changes.size() == 1 && changes[0] == 25);
}

TEST_F(SliderTest, DisabledSliderIgnoresDrags)
{
    slider->setPercent(10);
    slider->setEnabled(false);
    press(Vec2(250, 110));
    move(Vec2(280, 110));
    release(Vec2(280, 110));
    EXPECT_EQ(slider->getPercent(), 10);
    EXPECT_TRUE(changes.empty());
}

} // namespace widgetstest
