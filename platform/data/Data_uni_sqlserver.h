// The "SQL Server" provider is a recording stand-in (no server is reached): it records every
// call, answers statements from canned rows and errors keyed by their text, and lists canned
// database names. The functions here read the record and set the answers (tests).
#pragma once

#include <vector>

#include "platform/data/Data_provider.h"

namespace Uni::SqlServerStandIn {

// One call the stand-in received, in order. Call: "Connect" (Text: the database),
// "Disconnect", "Prepare", "Execute" (Text: the statement byte for byte, Params),
// "StartTransaction", "Commit", "CommitRetaining", "Rollback", "RollbackRetaining",
// "Savepoint", "ReleaseSavepoint", "RollbackToSavepoint" (Text: the name), "DatabaseNames".
struct PLATFORM_API TCall {
  UnicodeString Call, Text;
  std::vector<Variant> Params;
};

// A canned answer: rows with these columns, or an EUniError with this message and code.
struct PLATFORM_API TAnswer {
  std::vector<UnicodeString> Columns;
  std::vector<std::vector<Variant>> Rows;
  int RowsAffected = 0;
  bool Fails = false;
  UnicodeString ErrorMessage;
  int ErrorCode = 0;
};

PLATFORM_API std::vector<TCall> Calls();
// The calls as lines: "Call Text" and " [v1, v2]" when it has parameters.
PLATFORM_API std::vector<UnicodeString> CallLines();
// The settings of the last connect (the password is not kept).
PLATFORM_API TConnectParams LastConnect();
// The answer to a statement of exactly this text (unknown statements give no rows).
PLATFORM_API void SetAnswer(const UnicodeString& sql, const TAnswer& answer);
PLATFORM_API void SetRows(const UnicodeString& sql, const std::vector<UnicodeString>& columns,
                          const std::vector<std::vector<Variant>>& rows);
PLATFORM_API void SetError(const UnicodeString& sql, const UnicodeString& message, int code);
PLATFORM_API void SetDatabaseNames(const std::vector<UnicodeString>& names);
// Forgets the record, the answers and the database names.
PLATFORM_API void Reset();

}  // namespace Uni::SqlServerStandIn
