// Writes one kind of stored data as versions start, start+1, ... for ever, telling each
// completed version on file descriptor 3 ("<version>\n"), until it is killed.
// Usage: stored_data_writer <kind> <writable folder> <first version>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/StoredDataKinds.h"

namespace {

constexpr int kReportFd = 3;

bool tell(int version)
{
    const std::string line = std::to_string(version) + "\n";
    return ::write(kReportFd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <kind> <writable folder> <first version>\n", argv[0]);
        return 2;
    }
    const storedkinds::Kind* kind = storedkinds::findKind(argv[1]);
    if (!kind) {
        std::fprintf(stderr, "unknown kind %s\n", argv[1]);
        return 2;
    }
    const std::string root = argv[2];
    storedkinds::useWritableFolder(root);
    for (int version = std::atoi(argv[3]);; ++version) {
        kind->write(root, version);
        if (!tell(version))
            return 1;
    }
}
