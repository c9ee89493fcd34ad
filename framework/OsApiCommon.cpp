/*
 * Keeps one process-wide pointer to the platform bridge and routes the utility seams through it.
 * shareOsApiCommon installs, uninstall clears, and the seams look the pointer up on every call, so
 * a bridge swapped later takes effect without registering again.
 */
#include "framework/OsApiCommon.h"

#include <cstring>

#include "engine/files/Files.h"
#include "framework/TKUtilSeams.h"

int OsApiCommon::m_iAgentID = 0;

namespace {
OsApiCommon*& installed()
{
    static OsApiCommon* s_bridge = nullptr;
    return s_bridge;
}

} // namespace

OsApiCommon* OsApiCommon::shareOsApiCommon(OsApiCommon* bridge)
{
    // The agent id is read only when the bridge changes; passing the installed one again keeps the
    // stored id.
    if (bridge && bridge != installed()) {
        installed() = bridge;
        m_iAgentID = bridge->GetAgentIDInner();
    }
    return installed();
}

void OsApiCommon::uninstall(OsApiCommon* bridge)
{
    // A bridge that was already replaced must not remove its successor.
    if (bridge && bridge != installed())
        return;
    installed() = nullptr;
    m_iAgentID = 0;
}

void OsApiCommon::RegisterUtilSeams()
{
    TKUtilSeams& seams = GetTKUtilSeams();
    seams.getSDResPath = [](std::string& folder) {
        OsApiCommon* bridge = installed();
        return bridge && bridge->GetSDResPath(folder);
    };
    seams.convertToPointedCode = [](const char* from, const char* to, const char* in, std::size_t inLength,
                                    char* out, std::size_t outSize) {
        OsApiCommon* bridge = installed();
        return bridge ? bridge->ConvertToPointedCode(from, to, in, inLength, out, outSize) : -1;
    };
}

bool OsApiCommon::GetSDResPath(std::string& folder)
{
    folder = eng::Files::getInstance()->getWritablePath();
    return true;
}

int OsApiCommon::GetAgentIDInner() { return 0; }

bool OsApiCommon::GetSelfVersion(char* out)
{
    if (!out)
        return false;
    std::strcpy(out, "1.06");
    return true;
}
