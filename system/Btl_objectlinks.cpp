#include "system/Btl_objectlinks.h"

#include <vector>

namespace BTL {

ANotifyMessage::~ANotifyMessage() = default;

AObjectLink::~AObjectLink() {
  if (fLinks) fLinks->Remove(this);
}

void AObjectLink::Subscribe(CObjectLinks* links) {
  if (fLinks) fLinks->Remove(this);
  if (links) links->Add(this);
}

CObjectLinks::~CObjectLinks() {
  if (fAlive) *fAlive = false;
  for (AObjectLink* link : fLinks) link->fLinks = nullptr;
}

void CObjectLinks::Add(AObjectLink* link) {
  if (!link || link->fLinks == this) return;
  if (link->fLinks) link->fLinks->Remove(link);
  fLinks.insert(link);
  link->fLinks = this;
}

void CObjectLinks::Remove(AObjectLink* link) {
  auto it = fLinks.find(link);
  if (it == fLinks.end()) return;
  link->fLinks = nullptr;
  fLinks.erase(it);
}

template <class Call>
void CObjectLinks::ForEach(Call call) {
  std::vector<AObjectLink*> members(fLinks.begin(), fLinks.end());
  bool alive = true;
  bool* outer = fAlive;
  fAlive = &alive;
  for (AObjectLink* link : members) {
    if (fLinks.count(link)) call(link);
    if (!alive) {
      if (outer) *outer = false;
      return;
    }
  }
  fAlive = outer;
}

void CObjectLinks::Notify(ANotifyMessage* message) {
  ForEach([message](AObjectLink* link) {
    if (link->OnNotify) link->OnNotify(message);
  });
}

void CObjectLinks::Changed(void* object) {
  ForEach([object](AObjectLink* link) {
    if (link->OnChanged) link->OnChanged(object);
  });
}

}  // namespace BTL
