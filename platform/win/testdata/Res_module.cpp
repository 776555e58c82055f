// A loadable module with resources of its own (names shared with the test program).
#include "platform/win/Win_resources.h"

extern "C" __attribute__((visibility("default"))) HINSTANCE QxResModuleInstance() { return HInstance(); }
