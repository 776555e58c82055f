/*
 * Pins down when two building filters count as equal, when one counts as empty, and that a list of
 * them copies by value. MakeFilter sets the four keys and leaves the flags at their defaults, so a
 * test that needs flags or comments sets them afterwards.
 */
#include "import/database/Qm_filterobject.h"

#include <gtest/gtest.h>

#include "import/Qm_filterobjects.h"

namespace {

using namespace QUORV_M;

CFilterObject MakeFilter(const char* custId, const char* custTxt, const char* bldId, const char* bldTxt) {
  CFilterObject f;
  f.customer.id = custId;
  f.customer.txt = custTxt;
  f.building.id = bldId;
  f.building.txt = bldTxt;
  return f;
}

TEST(ImportFilterObject, NewObjectsAreEmpty) {
  CFilterObject f;
  EXPECT_FALSE(f.imported);
  EXPECT_EQ(f.index, -1);
  EXPECT_TRUE(f.IsEmpty());

  CFilterObjects list;
  EXPECT_FALSE(list.includesUnassigned);
  EXPECT_TRUE(list.objects.empty());
}

TEST(ImportFilterObject, EqualityComparesOnlyTheFourKeys) {
  const CFilterObject base = MakeFilter("C1", "Miller", "B7", "Hall");
  struct Case {
    const char* what;
    CFilterObject other;
    bool equal;
  };
  // A copy of base in which the four keys stay untouched, so a comparison that looked at a flag or
  // a comment would fail on it.
  CFilterObject flagged = base;
  flagged.imported = true;
  flagged.index = 4;
  flagged.customer.comment = "note";
  flagged.building.comment = "other note";
  // The "Hall " row shows that a trailing blank counts, and the swapped row that each id is
  // compared at its own level.
  const Case cases[] = {
      {"same keys", MakeFilter("C1", "Miller", "B7", "Hall"), true},
      {"comment, imported and index differ", flagged, true},
      {"customer id", MakeFilter("C2", "Miller", "B7", "Hall"), false},
      {"customer txt case", MakeFilter("C1", "miller", "B7", "Hall"), false},
      {"building id", MakeFilter("C1", "Miller", "B8", "Hall"), false},
      {"building txt", MakeFilter("C1", "Miller", "B7", "Hall "), false},
      {"ids swapped between customer and building", MakeFilter("B7", "Miller", "C1", "Hall"), false},
  };
  // Both directions are compared, so an operator that favours one side would be caught.
  for (const Case& c : cases) {
    EXPECT_EQ(base == c.other, c.equal) << c.what;
    EXPECT_EQ(c.other == base, c.equal) << c.what;
  }
}

TEST(ImportFilterObject, EmptyFilterIgnoresFlagsButNotKeys) {
  CFilterObject f;
  f.imported = true;
  f.index = 2;
  f.customer.comment = "x";
  EXPECT_TRUE(f.IsEmpty());
  // One key out of four is enough to end the empty state.
  f.building.txt = "Hall";
  EXPECT_FALSE(f.IsEmpty());
}

TEST(ImportFilterObject, ListCopiesObjectsByValue) {
  CFilterObjects offered;
  offered.includesUnassigned = true;
  offered.objects.push_back(MakeFilter("C1", "Miller", "B7", "Hall"));
  offered.objects[0].index = 0;

  // Copied after index was set to 0, so that value must arrive, while later changes to the copy
  // must not reach offered.
  CFilterObjects chosen = offered;
  chosen.objects[0].imported = true;
  chosen.objects[0].building.txt = "Changed";
  EXPECT_TRUE(chosen.includesUnassigned);
  EXPECT_EQ(chosen.objects[0].index, 0);
  EXPECT_FALSE(offered.objects[0].imported);
  EXPECT_EQ(offered.objects[0].building.txt, AnsiString("Hall"));
}

}  // namespace
