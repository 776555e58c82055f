// The filter generator dialog: one line of condition controls per row of a filter
// generator, buttons to add a row, remove the last one, clear all, confirm, cancel and get
// help. The form grows and shrinks by one line per row; only its width can be changed.
// Confirming writes the rows back into the generator (an invalid row keeps it open).
#pragma once

#include "base/Utl_sv_simplevector.h"
#include "db/filter/C_db_oldfiltergenerator.h"
#include "db/filter/DB_OldFilterControls.h"
#include "platform/Platform.h"
#include "ui/forms/Btl_formcreators.h"

class TDB_DLG_OldFilterGenerator : public TForm {
  PLATFORM_COMPONENT_CLASS(TDB_DLG_OldFilterGenerator, TForm, "TDB_DLG_OldFilterGenerator")
 public:
  // The row objects in order; owns them.
  class CExpCntrlList : public UTL::GSimpleVector<DB::COldFilterConditionControls*> {
   public:
    CExpCntrlList() = default;
    ~CExpCntrlList();
  };

  TDB_DLG_OldFilterGenerator(TComponent* owner, TDB_OldFilterGenerator* generator = nullptr);
  ~TDB_DLG_OldFilterGenerator() override;

  // Modal; true when confirmed.
  bool Execute();

  void AddCondition(Data::Db::TField* field, bool joinAnd);
  void AddAndNotCondition();
  void AddNotCurRecCondition();
  void AddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact, DB::EFilterRemoval removal);
  void DropCondition();
  void ClearFilter();
  void SynchronizeFilter();
  bool IsEmpty() const { return fRows->empty(); }
  int GetRowCount() const { return fRows->getCount(); }
  // Rebuilds the rows from the generator.
  void Refresh();
  // A row of controls (kind -1: the field's default).
  void Add(const UnicodeString* fieldLabel, DB::EOldFilterConditionType kind, int groupId);
  // Removes the last row of controls.
  void Drop();
  // Writes the rows into the generator.
  void MakeFilter();

  TDB_OldFilterGenerator* getGenerator() const { return fGenerator; }
  DB::COldFilterConditionControls* getRow(int index) const { return (*fRows)[unsigned(index)]; }
  int getFormHeight() const { return fFormHeight; }
  // Row step: the field box's height plus 3.
  int RowStep() const;

  void FormCreate(TObject* sender);
  void FormShow(TObject* sender);
  void FormCloseQuery(TObject* sender, bool& canClose);
  void FormClose(TObject* sender, Vcl::Forms::TCloseAction& action);
  void FormConstrainedResize(TObject* sender, int& minWidth, int& minHeight, int& maxWidth, int& maxHeight);
  bool FormHelp(int command, intptr_t data, bool& callHelp);
  void fBtn_MoreClick(TObject* sender);
  void fBtn_LessClick(TObject* sender);
  void fBtn_DelClick(TObject* sender);
  void fBtn_HelpClick(TObject* sender);

  TLabel* fL_GroupId;
  TComboBox* fCB1;
  TComboBox* fCB2;
  TComboBox* fCB3;
  TComboBox* fCB4;
  TComboBox* fCB5;
  TPanel* fPanel;
  TButton* fBtn_More;
  TButton* fBtn_Less;
  TButton* fBtn_Del;
  TButton* fBtn_Ok;
  TButton* fBtn_Cancel;
  TButton* fBtn_Help;

 private:
  // The generator exists and its Init succeeds; stored.
  bool CheckGenerator();

  CExpCntrlList* fRows;
  int fRowsAtShow = 0;
  bool fGeneratorValid = false;
  int fNextTop = -1;
  int fFormHeight = 102;
  TDB_OldFilterGenerator* fGenerator;
};

extern TDB_DLG_OldFilterGenerator* DB_DLG_OldFilterGenerator;
extern BTL::GAuto_FormCreator<TDB_DLG_OldFilterGenerator> gDB_DLG_OldFilterGenerator;
