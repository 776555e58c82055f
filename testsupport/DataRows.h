// Records of test datasets: the values of a field in order, a record of ID, NAME, GRP added.
#pragma once

#include <string>

#include "platform/data/Data_db.h"

namespace QxTest {

// The values of a field over the records, in order, joined by ",".
inline std::string Column(Data::Db::TDataSet& ds, const char16_t* field) {
  std::string s;
  bool first = true;
  for (ds.First(); !ds.Eof(); ds.Next(), first = false) {
    if (!first) s += ",";
    s += ds.FieldByName(field)->AsString().ToUtf8();
  }
  return s;
}

// Appends and posts a record of the fields ID, NAME and GRP.
inline void Add(Data::Db::TDataSet& t, int id, const char16_t* name, int grp) {
  t.Append();
  t.FieldByName(u"ID")->SetAsInteger(id);
  t.FieldByName(u"NAME")->SetAsString(name);
  t.FieldByName(u"GRP")->SetAsInteger(grp);
  t.Post();
}

}  // namespace QxTest
