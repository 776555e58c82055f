/*
 * Calls InsertMenuItems before TComponent::Loaded, because that call clears the csLoading flag
 * tested here.
 */
#include "ui/controls/Ctl_i18n.h"

void TCTL_i18n::Loaded() {
  System::Classes::TComponentState state = ComponentState();
  if (state.Contains(System::Classes::csLoading) && !state.Contains(System::Classes::csDesigning)) InsertMenuItems();
  TComponent::Loaded();
}
