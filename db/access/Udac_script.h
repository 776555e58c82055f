// Runs a multi-statement SQL script (lines, one text or a file) on a connection, optionally
// with the progress dialog showing the running statement. A failing statement stops the
// script and its error is raised from the run; the statements before it stay run.
//
// With deferConnect the connection is not opened before the first statement, so a script
// can create the database it then works on; a connection that was closed before such a run
// is closed again after it (its open transaction committed first).
//
// PASSWORD values are shown as asterisks in the progress text and in the error of a failing
// statement.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/data/Data_uniscript.h"

namespace BTL {
class AProgressInfo;
}

namespace UDAC {

using System::TObject;
using System::UnicodeString;
using System::Classes::TStrings;
using System::Sysutils::Exception;
using Uni::TErrorAction;
using Uni::TUniConnection;
using Uni::TUniScript;

class CScript {
 public:
  // showProgress: the visible progress sink (BTL::AProgressInfo::Get(true)).
  CScript(TUniConnection* connection, bool deferConnect, bool showProgress);
  ~CScript();
  CScript(const CScript&) = delete;
  CScript& operator=(const CScript&) = delete;

  // An empty caption is replaced by the text of the host's repository (section "ids_DB").
  void ExecuteScript(TStrings* lines, const UnicodeString& caption);
  void ExecuteScript(const UnicodeString& text, const UnicodeString& caption);
  // Raises when the file cannot be opened.
  void ExecuteScriptFile(const UnicodeString& fileName, const UnicodeString& caption);

  // The total (lines of the script, bytes of a file), the sink and the statement events.
  void Prepare(const UnicodeString& caption, const UnicodeString& fileName);
  void DoExecute();

  void DoBeforeExecute(TObject* sender, UnicodeString& sql, bool& omit);
  void DoAfterExecute(TObject* sender, UnicodeString sql);
  // Stops the script; the error goes on with its PASSWORD values masked.
  void DoErrorEvent(TObject* sender, Exception* e, UnicodeString sql, TErrorAction& action);

  TUniScript* Script() const { return script_.get(); }

  // The statement with the values of its PASSWORD clauses as asterisks.
  static UnicodeString MaskPasswords(const UnicodeString& sql);

 protected:
  std::unique_ptr<TUniScript> script_;
  bool deferConnect_;
  UnicodeString fileName_;
  BTL::AProgressInfo* progressInfo_ = nullptr;
  int64_t total_ = 0;
};

}  // namespace UDAC
