#pragma once
// The planner's diagnostic log: each entry is appended to "message.txt" in the current
// directory with no line end between entries. The screen saver links its own edition.
void LogMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
