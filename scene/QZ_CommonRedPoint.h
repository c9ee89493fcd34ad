#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/2d/Node.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
namespace spine {
class SkeletonAnimation;
}
} // namespace eng

// The pulsing red dot on a button. Dots bound to an id follow the custom events
// "Event_Show_Redpoint" and "Event_Hide_Redpoint" (user data: the int32 id) while on the
// screen; id -1 dots are switched by their owner only.
class QZ_CommonRedPoint : public eng::Node {
public:
    static constexpr const char* kShowEvent = "Event_Show_Redpoint";
    static constexpr const char* kHideEvent = "Event_Hide_Redpoint";
    static constexpr const char* kSkeleton = "lobby/eff_spine_a_hongdian";
    static constexpr const char* kAnimation = "hongdian";

    QZ_CommonRedPoint(int id, bool show);
    static QZ_CommonRedPoint* create(int id, bool show);

    void onEnter() override;
    void onExit() override;

    void onAddEventListener();
    void onAddSingleEventListener(const std::string& name, const std::function<void(eng::EventCustom*)>& callback);
    void onRemoveAllEventListener();
    void onPlayAnim();
    void setRedPointActive(bool show);
    void ShowRedPoint(eng::EventCustom* event);
    void HideRedPoint(eng::EventCustom* event);
    void onEventSetRedPointActive(eng::EventCustom* event, bool show);

    int GetRedPointID() const { return m_iRedPointID; }
    bool IsShowRedPoint() const { return m_bShowRedPoint; }
    eng::spine::SkeletonAnimation* GetRedPointAni() const { return m_pRedPointAni; }
    std::size_t GetListenerCount() const { return m_mapEventListener.size(); }

private:
    // The event's id, or a value no dot carries when the event has no data.
    static bool EventAddresses(eng::EventCustom* event, int id);

    int m_iRedPointID;
    bool m_bShowRedPoint;
    eng::spine::SkeletonAnimation* m_pRedPointAni = nullptr;
    std::map<std::string, eng::EventListenerCustom*> m_mapEventListener;
};
