// The add-in module quorvatix_m.so: the class library with the add-in framework. FUNDA and
// FUNDA_RO come with the framework (host/Aw_handshake.cpp); the add-in object with the shell.
#include "host/Aw_handshake.h"
