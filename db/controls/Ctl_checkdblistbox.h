// The check list box over a detail list component: line i is item i of the list, its text
// the item's value of ItemField, its check mark the item's value of CheckField (0 unchecked).
// Ticking a line writes CheckField unless the box is read-only (the tick then reverts); keys
// insert, edit, delete and move items through the box's handlers, else the list's.
#pragma once

#include "db/controls/Ctl_dblist.h"
#include "db/controls/Ctl_dblistgrid.h"
#include "platform/vcl/Vcl_checklst.h"

class TCTL_CheckDBListBox : public Vcl::Checklst::TCheckListBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_CheckDBListBox, Vcl::Checklst::TCheckListBox, "TCTL_CheckDBListBox")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;

  explicit TCTL_CheckDBListBox(TComponent* owner);
  ~TCTL_CheckDBListBox() override;

  // ---- published
  TCTL_DBList* getList() const { return fList; }
  void setList(TCTL_DBList* list);
  UnicodeString getCheckField() const { return fCheckField; }
  void setCheckField(const UnicodeString& name) { fCheckField = name; }
  UnicodeString getItemField() const { return fItemField; }
  void setItemField(const UnicodeString& name) { fItemField = name; }
  bool getReadOnly() const { return fReadOnly; }
  void setReadOnly(bool v) { fReadOnly = v; }

  FPtr_InsertListItem OnInsertListItem;
  FPtr_InsertListItem OnEditListItem;
  FPtr_DBListAction OnBeforeAction;
  FPtr_DBListAction OnAfterAction;

  // A list is set, it is Active and it has fields.
  bool IsDBListValid() const;
  void UpdateValues(bool keepSelection);
  // Nothing without a list or an ItemField; else the list's RefreshItems, lines kept selected.
  void RefreshItems(const UnicodeString& tableName, const UnicodeString& keyFieldName, const UnicodeString& fieldName,
                    bool removeMissing);
  void DoInsert();
  void DoEdit();
  void DoDelete();
  void DoUp();
  void DoDown();
  // The list's change notification.
  void DoObjectChanged(void* object);

  FPtr_InsertListItem getOnInsertListItem() const { return OnInsertListItem; }
  void setOnInsertListItem(FPtr_InsertListItem e) { OnInsertListItem = e; }
  FPtr_InsertListItem getOnEditListItem() const { return OnEditListItem; }
  void setOnEditListItem(FPtr_InsertListItem e) { OnEditListItem = e; }
  FPtr_DBListAction getOnBeforeAction() const { return OnBeforeAction; }
  void setOnBeforeAction(FPtr_DBListAction e) { OnBeforeAction = e; }
  FPtr_DBListAction getOnAfterAction() const { return OnAfterAction; }
  void setOnAfterAction(FPtr_DBListAction e) { OnAfterAction = e; }

  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 protected:
  void ClickCheck() override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;

 private:
  FPtr_InsertListItem InsertHandler() const;
  FPtr_InsertListItem EditHandler() const;
  void Tell(const FPtr_DBListAction& event, EDBListAction action, DB_OLD::CSQL_ListItem* item);

  TCTL_DBList* fList = nullptr;
  UnicodeString fCheckField;
  UnicodeString fItemField;
  CListObjectLink fListLink;
  bool fReadOnly = false;
};

namespace Ctl_checkdblistbox {
// Puts TCTL_CheckDBListBox on the palette page "TVR_DB". A failure is appended to
// "RegCompFail.txt" in the user data folder and goes no further.
void Register();
// The line Register appends for a failure (the message cut at 512 characters); other units
// give their own class name.
System::UnicodeString RegistrationFailureText(int line, const System::UnicodeString& file,
                                              const System::UnicodeString& message,
                                              const System::UnicodeString& className = u"TCTL_CheckDBListBox");
// Appends the failure's line to "RegCompFail.txt" in the user data folder (created when
// missing); nothing passes on.
void AppendRegistrationFailure(const System::UnicodeString& message,
                               const System::UnicodeString& className = u"TCTL_CheckDBListBox", int line = 33);
}  // namespace Ctl_checkdblistbox
