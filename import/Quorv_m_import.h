// The import of command 206 and of the host's "Import" request: a tester document (read from
// the tester or from a data file) into the host database, building by building. One object
// serves one run; user-interface thread only.
#pragma once

#include <cstdint>

#include "addin/Qm_dlg_progressbar.h"
#include "host/awu/Awe_formcreator.h"
#include "import/Qm_filterobjects.h"
#include "platform/Platform.h"

namespace QUORV_M {

using System::UnicodeString;

class CCompleteXMLObject;
class CDriver;

// Texts of the import command.
constexpr int kIDS_ImportNoData = 300010140;         // the document holds nothing to import
constexpr int kIDS_ImportMachinesOnly = 300010183;   // machines are not imported here
constexpr int kIDS_ImportFileNotWritten = 300010121;  // the data read could not be stored
constexpr int kIDS_ImportNoOrderNumber = 300010122;  // the document names no tester model
constexpr int kIDS_ImportNotRead = 300010123;        // the tester's data did not come
constexpr int kIDS_ImportFileNotRead = 300010124;    // the data file gave no data

// Copies the add-in's default translations to the working copy the tester XML import reads
// them from (in the temporary folder, made when missing). The outcome is not looked at:
// without the copy the import runs untranslated.
void CopyDefaultTranslations();

class CImport {
 public:
  CImport();
  ~CImport();
  CImport(const CImport&) = delete;
  CImport& operator=(const CImport&) = delete;

  // The whole run. Outcomes are shown to the user; a cancel in the progress form (and any
  // exception outside the import's own handling) leaves to the caller.
  void Execute();

  // Detects and reads the tester and stores what it sent as the container fileName.
  bool ReadFromTester();
  // One offered object per building of the document, with the customer above it.
  bool CollectBuildings(CCompleteXMLObject& document, CFilterObjects& offered);
  // The building filter of one pass; allDone without a dialog when every building is in.
  bool ChooseBuildings(CFilterObjects& offered, CFilterObjects& chosen, bool& allDone);
  // Imports the chosen buildings not imported yet and shows the summary of those that went
  // in; false when an import failed.
  bool ImportChoices(CCompleteXMLObject& document, CFilterObjects& offered, CFilterObjects& chosen);

  CDriver* driver = nullptr;
  AWE::GAuto_FormPtr<TDLG_PROGRESSBAR> progress{false};
  UnicodeString fileName;
  int32_t source = 0;

 private:
  void RunBuildingPasses(CCompleteXMLObject& document);
};

}  // namespace QUORV_M
