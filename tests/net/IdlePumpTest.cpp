#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/TKGameLayer.h"
#include "net/NetWebServices.h"
#include "net/TKFileDowndloader.h"
#include "net/WebTestSupport.h"
#include "tests/net/LockCount.h"

// The web client's and the downloaders' pumps run every frame: with nothing to hand over they
// take no lock, and what lands between two frames is handed on the next one.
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

TEST_F(IdlePumpTest, CounterSeesTheQueuesLocks)
{
    TKWebClient* web = TKWebClient::shareWebClient();
    EXPECT_EQ(1, locksOf([&] { web->GetAsyncResultCount(); }, 1));
}

TEST_F(IdlePumpTest, WebClientHandsAResultOnTheNextFrameAndIdlesWithoutLocks)
{
    NetWebServices services;
    services.getNetStatusID = [] { return 0; };
    NetWebServices::Set(services);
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

TEST_F(IdlePumpTest, IdleDownloadersTakeNoLock)
{
    TKFileDowndloader* shared = TKFileDowndloader::shareFileDownloader();
    TKFileDowndloader* own = TKFileDowndloader::CreateNotSharedDownloader();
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
