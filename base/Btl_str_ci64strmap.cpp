/*
 * Keeps texts by 64-bit id in an ordered map and moves such pairs into and out of string lists,
 * where the id sits in an object attached to the line. A second map from text to id is built at
 * the first lookup by text. From then on Add keeps it in step, while operations that change the
 * entries in other ways drop it, and the next lookup builds it anew. Code that writes to fEntries
 * directly must therefore drop the index or know that it is null.
 */
#include "base/Btl_str_ci64strmap.h"

#include <map>
#include <memory>

#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Btl_str_stringlist.h"

namespace BTL {

using Private::TId;

// ---------------------------------------------------------------------------
void TStringIdPairList::AddStringIdPair(const UnicodeString& text, __int64 id) {
  if (id != 0)
    AddObject(text, new TId(id));
  else
    Add(text);
}

__int64 TStringIdPairList::getId(int index) const {
  // dynamic_cast gives null both for a line without object and for an object of another class, so
  // either reads as id 0.
  const TId* object = dynamic_cast<const TId*>(Objects(index));
  return object ? object->fId : 0;
}

void TStringIdPairList::setId(int index, __int64 id) {
  System::TObject* old = Objects(index);
  if (TId* object = dynamic_cast<TId*>(old)) {
    object->fId = id;
    return;
  }
  // The new object goes into the line before the old one is freed, so the line never points to a
  // freed object.
  PutObject(index, new TId(id));
  if (OwnsObjects()) System::TObject::Free(old);
}

void AddStringIdPair(TStringList* list, const UnicodeString& text, __int64 id) {
  list->SetOwnsObjects(true);
  if (id != 0)
    list->AddObject(text, new TId(id));
  else
    list->Add(text);
}

void SetIdAt(TStringList* list, int index, __int64 id) {
  // The earlier setting has to be read before it is switched on, since it decides whether the
  // replaced object is the list's to free. Ownership applies to the whole list: objects on other
  // lines belong to it from here on too.
  const bool owned = list->OwnsObjects();
  list->SetOwnsObjects(true);
  System::TObject* old = list->Objects(index);
  if (TId* object = dynamic_cast<TId*>(old)) {
    object->fId = id;
    return;
  }
  list->SetObjects(index, new TId(id));
  if (owned) System::TObject::Free(old);
}

__int64 GetIdAt(TStrings* list, int index) {
  // A negative index such as a "not found" result gives 0; an index past the end is passed on to
  // the list, which raises its own error.
  if (index < 0) return 0;
  const TId* object = dynamic_cast<const TId*>(list->Objects(index));
  return object ? object->fId : 0;
}

// ---------------------------------------------------------------------------
class CI64StrMap::Implementation {
 public:
  using Entries = std::map<__int64, UnicodeString>;
  using Index = std::map<UnicodeString, __int64>;

  Entries fEntries;
  std::unique_ptr<Index> fIndex;  // null until a lookup by text

  void DropIndex() { fIndex.reset(); }
  Index& GetIndex() {
    if (!fIndex) {
      fIndex = std::make_unique<Index>();
      // Ids come in ascending order and later ones overwrite, so a text shared by ids 1 and 2 ends
      // up pointing to 2.
      for (const auto& [id, text] : fEntries) (*fIndex)[text] = id;
    }
    return *fIndex;
  }
  // Without an index just the entry changes. With one, the old text is released first and the new
  // text then points to this id, even if a larger id holds the same text.
  void Add(__int64 id, const UnicodeString& text) {
    auto found = fEntries.find(id);
    if (!fIndex) {
      if (found == fEntries.end())
        fEntries.emplace(id, text);
      else
        found->second = text;
      return;
    }
    if (found == fEntries.end()) {
      fEntries.emplace(id, text);
    } else {
      // A copy, because the next line overwrites the entry's text. That must happen before
      // Unindex, whose search would otherwise find this same id still holding the old text.
      const UnicodeString old = found->second;
      found->second = text;
      if (old != text) Unindex(old, id);
    }
    (*fIndex)[text] = id;
  }
  // The old text of id leaves the index when it pointed to id; another id that still holds
  // it takes its place (the largest, as a fresh index would give).
  void Unindex(const UnicodeString& old, __int64 id) {
    auto it = fIndex->find(old);
    if (it == fIndex->end() || it->second != id) return;
    // Searches from the largest id down. With 0 and 1 holding X and 3 just changed from X to Y,
    // the entry for X moves from 3 to 1. The cost grows with the number of entries.
    for (auto e = fEntries.rbegin(); e != fEntries.rend(); ++e)
      if (e->second == old) {
        it->second = e->first;
        return;
      }
    fIndex->erase(it);
  }
};

CI64StrMap::CI64StrMap() : fImp(new Implementation()) {}
// The index is not copied. For a shared text the copy therefore finds the largest id, even where
// the source would still give the one added last.
CI64StrMap::CI64StrMap(const CI64StrMap& other) : fImp(new Implementation()) {
  fImp->fEntries = other.fImp->fEntries;
}
CI64StrMap::CI64StrMap(const CI64StrMap* other) : fImp(new Implementation()) {
  if (other) fImp->fEntries = other->fImp->fEntries;
}
CI64StrMap& CI64StrMap::operator=(const CI64StrMap& other) { return *this = &other; }
CI64StrMap& CI64StrMap::operator=(const CI64StrMap* other) {
  // Returns before anything is cleared; the reference form of the assignment also comes through
  // here.
  if (other == this) return *this;
  if (other)
    fImp->fEntries = other->fImp->fEntries;
  else
    fImp->fEntries.clear();
  fImp->DropIndex();
  return *this;
}
CI64StrMap::~CI64StrMap() { delete fImp; }

void CI64StrMap::Clear() {
  fImp->fEntries.clear();
  fImp->DropIndex();
}
void CI64StrMap::Add(__int64 id, const UnicodeString& text) { fImp->Add(id, text); }
bool CI64StrMap::IsEmpty() const { return fImp->fEntries.empty(); }
int CI64StrMap::GetCount() const { return int(fImp->fEntries.size()); }
bool CI64StrMap::Contains(__int64 id) const { return fImp->fEntries.count(id) != 0; }

// The reference points into the map: it stays valid while other ids are added or erased, but not
// after this entry is erased or the map is cleared or assigned.
const UnicodeString& CI64StrMap::GetString(__int64 id) const {
  const auto it = fImp->fEntries.find(id);
  return it == fImp->fEntries.end() ? gEmptyString : it->second;
}

// Can add an entry although it is const, since the data lies behind fImp. A new empty text may
// change what a lookup of "" should give, hence the dropped index.
const UnicodeString& CI64StrMap::operator[](__int64 id) const {
  auto [it, added] = fImp->fEntries.try_emplace(id);
  if (added) fImp->DropIndex();
  return it->second;
}

int CI64StrMap::Erase(__int64 id) {
  fImp->DropIndex();
  return int(fImp->fEntries.erase(id));
}

// The first call builds the index, so this const method writes to shared state. id keeps its value
// when the text is not found.
bool CI64StrMap::GetKey(__int64& id, const UnicodeString& text) const {
  const auto& index = fImp->GetIndex();
  const auto it = index.find(text);
  if (it == index.end()) return false;
  id = it->second;
  return true;
}

// An entry with id 0 gives the same result as a missing text; GetKey tells the two apart.
__int64 CI64StrMap::Find(const UnicodeString& text) const {
  __int64 id = 0;
  GetKey(id, text);
  return id;
}

// Removes one entry even if several share the text: with 1 and 2 both holding X and a fresh index,
// 2 goes and 1 stays. Erase then drops the index, so the next lookup builds it again.
void CI64StrMap::Delete(const UnicodeString& text) {
  __int64 id = 0;
  if (GetKey(id, text)) Erase(id);
}

void CI64StrMap::AddStringsTo(TStrings* list) const {
  CStringsUpdate update(list);
  for (const auto& entry : fImp->fEntries) list->Add(entry.second);
}
void CI64StrMap::GetStrings(TStrings* list) const {
  list->Clear();
  AddStringsTo(list);
}

// The list is made owner of its objects by the first pair added; an empty map leaves its setting
// unchanged.
void CI64StrMap::AddStringIdPairsTo(TStringList* list) const {
  for (const auto& [id, text] : fImp->fEntries) AddStringIdPair(list, text, id);
}
void CI64StrMap::AddStringIdPairsTo(TStringIdPairList* list) const {
  for (const auto& [id, text] : fImp->fEntries) list->AddStringIdPair(text, id);
}
void CI64StrMap::GetStringIdPairs(TStringList* list) const {
  list->Clear();
  AddStringIdPairsTo(list);
}
void CI64StrMap::GetStringIdPairs(TStringIdPairList* list) const {
  list->Clear();
  AddStringIdPairsTo(list);
}

void CI64StrMap::SetStringIdPairs(TStringList* list, __int64 skipId) {
  Clear();
  const int count = list->Count();
  for (int i = 0; i < count; ++i) {
    const __int64 id = GetIdAt(list, i);
    // Writing past Add is correct here because Clear has just dropped the index. Lines without an
    // id object count as id 0, so unless 0 is skipped they share one entry and the last such line
    // stays.
    if (id != skipId) fImp->fEntries[id] = list->Strings(i);
  }
}
void CI64StrMap::SetStringIdPairs(TStringIdPairList* list, __int64 skipId) {
  Clear();
  const int count = list->Count();
  for (int i = 0; i < count; ++i) {
    const __int64 id = list->getId(i);
    if (id != skipId) fImp->fEntries[id] = list->Strings(i);
  }
}

UnicodeString CI64StrMap::GetCommaText() const {
  const std::unique_ptr<TStringList> lines(new TStringList());
  for (const auto& entry : fImp->fEntries) lines->Add(entry.second);
  return lines->CommaText();
}

}  // namespace BTL
