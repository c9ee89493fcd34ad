#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/renderer/Program.h"

namespace eng {

class Texture2D;

// Uniform values set for one program. Nothing reaches a GPU; every value can be read back.
class ProgramState : public Ref {
public:
    enum class UniformType { NONE, INT, FLOAT, VEC2, VEC3, VEC4, TEXTURE };

    struct Uniform {
        UniformType type = UniformType::NONE;
        int intValue = 0;
        float floats[4] = {0, 0, 0, 0};
        Texture2D* texture = nullptr; // retained by the state
        unsigned int textureName = 0;
    };

    // The shared state of a program (one per program, kept by the program cache). Null for null.
    static ProgramState* getOrCreateWithProgram(Program* program);
    static ProgramState* getOrCreateWithGLProgram(Program* program) { return getOrCreateWithProgram(program); }
    // A state of its own, autoreleased. Null for null.
    static ProgramState* create(Program* program);
    // The state of a program found in the cache by key, null when the key is unknown.
    static ProgramState* getOrCreateWithProgramName(const std::string& key);

    bool init(Program* program);
    ~ProgramState() override;

    Program* getProgram() const { return m_program; }
    Program* getGLProgram() const { return m_program; }

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(const std::string& name, const Color4F& value);
    // Retains the texture (null clears the entry).
    void setUniformTexture(const std::string& name, Texture2D* texture);
    // A raw texture name without an object.
    void setUniformTexture(const std::string& name, unsigned int textureName);

    bool hasUniform(const std::string& name) const { return m_uniforms.count(name) != 0; }
    UniformType getUniformType(const std::string& name) const;
    // The value set under the name, or the fallback when unset or of another type.
    int getUniformInt(const std::string& name, int fallback = 0) const;
    float getUniformFloat(const std::string& name, float fallback = 0) const;
    Vec2 getUniformVec2(const std::string& name, const Vec2& fallback = Vec2()) const;
    Vec3 getUniformVec3(const std::string& name, const Vec3& fallback = Vec3()) const;
    Color4F getUniformVec4(const std::string& name, const Color4F& fallback = Color4F()) const;
    Texture2D* getUniformTexture(const std::string& name) const;
    unsigned int getUniformTextureName(const std::string& name) const;
    std::size_t getUniformCount() const { return m_uniforms.size(); }
    const std::map<std::string, Uniform>& getUniforms() const { return m_uniforms; }
    // "name=value" per uniform, sorted by name, separated by "; ".
    std::string describeUniforms() const;

    // Nothing to apply; counted for tests.
    void apply() { ++m_applyCount; }
    int getApplyCount() const { return m_applyCount; }

private:
    const Uniform* find(const std::string& name, UniformType type) const;
    Uniform& slot(const std::string& name, UniformType type);

    Program* m_program = nullptr; // retained
    std::map<std::string, Uniform> m_uniforms;
    int m_applyCount = 0;
};

using GLProgramState = ProgramState;

} // namespace eng
