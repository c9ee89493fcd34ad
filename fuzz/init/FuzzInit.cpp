// libFuzzer's start-up hook, compiled into every target.
#include <cstdlib>

#include "engine/base/Log.h"

// The app's console log is off: a screen target writes hundreds of lines an input, which cost
// it time and bury the fuzzer's report. FUZZ_LOG=1 keeps it, to follow an input run again.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::getenv("FUZZ_LOG"))
        eng::setConsoleLogEnabled(false);
    return 0;
}
