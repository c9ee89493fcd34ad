#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// Vertex shader for position, texture coordinate and colour, without a model-view-projection matrix.
extern const char* const ccPositionTextureColor_noMVP_vert;
// Fragment shader that multiplies the texture by the vertex colour.
extern const char* const ccPositionTextureColor_noMVP_frag;

// A shader program that is never compiled: it keeps its sources and the names they declare.
class Program : public Ref {
public:
    // Keys of the built-in programs in the program cache.
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;

    // Null (logged) when either source is empty.
    static Program* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    // Reads both sources through the file utilities; null (logged) when one is missing or empty.
    static Program* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    bool init(const char* vertexSource, const char* fragmentSource)
    {
        return initWithByteArrays(vertexSource, fragmentSource);
    }
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }
    // Names after "uniform <type>" and "attribute <type>" in both sources, in order of appearance.
    const std::vector<std::string>& getUniformNames() const { return m_uniforms; }
    const std::vector<std::string>& getAttributeNames() const { return m_attributes; }
    // Index of the uniform among the declared ones, -1 when not declared.
    int getUniformLocation(const std::string& name) const;
    int getAttribLocation(const std::string& name) const;

    // Kept for callers of a real renderer: nothing to link or bind.
    bool link() { m_linked = true; return true; }
    bool isLinked() const { return m_linked; }
    void updateUniforms() {}
    void use() { ++m_useCount; }
    int getUseCount() const { return m_useCount; }

private:
    void collectNames(const std::string& source);

    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::vector<std::string> m_uniforms;
    std::vector<std::string> m_attributes;
    bool m_linked = false;
    int m_useCount = 0;
};

using GLProgram = Program;

} // namespace eng
