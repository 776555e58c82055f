/*
 * Answers whether the user may import, export or test, and may create, edit or import records of a
 * given class. The global questions go to a short-lived host object, the class questions to the
 * database passed in. The Has functions return the bare answer, the Check functions add a text
 * from kImportTableRights, and CheckImportRights runs those checks over the whole table and
 * gathers the texts into one box.
 */
#include "addin/Qm_rights.h"

#include "addin/Qm_i18n.h"
#include "host/Aw_userrights.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/win/Win_messagebox.h"

namespace QUORV_M {

// The order of the rows is the order of the lines in the box. The size is repeated in the header's
// extern declaration, and the test expects 19 * 3 questions, so a new row has to be counted in all
// three places.
const CImportTableRights kImportTableRights[19] = {
    {244, 600020015, 600020014, 700020273}, {246, 600020017, 600020016, 700020274},
    {1, 600020042, 600020041, 700020258},   {222, 600020059, 600020058, 700020265},
    {171, 600020021, 600020020, 700020275}, {228, 600020063, 600020062, 700020267},
    {173, 600020097, 0, 700020276},         {224, 600020061, 600020060, 700020266},
    {172, 600020019, 600020018, 700020277}, {236, 600020067, 600020066, 700020269},
    {176, 600020069, 0, 700020271},         {234, 600020065, 600020064, 700020268},
    {238, 600020074, 600020073, 700020278}, {177, 600020023, 0, 700020279},
    {166, 600020029, 600020028, 700020280}, {167, 600020027, 600020026, 700020281},
    {164, 600020025, 600020024, 700020282}, {165, 600020076, 600020075, 700020283},
    {466, 600020077, 600020078, 700020284},
};

namespace {

bool AskGlobal(const UnicodeString& right, int action) {
  AW::CUserRights rights(0, 1);  // freed on every way out
  return rights.HasPrivilege(u"GLOBAL", right, action, -1);
}

// database is used without a check and must not be null.
bool AskTable(QHRO::EClass cls, int kind, AW::CRoDatabase* database) { return database->HasPrivilege(cls, kind); }

// Gives 0 both for a class that is not in the table and for a kind without a text, so 0 says
// nothing about the right itself. Any kind other than create and edit gets the import id.
int MessageId(QHRO::EClass cls, int kind) {
  for (const CImportTableRights& t : kImportTableRights) {
    if (t.ClassNo != int(cls)) continue;
    return kind == kPrivCreate ? t.CreateId : kind == kPrivEdit ? t.EditId : t.ImportId;
  }
  return 0;
}

bool Check(QHRO::EClass cls, int kind, UnicodeString& message, AW::CRoDatabase* database) {
  // Cleared before the question, so that a text from an earlier call cannot pass for the reason of
  // this one; CheckImportRights reuses one variable for three checks and relies on it.
  message = UnicodeString();
  if (AskTable(cls, kind, database)) return true;
  if (int id = MessageId(cls, kind)) message = Ci18n().GetString(id);
  return false;
}

}  // namespace

bool HasImportRight() { return AskGlobal(u"DB", 5); }
bool HasExportRight() { return AskGlobal(u"DB", 6); }
bool HasTestingRight() { return AskGlobal(u"EIS_TESTING", 0); }

bool HasCreatePrivilege(QHRO::EClass cls, AW::CRoDatabase* database) { return AskTable(cls, kPrivCreate, database); }
bool HasEditPrivilege(QHRO::EClass cls, AW::CRoDatabase* database) { return AskTable(cls, kPrivEdit, database); }
bool HasImportPrivilege(QHRO::EClass cls, AW::CRoDatabase* database) { return AskTable(cls, kPrivImport, database); }

bool CheckCreatePrivilege(QHRO::EClass cls, UnicodeString& message, AW::CRoDatabase* database) {
  return Check(cls, kPrivCreate, message, database);
}
bool CheckEditPrivilege(QHRO::EClass cls, UnicodeString& message, AW::CRoDatabase* database) {
  return Check(cls, kPrivEdit, message, database);
}
bool CheckImportPrivilege(QHRO::EClass cls, UnicodeString& message, AW::CRoDatabase* database) {
  return Check(cls, kPrivImport, message, database);
}

bool CheckImportRights(AW::CRoDatabase* database) {
  bool allowed = true;
  UnicodeString collected;
  for (const CImportTableRights& t : kImportTableRights) {
    const auto cls = QHRO::EClass(t.ClassNo);
    UnicodeString message;
    // The check stands to the left of &&, so it runs even after a refusal. With the operands
    // swapped, the first missing privilege would end the questions and the box would list just
    // that one.
    allowed = CheckCreatePrivilege(cls, message, database) && allowed;
    collected += message;
    allowed = CheckEditPrivilege(cls, message, database) && allowed;
    collected += message;
    allowed = CheckImportPrivilege(cls, message, database) && allowed;
    collected += message;
  }
  // A refusal can leave collected empty: if only edit on class 173 is missing, its id is 0, and
  // the function returns false without a box.
  if (allowed || collected.IsEmpty()) return allowed;
  // The host decides: the user is told what is missing, and the import does not go on.
  Ci18n texts;
  // Nothing is put between the texts, so line breaks have to be part of the texts themselves.
  const UnicodeString text = texts.GetString(kIDS_RightsMissingHead) + collected + texts.GetString(kIDS_RightsMissingFoot);
  Vcl::Forms::Application->MessageBox(text, Vcl::Forms::Application->Title(), MB_OK | MB_ICONINFORMATION);
  return false;
}

}  // namespace QUORV_M
