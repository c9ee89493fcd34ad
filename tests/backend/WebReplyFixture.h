/*
 * Builds server replies byte by byte, records the custom events they cause and waits until HttpMgr
 * has read them. A test composes a reply with Bytes, gives it to the back end under a message id
 * and calls roundTrip, which sends the request and pumps until the log shows one more reply of
 * that id. After that the models hold the result, and ReplyEvents lists the posted events in
 * order. Both recorders are members of the fixture, so they are built anew for each test.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "backend/UserInfoRecords.h"
#include "backend/WebRecord.h"
#include "engine/2d/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "lobby/LobbyServices.h"
#include "support/Recorders.h"
#include "tests/backend/BackendFixture.h"

namespace backendtest {

// Little-endian reply bytes, field by field.
class Bytes {
public:
    Bytes& i32(int32_t value)
    {
        // Lowest byte first, shifted as unsigned so that negative values are split the same way:
        // 300 becomes 2C 01 00 00 and -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& i64(int64_t value)
    {
        for (int i = 0; i < 8; ++i)
            m_bytes.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
        return *this;
    }
    // A text in a zero-filled field of `width` bytes (cut to the width).
    Bytes& text(const std::string& value, std::size_t width)
    {
        // A value as long as the field or longer fills it completely and leaves no ending zero;
        // "20" in a width of 24 gives two characters and 22 zeros.
        std::string field = value.substr(0, width);
        field.resize(width, '\0');
        m_bytes += field;
        return *this;
    }
    Bytes& raw(const std::string& value)
    {
        m_bytes += value;
        return *this;
    }
    Bytes& zeros(std::size_t count) { return raw(std::string(count, '\0')); }
    // Zero bytes up to a total size.
    Bytes& padTo(std::size_t size)
    {
        // The size counts from the start of the whole reply, not from the last field, and a reply
        // that is already longer stays as it is.
        if (m_bytes.size() < size)
            m_bytes.resize(size, '\0');
        return *this;
    }
    const std::string& str() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

// The custom events of the replies as "name" or "name:<i32 payload>" for the red dots and the
// offer id, the search result copied when it is posted.
class ReplyEvents {
public:
    // Listening starts with construction, so a send made afterwards cannot post a listed event
    // unseen. Events with other names are not recorded.
    ReplyEvents()
    {
        const char* plain[] = {"EVENT_GET_LOBBY_ROLL_NOTICE", "EVENT_GET_RANK_INFO", "EVENT_SEND_RECENT_FINISH",
                               "EVENT_SEND_HISTORY_FINISH", "EVENT_GET_BINGO_INFO", "EVENT_GET_INVITE_ACT_INFO",
                               "EVENT_USE_PROP", "EVENT_LOBBY_SIGNIN_TURNTABLE_UPDATE",
                               "EVENT_LOBBY_RECHARGE_TURNTABLE_UPDATE", "EVENT_GET_DAILY_TASK_INFO"};
        // Capturing the bare pointer is enough here because the names are string literals, which
        // outlive the listeners.
        for (const char* name : plain)
            listen(name, [this, name](void*) { m_events.push_back(name); });
        for (const char* name : {"Event_Show_Redpoint", "Event_Hide_Redpoint", "EVENT_GET_NEW_TIME_SALE_GIFT"}) {
            const std::string label = name;
            // The payload is read while the event is being posted, and -1 stands for an event
            // without one.
            listen(name, [this, label](void* data) {
                m_events.push_back(label + ":" + std::to_string(data ? *static_cast<int*>(data) : -1));
            });
        }
        // This payload is a long long, unlike the int of the red dots, so it needs its own cast.
        listen("EVENT_GET_SURVEY_REWARD", [this](void* data) {
            m_events.push_back("EVENT_GET_SURVEY_REWARD:" +
                               std::to_string(data ? *static_cast<long long*>(data) : -1));
        });
        listen("EVENT_SEND_SEARCH_USER_FINISH", [this](void* data) {
            m_events.push_back("EVENT_SEND_SEARCH_USER_FINISH");
            if (data)
                found = *static_cast<LobbySendMoneyGoldInfo*>(data);
        });
    }
    ~ReplyEvents()
    {
        // The director may already be gone at this point. The listener is released either way, to
        // balance the retain in listen().
        eng::Director* director = eng::Director::peekInstance();
        for (eng::EventListenerCustom* listener : m_listeners) {
            if (director && director->getEventDispatcher())
                director->getEventDispatcher()->removeEventListener(listener);
            listener->release();
        }
    }
    const std::vector<std::string>& events() const { return m_events; }
    void clear() { m_events.clear(); }
    bool has(const std::string& event) const
    {
        for (const std::string& seen : m_events) {
            if (seen == event)
                return true;
        }
        return false;
    }

    // Keeps the last search result; an event without data leaves the earlier one in place, and
    // clear() does not touch it.
    LobbySendMoneyGoldInfo found;

private:
    void listen(const std::string& name, const std::function<void(void*)>& record)
    {
        eng::EventListenerCustom* listener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [record](eng::EventCustom* event) { record(event->getUserData()); });
        // The extra reference keeps the pointer valid for the destructor even if the dispatcher
        // drops the listener first.
        listener->retain();
        m_listeners.push_back(listener);
    }

    std::vector<eng::EventListenerCustom*> m_listeners;
    std::vector<std::string> m_events;
};

// The back end and a logged-in player; waits until HttpMgr has read the reply of a message.
class WebReplyFixture : public BackendFixture {
protected:
    WebReplyFixture()
    {
        host.setWall(kWall);
        setServerTime(kServerNow);
        user()->m_iUserID = 4711;
        user()->m_iLoginType = 0;
        // The 19 bytes are the characters of the token without the ending zero of the literal.
        std::memcpy(user()->m_szToken, "token-of-the-player", 19);
    }
    // Tests install callbacks that refer to their own local variables, so these must not stay
    // behind for the next test.
    ~WebReplyFixture() override { LobbyServices::Reset(); }

    // The two clocks lie 100,000,000 seconds apart, so a time worked out from the wrong one is far
    // off instead of nearly right.
    static constexpr double kWall = 1700000000;
    static constexpr int kServerNow = 1800000000;

    static UserInfoModel* user() { return UserInfoModel::getInstance(); }
    static DataModel* data() { return DataModel::getInstance(); }
    static GameConfModel* conf() { return GameConfModel::getInstance(); }
    static HttpMgr* mgr() { return HttpMgr::getInstance(); }
    static void setServerTime(int seconds)
    {
        // The server time is stored together with the wall time of its receipt; setting one
        // without the other would shift the pair.
        BaseFunc::getInstance()->m_iServerTime = seconds;
        BaseFunc::getInstance()->m_lServerTimeRecv = static_cast<int64_t>(kWall);
    }
    static void addPropConf(int id, int type, int grants = 0)
    {
        VexaPropConf prop;
        prop.prop_id = id;
        prop.prop_type = type;
        prop.prop_id_ori = grants;
        conf()->m_vcProps.push_back(prop);
    }

    // How many replies of the message HttpMgr has taken so far.
    int handled(int msgType) const
    {
        // The log line is the sign that a reply was taken, so a change of its wording makes each
        // roundTrip time out.
        return logs.count("CallBackAsyncHttpRes msgType[" + std::to_string(msgType) + "]");
    }
    // Runs the send and waits for its reply to be read.
    void roundTrip(int msgType, const std::function<void()>& send)
    {
        // Counted before the send, so that an earlier reply of the same message cannot end the
        // wait. A failed ASSERT leaves this function but not the calling test, which runs on into
        // its own checks.
        const int before = handled(msgType);
        send();
        ASSERT_TRUE(pumpUntil([&] { return handled(msgType) > before; })) << "reply of " << msgType;
    }
    // The requests of one message id that reached the back end.
    std::vector<eng::test::WebApiBackEnd::Request> requestsOf(int msgType) const
    {
        std::vector<eng::test::WebApiBackEnd::Request> out;
        for (const auto& request : backEnd.requests()) {
            if (request.msgType == msgType)
                out.push_back(request);
        }
        return out;
    }

    // As members of the derived class these are built after BackendFixture and destroyed before
    // it, while the dispatcher that the listeners need is provided by the base.
    eng::test::LogRecorder logs;
    ReplyEvents events;
};

} // namespace backendtest
