// The tester database document: node list, attributes, length checks and encoding.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "addin/Qm_values.h"
#include "addin/Qm_constants.h"
#include "addin/Qm_i18n.h"
#include "export/Qm_export_encoding.h"
#include "export/Quorv_m_export.h"
#include "tester/link/Qm_driver.h"
#include "tester/model/Str_database.h"
#include "tester/model/Str_nodes.h"
#include "tester/xml/Xml_readwriter.h"

namespace QUORV_M {

namespace {

// Object kinds that rename an element.
constexpr int32_t kKindMachine = 9;
constexpr int32_t kKindGrounding = 10;
constexpr int32_t kKindRcm = 11;
constexpr int32_t kKindImd = 14;
constexpr int32_t kKindMeasuringPoint = 15;

// Texts naming the kind of an object in the lists of too long texts.
constexpr int kIDS_KindInstallation = 300030117;
constexpr int kIDS_KindCabinet = 300030118;
constexpr int kIDS_KindRcd = 300030119;
constexpr int kIDS_KindCircuit = 300030120;
constexpr int kIDS_KindEquipment = 300030121;
constexpr int kIDS_KindMachine = 300030122;
constexpr int kIDS_KindBondingConductor = 300030123;
constexpr int kIDS_KindBondingBar = 300030124;

// Every attribute of the document is a plain attribute.
constexpr uint8_t kAttr = XML::kNodeAttribute;

// The node list is flat: a node carries its own guid and the guid of its parent. These fixed ids
// belong to the frame elements, while object nodes use their dbno, so a frame id must stay
// different from any dbno.
const UnicodeString kDocumentGuid = u"-99999999";
const UnicodeString kListsGuid = u"*99999999";
// All selection lists share this guid, so it does not tell which list an item belongs to.
// BuildNodeList therefore pushes the items directly behind their own list.
const UnicodeString kListGuid = u"*88888888";
const UnicodeString kDatabaseGuid = u"+99999999";

bool Contains(const AnsiString& text, std::string_view part) { return text.str().find(part) != std::string::npos; }

// Decimal numbers for the tester: only the first "," becomes ".".
AnsiString FirstCommaToPoint(const AnsiString& text) { return ReplaceFirst8(text, ",", "."); }

// The map's value for the node's text, or empty.
UnicodeString Mapped(const CDefList::Map& map, const AnsiString& key) {
  const auto it = map.find(UnicodeString(key));
  // A missing key and a key mapped to an empty text give the same result here. The circuit case of
  // BuildNodeAttributes does its own lookup because it must tell the two apart.
  return it == map.end() ? UnicodeString() : it->second;
}

// A cross section for the Q724 family: the unit appended to a bare number (kept in the node).
AnsiString& WithUnit(AnsiString& crossSection) {
  // An empty cross section stays empty, and a text that already has "mm" stays as it is, so "2,5"
  // becomes "2,5mm²" and a second call adds nothing.
  if (!crossSection.IsEmpty() && !Contains(crossSection, "mm")) crossSection += cSquareMillimetres[0];
  return crossSection;
}

// Collects attributes in the order of the Add calls, which is the order they have in the document.
// Add and Empty return the list itself so that calls can be chained.
class CAttributeList {
 public:
  CAttributeList& Add(const char16_t* name, const UnicodeString& value) {
    fList.Add(UnicodeString(name), value, kAttr);
    return *this;
  }
  CAttributeList& Add(const char16_t* name, const AnsiString& value) { return Add(name, UnicodeString(value)); }
  CAttributeList& Empty(const char16_t* name) { return Add(name, UnicodeString()); }
  // Moves the list out, so it is the last call on a CAttributeList.
  XML::CAttributes Take() { return std::move(fList); }

 private:
  XML::CAttributes fList;
};

}  // namespace

// A failing build gives an empty result, which BuildNodeList turns into a SELECTIONLISTS element
// without children instead of stopping the export.
CSelectionLists CExport::BuildSelectionLists(CDatabaseObject& database) {
  CSelectionLists lists;
  auto builder = std::make_unique<CExportSelectionList>();
  if (builder->Build(database, AnsiString(g_TesterInfo.FFirmwareVersion))) lists = builder->GetLists();
  return lists;
}

// Builds the frame elements first and then one node per database object, in the order of
// database.nodes. Besides returning the list it changes the objects and the length lists through
// BuildNodeAttributes, so it is not a pure read of the database.
XML::CNodes CExport::BuildNodeList(CDatabaseObject& database, const CSelectionLists& lists) {
  const bool q724 = IsQ724Family();
  XML::CNodes nodes;

  // The root is the one frame element with an empty parent guid. The variable work is moved into
  // the list again and again below; it has to get a new CNode before its next use.
  XML::CNode work(q724 ? u"QUORVATIX" : u"QUORVATIX_M", kDocumentGuid, UnicodeString());
  work.AddAttribute(u"version", u"XML_VERSION", kAttr);
  work.AddAttribute(u"date", System::Sysutils::FormatDateTime(u"yyyy-mm-dd hh:nn:ss", System::Sysutils::Now()),
                    kAttr);
  if (!q724) {
    work.AddAttribute(u"language", u"ger", kAttr);
    work.AddAttribute(u"country", u"DE", kAttr);
  }
  nodes.push_back(std::move(work));

  // The Q724 family gets no selection lists, so the lists argument has no effect there.
  if (!q724) {
    work = XML::CNode(u"SELECTIONLISTS", kListsGuid, kDocumentGuid);
    for (const char16_t* name : {u"version", u"level", u"size", u"language", u"country"})
      work.AddAttribute(name, UnicodeString(), kAttr);
    nodes.push_back(std::move(work));
    // The id is compared as a whole text: "46" gets a max of 200, while "460" or " 46" get 700.
    for (const CSelectionList& list : lists) {
      CAttributeList a;
      a.Add(u"id", list.Id)
          .Add(u"txt", list.Txt)
          .Add(u"info", list.Info)
          .Add(u"count", list.Count)
          .Add(u"max", UnicodeString(list.Id == "46" ? u"200" : u"700"))
          .Add(u"idsize", UnicodeString(u"10"))
          .Add(u"txtsize", UnicodeString(u"63"))
          .Add(u"selected", list.Selected)
          .Add(u"default", list.Default)
          .Add(u"editable", list.Editable);
      work = XML::CNode(u"SELECTIONLIST", kListGuid, kListsGuid);
      work.SetAttributes(a.Take());
      nodes.push_back(std::move(work));
      for (const CListItem& item : list.Items) {
        // An item has no guid of its own, as nothing hangs below it.
        work = XML::CNode(u"LISTITEM", UnicodeString(), kListGuid);
        work.AddAttribute(u"id", UnicodeString(item.Id), kAttr);
        work.AddAttribute(u"txt", UnicodeString(item.Txt), kAttr);
        nodes.push_back(std::move(work));
      }
    }
  }

  work = XML::CNode(u"DATABASE", kDatabaseGuid, kDocumentGuid);
  if (!q724)
    for (const char16_t* name : {u"version", u"level", u"language", u"country"})
      work.AddAttribute(name, UnicodeString(), kAttr);
  nodes.push_back(std::move(work));

  // Declared outside the loop on purpose of the parent rule below: an object without a parent
  // object takes over the guid used for the node before it, or DATABASE if it is the first.
  // Customers are set back to DATABASE further down.
  UnicodeString parentGuid = kDatabaseGuid;
  for (CStr_DBBase* node : database.nodes) {
    if (!node) continue;
    // The parent's dbno is taken even if the parent itself is not in database.nodes; such a node
    // has no parent element in the list.
    if (CStr_DBBase* parent = node->GetParent()) parentGuid = UnicodeString(parent->dbno);
    const int32_t type = node->GetType();
    // "?" marks a type without an element name. It gets no attributes and, unless the object kind
    // names it below, WriteDocument removes it.
    UnicodeString name = u"?";
    XML::CAttributes attributes;
    switch (type) {
      case kNodeCustomer: name = u"CUSTOMER"; break;
      case kNodeBuilding: name = q724 ? u"INSTALLATION" : u"BUILDING"; break;
      case kNodeDistributionCabinet: name = u"DISTRIBUTIONCABINET"; break;
      case kNodeRcd: name = u"RCD"; break;
      case kNodeCircuit: name = u"CIRCUIT"; break;
      case kNodeElectricalEquipment: name = u"ELECTRICALEQUIPMENT"; break;
      case kNodeMachine: name = u"MACHINE"; break;
      case kNodeEpConductor: name = u"EP_CONDUCTOR"; break;
      case kNodeEpBusbar: name = u"EP_BUSBAR"; break;
      case kNodeImd: name = u"IMD"; break;
      case kNodeMeasuringPoint: name = u"MEASURINGPOINT"; break;
      default: break;
    }
    // The attributes follow the node type, before the object kind renames the element. A cabinet
    // of kind 9 is thus written as MACHINE but with the id, txt and comment or dbno of a cabinet.
    if (name != u"?") attributes = BuildNodeAttributes(type, node);
    if (type == kNodeCustomer) parentGuid = kDatabaseGuid;
    // The object kind wins over the name found from the type; other kinds leave that name alone.
    switch (node->GetObjectKind()) {
      case kKindRcm: name = u"RCM"; break;
      case kKindGrounding: name = u"GROUNDING"; break;
      case kKindMachine: name = u"MACHINE"; break;
      case kKindImd: name = u"IMD"; break;
      case kKindMeasuringPoint: name = u"MEASURINGPOINT"; break;
      default: break;
    }
    work = XML::CNode(name, UnicodeString(node->dbno), parentGuid);
    work.SetAttributes(std::move(attributes));
    nodes.push_back(std::move(work));
    // Comes after BuildNodeAttributes, which may have completed texts in the node, such as the
    // unit of a cross section or the defaults of a conductor.
    if (node->missingParameters && WriteBackWanted) WriteBackNode(node);
  }
  return nodes;
}

// The order of the Add calls is the order of the attributes, so a moved line changes the document.
// The type picks the row and the node's object kind refines it; for most types the texts are also
// checked for length.
XML::CAttributes CExport::BuildNodeAttributes(int type, CStr_DBBase* node) {
  CAttributeList a;
  if (!node) return a.Take();
  const bool q724 = IsQ724Family();
  const int32_t kind = node->GetObjectKind();
  a.Add(u"id", node->id).Add(u"txt", node->txt);
  // The third attribute of most rows: an empty comment (Q724 family) or the dbno.
  auto commentOrDbno = [&] {
    if (q724) a.Empty(u"comment");
    else a.Add(u"dbno", node->dbno);
  };
  switch (type) {
    case kNodeCustomer:
      commentOrDbno();
      break;
    case kNodeBuilding:
      commentOrDbno();
      CheckTextLengths(node, KindText(kIDS_KindInstallation));
      break;
    case kNodeDistributionCabinet:
      commentOrDbno();
      CheckTextLengths(node, KindText(kIDS_KindCabinet));
      break;
    case kNodeRcd: {
      const auto* rcd = dynamic_cast<CStr_RCD*>(node);
      const CStr_RCD none(nullptr);
      const CStr_RCD& r = rcd ? *rcd : none;
      a.Add(u"nominalcurrent", FirstCommaToPoint(r.nominalcurrent))
          .Add(u"nominalfaultcurrent", FirstCommaToPoint(r.nominalfaultcurrent));
      // An RCM sends its comment before the type, has no characteristic, and sends the type only
      // for the Q724 family.
      if (kind == kKindRcm) {
        a.Add(u"comment", node->comment);
        if (q724) a.Add(u"type", Mapped(DefList.rcdTypes, r.type));
      } else {
        // For the Q724 family a type or characteristic that is not in the map is sent empty; the
        // other family gets the node's own text.
        a.Add(u"type", q724 ? Mapped(DefList.rcdTypes, r.type) : UnicodeString(r.type));
        a.Add(u"characteristic", q724 ? Mapped(DefList.rcdKinds, r.characteristic) : UnicodeString(r.characteristic));
        commentOrDbno();
      }
      CheckTextLengths(node, KindText(kIDS_KindRcd));
      break;
    }
    case kNodeCircuit: {
      // Not const, unlike the RCD above, because WithUnit writes the unit into the node itself.
      auto* circuit = dynamic_cast<CStr_CIRCUIT*>(node);
      CStr_CIRCUIT none(nullptr);
      CStr_CIRCUIT& c = circuit ? *circuit : none;
      if (q724) WithUnit(c.crosssection);
      // One "&lt;" and one "&gt;" are turned back, the first of each: "&lt;0.4s &lt;" becomes
      // "<0.4s &lt;". The engine escapes the text again when it writes, so without this step the
      // escape would be doubled.
      UnicodeString characteristic(ReplaceFirst8(ReplaceFirst8(c.characteristic, "&lt;", "<"), "&gt;", ">"));
      if (q724) {
        // The key is the node's text as stored, still escaped. A hit replaces the text even if the
        // mapped value is empty; without a hit the unescaped text stays.
        const auto it = DefList.characteristics.find(UnicodeString(c.characteristic));
        if (it != DefList.characteristics.end()) characteristic = it->second;
      }
      a.Add(u"typeofconduction", c.typeofconduction)
          .Add(u"crosssection", FirstCommaToPoint(c.crosssection))
          .Add(u"nominalcurrent", FirstCommaToPoint(c.nominalcurrent))
          .Add(u"numberofconduction", c.numberofconduction)
          .Add(u"characteristic", characteristic);
      commentOrDbno();
      CheckTextLengths(node, KindText(kIDS_KindCircuit));
      break;
    }
    case kNodeElectricalEquipment: {
      // These three kinds send just id, txt and comment, in both families.
      if (kind == kKindGrounding || kind == kKindImd || kind == kKindMeasuringPoint) {
        a.Add(u"comment", node->comment);
      } else {
        auto* equipment = dynamic_cast<CStr_ELECTRICALEQUIPMENT*>(node);
        CStr_ELECTRICALEQUIPMENT none(nullptr);
        CStr_ELECTRICALEQUIPMENT& e = equipment ? *equipment : none;
        UnicodeString equipmentType(e.type);
        if (q724) {
          equipmentType = Mapped(DefList.equipKinds, e.type);
          // Catches both a type missing from the map and one mapped to an empty text.
          if (equipmentType.IsEmpty()) equipmentType = u"TS1104";
          WithUnit(e.crosssection);
        }
        a.Add(u"count", e.count)
            .Add(u"type", equipmentType)
            .Add(u"typeofconduction", e.typeofconduction)
            .Add(u"numberofconduction", e.numberofconduction)
            .Add(u"crosssection", FirstCommaToPoint(e.crosssection))
            .Add(u"location", e.location);
        commentOrDbno();
      }
      CheckTextLengths(node, KindText(kIDS_KindEquipment));
      break;
    }
    case kNodeMachine: {
      const auto* machine = dynamic_cast<CStr_MACHINE*>(node);
      const CStr_MACHINE none(nullptr);
      const CStr_MACHINE& m = machine ? *machine : none;
      // For the Q724 family serialno and type are sent empty even when the node holds values.
      if (q724) {
        a.Empty(u"comment").Add(u"manufacturer", m.manufacturer).Empty(u"serialno").Empty(u"type");
      } else {
        a.Add(u"dbno", node->dbno)
            .Add(u"nominalcurrent", FirstCommaToPoint(m.nominalcurrent))
            .Add(u"typeofconduction", m.typeofconduction)
            .Add(u"numberofconduction", FirstCommaToPoint(m.numberofconduction))
            .Add(u"crosssection", FirstCommaToPoint(m.crosssection))
            .Add(u"characteristic", m.characteristic);
      }
      CheckTextLengths(node, KindText(kIDS_KindMachine));
      break;
    }
    case kNodeEpConductor: {
      auto* conductor = dynamic_cast<CStr_EP_CONDUCTOR*>(node);
      CStr_EP_CONDUCTOR none(nullptr);
      CStr_EP_CONDUCTOR& c = conductor ? *conductor : none;
      // The defaults are written into the node, in both families, and so remain there after the
      // call.
      if (c.typeofconduction.IsEmpty()) c.typeofconduction = "NYM-J";
      if (c.crosssection.IsEmpty()) c.crosssection = "1.5";
      // The unit goes to a local copy: an empty cross section leaves "1.5" in the node and
      // "1.5mm²" in the attribute. Unlike for circuits, both families get the unit.
      AnsiString crossSection = FirstCommaToPoint(c.crosssection);
      if (!Contains(crossSection, "mm")) crossSection += cSquareMillimetres[0];
      a.Empty(u"comment").Add(u"typeofconduction", c.typeofconduction).Add(u"crosssection", crossSection);
      CheckTextLengths(node, KindText(kIDS_KindBondingConductor));
      break;
    }
    case kNodeEpBusbar:
      a.Add(u"comment", node->comment);
      CheckTextLengths(node, KindText(kIDS_KindBondingBar));
      break;
    default:
      return XML::CAttributes();  // 14, 15 and others: no attributes
  }
  return a.Take();
}

// Notes a node whose id or txt is too long without shortening it. Both lists name the object by
// its kind and id, also when the txt is the long one.
void CExport::CheckTextLengths(CStr_DBBase* node, const UnicodeString& kindText) {
  if (!node) return;
  // The limits are inclusive: for the Q724 family an id of 23 characters passes and one of 24 is
  // listed.
  const int idLimit = IsQ724Family() ? 23 : 25;
  const bool idLong = node->id.Length() > idLimit, txtLong = node->txt.Length() > 63;
  if (!idLong && !txtLong) return;
  // No blank is added here because KindText already ends the kind with one.
  const UnicodeString line = kindText + UnicodeString(node->id) + u"\n";
  if (idLong) {
    // The lists only grow here, so building the node list twice with one CExport names a long
    // object twice.
    LongIdList += line;
    IdTooLong = true;
  }
  if (txtLong) {
    LongTxtList += line;
    TxtTooLong = true;
  }
}

// Takes the nodes by value since it removes some of them. An empty result means that the engine
// gave no text.
AnsiString CExport::WriteDocument(XML::TDLG_XMLReadWriter& engine, XML::CNodes nodes) {
  const bool q724 = IsQ724Family();
  // "?" is no element name: the engine would refuse the whole document. Such an object is
  // left out with what hangs below it, as a node without a parent element is.
  std::erase_if(nodes, [](const XML::CNode& node) { return node.GetName() == u"?"; });
  // The encoding named here goes into the XML declaration and must match the bytes made in the
  // return below.
  const UnicodeString text = engine.WriteXml(u"1.0", q724 ? u"utf-8" : u"Windows-1252", u"yes", std::move(nodes));
  if (text.IsEmpty()) return AnsiString();
  return q724 ? ToTesterUtf8(text) : AnsiString(text);
}

UnicodeString CExport::KindText(int id) {
  auto it = KindTexts.find(id);
  if (it == KindTexts.end()) {
    // The text file loses a final blank; the id follows after one.
    UnicodeString text = Ci18n().GetString(id);
    // The string counts from 1, so text[text.Length()] is the last character; the test for empty
    // has to come first.
    if (!text.IsEmpty() && text[text.Length()] != u' ') text += u" ";
    // The completed text is kept, so later calls for the same id skip the lookup and the blank.
    it = KindTexts.emplace(id, text).first;
  }
  return it->second;
}

}  // namespace QUORV_M
