#include "scene/SceneServices.h"

SceneServices& SceneServices::Get()
{
    static SceneServices s_services;
    return s_services;
}

void SceneServices::Reset() { Get() = SceneServices(); }

std::map<int, GameViewFactory::Creator>& GameViewFactory::creators()
{
    static std::map<int, Creator> s_creators;
    return s_creators;
}

void GameViewFactory::Register(int gameId, const Creator& creator) { creators()[gameId] = creator; }

void GameViewFactory::Unregister(int gameId) { creators().erase(gameId); }

void GameViewFactory::Clear() { creators().clear(); }

GameViewBase* GameViewFactory::Create(GameSceneBase* scene, int gameId)
{
    const auto it = creators().find(gameId);
    if (it == creators().end() || !it->second)
        return nullptr;
    return it->second(scene, gameId);
}

bool GameViewFactory::IsRegistered(int gameId) { return creators().count(gameId) > 0; }

std::map<int, BGameViewFactory::Creator>& BGameViewFactory::creators()
{
    static std::map<int, Creator> s_creators;
    return s_creators;
}

void BGameViewFactory::Register(int gameId, const Creator& creator) { creators()[gameId] = creator; }

void BGameViewFactory::Clear() { creators().clear(); }

BaseView* BGameViewFactory::Create(int gameId, const ns_bgame_qz_game::B_GlobalInfo& info)
{
    const auto it = creators().find(gameId);
    if (it == creators().end() || !it->second)
        return nullptr;
    return it->second(gameId, info);
}

bool BGameViewFactory::IsRegistered(int gameId) { return creators().count(gameId) > 0; }
