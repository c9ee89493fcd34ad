#pragma once

namespace eng {

// The thread that first called this (or markMainThread) is the main thread.
void markMainThread();
bool isMainThread();

} // namespace eng
