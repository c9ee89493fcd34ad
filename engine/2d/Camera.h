/*
 * Holds a camera's position, aim and projection as plain values that the getters hand back as
 * stored. A new camera is orthographic, and the later of init2D and init3D decides the type.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

// Camera data of a scene (nothing is rendered).
class Camera : public Ref {
public:
    enum class Type { ORTHOGRAPHIC, PERSPECTIVE };

    static Camera* create();
    bool init() { return true; }

    // Leaves the width and height alone, so they stay 0 unless init2D has set them.
    void init3D(float fovDeg, float aspectRatio, float nearPlane, float farPlane);
    void init2D(float width, float height, float nearPlane, float farPlane);

    void setPosition3D(const Vec3& position) { m_position = position; }
    const Vec3& getPosition3D() const { return m_position; }
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
    const Vec3& getLookAtTarget() const { return m_target; }
    const Vec3& getUp() const { return m_up; }

    Type getType() const { return m_type; }
    // In degrees; init2D does not change it, so it has meaning only for a perspective camera.
    float getFieldOfView() const { return m_fov; }
    float getAspectRatio() const { return m_aspect; }
    float getNearPlane() const { return m_near; }
    float getFarPlane() const { return m_far; }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }

private:
    Type m_type = Type::ORTHOGRAPHIC;
    Vec3 m_position;
    Vec3 m_target;
    Vec3 m_up{0, 1, 0};
    float m_fov = 60;
    float m_aspect = 1;
    float m_near = -1024;
    float m_far = 1024;
    float m_width = 0;
    float m_height = 0;
};

} // namespace eng
