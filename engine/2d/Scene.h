#pragma once

#include "engine/2d/Camera.h"
#include "engine/2d/Node.h"

namespace eng {

// Root of a running tree; covers the win size and owns a default camera.
class Scene : public Node {
public:
    Scene();
    static Scene* create();
    static Scene* createWithSize(const Size& size);
    bool init() override;
    bool initWithSize(const Size& size);
    ~Scene() override;

    Camera* getDefaultCamera() const { return m_camera; }
    // Sets the default camera for a 2D or 3D projection of the design size.
    void applyProjection(bool perspective, const Size& designSize);

protected:
    Camera* m_camera = nullptr;
};

} // namespace eng
