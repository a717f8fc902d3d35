#pragma once
// "Help Topics" of every page: the help file in the working folder, opened by the desktop's
// default action and shown maximized.
void OpenHelpTopics();
