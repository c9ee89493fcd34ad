/*
 * The first insert of a file name into the set lets its message through; later ones are dropped
 * until a reset.
 */
#include "engine/spine/SkeletonLog.h"

#include <set>

#include "engine/base/Log.h"

namespace eng::spine {

namespace {
std::set<std::string>& reported()
{
    static std::set<std::string> names;
    return names;
}
} // namespace

void logLoadFailureOnce(const std::string& file, const std::string& message)
{
    if (reported().insert(file).second)
        log("%s", message.c_str());
}

void resetLoadFailureLog() { reported().clear(); }

} // namespace eng::spine
