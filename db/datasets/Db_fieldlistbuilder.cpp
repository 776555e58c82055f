/*
 * Fills a grid panel with one row per field: a caption on the left and an edit bound to the field
 * on the right. Each Refresh overload records its source (a field, a dataset or a database grid)
 * and calls DoRefresh, which clears the panel, collects fields and captions, and builds the
 * controls anew. All edits share one data source that the builder owns, so it is pointed at the
 * new dataset before they are made. Captions are bold for fields named in the query's filter and
 * underlined for those in its sorting.
 */
#include "db/datasets/Db_fieldlistbuilder.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Btl_str_utilitiesw.h"
#include "db/access/Db_iquery.h"
#include "db/controls/C_db_testpointedit.h"
#include "db/controls/Db_gridutils.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_fieldutils.h"
#include "ui/controls/Btl_components.h"
#include "ui/controls/Btl_control_guards.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using Data::Db::TField;
using System::UnicodeString;
using System::Classes::TStringList;
using Vcl::Extctrls::TPanel;
using Vcl::Graphics::TFontStyles;

namespace {

// Begin/EndUpdate of a collection for a scope.
template <class T>
class GBeginEndUpdate {
 public:
  // The collection has to outlive the guard, as the destructor calls it again; the matching
  // EndUpdate also runs when an exception leaves the scope.
  explicit GBeginEndUpdate(T* collection) : fCollection(collection) { fCollection->BeginUpdate(); }
  ~GBeginEndUpdate() { fCollection->EndUpdate(); }
  GBeginEndUpdate(const GBeginEndUpdate&) = delete;
  GBeginEndUpdate& operator=(const GBeginEndUpdate&) = delete;

 private:
  T* fCollection;
};

// The 64-bit test comes first, so such a field gets 80 even if IsIntegerField accepts it as well.
// Kinds not listed get 120.
int EditWidthOf(TField* field) {
  if (IsInt64Field(field)) return 80;
  if (IsIntegerField(field) || IsFloatField(field)) return 60;
  if (IsDateTimeField(field)) return 120;
  if (IsStringField(field)) return 500;
  return 120;
}

// A name part made of the field name that no other row of the panel uses yet.
UnicodeString UniqueNamePart(Vcl::Extctrls::TGridPanel* panel, const UnicodeString& fieldName) {
  const UnicodeString base = BTL::TransformToValidIdent(fieldName, u'_');
  UnicodeString part = base;
  // Numbering starts at 2: if two field names both become F_NO, their parts are F_NO and F_NO2.
  // The search works because DoRefresh makes the grid panel the owner of each row's panels.
  for (int n = 2; panel->FindComponent(u"panel1_" + part) || panel->FindComponent(u"panel2_" + part); ++n)
    part = base + System::Sysutils::IntToStr(n);
  return part;
}

struct CRow {
  TField* field;
  UnicodeString caption;
};

}  // namespace

CFieldListBuilder::CFieldListBuilder(Vcl::Extctrls::TGridPanel* panel)
    : GridPanel(panel), DataSource(new Data::Db::TDataSource(nullptr)) {}

// The edits bound to the data source are told of its end (free notification).
CFieldListBuilder::~CFieldListBuilder() { delete DataSource; }

bool CFieldListBuilder::IsEmpty() const { return GridPanel->ControlCount() == 0; }

void CFieldListBuilder::Clear() {
  // An empty panel skips the hiding and the wait cursor, but its height is still set to 0 below.
  if (GridPanel->ControlCount() > 0 || GridPanel->RowCollection()->Count() > 0) {
    BTL::CHourGlassCursor cursor(true);
    CDisableControls disable(DataSet);
    BTL::CHideControl hide(GridPanel);
    // The row updates are bracketed around the whole removal. Controls are deleted from the last
    // to the first, and before the rows, so no row goes while a control still sits in it.
    GBeginEndUpdate<Vcl::Extctrls::TRowCollection> rows(GridPanel->RowCollection());
    while (GridPanel->ControlCount() > 0) delete GridPanel->Controls(GridPanel->ControlCount() - 1);
    GridPanel->RowCollection()->Clear();
  }
  GridPanel->SetHeight(0);
}

void CFieldListBuilder::Refresh(TField* field) {
  Field = field;
  // A null field leaves the dataset null too, and DoRefresh then just empties the panel.
  DataSet = field ? field->DataSet() : nullptr;
  DBGrid = nullptr;
  DoRefresh();
}

void CFieldListBuilder::Refresh(Data::Db::TDataSet* ds) {
  Field = nullptr;
  DataSet = ds;
  DBGrid = nullptr;
  DoRefresh();
}

void CFieldListBuilder::Refresh(Vcl::Dbgrids::TDBGrid* grid) {
  Field = nullptr;
  // A grid without a data source counts as having no dataset.
  DataSet = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
  DBGrid = grid;
  DoRefresh();
}

void CFieldListBuilder::DoRefresh() {
  BTL::CHourGlassCursor cursor(true);
  CDisableControls disable(DataSet);
  BTL::CHideControl hide(GridPanel);

  // The old edits are destroyed before the data source changes, so they never meet a dataset that
  // may lack their fields.
  Clear();
  DataSource->SetDataSet(DataSet);
  Query = DataSet ? AIQuery::Get(DataSet) : nullptr;

  // The rows: field and caption.
  std::vector<CRow> rows;
  // A single field is shown with its display label; UseFieldNames, ShowAllFields and Sorted play
  // no part here.
  if (Field) {
    rows.push_back({Field, Field->DisplayLabel()});
  } else if (DataSet) {
    std::unique_ptr<TStringList> captions(new TStringList());
    if (!DBGrid || ShowAllFields) {
      for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* field = DataSet->Fields(i);
        captions->AddObject(UseFieldNames ? field->FieldName() : field->DisplayLabel(), field);
      }
    } else {
      std::unique_ptr<TStringList> columns(new TStringList());
      if (UseFieldNames)
        GetDBGridFieldNamesAndColumns(DBGrid, columns.get());
      else
        GetDBGridDisplayNames(DBGrid, columns.get());
      // Entry i of the list is paired with column i of the grid, so both must be in the same
      // order; the shorter of the two ends the loop.
      for (int i = 0; i < columns->Count() && i < DBGrid->Columns()->Count(); ++i) {
        // A column without a field gets no row.
        if (TField* field = DBGrid->Columns()->Items(i)->Field()) captions->AddObject(columns->Strings(i), field);
      }
    }
    if (Sorted) {
      // Case-insensitive order; equal captions keep their field order.
      std::vector<CRow> sorted;
      for (int i = 0; i < captions->Count(); ++i)
        sorted.push_back({static_cast<TField*>(captions->Objects(i)), captions->Strings(i)});
      std::stable_sort(sorted.begin(), sorted.end(), [](const CRow& a, const CRow& b) {
        return System::Sysutils::AnsiCompareText(a.caption, b.caption) < 0;
      });
      rows = std::move(sorted);
    } else {
      for (int i = 0; i < captions->Count(); ++i)
        rows.push_back({static_cast<TField*>(captions->Objects(i)), captions->Strings(i)});
    }
  }

  // Without a query both texts are empty, no field name is found in them and the captions stay
  // plain.
  const UnicodeString filter = Query ? Query->GetSelectFilter() : UnicodeString();
  const UnicodeString sorting = Query ? Query->GetSorting() : UnicodeString();

  // Gathers the panels as caption, edit, caption, edit; this order decides which cell each one
  // gets when they are put into the grid.
  BTL::CControls controls;
  std::vector<int> heights;
  int widest = 0, total = 0;
  for (const CRow& row : rows) {
    const UnicodeString fieldName = row.field->FieldName();
    const UnicodeString part = UniqueNamePart(GridPanel, fieldName);

    auto* captionPanel = new TPanel(GridPanel);
    captionPanel->SetName(u"panel1_" + part);
    captionPanel->SetCaption(UnicodeString());
    captionPanel->SetAlign(Vcl::Controls::alClient);
    controls.push_back(captionPanel);

    auto* label = new Vcl::Stdctrls::TLabel(captionPanel);
    label->SetName(u"lab_" + part);
    label->SetCaption(row.caption);
    label->SetAutoSize(true);
    TFontStyles style;
    if (!fieldName.IsEmpty() && filter.Pos(fieldName) > 0) style << Vcl::Graphics::fsBold;
    if (!fieldName.IsEmpty() && sorting.Pos(fieldName) > 0) style << Vcl::Graphics::fsUnderline;
    label->Font()->SetStyle(style);
    label->SetParent(captionPanel);
    // Measured only after the text, font style and parent are set, since bold text is wider and
    // the first column must fit the widest caption.
    widest = std::max(widest, label->Width());
    captionPanel->SetHeight(label->Height() + 2);

    auto* editPanel = new TPanel(GridPanel);
    editPanel->SetName(u"panel2_" + part);
    editPanel->SetCaption(UnicodeString());
    editPanel->SetAlign(Vcl::Controls::alClient);
    controls.push_back(editPanel);

    auto* edit = new TDB_TestPointEdit(editPanel);
    edit->SetReadOnly(ReadOnly);
    edit->SetWidth(EditWidthOf(row.field));
    edit->SetName(u"field_" + part);
    edit->SetDataField(fieldName);
    edit->SetDataSource(DataSource);
    edit->SetOnEnter(OnFieldEnter);
    edit->SetParent(editPanel);
    editPanel->SetHeight(edit->Height() + 2);

    // The height is kept for the row item made later: an edit 21 high gives a row of 23.
    heights.push_back(editPanel->Height());
    total += editPanel->Height();
  }

  GridPanel->SetHeight(total);
  {
    GBeginEndUpdate<Vcl::Extctrls::TColumnCollection> columns(GridPanel->ColumnCollection());
    // A column is added only when there is none; otherwise the panel's own columns stay and just
    // the first is resized.
    if (GridPanel->ColumnCollection()->Count() == 0) GridPanel->ColumnCollection()->Add();
    Vcl::Extctrls::TColumnItem* first = GridPanel->ColumnCollection()->Items(0);
    first->SetSizeStyle(Vcl::Extctrls::ssAbsolute);
    first->SetValue(widest + 4);
  }
  {
    GBeginEndUpdate<Vcl::Extctrls::TRowCollection> rowItems(GridPanel->RowCollection());
    for (int height : heights) {
      Vcl::Extctrls::TRowItem* item = GridPanel->RowCollection()->Add();
      item->SetSizeStyle(Vcl::Extctrls::ssAbsolute);
      item->SetValue(height);
    }
  }
  // The panels enter the grid last, when its columns and rows already have their sizes.
  controls.SetParents(GridPanel);
}

}  // namespace DB
