#include "PlovDbas.h"

CString DbasFnam(_T(".\\Baks\\Telvo.Tlx"));
