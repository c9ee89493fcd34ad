#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace interop {

// Path of an installed program: PATH first, then the sbin folders; "" when missing.
std::string findProgram(const std::string& name);
// "" when the program is installed, else why not.
std::string missingProgram(const std::string& name);
// CI sets RAVENMOOR_REQUIRE_INTEROP=1: a missing peer is then a failure, not a skip.
bool interopRequired();

// Skips the test (or fails it when interop is required) when `reason` is not empty.
#define INTEROP_NEED(reason)                                                                        \
    do {                                                                                            \
        const std::string interopWhy_ = (reason);                                                   \
        if (!interopWhy_.empty()) {                                                                 \
            if (::interop::interopRequired())                                                       \
                FAIL() << interopWhy_ << " (RAVENMOOR_REQUIRE_INTEROP=1)";                          \
            GTEST_SKIP() << interopWhy_ << " (scripts/setup.sh installs the peers)";                      \
        }                                                                                           \
    } while (0)

// Polls `done` every few milliseconds until it holds or `seconds` pass (another process's
// progress, which no clock of ours drives); its last answer.
bool pollUntil(double seconds, const std::function<bool()>& done);

// Runs a program to its end in `folder` (its input from the file `input`, "" for none), its
// output into `logFile`: the exit status, or -1.
int runProgram(const std::vector<std::string>& command, const std::string& folder, const std::string& logFile,
               const std::string& input = "");

// One server program in the background, in its own process group. stop() (or the destructor)
// ends it with SIGTERM, then SIGKILL after a deadline.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the command with its output into `logFile` and waits until every port accepts on
    // 127.0.0.1. False when it exits first or the deadline passes (then it is stopped).
    bool start(const std::vector<std::string>& command, const std::vector<uint16_t>& ports,
               const std::string& logFile, double seconds = 10.0);
    void stop();
    bool isRunning();

private:
    bool waitListening(const std::vector<uint16_t>& ports, double seconds);
    pid_t m_pid = -1;
};

// A server started on fresh loopback ports with a generated configuration in its own
// temporary folder. A port that another process takes between choosing it and the server
// binding it costs one more try with new ports.
class ServedProgram {
public:
    // What the server runs with for these ports: its command line (configuration files are
    // written by the callback into folder()).
    using Launch = std::function<std::vector<std::string>(const std::vector<uint16_t>& ports)>;

    virtual ~ServedProgram() = default;

    const std::string& folder() const { return m_dir.path(); }
    uint16_t port(std::size_t index = 0) const { return m_ports.at(index); }
    // The server's own output (for failure messages).
    std::string output() const;
    void stop() { m_process.stop(); }

protected:
    bool launch(std::size_t portCount, const Launch& command);

private:
    eng::test::TempDir m_dir;
    ServerProcess m_process;
    std::vector<uint16_t> m_ports;
};

// User and group names of this process, for servers that switch to a user when run as root.
std::string currentUserName();
std::string currentGroupName();

} // namespace interop
