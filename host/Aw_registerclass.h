// Classes the host can create by type name: announced while the module loads, queued, and
// sent to the host in one go during the hand-shake.
#pragma once

#include <deque>

#include "host/Aw_hostabi.h"

namespace AW {

using System::AnsiString;

class CRegisteredClass {
 public:
  CRegisteredClass(const char* typeName, FactoryFunction factory) : FTypeName(typeName ? typeName : ""), FFactory(factory) {}
  const AnsiString& TypeName() const { return FTypeName; }
  FactoryFunction Factory() const { return FFactory; }

 private:
  AnsiString FTypeName;
  FactoryFunction FFactory;
};

// Appends to the queue (a new queue when there is none).
void RegisterClass(const char* typeName, FactoryFunction factory);
// Sends the queue to the host's RegisterClass and frees it. The classes of the known
// registration order go first, in that order; others follow in the order they came.
void RegisterClasses(HostInterface* host);
// The add-in detaches: the classes sent go back into the queue, so that the host the add-in
// attaches to next learns them again.
void RequeueRegisteredClasses();
// The queue, null when none is waiting (for tests).
const std::deque<CRegisteredClass>* RegisteredClassQueue();
// Makes the queue and what was taken from it (an object that requeues when it goes makes them
// first, so they outlive it).
void MakeRegistrationStores();

}  // namespace AW
