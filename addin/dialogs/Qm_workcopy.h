// The SQLite working copy of the grid dialogs: the template "database.db" beside the add-in
// is copied into the add-in's temporary folder and the dialog's connection opens the copy.
#pragma once

#include "platform/data/Data_uniquery.h"
#include "platform/dx/Dx_dbeditors.h"
#include "platform/dx/Dx_grid.h"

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

// The grid dialogs' grid on the form with their designed names: the bold header style
// ("cxStyle_Header" of "cxStyleRepository"), the grid "fcxGrid" anchored on all sides, and its
// table view "fcxGridDBDBTableView" on the data source in grid mode (whole rows selected,
// columns fitted to the width, no group box, the header style). The caller adds the columns
// and then the level.
struct CWorkCopyGrid {
  Cxstyles::TcxStyle* headerStyle;
  Cxgrid::TcxGrid* grid;
  Cxgrid::TcxGridDBTableView* view;
};
CWorkCopyGrid MakeWorkCopyGrid(Vcl::Controls::TWinControl* form, Data::Db::TDataSource* source, int top, int width,
                               int height);

}  // namespace QUORV_M
