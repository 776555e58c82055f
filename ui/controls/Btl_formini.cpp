/*
 * Keeps a form's placement and grid column widths in one ini file, a section at a time.
 * OpenSection points the inherited read and write calls at a section, and they stay there until
 * the next call. Load and Save therefore finish the form's own keys before they go on to the
 * grids, which switch to a section each.
 */
#include "ui/controls/Btl_formini.h"

#include "platform/vcl/Vcl_grids.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_error.h"
#include "ui/controls/Btl_components.h"
#include "ui/controls/Btl_control_guards.h"

namespace BTL {

using Vcl::Forms::TWindowState;

CFormIni::CFormIni(TForm* form, bool grids, const UnicodeString& iniName)
    : mForm(form), mGrids(grids), mIniName(iniName) {}

CFormIni::~CFormIni() = default;

// Worked out anew on each call, so mPrefix may still be set after construction.
UnicodeString CFormIni::GetFormFile() const {
  UnicodeString name = mIniName.IsEmpty() ? mForm->Name() : mIniName;
  if (!mPrefix.IsEmpty()) name = mPrefix + u"_" + name;
  return GetUserFormIniPath() + name + u".ini";
}

void CFormIni::OpenSection(const UnicodeString& section) { Init(section, GetFormFile()); }

void CFormIni::Load() {
  OpenSection(u"Form");
  if (FileExists()) {
    // The current state is the default, so a missing key changes nothing; the range check comes
    // before the cast to the enum.
    const int state = GetInt(u"WindowState", int(mForm->WindowState()));
    if (state >= Vcl::Forms::wsNormal && state <= Vcl::Forms::wsMaximized)
      mForm->SetWindowState(TWindowState(state));
    // Asks the form, not the stored number: after a rejected value such as 7, a normal form still
    // takes its position.
    if (mForm->WindowState() == Vcl::Forms::wsNormal) {
      const int left = GetInt(u"Left", mForm->Left());
      const int top = GetInt(u"Top", mForm->Top());
      int width = mForm->Width(), height = mForm->Height();
      const auto border = mForm->BorderStyle();
      if (border == Vcl::Forms::bsSizeable || border == Vcl::Forms::bsSizeToolWin) {
        width = GetInt(u"Width", width);
        height = GetInt(u"Height", height);
      }
      // Any other Position could let the form place itself on showing and discard the bounds set
      // next.
      mForm->SetPosition(Vcl::Forms::poDesigned);
      mForm->SetBounds(left, top, width, height);
    }
    // Comes after the bounds, to bring back a form whose saved place is off the present desktop.
    MakeFullyVisible(mForm);
  }
  // Outside the file check, so it also runs when no file exists; the grids then find no list and
  // keep their widths.
  LoadGrids();
}

void CFormIni::Save() {
  // Must precede the batch, which takes its file name from the section opened here.
  OpenSection(u"Form");
  // Every key of the form and its grids in one write of the file.
  Win::ProfileWriteBatch batch(GetIniFileName().c_str());
  WriteInt(u"Version", 0);
  WriteInt(u"WindowState", int(mForm->WindowState()));
  WriteInt(u"Left", mForm->Left());
  WriteInt(u"Top", mForm->Top());
  WriteInt(u"Height", mForm->Height());
  WriteInt(u"Width", mForm->Width());
  SaveGrids();
  if (!batch.End()) WIN::ThrowLastError();
}

// Unnamed controls are skipped because the name serves as the section. The cast also lets
// descendants such as string grids through.
template <class F>
void CFormIni::ForEachGrid(F f) {
  CComponents components(mForm, Vcl::Controls::TWinControl::StaticClass());
  for (int i = 0; i < components.getComponentCount(); ++i) {
    TComponent* c = components.getComponent(i);
    if (c->Name().IsEmpty()) continue;
    if (auto* grid = dynamic_cast<TDrawGrid*>(c)) f(grid);
  }
}

// Turns the flag on first, as DoLoadGrid refuses without it; it stays on afterwards.
void CFormIni::LoadGrids() {
  mGrids = true;
  LoadComponents();
}

void CFormIni::SaveGrids() {
  mGrids = true;
  SaveComponents();
}

// Results are dropped, so a grid with an unusable list does not stop the others.
void CFormIni::LoadComponents() {
  ForEachGrid([this](TDrawGrid* grid) { DoLoadGrid(grid); });
}

void CFormIni::SaveComponents() {
  ForEachGrid([this](TDrawGrid* grid) { DoSaveGrid(grid); });
}

// Null or a component that is no grid gives false.
bool CFormIni::LoadComponent(TComponent* component) {
  auto* grid = dynamic_cast<TDrawGrid*>(component);
  return grid ? DoLoadGrid(grid) : false;
}

bool CFormIni::SaveComponent(TComponent* component) {
  auto* grid = dynamic_cast<TDrawGrid*>(component);
  return grid ? DoSaveGrid(grid) : false;
}

bool CFormIni::DoLoadGrid(TDrawGrid* grid) {
  if (!mGrids) return false;
  OpenSection(grid->Name());
  const UnicodeString text = GetCommaText(u"ColWidths", u"");
  if (text.IsEmpty()) return false;
  System::Classes::TStringList widths;
  widths.SetCommaText(text);
  // Widths go by position, so two entries for three columns cannot be matched and none is applied.
  if (widths.Count() != grid->ColCount()) return false;
  for (int c = 0; c < widths.Count(); ++c) {
    int width;
    // An unreadable entry costs just its own column the stored width.
    if (System::Sysutils::TryStrToInt(widths.Strings(c), width)) grid->SetColWidths(c, width);
  }
  return true;
}

bool CFormIni::DoSaveGrid(TDrawGrid* grid) {
  if (!mGrids) return false;
  OpenSection(grid->Name());
  UnicodeString text;
  for (int c = 0; c < grid->ColCount(); ++c) {
    if (c > 0) text += u",";
    text += UnicodeString(grid->ColWidths(c));
  }
  WriteString(u"ColWidths", u"[" + text + u"]");
  // Without columns "[]" is still written, but the result is false.
  return grid->ColCount() > 0;
}

}  // namespace BTL
