#include "engine/ui/PageView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng::ui {

PageView::PageView() = default;
PageView::~PageView() = default;

PageView* PageView::create()
{
    return createAutoreleased<PageView>();
}

bool PageView::init()
{
    if (!ScrollView::init())
        return false;
    ScrollView::setDirection(Direction::HORIZONTAL);
    setBounceEnabled(true);
    setScrollBarEnabled(false);
    return true;
}

void PageView::setDirection(Direction)
{
    ScrollView::setDirection(Direction::HORIZONTAL);
}

// ---------------------------------------------------------------- pages

void PageView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }
void PageView::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->getName() : ""); }

void PageView::addChild(Node* child, int localZOrder, int tag)
{
    if (child)
        child->setTag(tag);
    addChild(child, localZOrder, child ? child->getName() : "");
}

void PageView::addChild(Node* child, int localZOrder, const std::string& name)
{
    auto* page = dynamic_cast<Widget*>(child);
    if (!page) {
        ScrollView::addChild(child, localZOrder, name);
        return;
    }
    page->setLocalZOrder(localZOrder);
    page->setName(name);
    addPage(page);
}

void PageView::removeChild(Node* child, bool cleanup)
{
    auto* page = dynamic_cast<Widget*>(child);
    if (page && m_pages.contains(page))
        removePage(page);
    else
        ScrollView::removeChild(child, cleanup);
}

void PageView::addPage(Widget* page)
{
    insertPage(page, static_cast<int>(m_pages.size()));
}

void PageView::insertPage(Widget* page, int index)
{
    if (!page || page->getParent()) {
        log("PageView: page is null or already has a parent");
        return;
    }
    long at = std::max(0L, std::min(static_cast<long>(index), static_cast<long>(m_pages.size())));
    m_pages.insert(static_cast<std::size_t>(at), page);
    ScrollView::addChild(page, page->getLocalZOrder(), page->getName());
    if (m_currentPage < 0)
        m_currentPage = 0;
    else if (at <= m_currentPage && m_pages.size() > 1)
        ++m_currentPage;
    layoutPages();
}

void PageView::removePage(Widget* page)
{
    long index = page ? m_pages.getIndex(page) : -1;
    if (index < 0)
        return;
    page->retain();
    m_pages.erase(static_cast<std::size_t>(index));
    ScrollView::removeChild(page, true);
    page->release();
    if (m_pages.empty())
        m_currentPage = -1;
    else if (index < m_currentPage || m_currentPage >= static_cast<long>(m_pages.size()))
        --m_currentPage;
    layoutPages();
}

void PageView::removePageAtIndex(long index)
{
    removePage(getPage(index));
}

void PageView::removeAllPages()
{
    while (!m_pages.empty())
        removePage(m_pages.back());
    m_currentPage = -1;
    layoutPages();
}

Widget* PageView::getPage(long index) const
{
    if (index < 0 || index >= static_cast<long>(m_pages.size()))
        return nullptr;
    return m_pages.at(static_cast<std::size_t>(index));
}

void PageView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    layoutPages();
}

void PageView::layoutPages()
{
    if (!m_innerContainer)
        return;
    const Size& view = getContentSize();
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        Widget* page = m_pages.at(i);
        page->setContentSize(view);
        const Vec2& anchor = page->getAnchorPoint();
        const Size& size = page->getContentSize();
        page->setPosition(Vec2(view.width * static_cast<float>(i) + size.width * anchor.x, size.height * anchor.y));
    }
    m_innerContainer->setContentSize(Size(view.width * static_cast<float>(m_pages.size()), view.height));
    if (view.width * static_cast<float>(m_pages.size()) < view.width)
        m_innerContainer->setContentSize(view);
    if (!isAutoScrolling())
        m_innerContainer->setPosition(positionOfPage(std::max(0L, m_currentPage)));
}

long PageView::clampIndex(long index) const
{
    if (m_pages.empty())
        return -1;
    return std::max(0L, std::min(index, static_cast<long>(m_pages.size()) - 1));
}

Vec2 PageView::positionOfPage(long index) const
{
    return Vec2(-getContentSize().width * static_cast<float>(std::max(0L, index)), 0);
}

// ---------------------------------------------------------------- moving

void PageView::setCurrentPageIndex(long index)
{
    index = clampIndex(index);
    if (index < 0)
        return;
    stopAutoScroll();
    m_turnPending = false;
    m_currentPage = index;
    setInnerPosition(positionOfPage(index), true);
}

void PageView::scrollToPage(long index)
{
    scrollToPage(index, PAGE_SCROLL_TIME);
}

void PageView::scrollToPage(long index, float time)
{
    index = clampIndex(index);
    if (index < 0)
        return;
    m_currentPage = index;
    m_turnPending = true;
    startAutoScrollTo(positionOfPage(index), time, true);
}

void PageView::handleReleaseLogic(Touch*)
{
    if (!m_touchDown)
        return;
    m_touchDown = false;
    retain();
    if (m_dragging) {
        m_dragging = false;
        raise(ScrollView::EventType::SCROLLING_ENDED);
    }
    if (!m_pages.empty()) {
        float offset = m_innerContainer->getPositionX() - positionOfPage(m_currentPage).x;
        float quarter = getContentSize().width / 4;
        long target = m_currentPage;
        if (offset < -quarter)
            ++target;
        else if (offset > quarter)
            --target;
        scrollToPage(target);
    }
    release();
}

void PageView::onAutoScrollFinished()
{
    if (!m_turnPending)
        return;
    m_turnPending = false;
    if (m_pageCallback)
        m_pageCallback(this, EventType::TURNING);
    if (m_ccsCallback)
        m_ccsCallback(this, static_cast<int>(EventType::TURNING));
}

// ---------------------------------------------------------------- clone

Widget* PageView::createCloneInstance()
{
    return PageView::create();
}

void PageView::copySpecialProperties(Widget* model)
{
    ScrollView::copySpecialProperties(model);
    if (auto* view = dynamic_cast<PageView*>(model))
        m_pageCallback = view->m_pageCallback;
}

void PageView::copyClonedWidgetChildren(Widget* model)
{
    auto* view = dynamic_cast<PageView*>(model);
    if (!view) {
        ScrollView::copyClonedWidgetChildren(model);
        return;
    }
    for (Widget* page : view->m_pages) {
        if (Widget* copy = page->clone())
            addPage(copy);
    }
    setCurrentPageIndex(view->m_currentPage);
}

} // namespace eng::ui
