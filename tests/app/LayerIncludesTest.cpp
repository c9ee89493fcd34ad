/*
 * Checks that sources include only headers of their own library or of libraries it links, directly
 * or through others. The build file is the one source of truth: its library and link calls are
 * parsed into a map of folders and a map of links, and every quoted include under those folders is
 * matched against them. One test runs the check on the real source tree and expects no findings;
 * the other builds a small tree with two forbidden includes to prove that the check can fail.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Host.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at any run of whitespace, line breaks included, so a call spread over several lines gives
// the same words as one on a single line.
std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// The arguments of every call of `function` in the build file, as words.
std::vector<std::vector<std::string>> callsOf(const std::string& text, const std::string& function)
{
    std::vector<std::vector<std::string>> calls;
    const std::string opening = function + "(";
    for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
        // The match must not be the tail of a longer name: a search for "link(" skips "my_link(".
        // The cast is needed because isalnum is undefined for negative char values.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
            continue;
        const std::size_t begin = at + opening.size();
        // The arguments end at the first closing parenthesis, so nested parentheses are not
        // supported.
        const std::size_t end = text.find(')', begin);
        // With no closing parenthesis after this point, no later call can be complete either.
        if (end == std::string::npos)
            break;
        calls.push_back(words(text.substr(begin, end - begin)));
    }
    return calls;
}

// The file an include line names ("" for any other line).
std::string includedFile(const std::string& line)
{
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return "";
    at = line.find_first_not_of(" \t", at + 1);
    // compare clamps its length to what is left of the line, so a short directive such as "#if" is
    // merely unequal.
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return "";
    at = line.find_first_not_of(" \t", at + 7);
    // Includes in angle brackets drop out here; only quoted ones are checked.
    if (at == std::string::npos || line[at] != '"')
        return "";
    const std::size_t end = line.find('"', at + 1);
    return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
}

// The layers as the build file gives them: each folder library and the libraries it links.
struct Layers {
    std::map<std::string, std::string> folderOf;            // library -> folder
    std::map<std::string, std::set<std::string>> linksOf;   // library -> project libraries it links

    // Folders must be read before links, because a linked word is kept only if it is a known
    // library. Other words, such as outside libraries, are dropped.
    static Layers Read(const std::string& buildFile)
    {
        Layers layers;
        const std::string text = readFile(buildFile);
        for (const std::vector<std::string>& call : callsOf(text, "ravenmoor_library"))
            if (call.size() == 2)
                layers.folderOf[call[0]] = call[1];
        for (const std::vector<std::string>& call : callsOf(text, "ravenmoor_link"))
            for (std::size_t i = 1; i < call.size(); ++i)
                if (layers.folderOf.count(call[i]))
                    layers.linksOf[call[0]].insert(call[i]);
        return layers;
    }

    // The library whose folder holds the path (the longest folder that is a prefix of it).
    std::string libraryOf(const std::string& path) const
    {
        // The slash added to the folder keeps "games/a" from matching "games/ab/X.h". The result
        // stays empty when no folder holds the path.
        std::string best;
        for (const auto& [name, folder] : folderOf)
            if (path.compare(0, folder.size() + 1, folder + "/") == 0 &&
                (best.empty() || folder.size() > folderOf.at(best).size()))
                best = name;
        return best;
    }

    // The libraries below one, through its links.
    std::set<std::string> below(const std::string& name) const
    {
        // Walks the links with a work list. A library is queued only when first seen, so shared or
        // circular links still end. In the small tree below, lobby gives game_a, game_b, backend
        // and engine.
        std::set<std::string> seen;
        std::vector<std::string> todo{name};
        while (!todo.empty()) {
            // A copy, since pop_back destroys the element.
            const std::string next = todo.back();
            todo.pop_back();
            auto it = linksOf.find(next);
            if (it == linksOf.end())
                continue;
            for (const std::string& lower : it->second)
                if (seen.insert(lower).second)
                    todo.push_back(lower);
        }
        return seen;
    }
};

// Every include of a source under a layered folder that names a folder it does not link:
// "file:line: include" each.
std::vector<std::string> UpwardIncludes(const std::string& root)
{
    const Layers layers = Layers::Read(root + "/CMakeLists.txt");
    std::vector<std::string> found;
    for (const auto& [name, folder] : layers.folderOf) {
        const fs::path dir = fs::path(root) / folder;
        // The directory iterator would throw on a folder that is not there.
        if (!fs::is_directory(dir))
            continue;
        const std::set<std::string> allowed = layers.below(name);
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            // Forward slashes on every platform, to compare with the folders as the build file
            // writes them.
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            if (layers.libraryOf(relative) != name)
                continue; // a deeper folder of its own
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                // Counted before any line is skipped, so the number is the line's place in the
                // file.
                ++number;
                const std::string file = includedFile(line);
                if (file.empty())
                    continue;
                // The include is taken as a path from the root, not from the including file. One
                // that falls in no layered folder, such as "support/Host.h", is let through.
                const std::string target = layers.libraryOf(file);
                if (!target.empty() && target != name && !allowed.count(target))
                    found.push_back(relative + ":" + std::to_string(number) + ": " + file);
            }
        }
    }
    // Directory iteration has no fixed order; sorting makes the result comparable.
    std::sort(found.begin(), found.end());
    return found;
}

// The temporary stream closes at the end of its statement, so the text is on disk before the check
// reads it.
void write(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(LayerIncludesTest, NoFolderIncludesAHigherOne)
{
    const std::vector<std::string> found = UpwardIncludes(eng::test::Host::sourceDir());
    EXPECT_TRUE(found.empty()) << "includes of a folder that is not linked below:\n" << joined(found);
}

TEST(LayerIncludesTest, TheCheckFindsAnIncludeUpwardsOrSideways)
{
    eng::test::TempDir temp;
    const std::string root = temp.path() + "src";
    // Engine lies lowest, then backend, then the two games side by side, with lobby on top.
    write(root + "/CMakeLists.txt", "ravenmoor_library(engine engine)\n"
                                    "ravenmoor_library(backend backend)\nravenmoor_link(backend engine)\n"
                                    "ravenmoor_library(game_a games/a)\nravenmoor_link(game_a backend)\n"
                                    "ravenmoor_library(game_b games/b)\nravenmoor_link(game_b backend)\n"
                                    "ravenmoor_library(lobby lobby)\nravenmoor_link(lobby game_a game_b)\n");
    write(root + "/engine/Node.h", "#pragma once\n");
    // Only the third line is wrong: backend does not link lobby, which lies above it.
    write(root + "/backend/Model.cpp", "#include \"engine/Node.h\"\n#include <vector>\n#include \"lobby/Slots.h\"\n");
    // The second line reaches sideways, and its odd spacing tests the parsing. The engine include
    // is allowed although game_a links engine only through backend.
    write(root + "/games/a/View.cpp", "#include \"games/a/View.h\"\n  #  include \"games/b/Card.h\"\n"
                                      "#include \"engine/Node.h\"\n");
    write(root + "/games/b/Card.h", "#include \"backend/Model.h\"\n#include \"support/Host.h\"\n");
    write(root + "/lobby/Slots.h", "#include \"games/a/View.h\"\n#include \"games/b/Card.h\"\n");

    EXPECT_EQ((std::vector<std::string>{"backend/Model.cpp:3: lobby/Slots.h", "games/a/View.cpp:2: games/b/Card.h"}),
              UpwardIncludes(root));
}

} // namespace
