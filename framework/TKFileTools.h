#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Reads a whole file (through the engine's search paths or from a plain path), undoes the
// "HEXMODE|" hex wrapping and hands the content out whole or line by line.
class TKFileTools {
public:
    // A null name leaves the reader empty.
    TKFileTools(const char* name, bool external);
    virtual ~TKFileTools();
    TKFileTools(const TKFileTools&) = delete;
    TKFileTools& operator=(const TKFileTools&) = delete;

    // Looks the name up through the engine's search paths; false when nothing was read.
    bool OpenFile(const char* name);
    // Opens the path as it is.
    bool OpenFileExternal(const char* path);
    // Replaces a "HEXMODE|" content by its decoded bytes; false (content kept) otherwise.
    bool CheckHexString();

    bool IsFileOpen() const { return m_pContent && m_lSize > 0; }
    // Next non-empty line; false at the end.
    bool GetLine(std::string& out);

    const char* GetContent() const { return m_pContent.get(); }
    int64_t GetSize() const { return m_lSize; }

    // Takes bytes read elsewhere as the content (no hex check) and restarts the lines.
    void SetData(const char* bytes, int64_t size);

    void SetStripLineEnds(bool on) { m_bStripLineEnds = on; }
    void SetTrimSpaces(bool on) { m_bTrimSpaces = on; }

private:
    void SetContent(std::unique_ptr<char[]> content, int64_t size);
    void ClearContent();
    void CleanLine(std::string& line) const;

    std::unique_ptr<char[]> m_pContent;
    int64_t m_lSize = 0;
    int64_t m_lReadPos = 0;
    bool m_bFirstLineDone = false;
    bool m_bStripLineEnds = true;
    bool m_bTrimSpaces = false;
};
