#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "scene/VexaDownloadFile.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "tests/scene/SceneDownloadSupport.h"

using eng::test::HttpReply;
using namespace scenetest;

namespace {

class VexaDownloadFileTest : public ::testing::Test {
protected:
    eng::test::Host host;
    eng::test::HttpTestServer server;
    EndLayer* layer = nullptr;

    void SetUp() override
    {
        VexaDownloadFile::destroyInstance();
        layer = new EndLayer();
        writeText(folder() + ".keep", "");
    }
    void TearDown() override
    {
        VexaDownloadFile::destroyInstance();
        layer->release();
    }

    std::string folder() const { return host.writablePath() + "q/"; }

    VexaDownloadFileParam* param(const std::string& path, const std::string& name, uint8_t mode,
                                 TKGameLayer* target, const std::string& dir = "")
    {
        auto* p = new VexaDownloadFileParam();
        p->m_strFileUrl = path.empty() ? std::string() : server.url(path);
        std::snprintf(p->m_szFileName, sizeof(p->m_szFileName), "%s", name.c_str());
        std::snprintf(p->m_szLocalDir, sizeof(p->m_szLocalDir), "%s", dir.c_str());
        p->m_cDownMode = mode;
        p->m_pCallbackLayer = target;
        return p;
    }

    bool idle() const { return VexaDownloadFile::vc_DownloadFileParams.empty(); }
};

TEST_F(VexaDownloadFileTest, AddedBeforeTheInstanceExistsIsStartedAndReported)
{
    server.on("/a.png", HttpReply::text(200, "picture"));
    VexaDownloadFile::AddDownload(param("/a.png", "a.png", 1, layer, folder()));
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    const std::vector<std::string> expected = {"done a.png 1 1"};
    EXPECT_EQ(expected, layer->events);
    EXPECT_EQ("picture", readText(folder() + "a.png"));
    EXPECT_FALSE(VexaDownloadFile::shareDownloadFile()->m_bDownloading);
}

TEST_F(VexaDownloadFileTest, ModesDecideBetweenTheFileThereARequestAndARefusal)
{
    writeText(folder() + "have.png", "old");
    server.on("/have.png", HttpReply::text(200, "new"));
    server.on("/miss.png", HttpReply::text(200, "fetched"));
    VexaDownloadFile::AddDownload(param("/have.png", "have.png", 0, layer, folder()));
    VexaDownloadFile::AddDownload(param("/have.png", "have.png", 0, nullptr, folder()));
    VexaDownloadFile::AddDownload(param("/have.png", "have.png", 255, layer, folder()));
    VexaDownloadFile::AddDownload(param("/miss.png", "miss.png", 7, layer, folder()));
    VexaDownloadFile::AddDownload(param("/have.png", "have.png", 1, layer, folder()));
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));

    const std::vector<std::string> expected = {"done have.png 1 1", "error have.png 0", "done miss.png 1 1",
                                               "done have.png 1 1"};
    EXPECT_EQ(expected, layer->events);
    const std::vector<std::string> paths = {"/miss.png", "/have.png"};
    EXPECT_EQ(paths, targets(server));
    EXPECT_EQ("new", readText(folder() + "have.png")) << "mode 1 downloads again and overwrites";
    EXPECT_EQ("fetched", readText(folder() + "miss.png"));
}

TEST_F(VexaDownloadFileTest, FailedStatusOrAMissingFolderLeavesTheLocalFileAsItWas)
{
    writeText(folder() + "kept.png", "kept");
    VexaDownloadFile::AddDownload(param("/kept.png", "kept.png", 1, layer, folder()));
    VexaDownloadFile::AddDownload(param("/none.png", "none.png", 1, layer, folder()));
    server.on("/there.png", HttpReply::text(200, "there"));
    VexaDownloadFile::AddDownload(param("/there.png", "there.png", 1, layer, folder() + "missing/"));
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    const std::vector<std::string> expected = {"error kept.png 0", "error none.png 0", "error there.png 0"};
    EXPECT_EQ(expected, layer->events);
    EXPECT_EQ("kept", readText(folder() + "kept.png"));
    EXPECT_FALSE(fileExists(folder() + "none.png"));
}

TEST_F(VexaDownloadFileTest, IdenticalRecordsAreBothDownloadedAndIfRepeatFileSeesThem)
{
    server.on("/twice.png", HttpReply::text(200, "bytes"));
    VexaDownloadFileParam* probe = param("/twice.png", "twice.png", 1, layer, folder());
    EXPECT_FALSE(VexaDownloadFile::IfRepeatFile(probe));
    VexaDownloadFile::AddDownload(param("/twice.png", "twice.png", 1, layer, folder()));
    VexaDownloadFile::AddDownload(param("/twice.png", "twice.png", 1, layer, folder()));
    EXPECT_TRUE(VexaDownloadFile::IfRepeatFile(probe));
    std::snprintf(probe->m_szLocalDir, sizeof(probe->m_szLocalDir), "%s", "elsewhere/");
    EXPECT_FALSE(VexaDownloadFile::IfRepeatFile(probe));
    delete probe;
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_EQ(2u, layer->events.size());
    EXPECT_EQ(2u, server.requestCount());
}

TEST_F(VexaDownloadFileTest, EmptyFolderMeansTheWritablePath)
{
    server.on("/w.png", HttpReply::text(200, "w"));
    VexaDownloadFile::AddDownload(param("/w.png", "w.png", 1, layer));
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_EQ("w", readText(eng::Files::getInstance()->getWritablePath() + "w.png"));
}

TEST_F(VexaDownloadFileTest, RecordWithoutAddressEndsAsAFailureAndTheNextOneRuns)
{
    server.on("/next.png", HttpReply::text(200, "n"));
    VexaDownloadFile::AddDownload(nullptr);
    VexaDownloadFile::AddDownload(param("", "empty.png", 1, layer, folder()));
    VexaDownloadFile::AddDownload(param("/next.png", "next.png", 1, layer, folder()));
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    const std::vector<std::string> expected = {"error empty.png 0", "done next.png 1 1"};
    EXPECT_EQ(expected, layer->events);
    char path[] = "x";
    EXPECT_EQ(-1, VexaDownloadFile::shareDownloadFile()->doHttpRequest(nullptr, path));
}

TEST_F(VexaDownloadFileTest, DownloadQueuedFromInsideACallbackWaitsForTheFinishedOne)
{
    writeText(folder() + "cached.png", "c");
    server.on("/one.png", HttpReply::text(200, "1"));
    server.on("/two.png", HttpReply::text(200, "2"));
    layer->onEvent = [&](const std::string& event) {
        if (event == "done one.png 1 1") {
            EXPECT_TRUE(VexaDownloadFile::shareDownloadFile()->m_bDownloading);
            VexaDownloadFile::AddDownload(param("/two.png", "two.png", 1, layer, folder()));
        }
        if (event == "done cached.png 1 1")
            VexaDownloadFile::AddDownload(param("/one.png", "one.png", 1, layer, folder()));
    };
    VexaDownloadFile::AddDownload(param("/cached.png", "cached.png", 0, layer, folder()));
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    const std::vector<std::string> expected = {"done cached.png 1 1", "done one.png 1 1", "done two.png 1 1"};
    EXPECT_EQ(expected, layer->events);
}

TEST_F(VexaDownloadFileTest, LayerThatLeftIsNotTold)
{
    HttpReply slow = HttpReply::text(200, "s");
    slow.gate = "slow";
    server.on("/slow.png", slow);
    VexaDownloadFile::AddDownload(param("/slow.png", "slow.png", 1, layer, folder()));
    VexaDownloadFile::AsyncTKGameLayerDestory(layer);
    server.release("slow");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_TRUE(layer->events.empty());
    EXPECT_EQ("s", readText(folder() + "slow.png"));
}

} // namespace
