// The record writers of the database import: one per host table. Each checks the user's
// right for the kind of write (mode 1 edit, 2 create) before the host stores the record.
// A refused create throws an Exception (text 600020090 and the table's text), which rolls
// the building back; a refused edit stores nothing and is noted on the import, which shows
// the table's no-edit text once after the building; any other mode stores nothing.
#pragma once

#include <cstdint>

#include "host/records/Qhro_all.h"

namespace QUORV_M {

class CDBImport;

// Text id that heads the message of a refused create.
constexpr int kIDS_CreateRefused = 600020090;

// The common writer: class number, record (null allowed), mode.
void SaveRecord(CDBImport* database, QHRO::EClass cls, AW::ARoObject* record, int32_t mode);

void SaveFacility(CDBImport* database, QHRO::AwCEI_Facility* record, int32_t mode);
void SaveCustomer(CDBImport* database, QHRO::AwCCustomer* record, int32_t mode);
void SaveCircuit(CDBImport* database, QHRO::AwCEI_Circuit* record, int32_t mode);
void SaveDistributor(CDBImport* database, QHRO::AwCEI_Distributor* record, int32_t mode);
void SaveRCD(CDBImport* database, QHRO::AwCEI_RCD* record, int32_t mode);
void SaveBondingConductor(CDBImport* database, QHRO::AwCEI_EPB_Conductor* record, int32_t mode);
void SaveBondingBar(CDBImport* database, QHRO::AwCEI_EPB_Bar* record, int32_t mode);
void SaveEquipment(CDBImport* database, QHRO::AwCEI_Equipment* record, int32_t mode);
void SaveLocation(CDBImport* database, QHRO::AwCEI_Location* record, int32_t mode);
void SaveDistributorType(CDBImport* database, QHRO::AwCEI_DistributorType* record, int32_t mode);
void SaveEquipmentType(CDBImport* database, QHRO::AwCEI_EquipmentType* record, int32_t mode);
void SaveOCPCategory(CDBImport* database, QHRO::AwCEI_OCP_Category* record, int32_t mode);
void SaveBondingConductorType(CDBImport* database, QHRO::AwCEI_EPB_ConductorType* record, int32_t mode);
void SaveRCDType(CDBImport* database, QHRO::AwCEI_RCD_Type* record, int32_t mode);
void SaveOCPType(CDBImport* database, QHRO::AwCEI_OCP_Type* record, int32_t mode);
void SaveCableType(CDBImport* database, QHRO::AwCEI_CableType* record, int32_t mode);
void SaveOCPCharacteristic(CDBImport* database, QHRO::AwCEI_OCP_Characteristic* record, int32_t mode);
void SaveTestReport(CDBImport* database, QHRO::AwCEI_TestReport* record, int32_t mode);
void SaveDueDate(CDBImport* database, QHRO::AwCEI_DueDate* record, int32_t mode);

}  // namespace QUORV_M
