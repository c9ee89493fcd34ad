// The solitaire's texts of any bytes: the first byte is a message-box type, the second its
// count-down and the wrapping width's high byte, the third the width's low byte, the rest the
// text. The text is wrapped by GetSplitStr for that width (negative widths too) and shown in a
// message box whose count-down runs out. Checks beside the sanitizers: a wrapping of valid UTF-8
// stays valid UTF-8, the box's type is 0 to 5, its lines are the "!@" lines of the text, and a
// count-down presses its button exactly once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scene.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/SolitaireFuzz.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_MsgBox.h"

namespace {

using namespace ns_klong;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_solitaire_text: %s\n", what);
    std::abort();
}

bool validUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

void checkWrapping(const std::string& text, float width)
{
    eng::Label* label = eng::Label::createWithSystemFont("", "Arial", 26);
    const std::string wrapped = Klong_DataManage::GetSplitStr(text, width, label);
    if (validUtf8(text) && !validUtf8(wrapped))
        fail("wrapping cut a UTF-8 character");
    // Spaces at most doubled, one line break per line.
    if (wrapped.size() > 3 * text.size() + 1)
        fail("wrapping grew the text beyond its widened spaces");
}

void checkBox(int type, int countdown, std::string text)
{
    std::vector<int> heard;
    Klong_MsgBox* box = Klong_MsgBox::create();
    box->retain();
    box->SetMsgBoxInfo(type, text, [&heard](int button, Klong_MsgBox*) { heard.push_back(button); });
    box->SetCountingTime(countdown, 2);
    eng::Director::getInstance()->getRunningScene()->addChild(box);
    if (box->Type() < 0 || box->Type() > 5)
        fail("a type outside 0 to 5");
    const std::vector<std::string> lines = Klong_MsgBox::SplitLines(text);
    eng::Node* root = box->getChildByName("root");
    eng::Node* block = root ? root->getChildByName("label_node") : nullptr;
    if (block) {
        if (block->getChildrenCount() != lines.size())
            fail("the box does not show one label per line");
        std::size_t i = 0;
        for (eng::Node* child : block->getChildren())
            if (static_cast<eng::Label*>(child)->getString() != lines[i++])
                fail("a line is not shown as its text");
    }
    const bool buttons = box->Type() >= 2 && box->Type() <= 4;
    if (countdown > 0 && buttons) {
        solitairefuzz::frames(static_cast<int>((countdown + 0.5f) / solitairefuzz::kFrame));
        if (heard.size() != 2 || heard[1] != 2)
            fail("the count-down did not press its button exactly once");
        if (box->getParent())
            fail("the box stayed after its count-down");
    }
    box->removeFromParent();
    box->release();
    if (!g_vcKLAllMsgBox.empty())
        fail("a removed box stays in the list");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 3)
        return 0;
    const int type = static_cast<int8_t>(data[0]);
    const int countdown = data[1] % 4;
    const auto width = static_cast<int16_t>(static_cast<uint16_t>(data[1] << 8 | data[2]));
    const std::string text = fuzz::text(data + 3, size - 3);
    checkWrapping(text, static_cast<float>(width));
    checkBox(type, countdown, text);
    fuzz::endInput();
    return 0;
}
