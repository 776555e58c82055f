/*
 * Shows the picture of a dataset field and writes changes back to it. A record change reaches
 * DataChange, which empties FPicture and, with automatic display on, refills it through
 * LoadPicture; in the other direction PictureChanged marks the data link as modified and
 * UpdateData stores the graphic. FPictureLoaded separates the two: while it is false, a change of
 * FPicture counts as loading and not as an edit. The clipboard, drop and menu commands that change
 * the picture call EditLink first, so they do nothing when the field can't be edited. Keys, window
 * messages and the popup menu share these commands.
 */
#include "db/controls/C_db_image.h"

#include <QPainter>
#include <QWidget>

#include <memory>

#include "db/datasets/Db_fieldclasses.h"
#include "db/datasets/Db_recordid.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_clipbrd.h"
#include "platform/vcl/Vcl_extdlgs.h"
#include "platform/win/Win_drop.h"
#include "ui/draw/Btl_graphicutils.h"

using Data::Db::TBlobField;
using Vcl::Clipbrd::Clipboard;
using Vcl::Graphics::TBitmap;
using Vcl::Graphics::TGraphic;
using Vcl::Graphics::TJPEGImage;
using Vcl::Menus::TMenuItem;
using Vcl::Menus::TPopupMenu;
using Winapi::Messages::TMessage;

namespace {

// The dynamic_cast is what makes the static_cast to TBlobField valid in LoadPicture, UpdateData
// and Paint, so those casts have to stay behind this test. A null field gives false.
bool IsBlobField(Data::Db::TField* field) { return field && DB::IsBlob(field) && dynamic_cast<TBlobField*>(field); }

// A picture can hold a graphic object that has no content, so both are tested.
bool HasGraphic(const Vcl::Graphics::TPicture* picture) {
  return picture->Graphic() && !picture->Graphic()->Empty();
}

// Percentages in menu order: entry i belongs to the menu position piZoom25 + i, so the array and
// the pi constants have to change together.
const int kZooms[] = {25, 50, 75, 100, 150, 200, 400};

}  // namespace

// As in the VCL, a default given here sets nothing; it only tells the streaming which value need
// not be stored. It therefore has to agree with the state of a new control, such as the
// ParentColor false and TabStop true set in the constructor.
void TDB_Image::Publish(System::Typinfo::TPublisher<TDB_Image>& p) {
  using Vcl::Controls::akLeft;
  using Vcl::Controls::akTop;
  p.Prop(u"Align", &TDB_Image::Align, &TDB_Image::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TDB_Image::Anchors, &TDB_Image::SetAnchors)
      .Default(Vcl::Controls::TAnchors() << akLeft << akTop);
  p.Prop(u"AutoDisplay", &TDB_Image::getAutoDisplay, &TDB_Image::setAutoDisplay).Default(true);
  p.Prop(u"BorderStyle", &TDB_Image::getBorderStyle, &TDB_Image::setBorderStyle).Default(Vcl::Forms::bsSingle);
  p.Prop(u"Center", &TDB_Image::getCenter, &TDB_Image::setCenter).Default(true);
  p.Prop(u"Color", &TDB_Image::Color, &TDB_Image::SetColor).Type(u"TColor").Default(Vcl::Graphics::clWindow);
  p.Prop(u"Ctl3D", &TDB_Image::getCtl3D, &TDB_Image::setCtl3D).Default(true);
  p.Prop(u"DataField", &TDB_Image::getDataField, &TDB_Image::setDataField);
  p.Prop(u"DataSource", &TDB_Image::getDataSource, &TDB_Image::setDataSource);
  p.Prop(u"Enabled", &TDB_Image::Enabled, &TDB_Image::SetEnabled).Default(true);
  p.Prop(u"Font", &TDB_Image::Font, &TDB_Image::SetFont);
  p.Prop(u"KeepAspectRatio", &TDB_Image::getKeepAspectRatio, &TDB_Image::setKeepAspectRatio).Default(false);
  p.Prop(u"OptimalZoom", &TDB_Image::getOptimalZoom, &TDB_Image::setOptimalZoom).Default(false);
  p.Prop(u"ParentColor", &TDB_Image::ParentColor, &TDB_Image::SetParentColor).Default(false);
  p.Prop(u"ParentCtl3D", &TDB_Image::getParentCtl3D, &TDB_Image::setParentCtl3D).Default(true);
  p.Prop(u"ParentFont", &TDB_Image::ParentFont, &TDB_Image::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TDB_Image::PopupMenu, &TDB_Image::SetPopupMenu);
  p.Prop(u"QuickDraw", &TDB_Image::getQuickDraw, &TDB_Image::setQuickDraw).Default(true);
  p.Prop(u"ReadOnly", &TDB_Image::getReadOnly, &TDB_Image::setReadOnly).Default(false);
  p.Prop(u"ShowHint", &TDB_Image::ShowHint, &TDB_Image::SetShowHint);
  p.Prop(u"Stretch", &TDB_Image::getStretch, &TDB_Image::setStretch).Default(false);
  p.Prop(u"TabOrder", &TDB_Image::TabOrder, &TDB_Image::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TDB_Image::TabStop, &TDB_Image::SetTabStop).Default(true);
  p.Prop(u"Visible", &TDB_Image::Visible, &TDB_Image::SetVisible).Default(true);
  p.Prop(u"ZoomX", &TDB_Image::getZoomX, &TDB_Image::setZoomX).Default(100);
  p.Prop(u"ZoomY", &TDB_Image::getZoomY, &TDB_Image::setZoomY).Default(100);
  p.Prop(u"OnClick", &TDB_Image::OnClick, &TDB_Image::SetOnClick);
  p.Prop(u"OnDblClick", &TDB_Image::OnDblClick, &TDB_Image::SetOnDblClick);
  p.Prop(u"OnEnter", &TDB_Image::OnEnter, &TDB_Image::SetOnEnter);
  p.Prop(u"OnExit", &TDB_Image::OnExit, &TDB_Image::SetOnExit);
  p.Prop(u"OnKeyDown", &TDB_Image::OnKeyDown, &TDB_Image::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TDB_Image::OnKeyPress, &TDB_Image::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TDB_Image::OnKeyUp, &TDB_Image::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TDB_Image::OnMouseDown, &TDB_Image::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TDB_Image::OnMouseMove, &TDB_Image::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TDB_Image::OnMouseUp, &TDB_Image::SetOnMouseUp).Type(u"TMouseEvent");
}

TDB_Image::TDB_Image(TComponent* owner)
    : TCustomControl(owner), FDataLink(new Data::Db::TFieldDataLink), FPicture(new TPicture) {
  // Opaque because Paint covers the whole client area itself. Replicatable lets a control grid
  // paint this control for several records, which is when Paint meets csPaintCopy.
  controlStyle_ << Vcl::Controls::csOpaque << Vcl::Controls::csReplicatable;
  SetBounds(Left(), Top(), 105, 105);
  SetParentColor(false);
  SetTabStop(true);
  FPicture->SetOnChange(System::Classes::TNotifyEvent(this, &TDB_Image::PictureChanged));
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange(System::Classes::TNotifyEvent(this, &TDB_Image::DataChange));
  FDataLink->SetOnUpdateData(System::Classes::TNotifyEvent(this, &TDB_Image::UpdateData));
  InitPopupMenu();
}

TDB_Image::~TDB_Image() {
  // The window goes first, because messages that arrive while it is destroyed are handled with
  // FPicture and FDataLink.
  DestroyHandle();
  delete FPicture;
  FPicture = nullptr;
  delete FDataLink;
  FDataLink = nullptr;
}

void TDB_Image::RegisterClassW() {
  // The class is looked up by name first, so repeated calls register it once.
  if (!System::Classes::GetClass(u"TDB_Image")) System::Classes::RegisterClass(StaticClass());
}

// ---- properties

void TDB_Image::setDataSource(TDataSource* source) {
  // The free notification makes the source report its destruction to Notification, which then
  // detaches it. The old source is signed off before the new one is signed on, so setting the same
  // source again leaves it signed on.
  if (TDataSource* old = FDataLink->DataSource()) old->RemoveFreeNotification(this);
  FDataLink->SetDataSource(source);
  if (source) source->FreeNotification(this);
}

void TDB_Image::setAutoDisplay(bool value) {
  if (FAutoDisplay == value) return;
  FAutoDisplay = value;
  // Switching on loads the current record's picture at once; switching off leaves the picture
  // shown until the next data change.
  if (value) LoadPicture();
}

void TDB_Image::setBorderStyle(TFormBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  // The border is part of the window style set in CreateParams, so an existing window has to be
  // made anew. Without a window the new style is picked up when one is created.
  if (HandleAllocated()) RecreateWnd();
  Invalidate();
}

void TDB_Image::setCtl3D(bool value) {
  if (FCtl3D == value) return;
  FCtl3D = value;
  // A value of its own ends the inheriting from the parent.
  FParentCtl3D = false;
  if (HandleAllocated()) RecreateWnd();
  Invalidate();
}

void TDB_Image::setCenter(bool value) {
  if (FCenter == value) return;
  FCenter = value;
  Invalidate();
}

void TDB_Image::setStretch(bool value) {
  if (FStretch == value) return;
  FStretch = value;
  // This setter and setOptimalZoom each clear the other's flag, so the two modes are not on
  // together. With both off, Paint uses ZoomX and ZoomY.
  FOptimalZoom = false;
  Invalidate();
}

void TDB_Image::setKeepAspectRatio(bool value) {
  if (FKeepAspectRatio == value) return;
  FKeepAspectRatio = value;
  FOptimalZoom = false;
  Invalidate();
}

void TDB_Image::setOptimalZoom(bool value) {
  // While stretching, an unchanged value goes through as well: setting OptimalZoom to false when
  // it is false already still ends the stretching.
  if (FOptimalZoom == value && !FStretch) return;
  FStretch = false;
  FOptimalZoom = value;
  Invalidate();
}

void TDB_Image::setZoomX(int value) {
  // An equal value is ignored only when not stretching; setting 100 over 100 with Stretch on still
  // returns to the fixed zoom.
  if (FZoomX == value && !FStretch) return;
  FOptimalZoom = false;
  FStretch = false;
  FZoomX = value;
  Invalidate();
}

void TDB_Image::setZoomY(int value) {
  if (FZoomY == value && !FStretch) return;
  FOptimalZoom = false;
  FStretch = false;
  FZoomY = value;
  Invalidate();
}

Data::Db::TField* TDB_Image::getField() const {
  // When the link has no field at the moment, the field is looked up by name in the dataset. The
  // result is null without a source, without a dataset or when the name is not found, so callers
  // have to test it.
  if (TField* field = FDataLink->Field()) return field;
  TDataSet* dataSet = getDataSet();
  return dataSet ? dataSet->FindField(getDataField()) : nullptr;
}

Data::Db::TDataSet* TDB_Image::getDataSet() const {
  TDataSource* source = FDataLink->DataSource();
  return source ? source->DataSet() : nullptr;
}

// Assign copies the content, so the caller keeps its own picture. The change arrives in
// PictureChanged like any other.
void TDB_Image::setPicture(TPicture* value) { FPicture->Assign(value); }

bool TDB_Image::getCanPast() const {
  using namespace Vcl::Clipbrd;
  // The formats tested below have to stay the same four that PasteFromClipboard takes, since the
  // menu's paste item is enabled by this result.
  if (getReadOnly() || !IsBlobField(getField())) return false;
  return Clipboard()->HasFormat(CF_METAFILEPICT) || Clipboard()->HasFormat(CF_ENHMETAFILE) ||
         Clipboard()->HasFormat(CF_PICTURE) || Clipboard()->HasFormat(CF_BITMAP);
}

void TDB_Image::setDragAcceptFiles(bool value) {
  if (ComponentState().Contains(System::Classes::csDesigning) || FDragAcceptFiles == value) return;
  FDragAcceptFiles = value;
  // Handle() creates the window when there is none yet. Files dropped on it then arrive as
  // WM_DROPFILES in WMDropFiles.
  DragAcceptFiles(Handle(), value ? TRUE : FALSE);
}

// ---- data flow

bool TDB_Image::EditLink() { return FDataLink->CanModify() && FDataLink->Edit(); }

void TDB_Image::DataChange(System::TObject*) {
  // Emptying the picture for the new record is no change of the record.
  FPictureLoaded = false;
  FPicture->SetGraphic(nullptr);
  // SetGraphic can run PictureChanged, which sets the flag to true. Without clearing it again
  // LoadPicture would return at once and the new record's picture would not appear.
  FPictureLoaded = false;
  // With automatic display off the picture stays unloaded, and Paint shows the field's label until
  // Enter or a double click loads it.
  if (FAutoDisplay) LoadPicture();
}

void TDB_Image::LoadPicture() {
  // A loaded picture may carry edits not yet stored, which loading again would overwrite.
  if (FPictureLoaded) return;
  TField* field = getField();
  // For a field of another type the flag stays false, so Paint goes on showing the label.
  if (field && !IsBlobField(field)) return;
  if (field)
    DB::AssignFieldToPicture(static_cast<TBlobField*>(field), FPicture);
  else
    FPicture->SetGraphic(nullptr);
  // An empty field leaves an empty picture unchanged: loaded all the same.
  FPictureLoaded = true;
  // When the picture did not change, PictureChanged has not asked for a repaint, yet the label
  // still has to give way to the empty picture.
  Invalidate();
}

void TDB_Image::PictureChanged(System::TObject*) {
  // The first change after the flag was cleared is the loading: it sets the flag and reports
  // nothing. The next one, such as a paste, finds the flag true and marks the record as modified.
  if (FPictureLoaded) FDataLink->Modified();
  FPictureLoaded = true;
  Invalidate();
}

void TDB_Image::UpdateData(System::TObject*) {
  TField* field = getField();
  if (!field) return;
  TGraphic* graphic = FPicture->Graphic();
  // Tested before the general blob case, so that such a field stores the picture through its own
  // Assign even where IsBlobField would accept it too.
  if (auto* ex = dynamic_cast<DB::TBlobFieldEx*>(field)) {
    if (graphic)
      ex->Assign(graphic);
    else
      ex->Clear();
  } else if (IsBlobField(field)) {
    DB::SaveGraphic(static_cast<TBlobField*>(field), graphic);
  } else if (dynamic_cast<TBitmap*>(graphic)) {
    // A field that is no blob takes a bitmap only. The cast gives null for a missing graphic and
    // for other kinds alike, and both then clear the field.
    field->Assign(graphic);
  } else {
    field->Clear();
  }
}

// The link reports its data again through DataChange, so the field's picture replaces an edit that
// was not stored.
void TDB_Image::Reset() { FDataLink->Reset(); }

void TDB_Image::CMExit() {
  try {
    // Leaving the control stores a pending edit through UpdateData. If that fails, the focus comes
    // back here and the exception goes on to the caller, so the user stays at the value that was
    // refused.
    FDataLink->UpdateRecord();
  } catch (...) {
    // SetFocus raises an error for a hidden or disabled control, which would replace the exception
    // being handled.
    if (CanFocus()) {
      SetFocus();
      // Still the form's active control while the focus moves: the window takes it back.
      if (QWidget* w = QtWidget(); w && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
    }
    throw;
  }
  Invalidate();
}

// ---- clipboard and files

void TDB_Image::CopyToClipboard() {
  // Without a graphic the clipboard keeps what it has.
  if (FPicture->Graphic()) Clipboard()->Assign(FPicture);
}

void TDB_Image::CutToClipboard() {
  // EditLink is asked before the copy, so a field that can't be edited leaves both the clipboard
  // and the picture as they were. The copy in turn has to come before the picture is emptied.
  if (!FPicture->Graphic() || !EditLink()) return;
  CopyToClipboard();
  FPicture->SetGraphic(nullptr);
}

void TDB_Image::PasteFromClipboard() {
  using namespace Vcl::Clipbrd;
  // Metafile and picture formats win over a plain bitmap when the clipboard offers both. EditLink
  // is called only after a format has matched, so pasting unusable content does not put the
  // dataset into edit mode.
  if (Clipboard()->HasFormat(CF_METAFILEPICT) || Clipboard()->HasFormat(CF_ENHMETAFILE) ||
      Clipboard()->HasFormat(CF_PICTURE)) {
    if (EditLink()) FPicture->Assign(Clipboard());
  } else if (Clipboard()->HasFormat(CF_BITMAP)) {
    if (EditLink()) FPicture->Bitmap()->Assign(Clipboard());
  }
}

void TDB_Image::LoadFromFile(const UnicodeString& fileName) {
  // The file is read into a local picture first: if it can't be read, the exception leaves
  // FPicture unchanged.
  TPicture loaded;
  loaded.LoadFromFile(fileName);
  FPicture->Assign(&loaded);
}

void TDB_Image::SaveToFile(const UnicodeString& fileName) { FPicture->SaveToFile(fileName); }

void TDB_Image::WMDropFiles(TMessage& message) {
  // The base class gets the message here, so Dispatch returns right after this method and does not
  // pass it on a second time.
  TCustomControl::Dispatch(&message);
  auto drop = reinterpret_cast<HDROP>(message.WParam);
  try {
    // The index 0xFFFFFFFF asks for the number of files. Of several dropped files only the first,
    // index 0, is used.
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
      // Without a buffer the call returns the length without the terminating zero, hence the extra
      // character below: "a.bmp" has length 5 and needs a buffer of 6, which is then cut back to
      // 5.
      const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
      std::u16string name(length + 1, u'\0');
      DragQueryFileW(drop, 0, reinterpret_cast<LPWSTR>(name.data()), length + 1);
      name.resize(length);
      const UnicodeString fileName(name.c_str());
      // The type is tested before EditLink, so dropping a file that is no known picture does not
      // start an edit.
      if (BTL::GetGraphicType(fileName) != BTL::gtNone && EditLink()) {
        if (CanFocus()) SetFocus();
        LoadFromFile(fileName);
      }
    }
  } catch (...) {
    // DragFinish frees the memory behind the drop handle, so it is needed on this path as well as
    // on the normal one.
    DragFinish(drop);
    throw;
  }
  DragFinish(drop);
}

// ---- window, painting, input

int TDB_Image::BorderWidth() const {
  // ClientRect and PaintWindow both build on these widths, so the edge drawn there has to be
  // exactly this thick.
  if (FBorderStyle != Vcl::Forms::bsSingle) return 0;
  return FCtl3D ? 2 : 1;
}

System::Types::TRect TDB_Image::ClientRect() const {
  const int b = BorderWidth();
  // A control 105 wide with the 3D edge has 105 - 4 = 101 left for the picture. One 3 wide would
  // get -1, which the lower bound turns into 0.
  return System::Types::TRect(0, 0, std::max(0, Width() - 2 * b), std::max(0, Height() - 2 * b));
}

void TDB_Image::CreateParams(Vcl::Controls::TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (FBorderStyle == Vcl::Forms::bsSingle) {
    if (FCtl3D)
      params.ExStyle |= Vcl::Controls::WS_EX_CLIENTEDGE;
    else
      params.Style |= Vcl::Controls::WS_BORDER;
  }
}

void TDB_Image::PaintWindow(QPainter* painter) {
  const int b = BorderWidth();
  if (b == 0) {
    TCustomControl::PaintWindow(painter);
    return;
  }
  using Vcl::Graphics::ToQColor;
  const int w = Width(), h = Height();
  if (b == 2) {
    // A sunken edge: two lines dark at the top left, light at the bottom right.
    auto edge = [&](int inset, Vcl::Graphics::TColor dark, Vcl::Graphics::TColor light) {
      painter->setPen(ToQColor(dark));
      // drawLine includes both end points, so the last pixel is w - 1 - inset: for a width of 105
      // the outer lines run from 0 to 104. The light lines are drawn second and take the corners
      // they share with the dark ones.
      painter->drawLine(inset, inset, w - 1 - inset, inset);
      painter->drawLine(inset, inset, inset, h - 1 - inset);
      painter->setPen(ToQColor(light));
      painter->drawLine(inset, h - 1 - inset, w - 1 - inset, h - 1 - inset);
      painter->drawLine(w - 1 - inset, inset, w - 1 - inset, h - 1 - inset);
    };
    // Inset 0 and inset 1 together fill the two pixels that BorderWidth reports for the 3D edge.
    edge(0, Vcl::Graphics::clBtnShadow, Vcl::Graphics::clBtnHighlight);
    edge(1, Vcl::Graphics::cl3DDkShadow, Vcl::Graphics::cl3DLight);
  } else {
    painter->setPen(ToQColor(Vcl::Graphics::clWindowFrame));
    painter->setBrush(Qt::NoBrush);
    // A one pixel pen draws the right and bottom lines at w - 1 and h - 1, so the frame fills the
    // control exactly.
    painter->drawRect(0, 0, w - 1, h - 1);
  }
  // Shifting and clipping let Paint draw from 0,0 without touching the border; restore keeps both
  // from reaching the caller's later drawing.
  painter->save();
  painter->translate(b, b);
  painter->setClipRect(0, 0, w - 2 * b, h - 2 * b);
  TCustomControl::PaintWindow(painter);
  painter->restore();
}

void TDB_Image::GetWidthHeight(TPicture* picture, int& width, int& height) {
  if (FOptimalZoom) {
    BTL::GetKeepAspectRatioWidthHeight(picture, this, width, height);
    return;
  }
  // Multiplying before dividing keeps the fraction until the end: 150 pixels at 25 percent give
  // 3750 / 100 = 37, whereas 25 / 100 alone would already be 0.
  width = picture->Width() * FZoomX / 100;
  height = picture->Height() * FZoomY / 100;
}

void TDB_Image::Paint() {
  using System::Types::TRect;
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(Vcl::Graphics::bsSolid);
  canvas->Brush()->SetColor(Color());
  const TRect client = ClientRect();
  // Set while a control grid paints the control for a record. FPicture then can't be relied on to
  // belong to that record, so the picture is read from the field.
  const bool paintCopy = ControlState().Contains(Vcl::Controls::csPaintCopy);
  if (FPictureLoaded || paintCopy) {
    // Drawing from a local picture lets a copy load its field without changing FPicture, which
    // would run PictureChanged.
    TPicture picture;
    TField* field = getField();
    if (paintCopy && IsBlobField(field))
      DB::AssignFieldToPicture(static_cast<TBlobField*>(field), &picture);
    else
      picture.Assign(FPicture);
    canvas->FillRect(client);
    TGraphic* graphic = picture.Graphic();
    if (FStretch) {
      if (graphic && !graphic->Empty()) {
        if (FKeepAspectRatio) {
          int w = 0, h = 0;
          BTL::GetKeepAspectRatioWidthHeight(&picture, this, w, h);
          TRect r(0, 0, w, h);
          if (FCenter) r = System::Types::Bounds((client.Width() - w) / 2, (client.Height() - h) / 2, w, h);
          canvas->StretchDraw(r, graphic);
        } else {
          canvas->StretchDraw(client, graphic);
        }
      }
    } else {
      int w = 0, h = 0;
      GetWidthHeight(&picture, w, h);
      TRect r(0, 0, w, h);
      // With a client 101 wide, a picture 51 wide starts at 25. One 201 wide starts at -50, so its
      // middle part is seen.
      if (FCenter) r = System::Types::Bounds((client.Width() - w) / 2, (client.Height() - h) / 2, w, h);
      // A small picture at a low zoom can come out with a size of 0, such as 1 pixel at 25
      // percent; nothing is drawn then.
      if (graphic && !graphic->Empty() && w > 0 && h > 0) canvas->StretchDraw(r, graphic);
    }
  } else {
    TField* field = getField();
    // Not loaded yet: the field's label in brackets, or the control's name without a field, takes
    // the place of the picture.
    const UnicodeString text = u"(" + (field ? field->DisplayLabel() : Name()) + u")";
    canvas->Font()->Assign(Font());
    const System::Types::TSize size = canvas->TextExtent(text);
    canvas->TextRect(client, (client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2, text);
  }
  Vcl::Forms::TCustomForm* form = ParentForm();
  // The focus frame is left out in the designer and in copies, where it would mark records other
  // than the active one.
  if (form && form->ActiveControl() == this && !ComponentState().Contains(System::Classes::csDesigning) &&
      !paintCopy) {
    canvas->Brush()->SetColor(Vcl::Graphics::clWindowFrame);
    canvas->FrameRect(client);
  }
}

void TDB_Image::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  // The base class runs first and gets the key by reference, so an event handler that sets it to 0
  // stops the shortcuts below.
  TCustomControl::KeyDown(key, shift);
  const bool shifted = shift.Contains(System::Classes::ssShift);
  const bool ctrl = shift.Contains(System::Classes::ssCtrl);
  if (key == VK_INSERT && shifted) {
    PasteFromClipboard();
  } else if (key == VK_INSERT && ctrl) {
    CopyToClipboard();
  } else if (key == VK_DELETE && shifted) {
    CutToClipboard();
  }
}

void TDB_Image::KeyPress(System::WideChar& key) {
  TCustomControl::KeyPress(key);
  // The numbers are control characters: 3, 22 and 24 are Ctrl+C, Ctrl+V and Ctrl+X, 13 is Enter
  // and 27 is Escape.
  switch (key) {
    case 3: CopyToClipboard(); break;
    case 22: PasteFromClipboard(); break;
    case 24: CutToClipboard(); break;
    case 13: LoadPicture(); break;
    case 27: Reset(); break;
    case u' ': ShowPopup(); break;
    default: break;
  }
}

void TDB_Image::MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  // The focus is taken before the base class handles the click, so an OnMouseDown handler already
  // finds the control focused.
  if (button == Vcl::Controls::mbLeft && TabStop() && CanFocus()) SetFocus();
  TCustomControl::MouseDown(button, shift, x, y);
}

void TDB_Image::DblClick() {
  // Matters with automatic display off; a picture already loaded is left as it is.
  LoadPicture();
  TCustomControl::DblClick();
}

void TDB_Image::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCustomControl::Notification(component, operation);
  // Notifications also come for other components, so the one being removed is compared with the
  // source. Detaching keeps the link from pointing at a freed object.
  if (operation == System::Classes::opRemove && FDataLink && FDataLink->DataSource() &&
      component == static_cast<TComponent*>(FDataLink->DataSource()))
    setDataSource(nullptr);
}

void TDB_Image::Dispatch(void* message) {
  auto& m = *static_cast<TMessage*>(message);
  // Cases that return have dealt with the message fully, passing it to the base class themselves
  // where needed; those that break go on to the base class below.
  switch (m.Msg) {
    case Vcl::Controls::CM_GETDATALINK: m.Result = reinterpret_cast<LRESULT>(FDataLink); return;
    case Vcl::Controls::CM_ENTER:
      InitPopupMenu();
      Invalidate();
      break;
    // When storing the edit fails, the exception leaves from here and the base class does not see
    // the exit.
    case Vcl::Controls::CM_EXIT: CMExit(); break;
    case WM_CUT: CutToClipboard(); return;
    case WM_COPY: CopyToClipboard(); return;
    case WM_PASTE: PasteFromClipboard(); return;
    case WM_SIZE:
      // The base class goes first so that the new size is in place; centred and stretched pictures
      // depend on it and need a full repaint.
      TCustomControl::Dispatch(message);
      Invalidate();
      return;
    case WM_DROPFILES: WMDropFiles(m); return;
    default: break;
  }
  TCustomControl::Dispatch(message);
}

// ---- popup menu

void TDB_Image::ShowPopup() {
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  const System::Types::TPoint origin = ClientOrigin();
  menu->SetPopupComponent(this);
  // Opened by the space bar there is no mouse position to use, so the menu appears a third of the
  // way into the control.
  menu->Popup(origin.X + Width() / 3, origin.Y + Height() / 3);
}

void TDB_Image::InitPopupMenu() {
  // A menu assigned by the form is kept. The method runs in the constructor and again on each
  // entry, and returns here once a menu is set.
  if (ComponentState().Contains(System::Classes::csDesigning) || PopupMenu()) return;
  // The control owns the menu and frees it with itself.
  auto* menu = new TPopupMenu(this);
  menu->SetOnPopup(System::Classes::TNotifyEvent(this, &TDB_Image::DoPopup));
  SetPopupMenu(menu);
  if (!_g_IDS) return;
  std::unique_ptr<System::Classes::TStringList> captions(new System::Classes::TStringList());
  captions->SetText(_g_IDS->ValueS(u"ids_DB", u"kIDS_Image_PopupMenuItems"));
  // The text has one line for each menu position, separators included, because captions are read
  // by position. With fewer lines the menu stays empty, and DoPopup then leaves it alone.
  if (captions->Count() < piCount) return;
  using Vcl::Menus::ShortCut;
  using System::Classes::ssCtrl;
  using System::Classes::ssShift;
  using System::Classes::TNotifyEvent;
  struct Entry {
    Vcl::Menus::TShortCut shortCut;
    void (TDB_Image::*handler)(System::TObject*);
  };
  // Row i belongs to menu position i, so the order has to follow the pi constants. The rows
  // without a handler stand for the separators and are not read.
  const Entry entries[piZoom25] = {
      {ShortCut('X', System::Classes::TShiftState() << ssCtrl), &TDB_Image::DoCut},
      {ShortCut('C', System::Classes::TShiftState() << ssCtrl), &TDB_Image::DoCopy},
      {ShortCut('V', System::Classes::TShiftState() << ssCtrl), &TDB_Image::DoPaste},
      {ShortCut(VK_DELETE, System::Classes::TShiftState() << ssShift), &TDB_Image::DoDelete},
      {0, nullptr},
      {0, &TDB_Image::DoLoad},
      {0, &TDB_Image::DoSaveTo},
      {0, &TDB_Image::DoConvertToJpeg},
      {0, nullptr},
      {0, &TDB_Image::DoStretch},
      {0, &TDB_Image::DoOptimalZoom},
  };
  for (int i = 0; i < piCount; ++i) {
    TMenuItem* item = nullptr;
    if (i == piSeparator1 || i == piSeparator2) {
      item = Vcl::Menus::NewLine();
    } else if (i < piZoom25) {
      item = Vcl::Menus::NewItem(captions->Strings(i), entries[i].shortCut, false, true,
                                 TNotifyEvent(this, entries[i].handler), 0, UnicodeString());
    } else {
      item = Vcl::Menus::NewItem(captions->Strings(i), 0, false, true, TNotifyEvent(this, &TDB_Image::DoZoom), 0,
                                 UnicodeString());
      // The tag carries the percentage to DoZoom and to the check marks in DoPopup: position
      // piZoom25 gets 25, the last one 400.
      item->SetTag(kZooms[i - piZoom25]);
    }
    menu->Items()->Add(item);
  }
}

void TDB_Image::DoPopup(System::TObject*) {
  if (CanFocus()) SetFocus();
  TPopupMenu* menu = PopupMenu();
  // An unfilled menu, or a shorter one set by the form, has no items at the positions used below.
  if (!menu || menu->Items()->Count() < piCount) return;
  TMenuItem* items = menu->Items();
  const bool canEdit = !getReadOnly() && IsBlobField(getField());
  const bool hasGraphic = HasGraphic(FPicture);
  items->Items(piCut)->SetEnabled(canEdit && hasGraphic);
  items->Items(piCopy)->SetEnabled(hasGraphic);
  items->Items(piPaste)->SetEnabled(getCanPast());
  items->Items(piDelete)->SetEnabled(canEdit && hasGraphic);
  items->Items(piLoad)->SetEnabled(canEdit);
  items->Items(piSaveTo)->SetEnabled(hasGraphic);
  // Offered only while the graphic is not a JPEG already.
  items->Items(piConvertToJpeg)->SetEnabled(canEdit && hasGraphic &&
                                            !dynamic_cast<TJPEGImage*>(FPicture->Graphic()));
  items->Items(piStretch)->SetChecked(FStretch);
  items->Items(piOptimalZoom)->SetChecked(FOptimalZoom);
  for (int i = piZoom25; i <= piZoom400; ++i) {
    TMenuItem* item = items->Items(i);
    // A zoom item is checked only when both directions have its value: ZoomX 50 with ZoomY 100
    // checks none.
    item->SetChecked(!FStretch && !FOptimalZoom && FZoomX == item->Tag() && FZoomY == item->Tag());
  }
}

void TDB_Image::DoCut(System::TObject*) { CutToClipboard(); }
void TDB_Image::DoCopy(System::TObject*) { CopyToClipboard(); }
void TDB_Image::DoPaste(System::TObject*) { PasteFromClipboard(); }

void TDB_Image::DoDelete(System::TObject*) {
  TField* field = getField();
  // Clears the field and not the picture; the link then reports the change, and DataChange empties
  // the picture.
  if (field && EditLink()) field->Clear();
}

void TDB_Image::DoLoad(System::TObject*) {
  std::unique_ptr<Vcl::Extdlgs::TOpenPictureDialog> dialog(new Vcl::Extdlgs::TOpenPictureDialog(nullptr));
  // The dialog comes before EditLink, so cancelling it does not put the dataset into edit mode.
  if (dialog->Execute() && EditLink()) LoadFromFile(dialog->FileName());
}

void TDB_Image::DoSaveTo(System::TObject*) {
  if (!HasGraphic(FPicture)) return;
  std::unique_ptr<Vcl::Extdlgs::TSavePictureDialog> dialog(new Vcl::Extdlgs::TSavePictureDialog(nullptr));
  // The suggested extension follows the kind of graphic now held; when it is empty, no file name
  // pattern is preset.
  const UnicodeString ext = BTL::GraphicExtension(BTL::GetGraphicType(FPicture->Graphic()));
  dialog->SetDefaultExt(ext);
  if (!ext.IsEmpty()) dialog->SetFileName(u"*." + ext);
  if (dialog->Execute()) BTL::SaveGraphic(FPicture->Graphic(), dialog->FileName());
}

void TDB_Image::DoConvertToJpeg(System::TObject*) {
  // EditLink stands last, so that an edit starts only when there is something to convert.
  if (!getField() || !HasGraphic(FPicture) || !EditLink()) return;
  std::unique_ptr<TJPEGImage> jpeg(new TJPEGImage());
  BTL::ConvertGraphic2Graphic(FPicture->Graphic(), jpeg.get());
  // Assign copies the image, so jpeg can be freed at the end. The change reaches PictureChanged
  // and marks the record as modified.
  FPicture->Assign(jpeg.get());
}

void TDB_Image::DoStretch(System::TObject* sender) {
  // The new state is the opposite of the check mark that DoPopup set from FStretch; the item
  // itself is not changed here.
  if (auto* item = dynamic_cast<TMenuItem*>(sender)) setStretch(!item->Checked());
}

void TDB_Image::DoOptimalZoom(System::TObject* sender) {
  if (auto* item = dynamic_cast<TMenuItem*>(sender)) setOptimalZoom(!item->Checked());
}

void TDB_Image::DoZoom(System::TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item) return;
  const int zoom = int(item->Tag());
  // Choosing the zoom already in use does nothing. Otherwise both directions are set together with
  // one repaint, and the other two modes end.
  if (!FStretch && !FOptimalZoom && FZoomX == zoom && FZoomY == zoom) return;
  FOptimalZoom = false;
  FStretch = false;
  FZoomX = zoom;
  FZoomY = zoom;
  Invalidate();
}

namespace C_db_image {
// Puts the control on the TVR_DB page of the component palette.
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TDB_Image::StaticClass()}); }
}  // namespace C_db_image
