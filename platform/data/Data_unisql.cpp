/*
 * Runs one SQL text on a connection, with its named parameters bound by position. Reading the
 * parameters, preparing and running all go through ParseSQL, which does its work on first use and
 * again after a change of the text or of ParamCheck. Those changes also drop the prepared
 * statement, so an old one is not run for a new text. Free notifications clear the two pointers
 * when the connection or the transaction goes first.
 */
#include "platform/data/Data_unisql.h"

#include "platform/data/Data_uniparams.h"

namespace Uni {

TUniSQL::TUniSQL(TComponent* owner) : TComponent(owner), sql_(std::make_unique<TStringList>()) {
  sql_->SetOnChange(System::Classes::TNotifyEvent(this, &TUniSQL::SQLChanged));
}

TUniSQL::~TUniSQL() {
  Destroying();
  sql_->SetOnChange(System::Classes::TNotifyEvent());
  statement_.reset();
  SetConnection(nullptr);
  SetTransaction(nullptr);
}

void TUniSQL::SetConnection(TUniConnection* c) {
  if (c == connection_) return;
  Unprepare();
  if (connection_) {
    connection_->Detach(this);
    connection_->RemoveFreeNotification(this);
  }
  connection_ = c;
  if (c) {
    c->Attach(this);
    c->FreeNotification(this);
  }
}

void TUniSQL::SetTransaction(TUniTransaction* t) {
  if (t == transaction_) return;
  if (transaction_) transaction_->RemoveFreeNotification(this);
  transaction_ = t;
  if (t) t->FreeNotification(this);
}

void TUniSQL::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != System::Classes::opRemove) return;
  if (component == connection_) {
    // The connection is going away, so it is only forgotten here, not detached from.
    statement_.reset();
    connection_ = nullptr;
  }
  if (component == transaction_) transaction_ = nullptr;
}

void TUniSQL::SetParamCheck(bool v) {
  if (v == paramCheck_) return;
  Unprepare();
  paramCheck_ = v;
  parsed_ = false;
}

void TUniSQL::SQLChanged(System::TObject*) {
  Unprepare();
  parsed_ = false;
}

std::unique_ptr<TParams> TUniSQL::CreateParamsObject() { return std::make_unique<TParams>(); }

void TUniSQL::ParseSQL() {
  if (!params_) params_ = CreateParamsObject();
  if (parsed_) return;
  if (!paramCheck_) {
    positionalSQL_ = sql_->Text();
    slots_.clear();
    parsed_ = true;
    return;
  }
  // Each slot stands for one "?": ":A + :b + :a" gives "? + ? + ?", three slots but two
  // parameters, so the values 10 and 1 bind as 10, 1, 10.
  ParseParameters(sql_->Text(), positionalSQL_, slots_);
  // The new list keeps the values of the names that stay.
  std::unique_ptr<TParams> fresh = CreateParamsObject();
  // The old list is still needed here for its values. The next line destroys it, so a TParam taken
  // earlier must not be used after the text changes.
  FillParams(*fresh, slots_, params_.get());
  params_ = std::move(fresh);
  parsed_ = true;
}

TParams* TUniSQL::Params() {
  ParseSQL();
  return params_.get();
}

TParam* TUniSQL::ParamByName(const UnicodeString& name) {
  TParam* p = Params()->FindParam(name);
  if (!p) throw EDatabaseError(u"Parameter '" + name + u"' not found");
  return p;
}

TUniConnection* TUniSQL::UsedConnection() const {
  TUniConnection* tc = transaction_ ? transaction_->DefaultConnection() : nullptr;
  if (connection_ && tc && tc != connection_) throw EUniError(u"The transaction belongs to another connection");
  TUniConnection* c = connection_ ? connection_ : tc;
  if (!c) throw EUniError(u"No connection");
  return c;
}

std::vector<Variant> TUniSQL::Values() {
  ParseSQL();
  if (paramCheck_) return SlotValues(slots_, params_.get());
  std::vector<Variant> values;
  for (int i = 0; i < params_->Count(); ++i) {
    TParam* p = params_->Items(i);
    values.push_back(p->IsNull() ? Variant::Null() : p->Value());
  }
  return values;
}

void TUniSQL::Prepare() {
  if (Prepared()) return;
  TUniConnection* c = UsedConnection();
  ParseSQL();
  statement_ = c->PrepareStatement(positionalSQL_);
}

void TUniSQL::Unprepare() { statement_.reset(); }

void TUniSQL::Execute() {
  TUniConnection* c = UsedConnection();
  // Values parses the text first, so positionalSQL_ is current when the statement is prepared
  // below.
  std::vector<Variant> values = Values();
  c->BeforeStatement();
  std::unique_ptr<TProviderStatement> once;
  TProviderStatement* st = statement_.get();
  if (!st) {
    once = c->PrepareStatement(positionalSQL_);
    st = once.get();
  }
  // Cleared first, so a run that raises leaves 0 and not the count of the run before.
  rowsAffected_ = 0;
  st->Execute(values);
  if (st->ColumnCount() > 0) st->Close();
  rowsAffected_ = st->RowsAffected();
}

}  // namespace Uni
