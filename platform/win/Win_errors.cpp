/*
 * Turns error codes into message texts from a fixed table. FormatMessageW accepts only requests
 * for system messages, looks the code up and copies the text with a NUL into the caller's buffer.
 * Failures return 0 and set the last error.
 */
#include "platform/win/Win_errors.h"

#include <string_view>

#include "platform/win/Win_module.h"
#include "platform/win/Win_registry.h"
#include "platform/win/Win_sysinfo.h"
#include "platform/win/Win_files.h"
#include "platform/win/Win_psapi.h"

namespace {

// One table row; the view knows its length, which excludes the NUL.
struct Text {
  DWORD code;
  std::u16string_view text;
};

// The codes the layer sets and the system reports; texts end with CR LF.
constexpr Text kTexts[] = {
    {0, u"The operation completed successfully.\r\n"},
    {ERROR_INVALID_FUNCTION, u"The function is not valid.\r\n"},
    {ERROR_FILE_NOT_FOUND, u"The file was not found.\r\n"},
    {ERROR_PATH_NOT_FOUND, u"The path was not found.\r\n"},
    {ERROR_ACCESS_DENIED, u"Access was denied.\r\n"},
    {ERROR_INVALID_HANDLE, u"The handle is not valid.\r\n"},
    {ERROR_NOT_SAME_DEVICE, u"The folder cannot be moved to another disk.\r\n"},
    {ERROR_NO_MORE_FILES, u"There are no more files.\r\n"},
    {ERROR_BAD_LENGTH, u"The program issued a command but the command length is incorrect.\r\n"},
    {ERROR_GEN_FAILURE, u"A device attached to the system is not functioning.\r\n"},
    {ERROR_NOT_SUPPORTED, u"The request is not supported.\r\n"},
    {ERROR_FILE_EXISTS, u"The file exists.\r\n"},
    {ERROR_INVALID_PARAMETER, u"A parameter is not valid.\r\n"},
    {ERROR_BUFFER_OVERFLOW, u"The file name is too long.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"The buffer passed to the call is too small.\r\n"},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found.\r\n"},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found.\r\n"},
    {ERROR_ALREADY_EXISTS, u"The file or folder already exists.\r\n"},
    {ERROR_ENVVAR_NOT_FOUND, u"The environment variable was not found.\r\n"},
    {ERROR_MORE_DATA, u"More data is available.\r\n"},
    {ERROR_NO_MORE_ITEMS, u"No more data is available.\r\n"},
    {ERROR_PARTIAL_COPY, u"Only part of a ReadProcessMemory or WriteProcessMemory request was completed.\r\n"},
    {ERROR_OPERATION_ABORTED, u"The I/O operation has been aborted.\r\n"},
    {487, u"Attempt to access invalid address.\r\n"},                        // ERROR_INVALID_ADDRESS
    {1813, u"The specified resource type cannot be found in the image file.\r\n"},  // ERROR_RESOURCE_TYPE_NOT_FOUND
    {ERROR_MR_MID_NOT_FOUND, u"No message text exists for this error number.\r\n"},
    {ERROR_KEY_DELETED, u"Illegal operation attempted on a registry key that has been marked for deletion.\r\n"},
    {ERROR_UNSUPPORTED_TYPE, u"Data of this type is not supported.\r\n"},
};

}  // namespace

DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD code, DWORD, LPWSTR buffer, DWORD size, va_list*) {
  // FORMAT_MESSAGE_IGNORE_INSERTS may be present or absent, since the texts hold no inserts. Any
  // other extra flag, or a missing FORMAT_MESSAGE_FROM_SYSTEM, is refused.
  if ((flags & ~FORMAT_MESSAGE_IGNORE_INSERTS) != FORMAT_MESSAGE_FROM_SYSTEM) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The first row with the code wins, so a second row for the same code would have no effect.
  for (const Text& t : kTexts) {
    if (t.code != code) continue;
    // Equality fails too, because the NUL needs a place: "The file exists." with CR LF has 18
    // characters, so size must be at least 19 and the call returns 18. A text is not cut to fit.
    if (!buffer || size <= t.text.size()) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    t.text.copy(buffer, t.text.size());
    // copy writes no NUL of its own.
    buffer[t.text.size()] = 0;
    return DWORD(t.text.size());
  }
  SetLastError(ERROR_MR_MID_NOT_FOUND);
  return 0;
}
