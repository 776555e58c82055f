// Access to the host's text repository (_g_IDS): texts by section and key, formatted texts,
// message boxes and message dialogs with texts from it. Without a loaded repository every
// member uses a marker text beginning with "ERROR" that names what was wanted.
//
// Members without a section read in the repository's current section, which is one
// process-wide setting: a member given a section to make current leaves it current.
// Texts used as formats go through the checking formatter: arguments that do not fit leave
// the text unformatted.
#pragma once

#include <cstddef>

#include "platform/rtl/Rtl_fmtarg.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_dialogs.h"

class Ci18nRep {
 public:
  using UnicodeString = System::UnicodeString;
  using FmtArg = System::FmtArg;
  using TMsgDlgType = Vcl::Dialogs::TMsgDlgType;
  using TMsgDlgButtons = Vcl::Dialogs::TMsgDlgButtons;

  Ci18nRep() = delete;

  // Whether the host has loaded its repository.
  static bool IsInitialized();

  static UnicodeString GetString(UnicodeString key);
  // Makes the section current first.
  static UnicodeString GetString(UnicodeString section, UnicodeString key);

  static UnicodeString GetString_V(UnicodeString key, const FmtArg* args, size_t count);
  template <class... A>
  static UnicodeString GetString_VA(UnicodeString key, const A&... args) {
    return WithArgs([&](const FmtArg* a, size_t n) { return GetString_V(key, a, n); }, args...);
  }
  // Makes the section current first.
  static UnicodeString GetString_VSect(UnicodeString section, UnicodeString key, const FmtArg* args, size_t count);
  template <class... A>
  static UnicodeString GetString_VASect(UnicodeString section, UnicodeString key, const A&... args) {
    return WithArgs([&](const FmtArg* a, size_t n) { return GetString_VSect(section, key, a, n); }, args...);
  }

  // Boxes return the pressed button (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7 ...). The caption is
  // the application's title unless a caption or caption key is given.
  static int MessageBox1(UnicodeString key, int flags);
  // The key in that section; the current section stays as it is.
  static int MessageBox1(UnicodeString section, UnicodeString key, int flags);
  static int MessageBox2(UnicodeString textKey, UnicodeString captionKey, int flags);
  static int MessageBox3(UnicodeString textKey, const UnicodeString& caption, int flags);

  static int MessageBox1_V(UnicodeString key, int flags, const FmtArg* args, size_t count);
  static int MessageBox1_VSect(UnicodeString section, UnicodeString key, int flags, const FmtArg* args,
                               size_t count);
  static int MessageBox2_V(UnicodeString textKey, UnicodeString captionKey, int flags, const FmtArg* args,
                           size_t count);
  static int MessageBox3_V(UnicodeString textKey, const UnicodeString& caption, int flags, const FmtArg* args,
                           size_t count);
  static int MessageBox3_VSect(UnicodeString section, UnicodeString textKey, const UnicodeString& caption,
                               int flags, const FmtArg* args, size_t count);

  template <class... A>
  static int MessageBox1_VA(UnicodeString key, int flags, const A&... args) {
    return WithArgs([&](const FmtArg* a, size_t n) { return MessageBox1_V(key, flags, a, n); }, args...);
  }
  // Makes the section current first.
  template <class... A>
  static int MessageBox1_VASect(UnicodeString section, UnicodeString key, int flags, const A&... args) {
    return WithArgs([&](const FmtArg* a, size_t n) { return MessageBox1_VSect(section, key, flags, a, n); },
                    args...);
  }
  // The caption key's text is not formatted.
  template <class... A>
  static int MessageBox2_VA(UnicodeString textKey, UnicodeString captionKey, int flags, const A&... args) {
    return WithArgs([&](const FmtArg* a, size_t n) { return MessageBox2_V(textKey, captionKey, flags, a, n); },
                    args...);
  }
  template <class... A>
  static int MessageBox3_VA(UnicodeString textKey, const UnicodeString& caption, int flags, const A&... args) {
    return WithArgs([&](const FmtArg* a, size_t n) { return MessageBox3_V(textKey, caption, flags, a, n); },
                    args...);
  }
  // Makes the section current first.
  template <class... A>
  static int MessageBox3_VASect(UnicodeString section, UnicodeString textKey, const UnicodeString& caption,
                                int flags, const A&... args) {
    return WithArgs(
        [&](const FmtArg* a, size_t n) { return MessageBox3_VSect(section, textKey, caption, flags, a, n); },
        args...);
  }

  // A message dialog; a help context other than 0 adds the Help button. Returns the modal result.
  static int MessageDlg(UnicodeString key, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
  static int MessageDlg_V(UnicodeString key, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                          const FmtArg* args, size_t count);
  template <class... A>
  static int MessageDlg_VA(UnicodeString key, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                           const A&... args) {
    return WithArgs(
        [&](const FmtArg* a, size_t n) { return MessageDlg_V(key, type, buttons, helpContext, a, n); }, args...);
  }

 private:
  template <class F, class... A>
  static auto WithArgs(F&& f, const A&... a) {
    if constexpr (sizeof...(A) == 0) {
      return f(static_cast<const FmtArg*>(nullptr), size_t(0));
    } else {
      const FmtArg args[] = {System::MakeFmtArg(a)...};
      return f(static_cast<const FmtArg*>(args), sizeof...(A));
    }
  }
};
