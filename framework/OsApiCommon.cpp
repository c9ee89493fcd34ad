#include "framework/OsApiCommon.h"

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/files/Files.h"
#include "framework/TKConf.h"
#include "framework/TKUtilSeams.h"

int OsApiCommon::m_iAgentID = 0;

namespace {
OsApiCommon*& installed()
{
    static OsApiCommon* s_bridge = nullptr;
    return s_bridge;
}

eng::Size frameSize()
{
    eng::Director* director = eng::Director::getInstance();
    if (director && director->getOpenGLView())
        return director->getOpenGLView()->getFrameSize();
    return eng::Size(0, 0);
}
} // namespace

OsApiCommon* OsApiCommon::shareOsApiCommon(OsApiCommon* bridge)
{
    if (bridge && bridge != installed()) {
        installed() = bridge;
        m_iAgentID = bridge->GetAgentIDInner();
    }
    return installed();
}

void OsApiCommon::uninstall(OsApiCommon* bridge)
{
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

int OsApiCommon::GetAgentIDInner()
{
    if (m_iAgentIDCache <= 0) {
        int value = 0;
        GetConfValue(&value, "agent_id", "agent.txt", "agent_info", "0");
        m_iAgentIDCache = value;
    }
    return m_iAgentIDCache;
}

int OsApiCommon::GetScreenOrientation()
{
    const eng::Size size = frameSize();
    return size.width <= size.height && size.width > 0 ? 1 : 0;
}

int OsApiCommon::GetScreenWidth() { return static_cast<int>(frameSize().width); }

int OsApiCommon::GetScreenHeight() { return static_cast<int>(frameSize().height); }
