#pragma once
// Installation settings: one "platform.ini" beside the running program, each entry
// overridable by an environment variable (PLOV_ + the key in capitals).
//
//   key          env               default
//   registry     PLOV_REGISTRY     $XDG_CONFIG_HOME/Plov/registry.txt (~/.config/Plov/...)
//   drive_root   PLOV_DRIVE_ROOT   the installation folder ("\smks" resolves below it)
//   drive_c      PLOV_DRIVE_C      <installation>/C
//   drive_e      PLOV_DRIVE_E      <installation>/CD
//   drive_a .. drive_z             no folder: that drive does not exist
//   opener       PLOV_OPENER       xdg-open (the desktop's handler for documents and URLs)
//   print_folder PLOV_PRINT_FOLDER none: print jobs go through the print dialog; else every
//                                  job, without a dialog, as the next numbered PDF file there
//   site_host    PLOV_SITE_HOST    site.invalid (the broadcaster's web site, host[:port])
//   stream_host  PLOV_STREAM_HOST  stream.invalid (its streaming-media host)
//   home_page    PLOV_HOME_PAGE    about:blank (the HTML view's home page)
//   search_page  PLOV_SEARCH_PAGE  about:blank (the HTML view's search page)
//
// Relative folders in platform.ini are taken against the installation folder, relative
// folders in the environment against the current directory. An empty value counts as unset.
#include <string>

#include "win_types.h"

// The folder that holds the running program (the folder of /proc/self/exe).
std::string WinInstallDir();

// The value of a setting (key as above, any case): an absolute Linux path for the
// registry and the drives ("" for a drive letter that has no folder); the opener as given.
std::string WinSetting(const char* key);

// The folder of a drive letter ('A'..'Z', any case), or "" when that drive does not exist.
std::string WinDriveFolder(char letter);

// Reads platform.ini again; the environment is consulted on every call anyway.
void WinSettingsReload();
