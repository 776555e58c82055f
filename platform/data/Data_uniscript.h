// A script component: statements separated by a terminator (";" until a "SET TERM x"
// statement changes it), each run on its own on a connection. Terminators inside quotes
// ('...', "...") and comments (-- to the line's end, /* */) do not count; a part holding
// only blanks and comments is no statement. SET TERM statements are not run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/Data_uni.h"

namespace Uni {

// What a failing statement leads to: eaAbort stops quietly, eaFail and eaException stop
// and raise the error from the run, eaContinue goes on with the next statement.
enum TErrorAction { eaAbort, eaFail, eaException, eaContinue };

using TBeforeStatementExecuteEvent =
    System::TClosure<void(System::TObject* Sender, UnicodeString& SQL, bool& Omit)>;
using TAfterStatementExecuteEvent = System::TClosure<void(System::TObject* Sender, UnicodeString SQL)>;
using TOnErrorEvent = System::TClosure<void(System::TObject* Sender, System::Sysutils::Exception* E,
                                            UnicodeString SQL, TErrorAction& Action)>;

// One statement of a script: its text (trimmed) and where it stands. Positions count from
// 0: StartPos at its first character, EndPos just past its terminator (or the text's end);
// lines are those of StartPos and of the statement's last character.
struct PLATFORM_API TScriptStatement {
  UnicodeString SQL;
  int64_t StartPos = 0, EndPos = 0;
  int StartLine = 0, EndLine = 0;
};

class PLATFORM_API TUniScript : public TComponent {
  PLATFORM_COMPONENT_CLASS(TUniScript, TComponent, "TUniScript")
 public:
  explicit TUniScript(TComponent* owner);
  ~TUniScript() override;

  TUniConnection* Connection() const { return connection_; }
  void SetConnection(TUniConnection* c);
  TStrings* SQL() const { return sql_.get(); }
  // When false (the default) the connection opens before the first statement; when true a
  // statement opens it when it needs it, and statements the provider runs without a
  // connection (CREATE DATABASE, ...) run before it opens.
  bool NoPreconnect() const { return noPreconnect_; }
  void SetNoPreconnect(bool v) { noPreconnect_ = v; }

  TBeforeStatementExecuteEvent BeforeExecute() const { return beforeExecute_; }
  void SetBeforeExecute(TBeforeStatementExecuteEvent e) { beforeExecute_ = e; }
  TAfterStatementExecuteEvent AfterExecute() const { return afterExecute_; }
  void SetAfterExecute(TAfterStatementExecuteEvent e) { afterExecute_ = e; }
  // Without a handler a failing statement stops the run and its error is raised.
  TOnErrorEvent OnError() const { return onError_; }
  void SetOnError(TOnErrorEvent e) { onError_ = e; }

  // Runs the statements of SQL; positions are characters of its text.
  void Execute();
  // Runs the statements of a UTF-8 file (a leading byte-order mark is skipped; bytes that
  // are no UTF-8 read as Windows-1252); positions are bytes of the file. EUniError when the
  // file cannot be read.
  void ExecuteFile(const UnicodeString& fileName);

  // The statement the events are called for.
  int64_t StartPos() const { return current_.StartPos; }
  int64_t EndPos() const { return current_.EndPos; }
  int StartLine() const { return current_.StartLine; }
  int EndLine() const { return current_.EndLine; }

  // The statements of a script text.
  static std::vector<TScriptStatement> Split(const UnicodeString& text);

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  void Run(const std::vector<TScriptStatement>& statements);
  void RunStatement(const UnicodeString& sql);

  TUniConnection* connection_ = nullptr;
  std::unique_ptr<TStringList> sql_;
  bool noPreconnect_ = false;
  TBeforeStatementExecuteEvent beforeExecute_;
  TAfterStatementExecuteEvent afterExecute_;
  TOnErrorEvent onError_;
  TScriptStatement current_;
};

}  // namespace Uni
