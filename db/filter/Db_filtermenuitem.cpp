#include "db/filter/Db_filtermenuitem.h"

#include "db/filter/Db_afiltermanager.h"

namespace DB {

TFilterMenuItem::TFilterMenuItem(System::Classes::TComponent* owner, AFilterManager* manager, const UnicodeString& name)
    : TMenuItem(owner), fManager(manager), fName(name) {
  SetCaption(name);
  SetOnClick(System::Classes::TNotifyEvent(this, &TFilterMenuItem::DoClick));
}

void TFilterMenuItem::DoClick(System::TObject*) {
  if (!fManager) return;
  // Counted: a rebuild the load sets off would free this item; it waits until the click ends.
  // Nothing of the item is touched after the call.
  fManager->RunCounted([this] { SetChecked(fManager->LoadFilter(fName, false, true)); });
}

}  // namespace DB
