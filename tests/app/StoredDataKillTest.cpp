// Every kind of stored data survives a kill in the middle of a write: a helper process writes
// numbered versions in a loop and is killed at a random moment; the file then holds the last
// version it told of, or the one after it, whole.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Settings.h"
#include "support/Host.h"
#include "tools/StoredDataKinds.h"

namespace {

constexpr int kRounds = 5;
constexpr int kReportFd = 3;
constexpr int kSafetyTimeoutMs = 20000; // only a hung writer runs into it

// One stored_data_writer process and the pipe it reports its versions through.
class WriterProcess {
public:
    WriterProcess(const std::string& kind, const std::string& root, int first)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        const std::string firstText = std::to_string(first);
        std::vector<const char*> argv = {STORED_DATA_WRITER, kind.c_str(), root.c_str(), firstText.c_str(), nullptr};
        m_pid = ::fork();
        if (m_pid == 0) {
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(fds[1], kReportFd);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            ::execv(argv[0], const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        ::close(fds[1]);
        m_fd = fds[0];
    }
    ~WriterProcess()
    {
        if (m_pid > 0)
            kill();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // Until `count` versions are told; false when the writer ended before.
    bool waitForVersions(int count)
    {
        while (m_told < count) {
            if (!readSome(kSafetyTimeoutMs))
                return false;
        }
        return true;
    }

    // Kills the writer and returns the last version it told of (0: none).
    int kill()
    {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        while (readSome(kSafetyTimeoutMs)) {
        }
        return m_last;
    }

private:
    // One read of the pipe; false at its end.
    bool readSome(int timeoutMs)
    {
        pollfd waiting = {m_fd, POLLIN, 0};
        if (m_fd < 0 || ::poll(&waiting, 1, timeoutMs) <= 0)
            return false;
        char buffer[256];
        const ssize_t got = ::read(m_fd, buffer, sizeof(buffer));
        if (got <= 0)
            return false;
        m_buffer.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end = m_buffer.find('\n'); end != std::string::npos; end = m_buffer.find('\n')) {
            m_last = std::stoi(m_buffer.substr(0, end));
            ++m_told;
            m_buffer.erase(0, end + 1);
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    std::string m_buffer;
    int m_last = 0;
    int m_told = 0;
};

// A short busy wait, so the kill lands anywhere in a write.
void spin(unsigned iterations)
{
    volatile unsigned sink = 0;
    for (unsigned i = 0; i < iterations; ++i)
        sink = sink + i;
}

class StoredDataKillTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        storedkinds::forgetStores();
        eng::Settings::getInstance()->setInMemory(true);
    }

    eng::test::Host host;
};

TEST_F(StoredDataKillTest, EveryKindHoldsTheOldOrTheNewVersionWholeAfterAKill)
{
    const std::string root = host.writablePath();
    std::mt19937 random(31);
    for (const storedkinds::Kind& kind : storedkinds::kinds()) {
        SCOPED_TRACE(kind.name);
        int first = 1;
        for (int round = 0; round < kRounds; ++round) {
            WriterProcess writer(kind.name, root, first);
            ASSERT_TRUE(writer.waitForVersions(1 + static_cast<int>(random() % 4))) << "the writer ended early";
            spin(random() % 200000);
            const int last = writer.kill();

            storedkinds::useWritableFolder(root);
            const std::string found = kind.read(root);
            EXPECT_TRUE(found == kind.expected(last) || found == kind.expected(last + 1))
                << "round " << round << ": last version told " << last << ", found \"" << found.substr(0, 24)
                << "\" (" << found.size() << " bytes)";
            first = last + 2;
        }
    }
}

} // namespace
