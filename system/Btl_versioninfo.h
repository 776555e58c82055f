// Version information of executables and libraries as a flat record of texts.
#pragma once

#include <vector>

#include "platform/Platform.h"

namespace BTL {

struct CVersionInfo {
  UnicodeString OriginalFilename;
  UnicodeString InternalName;
  UnicodeString Author;
  UnicodeString FileDescription;
  UnicodeString FileVersion;
  UnicodeString FileDate;
  UnicodeString Builder;
  UnicodeString Reserved;  // never filled by the reader
  UnicodeString CompanyName;
  UnicodeString ProductName;
  UnicodeString ProductVersion;
  UnicodeString Comments;
  UnicodeString LegalCopyright;
  UnicodeString LegalTrademarks;
  UnicodeString FileName;
  int Tag = 0;
};

using CFileList = std::vector<CVersionInfo>;

// Fills the record from the file's version information; true when it has some and it was
// read. A missing entry gets its placeholder ("LegalCopyright": an empty text); a missing
// "Dateidatum" the file's creation date (UTC) as yyyy_mm_dd; company, product, comments,
// copyright and trademarks have their ampersands doubled. A file without version information
// gives false and a cleared record (only FileName set).
bool ReadVersionInfo(const UnicodeString& file, CVersionInfo& info);
bool ReadVersionInfo(const WideChar* file, CVersionInfo& info);

// The four numbers of the FileVersion (ProductVersion) of the file, or of the running
// executable; false when the file has no version information or the text is no version.
bool GetFileVersionNos(const UnicodeString& file, unsigned& major, unsigned& minor, unsigned& release,
                       unsigned& build);
bool GetFileVersionNos(unsigned& major, unsigned& minor, unsigned& release, unsigned& build);
bool GetProductVersionNos(const UnicodeString& file, unsigned& major, unsigned& minor, unsigned& release,
                          unsigned& build);
bool GetProductVersionNos(unsigned& major, unsigned& minor, unsigned& release, unsigned& build);

// Appends the records (Tag = tag) of the files of the folder tree (no final delimiter) that
// match mask and have version information, in search order.
void GetFileDescriptions(const UnicodeString& folder, const UnicodeString& mask, CFileList& list, int tag);
// The same, searching under the library's progress dialog with message (empty: "Suche
// Versionsinformationen ...").
void GetFileDescriptionsProgressed(const UnicodeString& folder, const UnicodeString& mask, CFileList& list, int tag,
                                   const UnicodeString& message);

}  // namespace BTL
