#pragma once

#include "games/table_frame/TableUi.h"

// The Ludo windows use the table games' layout lookups.
namespace ns_ludo::ui {
using namespace tableui;
} // namespace ns_ludo::ui
