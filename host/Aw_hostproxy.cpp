/*
 * Fetches host functions by name for the slots and turns exceptions that leave an entry into
 * messages. Each slot notes the cache generation in which it asked the host. Dropping the process
 * caches moves the generation on, so a slot asks again at its next use without being told.
 */
#include "host/Aw_hostproxy.h"

#include <exception>

#include "platform/rtl/Rtl_processcache.h"
#include "platform/vcl/Vcl_application.h"
#include "ui/forms/Btl_progressdlg.h"
#include "platform/win/Win_messagebox.h"

namespace AW {

using System::UnicodeString;
using System::Sysutils::Exception;

void* CHostFunction::Lookup() {
  const uint64_t now = System::ProcessCaches::DropGeneration();
  if (FGeneration != now) {
    FFunction = HostGetFunction(FClass, FMethod);
    // Noted only after the fetch: if HostGetFunction raises, the slot still counts as not fetched
    // and the next call tries again.
    FGeneration = now;
  }
  return FFunction;
}

bool CHostFunction::Fetched() const { return FGeneration == System::ProcessCaches::DropGeneration(); }

void* CHostFunction::Require() {
  void* function = Lookup();
  if (!function)
    throw Exception(UnicodeString(u"The host has no function \"") + UnicodeString(FClass) + u"." + UnicodeString(FMethod) +
                    u"\"");
  return function;
}

namespace {

void ShowBox(const UnicodeString& text) {
  using Vcl::Forms::Application;
  // Without an Application object the message is dropped silently.
  if (Application) Application->MessageBox(text, Application->Title(), int(MB_OK | MB_ICONERROR));
}

}  // namespace

void HandleEntryException() {
  std::exception_ptr current = std::current_exception();
  if (!current) return;
  try {
    // Thrown again only to sort it by type. The first matching handler wins, so EAbort, itself an
    // Exception, has to stand before the general one.
    std::rethrow_exception(current);
  } catch (System::Sysutils::EAbort&) {
    // A silent abort ends the operation quietly.
  } catch (const EProgressException&) {
    // So does the user's cancel of a progress dialog.
  } catch (Exception& e) {
    using Vcl::Forms::Application;
    if (Application) Application->ShowException(&e);
  } catch (std::exception& e) {
    ShowBox(UnicodeString(u"Internal error: ") + System::UTF8String(e.what()));
  } catch (...) {
    ShowBox(u"Internal error: unknown exception");
  }
}

const System::UnicodeString& EmptyUnicodeString() {
  static const System::UnicodeString empty;
  return empty;
}

const System::AnsiString& EmptyAnsiString() {
  static const System::AnsiString empty;
  return empty;
}

}  // namespace AW
