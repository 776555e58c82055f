// The host's text repository: translated texts by section and key, read from ".ids"
// text files of one language. Global namespace, as the host library exports it.
//
// Files: <folder>/<language>/*.ids, UTF-8 with or without BOM, read in name order;
// "[section]" lines, "key=value" lines (blanks around key and value removed), ";" comments.
// In values "\n" is a line break, "\t" a tab and "\\" a backslash. Sections and keys match
// ignoring case; the first definition wins.
// A missing key gives "[section:key]". Without a loaded repository the free I18N_*
// functions give the key itself.
#pragma once

#include <cstddef>

#include "platform/rtl/Rtl_fmtarg.h"
#include "platform/rtl/Rtl_string.h"

class PLATFORM_API TVR_IDS {
 public:
  using UnicodeString = System::UnicodeString;

  // Loads <folder>/<language>/*.ids and makes the repository current (_g_IDS); an empty
  // folder means $PLATFORM_ROOT/Data. False (nothing changed) when the folder is missing.
  static bool Load(const UnicodeString& folder, const UnicodeString& language);
  // Frees the repository; _g_IDS becomes null. The current section is kept.
  static void Unload();

  // The process-wide current section, used by every later one-key lookup.
  void SetSect(const UnicodeString& section);
  UnicodeString GetSect() const;

  UnicodeString ValueS(const UnicodeString& key);
  // Looks in the section without changing the current one.
  UnicodeString ValueS(const UnicodeString& section, const UnicodeString& key);
  bool HasKey(const UnicodeString& section, const UnicodeString& key) const;

  // The stored text used as a wide printf format (checked formatter). A missing key gives
  // its marker unformatted; a format that does not match the arguments comes back as it is.
  template <class... A>
  UnicodeString ValueEval(const UnicodeString& key, const A&... args) {
    return System::WithFmtArgs(
        [&](const System::FmtArg* fa, size_t fn) { return ValueEval_VA(key, fa, fn); }, args...);
  }
  UnicodeString ValueEval_VA(const UnicodeString& key, const System::FmtArg* args, size_t count);

  template <class... A>
  UnicodeString ValueEvalSect(const UnicodeString& section, const UnicodeString& key, const A&... args) {
    return System::WithFmtArgs(
        [&](const System::FmtArg* fa, size_t fn) { return ValueEvalSect_VA(section, key, fa, fn); }, args...);
  }
  UnicodeString ValueEvalSect_VA(const UnicodeString& section, const UnicodeString& key,
                                 const System::FmtArg* args, size_t count);

  ~TVR_IDS();

 private:
  TVR_IDS();
  TVR_IDS(const TVR_IDS&) = delete;
  TVR_IDS& operator=(const TVR_IDS&) = delete;
  struct Impl;
  Impl* impl_;
};

// The loaded repository, null when there is none.
extern PLATFORM_API TVR_IDS* _g_IDS;
// Top position of progress dialogs, written by the splash.
extern PLATFORM_API int _gBottomBuf;

PLATFORM_API void I18N_SetSect(const System::UnicodeString& section);
PLATFORM_API System::UnicodeString I18N_Value(const System::UnicodeString& key);
PLATFORM_API System::UnicodeString I18N_Value(const System::UnicodeString& section,
                                              const System::UnicodeString& key);
PLATFORM_API System::UnicodeString I18N_ValueEval_VA(const System::UnicodeString& key,
                                                     const System::FmtArg* args, size_t count);
PLATFORM_API System::UnicodeString I18N_ValueEvalSect_VA(const System::UnicodeString& section,
                                                         const System::UnicodeString& key,
                                                         const System::FmtArg* args, size_t count);

template <class... A>
System::UnicodeString I18N_ValueEval(const System::UnicodeString& key, const A&... args) {
  return System::WithFmtArgs(
      [&](const System::FmtArg* fa, size_t fn) { return I18N_ValueEval_VA(key, fa, fn); }, args...);
}

template <class... A>
System::UnicodeString I18N_ValueEvalSect(const System::UnicodeString& section, const System::UnicodeString& key,
                                         const A&... args) {
  return System::WithFmtArgs(
      [&](const System::FmtArg* fa, size_t fn) { return I18N_ValueEvalSect_VA(section, key, fa, fn); }, args...);
}
