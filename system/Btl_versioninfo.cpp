/*
 * Reads the version resource of a file with the Windows version functions and turns it into a
 * CVersionInfo. The public readers, the number readers and the folder searches all go through
 * ReadTagged, which asks for the size of the resource, lets ReadInto fill the record and turns an
 * exception into a false result with a fallback record. ReadInto walks kEntries, so a further text
 * needs a field in the record and a row in that table. The number readers pick one text of a
 * finished record and split it with VersionStrToVersionNos.
 */
#include "system/Btl_versioninfo.h"

#include <memory>

#include "base/Btl_str_utilitiesw.h"
#include "platform/win/Win_version.h"
#include "system/Btl_folder_trees.h"

namespace BTL {

namespace {

// Must run once per value: a second pass would double the ampersands again, "a&b" becoming
// "a&&&&b".
UnicodeString DoubleAmpersands(const UnicodeString& s) { return StringReplace(s, u"&", u"&&", TReplaceFlags() << rfReplaceAll); }

struct Entry {
  const char16_t* name;
  UnicodeString CVersionInfo::*field;
  // The reader tests the pointer and not the text: u"" counts as a placeholder and gives an empty
  // field, while null sends the entry to CreationDate.
  const char16_t* placeholder;  // null: derived or empty
  bool ampersands;
};

// In the order they are queried.
const Entry kEntries[] = {
    {u"ProductName", &CVersionInfo::ProductName, u"PRODUCTNAME_UNKNOWN", true},
    {u"OriginalFilename", &CVersionInfo::OriginalFilename, u"ORIGINAL_FILENAME_UNKNOWN", false},
    {u"InternalName", &CVersionInfo::InternalName, u"INERNAL_NAME_UNKNOWN", false},
    {u"Autor", &CVersionInfo::Author, u"AUTHOR_UNKNOWN", false},
    {u"FileVersion", &CVersionInfo::FileVersion, u"FILEVERSION_UNKOWN", false},
    {u"Dateidatum", &CVersionInfo::FileDate, nullptr, false},
    {u"Builder", &CVersionInfo::Builder, u"BUILDER_UNKNOWN", false},
    {u"FileDescription", &CVersionInfo::FileDescription, u"DESCRIPTION_UNKNOWN", false},
    {u"LegalCopyright", &CVersionInfo::LegalCopyright, u"", true},
    {u"CompanyName", &CVersionInfo::CompanyName, u"COMPANYNAME_UNKONWN", true},
    {u"ProductVersion", &CVersionInfo::ProductVersion, u"PRODUCTVERSION_UNKNOWN", false},
    {u"LegalTrademarks", &CVersionInfo::LegalTrademarks, u"Not available!", true},
    {u"Comments", &CVersionInfo::Comments, u"COMMENTS_UNKNOWN", true},
};

// The numbers are padded with zeros, so 5 March 2024 gives 2024_03_05 and text order equals date
// order. A failure throws, which makes ReadTagged give up the texts already read.
UnicodeString CreationDate(const UnicodeString& file) {
  FILETIME ft;
  SYSTEMTIME st;
  if (!Win::GetFileCreationTime(file.c_str(), &ft) || !::FileTimeToSystemTime(&ft, &st))
    throw EInOutError(u"Cannot read the file time of " + file);
  return UnicodeString().sprintf(u"%4.4d_%2.2d_%2.2d", int(st.wYear), int(st.wMonth), int(st.wDay));
}

// size must be what GetFileVersionInfoSizeW returned for the same file. The fields are set one
// after the other, so an exception can leave info partly filled; the caller has to overwrite them.
void ReadInto(const UnicodeString& file, CVersionInfo& info, DWORD size) {
  std::unique_ptr<char[]> block(new char[size]);
  if (!::GetFileVersionInfoW(file.c_str(), 0, size, block.get())) throw EInOutError(u"No version information");
  LPVOID p = nullptr;
  UINT n = 0;
  // A translation is a pair of WORDs, language and code page, hence the minimum of 4 bytes.
  // Further pairs are ignored.
  if (!::VerQueryValueW(block.get(), u"\\VarFileInfo\\Translation", &p, &n) || n < 4)
    throw EInOutError(u"No translation");
  const WORD* translation = static_cast<const WORD*>(p);
  // The block name needs four hex digits for each half: 0x0407 and 0x04B0 give
  // "StringFileInfo\040704B0\".
  UnicodeString prefix =
      UnicodeString().sprintf(u"StringFileInfo\\%.4X%.4X\\", unsigned(translation[0]), unsigned(translation[1]));
  for (const Entry& e : kEntries) {
    UnicodeString sub = prefix + e.name;
    if (::VerQueryValueW(block.get(), sub.c_str(), &p, &n) && p) {
      // p points into block, so the text has to be copied before block is freed on return.
      UnicodeString value(static_cast<const WideChar*>(p));
      info.*e.field = e.ampersands ? DoubleAmpersands(value) : value;
    } else if (e.placeholder) {
      info.*e.field = e.placeholder;
    } else {
      info.*e.field = CreationDate(file);
    }
  }
}

bool ReadTagged(const UnicodeString& file, CVersionInfo& info, int tag) {
  DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), nullptr);
  if (size == 0) {
    // The whole record is replaced, so values from an earlier use vanish and Tag is 0, not tag.
    info = CVersionInfo();
    info.FileName = file;
    return false;
  }
  info.Tag = tag;
  info.FileName = file;
  try {
    ReadInto(file, info, size);
    return true;
  } catch (...) {
    // ReadInto may have stored some texts before it threw. These resets and the assignments below
    // cover each field except FileName and Tag, which keep the values set above.
    for (UnicodeString CVersionInfo::*f :
         {&CVersionInfo::OriginalFilename, &CVersionInfo::InternalName, &CVersionInfo::Author,
          &CVersionInfo::FileDescription, &CVersionInfo::FileVersion, &CVersionInfo::Builder,
          &CVersionInfo::Reserved, &CVersionInfo::ProductName, &CVersionInfo::ProductVersion})
      info.*f = UnicodeString();
    info.FileDate = DateToStr(EncodeDate(1900, 1, 1));
    info.CompanyName = info.LegalCopyright = info.LegalTrademarks = u"TAVERO";
    info.Comments = u"No Versioninfo available!";
    return false;
  }
}

bool Numbers(const UnicodeString& file, UnicodeString CVersionInfo::*field, unsigned& major, unsigned& minor,
             unsigned& release, unsigned& build) {
  CVersionInfo info;
  if (!ReadVersionInfo(file, info)) {
    major = minor = release = build = 0;
    return false;
  }
  // The text may be a placeholder such as "FILEVERSION_UNKOWN"; the parser then returns false,
  // although the file was read.
  return VersionStrToVersionNos(info.*field, major, minor, release, build);
}

// Application can be null, so the name then comes from RunningExecutable.
UnicodeString OwnExecutable() {
  return Vcl::Forms::Application ? Vcl::Forms::Application->ExeName() : Vcl::Forms::RunningExecutable();
}

}  // namespace

bool ReadVersionInfo(const UnicodeString& file, CVersionInfo& info) { return ReadTagged(file, info, 0); }
bool ReadVersionInfo(const WideChar* file, CVersionInfo& info) { return ReadTagged(UnicodeString(file), info, 0); }

bool GetFileVersionNos(const UnicodeString& file, unsigned& major, unsigned& minor, unsigned& release,
                       unsigned& build) {
  return Numbers(file, &CVersionInfo::FileVersion, major, minor, release, build);
}
bool GetFileVersionNos(unsigned& major, unsigned& minor, unsigned& release, unsigned& build) {
  return GetFileVersionNos(OwnExecutable(), major, minor, release, build);
}
bool GetProductVersionNos(const UnicodeString& file, unsigned& major, unsigned& minor, unsigned& release,
                          unsigned& build) {
  return Numbers(file, &CVersionInfo::ProductVersion, major, minor, release, build);
}
bool GetProductVersionNos(unsigned& major, unsigned& minor, unsigned& release, unsigned& build) {
  return GetProductVersionNos(OwnExecutable(), major, minor, release, build);
}

namespace {

void AppendRecords(const TStringList& files, CFileList& list, int tag) {
  for (int i = 0; i < files.Count(); ++i) {
    CVersionInfo info;
    // A fresh record per file keeps texts of one file out of the next. Files whose read failed are
    // left out too, and existing elements of list stay.
    if (ReadTagged(files.Strings(i), info, tag)) list.push_back(info);
  }
}

}  // namespace

void GetFileDescriptions(const UnicodeString& folder, const UnicodeString& mask, CFileList& list, int tag) {
  TStringList files;
  SearchDirForFiles(folder, mask, &files);
  AppendRecords(files, list, tag);
}

void GetFileDescriptionsProgressed(const UnicodeString& folder, const UnicodeString& mask, CFileList& list, int tag,
                                   const UnicodeString& message) {
  TStringList files;
  SearchDirForFilesProgressed(folder, mask, &files,
                              message.IsEmpty() ? UnicodeString(u"Suche Versionsinformationen ...") : message);
  AppendRecords(files, list, tag);
}

}  // namespace BTL
