#include "base/Btl_str_cstringsearchinstrings.h"

#include "io/Btl_ci18n.h"
#include "ui/forms/Btl_finddlg.h"

namespace BTL {

CStringSearchInStrings::CStringSearchInStrings(TStrings* lines) : fLines(lines) {}

CStringSearchInStrings::~CStringSearchInStrings() { delete fFindDialog; }

int CStringSearchInStrings::Execute() {
  if (!fFindDialog) fFindDialog = new TFindDLG(nullptr);
  if (!fFindDialog->Execute()) return -1;
  fFindText = fFindDialog->getFindText();
  fEntireLine = fFindDialog->getEntireWord();
  fMatchCase = fFindDialog->getMatchCase();
  fForward = fFindDialog->getForward();
  if (!fMatchCase) fFindText = AnsiUpperCase(fFindText);
  Prepare();
  return DoFind(false);
}

int CStringSearchInStrings::Repeat() {
  if (!fFindDialog) return Execute();
  Prepare();
  return DoFind(true);
}

void CStringSearchInStrings::Prepare() {
  if (StartIndex == -1) StartIndex = fLastFoundIndex;
  int count = fLines ? fLines->Count() : 0;
  int last = count - 1;
  if (StartIndex >= count) StartIndex = last;
  if (StartIndex < 0) StartIndex = 0;
  if (fForward && StartIndex == last) StartIndex = 0;
  else if (!fForward && StartIndex == 0) StartIndex = last < 0 ? 0 : last;
}

int CStringSearchInStrings::DoFind(bool repeat) {
  int result = fForward ? DoFindDown(repeat) : DoFindUp(repeat);
  if (result == -1) Ci18nRep::MessageBox1_VASect(u"ids_BTL", u"kIDS_NotFound", 64, fFindText);
  fLastFoundIndex = result;
  StartIndex = -1;
  return result;
}

int CStringSearchInStrings::DoFindDown(bool repeat) {
  int count = fLines ? fLines->Count() : 0;
  int i = StartIndex + (repeat ? 1 : 0);
  for (; i >= 0 && i < count; ++i)
    if (StringTest(fLines->Strings(i))) return i;
  return -1;
}

int CStringSearchInStrings::DoFindUp(bool repeat) {
  int count = fLines ? fLines->Count() : 0;
  int i = StartIndex - (repeat ? 1 : 0);
  if (i >= count) i = count - 1;
  for (; i >= 0; --i)
    if (StringTest(fLines->Strings(i))) return i;
  return -1;
}

bool CStringSearchInStrings::StringTest(const UnicodeString& line) const {
  UnicodeString s = fMatchCase ? line : AnsiUpperCase(line);
  return fEntireLine ? s == fFindText : s.Pos(fFindText) > 0;
}

}  // namespace BTL
