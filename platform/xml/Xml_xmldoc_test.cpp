/*
 * Checks the XML document component through its public interface: bytes go in by LoadFromBytes or
 * LoadFromFile, or a tree is built node by node, and the result is compared as one flat string.
 * Load parses and hands the document element to Outline, which turns the tree into that string
 * through the node lists, so one comparison covers names, order, types and values. Other tests
 * compare the SaveToXML text, or the lines gathered by the walks that make no node objects. The
 * tests share no document: each creates its own, and the table-driven ones create a fresh one per
 * case.
 */
#include "platform/xml/Xml_xmldoc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace Xml::Xmldoc;

std::string U8(const System::UnicodeString& s) { return s.ToUtf8(); }

// The document's elements in document order: name, attributes, then content as type:value.
std::string Outline(const _di_IXMLNode& node) {
  // For <a x="1">t<b/></a> the result is "a(x=1;3#text:t;b())". Attributes and content nodes end
  // in ";", while a child element is closed by its own ")" alone.
  std::string out = U8(node->NodeName()) + "(";
  const _di_IXMLNodeList attributes = node->AttributeNodes();
  for (int i = 0; i < attributes->Count(); ++i)
    out += U8(attributes->Nodes(i)->NodeName()) + "=" + U8(attributes->Nodes(i)->Text()) + ";";
  const _di_IXMLNodeList children = node->ChildNodes();
  for (int i = 0; i < children->Count(); ++i) {
    const _di_IXMLNode child = children->Nodes(i);
    // Only elements recurse. The numeric node type goes in front of the name, so a text node (3)
    // and a CDATA section (4) with equal content still give different outlines.
    if (child->NodeType() == ntElement) out += Outline(child);
    else out += std::to_string(int(child->NodeType())) + U8(child->NodeName()) + ":" + U8(child->Text()) + ";";
  }
  return out + ")";
}

// A literal with its NUL bytes.
template <size_t N>
std::string Bytes(const char (&s)[N]) {
  // N counts the NUL that ends the literal, so N - 1 keeps exactly the written bytes. Passing the
  // literal straight to std::string would stop at the first zero byte, which in UTF-16 text comes
  // right after the first character.
  return std::string(s, N - 1);
}

// Needs bytes that parse to a document with a document element: a parse error passes through to
// the caller, and Outline dereferences the element it is given.
std::string Load(TXMLDocument& doc, const std::string& bytes) {
  doc.LoadFromBytes(bytes);
  return Outline(doc.DocumentElement());
}

// The 0x80 byte tells the two single-byte encodings apart: windows-1252 maps it to U+20AC (E2 82
// AC in UTF-8), ISO-8859-1 to U+0080 (C2 80). The KOI8-R row expects an encoding outside the
// supported set to be read as UTF-8. In the UTF-16 row without a mark the literal is split before
// the digits of "1.0", because "\0" followed by a digit would be read as one longer octal escape.
TEST(XmlDocument, DecodesByMarkThenDeclarationThenUtf8) {
  const std::string e4 = "\xC3\xA4";  // a umlaut in UTF-8
  struct Case {
    const char* what;
    std::string bytes;
    std::string outline;
  } cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF<a x=\"\xC3\xA4\"/>", "a(x=" + e4 + ";)"},
      {"UTF-16LE mark", Bytes("\xFF\xFE<\0a\0/\0>\0"), "a()"},
      {"UTF-16BE mark", Bytes("\xFE\xFF\0<\0a\0>\0\xE4\0<\0/\0a\0>"), "a(3#text:" + e4 + ";)"},
      {"UTF-16LE without mark",
       Bytes("<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0\"\0" "1\0.\0" "0\0\"\0?\0>\0<\0a\0/\0>\0"), "a()"},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a x=\"\x80\xE4\"/>", "a(x=\xE2\x82\xAC" + e4 + ";)"},
      {"ISO-8859-1", "<?xml version='1.0' encoding='ISO-8859-1'?><a x=\"\x80\xE4\"/>", "a(x=\xC2\x80" + e4 + ";)"},
      {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a x=\"\xC3\xA4\"/>", "a(x=" + e4 + ";)"},
      {"other declared encoding", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><a x=\"\xC3\xA4\"/>", "a(x=" + e4 + ";)"},
      {"no declaration", "<a x=\"\xC3\xA4\"/>", "a(x=" + e4 + ";)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TXMLDocument doc(nullptr);
    EXPECT_EQ(Load(doc, c.bytes), c.outline);
  }
}

TEST(XmlDocument, NodeNamesTypesAndOrder) {
  TXMLDocument doc(nullptr);
  // The input mixes each kind of child with character references and blanks. In attribute k the
  // reference &#10; survives as a line break while the literal tab becomes a blank, and the single
  // blank inside E is dropped, leaving E without children.
  const std::string outline = Load(doc,
                                   "<?xml version=\"1.0\"?>\n<sl:R xmlns:sl=\"urn:x\" b=\"2\" a=\"1\">\n  <sl:C/>\n"
                                   "  x &amp; &#x41;&#66;&lt;&gt;&quot;&apos;<![CDATA[<raw>&amp;]]><!-- note -->\n  <?pi data?>\n"
                                   "  <E k=\"a&#10;b\tc\"> </E>\n</sl:R>\n");
  // Whitespace-only text is dropped, other text keeps its blanks; attribute values are
  // normalised except for character references.
  EXPECT_EQ(outline,
            "sl:R(xmlns:sl=urn:x;b=2;a=1;sl:C()3#text:\n  x & AB<>\"';4#cdata-section:<raw>&amp;;"
            "8#comment: note ;7pi:data;E(k=a\nb c;))");
  EXPECT_EQ(U8(doc.Version()), "1.0");
  EXPECT_EQ(U8(doc.Encoding()), "");
  const _di_IXMLNode root = doc.DocumentElement();
  EXPECT_EQ(root->NodeType(), ntElement);
  // The document element reports no parent; the document itself is not handed out as a node here.
  EXPECT_EQ(root->ParentNode(), nullptr);
  EXPECT_TRUE(root->ChildNodes()->Nodes(0)->ParentNode()->IsSame(root));
  EXPECT_TRUE(root->NodeValue().IsNull());
  // Only text and CDATA count towards an element's text, so the comment and the processing
  // instruction between them and E leave no trace in it.
  EXPECT_EQ(U8(root->Text()), "\n  x & AB<>\"'<raw>&amp;");
  // The root has six children (sl:C, text, CDATA, comment, pi, E), so 5 is the last valid index.
  EXPECT_THROW(root->ChildNodes()->Nodes(9), EXMLDocError);
}

TEST(XmlDocument, MissingAttributeIsNullWithAttrNull) {
  TXMLDocument doc(nullptr);
  doc.LoadFromBytes("<a x=\"\"/>");
  const _di_IXMLNode root = doc.DocumentElement();
  EXPECT_TRUE(root->GetAttribute(u"y").IsNull());
  // An attribute that is present but empty must stay distinguishable from a missing one: it yields
  // "", not Null.
  EXPECT_FALSE(root->GetAttribute(u"x").IsNull());
  EXPECT_EQ(U8(System::Variants::VarToStr(root->GetAttribute(u"x"))), "");
  // Options() returns a copy, so the changed set has to be stored again with SetOptions. The root
  // handle was obtained before the change and still follows the new setting, which shows that the
  // option is looked up at the time of the call.
  TXMLDocOptions options = doc.Options();
  options >> doAttrNull;
  doc.SetOptions(options);
  EXPECT_FALSE(root->GetAttribute(u"y").IsNull());
  EXPECT_FALSE(root->HasAttribute(u"y"));
  EXPECT_TRUE(root->HasAttribute(u"x"));
}

TEST(XmlDocument, MalformedTextsFailWithLineAndColumn) {
  struct Case {
    const char* what;
    std::string bytes;
    int line, column;
  } cases[] = {
      {"status line before the declaration", "0;\n<?xml version=\"1.0\"?><a/>", 1, 1},
      {"blank before the declaration", " <?xml version=\"1.0\"?><a/>", 1, 4},
      {"declaration later", "<a/><?xml version=\"1.0\"?>", 1, 7},
      {"doctype", "<!DOCTYPE a>\n<a/>", 1, 11},
      {"undefined entity", "<a>\n x&nbsp;</a>", 2, 3},
      {"bare ampersand", "<a x=\"a & b\"/>", 1, 9},
      {"invalid UTF-8", "<a>\n\xC3(</a>", 2, 1},
      {"overlong UTF-8", "<a>\xC0\xAF</a>", 1, 4},
      {"UTF-16 declared in 8-bit text", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", 1, 1},
      {"odd UTF-16 length", Bytes("\xFF\xFE<\0a\0/\0>"), 1, 1},
      {"control character", "<a>\x01</a>", 1, 4},
      {"control character reference", "<a>&#1;</a>", 1, 4},
      {"two document elements", "<a/>\n<b/>", 2, 2},
      {"text after the document element", "<a/>x", 1, 5},
      {"no document element", "<!-- c -->", 1, 11},
      {"empty", "", 1, 1},
      {"mismatched end tag", "<a>\n<b></a>", 2, 6},
      {"unclosed", "<a><b/>", 1, 7},
      {"duplicate attribute", "<a x=\"1\" x=\"2\"/>", 1, 10},
      {"'<' in an attribute value", "<a x=\"<\"/>", 1, 7},
      {"invalid name", "<a \xC3\x97=\"1\"/>", 1, 4},
      {"invalid name in ASCII text", "<a 1b=\"1\"/>", 1, 4},
      {"invalid character in an ASCII name", "<a b$c=\"1\"/>", 1, 6},
      {"element name starting with a digit", "<a><1b/></a>", 1, 5},
      {"element name starting with a hyphen", "<-a/>", 1, 2},
      {"invalid element name in UTF-8 text", "<a>\xC3\xA4<\xC3\x97/></a>", 1, 6},
      {"double hyphen in a comment", "<a><!-- a -- b --></a>", 1, 8},
      {"reserved processing instruction", "<a><?XML x?></a>", 1, 9},
      {"bad version", "<?xml version=\"2\"?><a/>", 1, 3},
      {"cdata end in text", "<a>]]></a>", 1, 4},
      {"duplicate attribute on a later line", "<a\r\n b=\"1\"\r\n c=\"&amp;\"\n b=\"2\"/>", 4, 2},
      {"undefined entity after broken lines", "<a>\n<b x=\"1\"\n y=\"2\">\n&bad;</b></a>", 4, 1},
      {"duplicate among many attributes", [] {
         std::string xml = "<a";
         // Ten attributes of 6 characters (x0 to x9) and thirty of 7 (x10 to x39) make 270; with
         // "<a" that is 272, the blank is column 273 and the repeated x7 starts at 274. Changing
         // the loop count or the name pattern moves the expected column.
         for (int i = 0; i < 40; ++i) xml += " x" + std::to_string(i) + "=\"\"";
         return xml + " x7=\"\"/>";
       }(), 1, 274},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TXMLDocument doc(nullptr);
    // Only EDOMParseError is caught, so a failure of another type leaves the loop and is not
    // mistaken for the expected one.
    try {
      doc.LoadFromBytes(c.bytes);
      ADD_FAILURE() << "parsed";
    } catch (const EDOMParseError& e) {
      EXPECT_EQ(e.Line(), c.line) << U8(e.Message);
      EXPECT_EQ(e.LinePos(), c.column) << U8(e.Message);
      EXPECT_EQ(U8(e.Message), U8(e.Reason()) + " (line " + std::to_string(c.line) + ", column " +
                                   std::to_string(c.column) + ")");
    }
    // A failed load must not leave a partly parsed document behind.
    EXPECT_FALSE(doc.Active());
  }
}

TEST(XmlDocument, BuildsAndWritesWithoutIndentation) {
  TXMLDocument doc(nullptr);
  // No load or SetActive comes first: setting a declaration value on an inactive document
  // activates it with an empty tree.
  doc.SetVersion(u"1.0");
  doc.SetEncoding(u"UTF-8");
  doc.SetStandAlone(u"yes");
  _di_IXMLNode root = doc.CreateElement(u"sl:R", u"");
  // This value only has to be accepted, as b is overwritten below before anything is written out.
  // It covers characters that need escaping, line breaks and a character beyond Latin-1, all of
  // which XML can carry.
  root->SetAttribute(u"b", u"x\t\"<&>'\r\n\u20AC");
  root->SetAttribute(u"a", 7);
  // Replacing keeps the attribute's place, so b still precedes a in the expected text.
  root->SetAttribute(u"b", u"2");  // replaced in place
  doc.SetDocumentElement(root);
  root->AddChild(u"C")->AddChild(u"D");
  root->AddChild(u"E")->SetAttribute(u"v", u"1 < 2");
  System::UnicodeString xml;
  doc.SaveToXML(xml);
  EXPECT_EQ(U8(xml),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><sl:R b=\"2\" a=\"7\"><C><D/></C>"
            "<E v=\"1 &lt; 2\"/></sl:R>");

  // A later document element replaces the first; old handles stay usable.
  _di_IXMLNode other = doc.CreateElement(u"S", u"");
  doc.SetDocumentElement(other);
  // The former document element has left the tree but still takes changes through its handle; the
  // next output must show none of them.
  root->SetAttribute(u"c", u"3");
  doc.SetEncoding(u"");
  doc.SaveToXML(xml);
  EXPECT_EQ(U8(xml), "<?xml version=\"1.0\" standalone=\"yes\"?><S/>");

  TXMLDocOptions options = doc.Options();
  options << doNodeAutoIndent;
  doc.SetOptions(options);
  other->AddChild(u"T");
  doc.SaveToXML(xml);
  // T sits one level below S, so it follows a line break and one unit of the default two-blank
  // indent. Only this fragment is compared, not the whole layout.
  EXPECT_NE(U8(xml).find("\n  <T"), std::string::npos);
}

// Refusal happens when a name or value is set, not when the document is saved.
TEST(XmlDocument, RefusesWhatXmlCannotCarry) {
  TXMLDocument doc(nullptr);
  EXPECT_THROW(doc.CreateElement(u"", u""), EXMLDocError);
  EXPECT_THROW(doc.CreateElement(u"1a", u""), EXMLDocError);
  _di_IXMLNode root = doc.CreateElement(u"r", u"");
  EXPECT_THROW(root->AddChild(u"a b"), EXMLDocError);
  EXPECT_THROW(root->SetAttribute(u"#text", u"x"), EXMLDocError);
  EXPECT_THROW(root->SetAttribute(u"x", u"\x01"), EXMLDocError);
  EXPECT_THROW(root->SetAttribute(u"x", System::UnicodeString(std::u16string(1, char16_t(0xD800)))), EXMLDocError);
  // Written out unchecked, this value would close the quotes and the declaration and start markup
  // of its own.
  EXPECT_THROW(doc.SetVersion(u"1.0\"?><x"), EXMLDocError);
  EXPECT_THROW(doc.SetVersion(u"2.0"), EXMLDocError);
  EXPECT_THROW(doc.SetEncoding(u"UTF 8"), EXMLDocError);
  EXPECT_THROW(doc.SetStandAlone(u"maybe"), EXMLDocError);
  EXPECT_NO_THROW(doc.SetEncoding(u"ISO-8859-1"));
  // U+1D11E takes two UTF-16 units, a proper surrogate pair, so the check has to accept pairs
  // while refusing the single half above.
  EXPECT_NO_THROW(root->SetAttribute(u"x", u"\U0001D11E"));
  EXPECT_EQ(doc.DocumentElement(), nullptr);  // a created element is not in the tree yet
  TXMLDocument inactive(nullptr);
  System::UnicodeString xml;
  // Unlike the declaration setters, saving does not activate a document; it raises instead.
  EXPECT_THROW(inactive.SaveToXML(xml), EXMLDocError);
}

TEST(XmlDocument, ListsFollowChangesOfTheirNode) {
  TXMLDocument doc(nullptr);
  doc.LoadFromBytes("<r a=\"1\" b=\"\"><c/>text</r>");
  const _di_IXMLNode root = doc.DocumentElement();
  // Both lists and the handle to b are taken before the changes below, so the later checks show
  // that existing handles follow them rather than that fresh ones are right.
  const _di_IXMLNodeList children = root->ChildNodes();
  const _di_IXMLNodeList attributes = root->AttributeNodes();
  const _di_IXMLNode b = attributes->Nodes(1);
  // Reading the value here makes the node convert and keep it. The change to "2" further down must
  // then reach this kept value as well, or the handle would go on reporting "".
  EXPECT_EQ(U8(b->Text()), "");
  ASSERT_EQ(children->Count(), 2);

  const _di_IXMLNode d = root->AddChild(u"d");
  root->SetAttribute(u"b", u"2");  // in place: the handle in hand sees the new value
  root->SetAttribute(u"e", u"\u00E4");
  EXPECT_EQ(children->Count(), 3);
  EXPECT_TRUE(children->Nodes(2)->IsSame(d));
  EXPECT_TRUE(d->ParentNode()->IsSame(root));
  EXPECT_EQ(attributes->Count(), 3);
  EXPECT_EQ(U8(b->Text()), "2");
  EXPECT_EQ(U8(System::Variants::VarToStr(b->NodeValue())), "2");
  EXPECT_EQ(U8(System::Variants::VarToStr(root->GetAttribute(u"b"))), "2");
  EXPECT_EQ(U8(attributes->Nodes(2)->NodeName()), "e");
  EXPECT_EQ(U8(attributes->Nodes(2)->Text()), "\xC3\xA4");
  EXPECT_TRUE(attributes->Nodes(2)->ParentNode()->IsSame(root));
  // Asking again gives the same lists and nodes.
  EXPECT_EQ(root->ChildNodes(), children);
  EXPECT_TRUE(root->ChildNodes()->Nodes(0)->IsSame(children->Nodes(0)));
  EXPECT_EQ(U8(root->Text()), "text");
  EXPECT_EQ(Outline(root), "r(a=1;b=2;e=\xC3\xA4;c()3#text:text;d())");
}

// Covers moving an element out of a parent that was itself never in the tree. The move has to
// update both sides: inner loses its parent, holder loses the child, and j travels along with
// inner.
TEST(XmlDocument, ElementMadeBelowAnotherCanBecomeTheDocumentElement) {
  TXMLDocument doc(nullptr);
  const _di_IXMLNode holder = doc.CreateElement(u"h", u"");
  const _di_IXMLNode inner = holder->AddChild(u"i");
  inner->AddChild(u"j");
  EXPECT_TRUE(inner->ParentNode()->IsSame(holder));
  doc.SetDocumentElement(inner);
  EXPECT_EQ(inner->ParentNode(), nullptr);
  EXPECT_EQ(holder->ChildNodes()->Count(), 0);
  EXPECT_TRUE(doc.DocumentElement()->IsSame(inner));
  System::UnicodeString xml;
  doc.SaveToXML(xml);
  EXPECT_EQ(U8(xml), "<i><j/></i>");
  // j is already in the tree, below the document element, and only an element outside the tree may
  // be made the document element.
  EXPECT_THROW(doc.SetDocumentElement(inner->ChildNodes()->Nodes(0)), EXMLDocError);
}

// Names are stored once per document, and this input brings 603 distinct ones: r, e0 to e299, a0
// to a299 and two with non-ASCII letters. A mix-up between stored names would show as a wrong name
// in the list or a failed lookup by name.
TEST(XmlDocument, ManyDistinctNamesKeepTheirOwnText) {
  std::string xml = "<r>";
  for (int i = 0; i < 300; ++i) xml += "<e" + std::to_string(i) + " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"/>";
  xml += "<\xC3\xA9l\xC3\xA9ment \xC3\xA4=\"1\"/></r>";
  TXMLDocument doc(nullptr);
  doc.LoadFromBytes(xml);
  const _di_IXMLNodeList children = doc.DocumentElement()->ChildNodes();
  ASSERT_EQ(children->Count(), 301);
  for (int i = 0; i < 300; ++i) {
    const _di_IXMLNode e = children->Nodes(i);
    ASSERT_EQ(U8(e->NodeName()), "e" + std::to_string(i));
    ASSERT_EQ(U8(e->AttributeNodes()->Nodes(0)->NodeName()), "a" + std::to_string(i));
    ASSERT_EQ(U8(System::Variants::VarToStr(e->GetAttribute(("a" + std::to_string(i)).c_str()))), std::to_string(i));
  }
  const _di_IXMLNode last = children->Nodes(300);
  EXPECT_EQ(U8(last->NodeName()), "\xC3\xA9l\xC3\xA9ment");
  EXPECT_TRUE(last->HasAttribute(u"\u00E4"));
  EXPECT_EQ(U8(System::Variants::VarToStr(last->GetAttribute(u"\u00E4"))), "1");
}

// The file is close to 289,000 bytes, and each v value holds a byte that is not valid UTF-8 on its
// own, so the declared windows-1252 must be applied right through to the last element.
TEST(XmlDocument, LoadsAFileByItsBytes) {
  const std::string dir = ::testing::TempDir();
  const std::string path = dir + "/xmldoc_load.xml";
  std::string bytes = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<r>";
  for (int i = 0; i < 20000; ++i) bytes += "<e v=\"\xE4" + std::to_string(i) + "\"/>";
  bytes += "</r>";
  {
    // Binary mode keeps the bytes as they are; text mode could translate the line break on some
    // platforms.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  TXMLDocument doc(nullptr);
  doc.LoadFromFile(System::UnicodeString(path.c_str()));
  const _di_IXMLNodeList children = doc.DocumentElement()->ChildNodes();
  ASSERT_EQ(children->Count(), 20000);
  // The literal is split after \xA4 because a hex escape takes in all the hex digits that follow,
  // here the 1 and the 9s.
  EXPECT_EQ(U8(children->Nodes(19999)->AttributeNodes()->Nodes(0)->Text()), "\xC3\xA4" "19999");
  // Removing the file also sets up the next check, which reuses the path as one that does not
  // exist.
  std::remove(path.c_str());
  TXMLDocument missing(nullptr);
  EXPECT_THROW(missing.LoadFromFile(System::UnicodeString(path.c_str())), System::Classes::EFOpenError);
}

TEST(XmlDocument, HandlesOutliveTheDocumentTheyCameFrom) {
  TXMLDocument doc(nullptr);
  doc.LoadFromBytes("<a x=\"1\"><b/></a>");
  // b is the only handle kept. It has to hold the whole old document alive, since its parent and
  // the parent's attributes are read after the deactivation.
  _di_IXMLNode b = doc.DocumentElement()->ChildNodes()->Nodes(0);
  doc.SetActive(false);
  EXPECT_EQ(doc.DocumentElement(), nullptr);
  EXPECT_EQ(U8(b->ParentNode()->NodeName()), "a");
  EXPECT_EQ(U8(System::Variants::VarToStr(b->ParentNode()->GetAttribute(u"x"))), "1");
}

}  // namespace

// The walk without node objects sees what the attribute list sees, changes included.
TEST(XmlDocument, AttributeWalkMatchesTheListAndFollowsChanges) {
  TXMLDocument doc(nullptr);
  doc.LoadFromBytes("<r a=\"x &amp; &#x3C;y&gt;\" \xC3\xA4=\"\xE2\x82\xAC\" b=\"\">text<c d=\"1\"/></r>");
  const _di_IXMLNode root = doc.DocumentElement();
  root->SetAttribute(u"b", u"2");
  root->SetAttribute(u"e", u"\u00E9");
  // The UTF-8 view is valid only until the document changes, so the visitor copies it into the
  // result at once.
  auto walk = [](const _di_IXMLNode& node) {
    std::string out;
    node->ForEachAttribute([&](const System::UnicodeString& name, std::string_view utf8) {
      out += U8(name) + "=" + std::string(utf8) + ";";
    });
    return out;
  };
  const std::string expected = "a=x & <y>;\xC3\xA4=\xE2\x82\xAC;b=2;e=\xC3\xA9;";
  EXPECT_EQ(walk(root), expected);
  EXPECT_EQ(root->AttributeCount(), 4);
  std::string listed;
  const _di_IXMLNodeList attributes = root->AttributeNodes();
  for (int i = 0; i < attributes->Count(); ++i)
    listed += U8(attributes->Nodes(i)->NodeName()) + "=" + U8(attributes->Nodes(i)->Text()) + ";";
  EXPECT_EQ(listed, expected);
  // Content and attribute nodes have no attributes to walk.
  const _di_IXMLNode text = root->ChildNodes()->Nodes(0);
  EXPECT_EQ(walk(text), "");
  EXPECT_EQ(text->AttributeCount(), 0);
  EXPECT_EQ(walk(attributes->Nodes(0)), "");
  EXPECT_EQ(attributes->Nodes(0)->AttributeCount(), 0);
  EXPECT_EQ(walk(root->ChildNodes()->Nodes(1)), "d=1;");
}

// The element walk sees the elements of the tree in document order with their depth and
// attributes, changes included, and nothing else.
TEST(XmlDocument, ElementWalkVisitsTheTreesElementsInDocumentOrder) {
  TXMLDocument doc(nullptr);
  EXPECT_EQ(doc.ElementCount(), 0u);
  // The visitor would stop the walk, but with no document it is not called, and a walk that was
  // not stopped returns true.
  EXPECT_TRUE(doc.ForEachElement([](const TXMLDocument::TElementInfo&) { return false; }));  // inactive
  doc.LoadFromBytes(
      "<?xml version=\"1.0\"?><!-- c --><r a=\"1\">t<b x=\"&amp;\" y=\"\xC3\xA4\"><?p d?><c/></b><!-- c -->"
      "<d><e><f/></e></d>z<g/></r>");
  const _di_IXMLNode root = doc.DocumentElement();
  // Text and comments count as children too: index 3 is d, after t, b and the comment. The new h
  // becomes the last child of d, so the walk must come back from f at depth 3 to h at depth 2.
  root->ChildNodes()->Nodes(3)->AddChild(u"h")->SetAttribute(u"k", u"v");  // below d
  doc.CreateElement(u"loose", u"");                                       // not in the tree
  auto walk = [&](size_t stopAfter) {
    std::vector<std::string> out;
    // The element data is valid only during the visit, so each one is copied into a line of text.
    // Returning false once stopAfter lines exist ends the walk after that element: a limit of 2
    // gives r, b and "stopped".
    const bool done = doc.ForEachElement([&](const TXMLDocument::TElementInfo& e) {
      std::string line = std::to_string(e.depth);
      line.append(" ").append(U8(*e.name));
      for (const auto& a : e.attributes) line.append(" ").append(U8(*a.name)).append("=").append(a.utf8);
      out.push_back(line);
      return out.size() < stopAfter;
    });
    out.push_back(done ? "done" : "stopped");
    return out;
  };
  EXPECT_EQ(walk(100), (std::vector<std::string>{"0 r a=1", "1 b x=& y=\xC3\xA4", "2 c", "1 d", "2 e", "3 f", "2 h k=v",
                                                 "1 g", "done"}));
  EXPECT_EQ(walk(2), (std::vector<std::string>{"0 r a=1", "1 b x=& y=\xC3\xA4", "stopped"}));
  // The eight are r, b, c, d, e, f, h and g; the loose element is not counted.
  EXPECT_EQ(doc.ElementCount(), 8u);
}
