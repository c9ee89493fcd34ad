/*
 * Manages the single BaseFunc instance and the table of services plugged in by other code. The
 * first getInstance call creates the object and runs onEnter; destroyInstance runs onExit before
 * the delete. The services are kept outside the instance, so they can be set before it exists and
 * they outlast it.
 */
#include "framework/BaseFunc.h"

#include "engine/base/Log.h"

const std::string strAesPre = "|!|";

BaseFunc* BaseFunc::m_sharedBaseFunc = nullptr;

const std::vector<std::string> BaseFunc::s_vecMonthName = {
    "Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.", "Jul", "Aug.", "Sep.", "Oct.", "Nov.", "Dec.",
};

namespace {
BaseFuncServices& services()
{
    static BaseFuncServices s_services;
    return s_services;
}
} // namespace

BaseFunc* BaseFunc::getInstance()
{
    if (!m_sharedBaseFunc) {
        m_sharedBaseFunc = new BaseFunc();
        m_sharedBaseFunc->onEnter();
    }
    return m_sharedBaseFunc;
}

void BaseFunc::destroyInstance()
{
    if (m_sharedBaseFunc) {
        m_sharedBaseFunc->onExit();
        delete m_sharedBaseFunc;
    }
    m_sharedBaseFunc = nullptr;
}

BaseFunc::BaseFunc() = default;

void BaseFunc::onEnter() { initBaseInfo(); }

// The overlay's actions hold a pointer to this instance, so the overlay has to go before the
// object is deleted.
void BaseFunc::onExit()
{
    if (m_pBlockLayer)
        unBlockUI();
}

void BaseFunc::initBaseInfo()
{
    if (m_pBlockLayer)
        unBlockUI();
}

void BaseFunc::FormatLog(const std::string& text)
{
    eng::log("[%s][%s] %s", "framework", "BaseFunc", text.c_str());
}

void BaseFunc::setServices(const BaseFuncServices& value) { services() = value; }

const BaseFuncServices& BaseFunc::getServices() { return services(); }
