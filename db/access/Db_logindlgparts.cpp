#include "db/access/Db_logindlgparts.h"

namespace DB::LoginDlg {

const char16_t* const kRememberHint = u"Benutzername, Passwort und Rolle nach Programmstart wieder herstellen";
const char16_t* const kDatabaseFilter =
    u"Datenbank-Datei|*.fb;*.fdb;*.ib;*.gdb;*.gd|Firebird-Datenbank-Datei|*.fb;*.fdb|InterBase-Datenbank-Datei|*.ib|"
    u"InterBase-Datenbank-Datei (alt)|*.gdb;*.gd|Alle Dateien|*.*";

TLabel* Label(TComponent* owner, TWinControl* parent, const UnicodeString& name, const UnicodeString& caption,
              TWinControl* control) {
  auto* label = Part<TLabel>(owner, parent, name, 12, control->Top() + 3, control->Left() - 16, 13);
  label->SetCaption(caption);
  label->SetFocusControl(control);
  return label;
}

bool BrowseDatabase(Vcl::Dialogs::TOpenDialog* dialog, const UnicodeString& database) {
  dialog->SetInitialDir(ExtractFilePath(database));
  dialog->SetFileName(database);
  return dialog->Execute();
}

}  // namespace DB::LoginDlg
