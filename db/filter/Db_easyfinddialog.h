// The non-visual easy-find component: makes the easy-find dialog on first use for a find
// component and runs it.
#pragma once

#include "platform/Platform.h"

class TDB_Find;
class TDLG_EasyFind;

class TEasyFindDialog : public System::Classes::TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TEasyFindDialog, System::Classes::TComponent, "TEasyFindDialog")
 public:
  explicit TEasyFindDialog(System::Classes::TComponent* owner);
  ~TEasyFindDialog() override;

  // False without find component (nothing shown); else the dialog's Execute.
  bool Execute();
  // The dialog's Repeat once it exists, else Execute.
  bool Repeat();
  void UserCancel();
  void SetFind(TDB_Find* find);
  TDB_Find* getFind() const { return fFind; }
  // Null before the first Execute.
  TDLG_EasyFind* getDialog() const { return fDialog; }

 private:
  TDB_Find* fFind = nullptr;
  TDLG_EasyFind* fDialog = nullptr;
};

namespace Db_easyfinddialog {
// Registers TEasyFindDialog on the palette page "TVR_DB" (once).
void Register();
}  // namespace Db_easyfinddialog
