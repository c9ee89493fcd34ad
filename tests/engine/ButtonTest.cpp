/*
 * Drives buttons and image views on a live scene and checks their size, events, renderers and
 * clones. Setup writes two 120 x 60 pictures into a temporary folder, and addButton places a
 * button named "b" in the scene, connects it to the event record and steps once before any touch.
 * Tests then tap, or press and release, and compare take() with the full list of events since it
 * was last called.
 */
#include "WidgetFixture.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/files/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "support/TempDir.h"

using eng::Node;
using eng::ui::Button;
using eng::ui::ImageView;

namespace widgetstest {

class ButtonTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        normal = temp.file("btn_normal.png");
        pressed = temp.file("btn_pressed.png");
        eng::test::writePngFile(normal, 120, 60);
        eng::test::writePngFile(pressed, 120, 60);
    }

    // An empty pressedFile gives a button without a pressed picture, which the zoom test relies
    // on.
    Button* addButton(const std::string& pressedFile)
    {
        Button* button = Button::create(normal, pressedFile);
        button->setName("b");
        button->setPosition(Vec2(200, 200)); // anchor in the middle: 140..260 x 170..230
        scene->addChild(button);
        record(button);
        step();
        return button;
    }

    eng::test::TempDir temp;
    std::string normal, pressed;
};

TEST_F(ButtonTest, TakesThePictureSizeAndClicks)
{
    Button* button = addButton(pressed);
    EXPECT_TRUE(button->hasNormalTexture());
    EXPECT_EQ(button->getContentSize(), Size(120, 60));
    tap(Vec2(150, 180));
    EXPECT_EQ(take(), (Events{"b:began", "b:ended", "b:click"}));
    // x = 100 lies left of the button's edge at 140, so not even a "began" is recorded.
    tap(Vec2(100, 180));
    EXPECT_TRUE(take().empty());
}

TEST_F(ButtonTest, MissingPictureLeavesAnEmptyButtonWithRenderers)
{
    Button* button = Button::create("no_such_picture.png");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->hasNormalTexture());
    // A failed load still leaves a normal renderer in place; it is the button's size that drops to
    // zero.
    ASSERT_NE(button->getRendererNormal(), nullptr);
    EXPECT_EQ(button->getContentSize(), Size(0, 0));
    button->setTitleText("OK");
    EXPECT_EQ(button->getTitleText(), "OK");
    // Neither the renderers nor the title show up in the child list.
    EXPECT_TRUE(button->getChildren().empty());
}

TEST_F(ButtonTest, PressShowsThePressedPicture)
{
    Button* button = addButton(pressed);
    press(Vec2(200, 200));
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    release(Vec2(200, 200));
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    EXPECT_FALSE(button->getRendererClicked()->isVisible());
}

TEST_F(ButtonTest, ScaleWholeNodeSwitchChoosesWhatZooms)
{
    Button* button = addButton("");
    button->setZoomScale(0.2f);
    press(Vec2(200, 200));
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    // The zoom adds to a scale of 1, giving 1 + 0.2 = 1.2 on the renderer while the node itself
    // stays at 1.
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.2f);
    release(Vec2(200, 200));
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.0f);

    button->setScale(0.5f);
    button->SetScaleBtnNode(true);
    press(Vec2(200, 200));
    // The zoom is relative to the node's own scale: 0.5 x (1 + 0.2) = 0.6, where plain addition
    // would give 0.7. Release must return to 0.5, not to 1.
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.0f);
    release(Vec2(200, 200));
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.5f);
}

TEST_F(ButtonTest, ExtraNodesSitInTaggedHoldersThatFollowOpacity)
{
    Button* button = addButton(pressed);
    Node* extras[3] = {Node::create(), Node::create(), Node::create()};
    button->AddExtraImgAboveBtn(extras[0], extras[1], extras[2]);
    eng::Scale9Sprite* renderers[3] = {button->getRendererNormal(), button->getRendererClicked(),
                                       button->getRendererDisabled()};
    for (int i = 0; i < 3; ++i) {
        Node* holder = renderers[i]->getChildByTag(Button::EXTRA_HOLDER_TAG);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(extras[i]->getParent(), holder);
    }
    button->setOpacity(128);
    EXPECT_EQ(button->getExtraHolder()->getOpacity(), 128);
    // The holder has its new opacity at once; the extra's displayed value is read only after a
    // frame.
    step();
    EXPECT_EQ(extras[0]->getDisplayedOpacity(), 128);
}

TEST_F(ButtonTest, CreateWithExtraAboveWithoutExtraIsAPlainButton)
{
    Button* plain = Button::createWithExtraAbove(normal, "", "", "");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getExtraAboveRenderer(), nullptr);
    Button* decorated = Button::createWithExtraAbove(normal, "", "", pressed);
    ASSERT_NE(decorated->getExtraAboveRenderer(), nullptr);
    // The extra picture sits in the middle of the 120 x 60 button: (120 / 2, 60 / 2).
    EXPECT_EQ(decorated->getExtraAboveRenderer()->getPosition(), Vec2(60, 30));
}

TEST_F(ButtonTest, NineSliceTakesTheCustomSize)
{
    Button* button = Button::create(normal);
    button->setScale9Enabled(true);
    button->setContentSize(Size(300, 80));
    EXPECT_EQ(button->getContentSize(), Size(300, 80));
    EXPECT_EQ(button->getRendererNormal()->getContentSize(), Size(300, 80));
    button->setScale9Enabled(false);
    // Leaving nine-slice mode drops the custom size and returns to the picture's own.
    EXPECT_EQ(button->getContentSize(), Size(120, 60));
}

TEST_F(ButtonTest, CloneKeepsPicturesTitleAndClick)
{
    Button* button = Button::create(normal, pressed);
    button->setName("b");
    button->setTitleText("Go");
    button->SetScaleBtnNode(true);
    record(button);
    auto* copy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getNormalFile(), normal);
    EXPECT_TRUE(copy->hasPressedTexture());
    EXPECT_EQ(copy->getTitleText(), "Go");
    EXPECT_TRUE(copy->isScaleBtnNode());
    copy->setPosition(Vec2(200, 200));
    scene->addChild(copy);
    step();
    tap(Vec2(200, 200));
    // The copy was never passed to record(), so these events show that clone() carried over both
    // the name and the listeners.
    EXPECT_EQ(take(), (Events{"b:began", "b:ended", "b:click"}));
}

TEST_F(ButtonTest, ImageViewFollowsThePictureUnlessNineSlice)
{
    ImageView* image = ImageView::create(normal);
    EXPECT_EQ(image->getContentSize(), Size(120, 60));
    image->loadTexture("missing.png");
    EXPECT_FALSE(image->hasTexture());
    // A failed load also clears the size taken from the earlier picture.
    EXPECT_EQ(image->getContentSize(), Size(0, 0));
    image->loadTexture(normal);
    image->setScale9Enabled(true);
    image->setContentSize(Size(10, 20));
    EXPECT_EQ(image->getContentSize(), Size(10, 20));
    EXPECT_FALSE(image->isTouchEnabled());
}

} // namespace widgetstest
