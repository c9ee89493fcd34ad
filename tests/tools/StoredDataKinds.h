#pragma once

#include <string>
#include <vector>

// The kinds of stored data the app writes, each written as numbered versions by the helper
// process stored_data_writer and read back by the kill test through the app's own readers.
namespace storedkinds {

struct Kind {
    const char* name;
    // Writes version `version` under the writable folder `root` (the process is set up for it).
    void (*write)(const std::string& root, int version);
    // What the app's reader finds now; a text no version has when the data is unreadable.
    std::string (*read)(const std::string& root);
    // What reading version `version` gives.
    std::string (*expected)(int version);
};

const std::vector<Kind>& kinds();
const Kind* findKind(const std::string& name);

// Points the engine's files and every store at `root` and drops their cached state.
void useWritableFolder(const std::string& root);
// Drops what the stores keep and the platform folder the readers set.
void forgetStores();

} // namespace storedkinds
