/*
 * Defines the working database's path, which is relative to the current directory.
 */
#include "planner/data/PlovDbas.h"

CString DbasFnam(_T(".\\Baks\\Telvo.Tlx"));
