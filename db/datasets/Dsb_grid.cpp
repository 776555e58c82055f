#include "db/datasets/Dsb_grid.h"

#include "db/datasets/Db_datalinks.h"

TDSB_Grid::TDSB_Grid(System::Classes::TComponent* owner)
    : TDBGrid(owner), FDataLink(std::make_unique<DB::CDataLink>(nullptr, true)) {}

TDSB_Grid::~TDSB_Grid() = default;

void TDSB_Grid::setDataSource(Data::Db::TDataSource* source) {
  SetDataSource(source);
  FDataLink->SetDataSource(source);
  FDSBDataSet = source ? dynamic_cast<TDSB_DataSet*>(source->DataSet()) : nullptr;
}

bool TDSB_Grid::IsActive() {
  Data::Db::TDataSource* source = DataSource();
  FDSBDataSet = source ? dynamic_cast<TDSB_DataSet*>(source->DataSet()) : nullptr;
  return FDSBDataSet && FDataLink->Active();
}
