#pragma once

#include <functional>

#include "engine/ui/ScrollView.h"

namespace eng::ui {

// Horizontal pages of the view's size. A release more than a quarter page away from the
// current page turns to the neighbour; page scrolls take 0.3 s.
class PageView : public ScrollView {
public:
    PageView();
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float PAGE_SCROLL_TIME = 0.3f;

    static PageView* create();
    bool init() override;
    ~PageView() override;

    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(long index);
    void removeAllPages();
    const Vector<Widget*>& getPages() const { return m_pages; }
    Widget* getPage(long index) const;
    std::size_t getPageCount() const { return m_pages.size(); }

    long getCurrentPageIndex() const { return m_currentPage; }
    // Jumps without animation.
    void setCurrentPageIndex(long index);
    // Clamped to the pages; 0.3 s.
    void scrollToPage(long index);
    void scrollToPage(long index, float time);
    void scrollToItem(long index) { scrollToPage(index); }

    void addEventListener(const ccPageViewCallback& callback) { m_pageCallback = callback; }
    using ScrollView::addEventListener;

    void setDirection(Direction direction) override;
    // Widgets added as children become pages at the end.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    std::string getDescription() const override { return "PageView"; }

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;
    void handleReleaseLogic(Touch* touch) override;
    void onAutoScrollFinished() override;

    void layoutPages();
    long clampIndex(long index) const;
    Vec2 positionOfPage(long index) const;

    Vector<Widget*> m_pages;
    long m_currentPage = -1;
    bool m_turnPending = false;
    ccPageViewCallback m_pageCallback;
};

} // namespace eng::ui
