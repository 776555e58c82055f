// A rights model for tests: the modules of definitions and labels files, each object
// loading the grants of the current user (by UserNo) from a table, with counters of what
// the model creates, loads and frees.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/rights/Ur_rights.h"
#include "io/Btl_ini_inifileex.h"
#include "testsupport/TestTemp.h"

namespace QxTest {

struct RightsCounters {
  int createObject = 0;
  int loadPrivileges = 0;
  int modulesFreed = 0;
  int classesFreed = 0;
  // Classes (by name) that get no object; that throw in CreateObject or DoLoadPrivileges.
  std::set<std::u16string> noObject, failCreate, failLoad;
  // UserNo -> class name -> privilege numbers granted beyond the defaults.
  std::map<int, std::map<std::u16string, std::set<int>>> grants;
  // The classes a table module inserts, in order.
  std::vector<std::u16string> tables;
};

class TestObject : public UR::AUrObject {
 public:
  TestObject(const UR::AUrClass* cls, RightsCounters& c) : AUrObject(cls), c_(c) {}
  int64_t DoLoadPrivileges(const UR::AUrClass* cls, UR::TPrivilegeSet& privileges) override {
    ++c_.loadPrivileges;
    if (c_.failLoad.count(cls->Name.str())) throw std::runtime_error("load failed");
    const int user = cls->Module->UserRights->getUser().UserNo;
    for (int no : c_.grants[user][cls->Name.str()]) privileges << no;
    return 500 + user;
  }

 private:
  RightsCounters& c_;
};

template <class Base>
class TestClass : public Base {
 public:
  template <class... A>
  TestClass(RightsCounters& c, A&&... args) : Base(args...), c_(c) {}
  ~TestClass() override { ++c_.classesFreed; }
  int64_t DoRegisterClass(int64_t moduleNo, const UnicodeString&) override {
    return moduleNo * 10 + this->Module->getClassCount();
  }

 private:
  RightsCounters& c_;
};

inline UR::AUrObject* MakeObject(const UR::AUrClass* cls, RightsCounters& c) {
  ++c.createObject;
  if (c.failCreate.count(cls->Name.str())) throw std::runtime_error("create failed");
  if (c.noObject.count(cls->Name.str())) return nullptr;
  return new TestObject(cls, c);
}

class TestObjectModule : public UR::AUrObjectModule {
 public:
  TestObjectModule(RightsCounters& c, UR::AUserRights* r, const UnicodeString& name, const UnicodeString& label)
      : AUrObjectModule(r, name, label), c_(c) {}
  ~TestObjectModule() override { ++c_.modulesFreed; }
  int64_t DoRegisterModule(const UnicodeString&) override { return 100 + UserRights->getCount(); }
  UR::AUrClass* CreateClass(const UnicodeString& name, const UnicodeString& label,
                            const UR::CPrivilegeDefs& defs) override {
    return new TestClass<UR::AUrObjectClass>(c_, this, name, label, defs);
  }
  UR::AUrObject* CreateObject(const UR::AUrClass* cls) const override { return MakeObject(cls, c_); }

 private:
  RightsCounters& c_;
};

class TestTableModule : public UR::AUrTableModule {
 public:
  TestTableModule(RightsCounters& c, UR::AUserRights* r, const UnicodeString& name, const UnicodeString& label)
      : AUrTableModule(r, name, label, nullptr), c_(c) {}
  ~TestTableModule() override { ++c_.modulesFreed; }
  int64_t DoRegisterModule(const UnicodeString&) override { return 100 + UserRights->getCount(); }
  void DoInsertClasses() override {
    for (const std::u16string& t : c_.tables) AddClass(UnicodeString(t), u"Table " + UnicodeString(t));
  }
  UR::AUrClass* CreateClass(const UnicodeString& name, const UnicodeString& label) override {
    return new TestClass<UR::AUrTableClass>(c_, this, name, label);
  }
  UR::AUrObject* CreateObject(const UR::AUrClass* cls) const override { return MakeObject(cls, c_); }

 private:
  RightsCounters& c_;
};

class TestRights : public UR::AUserRights {
 public:
  explicit TestRights(RightsCounters& c) : c_(c) {}
  TestRights(RightsCounters& c, bool notCurrent) : AUserRights(notCurrent), c_(c) {}
  UR::AUrModule* CreateModule(const UnicodeString& name, const UnicodeString& label, UR::EClassKind kind) override {
    if (kind == UR::ckObjectClasses) return new TestObjectModule(c_, this, name, label);
    return new TestTableModule(c_, this, name, label);
  }
  void DoUserChanged(const UR::CUrUser& oldUser, const UR::CUrUser& newUser) override {
    changes.push_back({oldUser.UserNo, newUser.UserNo});
  }
  // (old UserNo, new UserNo) per DoUserChanged.
  std::vector<std::pair<int, int>> changes;

 private:
  RightsCounters& c_;
};

// Writes both files into the folder and builds the model from them.
inline void InitFromFiles(UR::AUserRights& rights, const TempDir& dir, const std::string& definitions,
                          const std::string& labels) {
  WriteBytes(dir.file("rights.ini"), definitions);
  WriteBytes(dir.file("labels.ini"), labels);
  BTL::CIniFileEx defs(dir.ufile("rights.ini")), texts(dir.ufile("labels.ini"));
  UR::CUrDefinitions d(&defs, &texts);
  rights.InitUserRights(&d);
}

// A user of a group.
inline UR::CUrUser User(int userNo, int64_t groupId) {
  UR::CUrUser u;
  u.UserNo = userNo;
  u.UserGroupID = groupId;
  return u;
}

}  // namespace QxTest
