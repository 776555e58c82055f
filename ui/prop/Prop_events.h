// The handlers of the published events (tkMethod properties) of a component tree: saved,
// cleared and put back. CClearEvents silences a tree for its lifetime.
#pragma once

#include <vector>

#include "platform/Platform.h"

namespace PROP {

using System::TMethod;
using System::Classes::TComponent;
using System::Typinfo::PPropInfo;

// One event of one component and the handler it had when saved.
class CEvent {
 public:
  CEvent() = default;
  // Saves the handler assigned now.
  CEvent(TComponent* instance, PPropInfo propInfo);

  // The saved handler back to the event of Instance.
  void SetMethodProp() const;
  // The saved handler to the same event of another component of Instance's class (or derived).
  void SetMethodProp(TComponent* component) const;
  // The empty handler to the event of Instance.
  void ClearMethodProp() const;

  TComponent* Instance = nullptr;
  PPropInfo PropInfo = nullptr;
  TMethod Method;
};

// The events of a component tree: the component, then its components depth first.
class CEvents : public std::vector<CEvent> {
 public:
  CEvents() = default;
  explicit CEvents(TComponent* component) { SetEvents(component); }
  CEvents(const CEvents&) = default;
  CEvents& operator=(const CEvents&) = default;

  void Clear() { clear(); }
  void SetEvents(TComponent* component);
  void SetMethodProp() const;
  void SetMethodProp(TComponent* component) const;
  void ClearMethodProp() const;
};

// Clears every event of the tree and puts the saved handlers back when it ends.
class CClearEvents : public CEvents {
 public:
  explicit CClearEvents(TComponent* component);
  ~CClearEvents();
  CClearEvents(const CClearEvents&) = delete;
  CClearEvents& operator=(const CClearEvents&) = delete;
};

// Empties every event of the component, with recursive those of the components it owns at
// every depth.
void ClearEvents(TComponent* component, bool recursive);
// Each handler assigned in the second tree goes to the like-named event of the like-named
// component of the first (root to root, owned components by their name path below the
// root); events without a handler and components without a counterpart change nothing.
void CopyEvents(TComponent* first, TComponent* second);

}  // namespace PROP
