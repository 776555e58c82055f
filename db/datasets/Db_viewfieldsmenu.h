// The view-fields menu of a data grid: under a menu item, "show all", "hide all", a line and
// one checkable entry per field (the fields' Visible) or, when the grid's columns are
// customised, per column and per field without a column (the columns' Visible; checking a
// field without a column adds one).
#pragma once

#include <map>

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_menus.h"

namespace DB {

// Leaving accept false keeps the field out of the menu.
using FPtr_FilterViewField = System::TClosure<void(System::TObject* sender, Data::Db::TField* field, bool& accept)>;

class CViewFieldsMenuManager {
 public:
  class TFieldMenuItem : public Vcl::Menus::TMenuItem {
   public:
    explicit TFieldMenuItem(Data::Db::TField* field);
    ~TFieldMenuItem() override;

    Data::Db::TField* Field;
    Vcl::Dbgrids::TColumn* Column = nullptr;
  };

  struct CFieldColumn {
    explicit CFieldColumn(Vcl::Dbgrids::TColumn* column);
    explicit CFieldColumn(Data::Db::TField* field) : Field(field) {}
    Data::Db::TField* Field;
    Vcl::Dbgrids::TColumn* Column = nullptr;
  };

  // Captions ignoring letter case; equal ones stay in the order they came (columns, then fields).
  struct CaptionLess {
    bool operator()(const System::UnicodeString& a, const System::UnicodeString& b) const;
  };
  class CFieldColumnMap : public std::multimap<System::UnicodeString, CFieldColumn, CaptionLess> {};

  explicit CViewFieldsMenuManager(Vcl::Dbgrids::TDBGrid* grid);
  ~CViewFieldsMenuManager();
  CViewFieldsMenuManager(const CViewFieldsMenuManager&) = delete;
  CViewFieldsMenuManager& operator=(const CViewFieldsMenuManager&) = delete;

  Vcl::Menus::TMenuItem* getMenuItem() const { return MenuItem; }
  void setMenuItem(Vcl::Menus::TMenuItem* item);
  FPtr_FilterViewField getOnFilterViewField() const { return OnFilterViewField; }
  void setOnFilterViewField(FPtr_FilterViewField e) { OnFilterViewField = e; }

  void Activate() { MakeMenus(); }
  void InitMenus() { MakeMenus(); }
  void UpdateMenus() { MakeMenus(); }
  void MakeMenus();
  void InsertHeadMenus();
  void InsertFieldMenus();
  void InsertColumnsMenus();
  void GetFields(System::Classes::TStrings* list);
  void GetFieldsAndColumns(CFieldColumnMap& map);
  void SetVisible(TFieldMenuItem* item, bool visible);
  void DoClick_SetAllVisible(System::TObject* sender);
  void DoClick_SetAllInvisible(System::TObject* sender);
  void DoFieldClick(System::TObject* sender);
  void DoColumnClick(System::TObject* sender);
  void DoMainClick(System::TObject* sender);

  Vcl::Dbgrids::TDBGrid* Grid;
  Vcl::Menus::TMenuItem* MenuItem = nullptr;
  FPtr_FilterViewField OnFilterViewField;
  bool ColumnsMode = false;
  bool Building = false;

 private:
  Data::Db::TDataSet* GetDataSet() const;
  bool Accept(Data::Db::TField* field);
  void SetAllVisible(bool visible);
};

}  // namespace DB
