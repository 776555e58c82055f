// Catalogue records of the structure objects: locations, distributor, equipment and
// bonding-conductor types, protective-device categories, characteristics and types, cable
// types and RCD types, found by their texts or created with a designation built from them.
#include "import/database/Qm_dbimport.h"

#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_values.h"
#include "base/Btl_str_stringutilitiesfind.h"
#include "base/Btl_str_utilitiesw.h"
#include "import/database/Qm_recordwriters.h"
#include "tester/model/Str_nodes.h"

namespace QUORV_M {

namespace {

enum ECatalogueIds {
  kIDS_Standard = 300000016,
  kIDS_RcdDelayed = 300030422,
  kIDS_RcdUndelayed = 300030423,
};

constexpr int kLocationNumberKind = 4;

// Field numbers of the host's lookups.
constexpr int kLocationTreeField = 1;
constexpr int kLocationDsgnField = 6;
constexpr int kCableDsgnField = 33;
constexpr int kCableCountField = 34;
constexpr int kCableCrossField = 35;
// The number 34 also stands for the cable lead count above: field numbers count per record class,
// so a constant is valid only with the class id given to the same LoadRecord call.
constexpr int kOCPCharacteristicField = 34;
constexpr int kOCPNominalField = 36;
constexpr int kRCDDsgnField = 2;
constexpr int kRCDTypeField = 35;
constexpr int kRCDDelayField = 36;
constexpr int kRCDNominalField = 37;
constexpr int kRCDFaultField = 38;

// Node texts and record fields are AnsiString while the text work is done in UnicodeString; these
// three convert at that border, T starting from a message id.
UnicodeString T(int id) { return Ci18n().GetString(id); }
UnicodeString U(const AnsiString& text) { return UnicodeString(text); }
AnsiString A(const UnicodeString& text) { return AnsiString(text); }

// The texts of a node that a cable type is made of.
struct CableTexts {
  UnicodeString count, cross, conductor;
};

// The flag picks the fields before the node's class is looked at: a circuit passed with
// isEquipment set gives false, as does an equipment node passed without it. On false, out is left
// as it was.
bool CableTextsOf(CStr_DBBase* node, bool isEquipment, CableTexts& out) {
  auto take = [&out](const AnsiString& count, const AnsiString& cross, const AnsiString& conductor) {
    out = {U(count), U(cross), U(conductor)};
    return true;
  };
  if (isEquipment) {
    if (auto* e = dynamic_cast<CStr_ELECTRICALEQUIPMENT*>(node))
      return take(e->numberofconduction, e->crosssection, e->typeofconduction);
    return false;
  }
  if (auto* c = dynamic_cast<CStr_CIRCUIT*>(node))
    return take(c->numberofconduction, c->crosssection, c->typeofconduction);
  if (auto* m = dynamic_cast<CStr_MACHINE*>(node))
    return take(m->numberofconduction, m->crosssection, m->typeofconduction);
  return false;
}

}  // namespace

// The setting FImportExportNoAs decides what the text means. With 0 it is the location's number,
// which is searched and, if missing, stored as given; otherwise it is a designation, and a new
// location gets a generated number. The facility is needed only in the second case, because its
// counter feeds the generator.
QHRO::AwCEI_Location* CDBImport::GetLocationObject(const UnicodeString& text, QHRO::AwCEI_FacilityTree* tree,
                                                   QHRO::AwCEI_Facility* facility) {
  if (text.IsEmpty() || !tree) return nullptr;
  const __int64 treeId = tree->GetK_ID();
  CIniFile settings;
  if (settings.FImportExportNoAs == 0) {
    QHRO::AwCEI_Location* location = QHRO::AwCEI_Location::LoadRecord(this, treeId, A(text));
    if (!location) {
      // The slot is written only on the creating path; a found location leaves the mode as the
      // caller last set it.
      saveModes[kSlotLocation] = kSaveCreate;
      location = QHRO::AwCEI_Location::CreateRecord(this);
      if (location) {
        location->SetK_FACILITY_TREE_ID(treeId);
        location->SetF_NO(A(text));
      }
      SaveLocation(this, location, saveModes[kSlotLocation]);
    }
    return location;
  }

  AW::CRoKey key;
  // Values and field numbers pair up by position: the tree id belongs to kLocationTreeField, the
  // text to kLocationDsgnField. Reordering one list without the other searches the wrong columns.
  key << treeId << text;
  AW::CRoFieldNos fields;
  fields << kLocationTreeField << kLocationDsgnField;
  auto* location = dynamic_cast<QHRO::AwCEI_Location*>(LoadRecord(QHRO::ecAwCEI_Location, key, fields));
  // Without a facility there is no counter to raise, so an unknown designation gives null and
  // creates nothing.
  if (location || !facility) return location;

  // A free generated number: the installation's counter is raised until the host gives one.
  saveModes[kSlotLocation] = kSaveCreate;
  UnicodeString number = GenFacilityPartNo(facility->GetK_ID(), kLocationNumberKind);
  // The count runs in a local copy that starts at the stored counter. With numbers 0 and 1 taken
  // and the counter at 0, two rounds raise n to 2 and number "2" is used.
  int n = facility->GetF_LOCATION_NO_GEN();
  while (QHRO::AwCEI_Location::LoadRecord(this, treeId, A(number))) {
    ++n;
    facility->SetF_LOCATION_NO_GEN(n);
    // The generator gets just the facility's key, not this object, so the raised counter has to be
    // saved before the next number is asked for.
    SaveFacility(this, facility, saveModes[kSlotFacility]);
    const UnicodeString previous = number;
    number = GenFacilityPartNo(facility->GetK_ID(), kLocationNumberKind);
    // If the facility's save mode stores nothing, the generator returns the same number again;
    // this check then throws, where the loop would otherwise never end.
    CheckNumberAdvanced(previous, number);
  }
  // The counter stays where it gave the free number (never below where it started).
  facility->SetF_LOCATION_NO_GEN(n);
  SaveFacility(this, facility, saveModes[kSlotFacility]);

  location = QHRO::AwCEI_Location::CreateRecord(this);
  if (location) {
    // Here the generated number goes into F_NO and the text into F_DSGN, the field searched above,
    // so the next call with this text finds the record.
    location->SetK_FACILITY_TREE_ID(treeId);
    location->SetF_NO(A(number));
    location->SetF_DSGN(A(text));
  }
  SaveLocation(this, location, kSaveCreate);
  return location;
}

// An empty text is not refused here, unlike for equipment types: it finds or creates one type with
// an empty designation, which later empty texts share.
QHRO::AwCEI_DistributorType* CDBImport::GetDistributorTypeObject(const UnicodeString& text) {
  QHRO::AwCEI_DistributorType* type = QHRO::AwCEI_DistributorType::LoadRecord(this, A(text));
  if (type) return type;
  saveModes[kSlotDistributorType] = kSaveCreate;
  type = QHRO::AwCEI_DistributorType::CreateRecord(this);
  if (type) type->SetF_DSGN(A(text));
  SaveDistributorType(this, type, saveModes[kSlotDistributorType]);
  return type;
}

QHRO::AwCEI_EquipmentType* CDBImport::GetEquipmentTypeObject(const UnicodeString& text) {
  // Returning before the search keeps a type without a name out of the table.
  if (text.IsEmpty()) return nullptr;
  QHRO::AwCEI_EquipmentType* type = QHRO::AwCEI_EquipmentType::LoadRecord(this, A(text));
  if (type) return type;
  saveModes[kSlotEquipmentType] = kSaveCreate;
  type = QHRO::AwCEI_EquipmentType::CreateRecord(this);
  if (type) type->SetF_DSGN(A(text));
  SaveEquipmentType(this, type, saveModes[kSlotEquipmentType]);
  return type;
}

// The result can be null for an empty text, as long as no record carries the standard name.
// GetOCPCategoryObject, which uses the same message text, creates its record in that case.
QHRO::AwCEI_EPB_ConductorType* CDBImport::GetBondingConductorTypeObject(const UnicodeString& text) {
  // Without a text only the standard type is looked for; none is created.
  if (text.IsEmpty()) return QHRO::AwCEI_EPB_ConductorType::LoadRecord(this, A(T(kIDS_Standard)));
  QHRO::AwCEI_EPB_ConductorType* type = QHRO::AwCEI_EPB_ConductorType::LoadRecord(this, A(text));
  if (type) return type;
  saveModes[kSlotBondingConductorType] = kSaveCreate;
  type = QHRO::AwCEI_EPB_ConductorType::CreateRecord(this);
  if (type) type->SetF_DSGN(A(text));
  SaveBondingConductorType(this, type, saveModes[kSlotBondingConductorType]);
  return type;
}

// The category is identified by the translated text alone. If that text differs from the stored
// one, the search misses and a further category is created.
QHRO::AwCEI_OCP_Category* CDBImport::GetOCPCategoryObject() {
  const AnsiString name = A(T(kIDS_Standard));
  QHRO::AwCEI_OCP_Category* category = QHRO::AwCEI_OCP_Category::LoadRecord(this, name);
  if (category) return category;
  saveModes[kSlotOCPCategory] = kSaveCreate;
  category = QHRO::AwCEI_OCP_Category::CreateRecord(this);
  if (category) {
    category->SetF_DSGN(name);
    category->SetF_ACRONYM("-");
  }
  SaveOCPCategory(this, category, saveModes[kSlotOCPCategory]);
  return category;
}

// Works in two stages: the characteristic is found or created first, then the type is searched by
// nominal current and the characteristic's key. Null comes back for nodes other than circuits and
// machines, and when either text is empty.
QHRO::AwCEI_OCP_Type* CDBImport::GetBreakerObject(CStr_DBBase* node) {
  UnicodeString characteristic, nominal;
  if (auto* c = dynamic_cast<CStr_CIRCUIT*>(node)) {
    characteristic = U(c->characteristic);
    // The filter drops the unit but keeps a comparison sign: "16 A" gives "16", "<10 A" gives
    // "<10".
    nominal = FilterNumericChars(U(c->nominalcurrent));
  } else if (auto* m = dynamic_cast<CStr_MACHINE*>(node)) {
    characteristic = U(m->characteristic);
    nominal = FilterNumericChars(U(m->nominalcurrent));
  } else {
    return nullptr;
  }
  if (characteristic.IsEmpty()) return nullptr;
  // One entity of each kind is decoded, the first: "gG &gt;1s &gt;2s" becomes "gG >1s &gt;2s". The
  // result is the search key for the characteristic, so a different decoding would no longer find
  // records stored this way.
  if (characteristic.Pos(u"&lt;") > 0) characteristic = ReplaceFirst(characteristic, u"&lt;", u"<");
  if (characteristic.Pos(u"&gt;") > 0) characteristic = ReplaceFirst(characteristic, u"&gt;", u">");

  QHRO::AwCEI_OCP_Characteristic* ch = QHRO::AwCEI_OCP_Characteristic::LoadRecord(this, A(characteristic));
  if (!ch) {
    saveModes[kSlotOCPCharacteristic] = kSaveCreate;
    ch = QHRO::AwCEI_OCP_Characteristic::CreateRecord(this);
    if (ch) ch->SetF_DSGN(A(characteristic));
    SaveOCPCharacteristic(this, ch, saveModes[kSlotOCPCharacteristic]);
  }
  // Tested after the characteristic has been stored: "K" without a current leaves a characteristic
  // record K and gives no type.
  if (nominal.IsEmpty()) return nullptr;

  AW::CRoKey key;
  // The key holds the characteristic's id, so "B" and "C" with 16 are two types. The designation
  // is not part of it; a type renamed by the user is still found.
  key << nominal << ch->GetK_ID();
  AW::CRoFieldNos fields;
  fields << kOCPNominalField << kOCPCharacteristicField;
  auto* type = dynamic_cast<QHRO::AwCEI_OCP_Type*>(LoadRecord(QHRO::ecAwCEI_OCP_Type, key, fields));
  if (type) return type;

  saveModes[kSlotOCPType] = kSaveCreate;
  // With "C 16" and "C 16(1)" both taken by other types, the loop appends twice and the new name
  // is "C 16(1)(2)". The name has to be free because this point is reached only when no type has
  // these values.
  UnicodeString name = characteristic + u" " + nominal;
  // A name taken by a type of other values: "(1)", then "(2)" appended to that, and so on.
  for (int k = 1; QHRO::AwCEI_OCP_Type::LoadRecord(this, A(name)); ++k) name += u"(" + IntToStr(k) + u")";
  QHRO::AwCEI_OCP_Category* category = GetOCPCategoryObject();
  type = QHRO::AwCEI_OCP_Type::CreateRecord(this);
  if (type) {
    type->SetF_DSGN(A(name));
    type->SetF_I_N(A(nominal));
    // This sets the characteristic link that the search above relies on; without it the next
    // lookup would miss the type and create another. SetObject1 sets the category.
    type->SetObject2(ch);
    type->SetObject1(category);
  }
  SaveOCPType(this, type, saveModes[kSlotOCPType]);
  return type;
}

// A cable type is identified by lead count, cross-section and conductor text together. All three
// must be usable, otherwise null is returned and nothing is created.
QHRO::AwCEI_CableType* CDBImport::GetCableObject(CStr_DBBase* node, bool isEquipment) {
  CableTexts texts;
  if (!CableTextsOf(node, isEquipment, texts)) return nullptr;
  // Texts that are no integer, such as "three" or an empty one, become 0 and are refused below
  // together with a real 0.
  const int count = StrToIntDef(texts.count, 0);
  // The unit is dropped and the first point becomes a comma, so "1.5" and "1,5 mm" both give "1,5"
  // and meet in one type. "1.5.0" gives "1,5.0", and "mm" alone leaves nothing.
  const UnicodeString cross = ReplaceFirst(FilterNumericChars(texts.cross), u".", u",");
  const UnicodeString& conductor = texts.conductor;
  if (count == 0 || cross.IsEmpty() || conductor.IsEmpty()) return nullptr;

  // The count as the host spells an integer, so that "03" finds the type of "3".
  AW::CRoKey key;
  key << IntToStr(count) << cross << conductor;
  AW::CRoFieldNos fields;
  fields << kCableCountField << kCableCrossField << kCableDsgnField;
  auto* type = dynamic_cast<QHRO::AwCEI_CableType*>(LoadRecord(QHRO::ecAwCEI_CableType, key, fields));
  if (type) return type;

  saveModes[kSlotCableType] = kSaveCreate;
  // The name takes the count as the node spells it, while F_LEAD_COUNT gets the number: a first
  // "03" is named "NYM-J 03x1,5" but stored with 3. Each clash with a type of other values adds
  // one more "*".
  UnicodeString name = conductor + u" " + texts.count + u"x" + cross;
  while (QHRO::AwCEI_CableType::LoadRecord(this, A(name))) name += u"*";
  type = QHRO::AwCEI_CableType::CreateRecord(this);
  if (type) {
    type->SetF_DSGN(A(name));
    type->SetF_LEAD_COUNT(count);
    type->SetF_LEAD_CROSS_SECTION(A(cross));
    type->SetF_CABLE_DSGN(A(conductor));
  }
  SaveCableType(this, type, saveModes[kSlotCableType]);
  return type;
}

// The argument is input and output: a known text returns its index and is rewritten as the
// comment, so "A - EV" gives 0 and "[RCD-TYP:A - EV]". An unknown one returns -1 and is emptied.
// The comparison is exact, including case and blanks.
int32_t CDBImport::RCDTypeIndex(UnicodeString& typeText) {
  static const struct {
    const char16_t* text;
    int32_t index;
  } kTypes[] = {{u"A", 0}, {u"AC", 1},     {u"B", 2},      {u"B+", 3},
                {u"F", 4}, {u"A - EV", 0}, {u"B - MI", 2}, {u"B+ - MI", 3}};
  int32_t index = -1;
  for (const auto& t : kTypes)
    if (typeText == t.text) index = t.index;
  if (index < 0) typeText = UnicodeString();
  if (!typeText.IsEmpty()) typeText = u"[RCD-TYP:" + typeText + u"]";
  return index;
}

bool CDBImport::IsSelectiveRCD(const UnicodeString& text) {
  // Pos counts from 1 and gives 0 for no match, so either text may stand anywhere. Case counts:
  // "RCD-S" is selective, "RCD selektiv" and "RCD S" are not.
  return text.Pos(u"RCD Selektiv") > 0 || text.Pos(u"-S") > 0;
}

// Reads the node's texts, builds a designation from them and looks for a type that agrees in
// designation and values; failing that, it creates one under the first usable name. The slot
// starts as kSaveEdit, even when null is returned later, and turns to kSaveCreate once the plain
// designation gives no match.
QHRO::AwCEI_RCD_Type* CDBImport::GetRCDTypeObject(CStr_DBBase* node) {
  saveModes[kSlotRCDType] = kSaveEdit;
  UnicodeString nominal, fault, kind, typeText;
  // The null test is needed here because the casts below are the first place that sorts out a
  // missing node.
  const bool isRCM = node && node->GetType() == 11;
  if (auto* r = dynamic_cast<CStr_RCD*>(node)) {
    nominal = U(r->nominalcurrent);
    fault = U(r->nominalfaultcurrent);
    kind = U(r->characteristic);
    typeText = U(r->type);
  } else if (auto* m = dynamic_cast<CStr_RCM*>(node)) {
    nominal = U(m->nominalcurrent);
    fault = U(m->nominalfaultcurrent);
    typeText = U(m->type);
  } else {
    return nullptr;
  }
  nominal = BTL::Cut1stFloat(nominal);
  fault = BTL::Cut1stFloat(fault);
  // One of the two currents is enough: a missing nominal current gives a designation such as "RCD
  // A /0,03 A".
  if (nominal.IsEmpty() && fault.IsEmpty()) return nullptr;

  // Must run before kind is replaced below, since the selective mark stands in the original
  // characteristic. For an RCM kind is still empty here, so it counts as undelayed.
  const bool delayed = IsSelectiveRCD(kind);
  const int32_t typeIndex = RCDTypeIndex(typeText);
  static const char16_t* const kSuffixes[] = {u" A", u" AC", u" B", u" B+", u" F"};
  // The suffix comes from the index, not from the text, so "A" and "A - EV" both give " A" and can
  // share one type. Index -1 adds nothing.
  const UnicodeString suffix = typeIndex >= 0 && typeIndex <= 4 ? UnicodeString(kSuffixes[typeIndex]) : UnicodeString();
  if (kind.IsEmpty()) kind = u"RCD";
  if (isRCM) kind = u"[RCM]";

  // The fault current is read in mA and written in A, in the user's number format.
  const UnicodeString faultInAmpere = FloatToStrF(BTL::ToDoubleDef(fault, 0) / 1000, ffGeneral, 15, 0);
  // For "RCD", type A, 40 and 30 this gives "RCD A 40/0,03 A" plus the delay text, while the
  // record keeps the fault current as "30". Number format and language enter the designation,
  // which is part of the search key, so changing either leads to new types.
  const UnicodeString designation = kind + suffix + u" " + nominal + u"/" + faultInAmpere + u" A" + u" " +
                                    T(delayed ? kIDS_RcdDelayed : kIDS_RcdUndelayed);

  QHRO::AwCEI_RCD_Type* type = FindRCDType(designation, nominal, fault, typeIndex, delayed);
  if (!type) {
    saveModes[kSlotRCDType] = kSaveCreate;
    if (!QHRO::AwCEI_RCD_Type::LoadRecord(this, A(designation))) {
      type = CreateRCDType(designation, nominal, fault, typeIndex, delayed);
    } else {
      // The designation belongs to a type of other values: the first numbered one of these
      // values, or the first free number.
      for (int k = 1;; ++k) {
        const UnicodeString candidate = designation + u"(" + IntToStr(k) + u")";
        // Equal values are tried before a free name, so a repeated import returns to the numbered
        // type it made earlier. The number replaces the previous one: "(1)", then "(2)", not
        // "(1)(2)".
        type = FindRCDType(candidate, nominal, fault, typeIndex, delayed);
        if (type) break;
        if (!QHRO::AwCEI_RCD_Type::LoadRecord(this, A(candidate))) {
          type = CreateRCDType(candidate, nominal, fault, typeIndex, delayed);
          break;
        }
      }
    }
  }
  // A found type gets its comment rewritten too: a type first stored for "A" carries "[RCD-TYP:A -
  // EV]" after a node with that text. An unknown type text leaves the comment alone.
  if (type && !typeText.IsEmpty()) {
    type->SetF_COMMENT(A(typeText));
    SaveRCDType(this, type, saveModes[kSlotRCDType]);
  }
  return type;
}

QHRO::AwCEI_RCD_Type* CDBImport::FindRCDType(const UnicodeString& designation, const UnicodeString& nominalCurrent,
                                             const UnicodeString& faultCurrent, int32_t typeIndex, bool delayed) {
  AW::CRoKey key;
  // All five values must match, in the order of the field list below. An unknown type takes part
  // as -1, the value CreateRCDType stores, so such types are found again.
  key << designation << nominalCurrent << faultCurrent << int(typeIndex) << int(delayed ? 1 : 0);
  AW::CRoFieldNos fields;
  fields << kRCDDsgnField << kRCDNominalField << kRCDFaultField << kRCDTypeField << kRCDDelayField;
  return dynamic_cast<QHRO::AwCEI_RCD_Type*>(LoadRecord(QHRO::ecAwCEI_RCD_Type, key, fields));
}

// Expects saveModes[kSlotRCDType] to be kSaveCreate already and the designation to be free;
// neither is checked here.
QHRO::AwCEI_RCD_Type* CDBImport::CreateRCDType(const UnicodeString& designation, const UnicodeString& nominalCurrent,
                                               const UnicodeString& faultCurrent, int32_t typeIndex, bool delayed) {
  QHRO::AwCEI_RCD_Type* type = QHRO::AwCEI_RCD_Type::CreateRecord(this);
  if (type) {
    type->SetF_DSGN(A(designation));
    type->SetF_I_N(A(nominalCurrent));
    type->SetF_I_DELTA_N(A(faultCurrent));
    type->SetF_RCD_TYPE(typeIndex);
    type->SetF_RESPONSE_DELAY(delayed ? 1 : 0);
  }
  SaveRCDType(this, type, saveModes[kSlotRCDType]);
  return type;
}

}  // namespace QUORV_M
