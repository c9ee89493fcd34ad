#include "WidgetFixture.h"
#include "engine/2d/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

using eng::ui::EditBox;
using eng::ui::EditBoxDelegate;
using eng::ui::TextField;

namespace widgetstest {

class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxReturn(EditBox* box) override { calls.push_back("return:" + box->getText()); }
    std::vector<std::string> calls;
};

class EditBoxTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        box = EditBox::create(Size(200, 40), "missing_background.png");
        box->setPosition(Vec2(200, 200)); // 100..300 x 180..220
        box->setDelegate(&delegate);
        scene->addChild(box);
        step();
    }

    EditBox* box = nullptr;
    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, TapThenTypingThenReturnTellsTheDelegateInOrder)
{
    tap(Vec2(200, 200));
    box->insertText("ab");
    box->insertText("c");
    box->deleteBackward();
    box->simulateReturn();
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"begin", "changed:ab", "changed:abc", "changed:ab", "end", "return:ab"}));
    EXPECT_FALSE(box->isEditing());
}

TEST_F(EditBoxTest, MaxLengthCountsCodePoints)
{
    box->setMaxLength(3);
    box->insertText("\xC3\xA9\xC3\xA9"); // two two-byte letters
    box->insertText("xyz");
    EXPECT_EQ(box->getText(), "\xC3\xA9\xC3\xA9x");
    box->insertText("q"); // full: nothing changes, no notification
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "changed:\xC3\xA9\xC3\xA9", "changed:\xC3\xA9\xC3\xA9x"}));
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abc");
}

TEST_F(EditBoxTest, PlaceholderPasswordAndGravity)
{
    box->setPlaceHolder("Please input");
    EXPECT_EQ(box->getDisplayedText(), "Please input");
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setText("abc");
    EXPECT_EQ(box->getText(), "abc");
    EXPECT_EQ(box->getDisplayedText(), "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
    box->SetGravity(1);
    EXPECT_EQ(box->getGravity(), 1);
    EXPECT_EQ(box->getTextLabel()->getPosition(), Vec2(100, 20));
    EXPECT_TRUE(delegate.calls.empty()); // setText tells nobody
}

TEST_F(EditBoxTest, TextFieldTouchAreaAndEvents)
{
    TextField* field = TextField::create("Kindly input", "Arial", 20);
    field->setTouchAreaEnabled(true);
    field->setTouchSize(Size(300, 60));
    field->setPosition(Vec2(500, 400));
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    std::vector<TextField::EventType> got;
    field->addEventListener([&](eng::Ref*, TextField::EventType type) { got.push_back(type); });
    scene->addChild(field);
    step();
    EXPECT_EQ(field->getDisplayedText(), "Kindly input");

    tap(Vec2(640, 420)); // outside the placeholder text, inside the touch area
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], TextField::EventType::ATTACH_WITH_IME);
    field->insertText("abcdef");
    EXPECT_EQ(field->getString(), "abcd");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_EQ(got, (std::vector<TextField::EventType>{TextField::EventType::ATTACH_WITH_IME,
                                                      TextField::EventType::INSERT_TEXT,
                                                      TextField::EventType::DELETE_BACKWARD}));
    tap(Vec2(900, 600));
    EXPECT_EQ(got.size(), 3u);
}

} // namespace widgetstest
