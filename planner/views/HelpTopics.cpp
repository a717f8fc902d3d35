/*
 * Has the shell open the help file; callers get no result.
 */
#include "planner/views/HelpTopics.h"

#include <windows.h>

void OpenHelpTopics() { ::ShellExecuteA(nullptr, "open", "TelvoHelp.chm", nullptr, ".", SW_SHOWMAXIMIZED); }
