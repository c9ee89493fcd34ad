#pragma once

#include <map>
#include <string>

namespace eng {
class Node;
}

// A view record of the registry.
struct ViewData {
    bool m_bMainView = false;
    bool m_bRemoveOnReplace = false;
    eng::Node* m_pView = nullptr;
    std::string m_strName;
};

// Registry of named views with one current main view.
class ViewMgr {
public:
    static ViewMgr* getInstance();
    static void destroyInstance();

    virtual ~ViewMgr() = default;
    virtual void onEnter();
    virtual void onExit();
    virtual void FormatLog(const std::string& text);

    void initBaseInfo();
    void addView(ViewData data);
    // A view that is being destroyed: records keep their names but no longer point to it.
    void forgetView(eng::Node* view);

    const std::map<std::string, ViewData>& GetViews() const { return m_mapViews; }
    const std::string& GetMainView() const { return m_strMainView; }
    const std::string& GetCurView() const { return m_strCurView; }

    static ViewMgr* m_sharedViewMgr;

private:
    std::map<std::string, ViewData> m_mapViews;
    std::string m_strMainView;
    std::string m_strCurView;
};
