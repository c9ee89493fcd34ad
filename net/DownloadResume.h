#pragma once

#include <cstdint>
#include <string>

// Continuing a ".bak" file safely: the validator of the answer that began it (a strong ETag,
// else its Last-Modified date) is kept beside it and sent as "If-Range", so the server sends
// the rest only while its file is still the same one.

// "<bak>.validator"
std::string ResumeValidatorPath(const std::string& bakPath);
// 1 to 200 printable ASCII characters (nothing that could end a header line).
bool IsUsableResumeValidator(const std::string& text);
// A strong ETag, else the Last-Modified date; "" when neither is usable (a weak ETag counts
// as none).
std::string ChooseResumeValidator(const std::string& etag, const std::string& lastModified);
// The kept validator; "" when there is none or it is not usable.
std::string ReadResumeValidator(const std::string& bakPath);
// The first byte a "Content-Range: bytes a-b/n" names; false when the text is not of that form.
bool ContentRangeStart(const std::string& contentRange, int64_t& first);
// Keeps the validator, written whole through a temporary file; "" removes the kept one.
// False when it could not be written.
bool KeepResumeValidator(const std::string& bakPath, const std::string& validator);
