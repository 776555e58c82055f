/*
 * Decides whether a reported tester is accepted. An order number that is a whole entry of a model
 * list passes at once, one that merely contains a family prefix leads to a question, and the rest
 * gets a warning, except that an empty number fails without a box.
 */
#include "addin/Qm_devicemodel.h"

#include "addin/Qm_constants.h"
#include "addin/Qm_i18n.h"
#include "ui/draw/Btl_msgbox.h"

namespace QUORV_M {

const char* const kQ724Models = "Q724A; Q724B; Q724C; Q724D; Q724H; Q724K; Q724L; Q724M; Q724Y; Q724X";
const char* const kQ710Models = "Q710M; Q710N; Q710O; Q710P; Q710R; Q710S; Q710V";
// For display only. Acceptance reads the two lists above, so Q725L is named here and still leads
// to the question.
const char* const kShownModels =
    "Q725L; Q725M; Q724A; Q724B; Q724C; Q724D; Q724H; Q710M; Q710N; Q710O; Q710P; Q710R; Q710S; Q710V";

namespace {

enum {
  kIdsModelQuestion = 300001162,
  kIdsModelOrderNo = 300001163,
  kIdsModelList = 300001164,
  kIdsModelUseAnyway = 300001165,
  kIdsModelExportAnyway = 300001166,
  kIdsModelNotSupported = 600020011,
};

constexpr int kMbOkWarning = 0x30;      // MB_OK | MB_ICONWARNING
constexpr int kMbYesNoQuestion = 0x24;  // MB_YESNO | MB_ICONQUESTION
constexpr int kIdYes = 6;

template <size_t N>
bool ContainsAny(const UnicodeString& text, const WideChar* const (&parts)[N]) {
  for (const WideChar* part : parts)
    if (text.Pos(part) > 0) return true;
  return false;
}

}  // namespace

bool IsInModelList(const UnicodeString& list, const UnicodeString& orderNo) {
  // Without this an empty order number would equal the single empty entry of an empty list.
  if (orderNo.IsEmpty()) return false;
  const UnicodeString separator(u"; ");
  UnicodeString rest = list;
  // Cuts off one entry per pass. In "Q710M; Q710N" the separator is at 6, so the entry is
  // characters 1 to 5 and the rest starts at 8. With no separator left, the rest is itself the
  // last entry. An entry never contains a separator, so "M; Q" cannot match.
  while (true) {
    const int at = rest.Pos(separator);
    const UnicodeString entry = at > 0 ? rest.SubString(1, at - 1) : rest;
    if (entry == orderNo) return true;
    if (at == 0) return false;
    rest = rest.SubString(at + separator.Length(), rest.Length());
  }
}

bool HasQ710Prefix(const UnicodeString& model) { return ContainsAny(model, cQ710Prefixes); }

bool HasQ724Prefix(const UnicodeString& model) { return ContainsAny(model, cQ724Prefixes); }

bool IsQ724Device(const UnicodeString& model) {
  return IsInModelList(UnicodeString(kQ724Models), model) || HasQ724Prefix(model);
}

bool IsFirmwareSupported(const AnsiString&, const AnsiString&) { return true; }

bool ConfirmUnlistedModel(const CStr_TESTDEVICE& device, bool exporting) {
  Ci18n texts;
  UnicodeString text = texts.GetString(kIdsModelQuestion);
  // The question marks appear only when both names are empty; a single missing one leaves just the
  // space.
  if (device.manufacturer.IsEmpty() && device.type.IsEmpty())
    text += u"???";
  else
    text += UnicodeString(device.manufacturer) + u" " + UnicodeString(device.type);
  text += texts.GetString(kIdsModelOrderNo) + UnicodeString(device.orderno);
  text += texts.GetString(kIdsModelList) + UnicodeString(kShownModels);
  text += texts.GetString(exporting ? kIdsModelExportAnyway : kIdsModelUseAnyway);
  return BTL::MessageBox1(text, kMbYesNoQuestion) == kIdYes;
}

bool CheckDeviceModel(const CStr_TESTDEVICE& device, bool exporting) {
  const UnicodeString orderNo(device.orderno);
  if (orderNo.IsEmpty()) return false;
  // The lists come first because listed models also contain a prefix and would otherwise be asked
  // about.
  if (IsInModelList(UnicodeString(kQ724Models), orderNo) || IsInModelList(UnicodeString(kQ710Models), orderNo))
    return true;
  if (!HasQ710Prefix(orderNo) && !HasQ724Prefix(orderNo)) {
    BTL::MessageBox1(Ci18n().GetString(kIdsModelNotSupported) + u"QUORVATIX M", kMbOkWarning);
    return false;
  }
  return ConfirmUnlistedModel(device, exporting);
}

}  // namespace QUORV_M
