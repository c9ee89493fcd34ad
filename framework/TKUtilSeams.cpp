/*
 * Keeps one process-wide set of slots, built on first use.
 */
#include "framework/TKUtilSeams.h"

TKUtilSeams& GetTKUtilSeams()
{
    static TKUtilSeams seams;
    return seams;
}

void ResetTKUtilSeams()
{
    GetTKUtilSeams() = TKUtilSeams();
}
