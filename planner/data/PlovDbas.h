#pragma once
// The working database and the journal text file beside it.
#include <afx.h>

// Path of the working database; every recordset's default database name.
extern CString DbasFnam;
