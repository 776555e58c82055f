// Pairs of 64-bit id and text: CI64StrMap (ordered by id, with a lookup from text back to
// id built on first use) and string lists whose lines carry their id in an owned
// BTL::Private::TId object (TStringIdPairList, or any TStringList through AddStringIdPair,
// SetIdAt and GetIdAt). Id 0 means no id.
#pragma once

#include "platform/Platform.h"

namespace BTL {

using System::UnicodeString;
using System::Classes::TStringList;
using System::Classes::TStrings;

namespace Private {
// The id of one line.
class TId : public System::TObject {
  PLATFORM_CLASS(TId, System::TObject, "TId")

 public:
  explicit TId(__int64 id) : fId(id) {}
  __int64 fId;
};
}  // namespace Private

// A string list that owns the id objects of its lines; a line without object has id 0.
class TStringIdPairList : public TStringList {
  PLATFORM_CLASS(TStringIdPairList, TStringList, "TStringIdPairList")

 public:
  TStringIdPairList() : TStringList(true) {}

  // Id 0 adds the line without object.
  void AddStringIdPair(const UnicodeString& text, __int64 id);
  // 0 for a line without an id object.
  __int64 getId(int index) const;
  // Sets the id of the line's object, or gives the line a new id object (an object of
  // another class on the line is freed while the list owns its objects).
  void setId(int index, __int64 id);
};

// Switches owns-objects on, then adds as TStringIdPairList::AddStringIdPair.
void AddStringIdPair(TStringList* list, const UnicodeString& text, __int64 id);
// Switches owns-objects on; sets the id of the line's id object or puts a new one in the
// line. An object of another class is replaced, and freed when the list owned its objects
// before the call.
void SetIdAt(TStringList* list, int index, __int64 id);
// 0 for a negative index, a line without object or with an object of another class.
__int64 GetIdAt(TStrings* list, int index);

class CI64StrMap {
 public:
  CI64StrMap();
  CI64StrMap(const CI64StrMap& other);
  // Empty for null.
  explicit CI64StrMap(const CI64StrMap* other);
  CI64StrMap& operator=(const CI64StrMap& other);
  // Null empties the map.
  CI64StrMap& operator=(const CI64StrMap* other);
  ~CI64StrMap();

  void Clear();
  // Sets the id's text, replacing an earlier one.
  void Add(__int64 id, const UnicodeString& text);
  bool IsEmpty() const;
  int GetCount() const;
  bool Contains(__int64 id) const;
  // The shared empty text for an absent id (no entry is added).
  const UnicodeString& GetString(__int64 id) const;
  // An absent id gets an entry with an empty text first.
  const UnicodeString& operator[](__int64 id) const;
  // Number of entries removed (0 or 1).
  int Erase(__int64 id);

  // Lookups by text (case-sensitive). The id of an entry whose current text it is; when
  // several ids hold it, the one added last since the lookup table was built, else the
  // largest.
  bool GetKey(__int64& id, const UnicodeString& text) const;
  // 0 when no entry holds the text.
  __int64 Find(const UnicodeString& text) const;
  void Delete(const UnicodeString& text);

  // Texts and pairs in ascending id order.
  void AddStringsTo(TStrings* list) const;
  void GetStrings(TStrings* list) const;
  void AddStringIdPairsTo(TStringList* list) const;
  void AddStringIdPairsTo(TStringIdPairList* list) const;
  void GetStringIdPairs(TStringList* list) const;
  void GetStringIdPairs(TStringIdPairList* list) const;
  // Replaces the entries by the lines whose id differs from skipId (later lines win).
  void SetStringIdPairs(TStringList* list, __int64 skipId);
  void SetStringIdPairs(TStringIdPairList* list, __int64 skipId);
  UnicodeString GetCommaText() const;

 private:
  class Implementation;
  Implementation* fImp;
};

}  // namespace BTL
