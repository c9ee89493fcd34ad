/*
 * Runs outside programs for the interop tests: tools are waited for to their end, servers stay in
 * the background until their ports accept on loopback. Both go through spawn(), which forks and
 * execs a child whose output is appended to a log file. ServerProcess keeps the child's pid in
 * m_pid, where a positive value marks a child that may still have to be ended and reaped.
 * ServedProgram sits on top of it, picks distinct ports and repeats a failed start with new ones.
 */
#include "ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/FileFixtures.h"
#include "support/TcpTestServer.h"

namespace interop {

namespace {

using Clock = std::chrono::steady_clock;

bool isExecutable(const std::string& path)
{
    // X_OK also holds for a folder that may be entered, so the regular-file test is needed. stat()
    // follows symbolic links, so a link to a program counts.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> searchFolders()
{
    std::vector<std::string> folders;
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    std::size_t start = 0;
    // With "/usr/bin:/bin" the first pass takes 0 to 8 and sets start to 9, the second finds no
    // colon, takes "/bin" and ends. After a trailing colon start equals the size, which substr()
    // still accepts and answers with "".
    while (start <= rest.size()) {
        const std::size_t colon = rest.find(':', start);
        const std::string folder = rest.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // An empty PATH element, which shells read as the current folder, is left out. An unset
        // PATH ends here too, as one empty element.
        if (!folder.empty())
            folders.push_back(folder);
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    for (const char* sbin : {"/usr/local/sbin", "/usr/sbin", "/sbin"})
        folders.emplace_back(sbin);
    return folders;
}

bool accepts(uint16_t port)
{
    // The probe is a real connection: the server sees a client that connects and closes without
    // sending anything.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
}

// Forks and execs; the child gets its own process group, input from `input` (or nothing),
// output into `logFile`, no other inherited descriptors, and SIGKILL when this process dies.
// -1 when fork fails.
pid_t spawn(const std::vector<std::string>& command, const std::string& folder, const std::string& logFile,
            const std::string& input = "")
{
    // Built before the fork because the child may not allocate memory. The pointers borrow the
    // words of `command`, so it has to outlive the exec.
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const char* inputPath = input.empty() ? "/dev/null" : input.c_str();
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // Child: async-signal-safe calls only.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after prctl(). If it died before that, the
    // child already has another parent and ends itself here.
    if (::getppid() != parent)
        ::_exit(126);
    // Both files are opened before the chdir, so relative paths count from the caller's folder,
    // not from `folder`.
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int in = ::open(inputPath, O_RDONLY);
    // Status 126 means the set-up failed and 127 that execv() did; runProgram() returns them like
    // any exit status of the program itself.
    if (log < 0 || in < 0 || ::dup2(in, 0) < 0 || ::dup2(log, 1) < 0 || ::dup2(log, 2) < 0)
        ::_exit(126);
    ::close_range(3, ~0U, 0);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0)
        ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

} // namespace

std::string findProgram(const std::string& name)
{
    for (const std::string& folder : searchFolders()) {
        const std::string path = folder + "/" + name;
        if (isExecutable(path))
            return path;
    }
    return std::string();
}

std::string missingProgram(const std::string& name)
{
    return findProgram(name).empty() ? name + " is not installed (not in PATH nor in the sbin folders)" : "";
}

bool interopRequired()
{
    const char* value = std::getenv("RAVENMOOR_REQUIRE_INTEROP");
    // Only the exact text "1" switches it on; "true" or "yes" does not.
    return value && std::string(value) == "1";
}

int runProgram(const std::vector<std::string>& command, const std::string& folder, const std::string& logFile,
               const std::string& input)
{
    const pid_t pid = spawn(command, folder, logFile, input);
    if (pid < 0)
        return -1;
    int status = 0;
    // A signal handled by this process can interrupt the wait while the child runs on, so EINTR
    // waits again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A program killed by a signal has no exit status and gives -1, the same as a failed fork.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string currentUserName()
{
    const passwd* user = ::getpwuid(::geteuid());
    // An id without an entry in the user database is given as its decimal number.
    return user ? user->pw_name : std::to_string(::geteuid());
}

std::string currentGroupName()
{
    const group* found = ::getgrgid(::getegid());
    return found ? found->gr_name : std::to_string(::getegid());
}

// ---- ServerProcess ----

ServerProcess::~ServerProcess()
{
    stop();
}

bool ServerProcess::start(const std::vector<std::string>& command, const std::vector<uint16_t>& ports,
                          const std::string& logFile, double seconds)
{
    // m_pid can follow only one child, so an earlier server is ended and reaped before its pid is
    // overwritten.
    stop();
    m_pid = spawn(command, "", logFile);
    if (m_pid < 0)
        return false;
    if (waitListening(ports, seconds))
        return true;
    stop();
    return false;
}

bool pollUntil(double seconds, const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    // The condition is tried before the clock is read, so it runs at least once even for 0
    // seconds, and once more after the sleep that crosses the deadline.
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool ServerProcess::waitListening(const std::vector<uint16_t>& ports, double seconds)
{
    // Counts the leading ports that have accepted. A port that answered is not probed again, and a
    // later poll goes on at the first one still closed.
    std::size_t ready = 0;
    pollUntil(seconds, [&] {
        while (ready < ports.size() && isRunning() && accepts(ports[ready]))
            ++ready;
        // An exit of the server also ends the wait, so a failed start does not use up the whole
        // deadline.
        return ready == ports.size() || !isRunning();
    });
    // A port that another program held would answer while ours exited on the failed bind.
    return ready == ports.size() && isRunning();
}

bool ServerProcess::isRunning()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
    if (done == 0)
        return true;
    // waitpid() has reaped the child here, and the system may give its pid to another process.
    // Forgetting it keeps stop() from signalling a stranger.
    if (done == m_pid)
        m_pid = -1;
    return false;
}

void ServerProcess::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    // isRunning() does the reaping, so a child that ends in time leaves m_pid at -1 and the block
    // below is skipped.
    pollUntil(5.0, [this] { return !isRunning(); });
    // Still running after 5 seconds. The negative pid addresses the process group that spawn() set
    // up, so helpers the server started in it are killed too.
    if (m_pid > 0) {
        ::kill(-m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

// ---- ServedProgram ----

std::string ServedProgram::output() const
{
    // The log is appended to, so after a repeated launch() it holds the output of every attempt in
    // order.
    return eng::test::readText(m_dir.file("output.log"));
}

bool ServedProgram::launch(std::size_t portCount, const Launch& command)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_ports.clear();
        while (m_ports.size() < portCount) {
            const uint16_t port = eng::test::TcpTestServer::unusedPort();
            // A chosen port is not reserved, so the same number could come up twice; a repeat or a
            // 0 is drawn again.
            if (port != 0 && std::find(m_ports.begin(), m_ports.end(), port) == m_ports.end())
                m_ports.push_back(port);
        }
        // The callback runs anew on each attempt, so the configuration it writes matches the new
        // ports.
        if (m_process.start(command(m_ports), m_ports, m_dir.file("output.log")))
            return true;
    }
    return false;
}

} // namespace interop
