// The ASCII export dialog: writes every record of a dataset to a delimited text file in the
// ANSI code page, one CR LF line per record (an optional header line of the column labels
// first). The columns are the visible fields that are not blobs. The file name, the
// delimiter and the header choice are kept per caller section in "TVR_DB_ASCII_EXP.ini" of
// the user's ini folder and written back only after an export.
#pragma once

#include <string>

#include "platform/Platform.h"
#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_filedialogs.h"
#include "ui/forms/Btl_formcreators.h"

namespace BTL {
class CFormExtension;
}

class TDB_DLG_AsciiExport : public TForm {
  PLATFORM_COMPONENT_CLASS(TDB_DLG_AsciiExport, TForm, "TDB_DLG_AsciiExport")
 public:
  using TDataSet = Data::Db::TDataSet;

  explicit TDB_DLG_AsciiExport(TComponent* owner);
  ~TDB_DLG_AsciiExport() override;
  // The texts of the host's repository; leaves "ids_QH" as its current section.
  void AfterConstruction() override;

  // Shows the dialog for the dataset; true after an export (its settings then written).
  // An empty section takes the default name.
  bool Execute(TDataSet* dataSet, const UnicodeString& section, const UnicodeString& defaultName);
  // Writes the file named in fE_File; the stream's exception passes on.
  void DoExport();

  void fBtn_FileClick(TObject* sender);
  void fBtn_OkClick(TObject* sender);
  bool FormHelp(int command, intptr_t data, bool& callHelp);

  // The delimiter the combo box text stands for ("<TAB>" is a tab).
  UnicodeString Delimiter() const;

  BTL::CFormExtension* FormExtension = nullptr;
  TDataSet* DataSet = nullptr;
  UnicodeString Section;
  UnicodeString DefaultName;

  TLabel* fL_ExportPath;
  TEdit* fE_File;
  TButton* fBtn_File;
  TLabel* fL_Delimiter;
  TComboBox* fCB_Delimiter;
  TCheckBox* fWithFieldNames_CheckBox;
  TButton* fBtn_Ok;
  TButton* fBtn_Cancel;
  TButton* fBtn_Help;
  Vcl::Dialogs::TSaveDialog* fSaveDialog;
};

namespace DB {
// A value as the export writes it: enclosed in double quotes (inner ones doubled) when it
// holds the delimiter, a double quote, CR or LF, or is the first of its line and starts
// with "ID"; else unchanged.
UnicodeString AsciiExportValue(const UnicodeString& value, const UnicodeString& delimiter, bool first);
// The same appended to a line.
void AppendAsciiExportValue(std::u16string& line, const UnicodeString& value, const UnicodeString& delimiter,
                            bool first);
}  // namespace DB

// The shared dialog, created on first use.
extern TDB_DLG_AsciiExport* DB_DLG_AsciiExport;
extern BTL::GAuto_FormCreator<TDB_DLG_AsciiExport> gDB_DLG_AsciiExport;
