/*
 * Pairs a find component with the dialog that works on it, and lets menu items and controls start
 * a find or repeat the last one by click. Both public constructors first run the private one,
 * which creates the two objects and links them, and then point the find component at a data source
 * or a grid. Clicks come back through the handlers into the dialog.
 */
#include "db/filter/Db_cdbfind.h"

#include "db/filter/Db_easyfinddialog.h"
#include "db/filter/Db_find.h"

namespace DB {

namespace {

bool Designing(System::Classes::TComponent* c) { return c->ComponentState().Contains(System::Classes::csDesigning); }

}  // namespace

CDB_Find::CDB_Find() : fFind(new TDB_Find(nullptr)), fDialog(new TEasyFindDialog(nullptr)) { fDialog->SetFind(fFind); }

CDB_Find::CDB_Find(Data::Db::TDataSource* source) : CDB_Find() { fFind->setDataSource(source); }

CDB_Find::CDB_Find(Vcl::Dbgrids::TDBGrid* grid) : CDB_Find() { fFind->setDBGrid(grid); }

CDB_Find::~CDB_Find() {
  delete fFind;
  fDialog->SetFind(nullptr);
  delete fDialog;
}

bool CDB_Find::Execute() { return fDialog->Execute(); }

bool CDB_Find::Repeat() { return fDialog->Repeat(); }

void CDB_Find::Hook(TControl* control, bool repeat) {
  if (!control || Designing(control)) return;
  // Binding is skipped for null and for components open in the form designer, so design-time
  // clicks keep their own meaning. The repeat flag selects the handler.
  control->SetOnClick(TNotifyEvent(this, repeat ? &CDB_Find::DoRepeat : &CDB_Find::DoFind));
}

void CDB_Find::Hook(TMenuItem* item, bool repeat) {
  if (!item || Designing(item)) return;
  item->SetOnClick(TNotifyEvent(this, repeat ? &CDB_Find::DoRepeat : &CDB_Find::DoFind));
}

void CDB_Find::Activate() {
  Hook(fControl, false);
  Hook(fFindMenu, false);
  Hook(fRepeatControl, true);
  Hook(fFindRepeatMenu, true);
}

void CDB_Find::setControl(TControl* control) {
  fControl = control;
  Hook(control, false);
}

void CDB_Find::setRepeatControl(TControl* control) {
  fRepeatControl = control;
  Hook(control, true);
}

void CDB_Find::setFindMenu(TMenuItem* item) {
  fFindMenu = item;
  Hook(item, false);
}

void CDB_Find::setFindRepeatMenu(TMenuItem* item) {
  fFindRepeatMenu = item;
  Hook(item, true);
}

void CDB_Find::DoFind(TObject*) { Execute(); }

void CDB_Find::DoRepeat(TObject*) { Repeat(); }

}  // namespace DB
