#pragma once

#include <functional>

#include "engine/ui/ScrollView.h"

namespace eng::ui {

// A scroll view that lines its items up (top to bottom or left to right) with a margin.
// Layout is deferred: requestDoLayout marks it, and it runs before the next visit or geometry read.
class ListView : public ScrollView {
public:
    ListView();
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    enum class MagneticType { NONE, CENTER, BOTH_END, LEFT, RIGHT, TOP, BOTTOM };
    using ccListViewCallback = std::function<void(Ref*, EventType)>;

    static ListView* create();
    bool init() override;
    ~ListView() override;

    void setDirection(Direction direction) override;

    // Model cloned by pushBackDefaultItem / insertDefaultItem.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return m_itemModel; }
    void pushBackDefaultItem();
    void insertDefaultItem(long index);
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, long index);
    void removeLastItem();
    void removeItem(long index);
    void removeAllItems();
    Widget* getItem(long index) const;
    const Vector<Widget*>& getItems() const { return m_items; }
    long getIndex(Widget* item) const;

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_itemsMargin; }
    void setPadding(float left, float top, float right, float bottom);
    float getLeftPadding() const { return m_padLeft; }
    float getTopPadding() const { return m_padTop; }
    float getRightPadding() const { return m_padRight; }
    float getBottomPadding() const { return m_padBottom; }

    // Lays the items out now (requestDoLayout defers it).
    void doLayout() override;
    bool isLayoutPending() const { return m_doLayoutDirty; }

    // Puts the item's anchor point (fraction of the item) on the view point (fraction of the view).
    void jumpToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    void scrollToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    void scrollToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint, float time);
    void setScrollDuration(float time) { m_scrollTime = time; }
    float getScrollDuration() const { return m_scrollTime; }

    // Items nearest to a point of the view (fractions of the view).
    Widget* getClosestItemToPosition(const Vec2& positionInView, const Vec2& itemAnchorPoint) const;
    Widget* getCenterItemInCurrentView() const;
    Widget* getTopmostItemInCurrentView() const;
    Widget* getBottommostItemInCurrentView() const;
    Widget* getLeftmostItemInCurrentView() const;
    Widget* getRightmostItemInCurrentView() const;

    long getCurSelectedIndex() const { return m_curSelectedIndex; }
    // Selects an item from code and raises ON_SELECTED_ITEM_END.
    void setCurSelectedIndex(long index);

    void setMagneticType(MagneticType type) { m_magneticType = type; }
    MagneticType getMagneticType() const { return m_magneticType; }
    void setMagneticAllowedOutOfBoundary(bool allowed) { m_magneticOutOfBoundary = allowed; }
    bool getMagneticAllowedOutOfBoundary() const { return m_magneticOutOfBoundary; }

    void addEventListener(const ccListViewCallback& callback) { m_listCallback = callback; }
    using ScrollView::addEventListener;

    // Widgets added as children become items at the end.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    std::string getDescription() const override { return "ListView"; }

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;
    void refreshLayoutIfNeeded() const override;

    Vec2 destinationForItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    Widget* itemOwning(Widget* sender) const;
    void selectFromTouch(TouchEventType type, Widget* sender);
    void placeItem(Widget* item, float& cursor, const Size& inner);

    Vector<Widget*> m_items;
    Widget* m_itemModel = nullptr;
    Gravity m_gravity = Gravity::CENTER_VERTICAL;
    float m_itemsMargin = 0;
    float m_padLeft = 0, m_padTop = 0, m_padRight = 0, m_padBottom = 0;
    bool m_selectionMoved = false;
    float m_scrollTime = 1;
    long m_curSelectedIndex = -1;
    MagneticType m_magneticType = MagneticType::NONE;
    bool m_magneticOutOfBoundary = true;
    ccListViewCallback m_listCallback;
};

} // namespace eng::ui
