/*
 * Turns the command line into one host run and an exit code: 0 after help, 2 for bad options,
 * otherwise the result of the run.
 */
#include <cstdio>

#include "app/HostOptions.h"
#include "app/HostReport.h"
#include "app/HostRunner.h"

int main(int argc, char** argv)
{
    HostOptions options;
    switch (options.parse(argc, argv)) {
    case HostOptions::Result::Help:
        std::fputs(HostOptions::usage().c_str(), stdout);
        return 0;
    case HostOptions::Result::Error:
        HostReport("%s", options.error().c_str());
        std::fputs(HostOptions::usage().c_str(), stderr);
        return 2;
    case HostOptions::Result::Run:
        break;
    }
    // The runner keeps a reference to the options, so they must outlive it.
    HostRunner runner(options);
    return runner.run();
}
