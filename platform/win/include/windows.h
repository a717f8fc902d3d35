#pragma once
// The desktop API as this system calls it, over Qt and the Linux file system.
#include "win_types.h"
#include "win_user.h"
#include "win_gdi.h"
#include "win_reg.h"
#include "win_file.h"
#include "win_settings.h"
#include "win_res.h"
#include "win_ctl.h"
