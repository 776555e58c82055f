// Test fixture of the data grid tests: table T (ID, NAME: 1 c, 2 a, 3 b) in a SQLite file of
// the test's folder, a library query on it with persistent fields, its data source, and a
// borderless 400x200 form for the grid.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "platform/vcl/Vcl_forms.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace QxGridTest {

class GridQuery {
 public:
  GridQuery() {
    EXPECT_EQ(QxTest::SqliteCli(tmp_.file("g.db"),
                                "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20));"
                                "INSERT INTO T VALUES (1, 'c'), (2, 'a'), (3, 'b');"),
              "");
    db_.SetProviderName(u"SQLite");
    db_.SetDatabase(tmp_.ufile("g.db"));
    db_.Connect();
    q_.SetConnection(&db_);
    for (auto [name, type] : {std::pair{u"ID", Data::Db::ftInteger}, {u"NAME", Data::Db::ftString}}) {
      Data::Db::TField* f = Data::Db::CreateFieldOfType(type, &q_);
      f->SetFieldName(name);
      if (type == Data::Db::ftString) f->SetSize(20);
      f->SetDataSet(&q_);
    }
    q_.setSQL_Table(u"T");
    q_.Open();
    source_.SetDataSet(&q_);
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(400);
    form_.SetClientHeight(200);
  }

 protected:
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
  UDAC::TDB_Query q_{nullptr};
  Data::Db::TDataSource source_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
};

}  // namespace QxGridTest
