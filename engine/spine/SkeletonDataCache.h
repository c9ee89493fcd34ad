#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/spine/Atlas.h"
#include "engine/spine/SkeletonData.h"

namespace eng::spine {

// A skeleton document and its atlas as read from their files: immutable, shared by every node
// made from the same files.
struct SkeletonFiles {
    std::string skeletonText, atlasText; // what the data was read from
    std::unique_ptr<const Atlas> atlas;
    std::unique_ptr<const SkeletonData> data;
};

// The skeleton files read by the nodes that load them, by the names given, the reader and the
// scale. A load reads both files again (through Files, so a newer file found in another search
// path counts) and reuses the data only when their texts are the ones it was read from, so a
// changed file is always read anew. An entry lasts while a node uses its data; purging the
// search state of Files (a search path change, Director::purgeCachedData) forgets them all.
// Thread-safe.
class SkeletonDataCache {
public:
    static SkeletonDataCache& getInstance();

    // Null when a file is missing or the document is bad, with the reason in error (a bad
    // atlas is logged by Atlas::load).
    std::shared_ptr<const SkeletonFiles> load(bool binary, const std::string& skeletonFile,
                                              const std::string& atlasFile, float scale, std::string& error);
    // Entries whose data some node still uses.
    std::size_t countInUse() const;

private:
    SkeletonDataCache() = default;

    // Binary reader, scale bits (a NaN scale orders like any other), skeleton name, atlas name.
    using Key = std::tuple<bool, std::uint32_t, std::string, std::string>;

    mutable std::mutex m_mutex;
    std::uint64_t m_generation = 0; // of the Files search state the entries were read in
    std::map<Key, std::weak_ptr<const SkeletonFiles>> m_entries;
};

} // namespace eng::spine
