#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "tests/backend/BackendFixture.h"
#include "tests/scene/SceneFixture.h"

namespace tablewidgets {

// The game view as the widgets see it: every call through the interface is written down.
class RecordingView : public QZIGameCallBack {
public:
    void CallBackGetAward(int, long long) override {}
    void CallBackCloseShop(int, int, int, int) override {}
    void CallBackSendQuickChat(int urge, int index, const char* text) override
    {
        calls.push_back("quick:" + std::to_string(urge) + ":" + std::to_string(index) + ":" + (text ? text : ""));
    }
    void CallbackGetDailyTaskReward(int) override {}
    void CallBackSendMyFace(int emoji) override { calls.push_back("face:" + std::to_string(emoji)); }
    void CallBackChangeMusicState() override { calls.push_back("music"); }
    void CallBackSetTuoGuan(char on) override { calls.push_back("tuoguan:" + std::to_string(on)); }
    void CallBackGameStart() override { calls.push_back("start"); }
    void CallBackQuitGame() override { calls.push_back("quit"); }
    void CallBackShowRule() override { calls.push_back("rule"); }
    void CallBackClosePlayerDetails() override { calls.push_back("closeDetails"); }
    void CallBackShowSetLayer() override { calls.push_back("settings"); }
    void CallbackClickChat() override { calls.push_back("clickChat"); }

    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
};

// One behaviour-log record as it reached the tracking address.
struct TrackedLog {
    std::string event;
    int type = 0;
    int gameId = 0;
    int value1 = 0;
    int value2 = 0;
    std::string text2;
};

inline std::string fieldText(const std::string& record, std::size_t offset, std::size_t width)
{
    if (record.size() < offset + width)
        return std::string();
    const std::string field = record.substr(offset, width);
    return field.substr(0, field.find('\0'));
}

inline TrackedLog decodeLog(const eng::test::WebApiBackEnd::Request& request)
{
    using eng::test::WebApiBackEnd;
    TrackedLog log;
    const std::string& r = request.record;
    if (r.size() < 636)
        return log;
    log.event = fieldText(r, 148, 64);
    log.type = WebApiBackEnd::I32At(r, 212);
    log.gameId = WebApiBackEnd::I32At(r, 216);
    log.value1 = WebApiBackEnd::I32At(r, 220);
    log.value2 = WebApiBackEnd::I32At(r, 224);
    log.text2 = fieldText(r, 240, 12);
    return log;
}

// A headless host with the loopback back end (web API and tracking address), the device
// bridge of the back end's tests and the app's models, reset around every test.
class TableWidgetFixture : public backendtest::BackendFixture {
protected:
    TableWidgetFixture()
    {
        GameSceneBase::m_iGameOrientation = 0; // the table games are landscape
        BaseView::s_designSize = eng::Size(1280, 720);
    }
    ~TableWidgetFixture() override
    {
        // The nodes go first; the engine itself stays until the web client has stopped.
        host.scene()->removeAllChildren();
        host.step();
        QZChatData::DestroyInstance();
        QZA_TableInfo::DestroyInstance();
        scenetest::resetSceneState();
    }

    // Every behaviour log that reached the tracking address, once `count` have arrived.
    std::vector<TrackedLog> trackedLogs(std::size_t count)
    {
        EXPECT_TRUE(backEnd.waitForTrackingRequests(count));
        std::vector<TrackedLog> logs;
        for (const auto& request : backEnd.trackingRequests())
            logs.push_back(decodeLog(request));
        return logs;
    }

    // Every behaviour log that arrived before a marker log sent now. The web client sends in
    // order, so once the marker is there every earlier log is there too.
    std::vector<TrackedLog> logsBeforeMarker()
    {
        ++m_iMarkers;
        HttpMgr::getInstance()->SendBehaviourLog("marker", 1, 0, 0, 0, "", "", "", "", "");
        for (std::size_t seen = 1; backEnd.waitForTrackingRequests(seen); ++seen) {
            std::vector<TrackedLog> logs;
            int markers = 0;
            for (const auto& request : backEnd.trackingRequests()) {
                TrackedLog log = decodeLog(request);
                if (log.event == "marker")
                    ++markers;
                else
                    logs.push_back(log);
            }
            if (markers == m_iMarkers)
                return logs;
        }
        ADD_FAILURE() << "the marker log never arrived";
        return {};
    }

    // Sound files under the writable folder, found like packaged ones (a sound that is not
    // there is never played).
    void provideSounds(const std::vector<std::string>& files)
    {
        for (const std::string& file : files)
            eng::test::writeText(host.writableFile(file), "ID3");
        eng::Files::getInstance()->addSearchPath(host.writablePath());
    }

    eng::Size winSize() const { return eng::Director::getInstance()->getWinSize(); }

    RecordingView view;

private:
    int m_iMarkers = 0;
};

} // namespace tablewidgets
