/*
 * Fills a memory table from CSV bytes or from another dataset, chooses the index its records are
 * shown in, and passes logged changes to a delta handler. CSV goes from bytes to text to rows of
 * strings, then field by field through Append and Post; a dataset copy is collected first and goes
 * straight to the store through AppendRows. File loading runs in the mtstLoad state, so its posts
 * are neither logged nor marked. The constructor turns the change log on, and ApplyUpdates empties
 * it once the handler has had each change.
 */
#include "platform/data/Data_memtable.h"

#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_encoding.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_streams.h"
#include "platform/rtl/Rtl_strings.h"

namespace Data::Db {

namespace {

// Tests the bit patterns of lead and continuation bytes from position from onwards; an empty rest
// counts as valid. LoadFromBytes uses the answer to choose between UTF-8 and the default encoding.
bool ValidUtf8(const System::TBytes& b, int from) {
  const int len = b.Length();
  for (int i = from; i < len;) {
    unsigned char c = b[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // k is the number of continuation bytes the lead byte calls for. For E2 82 AC, k is 2, both
    // followers match 10xxxxxx, and i moves on by 3.
    int k = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // Also refuses a sequence cut off by the end of the data, which keeps b[i + j] below within
    // range.
    if (k < 0 || i + k >= len) return false;
    for (int j = 1; j <= k; ++j)
      if ((b[i + j] & 0xC0) != 0x80) return false;
    i += k + 1;
  }
  return true;
}

// The records of CSV text: rows of fields.
std::vector<std::vector<UnicodeString>> ParseCsv(const std::u16string& s, char16_t delim, char16_t quote) {
  // Delimiters and line breaks inside quotes belong to the field, and a doubled quote stands for
  // one. The line a,"b,""c""" gives the two fields a and b,"c".
  std::vector<std::vector<UnicodeString>> rows;
  std::vector<UnicodeString> row;
  std::u16string field;
  // any records that the line held at least one character, even if the field is still empty. So a
  // line of just "" gives one empty field, while a blank line gives no row.
  bool quoted = false, any = false;
  auto endField = [&] {
    row.push_back(UnicodeString(std::u16string_view(field)));
    field.clear();
  };
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (quoted) {
      if (c == quote) {
        if (i + 1 < s.size() && s[i + 1] == quote) {
          field += quote;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
      continue;
    }
    if (c == quote) {
      quoted = true;
      any = true;
    } else if (c == delim) {
      endField();
      any = true;
    } else if (c == u'\r' || c == u'\n') {
      // Takes CR LF as one line end; a lone CR or a lone LF ends the record too.
      if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
      if (any || !field.empty()) {
        endField();
        rows.push_back(std::move(row));
        // A moved-from vector has no guaranteed content, so it is emptied before the next record
        // is collected.
        row.clear();
      }
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  // The last record may lack a line end. Text ending in "a," still yields two fields, the second
  // empty.
  if (any || !field.empty()) {
    endField();
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// Each item is a field name, optionally followed by a colon and option letters: D for descending,
// C for case-insensitive, in either case and any order. "Name:dc" has its colon at 5, so the name
// is characters 1 to 4 and both flags are set.
std::vector<TMemIndexField> KbmIndexFields(const UnicodeString& fields) {
  std::vector<TMemIndexField> out;
  for (const UnicodeString& item : SplitFieldNames(fields)) {
    TMemIndexField f;
    int colon = item.Pos(u":");
    f.Name = colon ? item.SubString(1, colon - 1).Trim() : item;
    if (colon) {
      UnicodeString opts = item.SubString(colon + 1, item.Length()).UpperCase();
      f.Descending = opts.Pos(u"D") > 0;
      f.CaseInsensitive = opts.Pos(u"C") > 0;
    }
    out.push_back(f);
  }
  return out;
}

// Returns the 0-based position of the new entry. Duplicates are kept, and IndexOf then finds the
// first of them.
int TkbmFieldList::Add(TField* field) {
  fields_.push_back(field);
  return int(fields_.size()) - 1;
}

int TkbmFieldList::IndexOf(TField* field) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i] == field) return int(i);
  return -1;
}

std::vector<TkbmRecord>& TkbmCommon::Records() { return table_->Records(); }

// ---------------------------------------------------------------------------
TkbmCSVStreamFormat::TkbmCSVStreamFormat(TComponent* owner) : TkbmCustomStreamFormat(owner) {}

// The first row names the columns and each later row becomes one posted record. Without rows, or
// with the header alone, nothing is added. The table must already be open, which
// LoadFromFileViaFormat sees to.
void TkbmCSVStreamFormat::LoadFromBytes(TkbmMemTable* table, const System::TBytes& bytes) {
  int from = 0;
  if (bytes.Length() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) from = 3;
  UnicodeString text;
  if (!ansiText_ && ValidUtf8(bytes, from)) {
    std::string_view view(reinterpret_cast<const char*>(bytes.Length() ? &bytes[0] : nullptr), size_t(bytes.Length()));
    text = UnicodeString(std::u16string_view(System::CodePage::Utf8ToUtf16(view.substr(size_t(from)))));
  } else {
    text = System::Sysutils::TEncoding::Default()->GetString(bytes);
  }
  std::vector<std::vector<UnicodeString>> rows =
      ParseCsv(std::u16string(text.c_str(), size_t(text.Length())), delimiter_, quote_);
  if (rows.empty()) return;
  std::vector<TField*> columns;
  for (const UnicodeString& name : rows[0]) {
    TField* f = table->FindField(name.Trim());
    // The null entry stays in the list so that columns keep lining up with the values of each row;
    // the values under it are skipped.
    columns.push_back(f && f->FieldKind() == fkData ? f : nullptr);
  }
  const System::Sysutils::TFormatSettings invariant = System::Sysutils::TFormatSettings::Invariant();
  // Dates and times as "yyyy-mm-dd hh:nn:ss" whatever the locale.
  System::Sysutils::TFormatSettings iso = invariant;
  iso.DateSeparator = u'-';
  iso.ShortDateFormat = u"yyyy-mm-dd";
  iso.TimeSeparator = u':';
  iso.LongTimeFormat = u"hh:nn:ss";
  iso.ShortTimeFormat = u"hh:nn";
  for (size_t r = 1; r < rows.size(); ++r) {
    table->Append();
    try {
      // A short row leaves its remaining fields unassigned, and values beyond the header are
      // ignored.
      for (size_t c = 0; c < rows[r].size() && c < columns.size(); ++c) {
        if (!columns[c]) continue;
        TField* f = columns[c];
        // Quoting is gone by now, so a quoted empty value becomes null just like a missing one.
        // Currency and BCD values are parsed as decimals rather than through a double, which could
        // not hold a value such as 0.1 exactly.
        const UnicodeString& v = rows[r][c];
        // Numbers are written with '.' whatever the locale.
        if (v.IsEmpty()) f->Clear();
        else if (dynamic_cast<TFloatField*>(f)) f->SetAsFloat(double(System::Sysutils::StrToFloat(v, invariant)));
        else if (dynamic_cast<TCurrencyField*>(f) || dynamic_cast<TFMTBCDField*>(f)) f->SetAsBCD(StrToBcd(v));
        else if (dynamic_cast<TDateTimeField*>(f)) {
          System::TDateTime dt;
          const UnicodeString t = v.Trim();
          const bool ok = f->DataType() == ftDate   ? System::Sysutils::TryStrToDate(t, dt, iso)
                          : f->DataType() == ftTime ? System::Sysutils::TryStrToTime(t, dt, iso)
                                                    : System::Sysutils::TryStrToDateTime(t, dt, iso);
          if (!ok) throw EDatabaseError(u"'" + v + u"' is not a valid date and time");
          f->SetAsDateTime(dt);
        }
        else f->SetAsString(v);
      }
      table->Post();
    } catch (...) {
      // Drops the half-filled record and leaves insert state before passing the error on. Records
      // posted from earlier rows stay in the table.
      table->Cancel();
      throw;
    }
  }
}

// ---------------------------------------------------------------------------
TkbmMemTable::TkbmMemTable(TComponent* owner) : TMemDataSet(owner) { SetVersioning(true); }

// Closes here, while this class is still whole: once the base destructor runs, virtual calls no
// longer reach its overrides. The handler is told to forget this table so that it does not notify
// a destroyed object.
TkbmMemTable::~TkbmMemTable() {
  Destroying();
  if (deltaHandler_) deltaHandler_->RemoveFreeNotification(this);
  if (Active()) Close();
}

void TkbmMemTable::Notification(TComponent* component, System::Classes::TOperation operation) {
  TMemDataSet::Notification(component, operation);
  // The handler is not owned and may be freed first. Clearing the pointer makes a later
  // ApplyUpdates raise an error instead of calling a dead object.
  if (operation == System::Classes::opRemove && component == deltaHandler_) deltaHandler_ = nullptr;
}

void TkbmMemTable::SetDeltaHandler(TkbmCustomDeltaHandler* h) {
  if (h == deltaHandler_) return;
  if (deltaHandler_) deltaHandler_->RemoveFreeNotification(this);
  deltaHandler_ = h;
  if (h) h->FreeNotification(this);
}

// Change the state through here, not through tableState_ alone: the base class's loading flag has
// to follow it, or posts would be logged during a load.
void TkbmMemTable::SetMemTableState(TkbmState s) {
  tableState_ = s;
  SetLoading(s == mtstLoad);
}

// Null when closed, empty or inserting, as a new record has no row in the store yet. The pointer
// leads into the row vector, so don't keep it across posts, deletes or a new sort.
TkbmRecord* TkbmMemTable::CurrentRecord() {
  if (!Active() || IsEmpty() || State() == dsInsert) return nullptr;
  UpdateCursorPos();
  int pos = StoreCursor();
  auto& rows = BuiltInRows();
  return pos >= 0 && pos < int(rows.size()) ? &rows[size_t(pos)] : nullptr;
}

void TkbmMemTable::Reset() {
  Close();
  DestroyFields();
  FieldDefs().Clear();
  IndexDefs().Clear();
  IndexDefs().SetUpdated(false);
  indexFieldNames_ = UnicodeString();
  SetCurrentMemIndex(nullptr);
  while (MemIndexCount() > 0) DeleteMemIndex(MemIndexes(MemIndexCount() - 1)->Name);
  // Needed besides Close, which leaves the records in place when KeepRecordsOnClose is on.
  ClearRecords();
}

void TkbmMemTable::LoadFromDataSet(TDataSet* source, TkbmMemTableCopyTableOptions options,
                                   System::Classes::TStrings* fields) {
  // A null or empty list gives an empty text, which the other overload takes as all fields.
  UnicodeString names;
  if (fields)
    for (int i = 0; i < fields->Count(); ++i) names += (i ? u";" : u"") + fields->Strings(i);
  LoadFromDataSet(source, options, names);
}

void TkbmMemTable::LoadFromDataSet(TDataSet* source, TkbmMemTableCopyTableOptions options,
                                   const UnicodeString& fields) {
  if (!source || source == this) DatabaseError(u"No source dataset to load from");
  std::vector<UnicodeString> wanted = SplitFieldNames(fields);
  auto isWanted = [&](const UnicodeString& name) {
    if (wanted.empty()) return true;
    for (const UnicodeString& w : wanted)
      if (w.CompareIC(name) == 0) return true;
    return false;
  };
  if (!source->Active()) source->Open();
  // The structure is taken over on request, or when this table has no fields of its own to receive
  // the data. Only stored fields are copied, not calculated or lookup ones.
  if (options.Contains(mtcpoStructure) || (FieldDefs().Count() == 0 && FieldCount() == 0)) {
    Close();
    DestroyFields();
    FieldDefs().Clear();
    for (int i = 0; i < source->FieldCount(); ++i) {
      TField* f = source->Fields(i);
      if (f->FieldKind() == fkData && isWanted(f->FieldName()))
        FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
    }
  }
  if (!Active()) Open();
  CheckBrowseMode();
  // Source field -> FieldDefs position.
  std::vector<std::pair<TField*, int>> map;
  for (int i = 0; i < source->FieldCount(); ++i) {
    TField* f = source->Fields(i);
    if (!isWanted(f->FieldName())) continue;
    int col = FieldDefs().IndexOf(f->FieldName());
    TField* own = FindField(f->FieldName());
    // Source fields without a stored field of the same name here are left out; the columns they
    // would have filled stay Null.
    if (col >= 0 && own && own->FieldKind() == fkData) map.push_back({f, col});
  }
  // All rows are read before the store is touched, so an error while reading the source does not
  // cost this table its records.
  std::vector<std::vector<Variant>> rows;
  source->DisableControls();
  TBookmark mark = source->GetBookmark();
  try {
    for (source->First(); !source->Eof(); source->Next()) {
      std::vector<Variant> values(size_t(FieldDefs().Count()), Variant::Null());
      for (auto& [f, col] : map) values[size_t(col)] = f->IsNull() ? Variant::Null() : f->AsVariant();
      rows.push_back(std::move(values));
    }
  } catch (...) {
    source->EnableControls();
    throw;
  }
  if (mark.Length() && source->BookmarkValid(mark)) source->GotoBookmark(mark);
  source->EnableControls();
  Lock();
  try {
    // EmptyRecords clears the change log along with the rows. When appending, a duplicate key
    // leaves the old rows, as AppendRows takes back just the new ones.
    if (!options.Contains(mtcpoAppend)) EmptyRecords();
    AppendRows(std::move(rows));
  } catch (...) {
    Unlock();
    First();
    throw;
  }
  Unlock();
  First();
}

void TkbmMemTable::LoadFromFileViaFormat(const UnicodeString& fileName, TkbmCustomStreamFormat* format) {
  System::TBytes bytes;
  {
    // Reading comes before opening the table, so a file that cannot be read leaves a closed table
    // closed. The inner block releases the file before parsing starts.
    System::Classes::TFileStream stream(fileName, System::Classes::fmOpenRead);
    bytes.SetLength(int(stream.Size()));
    if (bytes.Length()) stream.ReadBuffer(bytes, bytes.Length());
  }
  std::unique_ptr<TkbmCSVStreamFormat> own;
  if (!format) {
    own = std::make_unique<TkbmCSVStreamFormat>(nullptr);
    format = own.get();
  }
  if (!Active()) Open();
  CheckBrowseMode();
  // The earlier state is put back on success and on failure alike; staying in mtstLoad would keep
  // later edits out of the change log.
  TkbmState old = tableState_;
  SetMemTableState(mtstLoad);
  DisableControls();
  try {
    format->LoadFromBytes(this, bytes);
  } catch (...) {
    SetMemTableState(old);
    EnableControls();
    throw;
  }
  SetMemTableState(old);
  EnableControls();
  First();
}

// ---------------------------------------------------------------------------
void TkbmMemTable::AddIndex(const UnicodeString& name, const UnicodeString& fields, TIndexOptions options) {
  AddMemIndex(name, KbmIndexFields(fields), options);
}

void TkbmMemTable::DeleteIndex(const UnicodeString& name) { DeleteMemIndex(name); }

TMemIndex* TkbmMemTable::IndexForFields(const UnicodeString& fields) {
  if (TMemIndex* ix = FindMemIndexForFields(fields)) return ix;
  // Adding an index needs the open dataset's fields, so a closed table gets null, as does one with
  // automatic indexes off. An index added here is a visible one, unlike those of
  // SetIndexFieldNames.
  if (!autoAddIndexes_ || !Active()) return nullptr;
  return AddMemIndex(fields, KbmIndexFields(fields), TIndexOptions());
}

UnicodeString TkbmMemTable::IndexName() const {
  TMemIndex* ix = CurrentMemIndex();
  // The stored name counts only while that index is really the current one. After a direct
  // SetCurrentMemIndex to another index the result is empty.
  return ix && !ix->Hidden && ix->Name.CompareIC(indexName_) == 0 ? ix->Name : UnicodeString();
}

void TkbmMemTable::SetIndexName(const UnicodeString& name) {
  TMemIndex* ix = nullptr;
  if (!name.IsEmpty()) {
    // The lookup comes before any change, so an unknown name leaves the present order and names as
    // they were. Hidden indexes count as unknown.
    ix = FindMemIndex(name);
    if (!ix || ix->Hidden) DatabaseError(u"Index '" + name + u"' not found");
  }
  // A hidden index serves only the order now being replaced. It is remembered here but deleted
  // after the switch, when it is no longer current.
  TMemIndex* old = CurrentMemIndex() && CurrentMemIndex()->Hidden ? CurrentMemIndex() : nullptr;
  SetCurrentMemIndex(ix);
  indexName_ = name;
  indexFieldNames_ = UnicodeString();
  if (old) DeleteMemIndex(old->Name);
}

void TkbmMemTable::SetIndexFieldNames(const UnicodeString& fields) {
  TMemIndex* old = CurrentMemIndex() && CurrentMemIndex()->Hidden ? CurrentMemIndex() : nullptr;
  TMemIndex* ix = nullptr;
  if (!SplitFieldNames(fields).empty()) {
    ix = FindMemIndexForFields(fields);
    if (!ix || ix->Hidden) ix = AddMemIndex(u" " + fields, KbmIndexFields(fields), TIndexOptions(), 0, true);
  }
  SetCurrentMemIndex(ix);
  indexName_ = UnicodeString();
  indexFieldNames_ = fields;
  if (old && old != ix) DeleteMemIndex(old->Name);
}

TkbmRecord TkbmMemTable::TempRecord() const {
  TkbmRecord r{0, std::vector<Variant>(size_t(FieldDefs().Count()), Variant::Null())};
  return r;
}

// The fields must be the leading fields of the index, in its order. With an index over
// Country;City, a list of Country alone is searched, but City alone gives -1. The result is a
// position in the index's order; CurrentPosition turns it into one in the current order.
int TkbmMemTable::SearchRecord(TMemIndex* index, const TkbmFieldList& fields, const TkbmRecord& key) {
  if (!index || fields.Count() == 0 || fields.Count() > int(index->Fields.size())) return -1;
  std::vector<Variant> values;
  for (int i = 0; i < fields.Count(); ++i) {
    TField* f = fields.Fields(i);
    if (f->FieldName().CompareIC(index->Fields[size_t(i)].Name) != 0) return -1;
    // FieldNo counts from 1 and key.values from 0, in FieldDefs order as TempRecord lays them out.
    // A field without a value there is searched as Null.
    int col = f->FieldNo() - 1;
    values.push_back(col >= 0 && size_t(col) < key.values.size() ? key.values[size_t(col)] : Variant::Null());
  }
  return SearchMemIndex(index, values.size() == 1 ? values[0]
                                                  : System::Variants::VarArrayOf(values.data(), int(values.size())));
}

void TkbmMemTable::ApplyUpdates() {
  if (!deltaHandler_) DatabaseError(u"No delta handler assigned");
  CheckBrowseMode();
  ForEachChange([this](const TkbmRecord& r, const std::vector<Variant>& original) {
    switch (r.status) {
      case usInserted: deltaHandler_->InsertRecord(this, r); break;
      case usModified: deltaHandler_->ModifyRecord(this, r, original); break;
      case usDeleted: deltaHandler_->DeleteRecord(this, r); break;
      default: break;
    }
  });
  // Reached only when the handler took every change. If it raises an error midway, the whole log
  // stays, including changes already passed on, and the next call visits them again.
  CommitChanges();
}

}  // namespace Data::Db
