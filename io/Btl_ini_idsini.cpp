#include "io/Btl_ini_idsini.h"

#include "base/Btl_str_stringlist.h"
#include "base/Btl_str_utilitiesw.h"

namespace BTL {

namespace {

const UnicodeString& DefaultKeyFormat() {
  static const UnicodeString format(u"000000000");
  return format;
}

UnicodeString Formatted(const UnicodeString& format, const System::FmtArg* args, size_t count) {
  std::u16string out;
  System::FormatPrintfW(out, format.c_str(), static_cast<size_t>(format.Length()), args, count);
  return UnicodeString(std::move(out));
}

int Box(const UnicodeString& text, const UnicodeString& caption, int flags) {
  if (Vcl::Forms::Application) return Vcl::Forms::Application->MessageBox(text, caption, flags);
  return Vcl::CurrentUiDriver()->MessageBox(text, caption, flags);
}

}  // namespace

// ---------------------------------------------------------------------------
// AID_Strings

AID_Strings::~AID_Strings() = default;

UnicodeString AID_Strings::GetString(int) { return UnicodeString(); }

UnicodeString AID_Strings::GetStringDef(int id, const UnicodeString& def) {
  UnicodeString text = GetString(id);
  return text.IsEmpty() ? def : text;
}

UnicodeString AID_Strings::GetString_V(int id, const System::FmtArg* args, size_t count) {
  return Formatted(GetString(id), args, count);
}

UnicodeString AID_Strings::GetCommaText(int id) {
  UnicodeString text = I18N_Value(IntToStr(id));
  if (text.Length() >= 2 && text[1] == u'[' && text[text.Length()] == u']')
    text = text.SubString(2, text.Length() - 2);
  return text;
}

void AID_Strings::GetStrings(int id, TStrings* list) { list->SetCommaText(GetCommaText(id)); }

void AID_Strings::GetStringsEx(int textsId, int valuesId, TStrings* list) {
  list->Clear();
  CStringList texts(GetCommaText(textsId));
  CStringList values(GetCommaText(valuesId));
  int n = std::min(texts.getCount(), values.getCount());
  for (int i = 0; i < n; ++i) {
    intptr_t value = StrToIntDef(Trim(values[i]), 0);
    list->AddObject(texts[i], reinterpret_cast<TObject*>(value));
  }
}

int AID_Strings::MessageBoxW(const UnicodeString& text, int flags) { return Box(text, UnicodeString(), flags); }

int AID_Strings::MessageBox1(int id, int flags) { return MessageBoxW(GetString(id), flags); }

int AID_Strings::MessageBox2(int textId, int captionId, int flags) {
  return Box(GetString(textId), GetString(captionId), flags);
}

int AID_Strings::MessageBox3(int id, const UnicodeString& caption, int flags) {
  return Box(GetString(id), caption, flags);
}

int AID_Strings::MessageBox1_V(int id, int flags, const System::FmtArg* args, size_t count) {
  return MessageBoxW(GetString_V(id, args, count), flags);
}

int AID_Strings::MessageBox2_V(int textId, int captionId, int flags, const System::FmtArg* args, size_t count) {
  return Box(GetString_V(textId, args, count), GetString(captionId), flags);
}

int AID_Strings::MessageBox3_V(int id, const UnicodeString& caption, int flags, const System::FmtArg* args,
                               size_t count) {
  return Box(GetString_V(id, args, count), caption, flags);
}

int AID_Strings::MessageDlg(int id, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  return Vcl::Dialogs::MessageDlg(GetString(id), type, buttons, helpContext);
}

int AID_Strings::MessageDlg_V(int id, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                              const System::FmtArg* args, size_t count) {
  return Vcl::Dialogs::MessageDlg(GetString_V(id, args, count), type, buttons, helpContext);
}

void AID_Strings::ThrowMessage(const UnicodeString& message, int helpContext) { throw Exception(message, helpContext); }

void AID_Strings::ThrowMessage(int id, int helpContext) { ThrowMessage(GetString(id), helpContext); }

void AID_Strings::ThrowMessage_V(int id, int helpContext, const System::FmtArg* args, size_t count) {
  ThrowMessage(GetString_V(id, args, count), helpContext);
}

UnicodeString AID_Strings::InputBox(int captionId, int promptId, const UnicodeString& def) {
  return Vcl::Dialogs::InputBox(GetString(captionId), GetString(promptId), def);
}

UnicodeString AID_Strings::InputBox(int captionId, int promptId, int defId) {
  return InputBox(captionId, promptId, GetString(defId));
}

bool AID_Strings::InputQuery(int captionId, int promptId, UnicodeString& value) {
  UnicodeString field;
  bool ok = Vcl::Dialogs::InputQuery(GetString(captionId), GetString(promptId), field);
  value = ok ? field : UnicodeString();
  return ok;
}

// ---------------------------------------------------------------------------
// AIDSIni

AIDSIni::AIDSIni() : fKeyFormat(DefaultKeyFormat()) {}

AIDSIni::AIDSIni(AIniImp* imp) : AIni(imp), fKeyFormat(DefaultKeyFormat()) {}

AIDSIni::AIDSIni(AIniImp* imp, const char* keyFormat)
    : AIni(imp), fKeyFormat(keyFormat ? UnicodeString(keyFormat) : DefaultKeyFormat()) {}

AIDSIni::AIDSIni(AIniImp* imp, const WideChar* keyFormat)
    : AIni(imp), fKeyFormat(keyFormat ? UnicodeString(keyFormat) : DefaultKeyFormat()) {}

AIDSIni::~AIDSIni() = default;

void AIDSIni::SetDefaultKeyFormat() { fKeyFormat = DefaultKeyFormat(); }

UnicodeString AIDSIni::GetKey(int id) const { return FormatInt(fKeyFormat, id); }

bool AIDSIni::IDKeyExists(int id) const { return KeyExists(GetKey(id)); }

void AIDSIni::WriteIDString(int id, const UnicodeString& text) { WriteEscSeqString(GetKey(id), text); }

UnicodeString AIDSIni::GetString(int id) { return ReadEscSeqString(GetKey(id), UnicodeString()); }

UnicodeString AIDSIni::GetStringDef(int id, const UnicodeString& def) { return ReadEscSeqString(GetKey(id), def); }

// ---------------------------------------------------------------------------
// CIDSIniFile

CIDSIniFile::CIDSIniFile() : AIDSIni(new CWIN_IniFileImp()) {}

CIDSIniFile::CIDSIniFile(const UnicodeString& fileName) : AIDSIni(new CWIN_IniFileImp(fileName)) {}

CIDSIniFile::CIDSIniFile(const UnicodeString& fileName, const UnicodeString& section, const char* keyFormat)
    : AIDSIni(new CWIN_IniFileImp(fileName), keyFormat) {
  setSection(section);
}

CIDSIniFile::CIDSIniFile(const UnicodeString& fileName, const UnicodeString& section, const WideChar* keyFormat)
    : AIDSIni(new CWIN_IniFileImp(fileName), keyFormat) {
  setSection(section);
}

}  // namespace BTL
