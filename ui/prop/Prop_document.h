// Property documents: snapshots of selected published properties of a component tree or
// a menu, held as named objects, written to and read from text files in the folder
// "i18n/" of the user data folder, and applied to the live components again.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_menus.h"
#include "ui/controls/Btl_components.h"
#include "ui/prop/Prop_filter.h"
#include "ui/prop/Prop_object.h"

namespace PROP {

using System::Classes::TComponent;
using Vcl::Forms::TForm;
using Vcl::Menus::TMenu;

// The objects of a document by name (ordinal order of the UTF-16 code units) and in
// insertion order; names are unique.
class CObjects {
 public:
  // Ordinal comparison of the UTF-16 code units.
  struct OrdinalLess {
    bool operator()(const UnicodeString& a, const UnicodeString& b) const {
      return std::u16string_view(a.c_str(), size_t(a.Length())) < std::u16string_view(b.c_str(), size_t(b.Length()));
    }
  };
  using NameMapType = std::map<UnicodeString, UTL::GAutoPtr<CObject>, OrdinalLess>;
  using Ptr = UTL::GAutoPtr<CObject>;
  using const_iterator = std::vector<Ptr>::const_iterator;
  using const_name_iterator = NameMapType::const_iterator;

  void clear();
  size_t size() const { return List.size(); }
  bool empty() const { return List.empty(); }
  const_iterator begin() const { return List.begin(); }
  const_iterator end() const { return List.end(); }
  const_name_iterator sbegin() const { return NameMap.begin(); }
  const_name_iterator send() const { return NameMap.end(); }

  // Takes the object; an object of a name already held changes nothing (the caller keeps
  // an object not taken).
  void AddObject(CObject* object);
  // A new object of the live object's name with the properties the filter takes.
  void AddObject(TObject* obj, const CFilter* filter);
  // The root (when the filter takes it) and every named component of its tree.
  void AddObjects(TComponent* root, const CFilter* filter);
  // Each named component the filter takes, in collection order.
  void AddObjects(const BTL::CComponents& components, const CFilter* filter);
  // The object of each component's name applied to it.
  void ApplyProperties(const BTL::CComponents& components) const;
  // Per object held on both sides, the other's values of the properties that differ.
  void GetDifferenceOf(const CObjects& other, CObjects& result) const;
  CObject* Find(const UnicodeString& name) const;
  CObject* Find(TObject* obj) const;

  NameMapType NameMap;
  std::vector<Ptr> List;
};

class ADocument {
 public:
  explicit ADocument(TComponent* component);
  virtual ~ADocument();
  ADocument(const ADocument&) = delete;
  ADocument& operator=(const ADocument&) = delete;

  // The user data folder + "i18n/".
  virtual UnicodeString GetPath();
  // Owner_Name.txt, or the name alone when the owner has no name; empty without component.
  virtual UnicodeString GetDocName();
  // The file (GetFileName when empty) exists.
  virtual bool Exists(const UnicodeString& fileName);
  virtual CObject* NewObject(const UnicodeString& name) const = 0;
  virtual void SetProperties(const CFilter* filter) = 0;
  virtual void ApplyProperties() = 0;
  virtual void DoWrite(const UnicodeString& fileName) = 0;
  virtual void DoRead(const UnicodeString& fileName) = 0;

  UnicodeString GetFileName();
  // The object held under the name, else a new one added.
  CObject* InsertNewObject(const UnicodeString& name);
  void SaveToFile(const UnicodeString& fileName) { DoWrite(fileName); }
  void LoadFromFile(const UnicodeString& fileName) { DoRead(fileName); }
  void Apply() { ApplyProperties(); }
  void SetAndWrite(const UnicodeString& fileName, const CFilter* filter);
  // Nothing for a document without a name.
  void SetAndWrite(const CFilter* filter);
  // Nothing when the file does not exist.
  void ReadAndApply(const UnicodeString& fileName);
  void ReadAndApply();

  TComponent* Component;
  CObjects* Objects;
};

// A document of explicit files, written and read in the section layout.
class CDocument : public ADocument {
 public:
  CDocument() : ADocument(nullptr) {}
  explicit CDocument(TComponent* component) : ADocument(component) {}

  CObject* NewObject(const UnicodeString& name) const override;
  void SetProperties(const CFilter*) override {}
  void ApplyProperties() override {}
  void DoWrite(const UnicodeString& fileName) override;
  void DoRead(const UnicodeString& fileName) override;
};

// The root and the components of its tree (through windowed owners).
class CComponentDoc : public CDocument {
 public:
  explicit CComponentDoc(TComponent* component) : CDocument(component) {}

  void SetProperties(const CFilter* filter) override;
  void ApplyProperties() override;
};

class CFormDoc : public CComponentDoc {
 public:
  explicit CFormDoc(TForm* form) : CComponentDoc(form), Form(form) {}

  TForm* Form;
};

// Caption and short-cut of each named item of a menu, one section per menu level.
class CMenuDoc : public ADocument {
 public:
  explicit CMenuDoc(TMenu* menu);
  // A sub-document of the items under the named parent item.
  explicit CMenuDoc(const UnicodeString& sectionName);
  ~CMenuDoc() override;

  CObject* NewObject(const UnicodeString& name) const override;
  // Starts afresh: objects and chain are cleared first.
  void SetProperties(const CFilter* filter) override;
  // The top-level items as far as the menu holds them, each with its sub-items.
  void ApplyProperties() override;
  void DoWrite(const UnicodeString& fileName) override;
  // Every section of the file into this document.
  void DoRead(const UnicodeString& fileName) override;

  void AddMenuItems(TMenuItem* parent, CMenuDoc*& tail);
  void ApplyMenuItem(TMenuItem* item);

  TMenu* Menu;
  UnicodeString SectionName;
  CMenuDoc* Next = nullptr;
};

}  // namespace PROP
