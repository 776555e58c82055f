/*
 * Holds the holiday tables in client datasets and exchanges them with BCL_DB.ini and with callers
 * that work on CHolidayMap. The constructor defines the fields, fills the two lookup tables and
 * then loads the three holiday tables; SaveTables writes those three back. The getters and setters
 * convert between rows and maps keyed by date, working on the same live datasets that data-aware
 * controls may display. Setters change memory only, so SaveTables has to follow for the file to
 * change.
 */
#include "calendar/Bcl_dm_holidays.h"

#include "db/datasets/Db_fieldclasses.h"
#include "io/Btl_ini_inifileex.h"
#include "platform/textrepo/TextRepo.h"
#include "system/Btl_pathnames.h"

namespace BCL {

TDM_Holidays* DM_Holidays = nullptr;
BTL::GAuto_FormCreator<TDM_Holidays> gDM_Holidays(DM_Holidays, false, false);

namespace {

using Data::Db::TDataSet;
using Data::Db::TField;
using Data::Db::TFieldType;

const char16_t* const kCalcSection = u"CalculatedHolidays";
const char16_t* const kFixedSection = u"FixedHolidays";
const char16_t* const kPrivateSection = u"PrivateHolidays";
const char16_t* const kYesNoSection = u"LU_YesNo";
const char16_t* const kCategorySection = u"LU_Category";

// Stored in K_Active and used as K_ID in the yes/no lookup. Existing files contain these numbers,
// so changing them would alter the meaning of saved rows.
constexpr int kYes = 1;
constexpr int kNo = 2;

// Returns an empty text without a repository, so the module can be constructed in that case too.
UnicodeString Text(const char16_t* key) { return _g_IDS ? _g_IDS->ValueS(u"ids_BCL", key) : UnicodeString(); }

DB::TDB_ClientDataSet* NewDataSet(TComponent* owner, const UnicodeString& name) {
  auto* ds = new DB::TDB_ClientDataSet(owner);
  ds->SetName(name);
  return ds;
}

// The one flag that varies is false for integer fields, which in these tables are exactly the K_
// key columns.
TField* Add(DB::TDB_ClientDataSet* ds, const UnicodeString& name, TFieldType type, int size = 0) {
  TField* field = DB::CreateField(ds, name, type, size, false, type != Data::Db::ftInteger, false);
  return field;
}

void AddLookupFields(DB::TDB_ClientDataSet* ds) {
  Add(ds, u"K_ID", Data::Db::ftInteger);
  Add(ds, u"F_Dsgn", Data::Db::ftString, 100);
}

// The order of the stored fields is also their order in a saved record. LU_Active and LU_Category
// hold no data of their own: they show F_Dsgn of the lookup row whose K_ID equals K_Active or
// K_Category, so K_Active 1 appears as the text for Yes.
void AddHolidayFields(DB::TDB_ClientDataSet* ds, DB::TDB_ClientDataSet* yesNo, DB::TDB_ClientDataSet* category) {
  Add(ds, u"K_ID", Data::Db::ftInteger);
  Add(ds, u"K_Active", Data::Db::ftInteger);
  Add(ds, u"K_Category", Data::Db::ftInteger);
  Add(ds, u"F_Date", Data::Db::ftDate);
  Add(ds, u"F_Dsgn", Data::Db::ftString, 100)->SetDisplayWidth(20);
  TField* active = Add(ds, u"LU_Active", Data::Db::ftString, 5);
  active->SetDisplayWidth(6);
  DB::InitLookup(ds, u"LU_Active", u"K_Active", yesNo, u"F_Dsgn", u"K_ID");
  TField* cat = Add(ds, u"LU_Category", Data::Db::ftString, 100);
  cat->SetDisplayWidth(8);
  DB::InitLookup(ds, u"LU_Category", u"K_Category", category, u"F_Dsgn", u"K_ID");
}

void AppendLookup(TDataSet* ds, int id, const UnicodeString& text) {
  ds->Append();
  ds->FieldByName(u"K_ID")->SetAsInteger(id);
  ds->FieldByName(u"F_Dsgn")->SetAsString(text);
  ds->Post();
}

void SetLabel(TDataSet* ds, const char16_t* field, const char16_t* key) {
  if (TField* f = ds->FindField(field)) f->SetDisplayLabel(Text(key));
}

// Rows in table order; a row whose date is already present is dropped.
CHolidayMap ReadHolidays(TDataSet* ds) {
  CHolidayMap map;
  // Walks the live dataset, so its cursor moves, and any control bound to it follows; afterwards
  // it stands on the first row.
  ds->First();
  while (!ds->Eof()) {
    // Only kYes counts as active; kNo, the -1 of the "-" entry and an empty value all become
    // false.
    CHoliday holiday(ds->FieldByName(u"F_Dsgn")->AsString(), ds->FieldByName(u"K_Active")->AsInteger() == kYes,
                     ds->FieldByName(u"F_Date")->AsDateTime(), ds->FieldByName(u"K_Category")->AsInteger());
    map.emplace(double(holiday.Date), holiday);
    ds->Next();
  }
  ds->First();
  return map;
}

// Replaces the whole table. K_ID is assigned anew from 0 in map order, so ids do not survive a
// read and write cycle and must not be kept as references.
void WriteHolidays(DB::TDB_ClientDataSet* ds, const CHolidayMap& map) {
  ds->EmptyDataSet();
  int id = 0;
  for (const auto& [key, holiday] : map) {
    ds->Append();
    ds->FieldByName(u"K_ID")->SetAsInteger(id++);
    ds->FieldByName(u"K_Active")->SetAsInteger(holiday.Active ? kYes : kNo);
    ds->FieldByName(u"F_Date")->SetAsDateTime(holiday.Date);
    ds->FieldByName(u"K_Category")->SetAsInteger(holiday.Category);
    ds->FieldByName(u"F_Dsgn")->SetAsString(holiday.Name);
    ds->Post();
  }
  ds->First();
}

// The file held in memory and written once by Save: a save of the tables rewrites the file
// once instead of at every key.
class CMemIniImp : public BTL::ACustomIniFileImp {
 public:
  explicit CMemIniImp(const UnicodeString& fileName) : ACustomIniFileImp(fileName) {
    fIniFile = new System::Inifiles::TMemIniFile(fileName);
  }
};

// Works on whichever ini object it is given: with a CMemIniImp behind it, the change stays in
// memory until Save.
void SaveSection(DB::TDB_ClientDataSet* ds, BTL::AIni* ini, const UnicodeString& section) {
  // Rewritten whole, so no record keys of a longer table stay behind.
  ini->EraseSection(section);
  ds->SaveToIni(ini, section);
}

}  // namespace

TDM_Holidays::TDM_Holidays(TComponent* owner) : TDataModule(owner) {
  SetName(u"DM_Holidays");
  fDB_CDS_LU_YesNo = NewDataSet(this, u"fDB_CDS_LU_YesNo");
  fDB_CDS_LU_Category = NewDataSet(this, u"fDB_CDS_LU_Category");
  fDB_CDS_CalcHoliday = NewDataSet(this, u"fDB_CDS_CalcHoliday");
  fDB_CDS_FixedHoliday = NewDataSet(this, u"fDB_CDS_FixedHoliday");
  fDB_CDS_PrivateHoliday = NewDataSet(this, u"fDB_CDS_PrivateHoliday");
  AddLookupFields(fDB_CDS_LU_YesNo);
  AddLookupFields(fDB_CDS_LU_Category);
  AddHolidayFields(fDB_CDS_CalcHoliday, fDB_CDS_LU_YesNo, fDB_CDS_LU_Category);
  AddHolidayFields(fDB_CDS_FixedHoliday, fDB_CDS_LU_YesNo, fDB_CDS_LU_Category);
  Add(fDB_CDS_PrivateHoliday, u"K_ID", Data::Db::ftInteger);
  Add(fDB_CDS_PrivateHoliday, u"F_DateBegin", Data::Db::ftDateTime);
  Add(fDB_CDS_PrivateHoliday, u"F_DateEnd", Data::Db::ftDate);
  Add(fDB_CDS_PrivateHoliday, u"F_Dsgn", Data::Db::ftString, 100)->SetDisplayWidth(50);

  // The lookups are filled before the holiday tables, whose LU_ fields resolve against them.
  LoadLookups();
  BTL::CIniFileEx ini(FileName());
  fDB_CDS_CalcHoliday->LoadFromIni(&ini, kCalcSection);
  fDB_CDS_FixedHoliday->LoadFromIni(&ini, kFixedSection);
  fDB_CDS_PrivateHoliday->LoadFromIni(&ini, kPrivateSection);

  for (TDataSet* ds : {static_cast<TDataSet*>(fDB_CDS_CalcHoliday), static_cast<TDataSet*>(fDB_CDS_FixedHoliday)}) {
    SetLabel(ds, u"F_Date", u"IDS_FL_Date");
    SetLabel(ds, u"F_Dsgn", u"IDS_FL_Dsgn");
    SetLabel(ds, u"LU_Category", u"IDS_FL_Category");
    SetLabel(ds, u"LU_Active", u"IDS_FL_Active");
  }
  SetLabel(fDB_CDS_PrivateHoliday, u"F_DateBegin", u"IDS_FL_DateBegin");
  SetLabel(fDB_CDS_PrivateHoliday, u"F_DateEnd", u"IDS_FL_DateEnd");
  SetLabel(fDB_CDS_PrivateHoliday, u"F_Dsgn", u"IDS_FL_Dsgn");
}

TDM_Holidays::~TDM_Holidays() {
  // Clears the global only if it refers to this instance, so destroying another instance leaves it
  // intact.
  if (DM_Holidays == this) DM_Holidays = nullptr;
}

UnicodeString TDM_Holidays::FileName() { return BTL::GetUserIniPath() + u"BCL_DB.ini"; }

void TDM_Holidays::LoadLookups() {
  BTL::CIniFileEx ini(FileName());
  // Both sections must be present; if one is missing, both tables are rebuilt and rewritten.
  const bool stored = ini.FileExists() && ini.SectionExists(kYesNoSection) && ini.SectionExists(kCategorySection);
  // Without a repository the file is read even when incomplete, which keeps empty texts from being
  // stored as lookup names. Once stored, the names come from the file, so a later change in the
  // repository does not reach them.
  if (stored || !_g_IDS) {
    fDB_CDS_LU_YesNo->LoadFromIni(&ini, kYesNoSection);
    fDB_CDS_LU_Category->LoadFromIni(&ini, kCategorySection);
    return;
  }
  fDB_CDS_LU_YesNo->Clear();
  AppendLookup(fDB_CDS_LU_YesNo, -1, u"-");
  AppendLookup(fDB_CDS_LU_YesNo, kYes, Text(u"IDS_YN_Yes"));
  AppendLookup(fDB_CDS_LU_YesNo, kNo, Text(u"IDS_YN_No"));
  fDB_CDS_LU_Category->Clear();
  AppendLookup(fDB_CDS_LU_Category, kCatNone, u"-");
  AppendLookup(fDB_CDS_LU_Category, kCatPrivate, Text(u"IDS_Cat_Private"));
  AppendLookup(fDB_CDS_LU_Category, kCatNational, Text(u"IDS_Cat_National"));
  AppendLookup(fDB_CDS_LU_Category, kCatChristian, Text(u"IDS_Cat_Christian"));
  AppendLookup(fDB_CDS_LU_Category, kCatMuslim, Text(u"IDS_Cat_Muslim"));
  SaveSection(fDB_CDS_LU_YesNo, &ini, kYesNoSection);
  SaveSection(fDB_CDS_LU_Category, &ini, kCategorySection);
}

void TDM_Holidays::SaveTables() {
  // The in-memory file starts with the existing contents, so sections not replaced below, such as
  // the two lookups, are kept when Save rewrites the file.
  BTL::AIni ini(new CMemIniImp(FileName()));
  SaveSection(fDB_CDS_CalcHoliday, &ini, kCalcSection);
  SaveSection(fDB_CDS_FixedHoliday, &ini, kFixedSection);
  SaveSection(fDB_CDS_PrivateHoliday, &ini, kPrivateSection);
  ini.Save();
}

CHolidayMap TDM_Holidays::GetCalculatedHolidays() { return ReadHolidays(fDB_CDS_CalcHoliday); }
void TDM_Holidays::SetCalculatedHolidays(const CHolidayMap& map) { WriteHolidays(fDB_CDS_CalcHoliday, map); }
CHolidayMap TDM_Holidays::GetFixedHolidays() { return ReadHolidays(fDB_CDS_FixedHoliday); }
void TDM_Holidays::SetFixedHolidays(const CHolidayMap& map) { WriteHolidays(fDB_CDS_FixedHoliday, map); }

// Private rows have no active or category column, so each is reported as active with kCatPrivate.
// The key is the begin value including any time of day: two rows with the same begin keep the
// first, while 45000.0 and 45000.5 are separate entries.
CHolidayMap TDM_Holidays::GetPrivateHolidays() {
  TDataSet* ds = fDB_CDS_PrivateHoliday;
  CHolidayMap map;
  ds->First();
  while (!ds->Eof()) {
    CHoliday holiday(ds->FieldByName(u"F_Dsgn")->AsString(), true, ds->FieldByName(u"F_DateBegin")->AsDateTime(),
                     kCatPrivate, ds->FieldByName(u"F_DateEnd")->AsDateTime());
    map.emplace(double(holiday.Date), holiday);
    ds->Next();
  }
  ds->First();
  return map;
}

// Stores begin, end and name only; Active and Category of the given entries are dropped, and the
// getter supplies fixed values for them.
void TDM_Holidays::SetPrivateHolidays(const CHolidayMap& map) {
  DB::TDB_ClientDataSet* ds = fDB_CDS_PrivateHoliday;
  ds->EmptyDataSet();
  int id = 0;
  for (const auto& [key, holiday] : map) {
    ds->Append();
    ds->FieldByName(u"K_ID")->SetAsInteger(id++);
    ds->FieldByName(u"F_DateBegin")->SetAsDateTime(holiday.Date);
    ds->FieldByName(u"F_DateEnd")->SetAsDateTime(holiday.EndDate);
    ds->FieldByName(u"F_Dsgn")->SetAsString(holiday.Name);
    ds->Post();
  }
  ds->First();
}

}  // namespace BCL
