#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "framework/TKGameLayer.h"
#include "support/HttpTestServer.h"
#include "net/NetWebServices.h"
#include "net/TKFileDowndloader.h"
#include "net/WebTestSupport.h"
#include "tests/net/LockCount.h"

// The web client's and the downloaders' pumps: with nothing to hand over they take no lock and
// sleep out of the frame's timers, and what lands between two frames is handed on the next one.
namespace {

class CountingLayer : public TKGameLayer {
public:
    CountingLayer() { init(); }
    void CallBackAsyncHttpRes(char*, int, char*, int, int) override { ++answers; }
    int answers = 0;
};

template <class Pump>
long locksOf(Pump pump, int frames = 3)
{
    nettest::LockCount::start();
    for (int frame = 0; frame < frames; ++frame)
        pump();
    return nettest::LockCount::stop();
}

using IdlePumpTest = nettest::WebFixture;

// The device reports no network: every request is answered with a failure from the queue.
void goOffline()
{
    NetWebServices offline;
    offline.getNetStatusID = [] { return 0; };
    NetWebServices::Set(offline);
}

TEST_F(IdlePumpTest, CounterSeesTheQueuesLocks)
{
    TKWebClient* web = TKWebClient::shareWebClient();
    EXPECT_EQ(1, locksOf([&] { web->GetAsyncResultCount(); }, 1));
}

TEST_F(IdlePumpTest, WebClientHandsAResultOnTheNextFrameAndIdlesWithoutLocks)
{
    goOffline();
    eng::RefPtr<CountingLayer> layer(new CountingLayer());
    layer->release();
    TKWebClient* web = TKWebClient::shareWebClient();
    auto pump = [&] { web->OnEngineSchedulerTimer(0); };
    EXPECT_EQ(0, locksOf(pump)) << "before anything was asked";

    char url[] = "http://127.0.0.1:1/x";
    web->AsyncGetWebsiteContent(url, layer.get(), 1, nullptr, 0);
    web->AsyncGetWebsiteContent(url, layer.get(), 2, nullptr, 0);
    EXPECT_EQ(0, layer->answers);
    pump();
    EXPECT_EQ(1, layer->answers);
    pump();
    EXPECT_EQ(2, layer->answers);
    EXPECT_EQ(0, locksOf(pump)) << "once both were handed over";
    EXPECT_EQ(2, layer->answers);
}

// An answer from the worker, or a failure queued on the main thread, wakes the sleeping pump in
// time to be handed over as before.
TEST_F(IdlePumpTest, WebClientSleepsUntilSomethingIsQueuedForIt)
{
    eng::test::HttpTestServer server;
    server.on("/late", eng::test::HttpReply::text(200, "late answer"));
    eng::RefPtr<CountingLayer> layer(new CountingLayer());
    layer->release();
    TKWebClient* web = TKWebClient::shareWebClient();
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    host.step(1);
    EXPECT_TRUE(scheduler->isTargetPaused(web));

    const std::string url = server.url("/late");
    web->AsyncGetWebsiteContent(const_cast<char*>(url.c_str()), layer.get(), 7, nullptr, 0);
    ASSERT_TRUE(host.pumpUntil([&] { return layer->answers == 1; }));
    host.step(1);
    EXPECT_TRUE(scheduler->isTargetPaused(web));

    goOffline();
    web->AsyncGetWebsiteContent(const_cast<char*>(url.c_str()), layer.get(), 8, nullptr, 0);
    EXPECT_EQ(1, layer->answers) << "never answered inside the send";
    host.step(1);
    EXPECT_EQ(2, layer->answers);
}

// A request sent inside a frame is answered on a later one, however fast its answer comes: the
// layer that sent it is seen waiting for one frame at least.
TEST_F(IdlePumpTest, WebClientNeverAnswersInTheFrameTheRequestWentOut)
{
    eng::RefPtr<CountingLayer> layer(new CountingLayer());
    layer->release();
    TKWebClient* web = TKWebClient::shareWebClient();
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    host.step(1);
    ASSERT_TRUE(scheduler->isTargetPaused(web));

    goOffline();
    char url[] = "http://127.0.0.1:1/x";
    scheduler->schedule([&](float) { web->AsyncGetWebsiteContent(url, layer.get(), 9, nullptr, 0); }, this, 0, 0,
                        0, false, "send");
    host.step(1);
    EXPECT_EQ(0, layer->answers) << "answered in the frame it was sent";
    host.step(1);
    EXPECT_EQ(1, layer->answers);
}

TEST_F(IdlePumpTest, IdleDownloadersTakeNoLock)
{
    TKFileDowndloader* shared = TKFileDowndloader::shareFileDownloader();
    TKFileDowndloader* own = TKFileDowndloader::CreateNotSharedDownloader();
    EXPECT_TRUE(shared->IsDrainPaused()) << "the shared one drains only with requests";
    EXPECT_EQ(0, locksOf([&] { shared->OnEngineSchedulerTimer(0); }));
    EXPECT_EQ(0, locksOf([&] { own->OnEngineSchedulerTimer(0); }));
    EXPECT_TRUE(TKFileDowndloader::IsNotSharedDownloaderAlive(own));

    // The private one still frees itself once its last layer is gone.
    eng::RefPtr<CountingLayer> layer(new CountingLayer());
    layer->release();
    own->AsyncTKGameLayerDestory(layer.get());
    ASSERT_TRUE(host.pumpUntil([&] { return !TKFileDowndloader::IsNotSharedDownloaderAlive(own); }));
    TKFileDowndloader::destroyInstance();
}

} // namespace
