/*
 * Replaces the SQLite file in the temporary folder with a fresh copy of the template and opens it
 * through the caller's connection; two further functions build the navigator and the grid that
 * show its rows. OpenWorkCopy takes both paths from the file name functions and reports a failure
 * itself through Warn, so its caller only has to act on the bool. Nothing is kept between calls:
 * the connection and the form belong to the caller.
 */
#include "addin/dialogs/Qm_workcopy.h"

#include "addin/dialogs/Qm_dlgbuild.h"

#include "host/Aw_addin.h"
#include "platform/rtl/Rtl_files.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/win/Win_files.h"
#include "system/Btl_pathnames.h"

namespace QUORV_M {

using System::Sysutils::ExtractFilePath;
using System::Sysutils::FileExists;
using System::Sysutils::PathDelim;
using Vcl::Dialogs::MessageDlg;

namespace {

void Warn(const UnicodeString& text) {
  MessageDlg(text, Vcl::Dialogs::mtWarning, Vcl::Dialogs::TMsgDlgButtons() << Vcl::Dialogs::mbOK, 0);
}

}  // namespace

UnicodeString WorkCopyTemplateFileName() {
  // Without a current add-in the name stays empty, which OpenWorkCopy treats like a missing
  // template. The file name is appended directly, so the path has to end with its delimiter.
  AW::AAddIn* addIn = AW::GetCurrentAddIn();
  return addIn ? addIn->GetAddInPath() + u"database.db" : UnicodeString();
}

UnicodeString WorkCopyFileName() { return BTL::GetTempPathW() + u"QUORVATIX_M" + PathDelim + u"database.db"; }

bool OpenWorkCopy(Uni::TUniConnection* connection) {
  const UnicodeString source = WorkCopyTemplateFileName();
  const UnicodeString copy = WorkCopyFileName();
  // The old copy goes first, so a failed copy cannot leave the last use's rows to open.
  if (FileExists(copy)) System::Sysutils::DeleteFile(copy);
  // A folder that cannot be made needs no check here: CopyFileW then fails and leads to the
  // warning below.
  System::Sysutils::ForceDirectories(ExtractFilePath(copy));
  // The tests run left to right, so the copy is tried only with an existing template. FALSE lets
  // CopyFileW overwrite an old copy that could not be deleted.
  if (source.IsEmpty() || !FileExists(source) || !CopyFileW(source.c_str(), copy.c_str(), FALSE) ||
      !FileExists(copy)) {
    Warn(u"The database \"" + source + u"\" could not be copied to \"" + copy + u"\".");
    return false;
  }
  try {
    connection->Disconnect();
    connection->SetProviderName(u"SQLite");
    connection->SetDatabase(copy);
    // The engine is linked in; the option names the library the original loaded.
    connection->SpecificOptions()->SetValues(u"ClientLibrary", ExtractFilePath(source) + u"sqlite3.dll");
    // With auto-commit off the rows stay in an open transaction; the commit on disconnect keeps
    // them when a form just frees its connection.
    connection->SetAutoCommit(false);
    connection->SetCommitOnDisconnect(true);
    connection->Connect();
  } catch (const System::Sysutils::Exception& e) {
    Warn(e.Message);
    return false;
  }
  // Catches a Connect that returned without raising and yet left the connection closed.
  if (!connection->Connected()) {
    Warn(u"The database \"" + copy + u"\" could not be opened.");
    return false;
  }
  return true;
}

void SetupWorkCopyNavigator(Cxdbnavigator::TcxDBNavigator* navigator) {
  using namespace Cxnavigator;
  Cxnavigator::TcxNavigatorButtons* b = navigator->Buttons();
  // Hiding everything first leaves just the kinds listed below, so the buttons that insert, delete
  // or post rows do not appear.
  for (int i = 0; i < b->Count(); ++i) b->Items(i)->SetVisible(false);
  const struct {
    TcxNavigatorButtonKind kind;
    const char16_t* hint;
  } shown[] = {{Cxnavigator::nbFirst, u"Erster Datensatz"},       {Cxnavigator::nbPrior, u"Vorheriger Datensatz"},
               {Cxnavigator::nbNext, u"N\u00E4chster Datensatz"}, {Cxnavigator::nbLast, u"Letzter Datensatz"},
               {Cxnavigator::nbRefresh, u"Daten aktualisieren"},  {Cxnavigator::nbFilter, u"Filter"}};
  for (const auto& s : shown) {
    b->Items(s.kind)->SetVisible(true);
    b->Items(s.kind)->SetHint(s.hint);
  }
  navigator->SetShowHint(true);
}

// The form owns the style repository, grid and view, so the returned pointers are borrowed and end
// with the form. The view shows up in the grid only once the caller's level links it.
CWorkCopyGrid MakeWorkCopyGrid(TWinControl* form, Data::Db::TDataSource* source, int top, int width, int height) {
  CWorkCopyGrid g{};
  auto* styles = new Cxstyles::TcxStyleRepository(form);
  styles->SetName(u"cxStyleRepository");
  g.headerStyle = styles->CreateStyle();
  g.headerStyle->SetName(u"cxStyle_Header");
  g.headerStyle->SetColor(cl3DLight);
  g.headerStyle->Font()->SetStyle(TFontStyles() << fsBold);
  g.grid = Dlg::Make<Cxgrid::TcxGrid>(form, form, u"fcxGrid", 0, top, width, height);
  g.grid->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
  g.grid->SetCaption(u"");
  g.view = new Cxgrid::TcxGridDBTableView(form);
  g.view->SetName(u"fcxGridDBDBTableView");
  g.view->DataController()->SetDataSource(source);
  // In grid mode the view holds a window of the dataset's rows instead of loading them all.
  g.view->DataController()->DataModeController()->SetGridMode(true);
  g.view->OptionsSelection()->SetCellSelect(false);
  g.view->OptionsView()->SetColumnAutoWidth(true);
  g.view->OptionsView()->SetGroupByBox(false);
  g.view->Styles()->SetHeader(g.headerStyle);
  return g;
}

}  // namespace QUORV_M
