// Judging what the tester answered: the error answer, the "<reply>" wrapper of the XML set
// with its ERROR and DATA elements, and the status of the plain set.
#include "addin/Qm_hostfiles.h"
#include "addin/Qm_values.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_driver.h"
#include "tester/xml/Xml_readwriter.h"

namespace QUORV_M {

namespace {

// The error answer: "200" as the whole text or as its last line.
bool IsErrorAnswer(const AnsiString& text) {
  AnsiString rest = text;
  while (!rest.IsEmpty() && (rest[rest.Length()] == '\n' || rest[rest.Length()] == '\r'))
    rest.SetLength(rest.Length() - 1);
  const int lineFeed = rest.LastDelimiter(AnsiString("\n"));
  AnsiString last = lineFeed ? rest.SubString(lineFeed + 1, rest.Length() - lineFeed) : rest;
  if (!last.IsEmpty() && last[last.Length()] == '\r') last.SetLength(last.Length() - 1);
  return last == AnsiString("200");
}

int ToIntOrMinusOne(const UnicodeString& text) { return System::Sysutils::StrToIntDef(text, -1); }

}  // namespace

bool EvaluateReplyText(AnsiString text, AnsiString& reply, XML::TDLG_XMLReadWriter* parser) {
  if (IsErrorAnswer(text)) {
    reply = text;
    return false;
  }
  if (!text.Pos(AnsiString("<reply>")) && text.Pos(AnsiString("</reply>"))) return false;
  bool result = true;
  // Noise in front of the wrapper goes.
  text = CutToReply(text);
  if (IsReplyText(text) && parser) {
    if (!parser->LoadXml(text, false)) return false;
    for (const XML::CNode& node : parser->GetNodes()) {
      const UnicodeString name = node.GetName().UpperCase();
      if (name == UnicodeString(u"ERROR")) {
        result = ToIntOrMinusOne(UnicodeString(GetAttributeValue(u"#text", node.Attributes()))) == 0;
        if (!result) break;
      } else if (name == UnicodeString(u"DATA")) {
        // The payload keeps the tester's bytes (UTF-8): narrowing it to the 8-bit code page
        // would lose letters outside that page and leave a document whose bytes no longer
        // match what its declaration, or the lack of one, says.
        const XML::CAttribute* data = node.Attributes().Find(u"#cdata-section");
        reply = data ? AnsiString(System::UTF8String(data->GetValue()).str()) : AnsiString();
      }
    }
  } else {
    reply = text;
  }
  if (!reply.IsEmpty() && reply[reply.Length()] == '\n') reply.SetLength(reply.Length() - 1);
  return result;
}

bool CDriver::CheckReplyStatus(AnsiString& reply) {
  if (reply.IsEmpty()) return false;
  const UnicodeString status = TakeToken(reply, u';');
  if (status.IsEmpty()) return false;
  return ToIntOrMinusOne(status) == 0;
}

}  // namespace QUORV_M
