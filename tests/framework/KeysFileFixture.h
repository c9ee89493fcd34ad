#pragma once

#include <fstream>
#include <string>

#include "engine/files/Files.h"
#include "framework/TKKeys.h"
#include "support/Host.h"

// Writes a keys file of the test's own, found before the packaged one, and drops the read keys.
inline void UseKeysFile(eng::test::Host& host, const std::string& text)
{
    std::ofstream(host.writableFile(TKKeys::kFileName)) << text;
    eng::Files::getInstance()->setSearchPaths({host.writablePath(), eng::test::Host::resDir()});
    TKKeys::destroyInstance();
}
