// The ini file of one form in the user's form-ini folder: window state, position, size
// and the column widths of its named draw and string grids.
//
//   [Form]                     Version=0, WindowState (0 normal, 1 minimised,
//   Version=0 ...                2 maximised), Left, Top, Height, Width
//   [<grid name>]
//   ColWidths=[64,120,80]
//
// Made for one load or save. Loading applies position (and, for a sizeable border, size)
// only to a form that is normal after the state read; a state outside 0..2 keeps the
// form's state. A column list of another length than the grid's column count is ignored.
#pragma once

#include "io/Win_inifilew.h"
#include "platform/Platform.h"

namespace Vcl::Grids {
class TDrawGrid;
}

namespace BTL {

using System::UnicodeString;
using System::Classes::TComponent;
using Vcl::Forms::TForm;
using Vcl::Grids::TDrawGrid;

class CFormIni : public WIN::CIniFileW {
 public:
  // An empty ini name means the form's Name.
  CFormIni(TForm* form, bool grids, const UnicodeString& iniName);
  virtual ~CFormIni();

  virtual void Load();
  virtual void Save();
  virtual void LoadGrids();
  virtual void SaveGrids();
  virtual void LoadComponents();
  virtual void SaveComponents();
  virtual bool LoadComponent(TComponent* component);
  virtual bool SaveComponent(TComponent* component);

  // GetUserFormIniPath() + [prefix + "_"] + name + ".ini".
  UnicodeString GetFormFile() const;
  bool DoLoadGrid(TDrawGrid* grid);
  bool DoSaveGrid(TDrawGrid* grid);

  TForm* mForm;
  bool mGrids;
  UnicodeString mPrefix;
  UnicodeString mIniName;

 private:
  void OpenSection(const UnicodeString& section);
  template <class F>
  void ForEachGrid(F f);
};

}  // namespace BTL
