// The library's growable array under its older header name: one UTL::GSimpleVector for the
// whole program (a second definition here clashed with it wherever both were included).
#pragma once

#include "base/Utl_sv_simplevector.h"
