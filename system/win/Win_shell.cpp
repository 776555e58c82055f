/*
 * Wraps the platform's shell and icon calls so that they work with string objects, and turns their
 * numeric results into exceptions or texts. The helpers for opening, printing and exploring go
 * through one ShellExecuteW, which throws on an error result. The web and mail functions first
 * build a URL and then launch it through a separate Open that drops the result. Icon handles are
 * passed on as the platform gives them, so ownership goes to the caller.
 */
#include "system/win/Win_shell.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "system/win/Win_error.h"

namespace WIN {

namespace {

const WideChar* Text(const UnicodeString& s) { return s.c_str(); }

}  // namespace

int ShellExecuteW(const UnicodeString& verb, const UnicodeString& file, const UnicodeString& parameters,
                  const UnicodeString& folder, int show) {
  // The platform returns a status in the form of a handle, so it is converted to an integer to be
  // compared. A missing file, for instance, gives 2, which is thrown as error code 2 together with
  // the file name.
  intptr_t result = reinterpret_cast<intptr_t>(
      ::ShellExecuteW(nullptr, Text(verb), Text(file), Text(parameters), Text(folder), show));
  if (result <= 32) throw XWinError(static_cast<unsigned long>(result), u"ShellExecute", file);
  return static_cast<int>(result);
}

int ShellOpen(const UnicodeString& file) { return ShellExecuteW(u"open", file, u"", u"", SW_SHOWDEFAULT); }
int ShellPrint(const UnicodeString& file) { return ShellExecuteW(u"print", file, u"", u"", SW_SHOWDEFAULT); }
int ShellExplore(const UnicodeString& folder) { return ShellExecuteW(u"explore", folder, u"", u"", SW_SHOWDEFAULT); }
int ShellExplore(const UnicodeString& folder, const UnicodeString& parameters) {
  return ShellExecuteW(u"explore", folder, parameters, u"", SW_SHOWDEFAULT);
}

UnicodeString FindExecutableW(const UnicodeString& file) {
  // The call gets no buffer size and may write up to MAX_PATH characters. The zero fill leaves the
  // text empty rather than undefined if nothing is written.
  WCHAR buffer[MAX_PATH + 1] = {};
  intptr_t result = reinterpret_cast<intptr_t>(::FindExecutableW(file.c_str(), nullptr, buffer));
  if (result <= 32) throw XWinError(static_cast<unsigned long>(result));
  return UnicodeString(buffer);
}

// Works on a raw result, so a caller can show a text without catching an exception. With 2 and
// "a.txt" it gives "ShellExecute: a.txt", an empty line and the text stored under the
// file-not-found key.
UnicodeString ShellErrorMessage(HINSTANCE result, UnicodeString file) {
  intptr_t code = reinterpret_cast<intptr_t>(result);
  if (code > 32) return UnicodeString();
  const char16_t* key;
  switch (code) {
    case 0: key = u"IDS_ShellExecute_0"; break;
    case 2: key = u"IDS_ShellExecute_ERROR_FILE_NOT_FOUND"; break;
    case 3: key = u"IDS_ShellExecute_ERROR_PATH_NOT_FOUND"; break;
    case 5: key = u"IDS_ShellExecute_SE_ERR_ACCESSDENIED"; break;
    case 8: key = u"IDS_ShellExecute_SE_ERR_OOM"; break;
    case 11: key = u"IDS_ShellExecute_ERROR_BAD_FORMAT"; break;
    case 26: key = u"IDS_ShellExecute_SE_ERR_SHARE"; break;
    case 27: key = u"IDS_ShellExecute_SE_ERR_ASSOCINCOMPLETE"; break;
    case 28: key = u"IDS_ShellExecute_SE_ERR_DDETIMEOUT"; break;
    case 29: key = u"IDS_ShellExecute_SE_ERR_DDEFAIL"; break;
    case 30: key = u"IDS_ShellExecute_SE_ERR_DDEBUSY"; break;
    case 31: key = u"IDS_ShellExecute_SE_ERR_NOASSOC"; break;
    case 32: key = u"IDS_ShellExecute_SE_ERR_DLLNOTFOUND"; break;
    // Takes the gaps between the listed codes, such as 12, and negative values too, because the
    // test against 32 is signed.
    default: key = u"IDS_ShellExecute_SE_UNKNOWN_ERR"; break;
  }
  UnicodeString text = u"ShellExecute";
  if (!file.IsEmpty()) text += u": " + file;
  return text + u"\n\n" + I18N_Value(u"ids_BTL", key);
}

// The handle is released at the end, so the caller must not query or finish it again.
void DragQueryFiles(HDROP drop, TStrings* list) {
  list->Clear();
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  UINT count = ::DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
    // The measured length leaves out the terminator, but the copy writes one. A name of 7
    // characters thus needs room for 8, and the resize below cuts the text back to what was
    // copied.
    std::u16string name(size_t(length) + 1, u'\0');
    UINT got = ::DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(got);
    list->Add(UnicodeString(name.c_str()));
  }
  ::DragFinish(drop);
}

}  // namespace WIN

namespace WIN {

namespace {

HINSTANCE AppInstance() {
  // Without an application object the icon calls get a null instance handle.
  return Application ? reinterpret_cast<HINSTANCE>(Application->Handle()) : nullptr;
}

}  // namespace

HICON ExtractIconW(const WideChar* file, unsigned int index) { return ::ExtractIconW(AppInstance(), file, index); }
HICON ExtractIconW(const UnicodeString& file, unsigned int index) { return ExtractIconW(file.c_str(), index); }
HICON ExtractIconA(const char* file, unsigned int index) { return ::ExtractIconA(AppInstance(), file, index); }
HICON ExtractIconA(const AnsiString& file, unsigned int index) { return ExtractIconA(file.c_str(), index); }

int ExtractIconExW(const UnicodeString& file, int index, HICON* large, HICON* small, unsigned int count) {
  return int(::ExtractIconExW(file.c_str(), index, large, small, count));
}

HICON ExtractAssociatedIconW(const UnicodeString& file, unsigned short& index) {
  // The call takes a writable buffer of MAX_PATH characters at least.
  std::u16string buffer(file.c_str(), size_t(file.Length()));
  // A short name is padded with zeros to MAX_PATH + 1 characters, and a longer one gets its own
  // length plus one, so a terminator fits in both cases.
  buffer.resize(std::max<size_t>(buffer.size(), MAX_PATH) + 1, u'\0');
  // The index goes in and comes out: the call may replace it, and the caller sees the new value.
  WORD i = index;
  HICON icon = ::ExtractAssociatedIconW(AppInstance(), buffer.data(), &i);
  index = i;
  return icon;
}

HICON ExtractSmallIcon(const UnicodeString& file) {
  // The count returned by the next call is not needed, because the handle stays null when the file
  // yields no icon.
  HICON small = nullptr;
  ExtractIconExW(file, 0, nullptr, &small, 1);
  return small;
}

void DrawSmalIcon(TBitmap* bitmap, HICON icon, TColor background) {
  // A side that already has a size is kept. A 40 × 20 bitmap stays that large and is painted just
  // in its top-left 16 × 16 square.
  if (bitmap->Height() == 0) bitmap->SetHeight(16);
  if (bitmap->Width() == 0) bitmap->SetWidth(16);
  TCanvas* canvas = bitmap->Canvas();
  // The background must be filled before the icon is drawn, since it shows through the icon's
  // transparent parts.
  canvas->Brush()->SetColor(background);
  canvas->FillRect(TRect(0, 0, 16, 16));
  if (!::DrawIconEx(static_cast<HDC>(canvas->Handle()), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL)) ThrowLastError();
  // This has to follow the drawing, or the icon could cover the marked pixel.
  canvas->SetPixels(0, 15, TColor(1));
}

}  // namespace WIN

namespace BTL {

namespace {

// RFC 3986 scheme followed by "//", or "mailto:".
bool HasScheme(const UnicodeString& address) {
  std::u16string s(address.c_str());
  size_t colon = s.find(u':');
  if (colon == std::u16string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    char16_t c = s[i];
    bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
    // Digits, plus, minus and dot count from the second character on. In "localhost:8080/p" the
    // part before the colon passes this loop, but the next test finds ":80" instead of "://", so
    // the text has no scheme.
    if (!letter && !(i > 0 && other)) return false;
  }
  return s.compare(colon, 3, u"://") == 0 || UpperCase(UnicodeString(s.substr(0, colon).c_str())) == u"MAILTO";
}


// A null verb lets the shell take the file type's default action.
void Open(const WideChar* verb, const UnicodeString& url, int show) {
  ::ShellExecuteW(nullptr, verb, url.c_str(), nullptr, nullptr, show);
}

}  // namespace

UnicodeString PercentEncode(const UnicodeString& text, const char* keep) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: a negative char would give a negative index into the hex digits.
  // The letter ä has the UTF-8 bytes C3 A4 and becomes "%C3%A4".
  for (unsigned char c : text.ToUtf8()) {
    // strchr also finds the terminator of keep, so a zero byte is ruled out before the search.
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~' || (c && std::strchr(keep, c));
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return UnicodeString(out.c_str());
}

void ExecHttp(const UnicodeString& address) {
  Open(u"open", HasScheme(address) ? address : u"http://" + address, SW_SHOWDEFAULT);
}

UnicodeString MailToUrl(const UnicodeString& address, const UnicodeString& subject, const UnicodeString& body) {
  UnicodeString url = u"mailto:" + PercentEncode(address, "@!$'*+,;:=");
  const char16_t* next = u"?";
  if (!subject.IsEmpty()) {
    url += UnicodeString(next) + u"subject=" + PercentEncode(subject);
    next = u"&";
  }
  if (!body.IsEmpty()) url += UnicodeString(next) + u"body=" + PercentEncode(body);
  return url;
}

void ExecEMailTo(const UnicodeString& address) { Open(u"open", MailToUrl(address, u"", u""), SW_SHOWDEFAULT); }

void ExecEMailTo(const UnicodeString& address, const UnicodeString& subject, const UnicodeString& body) {
  Open(nullptr, MailToUrl(address, subject, body), SW_SHOWNORMAL);
}

}  // namespace BTL
