/*
 * Gives the download tests their file helpers and two recorders that turn callbacks into lines of
 * text. A test can read the recorded lines afterwards, or set a hook to react while the download
 * is still reporting.
 */
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "framework/TKCommonFunc.h"
#include "framework/TKGameLayer.h"
#include "net/ICommonImgDownInterface.h"
#include "support/HttpTestServer.h"

namespace scenetest {

inline void writeText(const std::string& path, const std::string& data)
{
    // Runs before the stream is opened, because std::ofstream creates a file but no folders.
    CheckLocalDir(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// A file that can't be opened reads as an empty string, so use fileExists() to tell a missing file
// from an empty one.
inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline bool fileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

inline std::vector<std::string> targets(const eng::test::HttpTestServer& server)
{
    std::vector<std::string> out;
    for (const auto& request : server.requests())
        out.push_back(request.target);
    return out;
}

// Records the end of every download told through the layer's slots.
class EndLayer : public TKGameLayer {
public:
    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent;

    void CallBackDownloadFileDone(char* name, int done, int total) override
    {
        add("done " + std::string(name) + " " + std::to_string(done) + " " + std::to_string(total));
    }
    void CallBackDownloadError(char* name, int code) override
    {
        add("error " + std::string(name) + " " + std::to_string(code));
    }

private:
    void add(const std::string& event)
    {
        // Stored before the hook runs, so a hook that looks at `events` already finds this one.
        events.push_back(event);
        if (onEvent)
            onEvent(event);
    }
};

// Records every picture answer as "<result> <key> <path>".
class PictureListener : public ICommonImgDownInterface {
public:
    std::vector<std::string> answers;
    std::function<void()> onAnswer;

    void CallBackCommonImgDown(int result, std::string key, char* path) override
    {
        // A null path is written as "<null>", since building a string from a null pointer is
        // undefined.
        answers.push_back(std::to_string(result) + " " + key + " " + (path ? path : "<null>"));
        if (onAnswer)
            onAnswer();
    }
};

} // namespace scenetest
