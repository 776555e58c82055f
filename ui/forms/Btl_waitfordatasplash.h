// The wait splash: a small frameless window in the middle of the screen that asks the user
// to wait. While it is visible the hourglass cursor guards stay off (it tells the user
// itself); see BTL::CWaitSplash for the guard that shows it.
#pragma once

#include "platform/Platform.h"

class TWaitForDataSplashDLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TWaitForDataSplashDLG, TForm, "TWaitForDataSplashDLG")
 public:
  // The text "kIDS_WaitForData" of section "ids_BTL".
  explicit TWaitForDataSplashDLG(TComponent* owner);
  // Makes "ids_BTL" the repository's current section and shows "kIDS_WaitForData" (wait for
  // data) or "kIDS_Wait".
  TWaitForDataSplashDLG(bool waitForData, TComponent* owner);
  TWaitForDataSplashDLG(const UnicodeString& text, TComponent* owner);
  // A text literal is a text, not a flag.
  TWaitForDataSplashDLG(const WideChar* text, TComponent* owner)
      : TWaitForDataSplashDLG(UnicodeString(text), owner) {}

  void FormShow(TObject* Sender);
  void FormHide(TObject* Sender);

  TLabel* fLabel;

 private:
  void Build(const UnicodeString& text);
};

// The exported form pointer (no creator sets it).
extern TWaitForDataSplashDLG* WaitForDataSplashDLG;
