/*
 * Chooses the caption and passes the box to the current UI driver, whose answer is returned
 * unchanged; the owner window is ignored.
 */
#include "platform/win/Win_messagebox.h"

#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT flags) {
  System::UnicodeString cap;
  if (caption)
    cap = caption;
  else if (Vcl::Forms::Application)
    cap = Vcl::Forms::Application->Title();
  else
    cap = u"Error";
  return Vcl::CurrentUiDriver()->MessageBox(System::UnicodeString(text), cap, int(flags));
}
