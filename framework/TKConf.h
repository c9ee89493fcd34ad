#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

// Reader and writer of the ini-like configuration files ("[section]" lines, "name = value"
// entries, "#" comments). Files are parsed once into a process-wide cache.
//
// Result codes of every read (also kept for GetConfErrorCode):
enum {
    CONF_OK = 0,           // key found with a non-empty value
    CONF_NO_FILE = 1,      // file cannot be opened or is empty
    CONF_REJECTED = 2,     // an entry line stands before the first section
    CONF_NO_KEY = 3,       // no section (of that name) holds the key with a non-empty value
};

struct ConfNameInfo {
    std::string name;
    std::string value;
};

struct ConfSecInfo {
    std::string name;
    std::vector<ConfNameInfo> entries;
};

struct ConfFileInfo {
    std::string fileName;  // name under which it is cached
    std::vector<ConfSecInfo> sections;
};

class TKFileTools;

// Parses the lines of a reader (line ends stripped, spaces trimmed, BOM dropped) by the
// format's rules. Null when an entry stands before the first section.
std::unique_ptr<ConfFileInfo> ParseConfLines(TKFileTools& reader, const std::string& fileName);
// Reads a file through TKFileTools (search paths, or the plain path when `external`) and parses
// it, without caching. `code`: CONF_OK, CONF_NO_FILE (not opened or empty) or CONF_REJECTED.
std::unique_ptr<ConfFileInfo> ReadConfFile(const std::string& name, bool external, int* code);
// The written form: "[name]" then "name = value" lines, each ending with LF.
std::string FormatConfText(const ConfFileInfo& info);

// Reads. `section` may be null: every section is searched. `defaultText` may be null.
// Text into caller storage of `outSize` bytes (terminator included): a longer value is cut
// at a UTF-8 character boundary and logged.
int GetConfValue(char* out, int outSize, const char* key, const char* file, const char* section,
                 const char* defaultText);
int GetConfValue(std::string& out, const char* key, const char* file, const char* section,
                 const char* defaultText);
int GetValueStr(char* out, int outSize, const char* key, const char* file, const char* section,
                const char* defaultText);
int GetValueStr(std::string& out, const char* key, const char* file, const char* section,
                const char* defaultText);
// Typed forms: the value (or the default text when missing) converted; empty gives 0.
int GetConfValue(int* out, const char* key, const char* file, const char* section, const char* defaultText);
int GetValueInt(int* out, const char* key, const char* file, const char* section, const char* defaultText);
int GetValueShort(short* out, const char* key, const char* file, const char* section, const char* defaultText);
int GetConfValue(float* out, const char* key, const char* file, const char* section, const char* defaultText);
int GetValueFloat(float* out, const char* key, const char* file, const char* section, const char* defaultText);
int GetValueHex(unsigned long long* out, const char* key, const char* file, const char* section,
                const char* defaultText);

// Result code of the last read; 0 at start.
extern int g_iConfErrorCode;
int GetConfErrorCode();
// The cached image, read and cached on first use; null for codes 1 and 2. A relative name is
// read from the writable folder when a copy is there (where FlushConf writes it), else through
// the search paths.
ConfFileInfo* GetConfFileInfo(const char* file);
// Appends every section name in file order; 0 when the file cannot be read or is rejected, else 1.
int GetConfAllSecName(const char* file, std::vector<std::string>& names);

// Image management.
void AddExternalConfFile(const char* name);
void AddConfFileInfo(std::unique_ptr<ConfFileInfo> info);
// Frees the first cached image of that (mapped) name; null frees every image.
void ClearConfInfo(const char* file);
// Drops every image, every external registration, the error code and the TKConf selection.
void ResetConfState();

// Changes; nothing is written until FlushConf.
void SetConfValue(const char* value, const char* key, const char* file, const char* section);
void SetConfValue(int value, const char* key, const char* file, const char* section);
void SetConfValue(float value, const char* key, const char* file, const char* section);
void AddConfNameInfo(const ConfNameInfo& entry, const char* file, const char* section);
// Writes the image to the file at the name as given (a relative name under the writable
// folder), through a temporary file renamed into place; false (logged) when there is no image
// or the write fails, the old file kept whole.
bool FlushConf(const char* file);

// A selected file and section for the list readers of layout code.
class TKConf {
public:
    static void SetFileAndSection(const char* file, const char* section, bool unused = false);
    static void SetFileClose();
    static const std::string& GetFileName();
    static const std::string& GetSection();

    // Lists read from the selected file and section. The array forms fill at most
    // `capacity` elements (extra ones are dropped and logged). All return the read's code.
    static int GetTKConfInfo(int* out, int capacity, const char* key);
    static int GetTKConfInfo(float* out, int capacity, const char* key);
    static int GetTKConfInfo(eng::Vec2* out, int capacity, const char* key);
    static int GetTKConfInfo(eng::Size* out, int capacity, const char* key);
    static int GetTKConfInfo(std::vector<int>& out, const char* key);
    static int GetTKConfInfo(std::vector<float>& out, const char* key);
    static int GetTKConfInfo(std::vector<eng::Vec2>& out, const char* key);
    static int GetTKConfInfo(std::vector<eng::Size>& out, const char* key);

    static void Reset();

private:
    static std::string m_szFileName;
    static std::string m_szSection;
};
