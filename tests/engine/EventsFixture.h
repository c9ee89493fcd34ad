/*
 * Builds named nodes and touch listeners for tests, and turns the callbacks those listeners get
 * into strings in one shared log. Both listen functions get their listener from makeRecorder and
 * differ in how they register it with the dispatcher: tied to a node or with a fixed priority. A
 * test sets up its nodes and listeners, lets touches run, then compares takeLog with the expected
 * order.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchInput.h"
#include "engine/events/TouchManager.h"
#include "support/HostFixture.h"

namespace eventstest {

// A running scene on a 960x640 design area; touch listeners that record what they get.
class EventsFixture : public eng::test::HostFixture {
protected:
    EventsFixture() : HostFixture({960, 640}) {}

    static eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

    eng::Node* addNode(eng::Node* parent, const std::string& name, int z = 0)
    {
        eng::Node* node = eng::Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }

    // Records "name:began" (etc.) for every phase the listener gets.
    eng::EventListenerTouchOneByOne* makeRecorder(const std::string& name, bool claims, bool swallows)
    {
        // The callbacks copy the name, but they hold a bare pointer to the fixture, so the
        // listener must not fire once the fixture is gone.
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](eng::Touch*, eng::Event*) {
            // Logged before the answer is returned, so a listener that declines the touch still
            // leaves its began entry.
            log.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) {
            log.push_back(name + ":cancelled");
        };
        return listener;
    }

    eng::EventListenerTouchOneByOne* listenOn(eng::Node* node, bool claims = true, bool swallows = false)
    {
        // The name is read now; renaming the node later does not change what is logged.
        auto* listener = makeRecorder(node->getName(), claims, swallows);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    eng::EventListenerTouchOneByOne* listenFixed(const std::string& name, int priority, bool claims = true,
                                                 bool swallows = false)
    {
        auto* listener = makeRecorder(name, claims, swallows);
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    std::vector<std::string> takeLog()
    {
        // Swapping empties the log, so the next call returns only what came in between.
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
};

} // namespace eventstest
