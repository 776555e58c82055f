#include "base/Utl_cvariants.h"

#include "io/Btl_strm_iostream.h"

namespace UTL {

namespace {

// Elements of platform arrays: the small and unsigned integer kinds, which have no value
// type of their own, become Int (Int64 for 32-bit and 64-bit unsigned), so that arrays
// of any element type convert.
CVariant Element(const System::Variant& e) {
  switch (e.VType()) {
    case System::varShortInt:
    case System::varByte:
    case System::varWord:
      return CVariant(int(e.ToIntegerOf(System::varInteger)));
    case System::varLongWord:
    case System::varUInt64:
      return CVariant(static_cast<__int64>(e.ToIntegerOf(System::varInt64)));
    default:
      return CVariant(e);
  }
}

}  // namespace

CVariants::CVariants(unsigned n) { reserve(n); }

CVariants::CVariants(const int* values, int count) { AddItems(values, count); }

CVariants::CVariants(const double* values, int count) { AddItems(values, count); }

void CVariants::AddItems(const int* values, int count) {
  if (!values || count <= 0) return;
  reserve(size() + size_t(count));
  for (int i = 0; i < count; ++i) emplace_back(values[i]);
}

void CVariants::AddItems(const double* values, int count) {
  if (!values || count <= 0) return;
  reserve(size() + size_t(count));
  for (int i = 0; i < count; ++i) emplace_back(values[i]);
}

void CVariants::AddItems(const System::Variant& values) {
  if (!values.IsArray()) {
    emplace_back(values);
    return;
  }
  const int low = System::VarArrayLowBound(values, 1), high = System::VarArrayHighBound(values, 1);
  if (high < low) return;
  reserve(size() + size_t(high - low + 1));
  for (int i = low; i <= high; ++i) push_back(Element(values.GetElement(i)));
}

void CVariants::SetItems(const int* values, int count) {
  clear();
  AddItems(values, count);
}

void CVariants::SetItems(const double* values, int count) {
  clear();
  AddItems(values, count);
}

void CVariants::SetItems(const System::Variant& values) {
  CVariants items;
  items.AddItems(values);
  *this = std::move(items);
}

void CVariants::GetItems(System::Variant& values) const {
  System::Variant array = System::VarArrayCreate({0, int(size()) - 1}, System::varVariant);
  for (size_t i = 0; i < size(); ++i) array.PutElement(int(i), (*this)[i].ToVariant());
  values = std::move(array);
}

System::Variant CVariants::ToVariant() const {
  System::Variant v;
  GetItems(v);
  return v;
}

UnicodeString CVariants::get_DebugInfo() const {
  UnicodeString s = UnicodeString(u"[") + UnicodeString(int(size())) + u"]";
  for (const CVariant& item : *this) s += UnicodeString(u"; ") + item.ToStringDef(u"?");
  return s;
}

void CVariants::WriteTo(BTL::COutStream& stream) const {
  stream << "[";
  for (size_t i = 0; i < size(); ++i) {
    if (i > 0) stream << ",";
    (*this)[i].WriteTo(stream);
  }
  stream << "]";
}

}  // namespace UTL
