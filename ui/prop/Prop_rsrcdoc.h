// Resource documents: how a component tree differs from an earlier snapshot of its
// position, size, visibility and texts (or of its texts only), kept as the changed
// properties with their current values, written to the section layout (no change deletes
// the file) and applied again.
#pragma once

#include <memory>

#include "ui/prop/Prop_document.h"

namespace PROP {

enum ERsrcDocSetMode { rdsmNone, rdsmCurrent, rdsmOriginal };

class CRsrcDoc : public CComponentDoc {
 public:
  CRsrcDoc(TComponent* component, ERsrcDocSetMode mode);
  // With true: the initial snapshot at once.
  CRsrcDoc(TComponent* component, bool setOriginal);
  ~CRsrcDoc() override;

  // No change deletes the file (a missing file is no error).
  void DoWrite(const UnicodeString& fileName) override;
  // Layout and texts; the root's Visible is excluded.
  virtual void GetFilter(CFilter& filter) const;

  void SetOriginalObjects();
  // The initial snapshot; the root's Visible never counts.
  void SetOriginalObjects(const CFilter* filter);
  void GetCurrentObjects(CObjects& objects) const;
  void SetCurrent();
  // Objects become the properties changed since the initial snapshot.
  void SetChanges();

  CObjects* OriginalObjects = nullptr;

 protected:
  // For derived classes that carry the mode out once they are complete.
  explicit CRsrcDoc(TComponent* component);
  void SetMode(ERsrcDocSetMode mode);
};

// Texts only.
class CRsrcDoc_OnlyText : public CRsrcDoc {
 public:
  CRsrcDoc_OnlyText(TComponent* component, ERsrcDocSetMode mode);

  void GetFilter(CFilter& filter) const override;
};

}  // namespace PROP
