// Links from dependants to an object they watch: the object holds a CObjectLinks set, each
// dependant an AObjectLink subscribed to it with up to two handlers. Either side may go
// first: the other is detached, never left with a dangling pointer.
#pragma once

#include <set>

#include "platform/Platform.h"

namespace BTL {

class CObjectLinks;

// The message object that CObjectLinks::Notify passes on.
class ANotifyMessage {
 public:
  virtual ~ANotifyMessage();
};

class AObjectLink {
 public:
  using FPtr_Notify = System::TClosure<void(ANotifyMessage*)>;
  using FPtr_Changed = System::TClosure<void(void*)>;

  AObjectLink() = default;
  AObjectLink(const AObjectLink&) = delete;
  AObjectLink& operator=(const AObjectLink&) = delete;
  // Leaves its set.
  virtual ~AObjectLink();

  // Leaves the current set and joins the given one (null: none).
  void Subscribe(CObjectLinks* links);
  CObjectLinks* getLinks() const { return fLinks; }

 private:
  friend class CObjectLinks;
  CObjectLinks* fLinks = nullptr;

 public:
  FPtr_Notify OnNotify;
  FPtr_Changed OnChanged;
};

// The links of one object, ordered by address; it does not own them.
class CObjectLinks {
 public:
  CObjectLinks() = default;
  CObjectLinks(const CObjectLinks&) = delete;
  CObjectLinks& operator=(const CObjectLinks&) = delete;
  // Detaches every link; the links live on.
  ~CObjectLinks();

  // Null and a member are ignored; a link of another set moves here.
  void Add(AObjectLink* link);
  // Detaches the link when it is a member.
  void Remove(AObjectLink* link);
  // Call the set handler of each member in address order. A handler may add, remove or
  // destroy links and even the set: a link that is no longer a member when its turn comes
  // is skipped, a link added meanwhile waits for the next call.
  void Notify(ANotifyMessage* message);
  void Changed(void* object);

 private:
  template <class Call>
  void ForEach(Call call);

  std::set<AObjectLink*> fLinks;
  bool* fAlive = nullptr;  // the running walk's flag, cleared by the destructor
};

}  // namespace BTL
