/*
 * Turns each kind of source (a caller's stream, a file name, a text) into one TStream that the
 * store behind fStreamImp parses and writes. CIniStream works on the stream it is handed,
 * CIniStreamEx keeps the one it owns in fOwnStream and swaps it through Own, and CIniStringStream
 * owns a string stream. A text goes through IniTextBytes first, because the store reads keys as
 * ANSI and values as UTF-8 within the same bytes. A load forgets the selected section, so a
 * section has to be selected after it.
 */
#include "io/Btl_ini_inistream.h"

#include "io/Btl_strm_utilities.h"

namespace BTL {

using System::Classes::TFileStream;
using System::Classes::TStringStream;

CIniStream::CIniStream() : CIniStream(new CIniStreamImp(static_cast<TStream*>(nullptr))) {}

CIniStream::CIniStream(TStream* stream, const UnicodeString& fileName, bool load)
    : CIniStream(new CIniStreamImp(stream, fileName, 0)) {
  if (load) Load();
}

CIniStream::CIniStream(TStream* stream, EIniMode mode, bool load) : CIniStream(new CIniStreamImp(stream)) {
  if (!load) return;
  if (mode == imAnsi)
    LoadAnsi();
  else
    Load();
}

CIniStream::CIniStream(TStream* stream, bool load) : CIniStream(new CIniStreamImp(stream)) {
  if (load) Load();
}

// ---------------------------------------------------------------------------
namespace {

// An existing file for reading and writing (reading only when it is read-only), a missing
// one created.
TFileStream* OpenIniFile(const UnicodeString& fileName, bool create) {
  if (!System::Sysutils::FileExists(fileName, true)) {
    // With create false a missing file gives a null pointer instead of an exception, so that
    // caller has to test the result.
    return create ? new TFileStream(fileName, System::Sysutils::fmCreate) : nullptr;
  }
  if (!System::Sysutils::FileIsReadOnly(fileName)) {
    // The read-only attribute says nothing about the user's rights, so the open itself can still
    // fail. Only EFOpenError leads on to the read-only open below; a failure there reaches the
    // caller.
    try {
      return new TFileStream(fileName, System::Sysutils::fmOpenReadWrite | System::Sysutils::fmShareDenyNone);
    } catch (const System::Classes::EFOpenError&) {
      // Not writable for this user: read it at least.
    }
  }
  return new TFileStream(fileName, System::Sysutils::fmOpenRead | System::Sysutils::fmShareDenyNone);
}

}  // namespace

CIniStreamEx::CIniStreamEx() : CIniStream(new CIniStreamImp(static_cast<TStream*>(nullptr))) {}

CIniStreamEx::CIniStreamEx(const UnicodeString& fileName, const UnicodeString& section)
    : CIniStream(new CIniStreamImp(fileName, 0)) {
  Own(OpenIniFile(fileName, true));
  Load();
  // Comes after Load because parsing drops the sections together with the current one; a section
  // selected earlier would be lost.
  setSection(section);
}

CIniStreamEx::CIniStreamEx(TStream* stream, bool load) : CIniStream(new CIniStreamImp(stream)) {
  // The store already got this stream from its constructor, so only the ownership is recorded and
  // Own is not needed.
  fOwnStream = stream;
  if (load) Load();
}

CIniStreamEx::CIniStreamEx(const UnicodeString& fileName, unsigned short mode, bool load)
    : CIniStream(new CIniStreamImp(fileName, 0)) {
  Own(new TFileStream(fileName, mode));
  if (load) Load();
}

CIniStreamEx::CIniStreamEx(CIniText, const UnicodeString& text, bool load)
    : CIniStream(new CIniStreamImp(static_cast<TStream*>(nullptr))) {
  auto* stream = new TStringStream();
  Own(stream);
  BTL::SaveStringToStream(stream, IniTextBytes(text));
  // Writing left the position at the end of the text; go back to its start before loading.
  stream->SetPosition(0);
  if (load) Load();
}

CIniStreamEx::~CIniStreamEx() { delete fOwnStream; }

// Deletes the previous stream and gives the new one to the store, so both hold the same pointer. A
// null stream leaves the object without one, and Save then depends on DoSave to open a file.
void CIniStreamEx::Own(TStream* stream) {
  delete fOwnStream;
  fOwnStream = stream;
  fStreamImp->SetStream(stream);
}

void CIniStreamEx::setFile(const UnicodeString& fileName) {
  Own(nullptr);
  AIni::setFile(fileName);
  // Nothing of the previous file's settings stays behind.
  System::Classes::TStringList none;
  fStreamImp->SetStrings(&none);
  // Selecting a file does not create it: a missing one leaves the object empty and without a
  // stream until DoSave opens it.
  TFileStream* file = OpenIniFile(getFile(), false);
  if (!file) return;
  Own(file);
  if (file->Size() != 0) Load();
}

void CIniStreamEx::DoSave() {
  // Acts only while no stream is owned and a file name is set, which is the state setFile leaves
  // for a missing file.
  if (!fOwnStream && !getFileName().IsEmpty()) Own(OpenIniFile(getFile(), true));
}

// ---------------------------------------------------------------------------
CIniStringStream::CIniStringStream() : CIniStringStream(UnicodeString()) {}

CIniStringStream::CIniStringStream(const UnicodeString& text)
    : CIniStream(new CIniStreamImp(static_cast<TStream*>(nullptr))), fStringStream(new TStringStream()) {
  BTL::SaveStringToStream(fStringStream, IniTextBytes(text));
  fStringStream->SetPosition(0);
  fStreamImp->SetStream(fStringStream);
  Load();
}

CIniStringStream::CIniStringStream(const AnsiString& text) : CIniStringStream(UnicodeString(text)) {}

CIniStringStream::~CIniStringStream() {
  // The store belongs to the base part and outlives this body, so it must let go of the stream
  // before the stream is deleted.
  fStreamImp->SetStream(nullptr);
  delete fStringStream;
}

// ---------------------------------------------------------------------------
AnsiString IniTextBytes(const UnicodeString& text) {
  // For "Title", "[S]", "k=é" the first two lines become ANSI bytes, and the last one becomes "k="
  // in ANSI followed by the two UTF-8 bytes of é.
  std::string out;
  const std::u16string& s = text.str();
  size_t p = 0;
  bool first = true;
  while (p < s.size()) {
    size_t end = p;
    while (end < s.size() && s[end] != u'\r' && s[end] != u'\n') ++end;
    const std::u16string line = s.substr(p, end - p);
    const size_t eq = line.find(u'=');
    // Follows the line rules of the store's parser: a first line not starting with "[" is the
    // headline even when it contains "=", and lines starting with "[", ";" or a control character
    // hold no value.
    const bool keyLine = !(first && !line.empty() && line[0] != u'[') && !line.empty() && line[0] != u'[' &&
                         line[0] >= u' ' && line[0] != u';' && eq != std::u16string::npos;
    if (keyLine) {
      out += AnsiString(UnicodeString(line.substr(0, eq + 1))).str();
      out += UnicodeString(line.substr(eq + 1)).ToUtf8();
    } else {
      out += AnsiString(UnicodeString(line)).str();
    }
    // The line end as it stands.
    size_t next = end;
    // Takes CR LF, CR or LF as one line end, so an empty line still moves p forward and the loop
    // ends.
    if (next < s.size() && s[next] == u'\r') ++next;
    if (next < s.size() && s[next] == u'\n' && (next == end || s[end] == u'\r')) ++next;
    for (size_t i = end; i < next; ++i) out += char(s[i]);
    p = next;
    first = false;
  }
  return AnsiString(std::move(out));
}

}  // namespace BTL
