#include "base/Btl_str_cstringbuilder.h"

namespace BTL {

CStringBuilder::CStringBuilder() : CStringBuilder(512) {}
CStringBuilder::CStringBuilder(int capacity) : builder_(new System::Sysutils::TStringBuilder(capacity)) {}
CStringBuilder::~CStringBuilder() { delete builder_; }

CStringBuilder& CStringBuilder::operator<<(System::WideChar c) {
  builder_->Append(c);
  return *this;
}

CStringBuilder& CStringBuilder::operator<<(const System::UnicodeString& s) {
  builder_->Append(s);
  return *this;
}

CStringBuilder& CStringBuilder::operator<<(const char* s) {
  if (s) builder_->Append(s);
  return *this;
}

CStringBuilder& CStringBuilder::AddSeparator(const char* separator) {
  if (builder_->Length() > 0) *this << separator;
  return *this;
}

CStringBuilder& CStringBuilder::AddSeparator(System::WideChar separator) {
  if (builder_->Length() > 0) builder_->Append(separator);
  return *this;
}

System::WideChar CStringBuilder::LastChar() const {
  const int n = builder_->Length();
  return n > 0 ? builder_->Chars(n - 1) : System::WideChar(0);
}

System::UnicodeString CStringBuilder::ToString() const { return builder_->ToString(); }

}  // namespace BTL
