/*
 * Asks for a file, a delimiter and a header choice, then walks a dataset and writes it out as
 * delimited text. Execute posts pending edits, loads the settings of its section and runs the
 * modal form; the export itself happens inside the form, when the OK button's click calls
 * DoExport. The modal result carries the outcome back: it becomes mrOk only once DoExport has
 * returned, and only then does Execute store the settings. The dialog keeps the dataset pointer
 * after Execute, so DoExport relies on the dataset of the latest call.
 */
#include "db/controls/Db_dlg_asciiexport.h"

#include <string>
#include <vector>

#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_recordid.h"
#include "io/Btl_ini_inifileex.h"
#include "io/Btl_strm_stream.h"
#include "platform/textrepo/TextRepo.h"
#include "system/Btl_pathnames.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/controls/Btl_formextension.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_formparts.h"

TDB_DLG_AsciiExport* DB_DLG_AsciiExport = nullptr;
BTL::GAuto_FormCreator<TDB_DLG_AsciiExport> gDB_DLG_AsciiExport(DB_DLG_AsciiExport, false, false);

namespace {

using Data::Db::TField;

const char16_t* const kIniFile = u"TVR_DB_ASCII_EXP.ini";
// The combo box and the settings file hold this text as it stands; Delimiter turns it into a real
// tab for the export.
const char16_t* const kTab = u"<TAB>";

using BTL::Part;

}  // namespace

namespace DB {

void AppendAsciiExportValue(std::u16string& line, const UnicodeString& value, const UnicodeString& delimiter,
                            bool first) {
  const std::u16string& v = value.str();
  // Spreadsheet programs can take a text file that begins with the letters ID for a SYLK file, and
  // the quote changes that beginning. The test is case-sensitive and covers the first value of
  // every line: IDX is quoted there, Id is not.
  bool enclose = first && v.size() >= 2 && v[0] == u'I' && v[1] == u'D';
  for (size_t i = 0; !enclose && i < v.size(); ++i) enclose = v[i] == u'"' || v[i] == u'\r' || v[i] == u'\n';
  // Searching for an empty string succeeds at position 0, so without the IsEmpty test an empty
  // delimiter would get every value quoted.
  if (!enclose && !delimiter.IsEmpty()) enclose = v.find(delimiter.str()) != std::u16string::npos;
  if (!enclose) {
    line += v;
    return;
  }
  line += u'"';
  for (char16_t c : v) {
    // A quote inside the value is written twice so that a reader does not take it for the closing
    // one: a"b becomes "a""b".
    if (c == u'"') line += u'"';
    line += c;
  }
  line += u'"';
}

UnicodeString AsciiExportValue(const UnicodeString& value, const UnicodeString& delimiter, bool first) {
  std::u16string out;
  AppendAsciiExportValue(out, value, delimiter, first);
  return UnicodeString(std::move(out));
}

}  // namespace DB

TDB_DLG_AsciiExport::TDB_DLG_AsciiExport(TComponent* owner) : TForm(owner) {
  SetName(u"DB_DLG_AsciiExport");
  SetCaption(u"ASCII-Export");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(338);
  SetClientHeight(143);

  fL_ExportPath = Part<TLabel>(this, this, u"fL_ExportPath", 8, 8, 60, 13);
  fL_ExportPath->SetCaption(u"Exportpfad:");
  fE_File = Part<TEdit>(this, this, u"fE_File", 8, 24, 292, 21);
  fE_File->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  fL_ExportPath->SetFocusControl(fE_File);
  fBtn_File = Part<TButton>(this, this, u"fBtn_File", 304, 23, 26, 23);
  fBtn_File->SetCaption(u".&..");
  fBtn_File->SetAnchors(TAnchors() << akTop << akRight);
  fBtn_File->SetOnClick(TNotifyEvent(this, &TDB_DLG_AsciiExport::fBtn_FileClick));

  fL_Delimiter = Part<TLabel>(this, this, u"fL_Delimiter", 8, 54, 70, 13);
  fL_Delimiter->SetCaption(u"&Trennzeichen:");
  fCB_Delimiter = Part<TComboBox>(this, this, u"fCB_Delimiter", 8, 70, 90, 21);
  fCB_Delimiter->SetStyle(csDropDown);
  fCB_Delimiter->Items()->Add(kTab);
  fCB_Delimiter->Items()->Add(u",");
  fCB_Delimiter->Items()->Add(u";");
  fCB_Delimiter->SetText(u";");
  fL_Delimiter->SetFocusControl(fCB_Delimiter);
  fWithFieldNames_CheckBox = Part<TCheckBox>(this, this, u"fWithFieldNames_CheckBox", 112, 72, 218, 17);
  fWithFieldNames_CheckBox->SetCaption(u"Mit Feldnamen in der ersten Zeile.");

  const TAnchors rightBottom = TAnchors() << akRight << akBottom;
  fBtn_Ok = Part<TButton>(this, this, u"fBtn_Ok", 88, 110, 80, 25);
  fBtn_Ok->SetCaption(u"&Exportieren");
  fBtn_Ok->SetDefault(true);
  // An export that fails closes the dialog as cancelled; OnClick sets OK after success.
  fBtn_Ok->SetModalResult(mrCancel);
  fBtn_Ok->SetAnchors(rightBottom);
  fBtn_Ok->SetOnClick(TNotifyEvent(this, &TDB_DLG_AsciiExport::fBtn_OkClick));
  fBtn_Cancel = Part<TButton>(this, this, u"fBtn_Cancel", 170, 110, 80, 25);
  fBtn_Cancel->SetCaption(u"Abbrechen");
  fBtn_Cancel->SetCancel(true);
  fBtn_Cancel->SetModalResult(mrCancel);
  fBtn_Cancel->SetAnchors(rightBottom);
  fBtn_Help = Part<TButton>(this, this, u"fBtn_Help", 252, 110, 80, 25);
  fBtn_Help->SetCaption(u"&Hilfe");
  fBtn_Help->SetAnchors(rightBottom);

  fSaveDialog = new Vcl::Dialogs::TSaveDialog(this);
  fSaveDialog->SetName(u"fSaveDialog");
  fSaveDialog->SetDefaultExt(u"csv");

  SetOnHelp(THelpEvent(this, &TDB_DLG_AsciiExport::FormHelp));
  FormExtension = new BTL::CFormExtension(this);
  SetHelpContext(11001000);
  FormExtension->setHelpControl(fBtn_Help);
  fSaveDialog->SetFilter(I18N_Value(u"ids_DB", u"kIDS_DLG_AsciiExport_FileFilter"));
  fSaveDialog->SetInitialDir(BTL::GetExportPath());
}

TDB_DLG_AsciiExport::~TDB_DLG_AsciiExport() { delete FormExtension; }

void TDB_DLG_AsciiExport::AfterConstruction() {
  TForm::AfterConstruction();
  // Without a loaded repository the captions set in the constructor stay.
  if (_g_IDS) {
    TVR_IDS& ids = *_g_IDS;
    ids.SetSect(u"ids_DB");
    SetCaption(ids.ValueS(u"IDS_DLG_ASCIIEXP_Title"));
    fL_ExportPath->SetCaption(ids.ValueS(u"IDS_DLG_ASCIIEXP_File"));
    fL_Delimiter->SetCaption(ids.ValueS(u"IDS_DLG_ASCIIEXP_Delim"));
    fWithFieldNames_CheckBox->SetCaption(ids.ValueS(u"IDS_DLG_ASCIIEXP_ChkbFldn"));
    fBtn_Ok->SetCaption(ids.ValueS(u"IDS_DOEXPORT_OK"));
    fBtn_Cancel->SetCaption(ids.ValueS(u"DB_IDS_CANCEL"));
    fBtn_Help->SetCaption(ids.ValueS(u"DB_IDS_HELP"));
  }
  I18N_SetSect(u"ids_QH");
}

bool TDB_DLG_AsciiExport::Execute(TDataSet* dataSet, const UnicodeString& section, const UnicodeString& defaultName) {
  if (!dataSet) return false;
  // Runs before the dialog appears, so a pending edit is posted even if the user then cancels.
  DB::PostTable(dataSet);
  DataSet = dataSet;
  Section = section.IsEmpty() ? defaultName : section;
  DefaultName = defaultName;

  BTL::CIniFileEx ini(BTL::GetUserIniPath() + kIniFile, Section);
  fE_File->SetText(ini.ReadString(u"FileName", BTL::GetExportPath() + DefaultName + u".csv"));
  fCB_Delimiter->SetText(ini.ReadString(u"Delimiter", UnicodeString(u";")));
  fWithFieldNames_CheckBox->SetChecked(ini.ReadBool(u"WithFieldNames", false));

  // Cancel and a failed export both end here, leaving the stored settings as they were.
  if (ShowModal() != mrOk) return false;
  ini.WriteString(u"FileName", fE_File->Text());
  ini.WriteString(u"Delimiter", fCB_Delimiter->Text());
  ini.WriteBool(u"WithFieldNames", fWithFieldNames_CheckBox->Checked());
  return true;
}

UnicodeString TDB_DLG_AsciiExport::Delimiter() const {
  const UnicodeString text = fCB_Delimiter->Text();
  return text == kTab ? UnicodeString(u"\t") : text;
}

void TDB_DLG_AsciiExport::DoExport() {
  BTL::CHourGlassCursorSQLWait cursor(true);
  // The guards unwind in reverse order: the cursor returns to its record first, then the controls
  // are enabled again, so bound controls do not follow the walk. This also holds when creating the
  // file throws.
  DB::CDisableControls disabled(DataSet);
  DB::CBookmarkProtector bookmark(DataSet, true);

  BTL::CFileStream file(fE_File->Text(), System::Classes::fmCreate);
  const UnicodeString delimiter = Delimiter();
  std::vector<TField*> columns;
  for (int i = 0; i < DataSet->FieldCount(); ++i) {
    TField* f = DataSet->Fields(i);
    if (f->Visible() && !DB::IsBlob(f)) columns.push_back(f);
  }

  std::u16string line;
  std::string bytes;
  // Each line is converted as a whole, and both buffers are reused from record to record. A
  // character the ANSI code page lacks is lost here; on code page 1252 an omega comes out as a
  // question mark.
  auto writeLine = [&] {
    bytes = System::CodePage::Utf16ToAnsi(line);
    bytes += "\r\n";
    file.getStream()->WriteBuffer(bytes.data(), int(bytes.size()));
  };
  auto add = [&](const UnicodeString& value, bool first) {
    if (!first) line += delimiter.str();
    DB::AppendAsciiExportValue(line, value, delimiter, first);
  };

  // A dataset without fields gets no header line, though each of its records still gives an empty
  // line.
  if (fWithFieldNames_CheckBox->Checked() && DataSet->FieldCount() > 0) {
    line.clear();
    for (size_t i = 0; i < columns.size(); ++i) add(columns[i]->DisplayLabel(), i == 0);
    writeLine();
  }
  DataSet->First();
  while (!DataSet->Eof()) {
    line.clear();
    for (size_t i = 0; i < columns.size(); ++i) add(columns[i]->Text(), i == 0);
    writeLine();
    DataSet->Next();
  }
  DataSet->First();
  Vcl::Forms::Application->MessageBox(I18N_Value(u"ids_DB", u"kIDS_DLG_AsciiExport_Exported"),
                                      Vcl::Forms::Application->Title(), int(MB_OK | MB_ICONINFORMATION));
}

void TDB_DLG_AsciiExport::fBtn_FileClick(TObject*) {
  const UnicodeString name = fE_File->Text();
  fSaveDialog->SetInitialDir(System::Sysutils::ExtractFilePath(name));
  fSaveDialog->SetFileName(System::Sysutils::ExtractFileName(name));
  if (fSaveDialog->Execute()) fE_File->SetText(fSaveDialog->FileName());
}

void TDB_DLG_AsciiExport::fBtn_OkClick(TObject*) {
  // The click has already given the form the button's own result, mrCancel. If DoExport throws,
  // the next line is skipped and that result stands.
  DoExport();
  SetModalResult(mrOk);
}

bool TDB_DLG_AsciiExport::FormHelp(int, intptr_t data, bool& callHelp) {
  // Keeps the form's default help handling from running as well, since ExecHelp shows the topic.
  callHelp = false;
  BTL::ExecHelp(this, int(data));
  return true;
}
