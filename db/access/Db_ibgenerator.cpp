/*
 * Reads, advances and sets a Firebird generator through SQL text that contains its name. The name
 * stands unquoted in the statements, so the constructor checks it and the other methods rely on
 * that. Reading and incrementing both select gen_id from the one-row table RDB$DATABASE, while
 * setting runs a statement without a result.
 */
#include "db/access/Db_ibgenerator.h"

#include "db/datasets/Db_recordid.h"
#include "platform/rtl/Rtl_numbers.h"

namespace DB {

namespace {

bool IsPlainFirebirdName(const UnicodeString& name) {
  const auto& s = name.str();
  if (s.empty() || s.size() > 31) return false;
  auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
  if (!letter(s[0])) return false;
  for (char16_t c : s)
    if (!letter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'$') return false;
  return true;
}

void SetLines(System::Classes::TStrings* sql, std::initializer_list<UnicodeString> lines) {
  sql->BeginUpdate();
  sql->Clear();
  for (const UnicodeString& l : lines) sql->Add(l);
  sql->EndUpdate();
}

}  // namespace

CIBGenerator::CIBGenerator(const UnicodeString& name) : name_(name) {
  if (!IsPlainFirebirdName(name))
    throw Data::Db::EDatabaseError(u"\"" + name + u"\" is not a valid generator name");
}

CIBGenerator::~CIBGenerator() = default;

int64_t CIBGenerator::GetValue() {
  if (!get_) {
    // get_ receives the cursor only after Prepare has succeeded, so a failed first call leaves it
    // null and the next call starts afresh.
    auto c = std::make_unique<UDAC::CCursor>();
    SetLines(c->getSQL(), {u"select gen_id ( ", name_, u", 0 ) from RDB$DATABASE"});
    c->Prepare();
    get_ = std::move(c);
  }
  get_->Open();
  const int64_t v = GetID(get_->getField(0));
  get_->Close();
  return v;
}

int64_t CIBGenerator::IncValue(int increment) {
  if (!inc_) inc_ = std::make_unique<UDAC::CCursor>();
  System::Classes::TStrings* sql = inc_->getSQL();
  const UnicodeString step = System::Sysutils::IntToStr(increment);
  if (sql->Count() < 4 || sql->Strings(3) != step) {
    SetLines(sql, {u"select gen_id (", name_, u",", step, u") from RDB$DATABASE"});
    inc_->Prepare();
  }
  inc_->Open();
  const int64_t v = GetID(inc_->getField(0));
  inc_->Close();
  return v;
}

void CIBGenerator::SetValue(int64_t value) {
  if (!set_) set_ = std::make_unique<UDAC::CDSQL>();
  System::Classes::TStrings* sql = set_->getSQL();
  if (sql->Count() >= 4)
    sql->SetStrings(3, IDToStr(value));
  else
    SetLines(sql, {u"set generator ", name_, u"to", IDToStr(value)});
  set_->ExecSQL();
}

}  // namespace DB
