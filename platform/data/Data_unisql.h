// A statement component: SQL text run on a connection, with ":NAME" parameters bound as
// values, never spliced into the text.
#pragma once

#include <memory>
#include <vector>

#include "platform/data/Data_uni.h"

namespace Uni {

// With ParamCheck (the default) the parameter list follows the text: a change of the text
// makes it anew (parameters whose names stay keep their values). Without it the text goes
// to the provider as it is and the parameters, made by the program, bind in list order.
// A statement that returns rows runs and its rows are left unread.
class PLATFORM_API TUniSQL : public TComponent {
  PLATFORM_COMPONENT_CLASS(TUniSQL, TComponent, "TUniSQL")
 public:
  explicit TUniSQL(TComponent* owner);
  ~TUniSQL() override;

  TUniConnection* Connection() const { return connection_; }
  void SetConnection(TUniConnection* c);
  // The statement runs on the transaction's connection when no connection is set; with
  // both set they must agree (EUniError).
  TUniTransaction* Transaction() const { return transaction_; }
  void SetTransaction(TUniTransaction* t);
  TStrings* SQL() const { return sql_.get(); }
  // Options for the provider ("SQL Server.DescribeParams"); kept with the component.
  TStrings* SpecificOptions() const { return specificOptions_.get(); }
  bool ParamCheck() const { return paramCheck_; }
  void SetParamCheck(bool v);
  TParams* Params();
  int ParamCount() { return Params()->Count(); }
  // Raises EDatabaseError when no parameter has that name.
  TParam* ParamByName(const UnicodeString& name);

  // Prepares the statement on the connection (EUniError when it is closed); it stays
  // prepared until the text, the connection or ParamCheck change or the connection closes.
  void Prepare();
  void Unprepare();
  bool Prepared() const { return statement_ != nullptr; }
  // Runs the statement (prepared for this run when not prepared).
  void Execute();
  // Rows the last run changed.
  int RowsAffected() const { return rowsAffected_; }

 protected:
  // Makes the parameter list (a new, empty one).
  virtual std::unique_ptr<TParams> CreateParamsObject();
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  friend class TUniConnection;
  void SQLChanged(System::TObject* sender);
  void ParseSQL();
  TUniConnection* UsedConnection() const;
  std::vector<Variant> Values();

  TUniConnection* connection_ = nullptr;
  TUniTransaction* transaction_ = nullptr;
  std::unique_ptr<TStringList> sql_;
  std::unique_ptr<TUniOptionsList> specificOptions_ = std::make_unique<TUniOptionsList>();
  std::unique_ptr<TParams> params_;
  bool paramCheck_ = true, parsed_ = false;
  UnicodeString positionalSQL_;
  std::vector<UnicodeString> slots_;
  std::unique_ptr<TProviderStatement> statement_;
  int rowsAffected_ = 0;
};

}  // namespace Uni
