// Privilege vocabularies and the definitions and labels files, read from small files.
#include "db/rights/Ur_defs.h"

#include <gtest/gtest.h>

#include <string>

#include "io/Btl_ini_inifileex.h"
#include "testsupport/TestTemp.h"

namespace {

using UR::CPrivilegeDefs;
using UTL::CIntVector;

std::string S(const System::UnicodeString& s) { return s.ToUtf8(); }

// A null list prints as "none" and an empty one as "", so a test can tell a vocabulary without
// flags from one whose flag list has no entries.
std::string Flags(const UTL::CFlags* f) { return f ? S(f->getCommaText()) : "none"; }

// SALES prefixes its keys with a class name because each class has its own vocabulary; TABLES has
// ClassKind=1 and one set of keys without a prefix. Numbers in the refusal keys are ids into the
// labels file, listed in privilege order: Refusals=3,2 gives privilege 0 the text 000000003 and
// privilege 1 the text 000000002.
const char kDefinitions[] =
    "[MAIN]\r\nModules=SALES,TABLES\r\n"
    "[SALES]\r\nClasses=ORDER,Invoice\r\n"
    "ORDER.P=Read,Write,Delete\r\nORDER.R=1,2\r\nORDER.H=11,12,13\r\nORDER.D=1,0,0\r\nORDER.O=1,0,-1,1\r\n"
    "Invoice.P=Read\r\nInvoice.O=1,1\r\n"
    "[TABLES]\r\nClassKind=1\r\nPrivileges=Select,Insert\r\nRefusals=3,2\r\nRefusalsDS=4\r\n"
    "HelpContexts=21\r\nDefaultPrivilegeFlags=0,1\r\nOwnerPrivilegeFlags=-1,1\r\n";
// The ids are padded to nine digits, so the definitions' 1 has to find 000000001. The doubled
// backslash puts a backslash and an n into the file, which must come back as a real line break.
const char kLabels[] =
    "[MAIN]\r\nModules=Sales,Tables\r\n"
    "[SALES]\r\nClasses=Order,Invoice\r\nORDER.P=[\"Read it\",\"Write it\",Delete]\r\n"
    "[TABLES]\r\nPrivileges=Choose,Add\r\n"
    "[REFUSALS]\r\n000000001=You may not read %s.\r\n000000002=Line one\\nline two\r\n"
    "000000003=No choosing\r\n000000004=Not this record of %s\r\n";

// Members are built in declaration order, before the constructor body runs. The temporary
// directory therefore comes first and the two readers before defs_. The files are written after
// the readers exist, so the tests depend on the contents being read later than construction.
class DefinitionsFiles : public ::testing::Test {
 protected:
  DefinitionsFiles() {
    QxTest::WriteBytes(tmp_.file("rights.ini"), kDefinitions);
    QxTest::WriteBytes(tmp_.file("labels.ini"), kLabels);
  }
  QxTest::TempDir tmp_;
  BTL::CIniFileEx defsIni_{tmp_.ufile("rights.ini")}, labelsIni_{tmp_.ufile("labels.ini")};
  UR::CUrDefinitions defs_{&defsIni_, &labelsIni_};
};

TEST_F(DefinitionsFiles, ModulesAndClasses) {
  TStringList names, labels;
  defs_.GetModules(&names, &labels);
  EXPECT_EQ("SALES,TABLES", S(names.CommaText()));
  EXPECT_EQ("Sales,Tables", S(labels.CommaText()));
  EXPECT_EQ(0, defs_.GetClasses(&names, &labels, u"SALES"));
  EXPECT_EQ("ORDER,Invoice", S(names.CommaText()));
  EXPECT_EQ("Order,Invoice", S(labels.CommaText()));
  EXPECT_EQ(1, defs_.GetClasses(&names, &labels, u"TABLES"));
  // The lists still held the SALES classes from the call before, so a count of 0 shows that
  // GetClasses empties them even when it has no names to give.
  EXPECT_EQ(0, names.Count());
  EXPECT_EQ(0, defs_.GetClasses(&names, &labels, u"MISSING"));
  EXPECT_EQ(0, names.Count());
}

TEST_F(DefinitionsFiles, AClassVocabulary) {
  CPrivilegeDefs d;
  defs_.GetPrivileges(d, u"SALES", u"ORDER");
  EXPECT_EQ("Read,Write,Delete", S(d.getNames()->CommaText()));
  ASSERT_EQ(3, d.getLabels()->Count());
  EXPECT_EQ("Write it", S(d.getLabels()->Strings(1)));
  ASSERT_EQ(2, d.getRefusals()->Count());
  EXPECT_EQ("You may not read %s.", S(d.getRefusal(0)));
  EXPECT_EQ("Line one\nline two", S(d.getRefusal(1)));
  // Help contexts from ".H"; the refusal ids of ".R" are no help contexts.
  EXPECT_EQ(11, d.getHelpContext(0));
  EXPECT_EQ(13, d.getHelpContext(2));
  EXPECT_EQ(0, d.getHelpContext(3));
  EXPECT_EQ("1,0,0", Flags(d.getDefaultPrivilegeFlags()));
  // ORDER.O is 1,0,-1,1: the -1 at index 2 becomes the marker and the flag list keeps a 0 in its
  // place, so later positions still match their privilege numbers.
  EXPECT_EQ(2, d.getOwnerPrivilegeMarker());
  EXPECT_EQ("1,0,0,1", Flags(d.getOwnerPrivilegeFlags()));
  // Names ignore case.
  EXPECT_EQ(2, d.GetPrivilegeNo(u"Delete"));
  EXPECT_EQ(2, d.GetPrivilegeNo(u"DELETE"));
  EXPECT_EQ(-1, d.GetPrivilegeNo(u"Print"));
  // A number without a refusal line: the list's index error.
  EXPECT_THROW(d.getRefusal(2), System::Classes::EStringListError);

  // No ".D", ".R", ".H"; "1,1" holds no owner marker.
  defs_.GetPrivileges(d, u"SALES", u"Invoice");
  // A missing ".D" still yields a list, though an empty one, while the owner flags below are null
  // without a marker.
  EXPECT_EQ("", Flags(d.getDefaultPrivilegeFlags()));
  EXPECT_EQ(0, d.getRefusals()->Count());
  EXPECT_EQ(0, d.getHelpContext(0));
  EXPECT_EQ(-1, d.getOwnerPrivilegeMarker());
  EXPECT_EQ("none", Flags(d.getOwnerPrivilegeFlags()));
}

TEST_F(DefinitionsFiles, AModuleVocabularyThenAClassOne) {
  CPrivilegeDefs d;
  defs_.GetPrivileges(d, u"TABLES");
  EXPECT_EQ("Select,Insert", S(d.getNames()->CommaText()));
  EXPECT_EQ("Choose,Add", S(d.getLabels()->CommaText()));
  EXPECT_EQ("No choosing", S(d.getRefusal(0)));
  EXPECT_EQ("Not this record of %s", S(d.getRefusalDS(0)));
  // Beyond the dataset refusals: the ordinary one.
  EXPECT_EQ("Line one\nline two", S(d.getRefusalDS(1)));
  EXPECT_EQ(21, d.getHelpContext(0));
  EXPECT_EQ(0, d.getHelpContext(1));
  EXPECT_EQ("0,1", Flags(d.getDefaultPrivilegeFlags()));
  EXPECT_EQ(0, d.getOwnerPrivilegeMarker());
  EXPECT_EQ("0,1", Flags(d.getOwnerPrivilegeFlags()));

  // The class read leaves nothing of the module's behind.
  defs_.GetPrivileges(d, u"SALES", u"ORDER");
  EXPECT_EQ(0, d.getRefusalsDS()->Count());
  EXPECT_EQ("You may not read %s.", S(d.getRefusalDS(0)));
  EXPECT_EQ(11, d.getHelpContext(0));
}

// In the last case the first -1 is the marker and turns to 0, while the second is just a non-zero
// value and counts as set, giving 0,1,1. Default flags have no such null case: even the empty
// input must give a list.
TEST(PrivilegeDefs, OwnerAndDefaultFlagLists) {
  const struct {
    const char16_t* values;
    int marker;
    const char* owner;
  } cases[] = {
      {u"1,0,-1,1", 2, "1,0,0,1"}, {u"1,1", -1, "none"}, {u"", -1, "none"}, {u"-1,-1,1", 0, "0,1,1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(S(c.values));
    CPrivilegeDefs d;
    d.InitOwnerPrivilegeFlags(CIntVector(UnicodeString(c.values)));
    EXPECT_EQ(c.marker, d.getOwnerPrivilegeMarker());
    EXPECT_EQ(c.owner, Flags(d.getOwnerPrivilegeFlags()));
    d.InitDefaultPrivilegeFlags(CIntVector(UnicodeString(c.values)));
    EXPECT_NE(nullptr, d.getDefaultPrivilegeFlags());
  }
}

TEST(PrivilegeDefs, CopiesAndClear) {
  CPrivilegeDefs d;
  d.getNames()->SetCommaText(u"a,b");
  d.getRefusalsDS()->Add(u"ds");
  d.getHelpContexts()->push_back(5);
  d.InitDefaultPrivilegeFlags(CIntVector(UnicodeString(u"0,1")));
  d.InitOwnerPrivilegeFlags(CIntVector(UnicodeString(u"1,-1")));
  CPrivilegeDefs copy(d);
  CPrivilegeDefs fromPointer(&d);
  // Both constructors must carry over the flag lists and the marker: 1,-1 gives marker 1 and flags
  // 1,0 in either copy.
  for (const CPrivilegeDefs* c : {&copy, &fromPointer}) {
    EXPECT_EQ("a,b", S(c->getNames()->CommaText()));
    EXPECT_EQ("ds", S(c->getRefusalDS(0)));
    EXPECT_EQ(5, c->getHelpContext(0));
    EXPECT_EQ("0,1", Flags(c->getDefaultPrivilegeFlags()));
    EXPECT_EQ(1, c->getOwnerPrivilegeMarker());
    EXPECT_EQ("1,0", Flags(c->getOwnerPrivilegeFlags()));
  }
  // Assigning a vocabulary without flags drops them; null clears.
  copy = CPrivilegeDefs();
  EXPECT_EQ("none", Flags(copy.getDefaultPrivilegeFlags()));
  EXPECT_EQ(-1, copy.getOwnerPrivilegeMarker());
  EXPECT_EQ(0, copy.getNames()->Count());
  fromPointer.Assign(nullptr);
  EXPECT_EQ(0, fromPointer.getNames()->Count());
  EXPECT_EQ(0, fromPointer.getHelpContexts()->getCount());
  EXPECT_EQ("none", Flags(fromPointer.getOwnerPrivilegeFlags()));
  EXPECT_EQ(CPrivilegeDefs(nullptr).getNames()->Count(), 0);
}

}  // namespace
