// Statements and reads through the Uni components, for tests.
#pragma once

#include <string>

#include "platform/data/Data_uniquery.h"

namespace QxTest {

// Runs one statement on the connection.
inline void UniExec(Uni::TUniConnection& c, const System::UnicodeString& sql) {
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->SetText(sql);
  q.Execute();
}

// The column ID of the rows the statement gives (table T in order by default), as one text "1,2".
inline std::string UniIds(Uni::TUniConnection& c, const System::UnicodeString& sql = u"SELECT ID FROM T ORDER BY ID") {
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->SetText(sql);
  q.Open();
  std::string ids;
  for (; !q.Eof(); q.Next()) {
    if (!ids.empty()) ids += ',';
    ids += std::to_string(q.FieldByName(u"ID")->AsInteger());
  }
  q.Close();
  return ids;
}

}  // namespace QxTest
