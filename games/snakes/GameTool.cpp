#include "games/snakes/GameTool.h"

#include <cmath>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/ui/Text.h"

namespace ns_snake_chess {

namespace {

constexpr float kPi = 3.14159265358979f;

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Byte offsets where each character starts, then the text's length.
std::vector<std::size_t> CharStarts(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(text[i]))
            starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

eng::Size LaidOut(const std::string& text, float width, int fontSize)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "", static_cast<float>(fontSize), eng::Size(width, 0),
                                                         eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
    return label ? label->getContentSize() : eng::Size();
}

} // namespace

float GameTool::GetScreenSubWidth()
{
    const float width = eng::Director::getInstance()->getWinSize().width;
    return width > kDesignWidth ? (width - kDesignWidth) * 0.5f : 0.0f;
}

float GameTool::GetLabelHeight(const std::string& text, float width, int fontSize)
{
    const std::vector<std::size_t> starts = CharStarts(text);
    const std::size_t count = starts.size() - 1;
    if (count == 0)
        return 0.0f;
    eng::Size size = LaidOut(text, width, fontSize);
    if (size.width <= width)
        return size.height;
    std::size_t kept = count;
    while (kept > 0) {
        --kept;
        size = LaidOut(text.substr(0, starts[kept]), width, fontSize);
        if (size.width <= width)
            break;
    }
    if (kept == 0)
        return size.height;
    return size.height + GetLabelHeight(text.substr(starts[kept]), width, fontSize);
}

void GameTool::CutTTFWidth(eng::ui::Text* text, float width)
{
    if (!text || width < 1.0f || text->getContentSize().width <= width)
        return;
    const std::string whole = text->getString();
    const std::vector<std::size_t> starts = CharStarts(whole);
    const std::size_t count = starts.size() - 1;
    if (count <= 1)
        return;
    for (std::size_t k = count - 1; k >= 1; --k) {
        text->setString(whole.substr(0, starts[k]) + "..");
        if (text->getContentSize().width <= width || k == 1)
            return;
    }
}

float GameTool::angle(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float base = dx != 0.0f ? std::atan(std::fabs(dy / dx)) : kPi / 2;
    if (dx < 0 && dy >= 0)
        return kPi - base;
    if (dx < 0)
        return kPi + base;
    if (dy < 0)
        return 2 * kPi - base;
    return base;
}

float GameTool::radian2angle(float r) { return r * 180.0f / kPi; }

float GameTool::angle2radian(float a) { return a * kPi / 180.0f; }

int64_t GameTool::GetNowTime_MilliSecond_Phone()
{
    const int64_t micros = eng::Clock::getInstance().nowMicroseconds();
    return micros / 1000000 * 1000 + micros % 1000000 / 1000;
}

std::string GameTool::SubSpace(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c != ' ')
            out += c;
    }
    return out;
}

float GameTool::GetCross(const eng::Vec2& p1, const eng::Vec2& p2, const eng::Vec2& p3)
{
    return (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x);
}

bool GameTool::IsPointInMatrix(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c, const eng::Vec2& d,
                               const eng::Vec2& p)
{
    return GetCross(a, b, p) * GetCross(c, d, p) >= 0 && GetCross(b, c, p) * GetCross(d, a, p) >= 0;
}

int GameTool::GetNum(const char* text, int* out)
{
    int count = 0;
    for (const char* c = text; c && *c; ++c) {
        if (*c >= '1' && *c <= '8')
            out[count++] = *c - '0';
    }
    return count;
}

} // namespace ns_snake_chess
