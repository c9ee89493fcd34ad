// The app's own flows, driven through the headless host as its tests drive it (frames stepped as
// fast as they go, a fresh writable folder for every run, the loopback web API back end):
// - start-up to the login screen shown: wall and CPU time, frames, peak memory;
// - a guest login to the lobby shown, against the back end with 50 ms added to every web answer,
//   against its critical path: the same run without the delay plus 50 ms for every answer given
//   by then (the requests go through the one web worker, one after another);
// - cost per frame with the lobby on screen and during an offline Vudu classic match, against the
//   frame step of a tree of as many nodes as the frame visits (the engine's own bound).
// Every run checks what it reached (the screen, the requests answered, the match played); a
// failed check fails the program instead of printing a time. Medians of --runs=N (default 5).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/HostOptions.h"
#include "app/HostRunner.h"
#include "bench/FrameTree.h"
#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "engine/ui/Widget.h"
#include "framework/BaseFunc.h"
#include "net/NetWebServices.h"
#include "net/TKFileDowndloader.h"
#include "support/Host.h"
#include "support/TempDir.h"
#include "support/WebApiBackEnd.h"
#include "tests/login/LoginFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using Clock = std::chrono::steady_clock;

constexpr int kDelayMs = 50;
constexpr int kTreeFrames = 300;
const char kMatchScreen[] = "DevaDariviz_SingleGameLayer";
int g_runs = 5;

[[noreturn]] void fail(const std::string& why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "app_flows: FAILED: %s\n", why.c_str());
    std::_Exit(1);
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto of = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return of(usage.ru_utime) + of(usage.ru_stime);
}

double peakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Nodes a frame visits, as the frame step's tree has them: the visible ones, with the renderers
// that widgets keep beside their children.
long nodeCount(eng::Node* node)
{
    if (!node->isVisible())
        return 0;
    long count = 1;
    for (eng::Node* child : node->getChildren())
        count += nodeCount(child);
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node)) {
        for (eng::Node* renderer : widget->getProtectedChildren())
            count += nodeCount(renderer);
    }
    return count;
}

WebApiBackEnd::Keys backEndKeys()
{
    WebApiBackEnd::Keys keys;
    keys.signSecret = BaseFunc::getSecretKey();
    NetWebKeys::Text("web_client", "sign_constant", keys.packetConstant);
    return keys;
}

// A guest's way in: configuration, activation, no update, the login and the player record.
void answerGuestLogin(WebApiBackEnd& backEnd)
{
    backEnd.answer(1, logintest::ConfReply({0, 1, 2, 3, 4, 5}));
    backEnd.answerResult(2, 0);
    backEnd.answer(3, logintest::VersionReply(0));
    backEnd.answer(4, logintest::LoginReplyBytes(4, 321, "tok-321", "acc-321"));
    backEnd.answer(6, logintest::PlayerRecord());
}

struct HostRun {
    double wall = 0;
    double cpu = 0;
    long frames = 0;
    int code = -1;
    std::string outcome;
    std::vector<std::string> screens;
};

// One run of the host in a fresh writable folder; `observe` sees every frame.
HostRun runHost(const std::vector<std::string>& extra,
                const std::function<void(const HostRunner&, long)>& observe = nullptr)
{
    eng::test::TempDir temp;
    std::vector<std::string> args = {"--res", eng::test::Host::resDir(), "--writable", temp.file("w")};
    args.insert(args.end(), extra.begin(), extra.end());
    HostOptions options;
    if (options.parse(args, [](const char*) -> const char* { return nullptr; }) != HostOptions::Result::Run)
        fail("the host refused its options: " + options.error());
    HostRun run;
    {
        HostRunner runner(options);
        if (observe)
            runner.setFrameObserver([&runner, &observe](long frames) { observe(runner, frames); });
        const double cpu = cpuSeconds();
        const auto start = Clock::now();
        run.code = runner.run();
        run.wall = seconds(start);
        run.cpu = cpuSeconds() - cpu;
        run.frames = runner.framesRun();
        run.outcome = runner.play().outcome();
        run.screens = runner.play().screens();
    }
    TKFileDowndloader::destroyInstance();
    eng::Settings::destroyInstance();
    eng::Files::destroyInstance();
    return run;
}

void expectReached(const HostRun& run, const std::string& outcome, const std::string& lastScreen)
{
    if (run.code != 0 || run.outcome != outcome)
        fail("the run ended with " + std::to_string(run.code) + ", \"" + run.outcome + "\", not \"" + outcome + "\"");
    if (run.screens.empty() || run.screens.back() != lastScreen)
        fail("the run did not end on " + lastScreen);
}

// ---- start-up to the login screen ----------------------------------------------------------

struct StartUp {
    double wall = 0, cpu = 0, frames = 0;
};

StartUp measureStartUp()
{
    std::vector<double> wall, cpu, frames;
    for (int i = 0; i < g_runs; ++i) {
        const HostRun run = runHost({"--stop-at-login"});
        expectReached(run, "stopped at the login screen", "LoginLayer");
        wall.push_back(run.wall);
        cpu.push_back(run.cpu);
        frames.push_back(static_cast<double>(run.frames));
    }
    return {median(wall), median(cpu), median(frames)};
}

// ---- guest login with a slow network -------------------------------------------------------

struct Login {
    double plain = 0, delayed = 0, answers = 0;
    double bound() const { return plain + answers * kDelayMs / 1000.0; }
};

// Seconds per frame with the lobby on screen (median) and the lobby's node count.
struct LobbyFrames {
    double perFrame = 0, nodes = 0;
};

struct GuestRun {
    double toLobby = 0;      // seconds from the start to the frame that showed the lobby
    std::size_t answers = 0; // web API and tracking requests received by then
    LobbyFrames lobby;
};

bool lobbyShown(const HostRunner& runner)
{
    const auto& screens = runner.play().screens();
    return !screens.empty() && screens.back() == HostPlay::kLobbyLayerName;
}

// One guest login that ends once the lobby has been on screen for a while.
GuestRun guestLogin(int delayMs)
{
    WebApiBackEnd backEnd(backEndKeys());
    answerGuestLogin(backEnd);
    backEnd.setAnswerDelay(std::chrono::milliseconds(delayMs));
    GuestRun guest;
    const auto start = Clock::now();
    Clock::time_point last = start;
    bool inLobby = false;
    std::vector<double> frames, counts;
    const HostRun run = runHost({"--backend", backEnd.apiUrl(), "--tracking", backEnd.trackingUrl()},
                                [&](const HostRunner& runner, long frame) {
        const Clock::time_point now = Clock::now();
        const bool shown = lobbyShown(runner);
        if (shown && !inLobby) {
            guest.toLobby = std::chrono::duration<double>(now - start).count();
            guest.answers = backEnd.requests().size() + backEnd.trackingRequests().size();
        } else if (shown) {
            frames.push_back(std::chrono::duration<double>(now - last).count());
        }
        inLobby = shown;
        if (shown && frame % 30 == 0)
            counts.push_back(static_cast<double>(nodeCount(eng::Director::getInstance()->getRunningScene())));
        last = Clock::now(); // the looks are not part of a frame
    });
    expectReached(run, "logged in; the lobby is shown", HostPlay::kLobbyLayerName);
    if (frames.size() < 60 || counts.empty())
        fail("the lobby was on screen for " + std::to_string(frames.size()) + " frames only");
    guest.lobby = {median(frames), median(counts)};
    const std::vector<WebApiBackEnd::Request> requests = backEnd.requests();
    const std::vector<int> way = {1, 2, 3, 4, 6};
    if (requests.size() < way.size())
        fail("the login asked the back end " + std::to_string(requests.size()) + " times");
    for (std::size_t i = 0; i < way.size(); ++i) {
        if (requests[i].msgType != way[i] || !requests[i].packetOk)
            fail("request " + std::to_string(i) + " of the login was message " + std::to_string(requests[i].msgType));
    }
    return guest;
}

Login measureLogin(LobbyFrames& lobby)
{
    std::vector<double> plain, delayed, answers, perFrame, nodes;
    for (int i = 0; i < g_runs; ++i) {
        const GuestRun fast = guestLogin(0);
        const GuestRun slow = guestLogin(kDelayMs);
        plain.push_back(fast.toLobby);
        delayed.push_back(slow.toLobby);
        answers.push_back(static_cast<double>(slow.answers));
        perFrame.push_back(fast.lobby.perFrame);
        nodes.push_back(fast.lobby.nodes);
    }
    lobby = {median(perFrame), median(nodes)};
    return {median(plain), median(delayed), median(answers)};
}

// ---- frames of a Vudu classic match --------------------------------------------------------

struct Match {
    double perFrame = 0;  // seconds
    double nodes = 0;     // in the scene during the match
    double treeFrame = 0; // seconds per frame of the frame step's tree of that size
};

// Seconds per frame of the match (between the frames it shows the table) and its node count.
void matchFrames(double& perFrame, double& nodes)
{
    std::vector<double> frames;
    std::vector<double> counts;
    Clock::time_point last = Clock::now();
    bool inMatch = false;
    const HostRun run = runHost({}, [&](const HostRunner& runner, long frame) {
        const Clock::time_point now = Clock::now();
        const auto& screens = runner.play().screens();
        const bool matchShown = !screens.empty() && screens.back() == kMatchScreen;
        if (matchShown && inMatch)
            frames.push_back(std::chrono::duration<double>(now - last).count());
        inMatch = matchShown;
        if (matchShown && frame % 30 == 0)
            counts.push_back(static_cast<double>(nodeCount(eng::Director::getInstance()->getRunningScene())));
        last = Clock::now(); // the counting is not part of a frame
    });
    expectReached(run, "the offline match ended on its result screen", HostPlay::kResultLayerName);
    if (frames.size() < 60 || counts.empty())
        fail("the match showed its table for " + std::to_string(frames.size()) + " frames only");
    perFrame = median(frames);
    nodes = median(counts);
}

// Seconds per frame of the frame step's tree of `nodes` nodes (median frame).
double treeFrame(int nodes)
{
    eng::Clock::getInstance().reset();
    frametree::CountedNode::s_draws = 0;
    const frametree::Tree tree = frametree::buildTree(nodes); // its callbacks count into it
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop(frametree::kDt);
    std::vector<double> frames;
    for (int i = 0; i < kTreeFrames; ++i) {
        const auto start = Clock::now();
        director->mainLoop(frametree::kDt);
        frames.push_back(seconds(start));
    }
    if (frametree::CountedNode::s_draws < static_cast<long long>(nodes) * kTreeFrames)
        fail("the frame step's tree was not drawn every frame");
    eng::Director::destroyInstance();
    eng::AutoreleasePool::getInstance().clear();
    return median(frames);
}

Match measureMatch()
{
    std::vector<double> perFrame, nodes, tree;
    for (int i = 0; i < g_runs; ++i) {
        double frame = 0, count = 0;
        matchFrames(frame, count);
        perFrame.push_back(frame);
        nodes.push_back(count);
        tree.push_back(treeFrame(static_cast<int>(count)));
    }
    return {median(perFrame), median(nodes), median(tree)};
}

void printRatio(const char* what, double ratio, const char* goal)
{
    std::printf("  %-52s %.2f (goal %s)\n", what, ratio, goal);
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            g_runs = std::max(1, std::atoi(argv[i] + 7));
    }
    eng::setConsoleLogEnabled(false);
    // Peak memory is read first: the start-up runs come before anything else.
    const StartUp startUp = measureStartUp();
    const double startUpPeak = peakMegabytes();
    LobbyFrames lobby;
    const Login login = measureLogin(lobby);
    const double lobbyTree = median({treeFrame(static_cast<int>(lobby.nodes)), treeFrame(static_cast<int>(lobby.nodes)),
                                     treeFrame(static_cast<int>(lobby.nodes))});
    const Match match = measureMatch();
    std::fflush(stdout);

    std::printf("medians of %d runs each:\n", g_runs);
    std::printf("start-up to the login screen shown: %.3f s wall, %.3f s CPU, %.0f frames, peak memory %.0f MB\n",
                startUp.wall, startUp.cpu, startUp.frames, startUpPeak);
    std::printf("guest login to the lobby shown, %d ms added to every answer: %.3f s; without the"
                " delay %.3f s; %.0f answers, critical path %.3f s\n",
                kDelayMs, login.delayed, login.plain, login.answers, login.bound());
    std::printf("lobby on screen: %.1f us per frame with %.0f nodes visited; the frame step's tree of that"
                " size: %.1f us per frame\n",
                lobby.perFrame * 1e6, lobby.nodes, lobbyTree * 1e6);
    std::printf("offline Vudu classic match: %.1f us per frame with %.0f nodes visited; the frame step's tree"
                " of that size: %.1f us per frame\n",
                match.perFrame * 1e6, match.nodes, match.treeFrame * 1e6);
    std::printf("ratios:\n");
    printRatio("guest login with 50 ms answers / its critical path", login.delayed / login.bound(), "<= 1.10");
    printRatio("frame with the lobby on screen / tree of its size", lobby.perFrame / lobbyTree, "<= 1.50");
    printRatio("frame during a Vudu classic match / tree of its size", match.perFrame / match.treeFrame, "<= 1.50");
    return 0;
}
