#pragma once

#include <map>
#include <string>

#include "engine/renderer/Program.h"

namespace eng {

class ProgramState;

// Programs by key (each held once), the built-in programs and the shared program states.
class ProgramCache {
public:
    static ProgramCache* getInstance();
    static void destroyInstance();

    // Retains the program; a different program under the key is replaced. Null is ignored.
    void addProgram(Program* program, const std::string& key);
    void addGLProgram(Program* program, const std::string& key) { addProgram(program, key); }
    // Null when the key is unknown.
    Program* getProgram(const std::string& key) const;
    Program* getGLProgram(const std::string& key) const { return getProgram(key); }
    void removeProgram(const std::string& key);
    void removeAllPrograms();
    std::size_t getProgramCount() const { return m_programs.size(); }
    // Puts the built-in programs back under their keys.
    void loadDefaultPrograms();
    void reloadDefaultPrograms() { loadDefaultPrograms(); }

    // The shared state of a program (created on first use).
    ProgramState* getOrCreateState(Program* program);
    // Drops the shared states nobody else holds.
    void removeUnusedProgramStates();
    std::size_t getProgramStateCount() const { return m_states.size(); }

private:
    ProgramCache();
    ~ProgramCache();

    std::map<std::string, Program*> m_programs;
    std::map<Program*, ProgramState*> m_states;
};

using GLProgramCache = ProgramCache;

} // namespace eng
