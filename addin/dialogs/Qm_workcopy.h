// The SQLite working copy of the grid dialogs: the template "database.db" beside the add-in
// is copied into the add-in's temporary folder and the dialog's connection opens the copy.
#pragma once

#include "platform/data/Data_uni.h"
#include "platform/dx/Dx_dbeditors.h"

namespace QUORV_M {

using System::UnicodeString;

// GetAddInPath() + "database.db" (empty without a current add-in).
UnicodeString WorkCopyTemplateFileName();
// GetTempPathW() + "QUORVATIX_M" + PathDelim + "database.db".
UnicodeString WorkCopyFileName();

// Replaces the working copy with a fresh copy of the template and connects the connection
// to it (provider "SQLite", auto-commit off, closing with commit). Only the fresh copy
// opens: when the copy or the connection fails, a warning names the file and the result
// is false.
bool OpenWorkCopy(Uni::TUniConnection* connection);

// The grid dialogs' navigator: first, prior, next, last, refresh and filter, with their hints.
void SetupWorkCopyNavigator(Cxdbnavigator::TcxDBNavigator* navigator);

}  // namespace QUORV_M
