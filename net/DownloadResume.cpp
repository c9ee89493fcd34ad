#include "net/DownloadResume.h"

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

bool KeepResumeValidator(const std::string& bakPath, const std::string& validator)
{
    const std::string path = ResumeValidatorPath(bakPath);
    if (validator.empty()) {
        std::remove(path.c_str());
        return true;
    }
    return eng::Files::getInstance()->writeStringToFile(validator, path);
}
