/*
 * Runs a registration callback and turns a System exception into an error box, so the caller
 * carries on after a failed registration; exceptions of unrelated types still pass through to the
 * caller.
 */
#include "db/datasets/Db_palette.h"

#include "platform/rtl/Rtl_exception.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_messagebox.h"

namespace DB {

void RegisterOnPalette(const System::UnicodeString& page, const System::UnicodeString& errorPrefix,
                       const std::function<void()>& registration) {
  try {
    registration();
  } catch (System::Sysutils::Exception& e) {
    const System::UnicodeString text = errorPrefix + e.Message;
    if (Vcl::Forms::Application)
      Vcl::Forms::Application->MessageBox(text, page, MB_ICONERROR);
    else
      Vcl::CurrentUiDriver()->MessageBox(text, page, MB_ICONERROR);
  }
}

}  // namespace DB
