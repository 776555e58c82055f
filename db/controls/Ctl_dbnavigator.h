// TCTL_DBNavigator: the data navigator with an event that may carry out insert, edit and
// delete itself, an event before every button action, a delete that asks the library's
// question and runs in a transaction, refreshing through a filter component or the library
// query's refresh, up to ten menu items that mirror the buttons, and a read-only mode that
// hides the editing buttons.
//
// The filter component and the menu items are watched: one that is freed is forgotten.
#pragma once

#include <array>

#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_menus.h"

class TDB_Filter;

enum class EDataSetAction { Insert = 0, Edit = 1, Delete = 2, Dup = 3 };

using FPTr_DataSetAction = System::TClosure<void(Data::Db::TDataSet* iDataSet, EDataSetAction iAction, bool& oDone)>;
using FPTr_NavClickExt =
    System::TClosure<void(System::TObject* iSender, Vcl::Dbctrls::TNavigateBtn iButton, bool& oDoClickAction)>;

class TCTL_DBNavigator : public Vcl::Dbctrls::TDBNavigator {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_DBNavigator, Vcl::Dbctrls::TDBNavigator, "TCTL_DBNavigator")
 public:
  using TNavigateBtn = Vcl::Dbctrls::TNavigateBtn;
  using TMenuItem = Vcl::Menus::TMenuItem;
  static constexpr int kMenuItemCount = 10;

  explicit TCTL_DBNavigator(System::Classes::TComponent* owner);
  ~TCTL_DBNavigator() override;

  void Loaded() override;
  // Inherited, then the menu items follow the buttons.
  void Invalidate() override;

  // The click handler of the ten buttons.
  void ExtClickHandler(System::TObject* sender);
  void BtnClickExt(TNavigateBtn button);
  // The action of a button (also reached from the menu items).
  void DoBtnClick(TNavigateBtn button);

  // Every button's enabled state recomputed from the dataset.
  void RefreshButtons();
  // Sets the enabled state of a visible button.
  void ButtonEnabled(TNavigateBtn button, bool enabled);
  // Every visible button; disabling leaves Insert and Edit as they are.
  void setAllButtonsEnabled(bool enabled);
  bool getReadOnly() const { return FReadOnly; }
  // Read-only hides Insert, Edit, Delete, Post and Cancel; leaving brings back the buttons
  // shown before read-only mode was entered. The width stays.
  void setReadOnly(bool value);

  void InitMenuItems();
  void UpdateMenuItems();
  void DoMenuItem_First(System::TObject* sender);
  void DoMenuItem_Prior(System::TObject* sender);
  void DoMenuItem_Next(System::TObject* sender);
  void DoMenuItem_Last(System::TObject* sender);
  void DoMenuItem_Insert(System::TObject* sender);
  void DoMenuItem_Delete(System::TObject* sender);
  void DoMenuItem_Edit(System::TObject* sender);
  void DoMenuItem_Post(System::TObject* sender);
  void DoMenuItem_Cancel(System::TObject* sender);
  void DoMenuItem_Refresh(System::TObject* sender);

  System::Classes::TStrings* getHints() const { return Hints(); }
  void setHints(System::Classes::TStrings* hints) { SetHints(hints); }

  // ---- published
  FPTr_DataSetAction getOnDataSetAction() const { return FOnDataSetAction; }
  void setOnDataSetAction(FPTr_DataSetAction e) { FOnDataSetAction = e; }
  FPTr_NavClickExt getOnClickExt() const { return FOnClickExt; }
  void setOnClickExt(FPTr_NavClickExt e) { FOnClickExt = e; }
  bool getUseDelTransaction() const { return FUseDelTransaction; }
  void setUseDelTransaction(bool v) { FUseDelTransaction = v; }
  TDB_Filter* getFilter() const { return FFilter; }
  void setFilter(TDB_Filter* filter);
  // The menu item of a button (nbFirst .. nbRefresh); null when none.
  TMenuItem* getMenuItem(TNavigateBtn button) const;
  void setMenuItem(TNavigateBtn button, TMenuItem* item);
  TMenuItem* getMenuItem_First() const { return FMenuItems[0]; }
  void setMenuItem_First(TMenuItem* i) { setMenuItem(Vcl::Dbctrls::nbFirst, i); }
  TMenuItem* getMenuItem_Prior() const { return FMenuItems[1]; }
  void setMenuItem_Prior(TMenuItem* i) { setMenuItem(Vcl::Dbctrls::nbPrior, i); }
  TMenuItem* getMenuItem_Next() const { return FMenuItems[2]; }
  void setMenuItem_Next(TMenuItem* i) { setMenuItem(Vcl::Dbctrls::nbNext, i); }
  TMenuItem* getMenuItem_Last() const { return FMenuItems[3]; }
  void setMenuItem_Last(TMenuItem* i) { setMenuItem(Vcl::Dbctrls::nbLast, i); }
  TMenuItem* getMenuItem_Insert() const { return FMenuItems[4]; }
  void setMenuItem_Insert(TMenuItem* i) { setMenuItem(Vcl::Dbctrls::nbInsert, i); }
  TMenuItem* getMenuItem_Delete() const { return FMenuItems[5]; }
  void setMenuItem_Delete(TMenuItem* i) { setMenuItem(Vcl::Dbctrls::nbDelete, i); }
  TMenuItem* getMenuItem_Edit() const { return FMenuItems[6]; }
  void setMenuItem_Edit(TMenuItem* i) { setMenuItem(Vcl::Dbctrls::nbEdit, i); }
  TMenuItem* getMenuItem_Post() const { return FMenuItems[7]; }
  void setMenuItem_Post(TMenuItem* i) { setMenuItem(Vcl::Dbctrls::nbPost, i); }
  TMenuItem* getMenuItem_Cancel() const { return FMenuItems[8]; }
  void setMenuItem_Cancel(TMenuItem* i) { setMenuItem(Vcl::Dbctrls::nbCancel, i); }
  TMenuItem* getMenuItem_Refresh() const { return FMenuItems[9]; }
  void setMenuItem_Refresh(TMenuItem* i) { setMenuItem(Vcl::Dbctrls::nbRefresh, i); }

 protected:
  void Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) override;

 private:
  void Watch(System::Classes::TComponent* oldOne, System::Classes::TComponent* newOne);
  void DeleteInTransaction(Data::Db::TDataSet* dataSet);
  FPTr_DataSetAction FOnDataSetAction;
  FPTr_NavClickExt FOnClickExt;
  bool FUseDelTransaction = false;
  TDB_Filter* FFilter = nullptr;
  std::array<TMenuItem*, kMenuItemCount> FMenuItems{};
  bool FReadOnly = false;
  Vcl::Dbctrls::TNavButtonSet FSavedButtons;
  int FSavedWidth = 0;
};

namespace Ctl_dbnavigator {
// Puts TCTL_DBNavigator on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_dbnavigator
