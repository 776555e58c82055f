#include "tester/files/Qm_translations.h"

#include "addin/Qm_dlg_progressbar.h"
#include "addin/Qm_hostfiles.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/xml/Xml_readwriter.h"

namespace QUORV_M {

CTranslationMap LoadTesterTranslations(TDLG_PROGRESSBAR* dialog) {
  AnsiString text = LoadTesterFile(GetTempLanguageFileName());
  if (text.IsEmpty()) return {};
  return ParseTesterTranslations(text, dialog);
}

CTranslationMap ParseTesterTranslations(const AnsiString& text, TDLG_PROGRESSBAR* dialog) {
  const UnicodeString culture = u"de-DE";
  CTranslationMap result;
  XML::CNodes nodes;
  {
    XML::TDLG_XMLReadWriter reader;
    if (!reader.LoadXml(text, false)) return result;
    nodes = reader.TakeNodes();
  }
  UnicodeString fileGuid, translationsGuid;
  if (dialog) {
    dialog->PrepareTranslations(int(nodes.size()));
    dialog->Start();
  }
  for (const XML::CNode& node : nodes) {
    const UnicodeString name = node.GetName();
    const UnicodeString parent = node.GetParentGuid();
    if (name == u"sl:MoFile" && UnicodeString(GetAttributeValue(u"Culture", node.Attributes())) == culture)
      fileGuid = node.GetGuid();
    if (name == u"sl:TRANSLATIONS" && parent == fileGuid) translationsGuid = node.GetGuid();
    if (parent == translationsGuid) {
      const XML::CAttributes& attributes = node.Attributes();
      UnicodeString key = UnicodeString(GetAttributeValue(u"Key", attributes));
      if (!key.IsEmpty()) result[key] = UnicodeString(GetAttributeValue(u"#text", attributes));
    }
    if (dialog) dialog->StepNoCancel();
  }
  if (dialog) dialog->Stop();
  return result;
}

}  // namespace QUORV_M
