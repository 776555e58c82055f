// Test fixture of the add-in's small dialogs: the stand-in host with the shipped texts, a
// scripted UI driver, the host's cancel warning switched on or off, a run of a dialog with
// a script acting while it is modal.
#pragma once

#include <functional>
#include <string>

#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_testhost.h"

namespace QxTest {

class SmallDialogTest : public AddInShellTest {
 protected:
  void SetUp() override { Start(); }
  static std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }
  // qh.ini [OPTIONS] ShowWarningAfterCancel.
  void WarnAfterCancel(bool on) {
    WriteBytes(Text(QUORV_M::GetUserIniFolder()) + "qh.ini",
               std::string("[OPTIONS]\r\nShowWarningAfterCancel=") + (on ? "TRUE" : "FALSE") + "\r\n");
  }
  // Runs the call with act running once the form of that class is modal.
  template <class F>
  void WhileModal(const char16_t* formClass, const std::function<void(F*)>& act, const std::function<void()>& call) {
    const int id = ui.OnModal(formClass, [&](TCustomForm* f) { act(static_cast<F*>(f)); });
    call();
    ui.Remove(id);
  }
  // Grabs the form under the test tree (QX_KEEP_GRABS keeps a copy).
  void GrabForm(TCustomForm* f, const std::string& name) {
    EXPECT_TRUE(Vcl::UiDriver::Grab(f, tree.tmp().ufile(name + ".png")));
  }
  int Modals() const {
    int n = 0;
    for (const auto& e : ui.Log()) n += e.kind == Vcl::UiKind::Modal;
    return n;
  }
};

}  // namespace QxTest
