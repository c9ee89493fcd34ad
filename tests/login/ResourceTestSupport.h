#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend/HttpMgr.h"
#include "engine/files/Files.h"
#include "login/GetResourceLayerBase.h"
#include "login/LobbyGameResourceLayer.h"
#include "login/LoginResourceRegistration.h"
#include "login/SilentGetResource.h"
#include "net/DownloadNode.h"
#include "support/HttpTestServer.h"
#include "tests/lobby/LobbyWindowFixture.h"
#include "tests/net/DownloadTestSupport.h"

namespace restest {

using eng::test::HttpReply;

// A file of a served folder: its path in the folder and its bytes.
using ServedFile = std::pair<std::string, std::string>;

// The lobby on the app's scene with the login folder's download services registered and a
// loopback resource server behind HttpMgr's resource address.
class ResourceFixture : public lobbytest::LobbyWindowFixture {
protected:
    ResourceFixture()
    {
        RegisterLoginResourceServices();
        DownloadNode::ResetProgressClock();
        std::snprintf(HttpMgr::s_szHttpResUrl, sizeof HttpMgr::s_szHttpResUrl, "%s", resources.baseUrl().c_str());
    }
    ~ResourceFixture() override
    {
        SilentGetResource::destroyInstance();
        SilentLocalData::destroyInstance();
        SilentGetResource::m_iTotalTransferSeq = 0;
        GetResourceLayerBase::SetConfResourceVersion(0);
        LobbyGameResourceLayer::s_bIsDownloading = false;
        g_iUseLuaSrcType = 0;
    }

    // Serves "<folder>/files.dat" listing the files and every file under "<folder>/".
    void serveFolder(const std::string& folder, const std::vector<ServedFile>& files)
    {
        std::string list;
        for (const ServedFile& file : files) {
            list += dltest::line(file.first, file.second);
            resources.on(folder + "/" + file.first, HttpReply::text(200, file.second));
        }
        resources.on(folder + "/files.dat", HttpReply::text(200, list));
    }

    // Frames of 1/60 s (next-frame tasks and timers) with real time for the transfers between them.
    bool waitFor(const std::function<bool()>& predicate, int frames = 600)
    {
        for (int i = 0; i < frames; ++i) {
            if (predicate())
                return true;
            host.step();
            host.pumpUntil(predicate, std::chrono::milliseconds(10));
        }
        return predicate();
    }

    std::string writable() const { return host.writablePath(); }

    std::vector<std::string> requestedTargets() const
    {
        std::vector<std::string> out;
        for (const auto& request : resources.requests())
            out.push_back(request.target);
        return out;
    }

    static std::vector<std::string> searchPaths() { return eng::Files::getInstance()->getSearchPaths(); }

    eng::test::HttpTestServer resources;
};

} // namespace restest
