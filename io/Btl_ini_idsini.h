// Texts by numeric id: AID_Strings is the lookup with its helpers (formatting, comma
// texts, message boxes, dialogs, exceptions, input dialogs); AIDSIni looks the texts up in
// the current section of a settings object under keys made from the id; CIDSIniFile is
// AIDSIni over a Windows profile file.
//
// Formatted texts use the text of an id as a wide printf format through the checking
// formatter: a text whose placeholders do not fit the arguments comes back unformatted.
#pragma once

#include "io/Btl_ini_ini.h"
#include "io/Btl_ini_wininifile.h"
#include "platform/Platform.h"

namespace BTL {

class AID_Strings {
 public:
  virtual ~AID_Strings();
  // The text of the id; empty when there is none.
  virtual UnicodeString GetString(int id) = 0;
  // GetString, or the default when that is empty.
  virtual UnicodeString GetStringDef(int id, const UnicodeString& def);

  UnicodeString GetString_V(int id, const System::FmtArg* args, size_t count);
  template <class... A>
  UnicodeString GetString_VA(int id, const A&... args) {
    return WithArgs([&](const System::FmtArg* a, size_t n) { return GetString_V(id, a, n); }, args...);
  }

  // The host repository's text for the id written in decimal, without one pair of
  // enclosing square brackets.
  UnicodeString GetCommaText(int id);
  // The list's CommaText := GetCommaText(id).
  void GetStrings(int id, TStrings* list);
  // Clears the list; the items of the texts id, each with the trimmed integer of the item of
  // the values id at the same place as its object (0 when it is no integer); as many as the
  // shorter of the two lists has.
  void GetStringsEx(int textsId, int valuesId, TStrings* list);

  // Message boxes under the application's title unless a caption is given; they return the
  // button pressed.
  int MessageBoxW(const UnicodeString& text, int flags);
  int MessageBox1(int id, int flags);
  int MessageBox2(int textId, int captionId, int flags);
  int MessageBox3(int id, const UnicodeString& caption, int flags);
  int MessageBox1_V(int id, int flags, const System::FmtArg* args, size_t count);
  int MessageBox2_V(int textId, int captionId, int flags, const System::FmtArg* args, size_t count);
  int MessageBox3_V(int id, const UnicodeString& caption, int flags, const System::FmtArg* args, size_t count);
  template <class... A>
  int MessageBox1_VA(int id, int flags, const A&... args) {
    return WithArgs([&](const System::FmtArg* a, size_t n) { return MessageBox1_V(id, flags, a, n); }, args...);
  }
  template <class... A>
  int MessageBox2_VA(int textId, int captionId, int flags, const A&... args) {
    return WithArgs([&](const System::FmtArg* a, size_t n) { return MessageBox2_V(textId, captionId, flags, a, n); },
                    args...);
  }
  template <class... A>
  int MessageBox3_VA(int id, const UnicodeString& caption, int flags, const A&... args) {
    return WithArgs([&](const System::FmtArg* a, size_t n) { return MessageBox3_V(id, caption, flags, a, n); },
                    args...);
  }

  int MessageDlg(int id, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
  int MessageDlg_V(int id, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext, const System::FmtArg* args,
                   size_t count);
  template <class... A>
  int MessageDlg_VA(int id, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext, const A&... args) {
    return WithArgs(
        [&](const System::FmtArg* a, size_t n) { return MessageDlg_V(id, type, buttons, helpContext, a, n); },
        args...);
  }

  // Throw Exception(message, helpContext).
  [[noreturn]] void ThrowMessage(const UnicodeString& message, int helpContext);
  [[noreturn]] void ThrowMessage(int id, int helpContext);
  [[noreturn]] void ThrowMessage_V(int id, int helpContext, const System::FmtArg* args, size_t count);
  template <class... A>
  [[noreturn]] void ThrowMessage_VA(int id, int helpContext, const A&... args) {
    ThrowMessage(GetString_VA(id, args...), helpContext);
  }

  UnicodeString InputBox(int captionId, int promptId, const UnicodeString& def);
  UnicodeString InputBox(int captionId, int promptId, int defId);
  // The field starts empty; value is what the query left in it (empty after Cancel).
  bool InputQuery(int captionId, int promptId, UnicodeString& value);

 protected:
  template <class F, class... A>
  static auto WithArgs(F&& f, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
      return f(static_cast<const System::FmtArg*>(nullptr), size_t(0));
    } else {
      const System::FmtArg list[] = {System::MakeFmtArg(args)...};
      return f(list, sizeof...(A));
    }
  }
};

class AIDSIni : public AIni, public AID_Strings {
 public:
  AIDSIni();
  explicit AIDSIni(AIniImp* imp);
  // A null key format is the default one.
  AIDSIni(AIniImp* imp, const char* keyFormat);
  AIDSIni(AIniImp* imp, const WideChar* keyFormat);
  ~AIDSIni() override;

  // The key format back to "000000000".
  void SetDefaultKeyFormat();
  void SetKeyFormat(const UnicodeString& keyFormat) { fKeyFormat = keyFormat; }
  const UnicodeString& getKeyFormat() const { return fKeyFormat; }
  // The key of an id: FormatInt of the key format.
  UnicodeString GetKey(int id) const;

  bool IDKeyExists(int id) const;
  void WriteIDString(int id, const UnicodeString& text);
  // The escape-sequence text of the key; a key that is present with an empty value gives
  // the empty text, only a missing one the default.
  UnicodeString GetString(int id) override;
  UnicodeString GetStringDef(int id, const UnicodeString& def) override;

 private:
  UnicodeString fKeyFormat;
};

// Id texts of a Windows profile file (the store CWIN_IniFileImp).
class CIDSIniFile : public AIDSIni {
 public:
  // No file yet.
  CIDSIniFile();
  explicit CIDSIniFile(const UnicodeString& fileName);
  // A null key format is the default one; the section becomes current.
  CIDSIniFile(const UnicodeString& fileName, const UnicodeString& section, const char* keyFormat);
  CIDSIniFile(const UnicodeString& fileName, const UnicodeString& section, const WideChar* keyFormat);
};

}  // namespace BTL
