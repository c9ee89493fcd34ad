#include "engine/renderer/Program.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/files/Files.h"

namespace eng {

const char* const ccPositionTextureColor_noMVP_vert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = CC_PMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

const char* const ccPositionTextureColor_noMVP_frag =
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);\n"
    "}\n";

const char* const Program::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* const Program::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";

namespace {

bool isEmpty(const char* text)
{
    return text == nullptr || *text == '\0';
}

// Identifier that starts at pos, without a trailing array size.
std::string identifierAt(const std::string& text, std::size_t pos)
{
    std::size_t end = pos;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
    return text.substr(pos, end - pos);
}

} // namespace

Program* Program::createWithByteArrays(const char* vertexSource, const char* fragmentSource)
{
    return createAutoreleased<Program>(vertexSource, fragmentSource);
}

Program* Program::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile)
{
    auto* program = new Program();
    if (!program->initWithFilenames(vertexFile, fragmentFile)) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool Program::initWithByteArrays(const char* vertexSource, const char* fragmentSource)
{
    if (isEmpty(vertexSource) || isEmpty(fragmentSource)) {
        log("Program: cannot create a program with an empty %s shader", isEmpty(vertexSource) ? "vertex" : "fragment");
        return false;
    }
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    m_uniforms.clear();
    m_attributes.clear();
    collectNames(m_vertexSource);
    collectNames(m_fragmentSource);
    m_linked = true;
    return true;
}

bool Program::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile)
{
    Files* files = Files::getInstance();
    std::string vertex = files->getStringFromFile(vertexFile);
    std::string fragment = files->getStringFromFile(fragmentFile);
    if (vertex.empty() || fragment.empty()) {
        log("Program: cannot read shader \"%s\"", (vertex.empty() ? vertexFile : fragmentFile).c_str());
        return false;
    }
    return initWithByteArrays(vertex.c_str(), fragment.c_str());
}

void Program::collectNames(const std::string& source)
{
    std::istringstream in(source);
    std::string word, previous, qualifier;
    // After "uniform" or "attribute" comes a type, then the name.
    while (in >> word) {
        if (word == "uniform" || word == "attribute") {
            qualifier = word;
            previous.clear();
            continue;
        }
        if (qualifier.empty())
            continue;
        if (word == "lowp" || word == "mediump" || word == "highp")
            continue;
        if (previous.empty()) {
            previous = word; // the type
            continue;
        }
        std::string name = identifierAt(word, 0);
        auto& names = qualifier == "uniform" ? m_uniforms : m_attributes;
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        qualifier.clear();
    }
}

int Program::getUniformLocation(const std::string& name) const
{
    auto it = std::find(m_uniforms.begin(), m_uniforms.end(), name);
    return it == m_uniforms.end() ? -1 : static_cast<int>(it - m_uniforms.begin());
}

int Program::getAttribLocation(const std::string& name) const
{
    auto it = std::find(m_attributes.begin(), m_attributes.end(), name);
    return it == m_attributes.end() ? -1 : static_cast<int>(it - m_attributes.begin());
}

} // namespace eng
