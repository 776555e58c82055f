/*
 * Keeps a dataset's records in memory as flat byte buffers and moves field values between those
 * bytes and Variants. Field definitions give each field a size and an offset, and PrepareOpen must
 * compute these before record buffers are allocated, because they take their sizes from the
 * result. A field's slot is a null flag byte followed by its value bytes; types without a byte
 * form keep only the flag there and put the value in a side store of the record. The record list
 * numbers records from 1 and holds deleted ones apart as pending changes. The dataset classes
 * forward edits to that list and then call Complete, which does its work only while no busy
 * section is open.
 */
#include "db/datasets/Dsb_recordstore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "db/datasets/Dsb_dataset.h"

namespace DSB {

using namespace Data::Db;

// ---------------------------------------------------------------------------
std::pair<uint16_t, uint16_t> TypeSizes(TFieldType type) {
  // The pair is the default Size and the value's byte count. For text the second number has one
  // more byte for the ending nul (20 and 21), and for ftVarBytes two more for a length prefix (16
  // and 18). Types that fall to the default get 0 bytes, which leads HasSlotValue to send their
  // values to the side store.
  switch (type) {
    case ftString:
      return {20, 21};
    case ftSmallint:
      return {0, 2};
    case ftInteger:
      return {0, 4};
    case ftWord:
      return {0, 2};
    case ftBoolean:
      return {0, 2};
    case ftFloat:
      return {0, 8};
    case ftCurrency:
      return {0, 8};
    case ftBCD:
      return {4, 34};
    case ftDate:
      return {0, 4};
    case ftTime:
      return {0, 4};
    case ftDateTime:
      return {0, 8};
    case ftBytes:
      return {16, 16};
    case ftVarBytes:
      return {16, 18};
    case ftAutoInc:
      return {0, 4};
    case ftFixedChar:
      return {20, 21};
    case ftLargeint:
      return {0, 8};
    case ftArray:
      return {10, 10};
    default:
      return {0, 0};
  }
}

// Decides between the two storage forms, so reading and writing must both ask it with the same
// type and length. The minimum lengths match what Encode writes for the type: an ftInteger with
// len 4 lives in the slot, while one with len 2 would go to the side store.
bool HasSlotValue(TFieldType type, int len) {
  switch (type) {
    case ftString:
    case ftFixedChar:
      return len >= 1;
    case ftWideString:
    case ftFixedWideChar:
      return len >= 2;
    case ftSmallint:
    case ftWord:
    case ftBoolean:
    case ftShortint:
    case ftByte:
      return len >= 2;
    case ftInteger:
    case ftAutoInc:
    case ftLongWord:
    case Data::Db::ftSingle:
    case ftDate:
    case ftTime:
      return len >= 4;
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDateTime:
    case Data::Db::ftExtended:
      return len >= 8;
    case ftBytes:
      return len >= 1;
    case ftVarBytes:
      return len >= 2;
    default:
      return false;
  }
}

namespace {

// Value <-> slot bytes. Texts of ftString are 8-bit (the system code page), nul-ended.
void Encode(TFieldType type, int len, const Variant& v, uint8_t* out) {
  // Zeroing the whole value first supplies the ending nul of texts and gives unused bytes a fixed
  // content. CRecBuf::SetFieldDataOf compares all len bytes, so leftovers here would make an
  // unchanged value look changed.
  std::memset(out, 0, size_t(len));
  // Copies sizeof(x) bytes, so the cast at the call decides the stored width. It does not look at
  // len; the minimum lengths in HasSlotValue keep the write inside the slot. memcpy is used
  // because out need not be aligned.
  auto put = [&](const auto& x) { std::memcpy(out, &x, sizeof(x)); };
  switch (type) {
    case ftString:
    case ftFixedChar: {
      System::AnsiString a = v.ToAnsiString();
      // Longer text is cut so that the last byte stays nul: with len 21, at most 20 bytes are
      // copied.
      int n = std::min(a.Length(), len - 1);
      if (n > 0) std::memcpy(out, a.c_str(), size_t(n));
      break;
    }
    case ftWideString:
    case ftFixedWideChar: {
      UnicodeString s = v.ToUnicodeString();
      // Lengths here are in 16-bit units while len is in bytes: len 22 leaves room for 10 units
      // and the ending nul.
      int n = std::min(s.Length(), len / 2 - 1);
      if (n > 0) std::memcpy(out, s.c_str(), size_t(n) * 2);
      break;
    }
    case ftSmallint:
    case ftShortint:
      put(int16_t(int(v)));
      break;
    case ftWord:
    case ftByte:
      put(uint16_t(int(v)));
      break;
    case ftBoolean:
      put(int16_t(v.ToBool() ? 1 : 0));
      break;
    case ftInteger:
    case ftAutoInc:
      put(int32_t(int(v)));
      break;
    case ftLongWord:
      // Goes through long long because values above 2147483647 do not fit an int.
      put(uint32_t((long long)v));
      break;
    case Data::Db::ftSingle:
      put(float(v.ToDouble()));
      break;
    case ftLargeint:
      put(int64_t((long long)v));
      break;
    case ftFloat:
    case Data::Db::ftExtended:
      put(v.ToDouble());
      break;
    case ftCurrency:
    case ftBCD:
      put(v.ToCurrency());
      break;
    case ftDate:
      // floor drops the time of day and also rounds negative dates down, so -1.25 is stored as day
      // -2, where a plain cast would give -1.
      put(int32_t(std::floor(double(v.ToDateTime()))));
      break;
    case ftTime: {
      double t = double(v.ToDateTime());
      // Stores the fraction of the day as whole milliseconds: 0.5 becomes 43200000. Subtracting
      // the floor removes the date part, and Decode divides by the same factor.
      put(int32_t(std::llround((t - std::floor(t)) * 86400000.0)));
      break;
    }
    case ftDateTime:
      put(double(v.ToDateTime()));
      break;
    case ftBytes:
    case ftVarBytes: {
      System::TBytes b = System::Variants::VarToBytes(v);
      const bool var = type == ftVarBytes;
      // ftVarBytes spends its first two bytes on the actual length, so a len of 18 holds at most
      // 16 bytes of content. ftBytes has no length, so a shorter value comes back from Decode
      // padded with zeros to len.
      int room = var ? len - 2 : len;
      int n = std::min(int(b.Length()), room);
      if (var) put(uint16_t(n));
      if (n > 0) std::memcpy(out + (var ? 2 : 0), &b[0], size_t(n));
      break;
    }
    default:
      break;
  }
}

// The inverse of Encode for the same type and len. It does not know about nulls; the caller checks
// the flag byte first and passes the address just after it.
Variant Decode(TFieldType type, int len, const uint8_t* in) {
  auto get = [&](auto x) {
    std::memcpy(&x, in, sizeof(x));
    return x;
  };
  switch (type) {
    case ftString:
    case ftFixedChar: {
      // The search for the nul stops at len, so text that fills the slot without one is not read
      // past its end.
      size_t n = strnlen(reinterpret_cast<const char*>(in), size_t(len));
      return Variant(UnicodeString(System::AnsiString(reinterpret_cast<const char*>(in), int(n))));
    }
    case ftWideString:
    case ftFixedWideChar: {
      const int max = len / 2;
      int n = 0;
      // Units are copied out one by one because the value starts one byte after the flag and may
      // sit at an odd address.
      char16_t c;
      while (n < max && (std::memcpy(&c, in + 2 * n, 2), c != 0)) ++n;
      std::u16string s(size_t(n), u'\0');
      std::memcpy(s.data(), in, size_t(n) * 2);
      return Variant(UnicodeString(s.c_str()));
    }
    case ftSmallint:
    case ftShortint:
      return Variant(int(get(int16_t())));
    case ftWord:
    case ftByte:
      return Variant(int(get(uint16_t())));
    case ftBoolean:
      return Variant(get(int16_t()) != 0);
    case ftInteger:
    case ftAutoInc:
      return Variant(int(get(int32_t())));
    case ftLongWord:
      return Variant((long long)get(uint32_t()));
    case Data::Db::ftSingle:
      return Variant(double(get(float())));
    case ftLargeint:
      return Variant((long long)get(int64_t()));
    case ftFloat:
    case Data::Db::ftExtended:
      return Variant(get(double()));
    case ftCurrency:
    case ftBCD:
      return Variant(get(System::Currency()));
    case ftDate:
      return Variant(System::TDateTime(double(get(int32_t()))));
    case ftTime:
      return Variant(System::TDateTime(get(int32_t()) / 86400000.0));
    case ftDateTime:
      return Variant(System::TDateTime(get(double())));
    case ftBytes:
    case ftVarBytes: {
      const bool var = type == ftVarBytes;
      int n = var ? int(get(uint16_t())) : len;
      // The stored length is capped to the room in the slot, so the copy stays inside it whatever
      // the prefix says.
      n = std::min(n, var ? len - 2 : len);
      System::TBytes b;
      b.SetLength(n);
      if (n > 0) std::memcpy(&b[0], in + (var ? 2 : 0), size_t(n));
      return Variant(b);
    }
    default:
      return Variant::Null();
  }
}

}  // namespace

// ---------------------------------------------------------------------------
void CFieldDef::SetName(const UnicodeString& name) {
  // The label follows the name until it has been given a text of its own. The test needs the old
  // Name, so it must run before Name is assigned.
  if (Label.IsEmpty() || Label == Name) Label = name;
  Name = name;
}

// Resets size, byte count and precision to the type's defaults, so a specific size has to be set
// afterwards. Offset becomes -1 because the old layout no longer holds; with that value field
// access returns false until CalcBufferSize runs.
void CFieldDef::SetDataType(TFieldType type) {
  DataType = type;
  Precision = 0;
  auto [size, dataSize] = TypeSizes(type);
  Size = size;
  DataSize = dataSize;
  Offset = -1;
}

void CFieldDef::SetSize(int size) {
  // Size is the declared length and DataSize the bytes it takes: an ftString of size 30 needs 31,
  // an ftVarBytes of size 30 needs 32. Other types keep the byte count they got from TypeSizes.
  Size = uint16_t(size);
  switch (DataType) {
    case ftString:
    case ftFixedChar:
      DataSize = uint16_t(size + 1);
      break;
    case ftBytes:
      DataSize = uint16_t(size);
      break;
    case ftVarBytes:
      DataSize = uint16_t(size + 2);
      break;
    default:
      break;
  }
  Offset = -1;
}

void CFieldDef::SetFieldDef(const TFieldDef* def) {
  Name = def->Name;
  FieldNo = def->FieldNo;
  Attributes = 0;
  // Attributes are packed as one bit per enum value, counted from bit 0; CopyFieldDefTo unpacks
  // them the same way.
  for (int a = faHiddenCol; a <= faFixed; ++a)
    if (def->Attributes.Contains(TFieldAttribute(a))) Attributes |= uint8_t(1u << a);
  InternalCalcField = def->InternalCalcField;
  Required = def->Required;
  Precision = def->Precision;
  DataType = def->DataType;
  // The type's default byte count goes in first, since SetSize replaces it only for types whose
  // length varies. SetSize reads DataType, so that must be set by now too.
  DataSize = TypeSizes(def->DataType).second;
  SetSize(def->Size);
}

void CFieldDef::CopyFieldDefTo(TFieldDef* def) const {
  def->Name = Name;
  def->FieldNo = FieldNo;
  def->Attributes = TFieldAttributes();
  for (int a = faHiddenCol; a <= faFixed; ++a)
    if (Attributes & (1u << a)) def->Attributes << TFieldAttribute(a);
  def->InternalCalcField = InternalCalcField;
  def->Required = Required;
  def->Precision = Precision;
  def->DataType = DataType;
  def->Size = Size;
}

// ---------------------------------------------------------------------------
CFieldDefs::CFieldDefs(const TFieldDefs* defs) {
  if (defs) SetFieldDefs(defs);
}

void CFieldDefs::SetFieldDefs(const TFieldDefs* defs) {
  clear();
  for (int i = 0; i < defs->Count(); ++i) emplace_back(&defs->Items(i));
}

CFieldDef& CFieldDefs::AddFieldDef() { return emplace_back(); }

CFieldDef& CFieldDefs::AddFieldDef(const UnicodeString& name, TFieldType type, uint16_t size, bool required) {
  CFieldDef& d = AddFieldDef();
  d.SetName(name);
  d.SetDataType(type);
  d.SetSize(size);
  d.Required = required;
  return d;
}

namespace {
// The header is the room for the null flag. A field with no byte count still gets 4 bytes, which
// gives it an offset of its own for the flag and for its side-store key.
int32_t SlotSize(const CFieldDef& d, int32_t headerSize) { return headerSize + (d.DataSize ? d.DataSize : 4); }
}  // namespace

// Lays the fields out one after another without alignment. With a header of 1, an ftInteger
// followed by an ftString of size 20 get offsets 0 and 5, and the total is 5 + 22 = 27.
int32_t CFieldDefs::CalcBufferSize(int32_t headerSize) {
  int32_t total = 0;
  for (CFieldDef& d : *this) {
    d.Offset = total;
    total += SlotSize(d, headerSize);
  }
  return total;
}

void CFieldDefs::CalcBufferSize(int32_t& dataSize, int32_t& calcSize, int32_t headerSize) {
  dataSize = calcSize = 0;
  for (CFieldDef& d : *this) {
    // Data and calculated fields are laid out in two separate areas, each counted from 0, so the
    // same offset can occur in both.
    int32_t& total = d.Calculated ? calcSize : dataSize;
    d.Offset = total;
    total += SlotSize(d, headerSize);
  }
}

void CFieldDefs::InitFieldDefs(TFieldDefs* defs) const {
  defs->Clear();
  for (const CFieldDef& d : *this) {
    defs->Add(d.Name, d.DataType, d.Size, d.Required);
    // The new entry is fetched again as the last item to set the properties that Add does not
    // take.
    TFieldDef& p = defs->Items(defs->Count() - 1);
    p.FieldNo = d.FieldNo;
    p.InternalCalcField = d.InternalCalcField;
  }
}

// ---------------------------------------------------------------------------
CRecBuf& CRecBuf::operator=(const CRecBuf& other) {
  if (this == &other) return *this;
  if (!other.Data) {
    Data.reset();
    Size = 0;
    return *this;
  }
  if (Size != other.Size || !Data) {
    Data.reset(new uint8_t[size_t(other.Size)]);
    Size = other.Size;
  }
  std::memcpy(Data.get(), other.Data.get(), size_t(Size));
  return *this;
}

// Allocates again only when the size differs, but zeroes the bytes in either case. Zeroed flags
// mean that each field starts as null. A size of 0 or less releases the memory.
void CRecBuf::Init(int32_t size) {
  if (size != Size || (size > 0 && !Data)) {
    Data.reset(size > 0 ? new uint8_t[size_t(size)] : nullptr);
    Size = size > 0 ? size : 0;
  }
  Clear();
}

void CRecBuf::Clear() {
  if (Data) std::memset(Data.get(), 0, size_t(Size));
}

// Returns whether the stored value changed, not whether the call succeeded: writing an equal value
// gives false, just as a range that does not fit does. The range is the flag byte plus len bytes.
bool CRecBuf::SetFieldDataOf(int32_t offset, int32_t len, const void* src) {
  if (!Data || offset < 0 || offset + 1 + len > Size) return false;
  uint8_t* slot = Data.get() + offset;
  if (!src) {
    const bool changed = slot[0] == 1;
    // Setting null clears just the flag and leaves the old bytes. They cannot be mistaken for a
    // value, because both reading and the comparison below check the flag first.
    slot[0] = 0;
    return changed;
  }
  if (slot[0] != 0 && std::memcmp(slot + 1, src, size_t(len)) == 0) return false;
  slot[0] = 1;
  std::memcpy(slot + 1, src, size_t(len));
  return true;
}

bool CRecBuf::GetFieldDataOf(int32_t offset, int32_t len, void* dst) const {
  if (!Data || offset < 0 || offset + 1 + len > Size) return false;
  const uint8_t* slot = Data.get() + offset;
  if (slot[0] == 0) return false;
  // dst may be null, in which case the result simply tells whether the field has a value.
  if (dst) std::memcpy(dst, slot + 1, size_t(len));
  return true;
}

// ---------------------------------------------------------------------------
ARecordBuffer::~ARecordBuffer() = default;

ARecordBuffer& ARecordBuffer::operator=(const ARecordBuffer& other) {
  // Copies the link to the shown record along with its number, so the target refers to the same
  // record as the source. A copy that is to be a record of its own needs both set again, as adding
  // it to CRecordBuffers does.
  MainBuffer = other.MainBuffer;
  RecNo = other.RecNo;
  BookmarkFlag = other.BookmarkFlag;
  Modified = other.Modified;
  return *this;
}

void ARecordBuffer::Clear() {
  // A buffer that is its own main buffer keeps that link, since it marks a record rather than a
  // view of one.
  if (MainBuffer != this) MainBuffer = nullptr;
  RecNo = 0;
  Modified = false;
}

void ARecordBuffer::Refresh() {
  BookmarkFlag = 0;
  Modified = false;
}

// ---------------------------------------------------------------------------
CRecordMemBuffer::CRecordMemBuffer(int32_t dataSize, int32_t calcSize) : DataBuf(dataSize), CalcBuf(calcSize) {}

CRecordMemBuffer::CRecordMemBuffer(const CRecordMemBuffer& other)
    : ARecordBuffer(other), DataBuf(other.DataBuf), CalcBuf(other.CalcBuf) {
  // The side store is held by pointer, so it is duplicated here; each record owns its values.
  if (other.fSide) fSide = std::make_unique<CSide>(*other.fSide);
}

CRecordMemBuffer& CRecordMemBuffer::operator=(const CRecordMemBuffer& other) {
  if (this == &other) return *this;
  ARecordBuffer::operator=(other);
  DataBuf = other.DataBuf;
  CalcBuf = other.CalcBuf;
  if (other.fSide)
    fSide = std::make_unique<CSide>(*other.fSide);
  else
    fSide.reset();
  return *this;
}

CRecordMemBuffer::~CRecordMemBuffer() = default;

ARecordBuffer* CRecordMemBuffer::Clone(bool) const {
  auto* copy = new CRecordMemBuffer(*this);
  // A copy is a record of its own: it does not show the record it came from.
  if (MainBuffer == this) copy->MainBuffer = copy;
  return copy;
}

void CRecordMemBuffer::Clear() {
  ARecordBuffer::Clear();
  DataBuf.Clear();
  CalcBuf.Clear();
  fSide.reset();
}

// Unlike Clear, this can change the sizes of both areas, and it leaves the base class fields
// alone.
void CRecordMemBuffer::Init(int32_t dataSize, int32_t calcSize) {
  DataBuf.Init(dataSize);
  CalcBuf.Init(calcSize);
  fSide.reset();
}

// Searches linearly and returns null when the key is absent. The pointer leads into the store, so
// it should not be kept across a SideSlot call, which may add an entry.
const Variant* CRecordMemBuffer::SideValue(int32_t key) const {
  if (fSide)
    for (const auto& [k, v] : *fSide)
      if (k == key) return &v;
  return nullptr;
}

// Finds the entry for the key or appends an empty one, creating the store on first use, so records
// without such fields carry no store.
Variant& CRecordMemBuffer::SideSlot(int32_t key) {
  if (!fSide) fSide = std::make_unique<CSide>();
  for (auto& [k, v] : *fSide)
    if (k == key) return v;
  return fSide->emplace_back(key, Variant()).second;
}

namespace {
struct CSlot {
  CRecBuf* area;
  int32_t offset;
  int32_t len;
  TFieldType type;
  int32_t key;  // side-store key
};

}  // namespace

bool CRecordMemBuffer::SetFieldDataOf(const TField* field, const Variant* value, const CFieldDef* def) {
  // A definition selects the data area and its own layout; without one, the field's own offset,
  // size and type are used on the calculated area.
  CRecBuf& area = def ? DataBuf : CalcBuf;
  const int32_t offset = def ? def->Offset : field->Offset();
  const int32_t len = def ? def->DataSize : field->DataSize();
  const TFieldType type = def ? def->DataType : field->DataType();
  if (!area.Data || offset < 0 || offset >= area.Size) return false;
  bool changed;
  if (HasSlotValue(type, len)) {
    if (value) {
      uint8_t stack[64];
      std::unique_ptr<uint8_t[]> heap;
      uint8_t* bytes = stack;
      // The value is encoded outside the slot so that it can be compared with the stored bytes
      // before overwriting them. Values over 64 bytes use a heap block, freed on leaving the
      // scope.
      if (len > int32_t(sizeof stack)) bytes = (heap.reset(new uint8_t[size_t(len)]), heap.get());
      Encode(type, len, *value, bytes);
      changed = area.SetFieldDataOf(offset, len, bytes);
    } else {
      changed = area.SetFieldDataOf(offset, len, nullptr);
    }
  } else {
    // The slot keeps only the null flag; the value lives in the side store.
    uint8_t& flag = area.Data[size_t(offset)];
    // Both areas count offsets from 0, so the lowest bit tells them apart: offset 5 gives key 10
    // for data and 11 for calculated.
    const int32_t key = def ? offset * 2 : offset * 2 + 1;
    if (value) {
      const Variant* old = SideValue(key);
      // A null field, a missing entry or a different Variant type counts as a change, even where
      // the two values compare equal.
      changed = flag == 0 || !old || !(*old == *value) || old->VType() != value->VType();
      if (changed) {
        SideSlot(key) = *value;
        flag = 1;
      }
    } else {
      changed = flag == 1;
      // The old value stays in the side store, but GetFieldDataOf checks the flag before looking
      // there.
      flag = 0;
    }
  }
  if (changed) Modified = true;
  return changed;
}

// Returns false for a null field as well as for one without a valid offset, and leaves dst
// untouched in both cases. It must derive area, offset, type and key exactly as SetFieldDataOf
// does.
bool CRecordMemBuffer::GetFieldDataOf(const TField* field, Variant* dst, const CFieldDef* def) const {
  const CRecBuf& area = def ? DataBuf : CalcBuf;
  const int32_t offset = def ? def->Offset : field->Offset();
  const int32_t len = def ? def->DataSize : field->DataSize();
  const TFieldType type = def ? def->DataType : field->DataType();
  if (!area.Data || offset < 0 || offset >= area.Size) return false;
  if (HasSlotValue(type, len)) {
    if (offset + 1 + len > area.Size || area.Data[size_t(offset)] == 0) return false;
    if (dst) *dst = Decode(type, len, area.Data.get() + offset + 1);
    return true;
  }
  if (area.Data[size_t(offset)] == 0) return false;
  const Variant* v = SideValue(def ? offset * 2 : offset * 2 + 1);
  if (!v) return false;
  if (dst) *dst = *v;
  return true;
}

// ---------------------------------------------------------------------------
ARecordBuffer* CRecordBuffers::GetRecordBuffer(int recNo) {
  return recNo >= 1 && recNo <= GetCount() ? Records[size_t(recNo - 1)].get() : nullptr;
}

const ARecordBuffer* CRecordBuffers::GetRecordBuffer(int recNo) const {
  return recNo >= 1 && recNo <= GetCount() ? Records[size_t(recNo - 1)].get() : nullptr;
}

void CRecordBuffers::AddRecordBuffer(ARecordBuffer* buf) {
  buf->SetMainBuffer();
  Records.emplace_back(buf);
  buf->RecNo = GetCount();
}

// Takes over the buffer. A position outside 1 to the count, such as 0, appends; otherwise the
// records from n on shift up and are numbered again.
void CRecordBuffers::InsertRecordBuffer(int n, ARecordBuffer* buf) {
  buf->SetMainBuffer();
  if (n >= 1 && n <= GetCount()) {
    Records.insert(Records.begin() + (n - 1), PRecordBuffer(buf));
    UpdateRecNos(n - 1);
  } else {
    Records.emplace_back(buf);
    buf->RecNo = GetCount();
  }
}

void CRecordBuffers::DeleteRecordBuffer(int n) {
  if (n < 1 || n > GetCount()) return;
  // The handle is copied before the erase, so the record stays alive in Deleted. There it counts
  // as a pending update and keeps its last number.
  Deleted.push_back(Records[size_t(n - 1)]);
  Records.erase(Records.begin() + (n - 1));
  UpdateRecNos(n - 1);
}

void CRecordBuffers::DeleteRecordBuffers(int n, int count) {
  // The range is taken whole or not at all: with 5 records, n = 4 and count = 3 would reach 6, so
  // nothing is deleted.
  if (count < 1 || n < 1 || n + count - 1 > GetCount()) return;
  auto first = Records.begin() + (n - 1);
  Deleted.insert(Deleted.end(), first, first + count);
  Records.erase(first, first + count);
  UpdateRecNos(n - 1);
}

void CRecordBuffers::Move(int from, int to) {
  if (std::abs(from - to) == 1) {
    Exchange(from, to);
    return;
  }
  const int count = GetCount();
  if (from == to || from < 1 || from > count || to < 1 || to > count) return;
  // Rotating shifts the records in between by one place and keeps their order: moving 2 to 4 in A
  // B C D E gives A C D B E. Just the places from the lower to the higher position need new
  // numbers.
  auto b = Records.begin();
  if (from < to)
    std::rotate(b + (from - 1), b + from, b + to);
  else
    std::rotate(b + (to - 1), b + (from - 1), b + from);
  const int lo = std::min(from, to);
  UpdateRecNos(lo - 1, std::abs(from - to) + 1);
}

void CRecordBuffers::Move(int from, int to, int k) {
  if (std::abs(from - to) == 1 && k == 1) {
    Exchange(from, to);
    return;
  }
  const int count = GetCount();
  // Both the block and its target must lie inside the list, and a shift shorter than the block is
  // refused. Moving k = 2 from 1 to 3 in A B C D E passes and gives C D A B E.
  if (from == to || k < 1 || from < 1 || to < 1 || from + k - 1 > count || to + k - 1 > count ||
      std::abs(from - to) < k)
    return;
  auto b = Records.begin();
  if (from < to)
    std::rotate(b + (from - 1), b + (from - 1 + k), b + (to - 1 + k));
  else
    std::rotate(b + (to - 1), b + (from - 1), b + (from - 1 + k));
  const int lo = std::min(from, to);
  UpdateRecNos(lo - 1, std::abs(from - to) + k);
}

void CRecordBuffers::Exchange(int a, int b) {
  const int count = GetCount();
  if (a == b || a < 1 || a > count || b < 1 || b > count) return;
  std::swap(Records[size_t(a - 1)], Records[size_t(b - 1)]);
  Records[size_t(a - 1)]->RecNo = a;
  Records[size_t(b - 1)]->RecNo = b;
}

void CRecordBuffers::UpdateRecNos(int index) { UpdateRecNos(index, GetCount() - index); }

// index counts from 0 while RecNo counts from 1. The range is clipped to the list, so callers may
// pass one that runs over either end.
void CRecordBuffers::UpdateRecNos(int index, int count) {
  const int end = std::min(GetCount(), index + count);
  for (int i = std::max(0, index); i < end; ++i) Records[size_t(i)]->RecNo = i + 1;
}

void CRecordBuffers::Clear() {
  Records.clear();
  Deleted.clear();
}

void CRecordBuffers::Refresh() {
  for (auto& r : Records) r->Refresh();
}

void CRecordBuffers::ApplyUpdates() {
  for (auto& r : Records) r->ApplyUpdates();
}

// Forgets the deleted records for good, whereas ApplyUpdates leaves them in Deleted.
void CRecordBuffers::ClearUpdates() {
  Deleted.clear();
  for (auto& r : Records) r->ClearUpdates();
}

bool CRecordBuffers::GetUpdatesPending() const {
  if (!Deleted.empty()) return true;
  return std::any_of(Records.begin(), Records.end(), [](const PRecordBuffer& r) { return r->GetUpdatesPending(); });
}

// ---------------------------------------------------------------------------
ADataSet::~ADataSet() = default;

void ADataSet::InitFieldDefs() {
  if (DataSet) FieldDefs.InitFieldDefs(&DataSet->FieldDefs());
}

void ADataSet::Open() {
  CursorOpen = true;
  LoadData();
}

void ADataSet::Close() {
  CursorOpen = false;
  RecordBuffers.Clear();
}

// This base version stores nothing and returns null; CDataSet_WMB supplies one that creates a
// record.
ARecordBuffer* ADataSet::InsertRecord(int, const ARecordBuffer*) {
  Complete();
  return nullptr;
}

void ADataSet::DeleteRecord(ARecordBuffer* buf) {
  // The record is found by its number, not by its address, so RecNo must be current.
  RecordBuffers.DeleteRecordBuffer(buf->RecNo);
  Complete();
}

void ADataSet::InsertRecordAt(int n, ARecordBuffer* buf) {
  RecordBuffers.InsertRecordBuffer(n, buf);
  Complete();
}

void ADataSet::MoveRec(int from, int to) {
  RecordBuffers.Move(from, to);
  Complete();
}

void ADataSet::MoveRecBy(int n, int distance) {
  int target = n + distance;
  // The target is clamped to the list: with 10 records, moving record 8 by 5 ends at 10. In an
  // empty list the target becomes 1, and Move rejects it.
  target = std::max(1, std::min(target, GetRecordCount()));
  MoveRec(n, target);
}

void ADataSet::ExchangeRec(int a, int b) {
  RecordBuffers.Exchange(a, b);
  Complete();
}

bool ADataSet::EndBusy() {
  // The count does not go below 0. In nested sections just the last call brings it to 0, lets
  // Complete through and returns true.
  if (BusyCount > 0) --BusyCount;
  Complete();
  return BusyCount == 0;
}

void ADataSet::Complete() {
  if (BusyCount == 0) DoComplete();
}

// ---------------------------------------------------------------------------
CDataSet_WMB::~CDataSet_WMB() = default;

void CDataSet_WMB::PrepareOpen() {
  // The header of 1 is the null flag byte that CRecBuf and CRecordMemBuffer expect before each
  // value.
  FieldDefs.CalcBufferSize(DataSize, CalcSize, 1);
  // Fields without a definition use their own offsets in the calculated area, so it must be at
  // least as large as the dataset's own layout requires.
  if (DataSet) CalcSize = std::max<int32_t>(CalcSize, DataSet->CalcFieldsSize());
}

int32_t CDataSet_WMB::GetBufferSize() {
  // A size of 0 is taken as not yet computed, so a layout without data fields is computed again at
  // each call.
  if (DataSize == 0) PrepareOpen();
  return DataSize;
}

ARecordBuffer* CDataSet_WMB::AllocRecordBuffer() { return new CRecordMemBuffer(DataSize, CalcSize); }

void CDataSet_WMB::InitRecordBuffer(ARecordBuffer* buf) {
  ADataSet::InitRecordBuffer(buf);
  static_cast<CRecordMemBuffer*>(buf)->Init(DataSize, CalcSize);
}

void CDataSet_WMB::CopyRecord(ARecordBuffer* dst, const ARecordBuffer* src) {
  *static_cast<CRecordMemBuffer*>(dst) = *static_cast<const CRecordMemBuffer*>(src);
}

// FieldNo serves as a 1-based position in FieldDefs. A null result is a normal answer: it sends
// the access to the calculated area.
CFieldDef* CDataSet_WMB::GetFieldDef(const TField* field) {
  const int n = field->FieldNo();
  if (field->FieldKind() != fkData || n < 1 || n > int(FieldDefs.size())) return nullptr;
  return &FieldDefs[size_t(n - 1)];
}

bool CDataSet_WMB::SetFieldDataOf(ARecordBuffer* buf, const TField* field, const Variant* value) {
  return static_cast<CRecordMemBuffer*>(buf)->SetFieldDataOf(field, value, GetFieldDef(field));
}

bool CDataSet_WMB::GetFieldDataOf(const ARecordBuffer* buf, const TField* field, Variant* dst) {
  if (FieldDefs.empty()) return false;
  return static_cast<const CRecordMemBuffer*>(buf)->GetFieldDataOf(field, dst, GetFieldDef(field));
}

ARecordBuffer* CDataSet_WMB::InsertRecord(int n, const ARecordBuffer* src) {
  auto* rec = new CRecordMemBuffer(DataSize, CalcSize);
  // Copying must come before inserting, because it also brings over the source's number and main
  // buffer link, which the insert then replaces. Without a source the record starts with its
  // fields null.
  if (src) CopyRecord(rec, src);
  RecordBuffers.InsertRecordBuffer(n, rec);
  Complete();
  return rec;
}

// ---------------------------------------------------------------------------
CDataSet_Client::~CDataSet_Client() = default;

void CDataSet_Client::PrepareOpen() {
  FieldDefs.clear();
  if (DataSet) {
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
      TField* f = DataSet->Fields(i);
      CFieldDef& d = FieldDefs.AddFieldDef();
      d.SetName(f->FieldName());
      d.SetDataType(f->DataType());
      d.SetSize(f->Size());
      d.Required = f->Required();
      // The number equals the definition's place in the list, which is how GetFieldDef looks it
      // up. Calculated and lookup fields get an entry too, so the places follow the dataset's
      // field order.
      d.FieldNo = i + 1;
      d.Calculated = f->FieldKind() == fkCalculated || f->FieldKind() == fkLookup;
    }
  }
  // Runs last because it computes offsets and sizes from the definitions just built.
  CDataSet_WMB::PrepareOpen();
}

}  // namespace DSB
