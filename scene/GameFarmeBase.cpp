/*
 * Passes loading steps and the end of loading, with the stored game id, to the running scene;
 * without a scene a step answers 100 and the end does nothing.
 */
#include "scene/GameFarmeBase.h"

#include "scene/GameSceneBase.h"

GameFarmeBase::GameFarmeBase(TKLoadingBase* loading, int gameId) : TKGameLayer(loading), m_iGameID(gameId) {}

int GameFarmeBase::CallBackLoadResource(int step)
{
    if (!GameSceneBase::m_pGameScene)
        return 100;
    return GameSceneBase::m_pGameScene->CallBackLoadResource(this, m_iGameID, step);
}

void GameFarmeBase::CallBackLoadingEnd()
{
    if (GameSceneBase::m_pGameScene)
        GameSceneBase::m_pGameScene->GameResLoadingEnd(m_iGameID);
}
