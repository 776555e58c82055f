// The add-in module quorvatix_m.so: the class library with the add-in framework. FUNDA and
// FUNDA_RO come with the framework (host/Aw_handshake.cpp). Loading the module registers the
// add-in's class and builds its one add-in object, which the hand-shake hands to the host;
// unloading destroys it (its menu items go with it).
#include "addin/Qm_addin.h"
#include "host/Aw_handshake.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  QUORV_M::RegisterCAddIn();
  return true;
}();

QUORV_M::CAddIn gAddIn(0);

}  // namespace
