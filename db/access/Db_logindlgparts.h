// Pieces the two login dialogs share: building controls, the database file filter and the
// browse step.
#pragma once

#include "platform/Platform.h"
#include "platform/vcl/Vcl_filedialogs.h"
#include "ui/forms/Btl_formparts.h"

namespace DB::LoginDlg {

// "Benutzername, Passwort und Rolle nach Programmstart wieder herstellen".
extern const char16_t* const kRememberHint;
extern const char16_t* const kDatabaseFilter;

using BTL::Part;

// A label left of its control, bound to it.
TLabel* Label(TComponent* owner, TWinControl* parent, const UnicodeString& name, const UnicodeString& caption,
              TWinControl* control);

// The open dialog in the folder of the database text, that text as the file name; true when a
// file was chosen (the dialog's FileName).
bool BrowseDatabase(Vcl::Dialogs::TOpenDialog* dialog, const UnicodeString& database);

}  // namespace DB::LoginDlg
