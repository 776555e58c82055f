// File open and save dialogs. Execute hands the dialog's settings to the current UI driver
// (UiDriver::FileDialog): on a real display the driver shows Qt's own (non-native) file
// dialog, a scripted driver answers from its queue, a headless one cancels.
//  - The open dialog returns names that do not exist as well; the caller checks.
//  - The save dialog never asks about overwriting an existing file; the caller does.
//  - A name without an extension gets DefaultExt (when set) appended with its dot.
//  - Filter is "text|pattern|text|pattern..." (patterns of one entry separated by ";");
//    FilterIndex is 1-based and comes back as the entry the user chose.
#pragma once

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_string.h"

namespace Vcl::Dialogs {

using System::UnicodeString;

class PLATFORM_API TCommonDialog : public System::Classes::TComponent {
  PLATFORM_CLASS(TCommonDialog, System::Classes::TComponent, "TCommonDialog")
 public:
  explicit TCommonDialog(System::Classes::TComponent* owner) : TComponent(owner) {}
  virtual bool Execute() = 0;
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int v) { helpContext_ = v; }

 private:
  int helpContext_ = 0;
};

class PLATFORM_API TOpenDialog : public TCommonDialog {
  PLATFORM_COMPONENT_CLASS(TOpenDialog, TCommonDialog, "TOpenDialog")
 public:
  explicit TOpenDialog(System::Classes::TComponent* owner) : TCommonDialog(owner) {}

  const UnicodeString& FileName() const { return fileName_; }
  void SetFileName(const UnicodeString& v) { fileName_ = v; }
  const UnicodeString& InitialDir() const { return initialDir_; }
  void SetInitialDir(const UnicodeString& v) { initialDir_ = v; }
  const UnicodeString& Filter() const { return filter_; }
  void SetFilter(const UnicodeString& v) { filter_ = v; }
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int v) { filterIndex_ = v; }
  // Without the dot ("csv").
  const UnicodeString& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const UnicodeString& v) { defaultExt_ = v; }
  // Empty: the dialog's standard title.
  const UnicodeString& Title() const { return title_; }
  void SetTitle(const UnicodeString& v) { title_ = v; }

  // True when the user chose a file: FileName is the full name, FilterIndex the entry used.
  // Otherwise false and both stay as they were.
  bool Execute() override;

 protected:
  virtual bool IsSave() const { return false; }

 private:
  UnicodeString fileName_, initialDir_, filter_, defaultExt_, title_;
  int filterIndex_ = 1;
};

class PLATFORM_API TSaveDialog : public TOpenDialog {
  PLATFORM_COMPONENT_CLASS(TSaveDialog, TOpenDialog, "TSaveDialog")
 public:
  explicit TSaveDialog(System::Classes::TComponent* owner) : TOpenDialog(owner) {}

 protected:
  bool IsSave() const override { return true; }
};

}  // namespace Vcl::Dialogs

namespace Vcl {
struct FileDialogRequest;
}
namespace Vcl::Detail {
// Qt's non-native file dialog, modal (the base UI driver's behaviour); false without a
// window system or when cancelled.
PLATFORM_API bool ShowFileDialog(Vcl::FileDialogRequest& request);
}  // namespace Vcl::Detail
