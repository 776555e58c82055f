/*
 * Makes the easy-find dialog when it is first needed and passes later calls on to it. Execute
 * requires a find component only for that first creation, and Repeat goes through Execute until
 * the dialog exists. SetFind also reaches a dialog already made, so both keep the same find
 * component.
 */
#include "db/filter/Db_easyfinddialog.h"

#include "db/datasets/Db_palette.h"
#include "db/filter/Db_dlg_easyfind.h"
#include "db/filter/Db_find.h"
#include "platform/rtl/Rtl_palette.h"

void TEasyFindDialog::Publish(System::Typinfo::TPublisher<TEasyFindDialog>&) {}

TEasyFindDialog::TEasyFindDialog(System::Classes::TComponent* owner) : TComponent(owner) {}

// The dialog is owned and freed with the component.
TEasyFindDialog::~TEasyFindDialog() = default;

bool TEasyFindDialog::Execute() {
  if (!fDialog) {
    if (!fFind) return false;
    fDialog = new TDLG_EasyFind(this);
    // Called by hand because C++ does not run it after the constructor; it sets the dialog's
    // texts.
    fDialog->AfterConstruction();
    fDialog->setFind(fFind);
  }
  return fDialog->Execute();
}

bool TEasyFindDialog::Repeat() { return fDialog ? fDialog->Repeat() : Execute(); }

void TEasyFindDialog::UserCancel() {
  if (fFind) fFind->UserCancel();
}

void TEasyFindDialog::SetFind(TDB_Find* find) {
  fFind = find;
  if (fDialog) fDialog->setFind(find);
}

namespace Db_easyfinddialog {

void Register() {
  // The static initialiser below also calls this, so the flag makes a later explicit call do
  // nothing.
  static bool done = false;
  if (done) return;
  done = true;
  DB::RegisterOnPalette(u"TVR_DB", u"TEasyFindDialog Error: ",
                        [] { System::Classes::RegisterComponents(u"TVR_DB", {TEasyFindDialog::StaticClass()}); });
}

namespace {
[[maybe_unused]] const bool registered = (Register(), true);
}  // namespace

}  // namespace Db_easyfinddialog
