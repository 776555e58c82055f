// Find and find-again over a list of lines with the library's find dialog.
//
// The owner sets StartIndex (normally the selected line) before Execute or Repeat and selects
// the line whose index comes back; -1 means cancelled or not found (a miss shows the
// "kIDS_NotFound" message once). StartIndex -1 continues from the last hit. With the
// entire-word option a line must equal the text as a whole; without match case both sides
// are compared upper-cased.
#pragma once

#include "platform/Platform.h"

class TFindDLG;

namespace BTL {

class CStringSearchInStrings {
 public:
  explicit CStringSearchInStrings(TStrings* lines);
  ~CStringSearchInStrings();
  CStringSearchInStrings(const CStringSearchInStrings&) = delete;
  CStringSearchInStrings& operator=(const CStringSearchInStrings&) = delete;

  // Shows the find dialog and searches from the start line itself.
  int Execute();
  // The next match after the start line with the last options; Execute before the first.
  int Repeat();

  int StartIndex = -1;
  int getLastFoundIndex() const { return fLastFoundIndex; }
  // The dialog, made on the first Execute (null before).
  TFindDLG* getFindDialog() const { return fFindDialog; }

 protected:
  void Prepare();
  int DoFind(bool repeat);
  int DoFindDown(bool repeat);
  int DoFindUp(bool repeat);
  bool StringTest(const UnicodeString& line) const;

 private:
  TStrings* fLines;
  TFindDLG* fFindDialog = nullptr;
  UnicodeString fFindText;
  bool fEntireLine = true;
  bool fMatchCase = true;
  bool fForward = true;
  int fLastFoundIndex = -1;
};

}  // namespace BTL
