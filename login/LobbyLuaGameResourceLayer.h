#pragma once

#include <functional>
#include <string>

#include "login/GetResourceLayerBase.h"

class LoadingProcessLayer;

// The download layer of a script game: the game's folder fetched without a size question, the
// script game's folders added to the search paths, and the local folder handed to the scripts
// as "LuaMainPath" when done.
class LobbyLuaGameResourceLayer : public GetResourceLayerBase, public ICallBackGetResource {
public:
    static constexpr const char* kLuaMainPath = "LuaMainPath";

    static LobbyLuaGameResourceLayer* create();
    LobbyLuaGameResourceLayer();

    void SetIntoLuaGameName(std::string name);
    void SetCloseEnable(bool enable);
    void OnBtnClose(eng::Ref* sender);

    void onEnter() override;
    void onExit() override;
    void CallBackGetResourceState(ICBGR_Type type, int value, const char* name) override;
    const char* GetLogClassName() const override { return "LobbyLuaGameResourceLayer"; }

    LoadingProcessLayer* GetBadge() const { return m_pProcess; }

private:
    std::string m_strLuaGameName;
    LoadingProcessLayer* m_pProcess = nullptr;
    std::function<void(int)> m_completion;
};
