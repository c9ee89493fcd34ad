#include "net/DownloadResume.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "engine/files/Files.h"

namespace {

constexpr std::size_t kMaxValidatorLength = 200;

} // namespace

std::string ResumeValidatorPath(const std::string& bakPath) { return bakPath + ".validator"; }

bool IsUsableResumeValidator(const std::string& text)
{
    if (text.empty() || text.size() > kMaxValidatorLength)
        return false;
    for (char c : text) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

std::string ChooseResumeValidator(const std::string& etag, const std::string& lastModified)
{
    if (etag.compare(0, 2, "W/") != 0 && IsUsableResumeValidator(etag))
        return etag;
    return IsUsableResumeValidator(lastModified) ? lastModified : std::string();
}

std::string ReadResumeValidator(const std::string& bakPath)
{
    FILE* file = std::fopen(ResumeValidatorPath(bakPath).c_str(), "rb");
    if (!file)
        return std::string();
    char buffer[kMaxValidatorLength + 2];
    const std::size_t got = std::fread(buffer, 1, sizeof(buffer), file);
    std::fclose(file);
    const std::string text(buffer, got);
    return IsUsableResumeValidator(text) ? text : std::string();
}

bool ContentRangeStart(const std::string& contentRange, int64_t& first)
{
    const std::string unit = "bytes ";
    if (contentRange.compare(0, unit.size(), unit) != 0)
        return false;
    std::size_t at = unit.size();
    int64_t value = 0;
    const std::size_t digitsFrom = at;
    while (at < contentRange.size() && std::isdigit(static_cast<unsigned char>(contentRange[at]))) {
        if (value > (INT64_MAX - 9) / 10)
            return false;
        value = value * 10 + (contentRange[at] - '0');
        ++at;
    }
    if (at == digitsFrom || at >= contentRange.size() || contentRange[at] != '-')
        return false;
    first = value;
    return true;
}

bool KeepResumeValidator(const std::string& bakPath, const std::string& validator)
{
    const std::string path = ResumeValidatorPath(bakPath);
    if (validator.empty()) {
        std::remove(path.c_str());
        return true;
    }
    return eng::Files::getInstance()->writeStringToFile(validator, path);
}
