// tavero --load FILE: host records from a JSON file, made through the record store in one
// transaction (keys from its generator, installation numbers and tree counters as the host
// keeps them).
//
//   {"none": "Standard",
//    "records": [{"table": "CUSTOMER", "key": "c1", "CUST_NO": "1001", "F_DSGN": "Smith"},
//                {"table": "EI_FACILITY", "key": "f1", "CUST_ID": {"ref": "c1"}, "K_CUR_TREE_ID": {"ref": "t2"}},
//                {"table": "EI_RCD_TYPE", "none": true}, ...]}
//
// Each record names its host table and sets columns by name (texts, numbers, true/false;
// {"ref": KEY} is the key of the file's record KEY, so records may point ahead). "none": true
// makes the record a none entry: its F_DSGN is the file's "none" text. An installation without
// F_NO gets the next number of its customer; a tree or tree object without F_NO gets the next
// number of its installation's counter, and given numbers raise the counter. A file whose
// records outside installation trees are in the database already (all their given values
// equal) is refused, so a second load adds nothing.
#pragma once

#include <string>

namespace Tavero {

class RecordStore;

// The number of records made; raises Exception naming the file, and then nothing is kept.
int LoadRecords(RecordStore& store, const std::string& fileName);

}  // namespace Tavero
