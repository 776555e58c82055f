// Datasets stored in one section of a settings file:
//
//   FieldNames=[ID,NAME,DATA]
//   RecordCount=2
//   0=[F1,FFirst line\nsecond,N]
//   1=[F2,FOther,B0aff]
//
// Each value is a type letter and its payload: N null, B the bytes in lower-case hex, F the
// text (backslash, line feed, carriage return and tab escaped; numbers with "."; dates and
// times as yyyy-mm-dd and yyyy-mm-dd hh:nn:ss). A list item holding a comma, a double quote
// or a control character is put in double quotes, inner quotes doubled.
//
// An empty section name means the settings object's current section; another one is current
// for the call only.
#pragma once

#include "io/Btl_ini_ini.h"
#include "platform/data/Data_db.h"

namespace DB {

using Data::Db::TDataSet;
using System::UnicodeString;
using System::Classes::TStrings;

// Every record with all fields (the dataset's field names). Leaves the dataset on its first
// record.
void SaveToIni(TDataSet* ds, BTL::AIni* ini, const UnicodeString& section);
// Every record with the named fields; a name without a field is written as null.
void SaveToIni(TDataSet* ds, TStrings* fieldNames, BTL::AIni* ini, const UnicodeString& section);
// Appends the saved records; positions whose name has no field are skipped. A record that
// fails to load is cancelled, the ones before it stay.
void LoadFromIni(TDataSet* ds, BTL::AIni* ini, const UnicodeString& section);
// One record per integer key: the first field gets the key, the second the value.
void LoadLUFromIni(TDataSet* ds, BTL::AIni* ini, const UnicodeString& section);

}  // namespace DB
