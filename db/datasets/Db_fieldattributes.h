// A field's display and edit attributes as one short text of key=value items in brackets
// ("[h=0,v=1,i=2,a=r,w=12,df=0.00]"), read into a field and written from one; and the
// display labels and attribute texts of an ini file applied to a dataset's fields.
#pragma once

#include "io/Btl_ini_ini.h"
#include "platform/data/Data_db.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;

// The attributes, one member per key of the text; an integer member is -1 when not set.
struct AStrFieldAttribs {
  // The text last read (without brackets) or last written.
  mutable System::UnicodeString Text;
  // Values carried with the field: Null for "N"; dup is Unassigned for "D".
  System::Variant d;
  System::Variant dup;
  int v = -1;   // visible
  int h = -1;   // hidden (also resets v when read as 1)
  int he = -1;  // carried only
  int i = -1;   // position in the dataset
  int a = -1;   // alignment: 0 left, 1 right, 2 centre
  int w = -1;   // display width
  System::UnicodeString df;  // display format
  System::UnicodeString ef;  // edit format
  int r = -1;   // required
  int ro = -1;  // read-only
  System::UnicodeString t;  // a Boolean field's text for true
  System::UnicodeString f;  // and for false
  // Carried only.
  int bc = -1;
  int ae = -1;
  int aiu = -1;
  int fscv = -1;
  int l = -1;
};

// Reads an attribute text and applies it to a field. Nothing raises on bad text: unknown
// keys and items without "=" are skipped, bad numbers leave the member unset. Keys are
// case-sensitive.
class CStrToFieldAttribs : public AStrFieldAttribs {
 public:
  CStrToFieldAttribs() = default;
  explicit CStrToFieldAttribs(const System::UnicodeString& text);

  // Parses the text unless it equals the stored Text; members not named keep their values.
  void setAttribs(System::UnicodeString text);
  // One key=value item.
  void SetAttribs(const System::UnicodeString& item);
  // defaultValue for an empty value, else whether it is "1".
  bool GetBoolValue(const System::UnicodeString& value, bool defaultValue) const;
  // "l" 0, "r" 1, "c" 2, else -1.
  int GetAlignmentValue(const System::UnicodeString& value) const;
  // Visibility, position, alignment, width, formats, flags and Boolean texts; nothing when
  // no text was read.
  void AssignAttribsTo(TField* field) const;
};

// Writes the attribute text of a field: the full form and the shorter grid form.
class CFieldAttribsToStr : public AStrFieldAttribs {
 public:
  CFieldAttribsToStr();
  explicit CFieldAttribsToStr(TField* field);

  // Alignment, display width, visibility and a Boolean field's display values.
  void SetAttribs(TField* field);
  // "[...]" with every set attribute; also kept as Text.
  System::UnicodeString getAttribs() const;
  // "[h=..,v=..,he=..]" with position, width and bc when set.
  System::UnicodeString getGridAttribs() const;
  System::UnicodeString GetBoolText(bool value) const { return value ? u"1" : u"0"; }
};

// Display labels from labelSection and attribute texts from attribSection (each skipped
// when its name is empty), read by the fields' names.
void IniFields(TDataSet* ds, BTL::AIni* ini, const System::UnicodeString& labelSection,
               const System::UnicodeString& attribSection);
// Sections "DisplayLabel" and "Attributes".
void IniFields(TDataSet* ds, BTL::AIni* ini);
void IniFields(TDataSet* ds, const System::UnicodeString& fileName);
// Section "DisplayLabel" only.
void IniDisplayLabels(TDataSet* ds, const System::UnicodeString& fileName);

}  // namespace DB
