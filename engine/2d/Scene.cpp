/*
 * Sizes a scene and aims its own camera at the centre of that area. Both ways of creating one pass
 * through initWithSize, which makes the camera and gives it a 2D projection; init then applies the
 * director's projection on top. The camera is held by a plain pointer and released in the
 * destructor.
 */
#include "engine/2d/Scene.h"

#include <cmath>

#include "engine/2d/Director.h"

namespace eng {

Scene::Scene()
{
    m_ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene::~Scene()
{
    if (m_camera)
        m_camera->release();
}

Scene* Scene::create() { return createAutoreleased<Scene>(); }

Scene* Scene::createWithSize(const Size& size)
{
    Scene* scene = new Scene();
    if (scene->initWithSize(size)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init()
{
    Director* director = Director::getInstance();
    if (!initWithSize(director->getWinSize()))
        return false;
    applyProjection(director->getProjection() == Director::Projection::_3D, director->getWinSize());
    return true;
}

bool Scene::initWithSize(const Size& size)
{
    setContentSize(size);
    // Repeated initialisation keeps the existing camera, so only one reference has to be released.
    if (!m_camera) {
        m_camera = new Camera();
        m_camera->init();
    }
    applyProjection(false, size);
    return true;
}

void Scene::applyProjection(bool perspective, const Size& designSize)
{
    if (!m_camera)
        return;
    // A 60 degree view that shows the whole design height at z = 0.
    float zeye = designSize.height / 2 / std::tan(degreesToRadians(30.0f));
    if (perspective) {
        float ratio = designSize.height > 0 ? designSize.width / designSize.height : 1;
        // The far plane lies half the design height behind z = 0; for height 640, zeye is about
        // 554 and the far distance about 874.
        m_camera->init3D(60.0f, ratio, 10.0f, zeye + designSize.height / 2);
    } else {
        m_camera->init2D(designSize.width, designSize.height, -1024.0f, 1024.0f);
    }
    m_camera->setPosition3D(Vec3(designSize.width / 2, designSize.height / 2, zeye));
    m_camera->lookAt(Vec3(designSize.width / 2, designSize.height / 2, 0), Vec3(0, 1, 0));
}

} // namespace eng
