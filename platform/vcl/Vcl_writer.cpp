#include "platform/vcl/Vcl_writer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/rtl/Rtl_memory.h"
#include "platform/rtl/Rtl_strings.h"
#include "platform/rtl/Rtl_strutils.h"
#include "platform/vcl/Vcl_colors.h"
#include "platform/vcl/Vcl_grids.h"

namespace System::Classes {

using namespace System::Typinfo;

TWriter::TWriter(TStream* stream, int) : stream_(stream) {}

TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (...) {
    // A destructor cannot report it; FlushBuffer called before does.
  }
}

void TWriter::FlushBuffer() {
  if (pending_.empty()) return;
  const std::string bytes = System::CodePage::Utf16ToUtf8(pending_);
  pending_.clear();
  if (!stream_) throw EWriteError(u"Stream write error");
  try {
    stream_->WriteBuffer(bytes.data(), int(bytes.size()));
  } catch (const EWriteError&) {
    throw;
  } catch (const System::Sysutils::Exception& e) {
    throw EWriteError(e.Message);
  }
}

void TWriter::Line(const UnicodeString& text) {
  pending_.append(size_t(depth_) * 2, u' ');
  pending_ += std::u16string(text.c_str(), size_t(text.Length()));
  pending_ += u"\r\n";
}

void TWriter::BeginObject(const UnicodeString& name, const UnicodeString& className) {
  Line(name.IsEmpty() ? u"object " + className : u"object " + name + u": " + className);
  ++depth_;
}

void TWriter::EndObject() {
  if (depth_ > 0) --depth_;
  Line(u"end");
}

void TWriter::WriteValueLine(const UnicodeString& name, const UnicodeString& valueText) {
  Line(name + u" = " + valueText);
}

UnicodeString TWriter::QuotedString(const UnicodeString& text) {
  std::u16string out;
  bool open = false;
  for (int i = 1; i <= text.Length(); ++i) {
    const char16_t c = text[i];
    if (c < 32) {
      if (open) out += u'\'';
      open = false;
      out += u'#';
      for (char ch : std::to_string(int(c))) out += char16_t(ch);
      continue;
    }
    if (!open) out += u'\'';
    open = true;
    if (c == u'\'') out += u'\'';
    out += c;
  }
  if (open) out += u'\'';
  if (out.empty()) out = u"''";
  return UnicodeString(out);
}

namespace {

UnicodeString FloatText(long double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.18Lg", v);
  std::string s = buf;
  // The reader takes a number with "." or an exponent as a float.
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return UnicodeString(s.c_str());
}

bool IsColorType(PPropInfo info) {
  return info->PropType && System::Sysutils::SameText(info->PropType->Name, u"TColor");
}

}  // namespace

bool TWriter::IsDefaultValue(TObject* obj, PPropInfo info) {
  if (!IsStoredProp(obj, info)) return true;
  switch (info->PropType->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
      return info->Default != NoDefault && GetOrdProp(obj, info) == Int64(info->Default);
    case tkInt64:
      return false;
    case tkFloat:
      return GetFloatProp(obj, info) == 0;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      return GetStrProp(obj, info).IsEmpty();
    case tkClass:
      return GetObjectProp(obj, info) == nullptr;
    default:
      return false;
  }
}

UnicodeString TWriter::PropertyValueText(TObject* obj, PPropInfo info) {
  switch (info->PropType->Kind) {
    case tkInteger: {
      const int v = int(GetOrdProp(obj, info));
      UnicodeString ident;
      if (IsColorType(info) && Vcl::Graphics::ColorToIdent(v, ident)) return ident;
      return UnicodeString(v);
    }
    case tkInt64:
      return UnicodeString(std::to_string(GetInt64Prop(obj, info)).c_str());
    case tkChar:
    case tkWChar: {
      const Int64 v = GetOrdProp(obj, info);
      return v >= 32 && v != u'\'' ? u"'" + UnicodeString(char16_t(v)) + u"'" : u"#" + UnicodeString(int(v));
    }
    case tkEnumeration:
      return GetEnumName(info->PropType, int(GetOrdProp(obj, info)));
    case tkSet: {
      // [a, b] as the reader reads it.
      UnicodeString text = SetToString(info, int(GetOrdProp(obj, info)), false);
      UnicodeString out = u"[";
      for (int i = 1; i <= text.Length(); ++i) {
        out += text[i];
        if (text[i] == u',') out += u' ';
      }
      return out + u"]";
    }
    case tkFloat:
      return FloatText(GetFloatProp(obj, info));
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      return QuotedString(GetStrProp(obj, info));
    case tkVariant: {
      const Variant v = GetVariantProp(obj, info);
      if (System::Variants::VarIsNull(v) || System::Variants::VarIsEmpty(v)) return UnicodeString();
      return QuotedString(System::Variants::VarToStr(v));
    }
    case tkClass: {
      auto* comp = dynamic_cast<TComponent*>(GetObjectProp(obj, info));
      return comp && !comp->Name().IsEmpty() ? comp->Name() : UnicodeString();
    }
    default:
      return UnicodeString();
  }
}

void TWriter::WriteProperty(TPersistent* obj, PPropInfo info, const UnicodeString& prefix) {
  const UnicodeString name = prefix + info->Name;
  if (info->PropType->Kind == tkClass) {
    TObject* value = GetObjectProp(obj, info);
    if (!value) return;
    if (auto* coll = dynamic_cast<TCollection*>(value)) {
      WriteCollection(name, coll);
      return;
    }
    if (auto* strings = dynamic_cast<TStrings*>(value)) {
      WriteStrings(name + u".Strings", strings);
      return;
    }
    if (auto* comp = dynamic_cast<TComponent*>(value)) {
      if (!comp->Name().IsEmpty()) WriteValueLine(name, comp->Name());
      return;
    }
    if (auto* sub = dynamic_cast<TPersistent*>(value)) WriteProperties(sub, name + u".");
    return;
  }
  const UnicodeString text = PropertyValueText(obj, info);
  if (!text.IsEmpty()) WriteValueLine(name, text);
}

void TWriter::WriteProperties(TPersistent* obj, const UnicodeString& prefix) {
  if (!obj) return;
  PPropList list = nullptr;
  const int count = GetPropList(obj, list);
  for (int i = 0; i < count; ++i) {
    PPropInfo info = list[i];
    if (!info || !info->PropType || info->PropType->Kind == tkMethod) continue;
    if (IsDefaultValue(obj, info)) continue;
    WriteProperty(obj, info, prefix);
  }
  System::FreeMem(list);
}

void TWriter::WriteCollection(const UnicodeString& name, TCollection* collection) {
  if (!collection || collection->Count() == 0) {
    WriteValueLine(name, u"<>");
    return;
  }
  WriteValueLine(name, u"<");
  ++depth_;
  for (int i = 0; i < collection->Count(); ++i) {
    Line(u"item");
    ++depth_;
    WriteProperties(collection->Items(i));
    --depth_;
    if (i + 1 < collection->Count())
      Line(u"end");
    else
      Line(u"end>");
  }
  --depth_;
}

void TWriter::WriteStrings(const UnicodeString& name, TStrings* strings) {
  if (!strings) return;
  if (strings->Count() == 0) {
    WriteValueLine(name, u"()");
    return;
  }
  WriteValueLine(name, u"(");
  ++depth_;
  for (int i = 0; i < strings->Count(); ++i)
    Line(i + 1 < strings->Count() ? QuotedString(strings->Strings(i)) : QuotedString(strings->Strings(i)) + u")");
  --depth_;
}

// ---------------------------------------------------------------------------
// Whole components.
void TWriter::WriteIntegers(const UnicodeString& name, const std::vector<int>& values) {
  UnicodeString text = u"(";
  for (int v : values) text += u" " + UnicodeString(v);
  WriteValueLine(name, text + u" )");
}

void TWriter::WriteComponent(TComponent* component) {
  if (!component) return;
  BeginObject(component->Name(), component->ClassName());
  WriteProperties(component);
  if (auto* grid = dynamic_cast<Vcl::Grids::TCustomGrid*>(component)) {
    std::vector<int> widths, heights;
    for (int c = 0; c < grid->ColCount(); ++c) widths.push_back(grid->ColWidths(c));
    for (int r = 0; r < grid->RowCount(); ++r) heights.push_back(grid->RowHeights(r));
    WriteIntegers(u"ColWidths", widths);
    WriteIntegers(u"RowHeights", heights);
  }
  EndObject();
}

void WriteComponentResFile(const UnicodeString& fileName, TComponent* instance) {
  TFileStream stream(fileName, fmCreate);
  TWriter writer(&stream, 4096);
  writer.WriteComponent(instance);
  writer.FlushBuffer();
}

}  // namespace System::Classes
