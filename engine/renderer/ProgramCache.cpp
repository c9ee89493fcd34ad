/*
 * Keeps shader programs by key and one shared ProgramState per program, in a singleton built on
 * first use. The constructor loads the built-in programs. Both maps own one reference per entry,
 * and the getters hand that pointer out without a retain for the caller. A state retains its
 * program, so a program removed by key lives on while its state is cached.
 */
#include "engine/renderer/ProgramCache.h"

#include <utility>
#include <vector>

#include "engine/renderer/ProgramState.h"

namespace eng {

namespace {

ProgramCache* s_instance = nullptr;

// Multiplies the position by CC_MVPMatrix, which this source uses without declaring it.
const char* const kPositionTextureColorVert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = CC_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

} // namespace

ProgramCache* ProgramCache::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new ProgramCache();
    return s_instance;
}

void ProgramCache::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ProgramCache::ProgramCache()
{
    loadDefaultPrograms();
}

ProgramCache::~ProgramCache()
{
    // The map is emptied by swap before the releases, so code run by a release finds no dying
    // entry in it.
    std::map<Program*, ProgramState*> states;
    states.swap(m_states);
    for (auto& entry : states)
        entry.second->release();
    removeAllPrograms();
}

void ProgramCache::loadDefaultPrograms()
{
    const std::pair<const char*, const char*> builtIns[] = {
        {Program::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, ccPositionTextureColor_noMVP_vert},
        {Program::SHADER_NAME_POSITION_TEXTURE_COLOR, kPositionTextureColorVert},
    };
    for (const auto& builtIn : builtIns) {
        auto* program = new Program();
        program->initWithByteArrays(builtIn.second, ccPositionTextureColor_noMVP_frag);
        addProgram(program, builtIn.first);
        // The cache's own retain now keeps the program; this gives up the reference that came with
        // new.
        program->release();
    }
}

void ProgramCache::addProgram(Program* program, const std::string& key)
{
    if (program == nullptr)
        return;
    // Retained before the old one is released: adding the same program under its key again could
    // otherwise destroy it.
    program->retain();
    auto it = m_programs.find(key);
    if (it != m_programs.end()) {
        it->second->release();
        it->second = program;
    } else {
        m_programs[key] = program;
    }
}

Program* ProgramCache::getProgram(const std::string& key) const
{
    auto it = m_programs.find(key);
    return it == m_programs.end() ? nullptr : it->second;
}

void ProgramCache::removeProgram(const std::string& key)
{
    auto it = m_programs.find(key);
    if (it == m_programs.end())
        return;
    Program* program = it->second;
    m_programs.erase(it);
    program->release();
}

void ProgramCache::removeAllPrograms()
{
    std::map<std::string, Program*> programs;
    programs.swap(m_programs);
    for (auto& entry : programs)
        entry.second->release();
}

ProgramState* ProgramCache::getOrCreateState(Program* program)
{
    if (program == nullptr)
        return nullptr;
    auto it = m_states.find(program);
    if (it != m_states.end())
        return it->second;
    auto* state = new ProgramState();
    state->init(program);
    // The reference from new passes to the map, hence no release here.
    m_states[program] = state;
    return state;
}

void ProgramCache::removeUnusedProgramStates()
{
    std::vector<ProgramState*> unused;
    for (auto it = m_states.begin(); it != m_states.end();) {
        // A count of 1 is the map's own reference, so nobody else holds the state.
        if (it->second->getReferenceCount() == 1) {
            unused.push_back(it->second);
            it = m_states.erase(it);
        } else {
            ++it;
        }
    }
    for (ProgramState* state : unused)
        state->release();
}

} // namespace eng
