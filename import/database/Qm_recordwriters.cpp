/*
 * Puts a rights check in front of the host's save. The named writers, generated by one macro, hand
 * their table's class number to SaveRecord, which stores the record, throws or notes the refusal.
 */
#include "import/database/Qm_recordwriters.h"

#include "addin/Qm_i18n.h"
#include "addin/Qm_rights.h"
#include "import/database/Qm_dbimport.h"

namespace QUORV_M {

void SaveRecord(CDBImport* database, QHRO::EClass cls, AW::ARoObject* record, int32_t mode) {
  UnicodeString text;
  bool allowed = false;
  // A mode other than these two leaves allowed false and falls through to the end without effect.
  if (mode == kSaveEdit)
    allowed = CheckEditPrivilege(cls, text, database);
  else if (mode == kSaveCreate)
    allowed = CheckCreatePrivilege(cls, text, database);
  if (allowed && record) {
    record->Save(1);
    return;
  }
  // A null record ends here too, even with the right granted.
  if (mode == kSaveCreate) throw Exception(Ci18n().GetString(kIDS_CreateRefused) + text);
  // With the edit right granted, a null record is passed over without a note.
  if (mode == kSaveEdit && !allowed) database->NoteRefusedEdit(text);
}

// ClassNo comes from the record's own type, so the right asked for matches the table written.
#define QM_WRITER(NAME, CLASS)                                                  \
  void NAME(CDBImport* database, QHRO::CLASS* record, int32_t mode) {           \
    SaveRecord(database, QHRO::CLASS::ClassNo, record, mode);                   \
  }

QM_WRITER(SaveFacility, AwCEI_Facility)
QM_WRITER(SaveCustomer, AwCCustomer)
QM_WRITER(SaveCircuit, AwCEI_Circuit)
QM_WRITER(SaveDistributor, AwCEI_Distributor)
QM_WRITER(SaveRCD, AwCEI_RCD)
QM_WRITER(SaveBondingConductor, AwCEI_EPB_Conductor)
QM_WRITER(SaveBondingBar, AwCEI_EPB_Bar)
QM_WRITER(SaveEquipment, AwCEI_Equipment)
QM_WRITER(SaveLocation, AwCEI_Location)
QM_WRITER(SaveDistributorType, AwCEI_DistributorType)
QM_WRITER(SaveEquipmentType, AwCEI_EquipmentType)
QM_WRITER(SaveOCPCategory, AwCEI_OCP_Category)
QM_WRITER(SaveBondingConductorType, AwCEI_EPB_ConductorType)
QM_WRITER(SaveRCDType, AwCEI_RCD_Type)
QM_WRITER(SaveOCPType, AwCEI_OCP_Type)
QM_WRITER(SaveCableType, AwCEI_CableType)
QM_WRITER(SaveOCPCharacteristic, AwCEI_OCP_Characteristic)
QM_WRITER(SaveTestReport, AwCEI_TestReport)
QM_WRITER(SaveDueDate, AwCEI_DueDate)

#undef QM_WRITER

}  // namespace QUORV_M
