// The column layout manager dialog: the named layouts of one grid, and buttons that create,
// edit, rename, duplicate, apply and delete them through the grid's layout manager.
#pragma once

#include "platform/Platform.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "ui/forms/Btl_formcreators.h"

namespace BTL {
// A forward declaration is enough here because the form keeps just a pointer; code that calls into
// the class must include its full definition.
class CFormExtension;
}
namespace DB {
// Declared in its own namespace, so that Execute and the Manager field name the same type as DB
// code does.
class CDBColumnsManager;
}

class TDBColumnsOptionsManagerDLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TDBColumnsOptionsManagerDLG, TForm, "TDBColumnsOptionsManagerDLG")
 public:
  explicit TDBColumnsOptionsManagerDLG(TComponent* owner);
  ~TDBColumnsOptionsManagerDLG() override;
  void AfterConstruction() override;

  void Execute(DB::CDBColumnsManager* manager);
  void RefreshNames();
  void RefreshAndSelect(const UnicodeString& name);
  // Whether the selection changed.
  bool SelectName(const UnicodeString& name);
  // Returns the name by value, so the caller's copy outlives a refill of the list.
  UnicodeString GetSelectedName() const;
  void EnableButtons();

  void fBtn_NewClick(TObject* sender);
  void fBtn_EditClick(TObject* sender);
  void fBtn_RenameClick(TObject* sender);
  void fBtn_DupClick(TObject* sender);
  void fBtn_ApplyClick(TObject* sender);
  void fBtn_DeleteClick(TObject* sender);
  void fNamesListBoxClick(TObject* sender);
  void fNamesListBoxDblClick(TObject* sender);
  // Has a help event's signature: the result and the by-reference callHelp both answer the caller,
  // while the click handlers answer nothing.
  bool FormHelp(int command, intptr_t data, bool& callHelp);

  TListBox* fNamesListBox;
  TPanel* fButtonPanel;
  TButton* fBtn_New;
  TButton* fBtn_Edit;
  TButton* fBtn_Rename;
  TButton* fBtn_Dup;
  TButton* fBtn_Apply;
  TButton* fBtn_Delete;
  TButton* fBtn_Ok;
  TButton* fBtn_Help;

  BTL::CFormExtension* FormExtension = nullptr;
  // Starts as null, like FormExtension, so code can test whether a manager is set.
  DB::CDBColumnsManager* Manager = nullptr;
};

extern TDBColumnsOptionsManagerDLG* DBColumnsOptionsManagerDLG;
extern BTL::GAuto_FormCreator<TDBColumnsOptionsManagerDLG> gDBColumnsOptionsManagerDLG;
