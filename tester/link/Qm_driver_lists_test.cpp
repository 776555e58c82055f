/*
 * Checks the commands on selection list 24 against a simulated tester: which lines go out, in
 * which order, and what the caller is told. A test calls Detect with the simulator's options
 * before it uses the driver, then compares the lines that ReceivedFrom returns for the prefix
 * "SLL:". The table tests take down the driver and the simulator after each case, so that the next
 * Detect starts from nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tester/link/Qm_xfer_testfixture.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

class ListTest : public XferTest {};

TEST_F(ListTest, EditableAndClear) {
  // Neither call asks for a status check, yet an error number in the answer still makes both fail,
  // as does no answer at all.
  struct Case {
    std::vector<std::string> options;
    bool editable, cleared;
  } cases[] = {
      {{}, true, true},
      // The answer's value is not looked at.
      {{"--list-editable", "0"}, true, true},
      {{"--error", "SLL:GET:EDITABLE=200", "--error", "SLL:LIST:CLEAR=200"}, false, false},
      {{"--skip", "SLL:GET:EDITABLE", "--skip", "SLL:LIST:CLEAR"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "" : c.options[1]);
    ASSERT_NO_FATAL_FAILURE(Detect(c.options));
    EXPECT_EQ(driver->GetListEditable(), c.editable);
    EXPECT_EQ(driver->ClearList(), c.cleared);
    // Failed tries repeat the command, so only the first line is the same in all cases.
    EXPECT_EQ(ReceivedFrom("SLL:").front(), "SLL:GET:EDITABLE 24");
    // The driver goes before the simulator it is connected to, and the pointer is cleared so that
    // it does not dangle.
    delete driver;
    driver = nullptr;
    sim.reset();
  }
}

TEST_F(ListTest, AddListItem) {
  const std::vector<std::string> full = {"--list-max", "2", "--list-item", "A1 Alpha", "--list-item", "B2 Beta"};
  // In "full" the count 2 reaches the maximum 2, so no add follows. In "add refused" the add goes
  // out twice, once per try, and added is true because it reports the sending, not the success.
  struct Case {
    const char* name;
    std::vector<std::string> options;
    CListItem item;
    bool result, added;
    std::vector<std::string> commands;  // the list commands sent after CONTAINS
  } cases[] = {
      {"new, text with blanks", {}, {"C3", "Gamma Delta"}, true, true,
       {"SLL:ITEMS:COUNT 24", "SLL:LIST:MAXITEMS 24", "SLL:ITEMS:ADD 24 C3 Gamma Delta"}},
      {"present", {"--list-item", "A1 Alpha"}, {"A1", "Alpha"}, true, false, {}},
      {"full", full, {"C3", "Gamma"}, false, false, {"SLL:ITEMS:COUNT 24", "SLL:LIST:MAXITEMS 24"}},
      {"add refused", {"--error", "SLL:ITEMS:ADD=200"}, {"C3", "Gamma"}, false, true,
       {"SLL:ITEMS:COUNT 24", "SLL:LIST:MAXITEMS 24", "SLL:ITEMS:ADD 24 C3 Gamma", "SLL:ITEMS:ADD 24 C3 Gamma"}},
      {"count unanswered", {"--error", "SLL:ITEMS:COUNT=200"}, {"C3", "Gamma"}, false, false,
       {"SLL:ITEMS:COUNT 24", "SLL:ITEMS:COUNT 24"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Detect(c.options));
    dialog->PrepareWriteTester();
    dialog->Start();
    // Starting from the opposite value shows that AddListItem sets the flag itself.
    bool added = !c.added;
    EXPECT_EQ(driver->AddListItem(c.item, added, dialog.get()), c.result);
    EXPECT_EQ(added, c.added);
    std::vector<std::string> sent = ReceivedFrom("SLL:");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "SLL:LIST:CONTAINS 24 " + Str(c.item.Id) + " " + Str(c.item.Txt));
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 1, sent.end()), c.commands);
    // Only the first case is both successful and added, hence the fixed text.
    if (c.result && c.added) {
      const std::vector<std::string> list = sim->List24();
      EXPECT_NE(std::find(list.begin(), list.end(), "C3 Gamma Delta"), list.end());
    }
    delete driver;
    driver = nullptr;
    sim.reset();
  }
}

// An item that would break the command line or move the text into the id is not sent.
TEST_F(ListTest, RefusesItemsThatDoNotFitTheLine) {
  ASSERT_NO_FATAL_FAILURE(Detect({}));
  const CListItem items[] = {{"C 3", "Gamma"}, {"C3", "Gam\nma"}, {"C\t3", "Gamma"}, {"C3", "Gamma\r"}, {"C3", "Gam\x7Fma"}};
  for (const CListItem& item : items) {
    bool added = true;
    EXPECT_FALSE(driver->AddListItem(item, added, dialog.get()));
    EXPECT_FALSE(added);
  }
  EXPECT_TRUE(ReceivedFrom("SLL:").empty());
}

TEST_F(ListTest, CancelLeavesAddListItem) {
  ASSERT_NO_FATAL_FAILURE(Detect({}));
  dialog->PrepareWriteTester();
  dialog->Start();
  // The cancel is noticed at the first progress step, which follows the answer to CONTAINS. One
  // line has gone out by then, and added was already reset.
  dialog->setUserCancel(true);
  bool added = true;
  EXPECT_THROW(driver->AddListItem({"C3", "Gamma"}, added, dialog.get()), EProgressException);
  EXPECT_FALSE(added);
  EXPECT_EQ(ReceivedFrom("SLL:"), std::vector<std::string>{"SLL:LIST:CONTAINS 24 C3 Gamma"});
}

}  // namespace
