// The library's modal error dialog for an analysed database error.
#pragma once

#include "platform/Platform.h"
#include "ui/forms/Btl_formcreators.h"

namespace DB {
class CDatabaseError;
}

// Shows the error's message text with a close button; the caption is the application title.
class TDB_ErrorDialog : public TForm {
  PLATFORM_COMPONENT_CLASS(TDB_ErrorDialog, TForm, "TDB_ErrorDialog")
 public:
  explicit TDB_ErrorDialog(TComponent* owner);

  // Fills the dialog from the error and shows it modally.
  void Execute(const DB::CDatabaseError& error);
  // The error being shown; null outside Execute.
  const DB::CDatabaseError* getError() const { return fError; }

  TMemo* fErrorTextMemo;
  TPanel* fPanel3;
  TButton* fOkButton;

 private:
  const DB::CDatabaseError* fError = nullptr;
};

namespace DB {

// Creates the dialog on first use and frees it with itself.
class CDB_ErrorDialog : public BTL::GAuto_FormPtr<TDB_ErrorDialog> {
 public:
  CDB_ErrorDialog() : BTL::GAuto_FormPtr<TDB_ErrorDialog>(false) {}
};

}  // namespace DB
