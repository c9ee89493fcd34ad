/*
 * Arranges widgets in one row or column inside a scrolling container and tracks which one is
 * selected. m_items gives the order and runs alongside the container's children, so insertion and
 * removal update both, correct m_curSelectedIndex where positions shift, and request a layout.
 * Layout is lazy: doLayout measures the items, sizes the inner container and places the items
 * along a moving cursor, and position queries run it first when it is pending. Touches come in
 * through interceptTouchEvent, are traced to the item containing the sender and are reported
 * through m_listCallback.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng::ui {

namespace {

Size scaledSize(const Widget* item)
{
    // Items are placed by their scaled size. The absolute value keeps a mirrored item positive:
    // width 100 at scale -0.5 takes up 50.
    const Size& size = item->getContentSize();
    return Size(size.width * std::fabs(item->getScaleX()), size.height * std::fabs(item->getScaleY()));
}

// Bottom-left corner of the item in its parent's space.
Vec2 itemOrigin(const Widget* item)
{
    Size size = scaledSize(item);
    const Vec2& anchor = item->getAnchorPoint();
    // The position marks the anchor point, so the anchor's share is taken off: x 100, width 80 and
    // anchor 0.5 give a left edge of 60.
    return item->getPosition() - Vec2(size.width * anchor.x, size.height * anchor.y);
}

} // namespace

ListView::ListView() = default;

ListView::~ListView()
{
    if (m_itemModel)
        m_itemModel->release();
}

ListView* ListView::create()
{
    return createAutoreleased<ListView>();
}

bool ListView::init()
{
    if (!ScrollView::init())
        return false;
    setDirection(Direction::VERTICAL);
    requestDoLayout();
    return true;
}

void ListView::setDirection(Direction direction)
{
    // Items run along one axis, so BOTH and NONE fall back to VERTICAL.
    if (direction == Direction::BOTH || direction == Direction::NONE)
        direction = Direction::VERTICAL;
    ScrollView::setDirection(direction);
    requestDoLayout();
}

// ---------------------------------------------------------------- items

void ListView::setItemModel(Widget* model)
{
    // Retaining the new model before releasing the old one keeps it alive when the same model is
    // set twice. Null clears the model.
    if (model)
        model->retain();
    if (m_itemModel)
        m_itemModel->release();
    m_itemModel = model;
}

void ListView::pushBackDefaultItem()
{
    if (!m_itemModel) {
        log("ListView: no item model");
        return;
    }
    // The list receives a clone; the model itself stays outside as a template for further items.
    pushBackCustomItem(m_itemModel->clone());
}

void ListView::insertDefaultItem(long index)
{
    if (!m_itemModel) {
        log("ListView: no item model");
        return;
    }
    insertCustomItem(m_itemModel->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item)
{
    insertCustomItem(item, static_cast<long>(m_items.size()));
}

void ListView::insertCustomItem(Widget* item, long index)
{
    // A rejected item is only logged, with no result to the caller. An item has to be detached
    // from its old parent before it is inserted.
    if (!item || item->getParent()) {
        log("ListView: item is null or already has a parent");
        return;
    }
    // Out-of-range positions are clamped: with 3 items, -5 inserts at the front and 10 appends.
    index = std::max(0L, std::min(index, static_cast<long>(m_items.size())));
    m_items.insert(static_cast<std::size_t>(index), item);
    // Calls the base version because the addChild overrides here would append the item to m_items
    // a second time.
    ScrollView::addChild(item, item->getLocalZOrder(), item->getName());
    // Keeps the selection on the same widget: with index 2 selected, inserting at 1 makes it 3.
    // With nothing selected, -1 is below any clamped index and stays.
    if (m_curSelectedIndex >= index)
        ++m_curSelectedIndex;
    requestDoLayout();
}

void ListView::removeLastItem()
{
    if (!m_items.empty())
        removeItem(static_cast<long>(m_items.size()) - 1);
}

void ListView::removeItem(long index)
{
    // An index outside the list gives null here, so the call does nothing.
    if (Widget* item = getItem(index))
        removeChild(item, true);
}

void ListView::removeAllItems()
{
    removeAllChildrenWithCleanup(true);
}

Widget* ListView::getItem(long index) const
{
    if (index < 0 || index >= static_cast<long>(m_items.size()))
        return nullptr;
    return m_items.at(static_cast<std::size_t>(index));
}

long ListView::getIndex(Widget* item) const
{
    // Null gives -1, which selectFromTouch reads as not being an item.
    return item ? m_items.getIndex(item) : -1;
}

// The overloads without a tag or name end in the named version, which records the item once.
void ListView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }
void ListView::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->getName() : ""); }

void ListView::addChild(Node* child, int localZOrder, int tag)
{
    ScrollView::addChild(child, localZOrder, tag);
    // Only widgets become items; another node is added as a child but takes no part in layout or
    // indexes. The item goes to the end of m_items whatever its z-order.
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        m_items.pushBack(widget);
        requestDoLayout();
    }
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name)
{
    ScrollView::addChild(child, localZOrder, name);
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        m_items.pushBack(widget);
        requestDoLayout();
    }
}

void ListView::removeChild(Node* child, bool cleanup)
{
    auto* widget = dynamic_cast<Widget*>(child);
    long index = widget ? m_items.getIndex(widget) : -1;
    if (index < 0) {
        ScrollView::removeChild(child, cleanup);
        return;
    }
    // Leaving m_items and the parent may give up the last references, so this one keeps the widget
    // valid until both removals are done.
    widget->retain();
    m_items.erase(static_cast<std::size_t>(index));
    ScrollView::removeChild(widget, cleanup);
    widget->release();
    // With index 3 selected, removing 3 clears the selection, removing 1 moves it to 2, and
    // removing 5 leaves it alone.
    if (m_curSelectedIndex == index)
        m_curSelectedIndex = -1;
    else if (m_curSelectedIndex > index)
        --m_curSelectedIndex;
    requestDoLayout();
}

void ListView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    // Items and selection are emptied before the children go, so neither refers to a removed
    // widget.
    m_items.clear();
    m_curSelectedIndex = -1;
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    requestDoLayout();
}

void ListView::setGravity(Gravity gravity)
{
    m_gravity = gravity;
    requestDoLayout();
}

void ListView::setItemsMargin(float margin)
{
    m_itemsMargin = margin;
    requestDoLayout();
}

void ListView::setPadding(float left, float top, float right, float bottom)
{
    m_padLeft = left;
    m_padTop = top;
    m_padRight = right;
    m_padBottom = bottom;
    requestDoLayout();
}

// ---------------------------------------------------------------- layout

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    requestDoLayout();
}

void ListView::refreshLayoutIfNeeded() const
{
    // The const queries need current positions, hence the cast: a pending layout has to move items
    // and resize the container.
    if (m_doLayoutDirty)
        const_cast<ListView*>(this)->doLayout();
}

void ListView::doLayout()
{
    // Cleared at the start, so a request raised during the layout is kept for another pass.
    m_doLayoutDirty = false;
    bool vertical = m_direction != Direction::HORIZONTAL;
    // Padding counts once at each end and the margin only between items: padding 10 and 10, three
    // items 50 high and a margin of 5 make 20 + 150 + 10 = 180.
    float total = vertical ? m_padTop + m_padBottom : m_padLeft + m_padRight;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Size size = scaledSize(m_items.at(i));
        total += vertical ? size.height : size.width;
        if (i > 0)
            total += m_itemsMargin;
    }
    const Size& view = getContentSize();
    Size inner = vertical ? Size(view.width, total) : Size(total, view.height);
    setInnerContainerSize(inner);
    // Read back after the call, since the container's real size, not the requested total, decides
    // where the top edge is.
    const Size& actual = m_innerContainer->getContentSize();
    // Columns fill from the top down because y grows upwards, rows from left to right. In a
    // container 180 high with top padding 10 and margin 5, three items of 50 get their bottom
    // edges at 120, 65 and 10.
    float cursor = vertical ? actual.height - m_padTop : m_padLeft;
    for (Widget* item : m_items)
        placeItem(item, cursor, actual);
}

// Places one item and moves the cursor past it and one margin. The cursor is shared between calls,
// so they must follow the order of m_items.
void ListView::placeItem(Widget* item, float& cursor, const Size& inner)
{
    Size size = scaledSize(item);
    const Vec2& anchor = item->getAnchorPoint();
    Vec2 origin;
    if (m_direction != Direction::HORIZONTAL) {
        origin.y = cursor - size.height;
        // A gravity meant for the other axis falls through to the default, which is left for a
        // column and top for a row.
        if (m_gravity == Gravity::RIGHT)
            origin.x = inner.width - m_padRight - size.width;
        else if (m_gravity == Gravity::CENTER_HORIZONTAL)
            origin.x = (inner.width - size.width) / 2;
        else
            origin.x = m_padLeft;
        cursor -= size.height + m_itemsMargin;
    } else {
        origin.x = cursor;
        if (m_gravity == Gravity::BOTTOM)
            origin.y = m_padBottom;
        else if (m_gravity == Gravity::CENTER_VERTICAL)
            origin.y = (inner.height - size.height) / 2;
        else
            origin.y = inner.height - m_padTop - size.height;
        cursor += size.width + m_itemsMargin;
    }
    // The reverse of itemOrigin: the anchor's share is added back because setPosition places the
    // anchor point.
    item->setPosition(origin + Vec2(size.width * anchor.x, size.height * anchor.y));
}

// ---------------------------------------------------------------- jumps to items

Vec2 ListView::destinationForItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint)
{
    // Must come first, as both the item's place and the container's position are read below.
    refreshLayoutIfNeeded();
    Widget* item = getItem(index);
    Vec2 current = m_innerContainer->getPosition();
    if (!item)
        return current;
    Size size = scaledSize(item);
    Vec2 itemPoint = itemOrigin(item) + Vec2(size.width * itemAnchorPoint.x, size.height * itemAnchorPoint.y);
    const Size& view = getContentSize();
    Vec2 viewPoint(view.width * positionRatioInView.x, view.height * positionRatioInView.y);
    // The container position that brings the item's point onto the view's point. In a view 200
    // high, ratio 0.5 is 100; an item point at 400 then needs y = -300.
    Vec2 destination = viewPoint - itemPoint;
    // The cross axis keeps its current value, so a column does not shift sideways.
    if (m_direction == Direction::VERTICAL)
        destination.x = current.x;
    else if (m_direction == Direction::HORIZONTAL)
        destination.y = current.y;
    // Because of the clamp, items near either end may stop short of the requested point.
    return clampToBounds(destination);
}

void ListView::jumpToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint)
{
    if (!getItem(index))
        return;
    // A running auto scroll would otherwise go on moving the container after the jump.
    stopAutoScroll();
    setInnerPosition(destinationForItem(index, positionRatioInView, itemAnchorPoint), true);
}

void ListView::scrollToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint)
{
    scrollToItem(index, positionRatioInView, itemAnchorPoint, m_scrollTime);
}

void ListView::scrollToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint, float time)
{
    if (!getItem(index))
        return;
    startAutoScrollTo(destinationForItem(index, positionRatioInView, itemAnchorPoint), time, true);
}

Widget* ListView::getClosestItemToPosition(const Vec2& positionInView, const Vec2& itemAnchorPoint) const
{
    refreshLayoutIfNeeded();
    const Size& view = getContentSize();
    // Takes the view point into the container's space, where item positions live: view height 200,
    // ratio 1 and container y -300 give 500.
    Vec2 target = Vec2(view.width * positionInView.x, view.height * positionInView.y) - m_innerContainer->getPosition();
    Widget* best = nullptr;
    float bestDistance = 0;
    for (Widget* item : m_items) {
        Size size = scaledSize(item);
        Vec2 point = itemOrigin(item) + Vec2(size.width * itemAnchorPoint.x, size.height * itemAnchorPoint.y);
        float distance = point.distance(target);
        // The comparison is strict, so of two equally near items the earlier one wins. An empty
        // list returns null.
        if (!best || distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

Widget* ListView::getCenterItemInCurrentView() const { return getClosestItemToPosition(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f)); }
// Compares item centres with the middle of the top edge, so a tall item that crosses the edge can
// lose to a smaller one whose centre is nearer.
Widget* ListView::getTopmostItemInCurrentView() const { return getClosestItemToPosition(Vec2(0.5f, 1), Vec2(0.5f, 0.5f)); }
Widget* ListView::getBottommostItemInCurrentView() const { return getClosestItemToPosition(Vec2(0.5f, 0), Vec2(0.5f, 0.5f)); }
Widget* ListView::getLeftmostItemInCurrentView() const { return getClosestItemToPosition(Vec2(0, 0.5f), Vec2(0.5f, 0.5f)); }
Widget* ListView::getRightmostItemInCurrentView() const { return getClosestItemToPosition(Vec2(1, 0.5f), Vec2(0.5f, 0.5f)); }

// ---------------------------------------------------------------- selection

void ListView::setCurSelectedIndex(long index)
{
    // A bad index keeps the current selection, so -1 cannot be used here to clear it.
    if (!getItem(index)) {
        log("ListView: no item %ld to select", index);
        return;
    }
    m_curSelectedIndex = index;
    // A selection made from code sends the end event only, without a start event before it.
    if (m_listCallback)
        m_listCallback(this, EventType::ON_SELECTED_ITEM_END);
}

Widget* ListView::itemOwning(Widget* sender) const
{
    // The sender may be nested deep inside an item, such as a button in a row. The walk climbs
    // until a node sits directly in the inner container; null means the sender is outside it or
    // that node is not a widget.
    for (Node* node = sender; node; node = node->getParent()) {
        if (node->getParent() == m_innerContainer)
            return dynamic_cast<Widget*>(node);
    }
    return nullptr;
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // A callback may drop the last outside reference to the list; this one keeps it alive until
    // selectFromTouch has finished writing its members.
    retain();
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (isTouchable())
        selectFromTouch(type, sender);
    release();
}

void ListView::selectFromTouch(TouchEventType type, Widget* sender)
{
    Widget* item = itemOwning(sender);
    long index = getIndex(item);
    if (index < 0)
        return;
    switch (type) {
    case TouchEventType::BEGAN:
        m_selectionMoved = false;
        // The index changes on touch down, so a drag that follows leaves the touched item
        // selected, with a start event but no end event.
        m_curSelectedIndex = index;
        if (m_listCallback)
            m_listCallback(this, EventType::ON_SELECTED_ITEM_START);
        break;
    case TouchEventType::MOVED:
        // Remembered until the touch finishes, so a touch taken over by a parent does not count as
        // a tap even if the sender's own flag is reset by then.
        if (sender->isTouchCancelledByParent())
            m_selectionMoved = true;
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        // CANCELED shares this path: a touch that ends that way without having been taken over by
        // a parent still completes the selection.
        if (!m_selectionMoved && !sender->isTouchCancelledByParent()) {
            m_curSelectedIndex = index;
            if (m_listCallback)
                m_listCallback(this, EventType::ON_SELECTED_ITEM_END);
        }
        m_selectionMoved = false;
        break;
    }
}

// ---------------------------------------------------------------- clone

Widget* ListView::createCloneInstance()
{
    return ListView::create();
}

void ListView::copySpecialProperties(Widget* model)
{
    ScrollView::copySpecialProperties(model);
    auto* list = dynamic_cast<ListView*>(model);
    if (!list)
        return;
    // The clone shares the same item template and retains it; the template itself is not cloned.
    setItemModel(list->m_itemModel);
    setGravity(list->m_gravity);
    setItemsMargin(list->m_itemsMargin);
    setPadding(list->m_padLeft, list->m_padTop, list->m_padRight, list->m_padBottom);
    setScrollDuration(list->m_scrollTime);
    setMagneticType(list->m_magneticType);
    setMagneticAllowedOutOfBoundary(list->m_magneticOutOfBoundary);
    // The clone calls a copy of the same callback but passes itself as the list. The selected
    // index is not carried over.
    m_listCallback = list->m_listCallback;
}

void ListView::copyClonedWidgetChildren(Widget* model)
{
    auto* list = dynamic_cast<ListView*>(model);
    if (!list) {
        ScrollView::copyClonedWidgetChildren(model);
        return;
    }
    // Walks m_items and not the child list, so the copies keep the item order even where z-order
    // differs.
    for (Widget* item : list->m_items) {
        if (Widget* copy = item->clone())
            pushBackCustomItem(copy);
    }
    // Done at once, so the copied items have their positions before the clone's first visit.
    doLayout();
}

} // namespace eng::ui
