#pragma once

#include <cstdio>

// The machine's 1-minute load average, printed beside a figure; -1 when it cannot be read.
inline double loadNow()
{
    double load = -1;
    if (FILE* in = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(in, "%lf", &load) != 1)
            load = -1;
        std::fclose(in);
    }
    return load;
}
