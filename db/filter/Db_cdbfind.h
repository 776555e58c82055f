// Find for one data source or grid: owns a find component and an easy-find component and
// hooks the find and find-again menu items and controls to them.
#pragma once

#include "platform/Platform.h"
#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbgrids.h"

class TDB_Find;
class TEasyFindDialog;

namespace DB {

class CDB_Find {
 public:
  using TObject = System::TObject;
  using TControl = Vcl::Controls::TControl;
  using TMenuItem = Vcl::Menus::TMenuItem;

  explicit CDB_Find(Data::Db::TDataSource* source);
  explicit CDB_Find(Vcl::Dbgrids::TDBGrid* grid);
  ~CDB_Find();
  CDB_Find(const CDB_Find&) = delete;
  CDB_Find& operator=(const CDB_Find&) = delete;

  bool Execute();
  bool Repeat();
  // Hooks the set controls and items that are not being designed.
  void Activate();
  void setControl(TControl* control);
  void setRepeatControl(TControl* control);
  void setFindMenu(TMenuItem* item);
  void setFindRepeatMenu(TMenuItem* item);
  TControl* getControl() const { return fControl; }
  TControl* getRepeatControl() const { return fRepeatControl; }
  TMenuItem* getFindMenu() const { return fFindMenu; }
  TMenuItem* getFindRepeatMenu() const { return fFindRepeatMenu; }

  void DoFind(TObject* sender);
  void DoRepeat(TObject* sender);

  TDB_Find* getFind() const { return fFind; }
  TEasyFindDialog* getDialog() const { return fDialog; }

 private:
  CDB_Find();
  void Hook(TControl* control, bool repeat);
  void Hook(TMenuItem* item, bool repeat);

  TDB_Find* fFind = nullptr;
  TEasyFindDialog* fDialog = nullptr;
  TControl* fControl = nullptr;
  TControl* fRepeatControl = nullptr;
  TMenuItem* fFindMenu = nullptr;
  TMenuItem* fFindRepeatMenu = nullptr;
};

}  // namespace DB
