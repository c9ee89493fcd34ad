#include "scene/QZ_CommonRedPoint.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/2d/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
eng::EventDispatcher* dispatcher()
{
    eng::Director* director = eng::Director::peekInstance();
    return director ? director->getEventDispatcher() : nullptr;
}
} // namespace

QZ_CommonRedPoint::QZ_CommonRedPoint(int id, bool show) : m_iRedPointID(id), m_bShowRedPoint(show) {}

QZ_CommonRedPoint* QZ_CommonRedPoint::create(int id, bool show)
{
    auto* dot = new QZ_CommonRedPoint(id, show);
    dot->init();
    dot->autorelease();
    return dot;
}

void QZ_CommonRedPoint::onEnter()
{
    eng::Node::onEnter();
    onAddEventListener();
    onPlayAnim();
}

void QZ_CommonRedPoint::onExit()
{
    onRemoveAllEventListener();
    eng::Node::onExit();
}

void QZ_CommonRedPoint::onAddEventListener()
{
    onRemoveAllEventListener();
    onAddSingleEventListener(kShowEvent, [this](eng::EventCustom* event) { ShowRedPoint(event); });
    onAddSingleEventListener(kHideEvent, [this](eng::EventCustom* event) { HideRedPoint(event); });
}

void QZ_CommonRedPoint::onAddSingleEventListener(const std::string& name,
                                                 const std::function<void(eng::EventCustom*)>& callback)
{
    eng::EventDispatcher* events = dispatcher();
    if (!events)
        return;
    eng::EventListenerCustom* listener = events->addCustomEventListener(name, callback);
    auto it = m_mapEventListener.find(name);
    if (it == m_mapEventListener.end()) {
        m_mapEventListener.emplace(name, listener);
        return;
    }
    events->removeEventListener(it->second);
    it->second = listener;
}

void QZ_CommonRedPoint::onRemoveAllEventListener()
{
    if (eng::EventDispatcher* events = dispatcher())
        for (auto& entry : m_mapEventListener)
            events->removeEventListener(entry.second);
    m_mapEventListener.clear();
}

void QZ_CommonRedPoint::onPlayAnim()
{
    if (!m_bShowRedPoint)
        return;
    setCascadeOpacityEnabled(true);
    if (!m_pRedPointAni) {
        const std::string base = kSkeleton;
        m_pRedPointAni = SkeletonAnimationExtends::createWithBinaryFile(base + ".skel", base + ".atlas", 1, false);
        if (!m_pRedPointAni)
            return;
        m_pRedPointAni->setPosition(0, 0);
        addChild(m_pRedPointAni);
    }
    m_pRedPointAni->clearTracks();
    m_pRedPointAni->setAnimation(0, kAnimation, true);
}

void QZ_CommonRedPoint::setRedPointActive(bool show)
{
    if (show == m_bShowRedPoint)
        return;
    m_bShowRedPoint = show;
    setVisible(show);
    onPlayAnim();
}

bool QZ_CommonRedPoint::EventAddresses(eng::EventCustom* event, int id)
{
    if (!event || !event->getUserData())
        return false;
    int32_t value = 0;
    std::memcpy(&value, event->getUserData(), sizeof(value));
    return value == id;
}

void QZ_CommonRedPoint::ShowRedPoint(eng::EventCustom* event)
{
    if (!event || event->getEventName() != kShowEvent || !EventAddresses(event, m_iRedPointID) || m_bShowRedPoint)
        return;
    m_bShowRedPoint = true;
    setVisible(true);
    onPlayAnim();
}

void QZ_CommonRedPoint::HideRedPoint(eng::EventCustom* event)
{
    if (!event || event->getEventName() != kHideEvent || !EventAddresses(event, m_iRedPointID) || !m_bShowRedPoint)
        return;
    m_bShowRedPoint = false;
    setVisible(false);
}

void QZ_CommonRedPoint::onEventSetRedPointActive(eng::EventCustom* event, bool show)
{
    if (EventAddresses(event, m_iRedPointID) && show != m_bShowRedPoint)
        setRedPointActive(show);
}
