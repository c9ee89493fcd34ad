// The app's own flows, driven through the headless host as its tests drive it (frames stepped as
// fast as they go, a fresh writable folder for every run, the loopback web API back end):
// - start-up to the login screen shown: wall and CPU time, frames, peak memory;
// - a guest login to the lobby shown, against the back end with 50 ms added to every web answer,
//   against its critical path: the same run without the delay plus 50 ms for every answer given
//   by then (the requests go through the one web worker, one after another);
// - every screen: the lobby and an offline Vudu classic match as the host plays them, a match or
//   round of each online game against the scripted servers of the tests, Klondike and TriPeaks,
//   and the lobby with each of its big windows open. For each: the cost of a frame against the
//   frame step of a tree of as many nodes as the frame visits (the engine's own bound; the
//   fastest run's frame against the fastest run's tree), the allocations a steady frame makes on
//   the main thread and the peak memory. A socket's read step
//   waits up to 100 us in its poll when nothing has come: a poll that runs out of time is that idle
//   wait, printed apart and left out of the frame's cost against its tree.
// Every run checks what it reached (the screen, the requests answered, the round played) and runs
// in a process of its own; a failed check fails the program instead of printing a figure.
// Medians of --runs=N (default 5), the screens interleaved; --only=NAME,... measures only the
// screens of those names (or whose names hold the word; the start-up and login figures then stay out);
// --frames=N measures N steady frames of each screen (240).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HostOptions.h"
#include "app/HostRunner.h"
#include "bench/app_flows/Measure.h"
#include "bench/app_flows/Screens.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "framework/BaseFunc.h"
#include "net/NetWebServices.h"
#include "net/TKFileDowndloader.h"
#include "support/Host.h"
#include "support/TempDir.h"
#include "support/WebApiBackEnd.h"
#include "tests/login/LoginFixture.h"

namespace {

using appflows::fail;
using appflows::Figures;
using appflows::inChild;
using appflows::median;
using appflows::Screen;
using eng::test::WebApiBackEnd;
using Clock = std::chrono::steady_clock;

constexpr int kDelayMs = 50;
int g_runs = 5;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto of = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return of(usage.ru_utime) + of(usage.ru_stime);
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
    double wall = 0, cpu = 0, frames = 0, peak = 0;
};

StartUp startUpRun()
{
    const HostRun run = runHost({"--stop-at-login"});
    expectReached(run, "stopped at the login screen", "LoginLayer");
    return {run.wall, run.cpu, static_cast<double>(run.frames), appflows::peakMegabytes()};
}

// ---- guest login with a slow network -------------------------------------------------------

struct GuestRun {
    double toLobby = 0; // seconds from the start to the frame that showed the lobby
    double answers = 0; // web API and tracking requests received by then
};

void expectGuestRequests(const WebApiBackEnd& backEnd)
{
    const std::vector<WebApiBackEnd::Request> requests = backEnd.requests();
    const std::vector<int> way = {1, 2, 3, 4, 6};
    if (requests.size() < way.size())
        fail("the login asked the back end " + std::to_string(requests.size()) + " times");
    for (std::size_t i = 0; i < way.size(); ++i) {
        if (requests[i].msgType != way[i] || !requests[i].packetOk)
            fail("request " + std::to_string(i) + " of the login was message " + std::to_string(requests[i].msgType));
    }
}

GuestRun guestLogin(int delayMs)
{
    WebApiBackEnd backEnd(backEndKeys());
    answerGuestLogin(backEnd);
    backEnd.setAnswerDelay(std::chrono::milliseconds(delayMs));
    GuestRun guest;
    const auto start = Clock::now();
    bool inLobby = false;
    const HostRun run = runHost({"--backend", backEnd.apiUrl(), "--tracking", backEnd.trackingUrl()},
                                [&](const HostRunner& runner, long) {
        const auto& screens = runner.play().screens();
        const bool shown = !screens.empty() && screens.back() == HostPlay::kLobbyLayerName;
        if (shown && !inLobby) {
            guest.toLobby = seconds(start);
            guest.answers = static_cast<double>(backEnd.requests().size() + backEnd.trackingRequests().size());
        }
        inLobby = shown;
    });
    expectReached(run, "logged in; the lobby is shown", HostPlay::kLobbyLayerName);
    expectGuestRequests(backEnd);
    return guest;
}

struct Login {
    double plain = 0, delayed = 0, answers = 0;
    double bound() const { return plain + answers * kDelayMs / 1000.0; }
};

// ---- the screens ----------------------------------------------------------------------------

std::vector<Screen> allScreens()
{
    std::vector<Screen> screens = appflows::lobbyScreens();
    const std::vector<Screen> games = {appflows::vuduClassicScreen(),
                                   appflows::vuduPlusScreen(),
                                   appflows::ludoScreen(),
                                   appflows::congklakScreen(),
                                   appflows::snakesScreen(),
                                   appflows::battleShipScreen(),
                                   appflows::crashScreen(),
                                   appflows::luckyFootballScreen(),
                                   appflows::baccaVuduScreen(),
                                   appflows::klondikeScreen(),
                                   appflows::tripeaksScreen()};
    screens.insert(screens.end(), games.begin(), games.end());
    return screens;
}

// ---- the report ----------------------------------------------------------------------------

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct ScreenResult {
    std::string name;
    std::vector<Figures> runs;
    double of(double Figures::*field) const
    {
        std::vector<double> values;
        for (const Figures& f : runs)
            values.push_back(f.*field);
        return median(values);
    }
    double fastest(double Figures::*field) const
    {
        double best = HUGE_VAL;
        for (const Figures& f : runs)
            best = std::min(best, f.*field);
        return best;
    }
    // The fastest run's frame (less its sockets' idle polls) against the fastest run's tree.
    // The machine runs in slow phases of up to twice the time, seconds long, that take the
    // frame or the tree of one run and not the other: the time they add is noise, never cost.
    double ratio() const { return fastest(&Figures::workPerFrame) / fastest(&Figures::tree); }
};

void printFigure(const std::string& what, const std::string& value)
{
    std::printf("  %-62s %s\n", what.c_str(), value.c_str());
}

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void printScreens(const std::vector<ScreenResult>& results)
{
    std::printf("screens (a frame less its sockets' idle polls, the frame as run, the nodes it visits, the frame "
                "step's tree of that size; medians, then the fastest run's frame and tree):\n");
    for (const ScreenResult& r : results)
        std::printf("  %-30s %6.1f us per frame (as run %6.1f, CPU %6.1f), %5.0f nodes; tree %5.1f us (CPU %5.1f); "
                    "fastest %5.2f / %5.2f us\n",
                    r.name.c_str(), r.of(&Figures::workPerFrame) * 1e6, r.of(&Figures::perFrame) * 1e6,
                    r.of(&Figures::cpuPerFrame) * 1e6, r.of(&Figures::nodes), r.of(&Figures::tree) * 1e6,
                    r.of(&Figures::cpuTree) * 1e6, r.fastest(&Figures::workPerFrame) * 1e6,
                    r.fastest(&Figures::tree) * 1e6);
    std::printf("figures:\n");
    int met = 0, goals = 0;
    for (const ScreenResult& r : results) {
        const double ratio = r.ratio();
        const double allocations = r.of(&Figures::allocations);
        printFigure(r.name + " frame / tree", fixed(ratio, 2) + " (goal <= 1.3, at most 1.5)");
        printFigure(r.name + " allocations per frame", fixed(allocations, 2) + " (goal 0)");
        printFigure(r.name + " peak memory", fixed(r.of(&Figures::peakMb), 0) + " MB");
        met += (ratio <= 1.3) + (allocations == 0);
        goals += 2;
    }
    std::printf("goals met: %d of %d\n", met, goals);
}

// A word names a screen by its whole name, or else every screen whose name holds it.
bool wanted(const std::string& name, const std::vector<std::string>& only, const std::vector<Screen>& all)
{
    if (only.empty())
        return true;
    for (const std::string& word : only) {
        const bool whole = std::any_of(all.begin(), all.end(), [&word](const Screen& s) { return s.name == word; });
        if (whole ? name == word : name.find(word) != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> splitList(const char* list)
{
    std::vector<std::string> words;
    std::stringstream in(list);
    std::string word;
    while (std::getline(in, word, ','))
        if (!word.empty())
            words.push_back(word);
    return words;
}

void measureStartAndLogin()
{
    std::vector<double> wall, cpu, frames, peak, plain, delayed, answers;
    for (int i = 0; i < g_runs; ++i) {
        const StartUp run = inChild<StartUp>("the start-up", startUpRun);
        wall.push_back(run.wall);
        cpu.push_back(run.cpu);
        frames.push_back(run.frames);
        peak.push_back(run.peak);
        const GuestRun fast = inChild<GuestRun>("the guest login", [] { return guestLogin(0); });
        const GuestRun slow = inChild<GuestRun>("the slow guest login", [] { return guestLogin(kDelayMs); });
        plain.push_back(fast.toLobby);
        delayed.push_back(slow.toLobby);
        answers.push_back(slow.answers);
    }
    const Login login{median(plain), median(delayed), median(answers)};
    std::printf("start-up to the login screen shown: %.3f s wall, %.3f s CPU, %.0f frames, peak memory %.0f MB\n",
                median(wall), median(cpu), median(frames), median(peak));
    std::printf("guest login to the lobby shown, %d ms added to every answer: %.3f s; without the"
                " delay %.3f s; %.0f answers, critical path %.3f s\n",
                kDelayMs, login.delayed, login.plain, login.answers, login.bound());
    printFigure("guest login with 50 ms answers / its critical path",
                fixed(login.delayed / login.bound(), 2) + " (goal <= 1.10)");
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            g_runs = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--frames=", 9) == 0)
            appflows::g_steadyFrames = std::max(60, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--only=", 7) == 0)
            only = splitList(argv[i] + 7);
    }
    eng::setConsoleLogEnabled(std::getenv("APP_FLOWS_LOG") != nullptr); // the app's log, for a failed run
    std::printf("medians of %d runs each; load average %s\n", g_runs, loadAverage().c_str());
    std::fflush(stdout);
    if (only.empty())
        measureStartAndLogin();

    std::vector<ScreenResult> results;
    std::vector<Screen> screens;
    const std::vector<Screen> all = allScreens();
    for (const Screen& screen : all) {
        if (wanted(screen.name, only, all)) {
            screens.push_back(screen);
            results.push_back({screen.name, {}});
        }
    }
    for (int run = 0; run < g_runs; ++run)
        for (std::size_t i = 0; i < screens.size(); ++i)
            results[i].runs.push_back(appflows::measureScreen(screens[i]));
    printScreens(results);
    std::printf("load average at the end %s\n", loadAverage().c_str());
    return 0;
}
