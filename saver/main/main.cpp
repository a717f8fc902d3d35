// TelvoSS: the screen saver. The framework reads the command line and runs the saver.
#include "scrnsave.h"

int main(int argc, char** argv) { return ScrnSaveMain(argc, argv); }
