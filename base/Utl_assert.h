// The exception of a failed internal check, and a small built-in table of fallback
// messages that needs no text repository.
#pragma once

#include <map>
#include <vector>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_string.h"

namespace UTL {

// Carries the failed expression, the source file and the line. Its message is the
// repository's prefix ("kXS_Assert" in "ids_QH"), directly followed by the expression, a
// line feed, the file, a line feed, "Line " and the line number.
class XAssert : public System::Sysutils::Exception {
 public:
  XAssert(const char* expression, const char* file, int line);
  XAssert(const System::WideChar* expression, const char* file, int line);
  ~XAssert() override;

  System::UnicodeString ClassName() const override;
  // The message composed anew from the members, through the 8-bit form (see Msg).
  virtual const System::WideChar* WhatW() const;

  const System::UnicodeString& Expression() const { return expression_; }
  const System::AnsiString& File() const { return file_; }
  int Line() const { return line_; }

  // The composed message in a process-wide buffer of each form, valid until the next call
  // of the same form. The 8-bit form composes in wide text; the wide form composes in the
  // ANSI code page (characters it cannot hold become "?") and widens the result.
  static const System::WideChar* Msg(const char* expression, const char* file, int line);
  static const System::WideChar* Msg(const System::WideChar* expression, const char* file, int line);

 private:
  System::UnicodeString expression_;
  System::AnsiString file_;
  int line_;
};

enum EXStrings : int { xsInternalError = 0, xsIniFileReadOnly = 1 };

// Texts by id (not owned: string literals), with the ids in the order they were added.
template <class E>
class GStringMap : public std::map<E, const char*>, public std::vector<E> {
 public:
  using Map = std::map<E, const char*>;
  using Ids = std::vector<E>;

  void Add(E id, const char* text) {
    Map::operator[](id) = text;
    Ids::push_back(id);
  }
};

// The built-in texts (Windows-1252).
class XMsg : public GStringMap<EXStrings> {
 public:
  XMsg();
};

class Ci18n {
 public:
  // The built-in text of the id; null for an id the table does not hold.
  static const char* GetString(EXStrings id);
};

}  // namespace UTL
