#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

using SEL_CallFuncO = void (Ref::*)(Ref*);
#define ENG_CALLFUNCO_SELECTOR(fn) static_cast<::eng::SEL_CallFuncO>(&fn)

// Named notifications delivered synchronously to observers in add order. Neither targets nor
// objects are retained: an observer removes itself before it goes away.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    static void destroyInstance();

    // object filters the posts: an observer with an object only hears posts with that object or none.
    // A target already observing name is not added twice.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object);
    void addObserver(Ref* target, const Callback& callback, const std::string& name, Ref* object);
    void removeObserver(Ref* target, const std::string& name);
    // Returns the number of observers removed.
    int removeAllObservers(Ref* target);

    // Observers removed during a post are skipped at once; ones added wait for the next post.
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);

    bool isObserving(Ref* target, const std::string& name) const;
    std::size_t getObserverCount() const { return m_observers.size(); }

private:
    struct Observer {
        Ref* target = nullptr;
        SEL_CallFuncO selector = nullptr;
        Callback callback;
        std::string name;
        Ref* object = nullptr;
        bool removed = false;
    };

    NotificationCenter() = default;
    void add(std::shared_ptr<Observer> observer);
    static void notify(const Observer& observer, Ref* object);

    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace eng
