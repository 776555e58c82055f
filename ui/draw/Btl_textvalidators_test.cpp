/*
 * Drives the validators with edit controls and checks the text and caret that remain. Edit wires
 * only OnChange; a key press is played by Type, which calls KeyDown by hand and then sets the new
 * text, and leaving is a direct call of Exit. Format settings and clock are global, so the fixture
 * pins them before each test and resets them afterwards. A validator has to outlive the edit wired
 * to it, because the edit's event holds its address.
 */
#include "ui/draw/Btl_textvalidators.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace {

using namespace BTL;
namespace SU = System::Sysutils;
using System::UnicodeString;
using System::Classes::TNotifyEvent;
using System::Classes::TShiftState;
using Vcl::Stdctrls::TComboBox;
using Vcl::Stdctrls::TEdit;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Cuts the path of this source at its last "/ui/draw/": x/ui/draw/t.cpp gives x/data/textrepo. It
// relies on __FILE__ containing that folder, written with forward slashes.
UnicodeString RepositoryFolder() {
  std::string here = __FILE__;
  return UnicodeString(System::UTF8String((here.substr(0, here.rfind("/ui/draw/")) + "/data/textrepo").c_str()));
}

// German conventions, today 15 November 2023; edits wired to the validator under test.
struct Validators : testing::Test {
  void SetUp() override {
    SU::FormatSettings = SU::TFormatSettings::Create(u"de-DE");
    SU::FormatSettings.DecimalSeparator = u',';
    SU::FormatSettings.DateSeparator = u'.';
    SU::FormatSettings.ShortDateFormat = u"dd.MM.yyyy";
    // A fixed day makes the year that completes a short date predictable.
    System::Clock::SetManualNow(SU::EncodeDate(2023, 11, 15).Val);
  }
  void TearDown() override {
    System::Clock::SetManualNow(0);
    SU::ResetFormatSettings();
  }

  std::unique_ptr<TEdit> Edit(ATextValidator& v, const UnicodeString& text) {
    auto e = std::make_unique<TEdit>(nullptr);
    // Set before the event is wired, so the starting text goes in unchecked, even an incomplete
    // one.
    e->SetText(text);
    e->SetOnChange(TNotifyEvent(&v, &ATextValidator::Change));
    return e;
  }
  // A key at the caret: the validator sees the key, then the edit the new text.
  static void Type(ATextValidator& v, TEdit& e, int caret, const UnicodeString& after) {
    // The caret has to be in place before KeyDown, which stores it together with the text.
    e.SetSelStart(caret);
    e.SetSelLength(0);
    WORD key = 0;
    v.KeyDown(&e, key, TShiftState());
    e.SetText(after);
  }
};

TEST_F(Validators, AnInvalidKeyGivesTheTextAndCaretBack) {
  CNumberTextValidator v(0, 0);
  auto e = Edit(v, u"12");
  // KeyDown stores "12" with the caret at 2; "12a" then fails the check in Change, and both come
  // back.
  Type(v, *e, 2, u"12a");
  EXPECT_EQ(S(e->Text()), "12");
  EXPECT_EQ(e->SelStart(), 2);
  // Another caret position shows that the one stored at the latest key is used.
  Type(v, *e, 1, u"1x2");
  EXPECT_EQ(S(e->Text()), "12");
  EXPECT_EQ(e->SelStart(), 1);
  Type(v, *e, 2, u"123");
  EXPECT_EQ(S(e->Text()), "123");
  Type(v, *e, 3, u"-");  // a lone sign may stand while typing
  EXPECT_EQ(S(e->Text()), "-");
}

TEST_F(Validators, TheEmptyTextStandsOnlyWhenNotRequired) {
  struct Case {
    bool required;
    const char* after;
  } cases[] = {{false, ""}, {true, "12"}};
  for (const Case& c : cases) {
    CFloatTextValidator v(0, 0);
    v.SetRequired(c.required);
    auto e = Edit(v, u"12");
    // Deletes the whole text at once; only the case that turns the required flag off may end up
    // empty.
    Type(v, *e, 2, u"");
    EXPECT_EQ(S(e->Text()), c.after) << c.required;
  }
  CUnitTextValidator unit(u"V");
  EXPECT_TRUE(unit.Validate(u"12,5 V"));
  EXPECT_FALSE(unit.Validate(u""));
  unit.SetRequired(false);
  EXPECT_TRUE(unit.Validate(u""));
  // The number would do, but mV is not the unit this validator was given.
  EXPECT_FALSE(unit.Validate(u"12 mV"));
}

TEST_F(Validators, CurrencyTimeAndDateRules) {
  // The text repository is loaded for the currency checks only and unloaded before the time and
  // date ones.
  ASSERT_TRUE(TVR_IDS::Load(RepositoryFolder(), u"de"));
  CCurrencyTextValidator currency;
  EXPECT_FALSE(currency.Validate(u""));
  EXPECT_TRUE(currency.Validate(u"12,50 €"));
  TVR_IDS::Unload();
  CTimeTextValidator time;
  EXPECT_TRUE(time.Validate(u"12:3"));
  EXPECT_FALSE(time.Validate(u"12:60"));
  // Validate builds a new verifier each time, so the same object takes the new separator; TearDown
  // resets it.
  SU::FormatSettings.TimeSeparator = u'.';  // read at each check
  EXPECT_TRUE(time.Validate(u"12.30"));
  CDateTextValidator date;
  EXPECT_TRUE(date.Validate(u"12.05"));
  EXPECT_FALSE(date.Validate(u"12.05.2023."));
}

// A change without a key (a paste, the program) to an invalid text puts back the last valid
// text of the edit, also twice in a row; with none known the field is emptied.
TEST_F(Validators, AChangeWithoutAKeyKeepsTheLastValidText) {
  CNumberTextValidator v(0, 0);
  auto e = Edit(v, u"");
  // This is the first event from the edit: nothing is stored for it yet, so the undo can only
  // empty it.
  e->SetText(u"x");
  EXPECT_EQ(S(e->Text()), "");
  e->SetText(u"7");
  e->SetText(u"7x");
  EXPECT_EQ(S(e->Text()), "7");
  // Rolling back leaves the stored "7" in place, so it serves a second time.
  e->SetText(u"7y");
  EXPECT_EQ(S(e->Text()), "7");
  // Another edit: what the first one held is forgotten, the invalid text emptied.
  auto other = Edit(v, u"");
  other->SetText(u"abc");
  EXPECT_EQ(S(other->Text()), "");
  EXPECT_EQ(S(e->Text()), "7");
}

struct CountingVerifier : ATextVerifier {
  explicit CountingVerifier(int& calls) : calls_(calls) {}
  bool operator()(const UnicodeString& text) const override {
    ++calls_;
    return text != u"bad";
  }
  // A reference, because the validator deletes the verifier while the test still reads the count;
  // it also lets the const operator count.
  int& calls_;
};

TEST_F(Validators, ItsOwnTextChangesAreNotCheckedAgain) {
  int calls = 0;
  CTextValidator v(new CountingVerifier(calls));
  auto e = Edit(v, u"good");
  Type(v, *e, 4, u"bad");
  EXPECT_EQ(S(e->Text()), "good");
  EXPECT_EQ(calls, 2);  // the text at the key and the changed one, not the restored one
  // A null verifier is allowed: it rejects every text, and deleting null in the destructor does
  // nothing.
  CTextValidator none(nullptr);
  EXPECT_FALSE(none.Validate(u"anything"));
}

TEST_F(Validators, LeavingNormalisesTheText) {
  struct Case {
    const char* name;
    // Returns a new object, which the loop below takes over in a unique_ptr.
    std::function<ATextValidator*()> make;
    const char16_t* text;
    const char16_t* result;
  } cases[] = {
      {"integer 1..10", [] { return new CNumberTextValidator(1, 10); }, u"15", u"10"},
      {"integer no range", [] { return new CNumberTextValidator(0, 0); }, u"15", u"15"},
      {"decimal", [] { return new CFloatTextValidator(0, 100); }, u"12,", u"12"},
      {"unit", [] { return new CUnitTextValidator(u"V"); }, u"12,", u"12"},
      {"date", [] { return new CDateTextValidator(); }, u"3.5", u"03.05.2023"},
      {"time", [] { return new CTimeTextValidator(); }, u"12:", u"12:"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ATextValidator> v(c.make());
    auto e = Edit(*v, c.text);
    // In the first case 15 lies above 10 and becomes 10. The time validator has no Exit of its
    // own, so "12:" stays as it is.
    v->Exit(e.get());
    EXPECT_EQ(S(e->Text()), S(c.result)) << c.name;
  }
  // Limits set after construction count at the next event.
  CNumberTextValidator& shared = CNumberTextValidator::StdValidator;
  // Equal limits mean no range; raising the maximum below makes it 0 to 10, so 15 becomes 10.
  EXPECT_EQ(shared.Min(), shared.Max());
  auto e = Edit(shared, u"15");
  shared.SetMax(10);
  shared.Exit(e.get());
  EXPECT_EQ(S(e->Text()), "10");
  // The instance is shared by the whole program, so the range is taken off again for its other
  // users.
  shared.SetMax(0);
}

TEST_F(Validators, AControlThatIsNoEditIsNeverChanged) {
  CNumberTextValidator v(1, 10);
  TComboBox combo(nullptr);
  combo.SetText(u"abc");
  WORD key = 0;
  // The combo box is no TCustomEdit: reading it gives the empty text, and the undo and exit steps
  // find no edit to write to.
  v.KeyDown(&combo, key, TShiftState());
  v.Change(&combo);
  v.Exit(&combo);
  EXPECT_EQ(S(combo.Text()), "abc");
  EXPECT_EQ(S(v.GetObjectText()), "");
}

}  // namespace
