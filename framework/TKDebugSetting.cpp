#include "framework/TKDebugSetting.h"

#include <atomic>

namespace {
std::atomic<bool> s_debugOn{false};
} // namespace

bool TKDebugSetting::IsOn() { return s_debugOn.load(); }

void TKDebugSetting::SetOn(bool on) { s_debugOn.store(on); }
