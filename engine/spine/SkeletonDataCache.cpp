/*
 * Reads a skeleton file with its atlas and shares the result among callers for as long as one of
 * them holds it. The map has only weak pointers, so the callers' shared pointers decide the
 * lifetime. A load compares the fresh texts with those of the live entry and parses only when
 * there is no such entry or a text differs, all under one mutex.
 */
#include "engine/spine/SkeletonDataCache.h"

#include <cstring>

#include "engine/files/Files.h"
#include "engine/spine/AttachmentLoader.h"
#include "engine/spine/SkeletonReader.h"

namespace eng::spine {

SkeletonDataCache& SkeletonDataCache::getInstance()
{
    static SkeletonDataCache* cache = new SkeletonDataCache(); // outlives the nodes destroyed at exit
    return *cache;
}

std::shared_ptr<const SkeletonFiles> SkeletonDataCache::load(bool binary, const std::string& skeletonFile,
                                                             const std::string& atlasFile, float scale,
                                                             std::string& error)
{
    Files* files = Files::getInstance();
    std::uint32_t scaleBits;
    // Compared as bits, 0.0 and -0.0 are different keys.
    std::memcpy(&scaleBits, &scale, sizeof scaleBits);
    const Key key{binary, scaleBits, skeletonFile, atlasFile};

    std::lock_guard<std::mutex> lock(m_mutex);
    const std::uint64_t generation = Files::getSearchGeneration();
    // Data that callers still hold stays alive after the clear; it is just no longer shared with
    // new loads.
    if (generation != m_generation) {
        m_entries.clear();
        m_generation = generation;
    }
    auto found = m_entries.find(key);
    // The strong reference keeps the data alive while its texts are compared; an expired entry
    // gives null.
    std::shared_ptr<const SkeletonFiles> kept = found == m_entries.end() ? nullptr : found->second.lock();

    // The atlas first: a bad one leaves the skeleton file unread.
    auto read = std::make_shared<SkeletonFiles>();
    read->atlasText = files->getStringFromFile(atlasFile);
    if (kept && kept->atlasText != read->atlasText)
        kept = nullptr;
    if (!kept) {
        read->atlas.reset(Atlas::load(atlasFile, read->atlasText));
        if (!read->atlas) {
            error = "no atlas '" + atlasFile + "'";
            return nullptr;
        }
    }
    read->skeletonText = files->getStringFromFile(skeletonFile);
    if (kept && kept->skeletonText == read->skeletonText)
        return kept;
    if (!read->atlas) // the same atlas text as the kept entry's
        read->atlas.reset(Atlas::load(atlasFile, read->atlasText));

    AtlasAttachmentLoader loader(read->atlas.get());
    if (binary) {
        BinaryReader reader(&loader, scale);
        read->data.reset(reader.readSkeletonDataFile(skeletonFile, read->skeletonText));
        error = reader.getError();
    } else {
        JsonReader reader(&loader, scale);
        read->data.reset(reader.readSkeletonDataFile(skeletonFile, read->skeletonText));
        error = reader.getError();
    }
    if (!read->data)
        return nullptr;
    // Sweeps out entries whose last holder is gone, so the map does not keep growing with names no
    // longer in use.
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->second.expired() ? m_entries.erase(it) : std::next(it);
    m_entries[key] = read;
    return read;
}

std::size_t SkeletonDataCache::countInUse() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t count = 0;
    for (const auto& entry : m_entries)
        count += entry.second.expired() ? 0 : 1;
    return count;
}

} // namespace eng::spine
