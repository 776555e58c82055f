// tavero: the stand-in host program.
#include "platform/host/Tavero.h"

int main(int argc, char** argv) { return Tavero::RunTavero(argc, argv); }
