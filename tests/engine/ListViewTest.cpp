/*
 * Checks how a vertical list lays out, looks up, clones, scrolls and selects its items. The
 * fixture puts one 200x300 list in the scene and records its item events as the words start and
 * end; tests fill it through addItem and compare the result with positions worked out by hand.
 * Layout is lazy, so a test reads a geometry value, asks for a layout or steps a frame to get it
 * done. The y axis points up: item 0 has the highest y, and a list of tall content scrolled to its
 * top has a negative container y.
 */
#include "WidgetFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using eng::ui::Layout;
using eng::ui::ListView;

namespace widgetstest {

// A vertical 200x300 list at the origin.
class ListViewTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        list = ListView::create();
        list->setContentSize(Size(200, 300));
        scene->addChild(list);
        // Any event type other than the start one is noted as "end".
        list->addEventListener([this](eng::Ref*, ListView::EventType type) {
            events.note(type == ListView::EventType::ON_SELECTED_ITEM_START ? "start" : "end");
        });
    }

    Layout* addItem(float width, float height, const std::string& name = "")
    {
        Layout* item = Layout::create();
        item->setContentSize(Size(width, height));
        item->setName(name);
        list->pushBackCustomItem(item);
        return item;
    }

    // Borrowed: the scene holds the list as its child.
    ListView* list = nullptr;
};

TEST_F(ListViewTest, ItemsStackFromTheTopWithMargins)
{
    list->setItemsMargin(10);
    for (int i = 0; i < 4; ++i)
        addItem(200, 100);
    // Layout is pending, yet geometry reads see it done.
    EXPECT_TRUE(list->isLayoutPending());
    // Four items of 100 and three gaps of 10 make 430. Item 0 sits at 430 - 100 = 330 and item 1
    // at 330 - 10 - 100 = 220. The container lies at 300 - 430 = -130, which brings its top edge
    // to the top of the view.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 430));
    EXPECT_FALSE(list->isLayoutPending());
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 330));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 220));
    EXPECT_EQ(list->getItem(3)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -130));
}

TEST_F(ListViewTest, ShortContentFillsTheViewAndGravityPlacesItems)
{
    list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
    addItem(100, 50);
    addItem(60, 50)->setAnchorPoint(Vec2(0.5f, 0.5f));
    list->forceDoLayout();
    // The items need 100 of the 300 units, so the container takes the size of the view. Item 0 is
    // centred at x (200 - 100) / 2 = 50. Item 1 covers x 70..130 and y 200..250; its position is
    // that of its anchor, the centre, hence (100, 225).
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(50, 250));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(100, 225));

    list->setGravity(ListView::Gravity::RIGHT);
    list->doLayout();
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(100, 250));
}

TEST_F(ListViewTest, InsertRemoveAndIndexes)
{
    Layout* a = addItem(200, 100, "a");
    Layout* b = addItem(200, 100, "b");
    Layout* c = Layout::create();
    c->setContentSize(Size(200, 50));
    list->insertCustomItem(c, 1);
    EXPECT_EQ(list->getIndex(c), 1);
    EXPECT_EQ(list->getIndex(b), 2);
    // The order was a, c, b. Removing index 0 drops a, whose lookup then gives -1.
    list->removeItem(0);
    EXPECT_EQ(list->getIndex(a), -1);
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(5), nullptr);
    list->removeItem(5); // ignored
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_TRUE(list->getChildren().empty());
}

TEST_F(ListViewTest, ItemModelClonesKeepTheModelsChildren)
{
    Layout* model = Layout::create();
    model->setContentSize(Size(200, 40));
    Layout* label = Layout::create();
    label->setName("label");
    model->addChild(label);
    list->setItemModel(model);
    list->pushBackDefaultItem();
    list->pushBackDefaultItem();
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_NE(list->getItem(0), list->getItem(1));
    // The label is looked up in the clone, so a copy of the model without its children would fail
    // here.
    EXPECT_NE(list->getItem(1)->getChildByName("label"), nullptr);
}

TEST_F(ListViewTest, JumpToItemPutsTheItemPointOnTheViewPoint)
{
    for (int i = 0; i < 10; ++i)
        addItem(200, 100);
    list->jumpToItem(4, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    // Item 4 spans 500..600 in the 1000-high container; its centre at view y 150.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -400);
    // Putting the top of item 9 (y 100) on the top of the view (y 300) would take a container y of
    // 200, past the limit of 0.
    list->jumpToItem(9, Vec2(0, 1), Vec2(0, 1)); // clamped at the bottom edge
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -700);
}

TEST_F(ListViewTest, ScrollToItemEndsExactlyAtTheTime)
{
    for (int i = 0; i < 10; ++i)
        addItem(200, 100);
    // Lets the pending layout happen, so that the scroll starts from the top position, -700.
    step();
    int ended = 0;
    // ListView has a listener of its own for item events; the qualified call reaches the one for
    // scroll events.
    list->ScrollView::addEventListener([&](eng::Ref*, eng::ui::ScrollView::EventType type) {
        ended += type == eng::ui::ScrollView::EventType::AUTOSCROLL_ENDED;
    });
    list->scrollToItem(4, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 0.5f);
    // Thirty steps make the 0.5 seconds: 15 to the middle, 14 to just before the end, and 1 to
    // finish. Even speed would give -550 at the middle.
    step(15);
    float half = list->getInnerContainerPosition().y;
    EXPECT_GT(half, -700 + 300 * 0.5f); // eased: more than half the way
    EXPECT_LT(half, -400);
    step(14);
    EXPECT_EQ(ended, 0);
    step(1);
    EXPECT_EQ(list->getInnerContainerPosition().y, -400);
    EXPECT_EQ(ended, 1);

    list->scrollToBottom(0.25f, false);
    step(15);
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);
}

TEST_F(ListViewTest, TapOnItemSelectsItDragDoesNotEndTheSelection)
{
    for (int i = 0; i < 6; ++i) {
        Layout* item = addItem(200, 100);
        item->setTouchEnabled(true);
    }
    step();
    // Item 1 shows at world y 100..200 (container at -300).
    tap(Vec2(100, 150));
    EXPECT_EQ(take(), (Events{"start", "end"}));
    EXPECT_EQ(list->getCurSelectedIndex(), 1);

    // Item 0 shows at y 200..300, so the press starts a selection there. The move of 50 makes it a
    // drag, and the release brings no "end".
    press(Vec2(100, 250));
    move(Vec2(100, 200));
    release(Vec2(100, 200));
    EXPECT_EQ(take(), (Events{"start"}));
    EXPECT_EQ(list->getCurSelectedIndex(), 0);

    // Selecting from code reports an "end" with no "start" before it.
    list->setCurSelectedIndex(3);
    EXPECT_EQ(take(), (Events{"end"}));
    EXPECT_EQ(list->getCurSelectedIndex(), 3);
    list->setCurSelectedIndex(42); // no such item
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(list->getCurSelectedIndex(), 3);
}

TEST_F(ListViewTest, StoresInertiaAndMagneticSettings)
{
    list->setInertiaSpeedScale(0.5f);
    list->setInertiaTimeScale(0.2f);
    list->setMagneticAllowedOutOfBoundary(false);
    list->setMagneticType(ListView::MagneticType::CENTER);
    auto* copy = dynamic_cast<ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getInertiaSpeedScale(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getInertiaTimeScale(), 0.2f);
    EXPECT_FALSE(copy->getMagneticAllowedOutOfBoundary());
    EXPECT_EQ(copy->getMagneticType(), ListView::MagneticType::CENTER);
}

} // namespace widgetstest
