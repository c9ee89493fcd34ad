#pragma once

#include <string>

namespace eng::test {

// A fresh folder under the system temporary folder, removed with its content on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends in "/".
    const std::string& path() const { return m_path; }
    std::string file(const std::string& relative) const { return m_path + relative; }

private:
    std::string m_path;
};

} // namespace eng::test
