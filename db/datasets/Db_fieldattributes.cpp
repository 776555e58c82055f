#include "db/datasets/Db_fieldattributes.h"

#include <vector>

#include "io/Btl_ini_wininifile.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_strings.h"

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;

namespace DB {

namespace {

// Blanks around, then one leading and one trailing double quote (each when present).
UnicodeString Unquoted(const UnicodeString& value) {
  UnicodeString s = value.Trim();
  if (!s.IsEmpty() && s[1] == u'"') s = s.SubString(2, s.Length() - 1);
  if (!s.IsEmpty() && s[s.Length()] == u'"') s = s.SubString(1, s.Length() - 1);
  return s;
}

int IntValue(const UnicodeString& value) {
  int n;
  return System::Sysutils::TryStrToInt(value, n) ? n : -1;
}

Variant CarriedValue(const UnicodeString& value) {
  if (value == u"N") return Variant::Null();
  return Variant(Unquoted(value));
}

UnicodeString VariantText(const Variant& value) {
  try {
    return System::Variants::VarToStr(value);
  } catch (const System::Sysutils::Exception&) {
    return UnicodeString();
  }
}

UnicodeString Bracketed(System::Classes::TStringList& items) { return u"[" + items.CommaText() + u"]"; }

}  // namespace

// ---------------------------------------------------------------------------
CStrToFieldAttribs::CStrToFieldAttribs(const UnicodeString& text) { setAttribs(text); }

void CStrToFieldAttribs::setAttribs(UnicodeString text) {
  if (text == Text) return;
  Text = text;
  if (!Text.IsEmpty() && Text[1] == u'[') Text = Text.SubString(2, Text.Length() - 1);
  if (!Text.IsEmpty() && Text[Text.Length()] == u']') Text = Text.SubString(1, Text.Length() - 1);
  System::Classes::TStringList items;
  items.SetCommaText(Text);
  for (int k = 0; k < items.Count(); ++k) SetAttribs(items.Strings(k));
}

void CStrToFieldAttribs::SetAttribs(const UnicodeString& item) {
  const int eq = item.Pos(u"=");
  if (eq == 0) return;
  const UnicodeString key = item.SubString(1, eq - 1).Trim();
  const UnicodeString value = item.SubString(eq + 1, item.Length() - eq);
  if (key == u"d") {
    d = CarriedValue(value);
  } else if (key == u"dup") {
    dup = value == u"D" ? Variant() : CarriedValue(value);
  } else if (key == u"v") {
    v = GetBoolValue(value, true);
  } else if (key == u"h") {
    h = GetBoolValue(value, false);
    if (h) v = 0;
  } else if (key == u"he") {
    he = GetBoolValue(value, false);
  } else if (key == u"i") {
    i = IntValue(value);
  } else if (key == u"w") {
    w = IntValue(value);
  } else if (key == u"r") {
    r = IntValue(value);
  } else if (key == u"ro") {
    ro = IntValue(value);
  } else if (key == u"bc") {
    bc = IntValue(value);
  } else if (key == u"ae") {
    ae = IntValue(value);
  } else if (key == u"aiu") {
    aiu = IntValue(value);
  } else if (key == u"fscv") {
    fscv = IntValue(value);
  } else if (key == u"l") {
    l = IntValue(value);
  } else if (key == u"a") {
    a = GetAlignmentValue(value);
  } else if (key == u"df") {
    df = Unquoted(value);
  } else if (key == u"ef") {
    ef = Unquoted(value);
  } else if (key == u"visible") {
    v = 1;
  } else if (key == u"invisible") {
    v = 0;
  } else if (key == u"t") {
    t = value;
  } else if (key == u"f") {
    f = value;
  }
}

bool CStrToFieldAttribs::GetBoolValue(const UnicodeString& value, bool defaultValue) const {
  if (value.IsEmpty()) return defaultValue;
  return value == u"1";
}

int CStrToFieldAttribs::GetAlignmentValue(const UnicodeString& value) const {
  if (value == u"l") return 0;
  if (value == u"r") return 1;
  if (value == u"c") return 2;
  return -1;
}

void CStrToFieldAttribs::AssignAttribsTo(TField* field) const {
  if (Text.IsEmpty()) return;
  if (h != -1) field->SetVisible(h == 0);
  if (v != -1) field->SetVisible(v != 0);
  if (i > 0) field->SetIndex(i);
  if (a >= 0 && a <= 2) field->SetAlignment(System::Classes::TAlignment(a));
  if (w != -1) field->SetDisplayWidth(w);
  if (!df.IsEmpty()) {
    if (auto* n = dynamic_cast<TNumericField*>(field))
      n->SetDisplayFormat(df);
    else if (auto* dt = dynamic_cast<TDateTimeField*>(field))
      dt->SetDisplayFormat(df);
    else if (auto* ag = dynamic_cast<TAggregateField*>(field))
      ag->SetDisplayFormat(df);
  }
  if (!ef.IsEmpty())
    if (auto* n = dynamic_cast<TNumericField*>(field)) n->SetEditFormat(ef);
  if (r != -1) field->SetRequired(r != 0);
  if (ro != -1) field->SetReadOnly(ro != 0);
  if (!t.IsEmpty() || !f.IsEmpty())
    if (auto* b = dynamic_cast<TBooleanField*>(field)) b->SetDisplayValues(t + u";" + f);
}

// ---------------------------------------------------------------------------
CFieldAttribsToStr::CFieldAttribsToStr() {
  v = 1;
  i = 0;
  a = 0;
  w = 10;
}

CFieldAttribsToStr::CFieldAttribsToStr(TField* field) : CFieldAttribsToStr() {
  if (field) SetAttribs(field);
}

void CFieldAttribsToStr::SetAttribs(TField* field) {
  a = int(field->Alignment());
  w = field->DisplayWidth();
  v = field->Visible() ? 1 : 0;
  if (auto* b = dynamic_cast<TBooleanField*>(field)) {
    const UnicodeString values = b->DisplayValues();
    const int sep = values.Pos(u";");
    if (sep == 0) {
      t = values;
    } else {
      t = values.SubString(1, sep - 1);
      f = values.SubString(sep + 1, values.Length() - sep);
    }
  } else {
    t = UnicodeString();
    f = UnicodeString();
  }
}

UnicodeString CFieldAttribsToStr::getAttribs() const {
  System::Classes::TStringList items;
  auto num = [](int n) { return UnicodeString(n); };
  if (!d.IsEmpty()) items.Add(d.IsNull() ? UnicodeString(u"d=N") : u"d=" + VariantText(d));
  if (!dup.IsEmpty()) items.Add(dup.IsNull() ? UnicodeString(u"dup=N") : u"dup=" + VariantText(dup));
  items.Add(u"h=" + GetBoolText(h != 0));
  items.Add(u"v=" + GetBoolText(v != 0));
  if (he > 0) items.Add(u"he=1");
  if (i > 0) items.Add(u"i=" + num(i));
  if (a == 1) items.Add(u"a=r");
  if (a == 2) items.Add(u"a=c");
  if (w > 0) items.Add(u"w=" + num(w));
  if (!df.IsEmpty()) items.Add(u"df=" + df);
  if (!ef.IsEmpty()) items.Add(u"ef=" + ef);
  if (r != -1) items.Add(u"r=" + num(r));
  if (ro != -1) items.Add(u"ro=" + num(ro));
  if (!t.IsEmpty()) items.Add(u"t=" + t);
  if (!f.IsEmpty()) items.Add(u"f=" + f);
  if (bc != -1) items.Add(u"bc=" + num(bc));
  if (ae != -1) items.Add(u"ae=" + num(ae));
  if (aiu != -1) items.Add(u"aiu=" + num(aiu));
  if (fscv != -1) items.Add(u"fscv=" + num(fscv));
  if (l != -1) items.Add(u"l=" + num(l));
  Text = Bracketed(items);
  return Text;
}

UnicodeString CFieldAttribsToStr::getGridAttribs() const {
  System::Classes::TStringList items;
  items.Add(u"h=" + GetBoolText(h != 0));
  items.Add(u"v=" + GetBoolText(v != 0));
  items.Add(u"he=" + GetBoolText(he != 0));
  if (i > 0) items.Add(u"i=" + UnicodeString(i));
  if (w > 0) items.Add(u"w=" + UnicodeString(w));
  if (bc != -1) items.Add(u"bc=" + UnicodeString(bc));
  return Bracketed(items);
}

// ---------------------------------------------------------------------------
void IniFields(TDataSet* ds, BTL::AIni* ini, const UnicodeString& labelSection, const UnicodeString& attribSection) {
  // A position in the attributes moves fields: walk the fields as they stood.
  std::vector<TField*> fields;
  for (int k = 0; k < ds->FieldCount(); ++k) fields.push_back(ds->Fields(k));
  if (!labelSection.IsEmpty()) {
    ini->setSection(labelSection);
    for (TField* field : fields) {
      const UnicodeString label = ini->ReadString(field->FieldName(), UnicodeString());
      if (!label.IsEmpty()) field->SetDisplayLabel(label);
    }
  }
  if (!attribSection.IsEmpty()) {
    ini->setSection(attribSection);
    for (TField* field : fields) {
      const UnicodeString text = ini->ReadString(field->FieldName(), UnicodeString());
      if (!text.IsEmpty()) CStrToFieldAttribs(text).AssignAttribsTo(field);
    }
  }
}

void IniFields(TDataSet* ds, BTL::AIni* ini) { IniFields(ds, ini, u"DisplayLabel", u"Attributes"); }

void IniFields(TDataSet* ds, const UnicodeString& fileName) {
  BTL::CWIN_IniFile ini(fileName);
  IniFields(ds, &ini);
}

void IniDisplayLabels(TDataSet* ds, const UnicodeString& fileName) {
  BTL::CWIN_IniFile ini(fileName);
  IniFields(ds, &ini, u"DisplayLabel", UnicodeString());
}

}  // namespace DB
