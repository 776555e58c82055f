// The form companion and form ini of forms with data controls. Every data edit of the form
// (TDBEdit, TDBLookupComboBox, TcxDBLookupComboBox, TcxDBDateEdit) without a key handler of
// its own gets Ctrl+D (today's date in a date field) and the F11 test-support keys. While the
// form is hidden temporarily, pending edit texts are written to their fields and the form's
// enabled data sources are off. The form ini keeps data grids in their layout files (".grd")
// and clears the marks of the sort components it collected when it is destroyed.
#pragma once

#include "base/Utl_sv_simplevector.h"
#include "platform/Platform.h"
#include "ui/controls/Btl_formextension.h"
#include "ui/controls/Btl_formini.h"

class TDB_Order;

namespace DB {

class CDB_FormExtension : public BTL::CFormExtension {
 public:
  using TObject = System::TObject;
  using UnicodeString = System::UnicodeString;
  using TShiftState = System::Classes::TShiftState;
  using TCustomForm = Vcl::Forms::TCustomForm;

  static CDB_FormExtension* Create(TCustomForm* form) { return new CDB_FormExtension(form); }

  explicit CDB_FormExtension(TCustomForm* form);
  // Frees a remaining list of disabled data sources without enabling them.
  ~CDB_FormExtension() override;

  void DoOnCreateForm() override;
  void LoadIni(bool grids, const UnicodeString& iniName) override;
  void SaveIni(bool grids, const UnicodeString& iniName) override;
  void LoadGrids(const UnicodeString& iniName) override;
  void DoBefore_BeginHideTemp() override;
  void DoAfter_EndHideTemp() override;

  // Pending TDBEdit texts go to their fields; then every enabled data source of the form is
  // disabled and remembered. A failure leaves those disabled so far in the list.
  void DisableDataSources();
  // Enables the remembered data sources in order and forgets them.
  void EnableDataSources();
  // Binds DoFieldKeyDown to the form's data edits that have no OnKeyDown.
  void InitComponents();
  // Ctrl+D sets a writable date field to today; every other key goes to the test support.
  void DoFieldKeyDown(TObject* sender, WORD& key, TShiftState shift);

  System::Classes::TList* getDisabledDataSources() const { return mDisabledDataSources; }

 protected:
  // Of TDataSource*; null when none are disabled.
  System::Classes::TList* mDisabledDataSources = nullptr;
};

class CDB_FormIni : public BTL::CFormIni {
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TForm = Vcl::Forms::TForm;

  class CSQL_Orders : public UTL::GSimpleVector<TDB_Order*> {};

  CDB_FormIni(TForm* form, bool grids, const UnicodeString& iniName);
  // Clears the marks of the collected sort components, in the order collected.
  ~CDB_FormIni() override;

  // With the grid flag set: the layout file of every named TDBGrid of the form.
  void LoadGrids() override;
  void SaveGrids() override;
  void LoadComponents() override;
  void SaveComponents() override;
  // Draw grids through the base; a TDBGrid by its layout file (grid flag set); a TDB_Order
  // is collected.
  bool LoadComponent(TComponent* component) override;
  bool SaveComponent(TComponent* component) override;

  const CSQL_Orders* getOrders() const { return mOrders; }

 protected:
  // Created on first need.
  CSQL_Orders* mOrders = nullptr;
};

}  // namespace DB
