/*
 * Collects static helpers for measuring and cutting text, plane geometry, window margins, node
 * animations and a few forwards to shared services. The text helpers work on UTF-8 character
 * starts, so no cut falls inside a character. The animation helpers queue engine actions and
 * return at once; the visible work happens on later frames. The helpers hold no state of their own
 * except for the size animation, whose steps read one file-level record.
 */
#include "games/snakes/GameTool.h"

#include <cmath>
#include <cstring>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/Skeleton.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/BaseGlobal.h"
#include "scene/GameLogicLayer.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_snake_chess {

namespace {

constexpr float kPi = 3.14159265358979f;

// UTF-8 continuation bytes have the bit pattern 10xxxxxx; any other byte begins a character.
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

// Lays the text out in a temporary label to measure it. The height of 0 leaves that side open, so
// the returned height follows the wrapped lines.
eng::Size LaidOut(const std::string& text, float width, int fontSize)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "", static_cast<float>(fontSize), eng::Size(width, 0),
                                                         eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
    return label ? label->getContentSize() : eng::Size();
}

// The one resize state every ActionChangeSize shares.
struct ChangeSizeState {
    // Size added per tick, negative when the widget shrinks.
    eng::Size step;
    // Growth ticks already spent before a shrink; at most 4.
    int bounces = 0;
    // Seconds left, lowered by kFrameStep per tick rather than by measured time.
    float remaining = 0.0f;
};
ChangeSizeState g_changeSize;

} // namespace

// A window 1600 wide gives (1600 - 1280) / 2 = 160.
float GameTool::GetScreenSubWidth()
{
    const float width = eng::Director::getInstance()->getWinSize().width;
    return width > kDesignWidth ? (width - kDesignWidth) * 0.5f : 0.0f;
}

// Trusts one layout if it stays within the width. Otherwise it drops characters from the end until
// the front part fits, then adds the height of the rest, measured the same way by recursion.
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
    // Not even one character fits. The rest would be the whole text again, so returning here is
    // what ends the recursion.
    if (kept == 0)
        return size.height;
    return size.height + GetLabelHeight(text.substr(starts[kept]), width, fontSize);
}

// Drops one character at a time and lets the widget measure each try. "abcdef" is tried as
// "abcde..", then "abcd..", down to "a..", which stays even if it is still too wide.
void GameTool::CutTTFWidth(eng::ui::Text* text, float width)
{
    if (!text || width < 1.0f || text->getContentSize().width <= width)
        return;
    // The byte limit can split the last character. The loop starts by dropping that last one, so a
    // split tail does not reach the widget.
    const std::string whole = text->getString().substr(0, kCutTextBytes);
    const std::vector<std::size_t> starts = CharStarts(whole);
    const std::size_t count = starts.size() - 1;
    // With one character there is nothing to drop, and with none count - 1 would wrap around, as
    // the type is unsigned.
    if (count <= 1)
        return;
    for (std::size_t k = count - 1; k >= 1; --k) {
        text->setString(whole.substr(0, starts[k]) + "..");
        if (text->getContentSize().width <= width || k == 1)
            return;
    }
}

// Takes the acute angle from the absolute slope, then places it in the right quadrant by the signs
// of dx and dy. From (0,0) to (-1,1) the base is pi/4 and the result pi - pi/4 = 3pi/4. Straight
// down gives 2pi - pi/2 = 3pi/2, and two equal points give pi/2.
float GameTool::angle(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // A vertical line would divide by zero, so its base is set directly.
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

// Whole seconds and the remainder are converted apart: 1234567890 microseconds give 1234 * 1000 +
// 567 = 1234567.
int64_t GameTool::GetNowTime_MilliSecond_Phone()
{
    const int64_t micros = eng::Clock::getInstance().nowMicroseconds();
    return micros / 1000000 * 1000 + micros % 1000000 / 1000;
}

// Removes the plain space character alone; tabs and line breaks stay.
std::string GameTool::SubSpace(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c != ' ')
            out += c;
    }
    return out;
}

// Cross product of p1->p2 and p1->p3: its sign tells on which side of the line p3 lies, and 0
// means on the line.
float GameTool::GetCross(const eng::Vec2& p1, const eng::Vec2& p2, const eng::Vec2& p3)
{
    return (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x);
}

// A point between two opposite edges gets the same sign from both, so either winding works, but
// the corners must be given in order around the shape. For the unit square and (2, 0.5), edges b-c
// and d-a give -1 and 2; the product is negative, so the point is outside.
bool GameTool::IsPointInMatrix(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c, const eng::Vec2& d,
                               const eng::Vec2& p)
{
    return GetCross(a, b, p) * GetCross(c, d, p) >= 0 && GetCross(b, c, p) * GetCross(d, a, p) >= 0;
}

// "3a19" writes 3 and 1 and returns 2; "0", "9" and other characters are skipped, and a null text
// returns 0.
int GameTool::GetNum(const char* text, int* out)
{
    int count = 0;
    for (const char* c = text; c && *c; ++c) {
        if (*c >= '1' && *c <= '8')
            out[count++] = *c - '0';
    }
    return count;
}

void GameTool::SetScreen(eng::Node* node)
{
    if (!node)
        return;
    eng::Node* touch = node->getChildByName("Panel_touch");
    if (!touch) {
        eng::log("ERROR:: setScreen, not paneltouch!");
        return;
    }
    touch->setContentSize(
        eng::Size(touch->getContentSize().width, eng::Director::getInstance()->getWinSize().height));
}

void GameTool::SetScreenPos(eng::Node* node, const eng::Vec2& factor)
{
    if (!node) {
        eng::log("ERROR::setScreenPos Node is nil");
        return;
    }
    // The fraction is cut off, so a margin of 160.5 moves the node by 160 times the factor, and a
    // margin below 1 moves nothing.
    const int margin = static_cast<int>(GetScreenSubWidth());
    if (margin == 0)
        return;
    node->setPosition(node->getPosition() + eng::Vec2(static_cast<float>(margin) * factor.y, 0.0f));
}

// Does nothing without a running scene or the layout. The tip belongs to the scene and removes
// itself at the end of its sequence, so nobody keeps a pointer to it.
void GameTool::ShowTips(const std::string& text)
{
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    eng::Node* tip = eng::LayoutLoader::createNode("ZIDI_TipsNode.csb");
    if (!scene || !tip)
        return;
    scene->addChild(tip);
    const eng::Size win = director->getWinSize();
    tip->setPosition(eng::Vec2(win.width / 2, win.height * 2 / 3));
    if (auto* label = dynamic_cast<eng::ui::Text*>(tip->getChildByName("txt")))
        label->setString(text);
    tip->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::FadeOut::create(0.2f),
                                         eng::RemoveSelf::create(), nullptr));
}

void GameTool::ActionNode(eng::Node* node)
{
    if (!node)
        return;
    node->setScale(0.6f);
    // 51 is a fifth of full opacity; the cascade below lets the children fade in with the node.
    node->setOpacity(51);
    node->setCascadeOpacityEnabled(true);
    node->runAction(eng::Sequence::create(
        eng::DelayTime::create(kFrameStep),
        eng::Spawn::create(eng::EaseQuadraticActionOut::create(eng::ScaleTo::create(0.11f, 1.1f)),
                           eng::FadeIn::create(0.1f), nullptr),
        eng::EaseQuadraticActionOut::create(eng::ScaleTo::create(0.08f, 1.0f)), nullptr));
}

// The index staggers the panels: each starts 0.03 s after the one before and rests one stepHeight
// lower. Index 2 with a step of 60 waits 0.06 s and ends 180 below pos, after going past it by the
// overshoot.
void GameTool::ShowLayerAction(eng::ui::Widget* widget, const eng::Vec2& pos, float stepHeight, int index,
                               float overshoot, bool show)
{
    if (!widget)
        return;
    // Also drops the end callback of an earlier call, which could otherwise hide a panel that is
    // being shown.
    widget->stopAllActions();
    eng::DelayTime* wait = eng::DelayTime::create(static_cast<float>(index) * 0.03f);
    if (show) {
        // Touches stay off until the slide has ended, so a moving panel cannot be clicked.
        widget->setTouchEnabled(false);
        widget->setOpacity(0);
        widget->setPosition(pos);
        const eng::Vec2 target = pos - eng::Vec2(0.0f, static_cast<float>(index + 1) * stepHeight);
        widget->runAction(eng::Sequence::create(
            wait,
            eng::Spawn::create(eng::FadeTo::create(0.15f, 255),
                               eng::MoveTo::create(0.15f, target - eng::Vec2(0.0f, overshoot)), nullptr),
            eng::MoveTo::create(0.15f, target), eng::CallFunc::create([widget] { widget->setTouchEnabled(true); }),
            nullptr));
        return;
    }
    const eng::Vec2 current = widget->getPosition();
    widget->runAction(eng::Sequence::create(
        wait,
        eng::Spawn::create(eng::FadeTo::create(0.045f, 125),
                           eng::MoveTo::create(0.045f, current - eng::Vec2(0.0f, overshoot)), nullptr),
        eng::MoveTo::create(0.105f, pos), eng::CallFunc::create([widget] { widget->setVisible(false); }), nullptr));
}

// Runs one step per tick under kChangeSizeTag until the time is used up. Growing bounces at the
// end, shrinking bounces at the start. The duration must be above 0, because the step is a
// division by the frame count.
void GameTool::ActionChangeSize(eng::ui::Widget* widget, float duration, const eng::Size& from, const eng::Size& to)
{
    if (!widget)
        return;
    g_changeSize.bounces = 0;
    g_changeSize.remaining = duration;
    const float frames = duration * 60.0f;
    g_changeSize.step = eng::Size((to.width - from.width) / frames, (to.height - from.height) / frames);
    widget->stopAllActions();
    widget->setContentSize(from);
    const bool shrinking = to.height < from.height;
    auto frameStep = [widget, from, shrinking] {
        ChangeSizeState& state = g_changeSize;
        const eng::Size size = widget->getContentSize();
        if (shrinking) {
            // Before shrinking, four ticks add 5 each: from 100 the height goes 105, 110, 115,
            // 120. These ticks leave the remaining time alone.
            if (size.height < from.height + 20 && state.bounces < 4) {
                ++state.bounces;
                widget->setContentSize(eng::Size(size.width, size.height + 5));
                if (state.remaining <= 0)
                    widget->stopActionByTag(kChangeSizeTag);
                return;
            }
            widget->setContentSize(eng::Size(size.width + state.step.width, size.height + state.step.height));
            state.remaining -= kFrameStep;
            if (state.remaining <= 0)
                widget->stopActionByTag(kChangeSizeTag);
            return;
        }
        state.remaining -= kFrameStep;
        widget->setContentSize(eng::Size(size.width + state.step.width, size.height + state.step.height));
        if (state.remaining > 0)
            return;
        widget->stopActionByTag(kChangeSizeTag);
        // size was read before this tick's step, so the step just made is replaced by 15 extra
        // height, which settle takes back in three ticks of 5. With a duration of 0.3 the step is
        // 1/18 of the way and the 19th tick ends the run, so the widget settles on the 18 steps
        // that make up the full way.
        widget->setContentSize(eng::Size(size.width, size.height + 15));
        auto settle = [widget] {
            const eng::Size now = widget->getContentSize();
            widget->setContentSize(eng::Size(now.width, now.height - 5));
        };
        widget->runAction(eng::Repeat::create(
            eng::Sequence::create(eng::DelayTime::create(kFrameStep), eng::CallFunc::create(settle), nullptr), 3));
    };
    eng::Action* run = eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(kFrameStep), eng::CallFunc::create(frameStep), nullptr));
    // The tag lets the step stop this loop without stopping the settling action.
    run->setTag(kChangeSizeTag);
    widget->runAction(run);
}

// Sends the state through the shared GameLogicLayer and logs the same values; a null string is
// logged as empty.
void GameTool::GuideSendCode(int iDataType, int iGameValue, int iTempA, int iTempB, const char* szBuff,
                             const char* cBuffD)
{
    char head[12] = {};
    // At most 11 bytes go into the zeroed 12-byte buffer, so the copy is terminated even when
    // szBuff is longer.
    if (szBuff)
        std::memcpy(head, szBuff, strnlen(szBuff, 11));
    const int state = iDataType + 100;
    GameLogicLayer::shareGameLogicLayer()->RecordGameState(state, iGameValue, 102, 1, iTempA, iTempB, head, cBuffD);
    eng::log("send Code =================iDataType[%d]iGameValue[%d]iTempA[%d]iTempB[%d]szBuff[%s]cBuffD[%s]", state,
             iGameValue, iTempA, iTempB, szBuff ? szBuff : "", cBuffD ? cBuffD : "");
}

void GameTool::CutString(std::vector<std::string>& out, const std::string& text, const char* separator)
{
    BaseGlobal::CutString(out, text, separator);
}

std::vector<std::string> GameTool::getSpineSlotsName(SkeletonAnimationExtends* ani)
{
    std::vector<std::string> names;
    if (!ani || !ani->getSkeleton())
        return names;
    for (const auto& slot : ani->getSkeleton()->getSlots())
        names.push_back(slot->getName());
    return names;
}

// Recurses depth first and handles the children, not the node passed in. A child without children
// of its own is not logged.
void GameTool::ChildVisit(eng::Node* node)
{
    if (!node)
        return;
    for (eng::Node* child : node->getChildren()) {
        if (dynamic_cast<eng::Sprite*>(child) || dynamic_cast<eng::Label*>(child) ||
            dynamic_cast<eng::ui::Text*>(child))
            child->draw();
        if (!child->getChildren().empty()) {
            eng::log("ChildVisit-------->>>>>>>>>>>>>pTempNode = [%s]", child->getName().c_str());
            ChildVisit(child);
        }
    }
}

} // namespace ns_snake_chess
