#include "scene/BaseScene.h"

#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "scene/SceneServices.h"

void BaseScene::onEnter() { eng::Scene::onEnter(); }

void BaseScene::onEnterTransitionDidFinish()
{
    eng::Scene::onEnterTransitionDidFinish();
    if (SceneServices::Get().setReplaceSceneStatus)
        SceneServices::Get().setReplaceSceneStatus(false);
}

void BaseScene::onExit()
{
    eng::Scene::onExit();
    BaseFunc::getInstance()->unBlockUI();
}

void BaseScene::FormatLog(const std::string& text)
{
    eng::log("[%s][%s] %s", "framework", "BaseScene", text.c_str());
}
