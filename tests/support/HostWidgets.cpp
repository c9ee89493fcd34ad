// Host input helpers for widgets (the rest of Host is in Host.cpp).
#include "support/Host.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchInput.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WebView.h"
#include "engine/ui/Widget.h"

namespace eng::test {

namespace {

Vec2 centreOf(Node* node)
{
    Rect r = worldRect(node);
    return Vec2(r.getMidX(), r.getMidY());
}

// The world point of a percent along the slider's bar (vertically centred).
Vec2 sliderPoint(ui::Slider* slider, int percent)
{
    const Size& size = slider->getContentSize();
    // With a maximum of 100 and a width of 200, percent 25 lands at x = 50 in the slider's own
    // space. The lower bound of 1 avoids a division by zero.
    float fraction = static_cast<float>(percent) / static_cast<float>(std::max(slider->getMaxPercent(), 1));
    return slider->convertToWorldSpace(Vec2(size.width * fraction, size.height / 2));
}

} // namespace

bool Host::click(ui::Widget* widget)
{
    if (!widget)
        return false;
    Vec2 centre = centreOf(widget);
    if (topHit(centre) != widget)
        return false;
    tap(centre);
    return true;
}

// Whether a one-by-one touch listener of the node or of a node inside it holds the touch.
static bool claimedWithin(Node* node, const Touch* touch)
{
    // Looks at the node's own listeners first and then at each child's subtree, since the listener
    // that took the press may sit on an inner part. Listeners of other kinds are skipped.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (EventListener* listener : dispatcher->getListenersForTarget(node)) {
        auto* oneByOne = dynamic_cast<EventListenerTouchOneByOne*>(listener);
        if (oneByOne && oneByOne->hasClaimed(touch))
            return true;
    }
    for (Node* child : node->getChildren())
        if (claimedWithin(child, touch))
            return true;
    return false;
}

// Judges by who really claimed the press, where click predicts it with topHit; it therefore works
// for nodes that are not widgets.
bool Host::tapAt(Vec2 point, Node* target)
{
    if (!target)
        return false;
    press(0, point);
    const Touch* touch = TouchInput::getTouch(0);
    if (!touch || !claimedWithin(target, touch)) {
        // Cancelling instead of releasing ends the touch without giving whichever node took it a
        // completed tap.
        cancel(0);
        step();
        return false;
    }
    release(0, point);
    step();
    return true;
}

// The null test must come first, because centreOf dereferences the node.
bool Host::tapOn(Node* target) { return target && tapAt(centreOf(target), target); }

void Host::type(ui::EditBox* box, const std::string& text) { box->insertText(text); }
void Host::pressReturn(ui::EditBox* box) { box->simulateReturn(); }

void Host::type(ui::TextField* field, const std::string& text)
{
    field->attachWithIME();
    field->insertText(text);
}

void Host::pressReturn(ui::TextField* field) { field->detachWithIME(); }

// The drag starts at the slider's current percent, where the ball is. On a slider 200 wide with
// maximum 100, going from 20 to 80 moves x from 40 to 160, in 5 steps of 24. The result is read
// back and may differ from the percent asked for.
int Host::dragSlider(ui::Slider* slider, int percent, int steps)
{
    swipe(sliderPoint(slider, slider->getPercent()), sliderPoint(slider, percent), steps);
    return slider->getPercent();
}

void Host::scrollBy(ui::ScrollView* view, Vec2 delta, int steps)
{
    Vec2 from = centreOf(view);
    swipe(from, from + delta, steps);
    // The result is dropped, so this returns after the frame limit even when the view is still
    // moving.
    settle(view);
}

bool Host::settle(ui::ScrollView* view, int maxFrames)
{
    return runUntil([view] { return !view->isAutoScrolling(); }, maxFrames);
}

bool Host::selectItem(ui::ListView* list, long index)
{
    ui::Widget* item = list->getItem(index);
    if (!item)
        return false;
    // No topHit check is made here; the list's own selected index, read after the tap, gives the
    // answer.
    tap(centreOf(item));
    return list->getCurSelectedIndex() == index;
}

long Host::turnPage(ui::PageView* pages, int delta)
{
    Vec2 from = centreOf(pages);
    // The finger moves against the pages horizontally: delta 1 on a view 1000 wide shifts it by
    // -900, and delta -1 by +900. Vertically a positive delta moves it up. The drag covers nine
    // tenths of a page per step of delta, and settling does the rest.
    Vec2 shift = pages->getDirection() == ui::ScrollView::Direction::VERTICAL
                     ? Vec2(0, pages->getContentSize().height * 0.9f * static_cast<float>(delta))
                     : Vec2(-pages->getContentSize().width * 0.9f * static_cast<float>(delta), 0);
    swipe(from, from + shift, 10);
    settle(pages);
    return pages->getCurrentPageIndex();
}

bool Host::navigate(ui::WebView* view, const std::string& url) { return view->simulateNavigation(url); }
void Host::pageMessage(ui::WebView* view, const std::string& url) { view->simulatePageMessage(url); }

} // namespace eng::test
