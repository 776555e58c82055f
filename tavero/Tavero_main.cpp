// tavero: the stand-in host program.
#include "tavero/Tavero.h"

int main(int argc, char** argv) { return Tavero::RunTavero(argc, argv); }
