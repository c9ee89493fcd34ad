/*
 * Keeps view records by name behind one instance made on first use, with the names of the main and
 * the current view beside them. Records hold plain node pointers, so forgetView must run when a
 * registered node dies, or addView could call into a dead one.
 */
#include "scene/ViewMgr.h"

#include "engine/2d/Node.h"
#include "engine/base/Log.h"

ViewMgr* ViewMgr::m_sharedViewMgr = nullptr;

ViewMgr* ViewMgr::getInstance()
{
    if (!m_sharedViewMgr) {
        m_sharedViewMgr = new ViewMgr();
        m_sharedViewMgr->initBaseInfo();
        m_sharedViewMgr->onEnter();
    }
    return m_sharedViewMgr;
}

void ViewMgr::destroyInstance()
{
    if (!m_sharedViewMgr)
        return;
    m_sharedViewMgr->onExit();
    delete m_sharedViewMgr;
    m_sharedViewMgr = nullptr;
}

void ViewMgr::onEnter() { FormatLog("onEnter"); }

void ViewMgr::onExit() { FormatLog("onExit"); }

void ViewMgr::FormatLog(const std::string& text) { eng::log("[%s][%s] %s", "framework", "ViewMgr", text.c_str()); }

void ViewMgr::initBaseInfo()
{
    FormatLog("initBaseInfo");
    m_strMainView.clear();
    m_strCurView.clear();
}

void ViewMgr::addView(ViewData data)
{
    FormatLog("addView:" + data.m_strName);
    if (data.m_bMainView) {
        const auto main = m_mapViews.find(m_strMainView);
        if (main != m_mapViews.end() && main->second.m_bRemoveOnReplace) {
            // If this destroys the node and forgetView runs meanwhile, main stays valid, since
            // forgetView only nulls pointers and erases nothing.
            if (main->second.m_pView)
                main->second.m_pView->removeFromParentAndCleanup(true);
            m_mapViews.erase(main);
        }
        m_strMainView = data.m_strName;
    }
    m_mapViews[data.m_strName] = data;
    m_strCurView = data.m_strName;
}

void ViewMgr::forgetView(eng::Node* view)
{
    // No early exit: one node may be registered under several names.
    for (auto& entry : m_mapViews)
        if (entry.second.m_pView == view)
            entry.second.m_pView = nullptr;
}
