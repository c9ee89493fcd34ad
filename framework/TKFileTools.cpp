#include "framework/TKFileTools.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "engine/files/Files.h"
#include "framework/TKCipher.h"
#include "framework/TKCommonFunc.h"

namespace {

const char kHexMarker[] = "HEXMODE|";
constexpr int64_t kHexMarkerLength = 8;

bool isLineEnd(char ch)
{
    return ch == '\n' || ch == '\r';
}

// Reads the whole file into a new block; false when it cannot be opened or sized.
bool readWhole(const std::string& path, std::unique_ptr<char[]>& block, int64_t& size)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    bool ok = std::fseek(in, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(in) : -1;
    ok = length >= 0 && std::fseek(in, 0, SEEK_SET) == 0;
    if (ok && length > 0) {
        block.reset(new char[static_cast<std::size_t>(length)]);
        size = static_cast<int64_t>(std::fread(block.get(), 1, static_cast<std::size_t>(length), in));
    }
    std::fclose(in);
    return ok;
}

} // namespace

TKFileTools::TKFileTools(const char* name, bool external)
{
    if (!name)
        return;
    if (external)
        OpenFileExternal(name);
    else
        OpenFile(name);
}

TKFileTools::~TKFileTools() = default;

void TKFileTools::ClearContent()
{
    m_pContent.reset();
    m_lSize = 0;
    m_lReadPos = 0;
    m_bFirstLineDone = false;
}

void TKFileTools::SetContent(std::unique_ptr<char[]> content, int64_t size)
{
    m_pContent = std::move(content);
    m_lSize = m_pContent ? size : 0;
    m_lReadPos = 0;
    m_bFirstLineDone = false;
}

bool TKFileTools::OpenFile(const char* name)
{
    ClearContent();
    if (!name)
        return false;
    const std::string path = eng::Files::getInstance()->fullPathForFilename(name);
    if (path.empty())
        return false;
    return OpenFileExternal(path.c_str());
}

bool TKFileTools::OpenFileExternal(const char* path)
{
    ClearContent();
    if (!path)
        return false;
    std::unique_ptr<char[]> block;
    int64_t size = 0;
    if (!readWhole(path, block, size))
        return false;
    SetContent(std::move(block), size);
    CheckHexString();
    return IsFileOpen();
}

bool TKFileTools::CheckHexString()
{
    if (!m_pContent || m_lSize < kHexMarkerLength ||
        std::memcmp(m_pContent.get(), kHexMarker, kHexMarkerLength) != 0)
        return false;
    const int64_t digits = m_lSize - kHexMarkerLength;
    if (digits % 2 != 0 || digits > INT_MAX)
        return false;
    if (digits == 0) {
        SetContent(nullptr, 0);
        return true;
    }
    std::unique_ptr<char[]> decoded(new char[static_cast<std::size_t>(digits / 2)]);
    int count = 0;
    if (!HexStringToCharArray(m_pContent.get() + kHexMarkerLength, decoded.get(), &count, static_cast<int>(digits)))
        return false;
    SetContent(std::move(decoded), count);
    return true;
}

void TKFileTools::SetData(const char* bytes, int64_t size)
{
    ClearContent();
    if (!bytes || size <= 0)
        return;
    std::unique_ptr<char[]> block(new char[static_cast<std::size_t>(size)]);
    std::memcpy(block.get(), bytes, static_cast<std::size_t>(size));
    SetContent(std::move(block), size);
}

void TKFileTools::CleanLine(std::string& line) const
{
    if (m_bStripLineEnds)
        DeleteStringEnter(line);
    if (m_bTrimSpaces)
        DeleteStringWhiteSpace(line);
}

bool TKFileTools::GetLine(std::string& out)
{
    const char* data = m_pContent.get();
    while (data && m_lReadPos < m_lSize) {
        if (isLineEnd(data[m_lReadPos])) {
            ++m_lReadPos;
            continue;
        }
        int64_t end = m_lReadPos;
        while (end < m_lSize && !isLineEnd(data[end]))
            ++end;
        std::string line(data + m_lReadPos, static_cast<std::size_t>(end - m_lReadPos));
        m_lReadPos = end < m_lSize ? end + 1 : end;
        const std::size_t zero = line.find('\0');
        if (zero != std::string::npos)
            line.resize(zero);
        CleanLine(line);
        if (line.empty())
            continue;
        if (!m_bFirstLineDone) {
            m_bFirstLineDone = true;
            if (line.size() > 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                line.erase(0, 3);
        }
        out.swap(line);
        return true;
    }
    return false;
}
