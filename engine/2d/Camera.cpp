/*
 * Stores the projection and aim settings of a camera; no matrix is computed here.
 */
#include "engine/2d/Camera.h"

namespace eng {

Camera* Camera::create() { return createAutoreleased<Camera>(); }

void Camera::init3D(float fovDeg, float aspectRatio, float nearPlane, float farPlane)
{
    m_type = Type::PERSPECTIVE;
    m_fov = fovDeg;
    m_aspect = aspectRatio;
    m_near = nearPlane;
    m_far = farPlane;
}

void Camera::init2D(float width, float height, float nearPlane, float farPlane)
{
    m_type = Type::ORTHOGRAPHIC;
    m_width = width;
    m_height = height;
    // A height of zero or less gives aspect 1 instead of a division by zero; 800 by 400 gives 2.
    m_aspect = height > 0 ? width / height : 1;
    m_near = nearPlane;
    m_far = farPlane;
}

void Camera::lookAt(const Vec3& target, const Vec3& up)
{
    m_target = target;
    m_up = up;
}

} // namespace eng
