// The host schema's classes: tables, columns in field-number order, references.
#include "platform/host/Host_store.h"

namespace Tavero {

namespace {

using T = StoreType;

// A column's index in columns is its field number, and the references use those numbers. Inserting
// a column anywhere but at the end shifts the later ones, both for this class and for lists that
// point back at it. The table name doubles as the dump name.
StoreClass Record(int number, const char* name, const char* table, std::vector<StoreColumn> columns,
                  std::vector<StoreReference> refs = {}) {
  StoreClass c;
  c.Number = number;
  c.Name = name;
  c.DumpName = table;
  c.Table = table;
  c.Columns = std::move(columns);
  c.References = std::move(refs);
  return c;
}

// A list class gets no table or columns; Item is the class number of its elements. Class 223, for
// example, lists N::Distributor records.
StoreClass ListOf(int number, const char* name, int item) {
  StoreClass c;
  c.Number = number;
  c.Name = name;
  c.DumpName = name;
  c.Kind = 3;
  c.List = true;
  c.Item = item;
  return c;
}

// A reference to one record: column is the index of the key column in the declaring class. One(0,
// N::Customer, 1) on DEVICE goes through column 1, CUST_ID. The -1 fills the item slot that only
// Many uses.
StoreReference One(int number, int target, int column) { return {number, false, target, -1, column}; }
// A reference to many records: backColumn is counted in the item class, not in the declaring one.
// Many(10, 229, N::Circuit, 8) on the distributor means list class 229, holding circuits whose
// column 8, K_DISTRIBUTOR_ID, points back.
StoreReference Many(int number, int list, int item, int backColumn) { return {number, true, list, item, backColumn}; }

// The columns every part of a facility tree starts with.
std::vector<StoreColumn> TreePart(std::vector<StoreColumn> own) {
  // These eight columns take field numbers 0 to 7, so a part's own columns start at 8. Adding one
  // here moves all of those, and the 8, 9 and 10 in the parts' references would have to move with
  // them.
  std::vector<StoreColumn> c{{"K_ID", T::BigInt},      {"K_FACILITY_TREE_ID", T::BigInt}, {"K_LOCATION_ID", T::BigInt},
                             {"K_PARENT_ID", T::BigInt}, {"F_POS", T::Integer},              {"F_NO", T::Text},
                             {"F_DSGN", T::Text},        {"F_MEMO", T::Memo}};
  c.insert(c.end(), own.begin(), own.end());
  return c;
}

// Classes name each other by number, often before the target is added. Facility and facility tree
// point at each other, so no order of the Add calls could put every target first.
StoreSchema Build() {
  namespace N = StoreClassNo;
  StoreSchema s;
  s.Add(Record(N::Customer, "AwCCustomer", "CUSTOMER",
               {{"CUST_ID", T::BigInt}, {"CUST_NO", T::Text}, {"F_ACRONYM", T::Text}, {"MEMO", T::Memo}}));
  s.Add(Record(N::Device, "AwCDevice", "DEVICE",
               {{"DEV_ID", T::BigInt}, {"CUST_ID", T::BigInt}, {"DEV_NO", T::Text}, {"SERIAL_NO", T::Text},
                {"MEMO", T::Memo}},
               {One(0, N::Customer, 1)}));
  // The -1 stands where the other records pass a class number, and no reference targets this
  // table.
  s.Add(Record(-1, "", "VDE_0100",
               {{"K_ID", T::BigInt}, {"F_ANLAGE", T::Text}, {"F_ERDUNGS_WIDERSTAND", T::Text}, {"F_RCD_U_L", T::Text},
                {"F_ERPROBUNG_10_TEXT", T::Text}, {"F_ERPROBUNG_10", T::Text}, {"F_ERPROBUNG_11", T::Text}}));
  s.Add(Record(N::StdMeasuring, "AwCEI_LuStdMeasuring", "LU_EI_STD_MEASURING",
               {{"K_ID", T::BigInt}, {"F_DSGN", T::Text}, {"F_GROUP_DSGN", T::Text}, {"F_ACRONYM", T::Text},
                {"F_UNIT", T::Text}, {"F_CUSTOM", T::Boolean}, {"F_VALUE_TYPE", T::Integer}}));
  // Kept in a local because Record has no parameter for the TreePart flag, which is set before
  // Add. Column 9 in the circuit reference is K_FEED_CIRCUIT_ID, the second own column after the
  // eight shared ones.
  StoreClass distributor =
      Record(N::Distributor, "AwCEI_Distributor", "EI_DISTRIBUTOR",
             TreePart({{"K_DISTRIBUTOR_TYPE_ID", T::BigInt}, {"K_FEED_CIRCUIT_ID", T::BigInt},
                       {"K_CABLE_TYPE_ID", T::BigInt}, {"K_OCP_TYPE_ID", T::BigInt}}),
             {One(0, N::FacilityTree, 1), One(3, N::Circuit, 9), Many(10, 229, N::Circuit, 8),
              Many(12, 225, N::Rcd, 10)});
  distributor.TreePart = true;
  s.Add(distributor);
  s.Add(ListOf(223, "AwCEI_Distributors", N::Distributor));
  // Column 8, K_PARENT_RCD_ID, refers to the same class, so RCDs can nest. Column 10,
  // K_DISTRIBUTOR_ID, is also the back column of the distributor's list of RCDs.
  StoreClass rcd = Record(N::Rcd, "AwCEI_RCD", "EI_RCD",
                          TreePart({{"K_PARENT_RCD_ID", T::BigInt}, {"K_RCD_TYPE_ID", T::BigInt},
                                    {"K_DISTRIBUTOR_ID", T::BigInt}, {"K_OCP_TYPE_ID", T::BigInt},
                                    {"K_OCP_TYPE2_ID", T::BigInt}, {"F_LAST_TEST", T::DateTime}}),
                          {One(0, N::FacilityTree, 1), One(1, N::Rcd, 8), One(3, N::Distributor, 10)});
  rcd.TreePart = true;
  s.Add(rcd);
  s.Add(ListOf(225, "AwCEI_RCDs", N::Rcd));
  StoreClass circuit = Record(N::Circuit, "AwCEI_Circuit", "EI_CIRCUIT",
                              TreePart({{"K_DISTRIBUTOR_ID", T::BigInt}, {"K_RCD_ID", T::BigInt},
                                        {"K_PARENT_CIRCUIT_ID", T::BigInt}, {"F_CABLE", T::Text}}),
                              {One(0, N::FacilityTree, 1), One(2, N::Rcd, 9), One(3, N::Distributor, 8),
                               One(6, N::Circuit, 10)});
  circuit.TreePart = true;
  s.Add(circuit);
  s.Add(ListOf(229, "AwCEI_Circuits", N::Circuit));
  s.Add(Record(N::Facility, "AwCEI_Facility", "EI_FACILITY",
               {{"K_ID", T::BigInt},
                {"CUST_ID", T::BigInt},
                {"K_FACILITY_TYPE_ID", T::BigInt},
                {"K_CUR_TREE_ID", T::BigInt},
                {"K_TEST_REPORT_ID", T::BigInt},
                {"F_HAZARD_CLASS", T::Integer},
                {"F_NEXT_DATE", T::DateTime},
                {"F_LAST_DATE", T::DateTime},
                {"F_STATUS", T::Integer},
                {"F_NO", T::Text},
                {"F_DSGN", T::Text},
                {"F_FACILITY_TREE_NO_GEN", T::Integer},
                {"F_REPORT_NO_GEN", T::Integer},
                {"F_LOCATION_NO_GEN", T::Integer},
                {"F_DISTRIBUTOR_NO_GEN", T::Integer},
                {"F_RCD_NO_GEN", T::Integer},
                {"F_CIRCUIT_NO_GEN", T::Integer},
                {"F_EPB_BAR_NO_GEN", T::Integer},
                {"F_EPB_CONDUCTOR_NO_GEN", T::Integer},
                {"F_EQUIPMENT_NO_GEN", T::Integer},
                {"F_FACILITY_TREE_NO_FORMAT", T::Text}},
               {One(0, N::Customer, 1), One(2, N::FacilityTree, 3), One(4, N::TestReport, 4)}));
  s.Add(Record(N::FacilityTree, "AwCEI_FacilityTree", "EI_FACILITY_TREE",
               {{"K_ID", T::BigInt},
                {"K_FACILITY_ID", T::BigInt},
                {"F_NO", T::Text},
                {"F_DSGN", T::Text},
                {"F_COMMENT", T::Text},
                {"F_PROTECTED", T::Boolean}},
               {One(0, N::Facility, 1), Many(2, 223, N::Distributor, 1)}));
  s.Add(Record(N::TestReport, "AwCEI_TestReport", "EI_TEST_REPORT",
               {{"K_ID", T::BigInt},
                {"K_FACILITY_TREE_ID", T::BigInt},
                {"F_NO", T::Text},
                {"F_TASK_KIND", T::Text},
                {"F_BEGIN_DATE", T::DateTime},
                {"F_END_DATE", T::DateTime},
                {"F_NEXT_DATE", T::DateTime},
                {"F_RESULT", T::Integer},
                {"F_TESTER_NAME", T::Text},
                {"F_PROTECTED", T::Boolean}},
               {One(0, N::FacilityTree, 1), Many(3, 264, 263, 1)}));
  // K_TEST_REPORT_ID has to stay at column 1, because the test report's Many reference uses that
  // number to find its results. K_OBJECT_ID has no reference declared.
  s.Add(Record(263, "AwCEI_TRI_Result", "EI_TRI_RESULT",
               {{"K_ID", T::BigInt},
                {"K_TEST_REPORT_ID", T::BigInt},
                {"K_OBJECT_ID", T::BigInt},
                {"F_DATE", T::DateTime},
                {"F_TIME", T::DateTime},
                {"F_CATEGORY", T::Integer},
                {"F_DSGN", T::Text},
                {"F_VAR_NAME", T::Text},
                {"F_VALUE_TYPE", T::Integer},
                {"F_VALUE", T::Text},
                {"F_UNIT", T::Text},
                {"F_TEST_RSLT", T::Integer},
                {"F_COMMENT", T::Text},
                {"F_STD_MEASURING", T::Integer},
                {"F_UPPER_LIMIT", T::Text},
                {"F_LOWER_LIMIT", T::Text}},
               {One(0, N::TestReport, 1)}));
  s.Add(ListOf(264, "AwCEI_TRI_Results", 263));
  s.Add(Record(N::TaskKind, "AwCEI_TaskKind", "EI_TASK_KIND",
               {{"K_ID", T::BigInt}, {"F_DSGN", T::Text}, {"F_CATEGORY", T::Integer}}));
  return s;
}

}  // namespace

// The schema is built on the first call, and the language guarantees a single initialisation even
// with concurrent callers. Later calls return the same const object, so a caller may keep the
// reference.
const StoreSchema& HostSchema() {
  static const StoreSchema schema = Build();
  return schema;
}

}  // namespace Tavero
