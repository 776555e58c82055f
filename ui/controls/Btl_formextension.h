// The companion object of the library's forms: the caption line with bracketed extras,
// close and help wiring of buttons and menu items (help per page of a page control, one
// visible close item with Ctrl+Q), link menu items from Application.ini, the library-wide
// font size of data grids, temporary hiding with a counter, posting the active data edit,
// and the form's ini file.
//
// Caption line: base [info] [ext1] [ext2] [ext3] [database, user]; empty parts are left
// out, database and user only together. The base is the form's caption when the line is
// first built (or setOriginalCaption).
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace Vcl::Comctrls {
class TPageControl;
}

namespace BTL {

class CControls;
class CMenuItems;

using System::TObject;
using System::UnicodeString;
using Vcl::Controls::TControl;
using Vcl::Forms::TCustomForm;
using Vcl::Menus::TMenuItem;

class CFormExtension {
 public:
  static int GetResizeFactor() { return smResizeFactor; }
  static int SetResizeFactor(int factor) { return smResizeFactor = factor; }
  static int GetFontSize() { return smFontSize; }
  static int SetFontSize(int size) { return smFontSize = size; }

  static CFormExtension* Create(TCustomForm* form) { return new CFormExtension(form); }
  // Nothing for null.
  void Free() { delete this; }

  explicit CFormExtension(TCustomForm* form);
  virtual ~CFormExtension();
  CFormExtension(const CFormExtension&) = delete;
  CFormExtension& operator=(const CFormExtension&) = delete;

  virtual void DoOnCreateForm() {}
  virtual void LoadIni(bool grids, const UnicodeString& iniName);
  virtual void SaveIni(bool grids, const UnicodeString& iniName);
  virtual void LoadGrids(const UnicodeString& iniName);
  virtual void DoBefore_BeginHideTemp() {}
  virtual void DoAfter_EndHideTemp();

  TCustomForm* getForm() const { return mForm; }
  void* getFormResizer() const { return mFormResizer; }

  void AddCloseControl(TControl* control);
  void AddHelpControl(TControl* control);
  // Binds the close handler only to an item without OnClick.
  void AddCloseMenuItem(TMenuItem* item);
  // Hides every close item (and its parent) and shows this one with Ctrl+Q.
  void ActivateCloseMenu(TMenuItem* item);
  void setCloseControl(TControl* control);
  void setHelpControl(TControl* control);
  void setCloseMenuItem(TMenuItem* item);
  void setHelpMenuItem(TMenuItem* item);
  void setInfoMenuItem(TMenuItem* item);
  void setHelpPageControl(Vcl::Comctrls::TPageControl* pageControl) { mHelpPageControl = pageControl; }
  void setHelpContextStep(int step) { mHelpContextStep = step; }
  // Link items: visible when Application.ini has the address (the vendor's only when it is
  // not the home page); a click reads the address again and opens it.
  void setHomePageMenuItem(TMenuItem* item);
  void setNewsMenuItem(TMenuItem* item);
  void setForumMenuItem(TMenuItem* item);
  void setSupportMenuItem(TMenuItem* item);
  void setExtraURLMenuItem(TMenuItem* item);
  void setVendorURLMenuItem(TMenuItem* item);

  // With a help page control: active page index * step + the form's HelpContext.
  void ExecHelp(int helpContext);
  // Help elements enabled when the form has a HelpContext; then ResizeForm.
  void UpdateControls();
  void UpdateDbFieldOfActiveControl();
  void ResizeForm();
  void DoResizeForm(int factor, int fontSize);
  // The size to every data grid of the form (fonts, title fonts, column titles).
  void DoSetFontSize(int fontSize);

  void ClearCaptionExtensions();
  void SetInfoCaption(const UnicodeString& info);
  void ExtendCaption1(const UnicodeString& e1);
  void ExtendCaption2(const UnicodeString& e1, const UnicodeString& e2);
  void ExtendCaption3(const UnicodeString& e1, const UnicodeString& e2, const UnicodeString& e3);
  void SetDbAndUserCaption(const UnicodeString& database, const UnicodeString& user);
  UnicodeString getOriginalCaption();
  void setOriginalCaption(const UnicodeString& caption);
  void SetCaptionLine();

  // Calls nest: only the outermost EndHideTemp shows the form again.
  void BeginHideTemp();
  void EndHideTemp();

  void DoOnCloseClick(TObject* sender);
  void DoOnHelpClick(TObject* sender);
  virtual void DoOnInfoClick(TObject*) {}
  void DoHomePageClick(TObject* sender);
  void DoNewsClick(TObject* sender);
  void DoForumClick(TObject* sender);
  void DoSupportClick(TObject* sender);
  void DoExtraURLClick(TObject* sender);
  void DoVendorURLClick(TObject* sender);

 protected:
  static int smResizeFactor;
  static int smFontSize;

  TCustomForm* mForm;
  void* mFormResizer = nullptr;
  int32_t mResizeFactor = 1000;
  int32_t mFontSize = 8;
  int32_t mFormWidth, mFormHeight;
  UnicodeString mOriginalCaption;
  UnicodeString mInfoCaption;
  UnicodeString mCaptionExtensions[3];
  UnicodeString mDatabaseCaption;
  UnicodeString mUserCaption;
  int32_t mHideCount = 0;
  CControls* mCloseControls = nullptr;
  CControls* mHelpControls = nullptr;
  CMenuItems* mCloseMenuItems = nullptr;
  TControl* mCloseControl = nullptr;
  TMenuItem* mCloseMenuItem = nullptr;
  TControl* mHelpControl = nullptr;
  TMenuItem* mHelpMenuItem = nullptr;
  Vcl::Comctrls::TPageControl* mHelpPageControl = nullptr;
  int32_t mHelpContextStep = 100;
  TMenuItem* mHomePageMenuItem = nullptr;
  TMenuItem* mNewsMenuItem = nullptr;
  TMenuItem* mForumMenuItem = nullptr;
  TMenuItem* mSupportMenuItem = nullptr;
  TMenuItem* mExtraURLMenuItem = nullptr;
  TMenuItem* mVendorURLMenuItem = nullptr;
  TMenuItem* mInfoMenuItem = nullptr;
  int32_t mReserved = -1;
  Vcl::Menus::TShortCut mCloseShortCut;
};

}  // namespace BTL
