/*
 * Checks a dot that custom events show and hide by id, and whose looping animation is created when
 * it is first shown. The dots listen while they are on the screen: adding one to a running parent
 * registers its two listeners, and removing it drops them. The tests post an id through the
 * director's dispatcher and read the dots' state right afterwards, or switch a dot directly with
 * setRedPointActive().
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/spine/SkeletonAnimation.h"
#include "scene/QZ_CommonRedPoint.h"
#include "support/Host.h"

namespace {

class RedPointTest : public ::testing::Test {
protected:
    QZ_CommonRedPoint* dot(int id, bool show, eng::Node* parent = nullptr)
    {
        QZ_CommonRedPoint* dot = QZ_CommonRedPoint::create(id, show);
        if (parent)
            parent->addChild(dot);
        else
            host.add(dot);
        return dot;
    }
    // Handlers get a pointer to the local id, so it is valid during the dispatch alone and must
    // not be kept.
    static void post(const char* name, int32_t id)
    {
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &id);
    }
    // Returns -1 when there is no animation or no running track, which keeps that case apart from
    // a pulse that has just restarted at 0.
    static float pulseTime(QZ_CommonRedPoint* dot)
    {
        eng::spine::TrackEntry* entry = dot->GetRedPointAni() ? dot->GetRedPointAni()->getCurrent(0) : nullptr;
        return entry ? entry->getTrackTime() : -1;
    }

    eng::test::Host host;
};

TEST_F(RedPointTest, EventsShowAndHideEveryDotOfTheirId)
{
    eng::Layer* mailWindow = eng::Layer::create();
    eng::Layer* lobby = eng::Layer::create();
    host.add(mailWindow);
    host.add(lobby);
    QZ_CommonRedPoint* mail = dot(1103, false, mailWindow);
    QZ_CommonRedPoint* lobbyMail = dot(1103, false, lobby);
    QZ_CommonRedPoint* shop = dot(1107, false, lobby);
    // No event is posted for -1; this dot is switched by its owner through setRedPointActive().
    QZ_CommonRedPoint* owned = dot(-1, false);
    EXPECT_EQ(2u, mail->GetListenerCount());

    post(QZ_CommonRedPoint::kShowEvent, 1103);
    EXPECT_TRUE(mail->IsShowRedPoint());
    EXPECT_TRUE(lobbyMail->IsShowRedPoint());
    EXPECT_TRUE(mail->isVisible());
    EXPECT_FALSE(shop->IsShowRedPoint());
    EXPECT_FALSE(owned->IsShowRedPoint());
    ASSERT_NE(nullptr, mail->GetRedPointAni());
    EXPECT_EQ("hongdian", mail->GetRedPointAni()->getCurrent(0)->getAnimationName());
    EXPECT_TRUE(mail->GetRedPointAni()->getCurrent(0)->getLoop());
    EXPECT_EQ(nullptr, shop->GetRedPointAni()) << "a hidden dot has no animation yet";

    post(QZ_CommonRedPoint::kHideEvent, 1103);
    EXPECT_FALSE(mail->IsShowRedPoint());
    EXPECT_FALSE(lobbyMail->isVisible());

    // The wrong event name for a handler, or no data, changes nothing.
    mail->ShowRedPoint(nullptr);
    // The dots are hidden at this point, so a handler that acted on missing data would turn one
    // visible.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(QZ_CommonRedPoint::kShowEvent, nullptr);
    EXPECT_FALSE(mail->IsShowRedPoint());
    owned->setRedPointActive(true);
    EXPECT_TRUE(owned->IsShowRedPoint());
    EXPECT_NE(nullptr, owned->GetRedPointAni());
}

TEST_F(RedPointTest, PulseRestartsOnlyWhenTheDotIsShownAgain)
{
    // The local variable hides the fixture's dot() from its own declaration on, so the call has to
    // be qualified.
    QZ_CommonRedPoint* dot = RedPointTest::dot(1102, true);
    host.step(10);
    const float running = pulseTime(dot);
    EXPECT_GT(running, 0.1f);
    post(QZ_CommonRedPoint::kShowEvent, 1102); // already shown
    dot->setRedPointActive(true);
    // No frame passes between the two readings, so an equal time means that the repeated show did
    // not restart the track.
    EXPECT_FLOAT_EQ(running, pulseTime(dot));

    dot->setRedPointActive(false);
    EXPECT_FALSE(dot->isVisible());
    dot->setRedPointActive(true);
    EXPECT_FLOAT_EQ(0, pulseTime(dot));
}

TEST_F(RedPointTest, ADotOffTheScreenMissesEventsAndKeepsItsState)
{
    QZ_CommonRedPoint* dot = RedPointTest::dot(1110, true);
    // Without this reference the dot could be destroyed when its parent lets it go.
    eng::RefPtr<QZ_CommonRedPoint> keep(dot);
    dot->removeFromParent();
    EXPECT_EQ(0u, dot->GetListenerCount());
    post(QZ_CommonRedPoint::kHideEvent, 1110);
    // The hide event was posted while no listener was registered, so the dot still counts as shown
    // and comes back visible.
    EXPECT_TRUE(dot->IsShowRedPoint());
    host.add(dot);
    EXPECT_TRUE(dot->isVisible());
    post(QZ_CommonRedPoint::kHideEvent, 1110);
    EXPECT_FALSE(dot->IsShowRedPoint());
    // One listener per event name, however often they are added.
    dot->onAddEventListener();
    dot->onAddSingleEventListener(QZ_CommonRedPoint::kShowEvent, [dot](eng::EventCustom* e) { dot->ShowRedPoint(e); });
    EXPECT_EQ(2u, dot->GetListenerCount());
    post(QZ_CommonRedPoint::kShowEvent, 1110);
    EXPECT_TRUE(dot->IsShowRedPoint());
}

} // namespace
