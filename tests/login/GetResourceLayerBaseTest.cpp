#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "tests/login/ResourceTestSupport.h"

namespace {

using restest::HttpReply;
using restest::ResourceFixture;

// The base layer with its state reports recorded.
class RecordingResourceLayer : public GetResourceLayerBase, public ICallBackGetResource {
public:
    struct State {
        int type;
        int value;
        std::string name;
    };

    RecordingResourceLayer()
    {
        init();
        autorelease();
        setCallBackTarget(this, nullptr);
    }
    void CallBackGetResourceState(ICBGR_Type type, int value, const char* name) override
    {
        states.push_back({type, value, name ? name : ""});
    }
    bool has(int type) const
    {
        for (const State& state : states)
            if (state.type == type)
                return true;
        return false;
    }
    std::vector<int> percentages() const
    {
        std::vector<int> out;
        for (const State& state : states)
            if (state.type == ICBGR_PROCESS)
                out.push_back(state.value);
        return out;
    }
    int searchPathRuns = 0;
    void doAddSearchPath() override { ++searchPathRuns; }

    std::vector<State> states;
};

class GetResourceLayerBaseTest : public ResourceFixture {
protected:
    RecordingResourceLayer* addLayer()
    {
        auto* layer = new RecordingResourceLayer();
        scene()->addChild(layer);
        return layer;
    }
    bool finished(RecordingResourceLayer* layer)
    {
        return waitFor([layer] { return layer->has(ICBGR_DONE) || layer->has(ICBGR_ERROR); });
    }
};

TEST_F(GetResourceLayerBaseTest, AddressesCarryTheVersionFolderAndTheSecondFolderGoesFirst)
{
    struct Case {
        const char* name;
        int version;
        const char* second;
        std::vector<std::string> targets;
        const char* localFolder; // of the last pass
    };
    const Case cases[] = {
        {"version 0", 0, "", {"/games/g1/files.dat"}, "g1"},
        {"version 7", 7, "", {"/games/g1/version_7/files.dat"}, "g1"},
        {"second folder", 7, "common", {"/games/common/version_7/files.dat", "/games/g1/version_7/files.dat"}, "g1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resources.setDefaultReply(HttpReply::text(200, dltest::line("a.txt", "A")));
        for (const char* folder : {"g1", "common"})
            dltest::writeFile(writable() + folder + "/a.txt", "A");
        const std::size_t before = resources.requestCount();
        RecordingResourceLayer* layer = addLayer();
        layer->setGetingInfo(resources.url("/games"), "g1", false, c.version, c.second, 100);
        layer->setExMode(false, "");
        layer->BeginGetting();
        ASSERT_TRUE(finished(layer));
        ASSERT_EQ(1u, layer->states.size());
        EXPECT_EQ(ICBGR_DONE, layer->states[0].type);
        EXPECT_EQ(resources.url(c.targets.back()), layer->states[0].name) << "the list's address";
        std::vector<std::string> targets = requestedTargets();
        targets.erase(targets.begin(), targets.begin() + static_cast<long>(before));
        EXPECT_EQ(c.targets, targets);
        EXPECT_EQ(writable() + c.localFolder, layer->GetLocalFolder()) << "no version folder locally";
        EXPECT_EQ(1, layer->searchPathRuns);
        EXPECT_TRUE(layer->GetSecondFolder().empty());
        layer->removeFromParent();
    }
}

TEST_F(GetResourceLayerBaseTest, ConfigurationResourceVersionGoesIntoTheQueryOfEveryAddress)
{
    GetResourceLayerBase::SetConfResourceVersion(3);
    serveFolder("/games/g1", {{"b.txt", "B"}});
    RecordingResourceLayer* layer = addLayer();
    layer->setGetingInfo(resources.url("/games"), "g1", false, 0, "", 100);
    layer->BeginGetting();
    ASSERT_TRUE(finished(layer));
    EXPECT_TRUE(layer->has(ICBGR_DONE));
    EXPECT_EQ((std::vector<std::string>{"/games/g1/files.dat?v=3", "/games/g1/b.txt?v=3"}), requestedTargets());
    EXPECT_EQ("B", dltest::readFile(writable() + "g1/b.txt"));
}

TEST_F(GetResourceLayerBaseTest, PercentageFollowsFilesAndBytesButNeverTheList)
{
    RecordingResourceLayer* layer = addLayer();
    eng::Label* label = eng::Label::createWithSystemFont("", "", 20);
    layer->setProcessLabel(label, "");
    EXPECT_EQ(layer, label->getParent()) << "a label without parent joins the layer";
    eng::ProgressTimer* ring = eng::ProgressTimer::create(eng::Sprite::create());
    layer->setProgressBar(ring);

    char third[] = "c.png";
    char list[] = "files.dat";
    layer->CallBackDownloadProcessSize(third, 50, 100, 2, 4);
    EXPECT_EQ("62%", label->getString());
    EXPECT_FLOAT_EQ(62, ring->getPercentage());
    layer->CallBackDownloadFileDone(list, 1, 1);
    layer->CallBackDownloadProcessSize(list, 1, 2, 0, 1);
    EXPECT_EQ(std::vector<int>{62}, layer->percentages()) << "the version list never moves the percentage";

    struct Case {
        int bytes, total, done, needed, percent;
    };
    const Case cases[] = {
        {50, 100, 2, 4, 62}, {500, 100, 0, 2, 50}, {-5, 100, 1, 2, 50}, {10, 0, 1, 3, 33},
        {1, 2, 5, 0, 0},     {0, 1, 9, 4, 100},
    };
    for (const Case& c : cases) {
        layer->states.clear();
        layer->setUpdateFirstNeedFileProcess(c.bytes, c.total, c.done, c.needed);
        EXPECT_EQ(std::vector<int>{c.percent}, layer->percentages())
            << c.bytes << "/" << c.total << " " << c.done << "/" << c.needed;
    }
    layer->states.clear();
    layer->CallBackDownloadFileDone(third, 1, 3);
    EXPECT_EQ(std::vector<int>{33}, layer->percentages());

    layer->setProcessLabel(label, "at %d");
    layer->CallBackDownloadFileDone(third, 3, 4);
    EXPECT_EQ("at 75", label->getString());
}

TEST_F(GetResourceLayerBaseTest, ExtraAddressModeRetriesAFailedPassOnceWithItsText)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<HttpReply> replies;
        int finalType;
        std::string retryTarget;
    };
    const std::string list = dltest::line("a.txt", "A");
    const Case cases[] = {
        {"the retry succeeds", "?r=1", {HttpReply::text(404, ""), HttpReply::text(200, list)}, ICBGR_DONE,
         "/games/g1/files.dat?r=1"},
        {"the retry fails too", "", {HttpReply::text(404, "")}, ICBGR_ERROR, "/games/g1/files.dat123"},
    };
    dltest::writeFile(writable() + "g1/a.txt", "A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::HttpTestServer server;
        server.onSequence("/games/g1/files.dat", c.replies);
        RecordingResourceLayer* layer = addLayer();
        layer->setGetingInfo(server.url("/games"), "g1", false, 0, "", 100);
        layer->setExMode(true, c.text);
        layer->BeginGetting();
        ASSERT_TRUE(finished(layer));
        ASSERT_EQ(1u, layer->states.size()) << "the first failure is not reported";
        EXPECT_EQ(c.finalType, layer->states[0].type);
        ASSERT_EQ(2u, server.requestCount());
        EXPECT_EQ("/games/g1/files.dat", server.requests()[0].target);
        EXPECT_EQ(c.retryTarget, server.requests()[1].target);
        EXPECT_FALSE(layer->IsRetried());
        EXPECT_FALSE(layer->IsBusy());
        layer->removeFromParent();
    }
}

TEST_F(GetResourceLayerBaseTest, OnePassForTwoStartsInOneFrameAndNoneWithoutRetryMode)
{
    resources.on("/games/g1/files.dat", HttpReply::text(404, ""));
    RecordingResourceLayer* layer = addLayer();
    layer->setGetingInfo(resources.url("/games"), "g1", false, 0, "", 100);
    layer->setExMode(false, "");
    layer->BeginGetting();
    layer->BeginGetting();
    ASSERT_TRUE(finished(layer));
    host.step(10);
    EXPECT_EQ(1u, resources.requestCount());
    ASSERT_EQ(1u, layer->states.size());
    EXPECT_EQ(ICBGR_ERROR, layer->states[0].type);
    EXPECT_EQ(DownloadError::EngineTransfer, layer->states[0].value);
}

TEST_F(GetResourceLayerBaseTest, FoldersThatClimbOutOfTheLocalRootAreRefused)
{
    for (const char* folder : {"../outside", "/abs"}) {
        SCOPED_TRACE(folder);
        RecordingResourceLayer* layer = addLayer();
        layer->setGetingInfo(resources.url("/games"), folder, false, 0, "", 100);
        layer->setExMode(false, "");
        layer->BeginGetting();
        ASSERT_TRUE(finished(layer));
        ASSERT_EQ(1u, layer->states.size());
        EXPECT_EQ(ICBGR_ERROR, layer->states[0].type);
        EXPECT_EQ(DownloadError::ListFile, layer->states[0].value);
        layer->removeFromParent();
    }
    EXPECT_EQ(0u, resources.requestCount());
}

TEST_F(GetResourceLayerBaseTest, PackageModeCompletesWithoutNetwork)
{
    RecordingResourceLayer* layer = new RecordingResourceLayer();
    layer->setIOSPackage(true);
    scene()->addChild(layer);
    layer->setIOSPackage(false);
    layer->setGetingInfo(resources.url("/games"), "g1", false, 0, "", 100);
    layer->BeginGetting();
    ASSERT_TRUE(finished(layer));
    ASSERT_EQ(1u, layer->states.size());
    EXPECT_EQ(ICBGR_DONE, layer->states[0].type);
    EXPECT_EQ("", layer->states[0].name);
    EXPECT_EQ(0u, resources.requestCount());
}

TEST_F(GetResourceLayerBaseTest, SubFoldersAreListedDepthFirstDownToTheDepth)
{
    for (const char* folder : {"a/x/deep", "a/y", "b"})
        dltest::writeFile(writable() + "root/" + folder + "/f.txt", "f");
    dltest::writeFile(writable() + "root/file.txt", "f");
    const std::string root = writable() + "root";
    std::vector<std::string> out;
    GetResourceLayerBase::GetFolderAllFilesWithSub(root, out, 2);
    EXPECT_EQ((std::vector<std::string>{root + "/a", root + "/a/x", root + "/a/y", root + "/b"}), out);
    out.clear();
    GetResourceLayerBase::GetFolderAllFilesWithSub(root, out, 0);
    EXPECT_TRUE(out.empty());
}

} // namespace
