// The filter generator dialog and its condition rows: rows cloned from the templates, the
// value editor per value type, field and kind changes, stored rows shown and read back, the
// form's height per row, OK refused for an invalid row, help, and the dialog scripted
// offscreen. The dialog's filter runs on SQLite.
#include "db/filter/U_db_dlg_oldfiltergenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/Data_client.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FilterGeneratorTexts.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using DB::COldFilterConditionControls;
using DB::EOldFilterConditionType;
using System::UnicodeString;
using Vcl::UiDriver;

// Converts to UTF-8 so that gtest can compare with plain literals and print readable failures.
std::string S(const UnicodeString& u) { return System::CodePage::Utf16ToUtf8(u.str()); }

// Table T on SQLite (the people) and G (their groups, the lookup list); the generator works on
// a client dataset with the same rows, a memo (not filterable) and the group's lookup name.
class DialogTest : public ::testing::Test {
 protected:
  // ui_ is declared before scope_, so it already exists when its address is taken here and is
  // destroyed after it.
  DialogTest() : scope_(&ui_) {
    std::filesystem::create_directories(tmp_.file("texts/en"));
    // The texts must be on disk before Load reads them. They supply the operator and join labels,
    // such as "unequal" and "and", that the tests look for.
    QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), QxTest::FilterDialogTexts());
    EXPECT_TRUE(TVR_IDS::Load(tmp_.upath() + u"texts", u"en"));
    { Data::Sqlite::TSQLiteConnection make(tmp_.ufile("t.db")); }
    conn_.SetProviderName(u"SQLite");
    conn_.SetDatabase(tmp_.ufile("t.db"));
    conn_.Connect();
    QxTest::UniExec(conn_, u"CREATE TABLE G (ID INTEGER NOT NULL PRIMARY KEY, LABEL VARCHAR(20))");
    QxTest::UniExec(conn_, u"INSERT INTO G VALUES (7, 'seven'), (8, 'eight'), (9, 'nine')");
    QxTest::UniExec(conn_,
                    u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), N INTEGER, OK VARCHAR(5), "
                    u"GRP INTEGER)");
    // Row 4 has nothing but its ID, so no comparison selects it, only a null test does. GRP holds
    // keys of G, and OK is kept as text.
    QxTest::UniExec(
        conn_,
        u"INSERT INTO T VALUES (1, 'Anna', 10, 'true', 7), (2, 'bert', 20, 'false', 8), (3, 'Berta', 30, 'true', 9), "
        u"(4, NULL, NULL, NULL, NULL)");
    groups_.SetConnection(&conn_);
    groups_.SQL()->SetText(u"SELECT ID, LABEL FROM G ORDER BY ID");
    groups_.Open();

    struct Def {
      const char16_t* name;
      TFieldType type;
    } defs[] = {{u"ID", ftInteger}, {u"NAME", ftString}, {u"N", ftInteger},
                {u"OK", ftBoolean}, {u"MEMO", ftMemo},   {u"GRP", ftInteger}};
    for (const Def& d : defs) {
      // The dataset owns the fields it is given here, so the test does not delete them.
      TField* f = CreateFieldOfType(d.type, &ds_);
      f->SetFieldName(d.name);
      if (d.type == ftString) f->SetSize(40);
      f->SetDataSet(&ds_);
    }
    // GNAME stores nothing itself: GRP is looked up in G.ID and LABEL is shown, so record 1 with
    // GRP 7 reads "seven".
    TField* g = CreateFieldOfType(ftString, &ds_);
    g->SetFieldName(u"GNAME");
    g->SetFieldKind(fkLookup);
    g->SetKeyFields(u"GRP");
    g->SetLookupDataSet(&groups_);
    g->SetLookupKeyFields(u"ID");
    g->SetLookupResultField(u"LABEL");
    g->SetDataSet(&ds_);
    // The text before the semicolon stands for true, the one after it for false. The boolean
    // editor offers the same two words.
    static_cast<TBooleanField*>(ds_.FieldByName(u"OK"))->SetDisplayValues(u"yes;no");
    // Must follow the field definitions, because the dataset takes its structure from them.
    ds_.CreateDataSet();
    Uni::TUniQuery t(nullptr);
    t.SetConnection(&conn_);
    t.SQL()->SetText(u"SELECT * FROM T ORDER BY ID");
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
      ds_.Append();
      // MEMO stays empty and GNAME is calculated by the lookup, so neither is copied. OK is
      // handled apart, since the table has text where the dataset has a boolean, and a NULL there
      // leaves the field unset.
      for (const char16_t* name : {u"ID", u"NAME", u"N", u"GRP"})
        ds_.FieldByName(name)->SetValue(t.FieldByName(name)->Value());
      if (!t.FieldByName(u"OK")->IsNull())
        ds_.FieldByName(u"OK")->SetAsBoolean(t.FieldByName(u"OK")->AsString() == u"true");
      ds_.Post();
    }
    // Back to Anna, record 1. Tests rely on this position, because new rows take default values
    // from the current record.
    ds_.First();
    source_.SetDataSet(&ds_);
    gen_.setDataSource(&source_);
    // With Init done here, tests can call SynchronizeFilter directly, which does not run it.
    gen_.Init();
  }
  ~DialogTest() override {
    // The query is closed before the connection it uses, and the loaded texts, which are global,
    // are released for the next test.
    groups_.Close();
    conn_.Disconnect();
    TVR_IDS::Unload();
  }

  // The rows of T the generator's text selects (SQL generator).
  std::string Where() {
    // An empty filter would leave WHERE without a condition, so it gets a word of its own that
    // cannot be mistaken for a list of IDs.
    if (gen_.SqlFilter.IsEmpty()) return "all";
    return QxTest::UniIds(conn_, u"SELECT ID FROM T WHERE " + gen_.SqlFilter + u" ORDER BY ID");
  }
  static std::vector<std::string> Items(Vcl::Stdctrls::TComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->Items()->Count(); ++i) items.push_back(S(box->Items()->Strings(i)));
    return items;
  }
  static const char* EditorKind(COldFilterConditionControls* row) {
    Vcl::Controls::TWinControl* e = row->getValueEditor();
    // The two special editors are asked for first, so "combo" means a combo box that is neither of
    // them, and "?" makes any comparison fail.
    if (dynamic_cast<DB::TFilterLookupCB*>(e)) return "lookup";
    if (dynamic_cast<DB::TFilterEdit*>(e)) return "edit";
    if (dynamic_cast<Vcl::Stdctrls::TComboBox*>(e)) return "combo";
    return "?";
  }
  static void PickField(COldFilterConditionControls* row, const char16_t* label) {
    // Setting the index from code fires no change event, so the row's handler is called by hand.
    // The modal tests go through UiDriver instead.
    row->getFieldBox()->SetItemIndex(row->getFieldBox()->Items()->IndexOf(label));
    row->FieldChanged(nullptr);
  }
  static void PickKind(COldFilterConditionControls* row, int kind) {
    Vcl::Stdctrls::TComboBox* box = row->getKindBox();
    // Entries are found by the kind number stored as their object, not by position, because a
    // field may offer only some kinds. Where just two are listed, kind 3 cannot sit at index 3.
    box->SetItemIndex(box->Items()->IndexOfObject(reinterpret_cast<System::TObject*>(intptr_t(kind))));
    row->KindChanged(nullptr);
  }
  int Boxes(std::vector<UnicodeString>* texts = nullptr) const {
    int n = 0;
    // Counts over the driver's log, so the result includes boxes from earlier steps of the same
    // test. The texts are appended to the vector, not replaced.
    for (const Vcl::UiEvent& e : ui_.Log())
      if (e.kind == Vcl::UiKind::MessageBox || e.kind == Vcl::UiKind::MessageDlg) {
        ++n;
        if (texts) texts->push_back(e.text);
      }
    return n;
  }

  // Members are destroyed in reverse order, so the directory with the database file goes last,
  // after the connection and the queries that use it. In the same way the generator goes before
  // its data source, and that before its dataset.
  QxTest::TempDir tmp_;
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  Uni::TUniConnection conn_{nullptr};
  Uni::TUniQuery groups_{nullptr};
  TClientDataSet ds_{nullptr};
  TDataSource source_{nullptr};
  TDB_OldFilterGenerator gen_{nullptr};
};

TEST_F(DialogTest, RowsAreClonedFromTheTemplatesWithAnEditorPerValueType) {
  TDB_DLG_OldFilterGenerator dlg(nullptr, &gen_);
  // The generator has no conditions yet, so this adds no rows; it only sets the flag without which
  // Add would return at once.
  dlg.SynchronizeFilter();
  EXPECT_EQ(15000, dlg.HelpContext());
  EXPECT_EQ(102, dlg.Height());
  struct Case {
    const char16_t* field;  // null: no label given
    int kind;
    const char* editor;
    // The editor and kind the row settles on after construction. A requested -1 lets the field
    // decide, for example 1 for NAME and 3 for GNAME.
    int kindAfter;
    size_t ops;
  } cases[] = {
      {nullptr, -1, "lookup", 3, 2},  // the first field (GNAME), by key
      {u"NAME", -1, "edit", 1, 8},    // strings: value operators with LIKE
      {u"N", 0, "edit", 0, 2},        // a null test
      {u"OK", -1, "combo", 1, 2},     // booleans: yes/no labels, null operators
      {u"GNAME", 3, "lookup", 3, 2},  // lookup keys
      {u"GNAME", -1, "lookup", 3, 2}, {u"GNAME", 2, "edit", 2, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field ? S(c.field) : "none");
    const UnicodeString label = c.field ? c.field : u"";
    const int index = dlg.GetRowCount();
    // A null label and an empty one are different arguments, so the pointer itself is null when
    // the case names no field.
    dlg.Add(c.field ? &label : nullptr, EOldFilterConditionType(c.kind), 0);
    ASSERT_EQ(index + 1, dlg.GetRowCount());
    COldFilterConditionControls* row = dlg.getRow(index);
    // MEMO (value type 0) is not offered; the labels come in map order.
    EXPECT_EQ((std::vector<std::string>{"GNAME", "GRP", "ID", "N", "NAME", "OK"}), Items(row->getFieldBox()));
    EXPECT_EQ(c.field ? S(c.field) : "GNAME", S(row->getFieldBox()->Text()));
    EXPECT_STREQ(c.editor, EditorKind(row));
    EXPECT_EQ(c.kindAfter, row->GetKind());
    EXPECT_EQ(c.ops, size_t(row->getOpBox()->Items()->Count()));
    EXPECT_EQ(0, row->getOpBox()->ItemIndex());
    // Placed like the templates, in the row's line, tagged with the row index.
    const int top = dlg.fCB1->Top() + index * dlg.RowStep();
    // Pairs each control of the row with the template it was made from, in the order of the fields
    // in the form.
    struct Placed {
      Vcl::Controls::TControl* control;
      Vcl::Controls::TControl* templ;
    } placed[] = {{row->getFieldBox(), dlg.fCB1}, {row->getOpBox(), dlg.fCB2},
                  {row->getKindBox(), dlg.fCB3},  {row->getValueEditor(), dlg.fCB4},
                  {row->getJoinBox(), dlg.fCB5},  {row->getGroupLabel(), dlg.fL_GroupId}};
    for (const Placed& p : placed) {
      EXPECT_EQ(p.templ->Left(), p.control->Left());
      EXPECT_EQ(p.templ->Width(), p.control->Width());
      EXPECT_TRUE(p.templ->Anchors() == p.control->Anchors());
      // The group label does not follow its template's top: it sits 2 below the row's line, at 6
      // in the first row, where the boxes are at 4.
      EXPECT_EQ(p.control == row->getGroupLabel() ? top + 2 : top, p.control->Top());
      EXPECT_EQ(index, p.control->Tag());
      // The dialog owns and parents the controls, so they appear on it and its destructor can free
      // them.
      EXPECT_EQ(&dlg, p.control->Owner());
      EXPECT_EQ(&dlg, p.control->Parent());
    }
  }
  // Only the last row's join box is hidden.
  for (int i = 0; i < dlg.GetRowCount(); ++i)
    EXPECT_EQ(i + 1 < dlg.GetRowCount(), dlg.getRow(i)->getJoinBox()->Visible()) << i;
  // Seven cases give six steps, since the first row fits in the starting height. With a step of 24
  // that is 102 + 144 = 246.
  EXPECT_EQ(102 + (dlg.GetRowCount() - 1) * (dlg.fCB1->Height() + 3), dlg.Height());

  // The boolean editor lists true first.
  EXPECT_EQ((std::vector<std::string>{"yes", "no"}),
            Items(static_cast<Vcl::Stdctrls::TComboBox*>(dlg.getRow(3)->getValueEditor())));
  // The lookup combo lists the groups and shows the current record's key.
  auto* lookup = static_cast<DB::TFilterLookupCB*>(dlg.getRow(4)->getValueEditor());
  // Row 4 is the fifth case, GNAME with kind 3. Its entries are the keys 7, 8 and 9 of G, and
  // "seven" comes from Anna's group 7.
  EXPECT_EQ(3, lookup->ListEntryCount());
  EXPECT_EQ("seven", S(lookup->Text()));
  // With AutoEdit off, using the list does not put the groups query into edit mode.
  EXPECT_FALSE(lookup->getListDataSource()->AutoEdit());
  // Moving the list's cursor keeps the chosen key.
  groups_.Last();
  EXPECT_EQ("seven", S(lookup->Text()));
}

TEST_F(DialogTest, ADatasetWithoutFilterableFieldsGivesAnEmptyFieldBox) {
  TClientDataSet memo(nullptr);
  // A memo is the only field, so nothing remains to offer.
  memo.FieldDefs().Add(u"M", ftMemo);
  memo.CreateDataSet();
  TDataSource source(nullptr);
  source.SetDataSet(&memo);
  TDB_OldFilterGenerator gen(nullptr);
  gen.setDataSource(&source);
  TDB_DLG_OldFilterGenerator dlg(nullptr, &gen);
  // This generator was never initialised, but the flag is set all the same, so Add still builds a
  // row and the empty box can be inspected.
  dlg.SynchronizeFilter();
  dlg.Add(nullptr, EOldFilterConditionType(-1), 0);
  ASSERT_EQ(1, dlg.GetRowCount());
  EXPECT_EQ(0, dlg.getRow(0)->getFieldBox()->Items()->Count());
  EXPECT_EQ(-1, dlg.getRow(0)->getFieldBox()->ItemIndex());
}

TEST_F(DialogTest, FieldAndKindChangesKeepTheRowConsistent) {
  for (const EFilterKind filterKind : {EFilterKind::SQL, EFilterKind::DataSet}) {
    SCOPED_TRACE(int(filterKind));
    // Set before the dialog is made, because the kinds offered for a lookup field depend on it:
    // four with SQL, two with a dataset filter.
    gen_.FilterKind = filterKind;
    const bool sql = filterKind == EFilterKind::SQL;
    TDB_DLG_OldFilterGenerator dlg(nullptr, &gen_);
    dlg.SynchronizeFilter();
    const UnicodeString name = u"NAME";
    dlg.Add(&name, EOldFilterConditionType(1), 0);
    COldFilterConditionControls* row = dlg.getRow(0);
    row->getOpBox()->SetItemIndex(1);  // unequal
    // String to boolean: a yes/no combo; the operator text stays when offered.
    PickField(row, u"OK");
    EXPECT_STREQ("combo", EditorKind(row));
    EXPECT_EQ(1, row->GetKind());
    // NAME offers eight operators and OK only two. The choice is carried over by its text, which
    // is why "unequal" survives the shorter list.
    EXPECT_EQ("unequal", S(row->getOpBox()->Text()));
    EXPECT_EQ(2, row->getKindBox()->Items()->Count());
    // Boolean to lookup: compared as text in SQL at kind 1, else by key.
    PickField(row, u"GNAME");
    EXPECT_STREQ(sql ? "edit" : "lookup", EditorKind(row));
    // The row enters with kind 1 from the boolean field. SQL offers that kind for a lookup field
    // and keeps it; the dataset filter does not, so the row moves to 3.
    EXPECT_EQ(sql ? 1 : 3, row->GetKind());
    EXPECT_EQ(sql ? 4 : 2, row->getKindBox()->Items()->Count());
    if (sql) {
      // A text that no default would produce, so finding it again after kind 0 shows that the row
      // remembered it.
      row->getValueEditor()->SetText(u"se%");
      // Kind 0: the editor is disabled and the null operators are offered.
      PickKind(row, 0);
      EXPECT_FALSE(row->getValueEditor()->Enabled());
      EXPECT_EQ(2, row->getOpBox()->Items()->Count());
      // Back to kind 1: an edit again with the remembered text and value operators.
      PickKind(row, 1);
      EXPECT_STREQ("edit", EditorKind(row));
      EXPECT_TRUE(row->getValueEditor()->Enabled());
      EXPECT_EQ("se%", S(row->getValueEditor()->Text()));
      EXPECT_EQ(8, row->getOpBox()->Items()->Count());
      // Kind 1 to 2 keeps editor, value and operators.
      Vcl::Controls::TWinControl* editor = row->getValueEditor();
      // "like" is among the eight value operators but not among the two null operators, so it
      // would be lost if the box were refilled with the wrong set.
      row->getOpBox()->SetItemIndex(6);  // like
      PickKind(row, 2);
      // The same pointer proves that the editor was kept and not rebuilt with equal contents.
      EXPECT_EQ(editor, row->getValueEditor());
      EXPECT_EQ("like", S(row->getOpBox()->Text()));
      EXPECT_EQ(2, row->GetKind());
      // Kind 3: a lookup combo.
      PickKind(row, 3);
      EXPECT_STREQ("lookup", EditorKind(row));
      EXPECT_EQ(3, row->GetKind());
      EXPECT_EQ(2, row->getOpBox()->Items()->Count());
    }
    // The lookup key survives a trip through kind 0.
    auto* lookup = static_cast<DB::TFilterLookupCB*>(row->getValueEditor());
    // The current record's key is 7, so "nine" further down can only come from the remembered key
    // and not from a default.
    lookup->SetKeyValue(System::Variant(9));
    PickKind(row, 0);
    EXPECT_FALSE(row->getValueEditor()->Enabled());
    PickKind(row, 3);
    ASSERT_STREQ("lookup", EditorKind(row));
    EXPECT_TRUE(row->getValueEditor()->Enabled());
    EXPECT_EQ("nine", S(row->getValueEditor()->Text()));
    // The rebuilt editor keeps its place and tab order.
    EXPECT_EQ(dlg.fCB4->Left(), row->getValueEditor()->Left());
    // A rebuilt editor would normally land at the end of the tab order; it has to come straight
    // after the kind box again.
    EXPECT_EQ(row->getKindBox()->TabOrder() + 1, row->getValueEditor()->TabOrder());
  }
}

TEST_F(DialogTest, StoredRowsAreShownAndReadBackUnchanged) {
  // Each join operator links its row to the next, so the last "AND" has no effect. AND binds
  // tighter than OR: the first two rows select bert (2), group 7 selects Anna (1) and the null
  // test on N selects row 4, giving "1,2,4".
  gen_.AddOldCondition2(u"NAME", u"LIKE", EOldFilterConditionType(2), u"b%", u"AND", 0, false);
  gen_.AddOldCondition2(u"OK", u"=", EOldFilterConditionType(1), u"false", u"OR", 0, false);
  gen_.AddOldCondition2(u"GNAME", u"=", EOldFilterConditionType(3), u"7", u"OR", 0, false);
  gen_.AddOldCondition2(u"N", u"=", EOldFilterConditionType(0), u"", u"AND", 0, false);
  ASSERT_EQ(4u, gen_.GetStateSize());
  const UnicodeString before = gen_.SqlFilter;
  EXPECT_EQ("1,2,4", Where()) << S(before);
  std::vector<TDB_OldFilterGenerator::CState> rows;
  // Copies, because MakeFilter clears the generator before it writes the rows back.
  for (unsigned i = 0; i < gen_.GetStateSize(); ++i) rows.push_back(*gen_.GetState(i));

  TDB_DLG_OldFilterGenerator dlg(nullptr, &gen_);
  dlg.SynchronizeFilter();
  ASSERT_EQ(4, dlg.GetRowCount());
  // The condition was stored with the operator "LIKE", while the box shows the label from the
  // loaded texts.
  EXPECT_EQ("like", S(dlg.getRow(0)->getOpBox()->Text()));
  EXPECT_EQ(2, dlg.getRow(0)->GetKind());
  EXPECT_EQ("b%", S(dlg.getRow(0)->getValueEditor()->Text()));
  EXPECT_EQ("and", S(dlg.getRow(0)->getJoinBox()->Text()));
  EXPECT_EQ("no", S(dlg.getRow(1)->getValueEditor()->Text()));
  EXPECT_EQ("seven", S(dlg.getRow(2)->getValueEditor()->Text()));
  // Kind 0 is a null test, which takes no value, so its editor is disabled.
  EXPECT_FALSE(dlg.getRow(3)->getValueEditor()->Enabled());
  EXPECT_EQ(0, dlg.getRow(3)->GetKind());

  // Called directly, without showing the dialog. An unchanged filter text means that loading and
  // writing back lose nothing, including the lookup key behind "seven" and the boolean behind
  // "no".
  dlg.MakeFilter();
  EXPECT_EQ(S(before), S(gen_.SqlFilter));
  ASSERT_EQ(rows.size(), gen_.GetStateSize());
  for (unsigned i = 0; i < rows.size(); ++i) {
    const TDB_OldFilterGenerator::CState& a = rows[i];
    const TDB_OldFilterGenerator::CState& b = *gen_.GetState(i);
    EXPECT_TRUE(a.IsSameCondition(b)) << i;
    EXPECT_EQ(S(a.JoinOp), S(b.JoinOp)) << i;
    EXPECT_EQ(S(a.FieldLabel), S(b.FieldLabel)) << i;
  }

  // A stored operator label that is not offered leaves the operator box empty.
  TDB_OldFilterGenerator::CState odd = rows[0];
  // Only the label differs from the stored row, so the empty operator box can have no other cause.
  odd.OpLabel = u"sounds like";
  dlg.getRow(0)->Assign(odd);
  EXPECT_EQ(-1, dlg.getRow(0)->getOpBox()->ItemIndex());
}

TEST_F(DialogTest, ButtonsAddRemoveAndClearRowsAndTheHeightFollows) {
  TDB_DLG_OldFilterGenerator dlg(nullptr, &gen_);
  const int step = dlg.fCB1->Height() + 3;
  // Without a valid generator no rows appear.
  TDB_DLG_OldFilterGenerator none(nullptr, nullptr);
  // The handlers ignore their sender, so null will do. No generator was ever checked here, so Add
  // returns before it creates a row.
  none.fBtn_MoreClick(nullptr);
  EXPECT_EQ(0, none.GetRowCount());

  dlg.SynchronizeFilter();
  dlg.fBtn_MoreClick(nullptr);
  dlg.fBtn_MoreClick(nullptr);
  dlg.fBtn_MoreClick(nullptr);
  ASSERT_EQ(3, dlg.GetRowCount());
  // Three rows mean two steps above the starting height; with a step of 24 that is 150.
  EXPECT_EQ(102 + 2 * step, dlg.Height());
  EXPECT_EQ(102 + 2 * step, dlg.getFormHeight());
  // The user can change the width only.
  dlg.SetBounds(dlg.Left(), dlg.Top(), 300, 500);
  EXPECT_EQ(102 + 2 * step, dlg.Height());
  EXPECT_EQ(400, dlg.Width());
  dlg.SetWidth(900);
  EXPECT_EQ(900, dlg.Width());

  // Two clicks go from three rows to one, which disables the button. The third click calls the
  // handler directly, so it shows that the handler itself also keeps the last row.
  dlg.fBtn_LessClick(nullptr);
  dlg.fBtn_LessClick(nullptr);
  EXPECT_EQ(1, dlg.GetRowCount());
  EXPECT_FALSE(dlg.fBtn_Less->Enabled());
  dlg.fBtn_LessClick(nullptr);
  EXPECT_EQ(1, dlg.GetRowCount());
  EXPECT_EQ(102, dlg.Height());
  EXPECT_FALSE(dlg.getRow(0)->getJoinBox()->Visible());

  // Until now the remaining row existed only as controls. Synchronizing replaces it with the
  // generator's one condition, so the count stays at 1 and does not become 2.
  gen_.AddOldCondition2(u"N", u">", EOldFilterConditionType(1), u"15", u"AND", 0, false);
  dlg.SynchronizeFilter();
  ASSERT_EQ(1, dlg.GetRowCount());
  dlg.fBtn_DelClick(nullptr);
  EXPECT_EQ(0, dlg.GetRowCount());
  EXPECT_EQ(0u, gen_.GetStateSize());
  EXPECT_TRUE(gen_.SqlFilter.IsEmpty());
  // Clearing went down to no rows at all, with the stored height one step below 102. The next row
  // must bring back the starting height and the first line.
  dlg.fBtn_MoreClick(nullptr);
  EXPECT_EQ(102, dlg.Height());
  EXPECT_EQ(dlg.fCB1->Top(), dlg.getRow(0)->getFieldBox()->Top());
}

// The dialog shown modally, answered by scripts.
class ModalDialogTest : public DialogTest {
 protected:
  ModalDialogTest() {
    // The launcher is shared by the whole application and the lambda captures this fixture, so the
    // previous one is kept and put back in the destructor while helps_ still exists.
    previous_ = Vcl::Forms::SetHelpLauncher([this](const UnicodeString&, int command, intptr_t data) {
      helps_.push_back({command, int(data)});
      return true;
    });
  }
  ~ModalDialogTest() override { Vcl::Forms::SetHelpLauncher(previous_); }
  Vcl::Forms::THelpLauncher previous_;
  std::vector<std::pair<int, int>> helps_;
};

TEST_F(ModalDialogTest, OkIsRefusedForAnInvalidRowThenTheRowsReachTheGenerator) {
  TDB_DLG_OldFilterGenerator dlg(nullptr, &gen_);
  // A dialog declared as a local variable has its AfterConstruction called by hand; this fires
  // OnCreate, which loads the captions.
  dlg.AfterConstruction();
  EXPECT_EQ("Filter rows", S(dlg.Caption()));
  EXPECT_EQ("&Add condition", S(dlg.fBtn_More->Caption()));
  EXPECT_EQ("Cancel", S(dlg.fBtn_Cancel->Caption()));
  // The dialog names its sections: the current section stays as it was.
  I18N_SetSect(u"ids_DB");
  TDB_DLG_OldFilterGenerator other(nullptr, &gen_);
  other.AfterConstruction();
  // This lookup gives no section and so uses the current one. It still finds the ids_DB text after
  // a second dialog has loaded its captions from other sections.
  EXPECT_EQ("empty,value", S(I18N_Value(u"kIDS_Filter_Sel_ExpType_NV")));

  int turns = 0;
  std::vector<UnicodeString> boxes;
  // The script runs while Execute is showing the dialog, so FormShow has already added the first
  // row.
  ui_.OnModal(u"TDB_DLG_OldFilterGenerator", [&](Vcl::Forms::TCustomForm* form) {
    auto* d = static_cast<TDB_DLG_OldFilterGenerator*>(form);
    // No grid: one empty row for the first field.
    ASSERT_EQ(1, d->GetRowCount());
    EXPECT_FALSE(d->fBtn_Less->Enabled());
    UiDriver::Click(d->fBtn_More);
    UiDriver::Click(d->fBtn_More);
    ASSERT_EQ(3, d->GetRowCount());
    EXPECT_TRUE(d->fBtn_Less->Enabled());
    EXPECT_EQ(102 + 2 * (d->fCB1->Height() + 3), d->Height());
    COldFilterConditionControls* r0 = d->getRow(0);
    // Selecting through the driver also triggers the row's change handling, which the switch to an
    // edit on the next line confirms.
    UiDriver::Select(r0->getFieldBox(), u"NAME");
    EXPECT_STREQ("edit", EditorKind(r0));
    UiDriver::Type(r0->getValueEditor(), u"b%");
    UiDriver::Select(r0->getOpBox(), u"like");
    UiDriver::Select(r0->getJoinBox(), u"and");
    COldFilterConditionControls* r1 = d->getRow(1);
    UiDriver::Select(r1->getFieldBox(), u"OK");
    EXPECT_STREQ("combo", EditorKind(r1));
    UiDriver::Select(r1->getValueEditor(), u"yes");
    COldFilterConditionControls* r2 = d->getRow(2);
    UiDriver::Select(r2->getFieldBox(), u"N");
    UiDriver::Select(r2->getOpBox(), u"greater");
    // N has no value yet: OK is refused.
    const UnicodeString grab = tmp_.ufile("filterdialog.png");
    EXPECT_TRUE(UiDriver::Grab(d, grab));
    // Help is requested from the button here and from the application later, to cover both ways
    // into ExecHelp.
    UiDriver::Click(d->fBtn_Help);
    UiDriver::Click(d->fBtn_Ok);
  });
  ui_.OnProcessMessages(u"TDB_DLG_OldFilterGenerator", 2, [&](Vcl::Forms::TCustomForm* form) {
    ++turns;
    auto* d = static_cast<TDB_DLG_OldFilterGenerator*>(form);
    EXPECT_TRUE(d->Visible());
    // Reached after the refused OK: the form is still visible and exactly one message has been
    // shown.
    EXPECT_EQ(1, Boxes(&boxes));
    // Help through the application while the dialog is active.
    Vcl::Forms::Application->HelpContext(15001);
    UiDriver::Type(d->getRow(2)->getValueEditor(), u"15");
    UiDriver::Click(d->fBtn_Ok);
  });
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(1, turns);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("The field N needs a value.", S(boxes[0]));
  // The second OK starts from a cleared expression, so there are three conditions and none is
  // doubled. Berta (3) meets both parts; bert (2) has OK false and comes in through N = 20.
  EXPECT_EQ(3u, gen_.GetStateSize());
  // NAME LIKE 'b%' AND OK = true OR N > 15
  EXPECT_EQ("2,3", Where()) << S(gen_.SqlFilter);
  EXPECT_TRUE(std::filesystem::file_size(tmp_.file("filterdialog.png")) > 0);
  ASSERT_EQ(2u, helps_.size());
  // The button passes 0, which arrives as the form's own context 15000. The number given to the
  // application reaches the launcher unchanged.
  EXPECT_EQ(std::make_pair(Vcl::Forms::HELP_CONTEXT, 15000), helps_[0]);
  EXPECT_EQ(std::make_pair(Vcl::Forms::HELP_CONTEXT, 15001), helps_[1]);
}

TEST_F(ModalDialogTest, TheGridsSelectedFieldGivesTheFirstRowAndCancelRemovesIt) {
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  grid.SetDataSource(&source_);
  for (const char16_t* name : {u"N", u"NAME"}) grid.Columns()->Add()->SetFieldName(name);
  // Column 1 is NAME. With the cursor on Anna, FormShow's call with a null field turns this into
  // the condition "NAME equal Anna".
  grid.SetSelectedIndex(1);
  gen_.setDBGrid(&grid);
  ds_.First();
  TDB_DLG_OldFilterGenerator dlg(nullptr, &gen_);
  dlg.AfterConstruction();
  std::string shown;
  ui_.OnModal(u"TDB_DLG_OldFilterGenerator", [&](Vcl::Forms::TCustomForm* form) {
    auto* d = static_cast<TDB_DLG_OldFilterGenerator*>(form);
    ASSERT_EQ(1, d->GetRowCount());
    COldFilterConditionControls* row = d->getRow(0);
    shown = S(row->getFieldBox()->Text()) + " " + S(row->getOpBox()->Text()) + " " + S(row->getValueEditor()->Text()) +
            " " + S(row->getJoinBox()->Text());
    // Unlike a blank row, this one is already in the generator while the dialog is open, so Cancel
    // has to take it out there too.
    EXPECT_EQ(1u, gen_.GetStateSize());
    UiDriver::Click(d->fBtn_Cancel);
  });
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ("NAME equal Anna and", shown);
  EXPECT_EQ(0u, gen_.GetStateSize());
  EXPECT_EQ(0, dlg.GetRowCount());
}

TEST_F(ModalDialogTest, CancelRemovesTheRowTheDialogAddedAndKeepsTheGeneratorsRows) {
  TDB_DLG_OldFilterGenerator dlg(nullptr, &gen_);
  dlg.AfterConstruction();
  ui_.OnModal(u"TDB_DLG_OldFilterGenerator", [&](Vcl::Forms::TCustomForm* form) {
    auto* d = static_cast<TDB_DLG_OldFilterGenerator*>(form);
    // Without a grid the row is made of controls only, so the generator is still empty when Cancel
    // is clicked.
    ASSERT_EQ(1, d->GetRowCount());
    UiDriver::Click(d->fBtn_Cancel);
  });
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(0u, gen_.GetStateSize());
  EXPECT_EQ(0, dlg.GetRowCount());
  // A cancel on a dialog that opened with rows leaves the generator's rows as they were.
  gen_.AddOldCondition2(u"N", u">", EOldFilterConditionType(1), u"15", u"AND", 0, false);
  const UnicodeString before = gen_.SqlFilter;
  ui_.OnModal(u"TDB_DLG_OldFilterGenerator", [&](Vcl::Forms::TCustomForm* form) {
    auto* d = static_cast<TDB_DLG_OldFilterGenerator*>(form);
    // A new row and a changed value: both exist only in the controls when Cancel is clicked.
    d->fBtn_MoreClick(nullptr);
    UiDriver::Type(d->getRow(0)->getValueEditor(), u"99");
    UiDriver::Click(d->fBtn_Cancel);
  });
  // Loads the condition before Execute, so FormShow counts one row and the cancel keeps the
  // generator's expression instead of clearing it.
  dlg.SynchronizeFilter();
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(1u, gen_.GetStateSize());
  EXPECT_EQ(S(before), S(gen_.SqlFilter));
  ASSERT_EQ(1, dlg.GetRowCount());
  // The typed 99 and the added row are gone, because closing rebuilt the rows from the generator.
  EXPECT_EQ("15", S(dlg.getRow(0)->getValueEditor()->Text()));
}

}  // namespace
