// The Firebird and MS SQL Server maintenance functions the dialect routes to. Not built in
// this version: each one raises EDatabaseError ("... is not available") unless a recorder is
// installed, which then receives the call (tests of the routes).
#pragma once

#include <functional>

#include "platform/data/Data_uni.h"

namespace UDAC {

using System::UnicodeString;
using Uni::TUniConnection;

bool IsFbTableEmpty(TUniConnection* c, const UnicodeString& table);
void ClearFbTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys);
int CountFbAttachments(TUniConnection* c);
void SetFbStatisticsIndex(TUniConnection* c, const UnicodeString& index);
void SetFbStatisticsIndexes(TUniConnection* c);
void ActivateFbIndex(TUniConnection* c, const UnicodeString& index, bool active);
void ActivateFbIndexes(TUniConnection* c, bool active);
void RecreateFbIndex(TUniConnection* c, const UnicodeString& index);
void RecreateFbIndexes(TUniConnection* c);
void RecreateFbIndexes2(TUniConnection* c);
void ActivateFbTriggers(TUniConnection* c, bool active);

bool IsMsTableEmpty(TUniConnection* c, const UnicodeString& table);
void ClearMsTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys);
void ActivateMsIndexes(TUniConnection* c, bool active);
void ActivateMsTriggers(TUniConnection* c, bool active);

// Test hook: receives every call of the functions above as one line, "ActivateFbIndexes(false)",
// "ClearMsTable(T, ID, true)", with the connection; its result is the function's (a boolean or
// an integer; ignored by the others). What it raises, the function raises. Null removes it.
using TMaintenanceRecorder = std::function<System::Variant(TUniConnection* c, const UnicodeString& call)>;
void SetMaintenanceRecorder(TMaintenanceRecorder recorder);

}  // namespace UDAC
