// The host schema's classes, taken from the generated class table.
#include "host/records/Qhro_schema.h"
#include "tavero/Host_store.h"

namespace Tavero {

namespace {

namespace S = QHRO::Schema;

// The default branch takes every column type without a case of its own, so a type newly added to
// the class table would be stored as DateTime until it gets a case here.
StoreType TypeOf(S::ColumnType t) {
  switch (t) {
    case S::ColumnType::Text: return StoreType::Text;
    case S::ColumnType::Memo: return StoreType::Memo;
    case S::ColumnType::Int: return StoreType::Integer;
    case S::ColumnType::Int64: return StoreType::BigInt;
    case S::ColumnType::Bool: return StoreType::Boolean;
    default: return StoreType::DateTime;
  }
}

// Walks the class numbers from 0 to kClassCount - 1 and skips numbers without a definition or of
// kind None, so classes are added in ascending number and Number can have gaps.
StoreSchema Build() {
  StoreSchema schema;
  for (int32_t no = 0; no < S::kClassCount; ++no) {
    const S::ClassDef* d = S::FindClass(no);
    if (!d || d->kind == S::ClassKind::None) continue;
    StoreClass c;
    c.Number = no;
    c.Name = d->name;
    // Optional texts may be null in the table, and a std::string must not be built from a null
    // pointer; the other optional names are guarded for the same reason.
    c.DumpName = d->dumpName ? d->dumpName : "";
    c.Kind = d->dumpKind;
    c.List = d->kind == S::ClassKind::List;
    c.Item = d->itemClass;
    if (d->item) c.ItemName = d->item;
    if (d->table) c.Table = d->table;
    for (int32_t i = 0; i < d->columnCount; ++i) c.Columns.push_back({d->columns[i].name, TypeOf(d->columns[i].type)});
    for (int32_t i = 0; i < d->referenceCount; ++i) {
      const S::Reference& r = d->references[i];
      StoreReference ref;
      ref.Number = r.no;
      ref.Target = r.targetClass;
      ref.Column = r.keyField;
      ref.ClassColumn = r.classKeyField;
      c.References.push_back(ref);
    }
    // List references go into the same vector after the single ones. Many tells them apart, and it
    // also decides how Column is to be read.
    for (int32_t i = 0; i < d->listCount; ++i) {
      const S::ListReference& l = d->lists[i];
      StoreReference ref;
      ref.Number = l.no;
      ref.Many = true;
      ref.Target = l.listClass;
      ref.Item = l.itemClass;
      ref.ItemName = l.item ? l.item : "";
      ref.Column = l.backReference;  // a reference number of the item class
      c.References.push_back(ref);
    }
    c.PrimaryKey.assign(d->primaryKey, d->primaryKey + d->primaryKeyCount);
    c.SecondaryKey.assign(d->secondaryKey, d->secondaryKey + d->secondaryKeyCount);
    // The ancestor names end with a null pointer instead of having a count.
    if (d->ancestors)
      for (const char* const* a = d->ancestors; *a; ++a) c.Ancestors.emplace_back(*a);
    c.TreePart = S::DerivesFrom(*d, "AwAEI_FacilityTreePart");
    schema.Add(std::move(c));
  }
  return schema;
}

}  // namespace

// Built on the first call and kept for the life of the process, so references into it stay valid.
const StoreSchema& HostSchema() {
  static const StoreSchema schema = Build();
  return schema;
}

}  // namespace Tavero
