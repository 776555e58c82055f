/*
 * Ignores an out-of-range tab index while a page is active.
 */
#include "ui/controls/Ctl_pagecontrol.h"

void TCTL_PageControl::SetTabIndex(int index) {
  if (ActivePage() && (index < 0 || index >= PageCount())) return;
  TPageControl::SetTabIndex(index);
}
