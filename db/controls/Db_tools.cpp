/*
 * Creates the twenty buttons once, in the constructor, and from then on only shows, hides, sizes
 * and repaints them; fButtons is indexed by EDB_ToolBtn throughout. Size changes end in SetSize,
 * called directly while there is no window handle and from the window messages afterwards. Mouse
 * clicks and the space key both arrive at BtnClick, which runs BeforeAction, DoAction and
 * AfterAction under a busy flag. Dataset events come in through the data link and are passed on to
 * the panel's methods of the same purpose. Glyphs are loaded when the window is created, since
 * only then the style in force is looked up again.
 */
#include "db/controls/Db_tools.h"

#include <algorithm>

#include "platform/rtl/Rtl_palette.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_messages.h"
#include "platform/vcl/Vcl_themes.h"
#include "platform/win/Win_keys.h"
#include "platform/win/Win_resources.h"
#include "ui/styles/Btl_masterstyle.h"

using System::UnicodeString;
using System::Classes::csDesigning;
using System::Classes::csDestroying;
using System::Classes::csLoading;
using Vcl::Controls::alNone;
using Vcl::Controls::TMouseButton;

namespace {

// Indexed by the numeric value of EDB_ToolBtn, so the order must follow the enum. The names also
// form the hint keys and bitmap resource names, so renaming one here cuts its button off from
// both.
constexpr const char16_t* kNames[kDB_ToolBtnCount] = {u"Dup",
                                                      u"Filter",
                                                      u"AddFieldFilter_AND",
                                                      u"AddFieldFilter_OR",
                                                      u"DelLastFieldFilter",
                                                      u"ClearFilter",
                                                      u"Sort_Edit",
                                                      u"Sort_AddAndEdit",
                                                      u"Sort_ASC",
                                                      u"Sort_DESC",
                                                      u"Sort_Remove",
                                                      u"Sort_Clear",
                                                      u"Find",
                                                      u"FindRepeat",
                                                      u"SetColValues",
                                                      u"CountRecords",
                                                      u"Action",
                                                      u"StartTransaction",
                                                      u"Commit",
                                                      u"Rollback"};

// Dup to Sort_Clear, values 0 to 11, which makes 12 buttons. The constructor and the published
// default both use this set, so they can't drift apart.
EDB_ToolBtns DefaultButtons() {
  EDB_ToolBtns s;
  for (int i = 0; i <= int(EDB_ToolBtn::Sort_Clear); ++i) s << EDB_ToolBtn(i);
  return s;
}

// True only with an enabled style that is not the system's. A true result also means
// StyleServices() is not null, which Paint relies on.
bool StyledLook() {
  Vcl::Themes::TCustomStyleServices* s = Vcl::Themes::StyleServices();
  return s && s->Enabled() && !s->IsSystemStyle();
}

}  // namespace

// The pointer argument only selects the overload and is never read. Names and values are matched
// by position, so a new kind must be added to both lists as well as to kNames and the enum. The
// static builds the type info once, on first use.
const System::Typinfo::TTypeInfo* PlatformTypeInfo(EDB_ToolBtn*) {
  static const System::Typinfo::TTypeInfo* info = System::Typinfo::Detail::EnumType(
      u"EDB_ToolBtn",
      u"Dup, Filter, AddFieldFilter_AND, AddFieldFilter_OR, DelLastFieldFilter, ClearFilter, Sort_Edit, "
      u"Sort_AddAndEdit, Sort_ASC, Sort_DESC, Sort_Remove, Sort_Clear, Find, FindRepeat, SetColValues, "
      u"CountRecords, Action, StartTransaction, Commit, Rollback",
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  return info;
}

const System::Typinfo::TTypeInfo* PlatformTypeInfo(EDB_ToolsKind*) {
  static const System::Typinfo::TTypeInfo* info =
      System::Typinfo::Detail::EnumType(u"EDB_ToolsKind", u"Horizontal, Vertical", {0, 1});
  return info;
}

// A value outside the table gives an empty string instead of reading past the array; the two key
// functions below then return just their prefix.
UnicodeString DB_ToolBtnName(EDB_ToolBtn kind) {
  int i = int(kind);
  return i >= 0 && i < kDB_ToolBtnCount ? UnicodeString(kNames[i]) : UnicodeString();
}

UnicodeString DB_ToolBtnHintKey(EDB_ToolBtn kind) { return u"kIDS_DB_ToolButton_" + DB_ToolBtnName(kind); }

// Upper case covers the whole name: Sort_ASC becomes "DB_TOOL_SORT_ASC".
UnicodeString DB_ToolBtnResourceBase(EDB_ToolBtn kind) { return (u"DB_TOOL_" + DB_ToolBtnName(kind)).UpperCase(); }

// ---- TDB_ToolButton

TDB_ToolButton::TDB_ToolButton(System::Classes::TComponent* owner) : TSpeedButton(owner) {}

// Draws the normal button, then the focus frame if the panel has the keyboard focus and this is
// its current button. The frame is inset by 3 pixels and moves by 1 with the face while pressed:
// on a 24 x 25 button it is (3, 3, 21, 22), pressed (4, 4, 22, 23). On another parent the button
// paints as an ordinary speed button.
void TDB_ToolButton::Paint() {
  TSpeedButton::Paint();
  auto* tools = dynamic_cast<TDB_Tools*>(Parent());
  if (!tools || !tools->Focused() || tools->fFocusedButton != int(fIndex)) return;
  System::Types::TRect r(3, 3, Width() - 3, Height() - 3);
  if (Pressed()) {
    r.Left += 1;
    r.Top += 1;
    r.Right += 1;
    r.Bottom += 1;
  }
  Canvas()->DrawFocusRect(r);
}

void TDB_ToolButton::MouseDown(TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  TSpeedButton::MouseDown(button, shift, x, y);
}

void TDB_ToolButton::MouseUp(TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  TSpeedButton::MouseUp(button, shift, x, y);
}

// ---- TDB_ToolDataLink

TDB_ToolDataLink::TDB_ToolDataLink(TDB_Tools* tools) : fTools(tools) { SetVisualControl(true); }

void TDB_ToolDataLink::ActiveChanged() {
  if (fTools) fTools->ActiveChanged();
}

void TDB_ToolDataLink::DataSetChanged() {
  if (fTools) fTools->DataChanged();
}

void TDB_ToolDataLink::EditingChanged() {
  if (fTools) fTools->EditingChanged();
}

// Deliberately empty: the panel shows no field, so there is no control to move the focus to.
void TDB_ToolDataLink::FocusControl(Data::Db::TField**) {}

// ---- TDB_Tools

void TDB_Tools::Publish(System::Typinfo::TPublisher<TDB_Tools>& p) {
  p.Prop(u"Align", &TDB_Tools::Align, &TDB_Tools::SetAlign).Default(alNone);
  p.Prop(u"Anchors", &TDB_Tools::Anchors, &TDB_Tools::SetAnchors)
      .Default(Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop);
  p.Prop(u"ShowHint", &TDB_Tools::ShowHint, &TDB_Tools::SetShowHint).Default(false);
  p.Prop(u"TabOrder", &TDB_Tools::TabOrder, &TDB_Tools::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TDB_Tools::TabStop, &TDB_Tools::SetTabStop).Default(false);
  p.Prop(u"Visible", &TDB_Tools::Visible, &TDB_Tools::SetVisible).Default(true);
  p.Prop(u"Enabled", &TDB_Tools::Enabled, &TDB_Tools::SetEnabled).Default(true);
  p.Prop(u"DataSource", &TDB_Tools::getDataSource, &TDB_Tools::setDataSource);
  // The defaults of VisibleButtons, FlatStyle and Kind repeat the state a new panel starts with.
  // When an initial value changes, its default here has to change too.
  p.Prop(u"VisibleButtons", &TDB_Tools::getVisible, &TDB_Tools::setVisible).Default(DefaultButtons());
  p.Prop(u"FlatStyle", &TDB_Tools::getFlatStyle, &TDB_Tools::setFlatStyle).Default(BTL::EFlatStyle::Standard);
  p.Prop(u"Kind", &TDB_Tools::getKind, &TDB_Tools::setKind).Default(EDB_ToolsKind::Horizontal);
  p.Prop(u"OnClick", &TDB_Tools::getOnClick, &TDB_Tools::setOnClick).Type(u"DB_ToolClickT");
  p.Prop(u"BeforeAction", &TDB_Tools::getBeforeAction, &TDB_Tools::setBeforeAction).Type(u"DB_ToolClickT");
  p.Prop(u"AfterAction", &TDB_Tools::getAfterAction, &TDB_Tools::setAfterAction).Type(u"DB_ToolClickT");
}

TDB_Tools::TDB_Tools(TComponent* owner) : TCustomPanel(owner) {
  using namespace Vcl::Controls;
  fDataLink = new TDB_ToolDataLink(this);
  fVisibleButtons = DefaultButtons();
  // Remembered so that SetButtonGlyphs can tell later whether the style has changed.
  fMasterStyleID = VclStyles::GetMasterStyleID();

  TControlStyle style = ControlStyle();
  // For these sets >> removes a flag and << adds one. The panel's only children are its own
  // buttons, so it takes no others; csOpaque matches the initial fFlat of false and is switched by
  // setFlat afterwards.
  style >> csAcceptsControls >> csSetCaption >> csGestures;
  style << csOpaque;
  SetControlStyle(style);

  SetBevelOuter(Vcl::Extctrls::bvNone);
  SetBevelInner(Vcl::Extctrls::bvNone);
  // There are no buttons yet, so SetSize returns at once and the size is taken as given. 288 gives
  // the 12 default buttons 24 pixels each.
  SetBounds(Left(), Top(), 288, 25);
  SetShowCaption(false);
  SetTabStop(false);
  InitButtons();

  // Hints need the text repository; without it the buttons are left with no hint text. This must
  // come after InitButtons, which fills fButtons.
  if (_g_IDS)
    for (int i = 0; i < kDB_ToolBtnCount; ++i)
      fButtons[i]->SetHint(_g_IDS->ValueS(u"ids_DB", DB_ToolBtnHintKey(EDB_ToolBtn(i))));
}

TDB_Tools::~TDB_Tools() {
  delete fDataLink;
  // getDataSource and Notification both take a null link as "no source".
  fDataLink = nullptr;
}

void TDB_Tools::InitButtons() {
  // Settles fFlat before the first button copies it. At this point fButtons is still empty, which
  // is why setFlat checks each pointer.
  UpdateFlat();
  fMinBtnWidth = 20;
  fMinBtnHeight = 18;
  int x = 0, y = 0;
  for (int i = 0; i < kDB_ToolBtnCount; ++i) {
    // The panel is the owner, so it frees the buttons and fButtons holds plain references.
    auto* b = new TDB_ToolButton(this);
    b->SetFlat(fFlat);
    // The button's identity from here on: clicks, the focus frame and the mouse handler all go by
    // fIndex, not by position.
    b->fIndex = EDB_ToolBtn(i);
    b->SetVisible(fVisibleButtons.Contains(EDB_ToolBtn(i)));
    b->SetEnabled(true);
    b->SetNumGlyphs(2);
    // A provisional place at the minimum size, 20 pixels apart in a row or 18 in a column; SetSize
    // replaces it at the first layout.
    b->SetBounds(x, y, fMinBtnWidth, fMinBtnHeight);
    b->SetEnabled(false);
    b->SetEnabled(true);
    b->SetOnClick(System::Classes::TNotifyEvent(this, &TDB_Tools::ClickHandler));
    b->SetOnMouseDown(Vcl::Controls::TMouseEvent(this, &TDB_Tools::BtnMouseDown));
    b->SetParent(this);
    fButtons[i] = b;
    if (fKind == EDB_ToolsKind::Horizontal)
      x += fMinBtnWidth;
    else
      y += fMinBtnHeight;
  }
}

Data::Db::TDataSource* TDB_Tools::getDataSource() const { return fDataLink ? fDataLink->DataSource() : nullptr; }

void TDB_Tools::setDataSource(Data::Db::TDataSource* source) {
  fDataLink->SetDataSource(source);
  // Asks the source to report its destruction, so that Notification can unhook the link before the
  // pointer goes stale.
  if (source) source->FreeNotification(this);
}

void TDB_Tools::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCustomPanel::Notification(component, operation);
  if (operation == System::Classes::opRemove && fDataLink && component == getDataSource())
    fDataLink->SetDataSource(nullptr);
}

void TDB_Tools::setField(Data::Db::TField* field) {
  if (field == fField) return;
  fField = field;
  UpdateControls();
}

// Visibility has to be set first, because the layout counts the visible buttons. With Align none
// the panel may shrink: 288 pixels for 7 buttons become 7 * 41 = 287.
void TDB_Tools::setVisible(EDB_ToolBtns buttons) {
  fVisibleButtons = buttons;
  for (int i = 0; i < kDB_ToolBtnCount; ++i) fButtons[i]->SetVisible(buttons.Contains(EDB_ToolBtn(i)));
  int w = Width(), h = Height();
  SetSize(w, h);
  // SetSize has already placed the buttons, so the corrected size goes straight to the base class
  // and not through this class's SetBounds, which could lay them out again.
  if (w != Width() || h != Height()) TCustomPanel::SetBounds(Left(), Top(), w, h);
  Invalidate();
}

void TDB_Tools::setFlatStyle(BTL::EFlatStyle style) {
  if (style == fFlatStyle) return;
  fFlatStyle = style;
  UpdateFlat();
}

// Derives fFlat from fFlatStyle. System means flat in the designer and wherever no custom style is
// drawn, so its result depends on the style at the time of the call.
void TDB_Tools::UpdateFlat() {
  bool flat = false;
  switch (fFlatStyle) {
    case BTL::EFlatStyle::Standard:
      flat = false;
      break;
    case BTL::EFlatStyle::Flat:
      flat = true;
      break;
    case BTL::EFlatStyle::System:
      flat = ComponentState().Contains(csDesigning) || !StyledLook();
      break;
  }
  setFlat(flat);
}

// Brings the buttons, the opaque flag and fFlat into line. It leaves fFlatStyle alone, so a value
// set directly lasts only until UpdateFlat decides otherwise.
void TDB_Tools::setFlat(bool flat) {
  if (flat == fFlat) return;
  fFlat = flat;
  for (TDB_ToolButton* b : fButtons)
    if (b) b->SetFlat(flat);
  Vcl::Controls::TControlStyle style = ControlStyle();
  if (flat)
    style >> Vcl::Controls::csOpaque;
  else
    style << Vcl::Controls::csOpaque;
  SetControlStyle(style);
  Invalidate();
}

void TDB_Tools::setKind(EDB_ToolsKind kind) {
  if (kind == fKind) return;
  fKind = kind;
  // Width and height are not exchanged. A row of 288 x 25 with 12 buttons keeps its 288 as a
  // column and is raised to 12 * 18 = 216 in height once laid out. While loading this is left to
  // Loaded.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Width(), Height());
  Invalidate();
}

int TDB_Tools::CalcMinSize(int& width, int& height) {
  // The first slot stands for all of them: as long as it is null, the buttons have not been
  // created.
  if (ComponentState().Contains(csLoading) || !fButtons[0]) return 0;
  int count = 0;
  for (TDB_ToolButton* b : fButtons)
    if (b->Visible()) ++count;
  // With everything hidden the panel is measured as for one button, which also keeps the divisions
  // here and in SetSize from dividing by zero.
  if (count == 0) count = 1;
  if (fKind == EDB_ToolsKind::Horizontal) {
    width = std::max(width, count * fMinBtnWidth);
    height = std::max(height, fMinBtnHeight);
    // Rounds down to a whole multiple, after the minimum is applied: 12 buttons in 250 pixels get
    // 20 each, so 240. It can't fall below the minimum, as the width is already at least 20 per
    // button. An aligned panel keeps its width, since its parent dictates it.
    if (Align() == alNone) width = (width / count) * count;
  } else {
    width = std::max(width, fMinBtnWidth);
    height = std::max(height, count * fMinBtnHeight);
    if (Align() == alNone) height = (height / count) * count;
  }
  return count;
}

void TDB_Tools::SetSize(int& width, int& height) {
  if (ComponentState().Contains(csLoading) || !fButtons[0]) return;
  const int count = CalcMinSize(width, height);
  int remainder;
  if (fKind == EDB_ToolsKind::Horizontal) {
    fButtonWidth = width / count;
    fButtonHeight = height;
    const int total = count * fButtonWidth;
    if (Align() == alNone) width = total;
    remainder = width - total;
  } else {
    fButtonWidth = width;
    fButtonHeight = height / count;
    const int total = count * fButtonHeight;
    if (Align() == alNone) height = total;
    remainder = height - total;
  }
  // Spreads the remainder evenly instead of widening the last button. Each visible button takes
  // the remainder off spread; when that goes below zero, the button gets one extra pixel and count
  // is added back. An aligned panel of 293 pixels with 12 buttons has width 24 and remainder 5:
  // spread runs 6, 1, -4 (back to 8), 3, -2 and so on, so buttons 2, 4, 7, 9 and 11 become 25 wide
  // and the row ends exactly at 293.
  int x = 0, y = 0, spread = count / 2;
  for (TDB_ToolButton* b : fButtons) {
    if (b->Visible()) {
      int extra = 0;
      if (remainder != 0) {
        spread -= remainder;
        if (spread < 0) {
          spread += count;
          extra = 1;
        }
      }
      if (fKind == EDB_ToolsKind::Horizontal) {
        b->SetBounds(x, 0, fButtonWidth + extra, height);
        x += fButtonWidth + extra;
      } else {
        b->SetBounds(0, y, fButtonWidth, fButtonHeight + extra);
        y += fButtonHeight + extra;
      }
    } else if (fKind == EDB_ToolsKind::Horizontal) {
      // Starts one pixel beyond the edge, so a hidden button covers none of the visible ones. It
      // takes no part in the remainder.
      b->SetBounds(width + 1, 0, fButtonWidth, height);
    } else {
      b->SetBounds(0, height + 1, fButtonWidth, fButtonHeight);
    }
  }
}

void TDB_Tools::SetBounds(int left, int top, int width, int height) {
  // Without a window no size messages arrive, so the layout has to happen here. Once the handle
  // exists, WM_WINDOWPOSCHANGING corrects the size and WM_SIZE places the buttons.
  if (!HandleAllocated()) SetSize(width, height);
  TCustomPanel::SetBounds(left, top, width, height);
}

void TDB_Tools::Loaded() {
  // The base call ends the loading state; before it SetSize would return without doing anything.
  // This is the first layout with the streamed size, kind and visible buttons all known.
  TCustomPanel::Loaded();
  int w = Width(), h = Height();
  SetSize(w, h);
  if (w != Width() || h != Height()) TCustomPanel::SetBounds(Left(), Top(), w, h);
  ActiveChanged();
}

void TDB_Tools::Dispatch(void* message) {
  auto& m = *static_cast<Winapi::Messages::TMessage*>(message);
  switch (m.Msg) {
    case WM_SIZE: {
      // The base class runs first so that Width and Height are the new ones. The corrections
      // SetSize makes to w and h are dropped here; only the placing of the buttons is wanted.
      TCustomPanel::Dispatch(message);
      int w = Width(), h = Height();
      SetSize(w, h);
      break;
    }
    case WM_WINDOWPOSCHANGING: {
      TCustomPanel::Dispatch(message);
      auto* pos = reinterpret_cast<WINDOWPOS*>(m.LParam);
      // Changes the proposed size in place, before the window takes it. With SWP_NOSIZE the cx and
      // cy fields carry no meaning and must not be touched.
      if (pos && !(pos->flags & SWP_NOSIZE)) CalcMinSize(pos->cx, pos->cy);
      break;
    }
    case WM_GETDLGCODE:
      // Claims the arrow keys, which a dialog would otherwise use to move between controls.
      // KeyDown needs them to move among the buttons.
      m.Result = DLGC_WANTARROWS;
      break;
    case Vcl::Controls::CM_ENABLEDCHANGED:
      TCustomPanel::Dispatch(message);
      if (!ComponentState().Contains(csLoading)) ActiveChanged();
      break;
    default:
      TCustomPanel::Dispatch(message);
  }
}

bool TDB_Tools::WantsKey(WORD key) const {
  if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)
    return (const_cast<TDB_Tools*>(this)->Perform(WM_GETDLGCODE) & DLGC_WANTARROWS) != 0;
  return TCustomPanel::WantsKey(key);
}

// Reports no children, which keeps the buttons out of the form's stream. The constructor creates
// them anew, so streamed copies would come on top.
void TDB_Tools::GetChildren(System::Classes::TGetChildProc, TComponent*) {}

void TDB_Tools::CreateWnd() {
  TCustomPanel::CreateWnd();
  SetButtonGlyphs();
}

void TDB_Tools::SetButtonGlyphs() {
  const int id = VclStyles::GetMasterStyleID();
  const bool changed = id != fMasterStyleID;
  fMasterStyleID = id;
  // After a style change every glyph is loaded again, including one that was set from outside;
  // otherwise only the empty ones are filled. A kind without a bitmap stays empty and is therefore
  // looked up at each call.
  for (int i = 0; i < kDB_ToolBtnCount; ++i)
    if (changed || fButtons[i]->Glyph()->Empty()) SetButtonGlyph(EDB_ToolBtn(i));
}

void TDB_Tools::SetButtonGlyph(EDB_ToolBtn kind) {
  TDB_ToolButton* b = fButtons[int(kind)];
  const UnicodeString base = DB_ToolBtnResourceBase(kind);
  const UnicodeString name = VclStyles::BuildMasterStyleResourceName(base).UpperCase();
  Vcl::Graphics::TBitmap* glyph = b->Glyph();
  // The style's variant, else the plain one, else no glyph.
  for (const UnicodeString& n : {name, base}) {
    // A missing resource is an ordinary case and just leads to the next name. A bitmap that is
    // found but fails to load does the same through the catch below.
    if (!FindResourceW(HInstance(), n.c_str(), RT_BITMAP)) continue;
    try {
      glyph->LoadFromResourceName(System::NativeUInt(HInstance()), n);
      b->SetNumGlyphs(2);
      b->Invalidate();
      return;
    } catch (const System::Sysutils::Exception&) {
    }
  }
  // Drops any glyph of the previous style, so a kind with no bitmap does not keep an outdated
  // picture.
  glyph->SetSize(0, 0);
  b->Invalidate();
}

void TDB_Tools::Paint() {
  // The base class paints the flat and the unstyled panel. Only the raised panel under a custom
  // style is filled here, with that style's button face colour.
  if (fFlat || !StyledLook()) {
    TCustomPanel::Paint();
    return;
  }
  Vcl::Graphics::TCanvas* c = Canvas();
  c->Brush()->SetStyle(Vcl::Graphics::bsSolid);
  c->Brush()->SetColor(Vcl::Themes::StyleServices()->GetSystemColor(Vcl::Graphics::clBtnFace));
  c->FillRect(ClientRect());
}

void TDB_Tools::ActiveChanged() {
  // A disabled panel on an active dataset greys out all its buttons and skips the usual updates.
  if (!Enabled() && fDataLink && fDataLink->Active()) {
    for (TDB_ToolButton* b : fButtons)
      if (b) b->SetEnabled(false);
    return;
  }
  DataChanged();
  EditingChanged();
}

void TDB_Tools::DataChanged() { UpdateControls(); }
void TDB_Tools::EditingChanged() {}
void TDB_Tools::UpdateControls() {}

void TDB_Tools::ClickHandler(System::TObject* sender) {
  if (auto* b = dynamic_cast<TDB_ToolButton*>(sender)) BtnClick(b->fIndex);
}

void TDB_Tools::BtnClick(EDB_ToolBtn kind) {
  const auto state = ComponentState();
  // A click that comes in while a handler is still running is ignored, for instance when the
  // handler shows a dialog that keeps processing messages.
  if (fBusy || state.Contains(csDesigning) || state.Contains(csDestroying)) return;
  // The destructor clears the flag on every way out, so an exception from a handler can't leave
  // the panel blocked. It writes to the panel after the handlers return, so none of them may
  // delete the panel.
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(fBusy);
  if (BeforeAction) BeforeAction(this, kind);
  // If this throws, AfterAction is not called.
  DoAction(kind);
  if (AfterAction) AfterAction(this, kind);
}

void TDB_Tools::DoAction(EDB_ToolBtn kind) {
  if (OnClick) OnClick(this, kind);
  UpdateControls();
}

void TDB_Tools::RepaintButton(int index) {
  if (index >= 0 && index < kDB_ToolBtnCount && fButtons[index]) fButtons[index]->Invalidate();
}

void TDB_Tools::KeyDown(WORD& key, TShiftState shift) {
  const int old = fFocusedButton;
  switch (key) {
    case VK_SPACE:
      // Goes through the button's own Click, so the key takes the same path as the mouse,
      // including the busy check. A disabled button ignores it.
      if (fButtons[old]->Enabled()) fButtons[old]->Click();
      return;
    case VK_LEFT:
      if (fFocusedButton > 0) {
        int i = fFocusedButton;
        // Skips hidden buttons and stops at index 0 at the latest. If that one is hidden too, the
        // focus stays: with only 3 and 5 visible, Left on 3 runs through 2, 1 and 0 and changes
        // nothing. Right mirrors this up to index 19.
        do {
          --i;
        } while (i > 0 && !fButtons[i]->Visible());
        if (fButtons[i]->Visible()) fFocusedButton = i;
      }
      break;
    case VK_RIGHT:
      if (fFocusedButton < kDB_ToolBtnCount - 1) {
        int i = fFocusedButton;
        do {
          ++i;
        } while (i < kDB_ToolBtnCount - 1 && !fButtons[i]->Visible());
        if (fButtons[i]->Visible()) fFocusedButton = i;
      }
      break;
    default:
      TCustomPanel::KeyDown(key, shift);
      return;
  }
  if (fFocusedButton != old) {
    RepaintButton(old);
    RepaintButton(fFocusedButton);
  }
}

void TDB_Tools::BtnMouseDown(System::TObject* sender, TMouseButton, TShiftState, int, int) {
  auto* b = dynamic_cast<TDB_ToolButton*>(sender);
  if (!b) return;
  const int old = fFocusedButton;
  // Set before SetFocus, because gaining the focus runs DoEnter, which repaints whichever button
  // is current by then. If the panel already has the focus, DoEnter does not run, so the old and
  // the new button are repainted below. Without TabStop the button is only remembered.
  fFocusedButton = int(b->fIndex);
  if (TabStop() && !Focused() && CanFocus()) {
    SetFocus();
  } else if (TabStop() && Focused() && old != fFocusedButton) {
    RepaintButton(old);
    RepaintButton(fFocusedButton);
  }
}

void TDB_Tools::DoEnter() {
  TCustomPanel::DoEnter();
  // The focus frame depends on the panel's focus, so the current button must be redrawn on
  // entering and, in DoExit, on leaving.
  RepaintButton(fFocusedButton);
}

void TDB_Tools::DoExit() {
  TCustomPanel::DoExit();
  RepaintButton(fFocusedButton);
}

namespace C_db_tools {
void Register() { System::Classes::RegisterComponents(u"TVR_VTV", {TDB_Tools::StaticClass()}); }
}  // namespace C_db_tools
