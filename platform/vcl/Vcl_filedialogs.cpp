/*
 * Carries a file dialog's settings to the user and the choice back, with one request structure for
 * both directions. Execute fills the request from the component and hands it to the current UI
 * driver; ShowFileDialog presents such a request as a Qt dialog. On both levels a false result
 * leaves the caller's file name and filter index as they were.
 */
#include "platform/vcl/Vcl_filedialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/rtl/Rtl_files.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Dialogs {

bool TOpenDialog::Execute() {
  FileDialogRequest request;
  request.save = IsSave();
  request.title = title_;
  request.fileName = fileName_;
  request.initialDir = initialDir_;
  request.filter = filter_;
  request.filterIndex = filterIndex_;
  request.defaultExt = defaultExt_;
  if (!CurrentUiDriver()->FileDialog(request)) return false;
  fileName_ = request.fileName;
  filterIndex_ = request.filterIndex;
  return true;
}

}  // namespace Vcl::Dialogs

namespace Vcl::Detail {

namespace {

// "text|pattern|..." as Qt's name filters ("text (pattern pattern)").
QStringList NameFilters(const UnicodeString& filter) {
  QStringList parts = Q(filter).split(QLatin1Char('|'));
  QStringList out;
  // Takes whole pairs only, so a last text without a pattern is dropped and an empty filter gives
  // an empty list.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString text = parts[i].trimmed(), patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString wanted = QLatin1Char('(') + patterns + QLatin1Char(')');
    // Both sides are compared without spaces. "Icons (*.ico)" with *.ico is kept as it is, while
    // "Icons" alone becomes "Icons (*.ico)".
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    QString wantedCompact = wanted;
    wantedCompact.remove(QLatin1Char(' '));
    // Qt reads the patterns from the last parenthesis; keep a text that already shows them.
    out << (compact.endsWith(wantedCompact) ? text : text + QLatin1Char(' ') + wanted);
  }
  return out;
}

}  // namespace

bool ShowFileDialog(FileDialogRequest& request) {
  if (!Vcl::Loop::HaveWindowSystem()) return false;
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // An existing file is accepted without a question, and AnyFile below also lets the user enter a
  // name that does not exist.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.title.IsEmpty()) dialog.setWindowTitle(Q(request.title));
  UnicodeString dir = request.initialDir;
  // Without an initial directory the dialog opens in the folder of the given file name, if it has
  // one.
  if (dir.IsEmpty()) dir = System::Sysutils::ExtractFilePath(request.fileName);
  if (!dir.IsEmpty()) dialog.setDirectory(Q(dir));
  if (!request.fileName.IsEmpty()) dialog.selectFile(Q(System::Sysutils::ExtractFileName(request.fileName)));
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The index counts from 1; 0 or one past the end falls back to the first filter.
    int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
    dialog.selectNameFilter(filters[index - 1]);
  }
  if (!request.defaultExt.IsEmpty()) dialog.setDefaultSuffix(Q(request.defaultExt));
  Vcl::Loop::Runner runner;
  int r = dialog.exec();
  // Comes before the result is read, so an exception raised here leaves the request unchanged.
  runner.Rethrow();
  if (r != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.fileName = U(dialog.selectedFiles().first());
  // With no filters the search gives -1 and the index stays. Of identical filters the first one is
  // reported.
  if (int i = filters.indexOf(dialog.selectedNameFilter()); i >= 0) request.filterIndex = i + 1;
  return true;
}

}  // namespace Vcl::Detail
