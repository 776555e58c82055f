// Details of a child-record list item: data an application keeps in further tables for
// one item. The list makes them on demand through its events and calls them when the
// item is read, written or deleted.
#pragma once

namespace DB_OLD {

class CSQL_ListItem;

class ASQL_Details {
 public:
  ASQL_Details() = default;
  ASQL_Details(const ASQL_Details&) = default;
  ASQL_Details& operator=(const ASQL_Details&) = default;
  virtual ~ASQL_Details();

  // A new copy, owned by the caller.
  virtual ASQL_Details* Clone() const = 0;
  // Loads the details of a stored item. Nothing in the base.
  virtual void Read(CSQL_ListItem* item);
  // Saves them after the list's rows were written. Nothing in the base.
  virtual void Write(CSQL_ListItem* item);
  // Deletes them for a deleted item. Nothing in the base.
  virtual void Delete(CSQL_ListItem* item);
};

}  // namespace DB_OLD
