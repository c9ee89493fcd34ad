#pragma once

// The bingo-task progress message both frames receive: a count at +12, an entry size at +16
// (16 or more) and the entries from +20, each a task id and its 64-bit progress at +8.
namespace tablemsg {

// Applies the progress of every entry to the user's bingo tasks; a message whose entries do not
// fit is dropped with a log line.
void HandleBingoTaskMsg(const char* msg, int length);

} // namespace tablemsg
