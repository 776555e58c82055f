#include "io/Btl_ci18n.h"

#include <string>

#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/win/Win_messagebox.h"

using System::UnicodeString;
using Vcl::Forms::Application;

namespace {

const char kUnit[] = "BTL_Ci18n";

UnicodeString Format(const UnicodeString& format, const System::FmtArg* args, size_t count) {
  std::u16string out;
  System::FormatPrintfW(out, format.c_str(), size_t(format.Length()), args, count);
  return UnicodeString(std::move(out));
}

// The marker of the formatting members: the line of the statement and the unit.
UnicodeString LineMarker(int line) {
  return UnicodeString(u"ERROR:: g_IDS not initialized :: ") + UnicodeString(line) + u"::" + kUnit;
}

UnicodeString Title() { return Application ? Application->Title() : UnicodeString(); }

// A null caption is the application's title (the system's default without an application).
int Box(const UnicodeString& text, const UnicodeString* caption, int flags) {
  if (Application) return Application->MessageBox(text, caption ? *caption : Title(), flags);
  return ::MessageBoxW(nullptr, text.c_str(), caption ? caption->c_str() : nullptr, UINT(flags));
}

int Dialog(const UnicodeString& text, Vcl::Dialogs::TMsgDlgType type, Vcl::Dialogs::TMsgDlgButtons buttons,
           int helpContext) {
  if (helpContext != 0) buttons << Vcl::Dialogs::mbHelp;
  return Vcl::Dialogs::MessageDlg(text, type, buttons, helpContext);
}

const UnicodeString kNoRepoCaption(u"ERROR::g_IDS not initialized");

}  // namespace

bool Ci18nRep::IsInitialized() { return _g_IDS != nullptr; }

UnicodeString Ci18nRep::GetString(UnicodeString key) {
  if (!_g_IDS) return UnicodeString(u"ERROR: g_IDS not initialized - ") + key;
  return _g_IDS->ValueS(key);
}

UnicodeString Ci18nRep::GetString(UnicodeString section, UnicodeString key) {
  if (!_g_IDS) return UnicodeString(u"ERROR::g_IDS not initialized ::") + section + u"::" + key + u"\n";
  _g_IDS->SetSect(section);
  return _g_IDS->ValueS(key);
}

UnicodeString Ci18nRep::GetString_V(UnicodeString key, const FmtArg* args, size_t count) {
  if (!_g_IDS) return UnicodeString(u"ERROR::g_IDS not initialized :: ") + key + u"\n";
  return Format(_g_IDS->ValueS(key), args, count);
}

UnicodeString Ci18nRep::GetString_VSect(UnicodeString section, UnicodeString key, const FmtArg* args,
                                        size_t count) {
  if (!_g_IDS) {
    UnicodeString origin(
        System::PrintfA("\nFunc:: %s\nFile:: %s\nLine :: %i\n", "Ci18nRep::GetString_VA", kUnit, __LINE__).c_str());
    return UnicodeString(u"ERROR:: g_IDS not initialized ::") + origin + section + u"::" + key + u"\n";
  }
  _g_IDS->SetSect(section);
  return Format(_g_IDS->ValueS(key), args, count);
}

int Ci18nRep::MessageBox1(UnicodeString key, int flags) {
  if (!_g_IDS) return Box(UnicodeString(u"ERROR:: g_IDS not initialized ::") + key + u"\n", nullptr, flags);
  return Box(_g_IDS->ValueS(key), nullptr, flags);
}

int Ci18nRep::MessageBox1(UnicodeString section, UnicodeString key, int flags) {
  if (!_g_IDS) return Box(UnicodeString(u"ERROR:: g_IDS not initialized ::") + key + u"\n", nullptr, flags);
  return Box(_g_IDS->ValueS(section, key), nullptr, flags);
}

int Ci18nRep::MessageBox2(UnicodeString textKey, UnicodeString captionKey, int flags) {
  if (!_g_IDS) return Box(captionKey + u"::" + textKey + u"\n", &kNoRepoCaption, flags);
  UnicodeString caption = _g_IDS->ValueS(captionKey);
  return Box(_g_IDS->ValueS(textKey), &caption, flags);
}

int Ci18nRep::MessageBox3(UnicodeString textKey, const UnicodeString& caption, int flags) {
  if (!_g_IDS) return Box(textKey + u"::" + caption + u"\n", &kNoRepoCaption, flags);
  return Box(_g_IDS->ValueS(textKey), &caption, flags);
}

int Ci18nRep::MessageBox1_V(UnicodeString key, int flags, const FmtArg* args, size_t count) {
  if (!_g_IDS) return Box(LineMarker(__LINE__), nullptr, flags);
  return Box(Format(_g_IDS->ValueS(key), args, count), nullptr, flags);
}

int Ci18nRep::MessageBox1_VSect(UnicodeString section, UnicodeString key, int flags, const FmtArg* args,
                                size_t count) {
  if (!_g_IDS) return Box(LineMarker(__LINE__), nullptr, flags);
  _g_IDS->SetSect(section);
  return MessageBox1_V(key, flags, args, count);
}

int Ci18nRep::MessageBox2_V(UnicodeString textKey, UnicodeString captionKey, int flags, const FmtArg* args,
                            size_t count) {
  if (!_g_IDS) return Box(LineMarker(__LINE__), &captionKey, flags);
  UnicodeString caption = _g_IDS->ValueS(captionKey);
  return Box(Format(_g_IDS->ValueS(textKey), args, count), &caption, flags);
}

int Ci18nRep::MessageBox3_V(UnicodeString textKey, const UnicodeString& caption, int flags, const FmtArg* args,
                            size_t count) {
  if (!_g_IDS) return Box(LineMarker(__LINE__), &caption, flags);
  return Box(Format(_g_IDS->ValueS(textKey), args, count), &caption, flags);
}

int Ci18nRep::MessageBox3_VSect(UnicodeString section, UnicodeString textKey, const UnicodeString& caption,
                                int flags, const FmtArg* args, size_t count) {
  if (!_g_IDS) return Box(LineMarker(__LINE__), &caption, flags);
  _g_IDS->SetSect(section);
  return MessageBox3_V(textKey, caption, flags, args, count);
}

int Ci18nRep::MessageDlg(UnicodeString key, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  if (!_g_IDS) return Dialog(LineMarker(__LINE__), type, buttons, helpContext);
  return Dialog(_g_IDS->ValueS(key), type, buttons, helpContext);
}

int Ci18nRep::MessageDlg_V(UnicodeString key, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                           const FmtArg* args, size_t count) {
  if (!_g_IDS) return Dialog(LineMarker(__LINE__), type, buttons, helpContext);
  return Dialog(Format(_g_IDS->ValueS(key), args, count), type, buttons, helpContext);
}
