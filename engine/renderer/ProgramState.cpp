/*
 * Stores typed uniform values by name for one program and reads them back. The setters go through
 * slot, which wipes whatever the name held before, and the typed getters go through find, which
 * only accepts a value of the type asked for. The state retains its program and the texture
 * objects it stores, and releases them in the destructor or when a value is replaced. Shared
 * states come from the ProgramCache; create makes a separate one.
 */
#include "engine/renderer/ProgramState.h"

#include <cstdio>

#include "engine/2d/Texture2D.h"
#include "engine/renderer/ProgramCache.h"

namespace eng {

ProgramState* ProgramState::getOrCreateWithProgram(Program* program)
{
    // Null is answered before getInstance, so it does not bring the cache into being.
    return program ? ProgramCache::getInstance()->getOrCreateState(program) : nullptr;
}

ProgramState* ProgramState::create(Program* program)
{
    return createAutoreleased<ProgramState>(program);
}

ProgramState* ProgramState::getOrCreateWithProgramName(const std::string& key)
{
    // An unknown key gives a null program, which the call passes on as a null state.
    return getOrCreateWithProgram(ProgramCache::getInstance()->getProgram(key));
}

bool ProgramState::init(Program* program)
{
    if (program == nullptr)
        return false;
    // Keeps the program alive as long as the state, even after the cache has dropped it.
    program->retain();
    m_program = program;
    return true;
}

ProgramState::~ProgramState()
{
    for (auto& entry : m_uniforms) {
        if (entry.second.texture)
            entry.second.texture->release();
    }
    if (m_program)
        m_program->release();
}

// Gives the entry under the name, created if new and reset to defaults with the given type. The
// reference stays valid while other names are added, since map nodes do not move.
ProgramState::Uniform& ProgramState::slot(const std::string& name, UniformType type)
{
    Uniform& uniform = m_uniforms[name];
    // Must come before the reset below, which would overwrite the pointer and lose the reference
    // held on the texture.
    if (uniform.texture) {
        uniform.texture->release();
        uniform.texture = nullptr;
    }
    uniform = Uniform();
    uniform.type = type;
    return uniform;
}

const ProgramState::Uniform* ProgramState::find(const std::string& name, UniformType type) const
{
    auto it = m_uniforms.find(name);
    // A type mismatch counts as unset: after setUniformInt("x", 3), getUniformFloat("x", 1)
    // returns 1, not 3.
    return it != m_uniforms.end() && it->second.type == type ? &it->second : nullptr;
}

void ProgramState::setUniformInt(const std::string& name, int value)
{
    slot(name, UniformType::INT).intValue = value;
}

void ProgramState::setUniformFloat(const std::string& name, float value)
{
    slot(name, UniformType::FLOAT).floats[0] = value;
}

void ProgramState::setUniformVec2(const std::string& name, const Vec2& value)
{
    Uniform& uniform = slot(name, UniformType::VEC2);
    uniform.floats[0] = value.x;
    uniform.floats[1] = value.y;
}

void ProgramState::setUniformVec3(const std::string& name, const Vec3& value)
{
    Uniform& uniform = slot(name, UniformType::VEC3);
    uniform.floats[0] = value.x;
    uniform.floats[1] = value.y;
    uniform.floats[2] = value.z;
}

void ProgramState::setUniformVec4(const std::string& name, const Color4F& value)
{
    Uniform& uniform = slot(name, UniformType::VEC4);
    uniform.floats[0] = value.r;
    uniform.floats[1] = value.g;
    uniform.floats[2] = value.b;
    uniform.floats[3] = value.a;
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture)
{
    // Null removes the whole entry, whatever its type, so hasUniform is false afterwards and an
    // int stored under the name goes too.
    if (texture == nullptr) {
        auto it = m_uniforms.find(name);
        if (it != m_uniforms.end()) {
            if (it->second.texture)
                it->second.texture->release();
            m_uniforms.erase(it);
        }
        return;
    }
    texture->retain(); // before the slot releases a previous value (it may be the same texture)
    Uniform& uniform = slot(name, UniformType::TEXTURE);
    uniform.texture = texture;
    // The name is read once, here; getUniformTextureName returns this stored number and does not
    // ask the texture again.
    uniform.textureName = texture->getName();
}

void ProgramState::setUniformTexture(const std::string& name, unsigned int textureName)
{
    // The texture pointer stays null, so getUniformTexture returns null for such an entry while
    // getUniformTextureName returns the number.
    slot(name, UniformType::TEXTURE).textureName = textureName;
}

ProgramState::UniformType ProgramState::getUniformType(const std::string& name) const
{
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? UniformType::NONE : it->second.type;
}

int ProgramState::getUniformInt(const std::string& name, int fallback) const
{
    const Uniform* uniform = find(name, UniformType::INT);
    return uniform ? uniform->intValue : fallback;
}

float ProgramState::getUniformFloat(const std::string& name, float fallback) const
{
    const Uniform* uniform = find(name, UniformType::FLOAT);
    return uniform ? uniform->floats[0] : fallback;
}

Vec2 ProgramState::getUniformVec2(const std::string& name, const Vec2& fallback) const
{
    const Uniform* uniform = find(name, UniformType::VEC2);
    return uniform ? Vec2(uniform->floats[0], uniform->floats[1]) : fallback;
}

Vec3 ProgramState::getUniformVec3(const std::string& name, const Vec3& fallback) const
{
    const Uniform* uniform = find(name, UniformType::VEC3);
    return uniform ? Vec3(uniform->floats[0], uniform->floats[1], uniform->floats[2]) : fallback;
}

Color4F ProgramState::getUniformVec4(const std::string& name, const Color4F& fallback) const
{
    const Uniform* uniform = find(name, UniformType::VEC4);
    return uniform ? Color4F(uniform->floats[0], uniform->floats[1], uniform->floats[2], uniform->floats[3])
                   : fallback;
}

Texture2D* ProgramState::getUniformTexture(const std::string& name) const
{
    const Uniform* uniform = find(name, UniformType::TEXTURE);
    return uniform ? uniform->texture : nullptr;
}

unsigned int ProgramState::getUniformTextureName(const std::string& name) const
{
    const Uniform* uniform = find(name, UniformType::TEXTURE);
    return uniform ? uniform->textureName : 0;
}

std::string ProgramState::describeUniforms() const
{
    std::string text;
    // Large enough for the longest case: four floats of at most 12 characters in %g form, with
    // three commas and two brackets, take 53.
    char value[96];
    for (const auto& entry : m_uniforms) {
        const Uniform& u = entry.second;
        const float* f = u.floats;
        switch (u.type) {
        case UniformType::INT: std::snprintf(value, sizeof(value), "%d", u.intValue); break;
        case UniformType::FLOAT: std::snprintf(value, sizeof(value), "%g", f[0]); break;
        case UniformType::VEC2: std::snprintf(value, sizeof(value), "(%g,%g)", f[0], f[1]); break;
        case UniformType::VEC3: std::snprintf(value, sizeof(value), "(%g,%g,%g)", f[0], f[1], f[2]); break;
        case UniformType::VEC4:
            std::snprintf(value, sizeof(value), "(%g,%g,%g,%g)", f[0], f[1], f[2], f[3]);
            break;
        case UniformType::TEXTURE: std::snprintf(value, sizeof(value), "texture %u", u.textureName); break;
        case UniformType::NONE: value[0] = '\0'; break;
        }
        // The separator goes before every entry but the first, so the text has none at its end: an
        // int a and a vec2 b give "a=1; b=(0.5,2)".
        if (!text.empty())
            text += "; ";
        text += entry.first + "=" + value;
    }
    return text;
}

} // namespace eng
