/*
 * Lets the user fill in missing parameters in a modal dialog backed by a SQLite work copy. Execute
 * copies the records, writes them and the choice lists into tables and shows them in a grid; a
 * record's index in fRecords is its row id and ties the two together. Values come from the editors
 * above the grid, for many rows of one kind, or from an editor laid over a clicked value cell.
 * Both ways store the value with its unit in the table and in fRecords, which reaches the caller
 * only after OK.
 */
#include "addin/dialogs/Qm_dlg_missingparameter.h"

#include "addin/Qm_i18n.h"
#include "addin/dialogs/Qm_dlgbuild.h"
#include "addin/dialogs/Qm_workcopy.h"
#include "addin/Qm_values.h"
#include "host/awu/Awe_formcreator.h"
#include "host/awu/Awu_addin.h"
#include "io/Btl_ini_language.h"
#include "platform/win/Win_keys.h"

TDLG_MissingParameter* DLG_MissingParameter = nullptr;

namespace {

AWE::GAuto_FormCreator<TDLG_MissingParameter> gDLG_MissingParameter(DLG_MissingParameter, false, false);

using Cxgrid::TcxGridDBColumn;

// A kind is a number from 0 to 8. It indexes kKindTextIds, kKindDesignTexts and kKindUnits and
// equals the item index in fcxParameterTyp, so the three tables and the combo box must keep one
// order.
constexpr int kKinds = 9;
constexpr int kKindTextIds[kKinds] = {700020153, 700020154, 700020155, 700020156, 700020157,
                                      700020158, 700020159, 700020160, 700020161};
const char16_t* const kKindDesignTexts[kKinds] = {
    u"Kabelart (Leitungsart)",
    u"Aderzahl (Leitungsart)",
    u"Querschnitt (Leitungsart)",
    u"Bemessungsstrom",
    u"Bemessungsfehlerstrom",
    u"RCD-Typ",
    u"RCD-Art (als Artbezeichnung f\u00FCr die RCD)",
    u"Charakteristik (\u00DCberstromschutzeinrichtung)",
    u"Nennstrom (\u00DCberstromschutzeinrichtung)",
};
const char16_t* const kKindUnits[kKinds] = {u"", u"", u"mm\u00B2", u"A", u"mA", u"", u"", u"", u"A"};

// These kinds switch on the key filter of fcxMaskEdit through fInputMode. Kind 0 is typed as well,
// but as free text.
bool IsNumberKind(int kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 8; }
bool IsTypedKind(int kind) { return kind == 0 || IsNumberKind(kind); }
// Together with IsTypedKind this covers 0 to 8 without overlap. Each kind here needs an entry in
// kValueLists, or its box gets no list. A kind of -1, nothing chosen, belongs to neither group.
bool IsListKind(int kind) { return kind == 3 || kind == 5 || kind == 6 || kind == 7; }

struct ValueList {
  int kind;
  const char16_t* table;
  const char16_t* column;
  int captionId;
};
const ValueList kValueLists[] = {
    {3, u"tblRCDNominalcurrent", u"ColRCDNominalcurrent", 700020217},
    {5, u"tblRCD_Type", u"ColRCD_Type", 700020214},
    {6, u"tblRCD_Kind", u"ColRCD_Kind", 700020213},
    {7, u"tblCharakteristic", u"ColCharakteristic", 700020215},
};
// Null for a kind without a list; LoadLookupList then leaves the box as it is.
const ValueList* ValueListOf(int kind) {
  for (const ValueList& v : kValueLists)
    if (v.kind == kind) return &v;
  return nullptr;
}

struct ObjectType {
  int type;
  int textId;
};
// Type 8 has no entry, so ObjectTypeText gives an empty text for it.
const ObjectType kObjectTypes[] = {{1, 300030060},  {2, 300030409},  {3, 300030401},  {4, 300030402},
                                   {5, 300030403},  {6, 300030410},  {7, 300030404},  {9, 300030408},
                                   {10, 300030411}, {11, 300030412}, {12, 300030413}, {13, 300030414}};

// Describes one grid column. The member pointer tells BuildForm where to store the created column
// and lets SetupColumns find it again; caption is the text shown until SetupColumns puts in the
// translation of textId.
struct ColumnDesign {
  TcxGridDBColumn* TDLG_MissingParameter::*member;
  const char16_t* name;
  const char16_t* field;
  const char16_t* caption;  // null: hidden
  int textId;
};
const ColumnDesign kColumns[] = {
    {&TDLG_MissingParameter::fcxViewColumn_id, u"fcxViewColumn_id", u"id", nullptr, 0},
    {&TDLG_MissingParameter::fcxViewColumn_FacilityNo, u"fcxViewColumn_FacilityNo", u"colFacilityNo",
     u"Analge (Nr.)", 700020147},
    {&TDLG_MissingParameter::fcxViewColumn_FacilityName, u"fcxViewColumn_FacilityName", u"colFacilityName",
     u"Anlage (Bezeichnung)", 700020148},
    {&TDLG_MissingParameter::fcxViewColumn_ObjectDBNo, u"fcxViewColumn_ObjectDBNo", u"colObjectDBNo", nullptr, 0},
    {&TDLG_MissingParameter::fcxViewColumn_ObjectNo, u"fcxViewColumn_ObjectNo", u"colObjectNo", u"Objekt-Nr.",
     700020149},
    {&TDLG_MissingParameter::fcxViewColumn_ObjectName, u"fcxViewColumn_ObjectName", u"colObjectName",
     u"Objekt-Bezeichnung", 700020150},
    {&TDLG_MissingParameter::fcxViewColumn_ObjectTypeStr, u"fcxViewColumn_ObjectTypeStr", u"colObjectTypeStr",
     u"Objekt-Typ", 700020151},
    {&TDLG_MissingParameter::fcxViewColumn_ParameterType, u"fcxViewColumn_ParameterType", u"colParameterType",
     nullptr, 0},
    {&TDLG_MissingParameter::fcxViewColumn_Parameter, u"fcxViewColumn_Parameter", u"colParameter",
     u"Fehlender Parameter", 700020152},
    {&TDLG_MissingParameter::fcxViewColumn_Value, u"fcxViewColumn_Value", u"colValue", u"Parameter ausw\u00E4hlen",
     300030418},
};
// Fields without a column of their own that stay hidden.
const char16_t* const kHiddenFields[] = {u"id", u"colObjectDBNo", u"colObjectType", u"colParameterType"};

constexpr int kIdsCountRecords = 700020162;
constexpr int kIdsMissingValuesLeft = 700020163;
constexpr int kMinClientWidth = 845;

using QUORV_M::Dlg::T;
using QUORV_M::Dlg::Make;

void Warn(const UnicodeString& text) { MessageDlg(text, mtWarning, TMsgDlgButtons() << mbOK, 0); }

System::AnsiString Ansi(const UnicodeString& text) { return System::AnsiString(text); }

// Stops the progress form however the fill ends.
class CProgressStop {
 public:
  // The form is borrowed, not owned, and null is allowed for a fill without progress display.
  explicit CProgressStop(TDLG_PROGRESSBAR* progress) : fProgress(progress) {}
  ~CProgressStop() {
    if (fProgress) fProgress->Stop();
  }
  CProgressStop(const CProgressStop&) = delete;
  CProgressStop& operator=(const CProgressStop&) = delete;

 private:
  TDLG_PROGRESSBAR* fProgress;
};

}  // namespace

// BuildForm has to come first: it creates cxLocalizer and the controls that SetTexts fills. The
// localizer starts with 1031, the Windows number for German, and changes to 1033, US English, when
// the language setting contains "en_GB". Without a current add-in the file name has no path.
TDLG_MissingParameter::TDLG_MissingParameter(TComponent* owner) : TForm(owner) {
  BuildForm();
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  cxLocalizer->SetFileName((addIn ? addIn->GetDataPath(true) : UnicodeString()) + u"CXLOCALIZATION.ini");
  cxLocalizer->SetLocale(1031);
  cxLocalizer->SetActive(true);
  if (BTL::ReadLanguage(UnicodeString()).Pos(u"en_GB") > 0) cxLocalizer->SetLocale(1033);
  SetTexts();
}

TDLG_MissingParameter::~TDLG_MissingParameter() = default;

// Creates everything in code in the order of dependence: connection, queries, data sources, then
// the controls bound to them. The German captions are design texts; SetTexts later replaces those
// it has a translation for.
void TDLG_MissingParameter::BuildForm() {
  QUORV_M::Dlg::SetUpDialog(this, u"DLG_MissingParameter", bsSingle, TBorderIcons() << biSystemMenu, 934, 489);
  SetCaption(u"Fehlende Parameter");
  SetOnResize(TNotifyEvent(this, &TDLG_MissingParameter::FormResize));

  // Data.
  SQLiteUniProvider = new Uni::TSQLiteUniProvider(this);
  SQLiteUniProvider->SetName(u"SQLiteUniProvider");
  UniConnection = new Uni::TUniConnection(this);
  UniConnection->SetName(u"UniConnection");
  UniConnection->SetProviderName(u"SQLite");
  // Changes stay in an open transaction until the connection closes, and CommitOnDisconnect then
  // writes them.
  UniConnection->SetAutoCommit(false);
  UniConnection->SetCommitOnDisconnect(true);
  auto query = [&](Uni::TUniQuery*& q, const char16_t* name) {
    q = new Uni::TUniQuery(this);
    q->SetName(name);
    q->SetConnection(UniConnection);
  };
  // Three queries on one connection, so that running a statement in UniQueryTemp or loading a list
  // in UniQueryComboBox does not replace the result the grid shows.
  query(UniQueryGrid, u"UniQueryGrid");
  UniQueryGrid->SQL()->Add(u"select * from tblRecordTable");
  query(UniQueryTemp, u"UniQueryTemp");
  query(UniQueryComboBox, u"UniQueryComboBox");
  auto source = [&](Data::Db::TDataSource*& s, const char16_t* name, Data::Db::TDataSet* dataSet) {
    s = new Data::Db::TDataSource(this);
    s->SetName(name);
    s->SetDataSet(dataSet);
  };
  source(DataSourceGrid, u"DataSourceGrid", UniQueryGrid);
  DataSourceGrid->SetAutoEdit(false);
  source(DataSourceTemp, u"DataSourceTemp", UniQueryTemp);
  source(DataSourceComboBox, u"DataSourceComboBox", UniQueryComboBox);
  cxLocalizer = new Cxlocalizer::TcxLocalizer(this);
  cxLocalizer->SetName(u"cxLocalizer");

  // Top, on the form itself: navigator, record count, the kind choice and the value editors.
  cxDBNavigator = Make<Cxdbnavigator::TcxDBNavigator>(this, this, u"cxDBNavigator", 8, 8, 150, 25);
  cxDBNavigator->SetDataSource(DataSourceGrid);
  QUORV_M::SetupWorkCopyNavigator(cxDBNavigator);
  cxDBNavigator->SetCaption(u"");
  fBtn_CountRecords = Make<TSpeedButton>(this, this, u"fBtn_CountRecords", 164, 8, 25, 25);
  fBtn_CountRecords->SetCaption(u"#");
  fBtn_CountRecords->SetHint(u"Datens\u00E4tze z\u00E4hlen...");
  fBtn_CountRecords->SetShowHint(true);
  fBtn_CountRecords->SetOnClick(TNotifyEvent(this, &TDLG_MissingParameter::fBtn_CountRecordsClick));

  fGB_Choice = Make<TGroupBox>(this, this, u"fGB_Choice", 8, 38, 322, 54);
  fGB_Choice->SetCaption(u"Alle Parameter des selben Typs \u00E4ndern");
  fCB_AllDta = Make<TCheckBox>(this, fGB_Choice, u"fCB_AllDta", 10, 22, 115, 17);
  fCB_AllDta->SetCaption(u"F\u00FCr alle Daten");
  fCB_AllDta->SetOnClick(TNotifyEvent(this, &TDLG_MissingParameter::fCB_AllDtaClick));
  fCB_Onlyselcted = Make<TCheckBox>(this, fGB_Choice, u"fCB_Onlyselcted", 130, 22, 186, 17);
  fCB_Onlyselcted->SetCaption(u"Nur f\u00FCr markierten Daten");
  fCB_Onlyselcted->SetOnClick(TNotifyEvent(this, &TDLG_MissingParameter::fCB_OnlyselctedClick));

  fL_Parameter = Make<TLabel>(this, this, u"fL_Parameter", 340, 44, 120, 13);
  fL_Parameter->SetCaption(u"Parameter ausw\u00E4hlen");
  fL_Parameter->Font()->SetStyle(TFontStyles() << fsBold);
  fcxParameterTyp = Make<Cxcombobox::TcxComboBox>(this, this, u"fcxParameterTyp", 340, 62, 270, 21);
  fcxParameterTyp->Properties()->SetDropDownListStyle(Cxcombobox::lsFixedList);
  fcxParameterTyp->Properties()->SetDropDownRows(kKinds);
  for (const char16_t* text : kKindDesignTexts) fcxParameterTyp->Properties()->Items()->Add(text);
  fcxParameterTyp->Properties()->SetOnChange(
      TNotifyEvent(this, &TDLG_MissingParameter::fcxParameterTypPropertiesChange));

  fL_Eingabe = Make<TLabel>(this, this, u"fL_Eingabe", 622, 44, 60, 13);
  fL_Eingabe->SetCaption(u"Eingabe");
  fL_Eingabe->Font()->SetStyle(TFontStyles() << fsBold);
  // Shares its place with fcxLookupComboBox; the kind decides which of the two is visible. At the
  // start the mask edit is hidden and the lookup box, still empty, is shown.
  fcxMaskEdit = Make<Cxmaskedit::TcxMaskEdit>(this, this, u"fcxMaskEdit", 622, 62, 260, 21);
  fcxMaskEdit->SetVisible(false);
  fcxMaskEdit->SetOnKeyUp(TKeyEvent(this, &TDLG_MissingParameter::fcxMaskEditKeyUp));
  fcxMaskEdit->SetOnKeyPress(Vcl::Controls::TKeyPressEvent(this, &TDLG_MissingParameter::fcxMaskEditKeyPress));
  // Entering the editor runs the same code as the button, so a text already there is applied
  // again. The empty check in fsp_refreshDataClick makes entering a blank editor do nothing.
  fcxMaskEdit->SetOnEnter(TNotifyEvent(this, &TDLG_MissingParameter::fsp_refreshDataClick));
  fcxLookupComboBox = Make<Cxdblookupcombobox::TcxLookupComboBox>(this, this, u"fcxLookupComboBox", 622, 62, 260, 21);
  fcxLookupComboBox->SetText(UnicodeString());
  fcxLookupComboBox->Properties()->SetDropDownSizeable(true);
  fcxLookupComboBox->Properties()->SetDropDownWidth(550);
  fcxLookupComboBox->Properties()->SetOnPopup(
      TNotifyEvent(this, &TDLG_MissingParameter::fcxLookupComboBoxPropertiesPopup));
  fcxLookupComboBox->SetOnEnter(TNotifyEvent(this, &TDLG_MissingParameter::fsp_refreshDataClick));
  fsp_refreshData = Make<TSpeedButton>(this, this, u"fsp_refreshData", 888, 60, 25, 25);
  fsp_refreshData->SetCaption(u"\u2713");
  fsp_refreshData->SetEnabled(false);
  fsp_refreshData->SetOnClick(TNotifyEvent(this, &TDLG_MissingParameter::fsp_refreshDataClick));

  // Bottom: OK and Cancel.
  fP_Bottom = Make<TPanel>(this, this, u"fP_Bottom", 0, 448, 934, 41);
  fP_Bottom->SetAlign(alBottom);
  fP_Bottom->SetBevelOuter(Vcl::Extctrls::bvNone);
  fP_Bottom->SetCaption(u"");
  const TAnchors right = TAnchors() << akTop << akRight;
  fB_Ok = Make<TButton>(this, fP_Bottom, u"fB_Ok", 768, 8, 75, 25);
  fB_Ok->SetCaption(u"Ok");
  fB_Ok->SetAnchors(right);
  fB_Ok->SetOnClick(TNotifyEvent(this, &TDLG_MissingParameter::fB_OkClick));
  fB_Cancel = Make<TButton>(this, fP_Bottom, u"fB_Cancel", 851, 8, 75, 25);
  fB_Cancel->SetCaption(u"Abbrechen");
  fB_Cancel->SetAnchors(right);
  fB_Cancel->SetCancel(true);
  fB_Cancel->SetModalResult(mrCancel);

  // The grid.
  const QUORV_M::CWorkCopyGrid grid = QUORV_M::MakeWorkCopyGrid(this, DataSourceGrid, 97, 934, 351);
  cxStyle_Header = grid.headerStyle;
  fcxGrid = grid.grid;
  fcxGridDBDBTableView = grid.view;
  // Needed by the choice for marked rows, which walks all selected records.
  fcxGridDBDBTableView->OptionsSelection()->SetMultiSelect(true);
  fcxGridDBDBTableView->SetOnCellClick(
      Cxgrid::TcxGridCellClickEvent(this, &TDLG_MissingParameter::fcxGridDBDBTableViewCellClick));
  for (const ColumnDesign& c : kColumns) {
    TcxGridDBColumn* column = fcxGridDBDBTableView->CreateColumn();
    column->SetName(c.name);
    column->DataBinding()->SetFieldName(c.field);
    if (c.caption)
      column->SetCaption(c.caption);
    else
      column->SetVisible(false);
    this->*c.member = column;
  }
  fcxGridLevel = fcxGrid->Levels()->Add();
  fcxGridLevel->SetName(u"fcxGridLevel");
  fcxGridLevel->SetGridView(fcxGridDBDBTableView);

  // The editors placed over a value cell (on the form, above the grid).
  fcxMaskEditGrid = Make<Cxmaskedit::TcxMaskEdit>(this, this, u"fcxMaskEditGrid", 0, 0, 120, 21);
  fcxMaskEditGrid->SetVisible(false);
  fcxMaskEditGrid->Properties()->SetOnChange(
      TNotifyEvent(this, &TDLG_MissingParameter::fcxMaskEditPropertiesChange));
  fcxLookupComboBox_Temp =
      Make<Cxdblookupcombobox::TcxLookupComboBox>(this, this, u"fcxLookupComboBox_Temp", 0, 0, 120, 21);
  fcxLookupComboBox_Temp->SetText(UnicodeString());
  fcxLookupComboBox_Temp->SetVisible(false);
  // Closing the list and a changed value lead to the same handler. Both can come for one choice;
  // the second then stores the same text again.
  fcxLookupComboBox_Temp->Properties()->SetOnCloseUp(
      TNotifyEvent(this, &TDLG_MissingParameter::cxLookupComboBoxPropertiesChange));
  fcxLookupComboBox_Temp->Properties()->SetOnEditValueChanged(
      TNotifyEvent(this, &TDLG_MissingParameter::cxLookupComboBoxPropertiesChange));
  fcxLookupComboBox_Temp->Properties()->SetOnPopup(
      TNotifyEvent(this, &TDLG_MissingParameter::fcxLookupComboBox_TempPropertiesPopup));
}

void TDLG_MissingParameter::SetTexts() {
  SetCaption(T(700020152));
  fGB_Choice->SetCaption(T(300030415));
  fCB_AllDta->SetCaption(T(300030416));
  fCB_Onlyselcted->SetCaption(T(300030417));
  fL_Parameter->SetCaption(T(300030418));
  fL_Eingabe->SetCaption(T(300030419));
  fB_Ok->SetCaption(T(300030125));
  fB_Cancel->SetCaption(T(300030115));
  // The design texts go first. The new ones are added in the order of the kinds, because the item
  // index is used as the kind.
  fcxParameterTyp->Properties()->Items()->Clear();
  for (int id : kKindTextIds) fcxParameterTyp->Properties()->Items()->Add(T(id));
}

UnicodeString TDLG_MissingParameter::ParameterKindText(int kind) {
  return kind >= 0 && kind < kKinds ? T(kKindTextIds[kind]) : UnicodeString();
}

UnicodeString TDLG_MissingParameter::ObjectTypeText(int type) {
  for (const ObjectType& o : kObjectTypes)
    if (o.type == type) return T(o.textId);
  return UnicodeString();
}

// The unit is added only when it does not occur in the value yet, so applying a stored value again
// does not double it. Kind 2: "1,5" becomes "1.5" and then "1.5mm²". Kind 4: "30" becomes "30mA",
// and "30mA" stays. The comma is changed for kind 2 only, and only the first one. A kind outside 0
// to 8 gets no unit.
UnicodeString TDLG_MissingParameter::ValueWithUnit(int kind, const UnicodeString& value) {
  UnicodeString result = value;
  if (kind == 2) result = QUORV_M::ReplaceFirst(result, u",", u".");
  const UnicodeString unit = kind >= 0 && kind < kKinds ? UnicodeString(kKindUnits[kind]) : UnicodeString();
  if (!unit.IsEmpty() && result.Pos(unit) == 0) result += unit;
  return result;
}

// Replaces the statement of the query. Parameters belong to the new text, so they have to be set
// after this call and before Execute.
void TDLG_MissingParameter::Prepare(Uni::TUniQuery* query, const UnicodeString& sql) {
  query->SQL()->Clear();
  query->SQL()->Add(sql);
}

// Works on fRecords, a copy, and assigns it to records only after OK; after Cancel the caller's
// records are untouched. It also returns false, without showing the dialog, when OpenWorkCopy
// does. An exception while opening or filling does not keep the dialog from appearing. The upper
// editors start disabled until a choice and a kind are picked.
bool TDLG_MissingParameter::Execute(TDLG_PROGRESSBAR* progress, CRecords& records, CMap rcdKinds, CMap rcdTypes,
                                    CMap characteristics, CMap /*equipKinds*/) {
  fcxParameterTyp->SetEnabled(false);
  fcxMaskEdit->SetEnabled(false);
  fcxLookupComboBox->SetEnabled(false);
  fRecords = records;
  fInputMode = 0;
  try {
    if (!QUORV_M::OpenWorkCopy(UniConnection)) return false;
    // Tables first, then the grid query, then the columns: the grid shows the rows present when
    // its query runs, and SetupColumns looks up fields that the open query provides.
    FillLookupTables(rcdKinds, rcdTypes, characteristics);
    FillRecordTable(progress);
    UniQueryGrid->Execute();
    SetupColumns();
  } catch (...) {
    // The dialog shows what the grid can show.
  }
  if (ShowModal() != mrOk) return false;
  records = fRecords;
  return true;
}

// Writes one row per map key, numbered from 1 in each table; the mapped values are not used. An
// error ends the list it occurs in with a message, and the next list is still filled. The list of
// kind 3, tblRCDNominalcurrent, is not written here.
void TDLG_MissingParameter::FillLookupTables(const CMap& rcdKinds, const CMap& rcdTypes,
                                             const CMap& characteristics) {
  struct Fill {
    const CMap& entries;
    const char16_t* table;
    const char16_t* column;
    bool ansi;
  };
  const Fill fills[] = {{characteristics, u"tblCharakteristic", u"ColCharakteristic", false},
                        {rcdKinds, u"tblRCD_Kind", u"ColRCD_Kind", true},
                        {rcdTypes, u"tblRCD_Type", u"ColRCD_Type", true}};
  for (const Fill& fill : fills) {
    try {
      int key = 1;
      for (const auto& entry : fill.entries) {
        UnicodeString text = entry.first;
        // Turns the markup forms back into characters: "&lt;5" is stored as "<5".
        if (!fill.ansi) text = QUORV_M::ReplaceAll(QUORV_M::ReplaceAll(text, u"&lt;", u"<"), u"&gt;", u">");
        Prepare(UniQueryTemp, UnicodeString(u"insert into ") + fill.table + u" (k_ID, " + fill.column +
                                  u") values (:k_ID, :text)");
        UniQueryTemp->ParamByName(u"k_ID")->SetAsInteger(key++);
        if (fill.ansi)
          UniQueryTemp->ParamByName(u"text")->SetAsAnsiString(Ansi(text));
        else
          UniQueryTemp->ParamByName(u"text")->SetAsString(text);
        UniQueryTemp->Execute();
      }
    } catch (const Exception& e) {
      Warn(e.Message);
    }
  }
}

// Inserts one row per record, still without a value. An error ends the loop with a message, so the
// records after it get no row.
void TDLG_MissingParameter::FillRecordTable(TDLG_PROGRESSBAR* progress) {
  CProgressStop stop(progress);
  if (progress) {
    progress->PrepareMissingParameters(int(fRecords.size()));
    progress->Start();
  }
  try {
    for (size_t i = 0; i < fRecords.size(); ++i) {
      const QUORV_M::CMissingParameter& r = fRecords[i];
      Prepare(UniQueryTemp,
              u"insert into tblRecordTable (id, colFacilityNo, colFacilityName, colObjectDBNo, colObjectNo, "
              u"colObjectName, colObjectTypeStr, colObjectType, colParameterType, colParameter) values (:id, "
              u":colFacilityNo, :colFacilityName, :colObjectDBNo, :colObjectNo, :colObjectName, :colObjectTypeStr, "
              u":colObjectType, :colParameterType, :colParameter)");
      // The position in fRecords becomes the row id. ApplyValue and the update for all rows use it
      // to find the record again, so fRecords must not be reordered or shortened while the dialog
      // is open.
      UniQueryTemp->ParamByName(u"id")->SetAsAnsiString(Ansi(IntToStr(int(i))));
      UniQueryTemp->ParamByName(u"colFacilityNo")->SetAsAnsiString(Ansi(r.FacilityNo));
      UniQueryTemp->ParamByName(u"colFacilityName")->SetAsAnsiString(Ansi(r.FacilityName));
      UniQueryTemp->ParamByName(u"colObjectDBNo")->SetAsAnsiString(Ansi(r.ObjectDBNo));
      UniQueryTemp->ParamByName(u"colObjectNo")->SetAsAnsiString(Ansi(r.ObjectNo));
      UniQueryTemp->ParamByName(u"colObjectName")->SetAsAnsiString(Ansi(r.ObjectName));
      UniQueryTemp->ParamByName(u"colObjectTypeStr")->SetAsAnsiString(Ansi(ObjectTypeText(r.ObjectType)));
      UniQueryTemp->ParamByName(u"colObjectType")->SetAsInteger(r.ObjectType);
      UniQueryTemp->ParamByName(u"colParameterType")->SetAsInteger(r.ParameterType);
      UniQueryTemp->ParamByName(u"colParameter")->SetAsAnsiString(Ansi(ParameterKindText(r.ParameterType)));
      UniQueryTemp->Execute();
      if (progress) progress->Step();
    }
  } catch (const Exception& e) {
    // Progress ends before the message waits for the user; the guard calls Stop once more on
    // leaving.
    if (progress) progress->Stop();
    Warn(e.Message);
  }
}

// Needs the open grid query, since both loops skip a name that the query has no field for.
// Translated captions are set on the field and on the column.
void TDLG_MissingParameter::SetupColumns() {
  for (const char16_t* name : kHiddenFields)
    if (TcxGridDBColumn* column = fcxGridDBDBTableView->GetColumnByFieldName(name))
      if (UniQueryGrid->FindField(name)) column->SetVisible(false);
  for (const ColumnDesign& c : kColumns) {
    if (!c.caption) continue;
    Data::Db::TField* field = UniQueryGrid->FindField(c.field);
    if (!field) continue;
    field->SetDisplayLabel(T(c.textId));
    TcxGridDBColumn* column = this->*c.member;
    column->SetVisible(true);
    column->SetCaption(T(c.textId));
  }
}

// Writes one value to the table and to fRecords. The record is changed last, so a failing
// statement leaves it as it was. Refresh reloads the grid, so row positions read before the call
// should not be used after it; ids stay valid.
void TDLG_MissingParameter::ApplyValue(int kind, int id, const UnicodeString& value) {
  const UnicodeString stored = ValueWithUnit(kind, value);
  Prepare(UniQueryTemp, u"update tblRecordTable set colValue = :colValue where id = :id");
  UniQueryTemp->ParamByName(u"colValue")->SetAsString(stored);
  UniQueryTemp->ParamByName(u"id")->SetAsInteger(id);
  UniQueryTemp->Execute();
  UniQueryGrid->Refresh();
  fcxGrid->Repaint();
  if (id >= 0 && size_t(id) < fRecords.size()) fRecords[size_t(id)].Value = stored;
}

// Applies the value in the upper editor to many rows. It runs from the button, from Enter and on
// entering either editor, and returns at once while the visible editor is empty. With marked rows
// chosen, only the selected rows of the chosen kind change; otherwise, with all data chosen, each
// row of that kind does.
void TDLG_MissingParameter::fsp_refreshDataClick(TObject*) {
  if (fcxMaskEdit->Visible() && fcxMaskEdit->Text().IsEmpty()) return;
  if (fcxLookupComboBox->Visible() && fcxLookupComboBox->Text().IsEmpty()) return;
  fcxMaskEditGrid->SetVisible(false);
  fcxLookupComboBox_Temp->SetVisible(false);
  UnicodeString value;
  if (fcxMaskEdit->Visible())
    value = Trim(fcxMaskEdit->Text());
  else if (fcxLookupComboBox->Visible())
    value = fcxLookupComboBox->Text();
  const int kind = fcxParameterTyp->ItemIndex();
  if (fCB_Onlyselcted->Checked()) {
    // The rows first: every apply reloads the grid.
    Cxgrid::TcxGridDBDataController* data = fcxGridDBDBTableView->DataController();
    std::vector<int> ids;
    for (int i = 0; i < data->GetSelectedCount(); ++i) {
      const int record = data->GetSelectedRecordIndex(i);
      const Variant rowKind = data->GetRecordValue(record, u"colParameterType");
      // A mixed selection is allowed: with kind 4 chosen, a selected row of kind 5 is left out.
      if (!rowKind.IsNull() && int(rowKind) == kind) ids.push_back(int(data->GetRecordValue(record, u"id")));
    }
    for (int id : ids) ApplyValue(kind, id, value);
  } else if (fCB_AllDta->Checked()) {
    const UnicodeString stored = ValueWithUnit(kind, value);
    Prepare(UniQueryTemp, u"update tblRecordTable set colValue = :colValue where colParameterType = " + IntToStr(kind));
    UniQueryTemp->ParamByName(u"colValue")->SetAsString(stored);
    UniQueryTemp->Execute();
    // The single update does not tell which rows it reached, so the table is read again to bring
    // the records of that kind in line.
    Prepare(UniQueryTemp, u"select * from tblRecordTable");
    UniQueryTemp->Execute();
    for (UniQueryTemp->First(); !UniQueryTemp->Eof(); UniQueryTemp->Next()) {
      if (UniQueryTemp->FieldByName(u"colParameterType")->AsInteger() != kind) continue;
      const int id = UniQueryTemp->FieldByName(u"id")->AsInteger();
      if (id >= 0 && size_t(id) < fRecords.size()) fRecords[size_t(id)].Value = stored;
    }
    UniQueryTemp->Close();
  }
  UniQueryGrid->Refresh();
  fcxGrid->Repaint();
}

// Kinds 0, 1, 2, 4 and 8 show the mask edit; 3, 5, 6 and 7 show the lookup box with its list. The
// typed text is cleared, so a number entered for one kind is not applied to another. Without a
// choice (-1) visibility stays as it is.
void TDLG_MissingParameter::fcxParameterTypPropertiesChange(TObject*) {
  fInputMode = 0;
  fcxMaskEdit->SetText(UnicodeString());
  const int kind = fcxParameterTyp->ItemIndex();
  if (IsTypedKind(kind)) {
    fcxLookupComboBox->SetVisible(false);
    fcxMaskEdit->SetEnabled(true);
    fcxMaskEdit->SetVisible(true);
    if (IsNumberKind(kind)) fInputMode = 2;
  } else if (IsListKind(kind)) {
    fcxMaskEdit->SetVisible(false);
    fcxLookupComboBox->SetVisible(true);
    fcxLookupComboBox->SetEnabled(true);
  }
  if (fcxLookupComboBox->Visible()) {
    LoadLookupList(fcxLookupComboBox, fcxLookupComboBox->Text(), kind);
    fcxLookupComboBox->Repaint();
  }
  if (fcxLookupComboBox->Enabled() || fcxMaskEdit->Enabled()) fsp_refreshData->SetEnabled(true);
}

// The kind can be chosen only while one of the two boxes is ticked. The editors are not enabled
// here, because which one is needed depends on the kind; fcxParameterTypPropertiesChange does
// that.
void TDLG_MissingParameter::UpdateEditorStates() {
  if (fCB_AllDta->Checked() || fCB_Onlyselcted->Checked()) {
    fcxParameterTyp->SetEnabled(true);
  } else {
    fcxParameterTyp->SetItemIndex(-1);
    fcxParameterTyp->SetText(UnicodeString());
    fcxParameterTyp->SetEnabled(false);
    fcxMaskEdit->SetEnabled(false);
    fcxLookupComboBox->SetEnabled(false);
    fsp_refreshData->SetEnabled(false);
  }
  if (fcxLookupComboBox->Enabled() || fcxMaskEdit->Enabled()) fsp_refreshData->SetEnabled(true);
}

// Ticking one box clears the other, and clearing it ticks the other. If SetChecked raises the
// other handler, that one finds the states already opposite and changes nothing.
void TDLG_MissingParameter::fCB_AllDtaClick(TObject*) {
  fCB_Onlyselcted->SetChecked(!fCB_AllDta->Checked());
  UpdateEditorStates();
}

void TDLG_MissingParameter::fCB_OnlyselctedClick(TObject*) {
  fCB_AllDta->SetChecked(!fCB_Onlyselcted->Checked());
  UpdateEditorStates();
}

// True only with exactly one selected row whose kind and id are both set; otherwise kind and id
// keep the caller's values.
bool TDLG_MissingParameter::SelectedRow(int& kind, int& id) {
  Cxgrid::TcxGridDBDataController* data = fcxGridDBDBTableView->DataController();
  if (data->GetSelectedCount() != 1) return false;
  const int record = data->GetSelectedRecordIndex(0);
  const Variant k = data->GetRecordValue(record, u"colParameterType");
  const Variant i = data->GetRecordValue(record, u"id");
  if (k.IsNull() || i.IsNull()) return false;
  kind = int(k);
  id = int(i);
  return true;
}

void TDLG_MissingParameter::fcxGridDBDBTableViewCellClick(Cxgrid::TcxCustomGridTableView*,
                                                          Cxgrid::TcxGridTableDataCellViewInfo* ACellViewInfo,
                                                          TMouseButton, TShiftState, bool&) {
  // The cell first: hiding an editor may reload the grid.
  const bool valueCell = ACellViewInfo && ACellViewInfo->Item() == fcxViewColumn_Value;
  const Variant value = valueCell ? ACellViewInfo->Value() : Variant::Null();
  System::Types::TRect cell = valueCell ? ACellViewInfo->Bounds() : System::Types::TRect();
  fcxLookupComboBox_Temp->SetVisible(false);
  fcxMaskEditGrid->SetVisible(false);
  int kind = -1, id = -1;
  if (!valueCell || !SelectedRow(kind, id)) return;
  // The bounds are relative to the grid, the editors to the form: with the grid's top at 97, a
  // cell at 40 needs an editor at 137.
  cell.Offset(fcxGrid->Left(), fcxGrid->Top());
  if (IsTypedKind(kind))
    ShowGridEdit(cell, value);
  else if (IsListKind(kind))
    ShowGridLookup(cell, value, kind);
}

// The order matters: the text is set while the editor is hidden, so its change handler ignores it.
// If the editor were shown first, the refill would be taken for input and written to the row.
void TDLG_MissingParameter::ShowGridEdit(const System::Types::TRect& cell, const Variant& value) {
  fcxMaskEditGrid->SetText(UnicodeString());
  fcxMaskEditGrid->SetBounds(cell.Left, cell.Top, cell.Width(), cell.Height());
  if (!value.IsNull() && !value.ToUnicodeString().IsEmpty()) fcxMaskEditGrid->SetText(value.ToUnicodeString());
  fcxMaskEditGrid->SetVisible(true);
  fcxMaskEditGrid->BringToFront();
}

void TDLG_MissingParameter::ShowGridLookup(const System::Types::TRect& cell, const Variant& value, int kind) {
  fcxLookupComboBox_Temp->SetBounds(cell.Left, cell.Top, cell.Width(), cell.Height());
  LoadLookupList(fcxLookupComboBox_Temp, value.IsNull() ? UnicodeString() : value.ToUnicodeString(), kind);
  fcxLookupComboBox_Temp->SetVisible(true);
  fcxLookupComboBox_Temp->BringToFront();
}

// Both lookup boxes read from the one UniQueryComboBox, so a box's list holds only until the other
// loads its own; the popup handlers therefore call this again. Columns are cleared first, or each
// call would add another. An empty text leaves the box's text alone.
void TDLG_MissingParameter::LoadLookupList(Cxdblookupcombobox::TcxLookupComboBox* box, const UnicodeString& text,
                                           int kind) {
  const ValueList* list = ValueListOf(kind);
  if (!list) return;
  Prepare(UniQueryComboBox, UnicodeString(u"select * from ") + list->table);
  UniQueryComboBox->Execute();
  box->Properties()->ListColumns()->Clear();
  box->Properties()->SetListSource(DataSourceComboBox);
  box->Properties()->SetKeyFieldNames(u"k_ID");
  Cxdblookupcombobox::TcxLookupDBGridColumn* column = box->Properties()->ListColumns()->Add();
  column->SetCaption(T(list->captionId));
  column->SetFieldName(list->column);
  if (!text.IsEmpty()) box->SetText(text);
  box->SetVisible(true);
}

// Empty text is ignored, so clearing an in-grid editor leaves the stored value in place. The kind
// comes from the row, not from fcxParameterTyp.
void TDLG_MissingParameter::ApplyToSelectedRow(const UnicodeString& text) {
  int kind = -1, id = -1;
  if (text.IsEmpty() || !SelectedRow(kind, id)) return;
  ApplyValue(kind, id, text);
}

// A hidden in-grid editor applies nothing: it was hidden because another cell was clicked.
void TDLG_MissingParameter::fcxMaskEditPropertiesChange(TObject*) {
  // Runs on each change of the text: typing 30 in a row of kind 4 stores "3mA" first and then
  // "30mA".
  if (fcxMaskEditGrid->Visible()) ApplyToSelectedRow(fcxMaskEditGrid->Text());
}

void TDLG_MissingParameter::cxLookupComboBoxPropertiesChange(TObject*) {
  if (fcxLookupComboBox_Temp->Visible()) ApplyToSelectedRow(fcxLookupComboBox_Temp->Text());
}

void TDLG_MissingParameter::fcxLookupComboBoxPropertiesPopup(TObject*) {
  LoadLookupList(fcxLookupComboBox, fcxLookupComboBox->Text(), fcxParameterTyp->ItemIndex());
}

void TDLG_MissingParameter::fcxLookupComboBox_TempPropertiesPopup(TObject*) {
  int kind = -1, id = -1;
  if (SelectedRow(kind, id)) LoadLookupList(fcxLookupComboBox_Temp, fcxLookupComboBox_Temp->Text(), kind);
}

void TDLG_MissingParameter::fcxMaskEditKeyUp(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_RETURN) fsp_refreshDataClick(fcxMaskEdit);
}

// With fInputMode 2, digits pass, and so does one comma or point, but not into an empty editor.
// "2,5" can be typed; a second mark after it is refused. 8 is the backspace, which passes in both
// modes, and setting Key to 0 drops the character.
void TDLG_MissingParameter::fcxMaskEditKeyPress(TObject*, WideChar& Key) {
  if (Key == 8 || fInputMode == 0) return;
  if (Key >= u'0' && Key <= u'9') return;
  const UnicodeString text = fcxMaskEdit->Text();
  if ((Key == u',' || Key == u'.') && !text.IsEmpty() && text.Pos(u",") == 0 && text.Pos(u".") == 0) return;
  Key = 0;
}

// Looks for rows whose value is null or empty. With none left, or after Yes, the dialog closes
// with mrOk; No keeps it open for further input.
void TDLG_MissingParameter::fB_OkClick(TObject*) {
  Prepare(UniQueryTemp, u"select colValue, colParameter from tblRecordTable where colValue is null or colValue = ''");
  UniQueryTemp->Execute();
  const bool complete = UniQueryTemp->RecordCount() == 0;
  UniQueryTemp->Close();
  if (complete ||
      MessageDlg(T(kIdsMissingValuesLeft), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) == mrYes)
    SetModalResult(mrOk);
}

void TDLG_MissingParameter::fBtn_CountRecordsClick(TObject*) {
  const int count = DataSourceGrid->DataSet() ? DataSourceGrid->DataSet()->RecordCount() : 0;
  MessageDlg(T(kIdsCountRecords) + IntToStr(count), mtCustom, TMsgDlgButtons() << mbOK, 0);
}

// Only F1 is handled, and without a current add-in it does nothing.
void TDLG_MissingParameter::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key != VK_F1) return;
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) addIn->ShowHelp(0);
}

// Setting the width can raise another resize; that second call finds the minimum reached and ends
// the chain.
void TDLG_MissingParameter::FormResize(TObject*) {
  if (ClientWidth() < kMinClientWidth) SetClientWidth(kMinClientWidth);
}
