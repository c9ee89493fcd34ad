/*
 * Keeps a list of observers and calls the matching ones directly from postNotification(). Both
 * addObserver() forms fill an Observer and pass through add(), which refuses duplicates. Observers
 * are held by shared pointers, so one removed while a post is running stays valid for that post,
 * and its removed flag tells the post to skip it.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace eng {

namespace {
NotificationCenter* s_instance = nullptr;
}

NotificationCenter* NotificationCenter::getInstance()
{
    if (!s_instance)
        s_instance = new NotificationCenter();
    return s_instance;
}

void NotificationCenter::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void NotificationCenter::add(std::shared_ptr<Observer> observer)
{
    // The object filter is not compared: a target observing a name for one object cannot add the
    // same name for another. Observers without a target skip this check and may repeat.
    if (observer->target && isObserving(observer->target, observer->name))
        return;
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object)
{
    // The selector is called on the target, so both are required; the callback form accepts a null
    // target.
    if (!target || !selector)
        return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->selector = selector;
    observer->name = name;
    observer->object = object;
    add(std::move(observer));
}

void NotificationCenter::addObserver(Ref* target, const Callback& callback, const std::string& name, Ref* object)
{
    if (!callback)
        return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->callback = callback;
    observer->name = name;
    observer->object = object;
    add(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
        // Marked before it is erased, since a running post may still hold this observer in its
        // snapshot.
        if ((*it)->target == target && (*it)->name == name) {
            (*it)->removed = true;
            m_observers.erase(it);
            return;
        }
    }
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    int removed = 0;
    for (auto it = m_observers.begin(); it != m_observers.end();) {
        if ((*it)->target == target) {
            (*it)->removed = true;
            it = m_observers.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void NotificationCenter::postNotification(const std::string& name)
{
    postNotification(name, nullptr);
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // Handlers may add or remove observers while the post runs, which would invalidate iterators
    // into m_observers, so the calls go over a copy.
    std::vector<std::shared_ptr<Observer>> snapshot;
    // An observer registered with object A hears posts carrying A or null, but not those carrying
    // B.
    for (const auto& observer : m_observers)
        if (observer->name == name && (!observer->object || !object || observer->object == object))
            snapshot.push_back(observer);
    for (const auto& observer : snapshot)
        if (!observer->removed)
            notify(*observer, object);
}

void NotificationCenter::notify(const Observer& observer, Ref* object)
{
    if (observer.selector) {
        (observer.target->*observer.selector)(object);
        return;
    }
    Callback call = observer.callback;
    call(object);
}

bool NotificationCenter::isObserving(Ref* target, const std::string& name) const
{
    return std::any_of(m_observers.begin(), m_observers.end(), [&](const std::shared_ptr<Observer>& observer) {
        return observer->target == target && observer->name == name;
    });
}

} // namespace eng
