// The add-in's texts by numeric id: Ci18n in the user's language, Ci18nDB in the language of
// the host database (asked once per process). Both read "AddIn_QUORVATIX_M_<language>.ids"
// in the folder Data/IDS below the add-in folder. Cheap: make one for each text.
#pragma once

#include "host/awu/Btl_i18ninifile.h"

namespace QUORV_M {

using System::UnicodeString;

// The add-in's text ids (the texts themselves live in the .ids files).
enum EIDS {
  // Menu items.
  kIDS_SettingsCaption = 300000002,
  kIDS_InfoItem = 300000012,
  kIDS_HelpItem = 300000013,
  kIDS_ManualItem = 300000014,
  kIDS_HintsItem = 300000015,
  // Progress presets and buttons.
  kIDS_ProgressSearchTester = 300010040,
  kIDS_ProgressReadTester = 300010041,
  kIDS_ProgressCancel = 300030115,
  kIDS_ProgressSendTester = 300040105,
  kIDS_ProgressReadLanguageFile = 600020009,
  kIDS_ProgressReadTranslations = 600020012,
  kIDS_ProgressConvertNodes = 600020099,
  kIDS_ProgressLoadDataFile = 700020167,
  kIDS_ProgressReadSequences = 700020168,
  kIDS_ProgressWriteDatabase = 700020169,
  kIDS_ProgressTransferMeasurements = 700020170,
  kIDS_ProgressAssignResults = 700020171,
  kIDS_ProgressSequencesPhase1 = 700020172,
  kIDS_ProgressExportInstallation = 700020173,
  kIDS_ProgressMissingParameters = 700020174,
  kIDS_ProgressSequencesPhase2 = 700020175,
  kIDS_ProgressFinish = 700020176,
};

// "AddIn_QUORVATIX_M".
extern const WideChar* const kIdsBaseName;

class Ci18n : public BTL::Gi18nIniFile<EIDS> {
 public:
  Ci18n();
  ~Ci18n() override;
};

class Ci18nDB : public BTL::Gi18nIniFile<EIDS> {
 public:
  Ci18nDB();
  ~Ci18nDB() override;
};

// The add-in's text folder: the add-in folder + "Data/IDS/".
UnicodeString GetAddInIdsPath();

}  // namespace QUORV_M
