/*
 * Adds shared behaviour to a form: stored settings, close, help and link wiring, font size, a
 * composed caption and nested hiding. Controls and menu items handed in get click handlers that
 * lead back to this object, so it has to outlive their use. Caption changes end in SetCaptionLine,
 * which rebuilds the whole line from its stored parts. UpdateControls brings the help controls in
 * line with the form's help context and then applies the font size shared by all forms.
 */
#include "ui/controls/Btl_formextension.h"

#include "io/Btl_ini_applicationini.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_tabs.h"
#include "system/win/Win_shell.h"
#include "ui/controls/Btl_components.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/controls/Btl_formini.h"
#include "ui/controls/Btl_menuitems.h"

namespace BTL {

using System::Classes::TNotifyEvent;

// Both values are shared by all instances; ResizeForm compares them with what its own form last
// applied. A value of 0 switches that comparison off.
int CFormExtension::smResizeFactor = 1000;
int CFormExtension::smFontSize = 8;

namespace {

// Gives null for a custom form that is not a TForm, in which case loading and saving do nothing.
TForm* AsForm(TCustomForm* form) { return dynamic_cast<TForm*>(form); }

}  // namespace

// The form is read right here, so it must not be null and should already have its initial size.
CFormExtension::CFormExtension(TCustomForm* form)
    : mForm(form),
      mFormWidth(form->Width()),
      mFormHeight(form->Height()),
      mCloseShortCut(Vcl::Menus::ShortCut(WORD('Q'), System::Classes::TShiftState() << System::Classes::ssCtrl)) {}

CFormExtension::~CFormExtension() {
  delete mCloseControls;
  delete mHelpControls;
  delete mCloseMenuItems;
}

void CFormExtension::LoadIni(bool grids, const UnicodeString& iniName) {
  if (TForm* form = AsForm(mForm)) CFormIni(form, grids, iniName).Load();
}

void CFormExtension::SaveIni(bool grids, const UnicodeString& iniName) {
  if (TForm* form = AsForm(mForm)) CFormIni(form, grids, iniName).Save();
}

void CFormExtension::LoadGrids(const UnicodeString& iniName) {
  if (TForm* form = AsForm(mForm)) CFormIni(form, true, iniName).LoadGrids();
}

// ---- close and help wiring

void CFormExtension::AddCloseControl(TControl* control) {
  if (!mCloseControls) mCloseControls = new CControls();
  mCloseControls->Add(control);
  // Replaces any click handler the control had, whereas AddCloseMenuItem keeps an existing one.
  control->SetOnClick(TNotifyEvent(this, &CFormExtension::DoOnCloseClick));
}

void CFormExtension::AddHelpControl(TControl* control) {
  if (!mHelpControls) mHelpControls = new CControls();
  mHelpControls->Add(control);
  control->SetOnClick(TNotifyEvent(this, &CFormExtension::DoOnHelpClick));
}

void CFormExtension::AddCloseMenuItem(TMenuItem* item) {
  if (!mCloseMenuItems) mCloseMenuItems = new CMenuItems();
  mCloseMenuItems->Add(item);
  if (!item->OnClick()) item->SetOnClick(TNotifyEvent(this, &CFormExtension::DoOnCloseClick));
}

// Moves the close shortcut to one item. All registered items and their parents are cleared and
// hidden first, then the chosen item and its parent are shown again; the other order would hide
// the chosen item too when it is in the list. A null item leaves them all hidden.
void CFormExtension::ActivateCloseMenu(TMenuItem* item) {
  if (mCloseMenuItems) {
    mCloseMenuItems->ClearShortCutForAll();
    mCloseMenuItems->HideAndDisableForAll();
    mCloseMenuItems->HideAndDisableParentForAll();
  }
  if (!item) return;
  item->SetShortCut(mCloseShortCut);
  ShowEnableMenuItem(item, true);
  if (item->Parent()) ShowEnableMenuItem(item->Parent(), true);
}

void CFormExtension::setCloseControl(TControl* control) {
  mCloseControl = control;
  if (control) control->SetOnClick(TNotifyEvent(this, &CFormExtension::DoOnCloseClick));
}

void CFormExtension::setHelpControl(TControl* control) {
  mHelpControl = control;
  if (control) control->SetOnClick(TNotifyEvent(this, &CFormExtension::DoOnHelpClick));
}

void CFormExtension::setCloseMenuItem(TMenuItem* item) {
  mCloseMenuItem = item;
  // Unlike AddCloseMenuItem, this overrides a handler the item already has.
  if (item) item->SetOnClick(TNotifyEvent(this, &CFormExtension::DoOnCloseClick));
}

void CFormExtension::setHelpMenuItem(TMenuItem* item) {
  mHelpMenuItem = item;
  if (item) item->SetOnClick(TNotifyEvent(this, &CFormExtension::DoOnHelpClick));
}

void CFormExtension::setInfoMenuItem(TMenuItem* item) {
  mInfoMenuItem = item;
  if (item) item->SetOnClick(TNotifyEvent(this, &CFormExtension::DoOnInfoClick));
}

// ---- link items

namespace {

// Visibility is decided once, when the item is assigned, while the click handlers read the address
// from the settings at the time of the click.
void BindLink(TMenuItem* item, CFormExtension* ext, void (CFormExtension::*handler)(TObject*), bool visible) {
  if (!item) return;
  item->SetOnClick(TNotifyEvent(ext, handler));
  item->SetVisible(visible);
}

const CApplicationIni& Settings() { return CApplicationIni::Get(); }

}  // namespace

void CFormExtension::setHomePageMenuItem(TMenuItem* item) {
  mHomePageMenuItem = item;
  BindLink(item, this, &CFormExtension::DoHomePageClick, !Settings().HomePageURL.IsEmpty());
}

void CFormExtension::setNewsMenuItem(TMenuItem* item) {
  mNewsMenuItem = item;
  BindLink(item, this, &CFormExtension::DoNewsClick, !Settings().NewsURL.IsEmpty());
}

void CFormExtension::setForumMenuItem(TMenuItem* item) {
  mForumMenuItem = item;
  BindLink(item, this, &CFormExtension::DoForumClick, !Settings().ForumURL.IsEmpty());
}

void CFormExtension::setSupportMenuItem(TMenuItem* item) {
  mSupportMenuItem = item;
  BindLink(item, this, &CFormExtension::DoSupportClick, !Settings().SupportURL.IsEmpty());
}

void CFormExtension::setExtraURLMenuItem(TMenuItem* item) {
  mExtraURLMenuItem = item;
  if (!item) return;
  BindLink(item, this, &CFormExtension::DoExtraURLClick, !Settings().ExtraURL.IsEmpty());
  item->SetCaption(Settings().Extra + u"...");
}

void CFormExtension::setVendorURLMenuItem(TMenuItem* item) {
  mVendorURLMenuItem = item;
  if (!item) return;
  const CApplicationIni& s = Settings();
  // The vendor link is hidden when it would only repeat the home page.
  BindLink(item, this, &CFormExtension::DoVendorURLClick, !s.VendorURL.IsEmpty() && s.VendorURL != s.HomePageURL);
  item->SetCaption(s.VendorEx + u"...");
}

void CFormExtension::DoHomePageClick(TObject*) { ExecHttp(Settings().HomePageURL); }
void CFormExtension::DoNewsClick(TObject*) { ExecHttp(Settings().NewsURL); }
void CFormExtension::DoForumClick(TObject*) { ExecHttp(Settings().ForumURL); }
void CFormExtension::DoSupportClick(TObject*) { ExecHttp(Settings().SupportURL); }
void CFormExtension::DoExtraURLClick(TObject*) { ExecHttp(Settings().ExtraURL); }
void CFormExtension::DoVendorURLClick(TObject*) { ExecHttp(Settings().VendorURL); }

void CFormExtension::DoOnCloseClick(TObject*) { mForm->Close(); }
// The 0 is just a starting value: ExecHelp replaces it when a help page control with an active
// page and a step are set.
void CFormExtension::DoOnHelpClick(TObject*) { ExecHelp(0); }

// ---- help, font size

void CFormExtension::ExecHelp(int helpContext) {
  // Each page has its own help topic, counted from the form's context. With context 100, step 10
  // and page index 2 the result is 2 * 10 + 100 = 120, and the argument passed in is ignored.
  if (mHelpPageControl && mHelpPageControl->ActivePageIndex() != -1 && mHelpContextStep != 0)
    helpContext = mHelpPageControl->ActivePageIndex() * mHelpContextStep + mForm->HelpContext();
  BTL::ExecHelp(mForm, helpContext);
}

void CFormExtension::UpdateControls() {
  const bool help = mForm->HelpContext() > 0;
  if (mHelpControls) mHelpControls->setEnabled(help);
  if (mHelpControl) {
    mHelpControl->SetEnabled(help);
    mHelpControl->SetHelpContext(mForm->HelpContext());
  }
  if (mHelpMenuItem) mHelpMenuItem->SetEnabled(help);
  ResizeForm();
}

void CFormExtension::ResizeForm() {
  // A new factor brings the font size along, so the second branch is needed only when the size
  // alone has changed. Once both match the stored values, repeated calls do nothing.
  if (smResizeFactor != 0 && smResizeFactor != mResizeFactor)
    DoResizeForm(smResizeFactor, smFontSize);
  else if (smFontSize != 0 && smFontSize != mFontSize)
    DoSetFontSize(smFontSize);
}

void CFormExtension::DoResizeForm(int factor, int fontSize) {
  mResizeFactor = factor;
  DoSetFontSize(fontSize);
}

void CFormExtension::DoSetFontSize(int fontSize) {
  CComponentList grids(mForm, Vcl::Dbgrids::TCustomDBGrid::StaticClass());
  for (int i = 0; i < grids.getComponentCount(); ++i) {
    // The cast relies on the list having been built for this grid class.
    auto* grid = static_cast<Vcl::Dbgrids::TCustomDBGrid*>(grids.getItem(i));
    // Compared before the sizes are set; afterwards the difference would be gone and the grid
    // would not be refreshed.
    bool changed = grid->TitleFont()->Size() != fontSize || grid->Font()->Size() != fontSize;
    grid->TitleFont()->SetSize(fontSize);
    grid->Font()->SetSize(fontSize);
    for (int c = 0; c < grid->Columns()->Count(); ++c) {
      // A column title can have a font of its own that does not follow TitleFont, so each one is
      // adjusted separately.
      Vcl::Graphics::TFont* font = grid->Columns()->Items(c)->Title()->Font();
      if (font->Size() != fontSize) {
        font->SetSize(fontSize);
        changed = true;
      }
    }
    if (changed) grid->Refresh();
  }
  mFontSize = smFontSize;
}

// ---- posting the active data edit

void CFormExtension::UpdateDbFieldOfActiveControl() {
  Vcl::Controls::TWinControl* active = mForm->ActiveControl();
  if (auto* edit = dynamic_cast<Vcl::Dbctrls::TDBEdit*>(active)) {
    // Without a change or a data source there is nothing to hand over, and the focus stays where
    // it is.
    if (!edit->Modified() || !edit->DataSource()) return;
    Data::Db::TDataSet* dataSet = edit->DataSource()->DataSet();
    if (!dataSet) return;
    const auto state = dataSet->State();
    // UpdateRecord raises an error outside the edit states, so the state is checked first.
    if (state == Data::Db::dsEdit || state == Data::Db::dsInsert || state == Data::Db::dsSetKey)
      dataSet->UpdateRecord();
    return;
  }
  // Other controls hand over their input when they lose the focus, so it is taken away and given
  // back. Leaving can hide the control, and a hidden one must not become active again.
  mForm->SetActiveControl(nullptr);
  if (active && active->Showing()) mForm->SetActiveControl(active);
}

// ---- caption line

void CFormExtension::ClearCaptionExtensions() {
  // The parts are cleared directly so that the caption is rebuilt just once, at the end.
  mInfoCaption = UnicodeString();
  for (UnicodeString& e : mCaptionExtensions) e = UnicodeString();
  mDatabaseCaption = UnicodeString();
  mUserCaption = UnicodeString();
  SetCaptionLine();
}

void CFormExtension::SetInfoCaption(const UnicodeString& info) {
  mInfoCaption = info;
  SetCaptionLine();
}

// Replaces the first extension only. After ExtendCaption3 with a, b and c, a call with x shows [x]
// [b] [c].
void CFormExtension::ExtendCaption1(const UnicodeString& e1) {
  mCaptionExtensions[0] = e1;
  SetCaptionLine();
}

void CFormExtension::ExtendCaption2(const UnicodeString& e1, const UnicodeString& e2) {
  mCaptionExtensions[0] = e1;
  mCaptionExtensions[1] = e2;
  SetCaptionLine();
}

void CFormExtension::ExtendCaption3(const UnicodeString& e1, const UnicodeString& e2, const UnicodeString& e3) {
  mCaptionExtensions[0] = e1;
  mCaptionExtensions[1] = e2;
  mCaptionExtensions[2] = e3;
  SetCaptionLine();
}

void CFormExtension::SetDbAndUserCaption(const UnicodeString& database, const UnicodeString& user) {
  mDatabaseCaption = database;
  mUserCaption = user;
  SetCaptionLine();
}

UnicodeString CFormExtension::getOriginalCaption() {
  // The form's caption is taken over on first use. SetCaptionLine comes through here before it
  // appends anything, so its own brackets do not end up in the original.
  if (mOriginalCaption.IsEmpty()) mOriginalCaption = mForm->Caption();
  return mOriginalCaption;
}

void CFormExtension::setOriginalCaption(const UnicodeString& caption) {
  if (caption == mOriginalCaption) return;
  mOriginalCaption = caption;
  SetCaptionLine();
}

void CFormExtension::SetCaptionLine() {
  UnicodeString line = getOriginalCaption();
  // With no base caption the form's title is left alone, even if extensions are set.
  if (line.IsEmpty()) return;
  if (!mInfoCaption.IsEmpty()) line += u" [" + mInfoCaption + u"]";
  for (const UnicodeString& e : mCaptionExtensions)
    if (!e.IsEmpty()) line += u" [" + e + u"]";
  // Database and user appear only as a pair. Caption Orders, info open, database main and user
  // admin give "Orders [open] [main, admin]".
  if (!mDatabaseCaption.IsEmpty() && !mUserCaption.IsEmpty())
    line += u" [" + mDatabaseCaption + u", " + mUserCaption + u"]";
  if (line != mForm->Caption()) mForm->SetCaption(line);
}

// ---- temporary hiding

void CFormExtension::BeginHideTemp() {
  // Calls may be nested: after two begins the first EndHideTemp only counts down to 1, and the
  // second shows the form.
  ++mHideCount;
  if (mForm->Visible()) {
    DoBefore_BeginHideTemp();
    mForm->SetVisible(false);
  }
}

void CFormExtension::EndHideTemp() {
  --mHideCount;
  if (mHideCount > 0) return;
  // An end without a begin takes the count to -1; resetting it to 0 keeps the next pair balanced.
  mHideCount = 0;
  if (!mForm->Visible()) {
    mForm->SetVisible(true);
    DoAfter_EndHideTemp();
  }
}

void CFormExtension::DoAfter_EndHideTemp() {
  Vcl::Controls::TWinControl* active = mForm->ActiveControl();
  if (!mForm->Visible() || !mForm->Enabled() || !active) return;
  // Assigning the control that is already active would change nothing, so it is cleared first to
  // make the form set the focus anew.
  mForm->SetActiveControl(nullptr);
  mForm->SetActiveControl(active);
}

}  // namespace BTL
