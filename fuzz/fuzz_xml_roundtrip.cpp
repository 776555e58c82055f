// The XML engine on any bytes: LoadXml never raises and keeps nothing of a failed parse;
// every node after the first names an earlier one as parent; WriteXml of what was read is
// empty exactly when a node carries content entries, and otherwise (guids unique) reloads
// to the same node list (guids as the 8-bit code page leaves them).
// fuzz-libs: qx_tester
#include <set>

#include "fuzz/FuzzSupport.h"
#include "system/Btl_pathnames.h"
#include "tester/xml/Xml_readwriter.h"

using namespace QxFuzz;
using XML::CNode;
using XML::CNodes;

namespace {

// A guid as written back: the engine keeps the element's own text as the node's guid, but
// the "guid" entry (which is what gets written) passed the 8-bit code page.
UnicodeString Written(const UnicodeString& guid) { return UnicodeString(AnsiString(guid)); }

std::string Describe(const CNodes& nodes) {
  std::string out;
  for (const CNode& node : nodes) {
    out += Show(node.GetName()) + " " + Show(Written(node.GetGuid())) + " ^" + Show(Written(node.GetParentGuid()));
    const XML::CAttributes attributes = node.GetAttributes();
    for (int i = 0; i < attributes.Count(); ++i)
      out += " " + Show(attributes.GetItem(i).GetName()) + "=" + Show(attributes.GetItem(i).GetValue()) + ":" +
             std::to_string(attributes.GetItem(i).GetNodeType());
    out += "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    (void)WorkDir();
    System::Sysutils::ForceDirectories(BTL::GetTempPathW() + u"QUORVATIX_M");
    return true;
  }();
  (void)ready;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  XML::TDLG_XMLReadWriter engine;
  const bool ok = engine.LoadXml(AnsiString(bytes), false);
  const CNodes nodes = engine.GetNodes();
  if (!ok) {
    QX_FUZZ_CHECK(nodes.empty(), Show(bytes));
    return 0;
  }
  QX_FUZZ_CHECK(!nodes.empty() && nodes[0].GetParentGuid().IsEmpty(), Show(bytes));

  std::set<std::u16string> guids;
  bool unique = true, content = false;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const CNode& node = nodes[i];
    QX_FUZZ_CHECK(!node.GetGuid().IsEmpty(), Show(bytes));
    if (i > 0) {
      bool earlier = false;
      for (size_t p = 0; p < i && !earlier; ++p) earlier = nodes[p].GetGuid() == node.GetParentGuid();
      QX_FUZZ_CHECK(earlier, Show(bytes) + "\n" + Describe(nodes));
    }
    unique = guids.insert(Written(node.GetGuid()).str()).second && unique;
    const XML::CAttributes attributes = node.GetAttributes();
    for (int k = 0; k < attributes.Count(); ++k)
      if (attributes.GetItem(k).GetNodeType() != XML::kNodeAttribute) content = true;
  }

  const UnicodeString xml = engine.WriteXml(u"1.0", u"UTF-8", u"", nodes);
  QX_FUZZ_CHECK(xml.IsEmpty() == content, Show(bytes) + "\n" + Show(xml));
  if (content || !unique) return 0;
  XML::TDLG_XMLReadWriter again;
  QX_FUZZ_CHECK(again.LoadXml(AnsiString(xml.ToUtf8()), false), Show(bytes) + "\n" + Show(xml));
  QX_FUZZ_CHECK(Describe(again.GetNodes()) == Describe(nodes),
                Show(bytes) + "\n" + Show(xml) + "\n" + Describe(nodes) + "---\n" + Describe(again.GetNodes()));
  return 0;
}
