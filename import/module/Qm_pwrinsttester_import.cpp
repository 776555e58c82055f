// The measurement import of the tester module: one tester document read or loaded, narrowed
// by building or machine, every chosen measurement converted into host result records, the
// records numbered by test date and time, optionally picked by the user, and handed to the
// host's current test; for the VDE 0100 protocol some of its fields filled afterwards.
#include <algorithm>
#include <cstdint>
#include <map>

#include "addin/Qm_devicemodel.h"
#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/dialogs/Qm_dlg_resultfilter.h"
#include "addin/dialogs/U_QUORVM_Choice.h"
#include "addin/dialogs/U_QUORVM_Filter.h"
#include "addin/dialogs/U_QUORVM_ImportInfo.h"
#include "addin/dialogs/U_QUORVM_MaschineFilter.h"
#include "base/Btl_str_utilitiesw.h"
#include "base/Utl_cvariant.h"
#include "host/Aw_database.h"
#include "host/awu/Awu_addin.h"
#include "import/Quorv_m_import.h"
#include "import/module/Qm_pwrinsttester.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_driver.h"
#include "tester/model/Str_nodes.h"
#include "tester/xml/Qm_xmlimport.h"
#include "ui/draw/Btl_msgbox.h"

namespace QUORV_M {

using System::Sysutils::Exception;

namespace {

constexpr EIDS kIDS_NoMeasurements = EIDS(300010125);
constexpr EIDS kIDS_ImportInfoPage = EIDS(300030000);
constexpr EIDS kIDS_TransferredCount = EIDS(300030010);

constexpr int kMbOkError = 0x10;        // MB_OK | MB_ICONERROR
constexpr int kMbOkInformation = 0x40;  // MB_OK | MB_ICONINFORMATION

// Compared with GetF_STD_MEASURING in PassResultsToHost; results with one of these three codes
// supply the maxima written into the protocol.
constexpr int32_t kCodeEarthResistance = 90000;
constexpr int32_t kCodeTouchVoltage = 82003;
constexpr int32_t kCodeTrial = 121000;

const char* const kDoCancel = "DO_CANCEL";

UnicodeString T(EIDS id) { return Ci18n().GetString(id); }

// Pos counts from 1 and gives 0 when nothing is found, so the marker counts wherever it stands in
// the message.
bool IsDoCancel(const Exception& e) { return e.Message.Pos(kDoCancel) > 0; }

bool IsMeasurement(const CStr_DBBase* node) { return node && node->GetType() == kNodeMeasurement; }


// The building key of a measurement: the customer nearest above it and the building on the
// way up to that customer (the one nearest the customer).
CFilterObject BuildingKey(const CStr_DBBase* measurement) {
  // A building met later on the way up overwrites an earlier one: with building X inside building
  // Y below customer A, the key is (A, Y). Without a customer the walk runs to the top of the tree
  // and the customer part stays empty.
  CFilterObject key;
  for (const CStr_DBBase* up = measurement->GetParent(); up; up = up->GetParent()) {
    if (up->GetType() == kNodeBuilding) {
      key.building.id = up->id;
      key.building.txt = up->txt;
    } else if (up->GetType() == kNodeCustomer) {
      key.customer.id = up->id;
      key.customer.txt = up->txt;
      break;
    }
  }
  return key;
}

bool IsEmptyKey(const CFilterObject& key) {
  // Ids and texts both count, so a building with a text but no id is still an assigned place.
  return key.customer.id.IsEmpty() && key.customer.txt.IsEmpty() && key.building.id.IsEmpty() &&
         key.building.txt.IsEmpty();
}

// Gives 0 for a missing node, so a parent or neighbour can be compared without a null check first.
int32_t TypeOf(const CStr_DBBase* node) { return node ? node->GetType() : 0; }

// The positions after which a branch of the tree ends, rising.
std::vector<size_t> BranchEnds(const std::vector<CStr_DBBase*>& nodes) {
  // Expects the nodes in document order, each parent ahead of its children. For customer,
  // building, cabinet, circuit, measurement, circuit, building (0 to 6), the second circuit ends a
  // branch at 4 and the second building one at 5. Each pass adds at most one position, so none
  // appears twice.
  std::vector<size_t> ends;
  // Set once a customer or building has closed the branch before it. It keeps the building or
  // cabinet that follows from closing another branch made of nothing but those headings; a cabinet
  // or machine clears it again.
  bool branchOpened = false;
  const size_t n = nodes.size();
  for (size_t j = 0; j < n; ++j) {
    const CStr_DBBase* node = nodes[j];
    const CStr_DBBase* parent = node ? node->GetParent() : nullptr;
    const int32_t type = TypeOf(node);
    if (type == kNodeCustomer && j > 3) {
      ends.push_back(j - 1);
      branchOpened = true;
    } else if (type == kNodeBuilding && TypeOf(parent) == kNodeCustomer && !branchOpened && j > 3) {
      ends.push_back(j - 1);
      branchOpened = true;
    } else if (type == kNodeDistributionCabinet || type == kNodeMachine) {
      if (TypeOf(parent) == kNodeBuilding && !branchOpened && j > 3) ends.push_back(j - 1);
      // Cleared even when no end was added, so the next building or cabinet can close the branch
      // that starts here.
      branchOpened = false;
    } else if (parent && j > 0 && parent->GetType() != TypeOf(nodes[j - 1])) {
      // A first child follows its parent directly, so a previous node of another type than the
      // parent means the list has come back up from a deeper level. Types are compared, not the
      // nodes themselves.
      ends.push_back(j - 1);
    }
  }
  if (n > 0) {
    const int32_t last = TypeOf(nodes[n - 1]);
    // A building or customer at the very end closes no branch and so gets no placeholder; a tree
    // holding a single customer therefore yields no measurement.
    if (last != kNodeBuilding && last != kNodeCustomer) ends.push_back(n - 1);
  }
  return ends;
}

AW::CPwrInstResult LineValue(const UnicodeString& text) { return AW::CPwrInstResult(text); }

}  // namespace

// The answer is no measure of success. 1 also covers cancelling the information page, source
// choice or building filter, and errors shown in a box; 0 stands for an unusable document, a
// cancelled machine filter or a DO_CANCEL exception.
int CMPwrInstTester::Import2(bool) {
  try {
    CopyDefaultTranslations();
    nameQuestionAsked = false;
    bool ok = true;
    CIniFile ini;

    if (importKind == 1 && ini.FShowImportInfoDLG) {
      bool show = true;
      AWE::GAuto_FormPtr<TDLG_ImportInfo> info(false);
      if (!info->ExecuteWithDontShowAgain(T(kIDS_ImportInfoPage), show)) return 1;
      // Reached after the page was confirmed; cancelling returns first and leaves the stored
      // setting as it was.
      ini.SetShowImportInfoDLG(show);
      ini.Store();
    }

    if (ini.FShowChoiceDLG) {
      fileName = UnicodeString();
      AWE::GAuto_FormPtr<TDLG_Choice> choice(false);
      if (!choice->Execute(source, fileName)) return 1;
    } else {
      // Without the dialog the run reads from the tester, and the exchange file then goes through
      // the same parser as a chosen data file.
      source = 0;
      fileName = GetTempExchangeFileName(true);
    }

    transferredCount = 0;
    // Must come before ReadFromTester, because a direct read can add the firmware version, which a
    // later reset would wipe out.
    g_TesterInfo = AW::CTesterInfo();

    if (source == 0 || source == 1) ok = ReadFromTester();

    CCompleteXMLObject document;
    if (ok && !ImportTesterXmlFile(document, fileName, true)) return 0;
    // A failed read leaves the test device empty, which is refused without a message.
    if (!CheckDeviceModel(document.testDevice, false)) return 0;

    CFilterObjects offered;
    if (ok && CollectMeasurementObjects(document, offered)) {
      CFilterObjects chosen;
      if (importKind == 2 && ini.FDisplayMachineFilter) {
        // The machine filter replaces the building filter here: everything offered counts as
        // chosen, and TransferMeasurements narrows by chosenMachines instead.
        chosen = offered;
        chosenMachines.clear();
        for (CStr_DBBase* node : document.database.nodes) {
          if (!IsMeasurement(node) || !PassesBuildingFilter(node, offered)) continue;
          CStr_DBBase* parent = node->GetParent();
          // Keyed by guid, so a machine with several measurements is listed once.
          if (parent && parent->GetType() == kNodeMachine) chosenMachines[UnicodeString(parent->guid)] = parent;
        }
        // With no machine found the dialog is skipped; the transfer then matches nothing and shows
        // the message about missing measurements.
        if (!chosenMachines.empty()) {
          AWE::GAuto_FormPtr<TDLG_MFilter> machines(false);
          if (!machines->Execute(chosenMachines)) return 0;
        }
      } else {
        ok = ChooseInstallations(offered, chosen);
      }
      if (ok) ok = TransferMeasurements(document, chosen);
      if (ok && ini.FShowImportFinishDLG) {
        AWE::GAuto_FormPtr<TDLG_ImportInfo> finish(false);
        finish->ShowFinish(T(kIDS_TransferredCount) + IntToStr(transferredCount));
      }
    }
    return 1;
  } catch (Exception& e) {
    // Stopped before the message box, as the exception may have come from the middle of a progress
    // run.
    progress->Stop();
    if (IsDoCancel(e)) return 0;
    // The run ends here; the user learns why.
    BTL::MessageBox1(e.Message, kMbOkError);
    return 1;
  }
}

bool CMPwrInstTester::CollectMeasurementObjects(CCompleteXMLObject& document, CFilterObjects& offered) {
  CNodeVector& list = document.database.nodes;
  const std::vector<CStr_DBBase*> nodes = list.Items();
  // Positions from BranchEnds refer to the unchanged snapshot in nodes; insertions go into this
  // second list.
  std::vector<CStr_DBBase*> copy = nodes;
  size_t inserted = 0;
  size_t start = 0;
  for (size_t e : BranchEnds(nodes)) {
    bool hasMeasurement = false;
    for (size_t k = start; k <= e; ++k) hasMeasurement = hasMeasurement || IsMeasurement(nodes[k]);
    if (!hasMeasurement) {
      // The last node of the branch becomes the placeholder's parent, so BuildingKey finds the
      // right building and a branch without measurements is still offered in the filter.
      auto* placeholder = new CMeasurementObject(nodes[e]);
      placeholder->placeholder = true;
      // Each earlier insertion shifts the target by one: a branch ending at 5 gets its placeholder
      // at 6, and a later one ending at 8 gets it at 10.
      copy.insert(copy.begin() + std::ptrdiff_t(e + inserted + 1), placeholder);
      ++inserted;
    }
    start = e + 1;
  }
  // The list takes the placeholders over; they are not entered by guid.
  list = copy;

  bool any = false;
  for (CStr_DBBase* node : list) {
    if (!IsMeasurement(node)) continue;
    AddMeasurementFilterObject(node, offered);
    any = true;
  }
  if (!any) {
    BTL::MessageBox1(T(kIDS_NoMeasurements), kMbOkInformation);
    return false;
  }
  return true;
}

void CMPwrInstTester::AddMeasurementFilterObject(CStr_DBBase* measurement, CFilterObjects& list) {
  if (!measurement->GetParent()) {
    list.includesUnassigned = true;
    return;
  }
  const CFilterObject key = BuildingKey(measurement);
  if (IsEmptyKey(key)) {
    list.includesUnassigned = true;
    return;
  }
  // Keeps each customer and building pair once, in the order of first appearance.
  if (std::find(list.objects.begin(), list.objects.end(), key) == list.objects.end()) list.objects.push_back(key);
}

// Must sort measurements the same way as AddMeasurementFilterObject. If the two differ, a
// measurement offered to the user could be dropped in the transfer.
bool CMPwrInstTester::PassesBuildingFilter(CStr_DBBase* measurement, const CFilterObjects& list) {
  if (!measurement->GetParent()) return list.includesUnassigned;
  const CFilterObject key = BuildingKey(measurement);
  if (IsEmptyKey(key)) return list.includesUnassigned;
  return std::find(list.objects.begin(), list.objects.end(), key) != list.objects.end();
}

bool CMPwrInstTester::ChooseInstallations(CFilterObjects& offered, CFilterObjects& chosen) {
  const size_t count = offered.objects.size();
  // With a single entry there is nothing to choose, so the dialog is skipped. One building plus
  // unassigned measurements makes two entries and does bring it up.
  if ((count == 1 && !offered.includesUnassigned) || (count == 0 && offered.includesUnassigned)) {
    chosen = offered;
    return true;
  }
  AWE::GAuto_FormPtr<TDLG_Filter> filter(false);
  return filter->Execute(offered, chosen, false);
}

bool CMPwrInstTester::TransferMeasurements(CCompleteXMLObject& document, CFilterObjects& chosen) {
  try {
    CIniFile ini;
    measurements.clear();
    UpdateTesterInfo(document.testDevice);
    // These four are cleared for each run because they are read after the conversion, to decide on
    // F_ANLAGE and field 0; leftovers would put an earlier run's names there.
    testerName = UnicodeString();
    sameTester = false;
    buildingName = UnicodeString();
    sameBuildingName = false;

    // Has to match the condition in Import2, since chosenMachines is filled for the run only under
    // that condition.
    const bool byMachine = importKind == 2 && ini.FDisplayMachineFilter;
    for (CStr_DBBase* node : document.database.nodes) {
      if (!IsMeasurement(node) || !PassesBuildingFilter(node, chosen)) continue;
      if (byMachine) {
        CStr_DBBase* parent = node->GetParent();
        if (!parent || chosenMachines.find(UnicodeString(parent->guid)) == chosenMachines.end()) continue;
      }
      // The cast relies on the type check in IsMeasurement above. Placeholders pass it too and are
      // converted like the rest.
      measurements.push_back(static_cast<CMeasurementObject*>(node));
    }
    if (measurements.empty()) {
      BTL::MessageBox1(T(kIDS_NoMeasurements), kMbOkInformation);
      return false;
    }
    if (!ConvertMeasurements()) return false;

    if (importKind == 0 && sameBuildingName && !buildingName.IsEmpty()) {
      try {
        AW::CLST_VDE_0100 protocol(0, 1);
        // Read before writing, so a name already in the protocol stays.
        if (protocol.GetStringValueOf(u"F_ANLAGE").IsEmpty()) protocol.SetStringValueOf(u"F_ANLAGE", buildingName);
      } catch (Exception&) {
        // The installation name is a convenience; the import goes on without it.
      }
    }
    if (importKind == 1 && sameTester && !testerName.IsEmpty()) SetFieldValue(0, testerName);
    return true;
  } catch (EProgressException) {
    // Cancel on the progress form: what was handed over so far stays in the host's test.
    progress->Stop();
    // True lets Import2 show the finish page with the count so far, which is 0 if the conversion
    // itself was cancelled. The steps after the point of cancelling, such as the protocol maxima
    // or the tester name, are skipped.
    return true;
  } catch (Exception& e) {
    // Other errors go on to Import2, which shows them; a DO_CANCEL ends the transfer without a
    // message or finish page.
    if (!IsDoCancel(e)) throw;
    progress->Stop();
    return false;
  }
}

void CMPwrInstTester::UpdateTesterInfo(const CStr_TESTDEVICE& device) {
  // Sets just these three fields, so a firmware version from a direct read survives.
  g_TesterInfo.FManufacturer = device.manufacturer;
  g_TesterInfo.FType = device.type;
  g_TesterInfo.FSerialNo = device.serialno;
}

bool CMPwrInstTester::ConvertMeasurements() {
  CIniFile ini;
  results.clear();
  resultKeys.clear();
  currentMeasurementNo = 0;

  progress->PrepareMeasurementTransfer(int(measurements.size()));
  progress->Start();
  for (size_t i = 0; i < measurements.size(); ++i) {
    currentMeasurementNo = int32_t(i + 1);
    ImportMeasurement(*measurements[i]);
    progress->Step();
  }
  progress->Stop();

  progress->PrepareResultAssignment(int(3 * results.size()));
  progress->Start();
  // Latest first; equal moments keep their order.
  std::vector<double> moments;
  moments.reserve(results.size());
  for (const CEI_TRI_ResultWithParameter& entry : results)
    moments.push_back(double(entry.result->GetF_DATE()) + double(entry.result->GetF_TIME()));
  std::vector<size_t> order(results.size());
  // Positions are sorted instead of the results, so moments keeps its original order and is looked
  // up through order[k] below. For 09:30, 10:00, 10:00 the order becomes 1, 2, 0 and the grouping
  // numbers 1, 1, 2.
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return moments[a] > moments[b]; });
  std::vector<CEI_TRI_ResultWithParameter> sorted;
  sorted.reserve(results.size());
  for (size_t i : order) sorted.push_back(std::move(results[i]));
  results = std::move(sorted);

  // Grouping numbers: 1 for the latest moment, the next earlier one 2, and so on.
  std::map<double, int32_t> groups;
  int32_t group = 1;
  for (size_t k = 0; k < results.size(); ++k) {
    const double t = moments[order[k]];
    auto found = groups.find(t);
    // The counter moves on only when a new moment is entered; results of the same moment share the
    // number found.
    if (found == groups.end()) found = groups.emplace(t, group++).first;
    results[k].result->SetF_GROUPING_NO(found->second);
    progress->StepNoCancel();
  }
  progress->Stop();

  bool ok = true;
  if (ini.FMeasurementFilter && !results.empty()) {
    AWE::GAuto_FormPtr<TDLG_ResultFilter> choice(false);
    // The dialog works on results itself, and PassResultsToHost hands over what it leaves there.
    // Cancelling gives false, so nothing reaches the host.
    ok = choice->Execute(results);
  }
  if (ok) PassResultsToHost();
  return ok;
}

void CMPwrInstTester::PassResultsToHost() {
  if (results.empty()) return;
  CIniFile ini;
  std::vector<QHRO::AwCEI_TRI_Result*> earth, touch, trial;
  CParameter previous;
  // Grouping numbers start at 1, so the first record opens a group or line for kinds 1 and 2.
  int32_t lastGroup = -1;

  progress->PrepareResultAssignment(int(results.size()));
  progress->Start();
  for (size_t i = 0; i < results.size(); ++i) {
    const CEI_TRI_ResultWithParameter& entry = results[i];
    QHRO::AwCEI_TRI_Result* record = entry.result;
    if (!record) continue;
    const CParameter& parameter = entry.parameter;
    if (i == 0) previous = parameter;
    if (importKind == 1) {
      const int32_t g = record->GetF_GROUPING_NO();
      if (g != lastGroup) {
        UTL::CVariant key(parameter.parentNo);
        // The pointer argument carries the code as a number, not an address; intptr_t widens it to
        // pointer size first.
        NewValueGroupFor(reinterpret_cast<void*>(intptr_t(parameter.code)), key);
        lastGroup = g;
      }
    } else if (importKind == 0) {
      // Kind 0 goes by the tested object instead of the moment: any one of these four conditions
      // puts a line with the parent's name ahead of the result.
      if (ini.FImportPInstNewLine || entry.newLine || parameter.parentNo != previous.parentNo ||
          parameter.parentName != previous.parentName) {
        AW::CPwrInstResult line = LineValue(parameter.parentName);
        AddResult(&line);
        previous = parameter;
      }
    } else if (importKind == 2) {
      // Numbers 1, 1, 2 give a line, two results, another line and one result. This needs results
      // sorted by number, or a group would get several lines.
      const int32_t g = record->GetF_GROUPING_NO();
      if (g != lastGroup) {
        AW::CPwrInstResult line = LineValue(parameter.parentName);
        AddResult(&line);
        lastGroup = g;
      }
    }
    HandOverResult(record, parameter);
    // Counted before Step, which can throw on cancel, so a record already handed over is included
    // in the finish page's count.
    ++transferredCount;
    switch (record->GetF_STD_MEASURING()) {
      case kCodeEarthResistance:
        earth.push_back(record);
        break;
      case kCodeTouchVoltage:
        touch.push_back(record);
        break;
      case kCodeTrial:
        trial.push_back(record);
        break;
      default:
        break;
    }
    progress->Step();
  }

  if (importKind == 0) {
    AW::CLST_VDE_0100 protocol(0, 1);
    const double a = MaxResultValue(earth);
    const double b = MaxResultValue(touch);
    const double c = MaxResultValue(trial);
    // A maximum of 0 means no usable value above zero was found, and the field keeps what it held.
    if (a > 0) protocol.SetStringValueOf(u"F_ERDUNGS_WIDERSTAND", FloatToStr(a));
    if (b > 0) protocol.SetStringValueOf(u"F_RCD_U_L", FloatToStr(b));
    if (c > 0) {
      protocol.SetStringValueOf(u"F_ERPROBUNG_10_TEXT", FloatToStr(c) + u"%");
      protocol.SetStringValueOf(u"F_ERPROBUNG_10", u"X");
      protocol.SetStringValueOf(u"F_ERPROBUNG_11", u"X");
    }
  }
  progress->Stop();
}

double CMPwrInstTester::MaxResultValue(const std::vector<QHRO::AwCEI_TRI_Result*>& records) {
  double m = 0.0;
  for (QHRO::AwCEI_TRI_Result* record : records) {
    double value = 0.0;
    // Text that is not a number is skipped: 0.25, "---", 1.5 and 0.8 give 1.5. Starting from 0,
    // negative values cannot win, and an empty list gives 0.
    if (BTL::ToDouble(UnicodeString(record->GetF_VALUE()), value) && value > m) m = value;
  }
  return m;
}

}  // namespace QUORV_M
