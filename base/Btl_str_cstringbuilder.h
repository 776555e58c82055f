// CStringBuilder: collects a text piece by piece with operator<<.
#pragma once

#include "platform/Platform.h"

namespace BTL {

class CStringBuilder {
 public:
  CStringBuilder();
  explicit CStringBuilder(int capacity);
  ~CStringBuilder();
  CStringBuilder(const CStringBuilder&) = delete;
  CStringBuilder& operator=(const CStringBuilder&) = delete;

  CStringBuilder& operator<<(System::WideChar c);
  CStringBuilder& operator<<(const System::UnicodeString& s);
  // 8-bit texts are taken as code page 1252.
  template <size_t N>
  CStringBuilder& operator<<(const char (&s)[N]) {
    return *this << static_cast<const char*>(s);
  }
  CStringBuilder& operator<<(const char* s);

  // Appended only when something was built already.
  CStringBuilder& AddSeparator(const char* separator);
  CStringBuilder& AddSeparator(System::WideChar separator);

  // The character 0 when nothing was built.
  System::WideChar LastChar() const;
  System::UnicodeString ToString() const;

 private:
  System::Sysutils::TStringBuilder* builder_;
};

}  // namespace BTL
