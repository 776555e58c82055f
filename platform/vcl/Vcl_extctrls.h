// Panels, grid panels, radio groups, bevels and timers.
//
// TTimer runs a QTimer while it is Enabled, has an Interval above 0 and an OnTimer handler;
// the interval is in platform time (PLATFORM_TIME_SCALE makes it run that many times faster,
// as the layer's other time-outs do). Without a window system a timer never fires by
// itself (the UI driver can fire it: UiDriver::FireTimer).
#pragma once

#include <vector>

#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"

class QTimer;

namespace Vcl::Extctrls {

using System::Classes::TAlignment;
using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using Vcl::Controls::TCustomControl;
using Winapi::Messages::TMessage;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
PLATFORM_ENUM_TYPEINFO(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
using TBevelWidth = int;
using TBorderWidth = int;

class PLATFORM_API TCustomPanel : public TCustomControl {
  PLATFORM_CLASS(TCustomPanel, TCustomControl, "TCustomPanel")
 public:
  explicit TCustomPanel(TComponent* owner);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b);
  TBevelWidth BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(TBevelWidth w);
  TBorderWidth BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(TBorderWidth w);
  Vcl::Forms::TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(Vcl::Forms::TBorderStyle s);
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

 protected:
  void Paint() override;
  // The client rectangle less the border and the bevels.
  void AdjustClientRect(System::Types::TRect& rect) const override;
  bool AcceptsFocus() const override { return false; }

 private:
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  TBevelWidth bevelWidth_ = 1;
  TBorderWidth borderWidth_ = 0;
  Vcl::Forms::TBorderStyle borderStyle_ = Vcl::Forms::bsNone;
  bool showCaption_ = true;
  TAlignment alignment_ = System::Classes::taCenter;
};

class PLATFORM_API TPanel : public TCustomPanel {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TPanel, TCustomPanel, "TPanel")
 public:
  explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
PLATFORM_ENUM_TYPEINFO(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
PLATFORM_ENUM_TYPEINFO(TBevelStyle, bsLowered, bsRaised)

// A box, frame or line in the 3D colours (shadow and highlight); paints nothing else.
class PLATFORM_API TBevel : public Vcl::Controls::TGraphicControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TBevel, Vcl::Controls::TGraphicControl, "TBevel")
 public:
  explicit TBevel(TComponent* owner);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape s);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle s);

 protected:
  void Paint() override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

enum TFlowStyle { fsLeftRightTopBottom, fsRightLeftTopBottom, fsLeftRightBottomTop, fsRightLeftBottomTop,
                  fsTopBottomLeftRight, fsBottomTopLeftRight, fsTopBottomRightLeft, fsBottomTopRightLeft };
PLATFORM_ENUM_TYPEINFO(TFlowStyle, fsLeftRightTopBottom, fsRightLeftTopBottom, fsLeftRightBottomTop,
                       fsRightLeftBottomTop, fsTopBottomLeftRight, fsBottomTopLeftRight, fsTopBottomRightLeft,
                       fsBottomTopRightLeft)

// A panel whose visible children flow left to right in their Controls order (keeping their
// sizes), starting a new row below the tallest of the row when the next one would cross the
// right edge (AutoWrap). Only fsLeftRightTopBottom is laid out; other styles are kept.
class PLATFORM_API TCustomFlowPanel : public TCustomPanel {
  PLATFORM_CLASS(TCustomFlowPanel, TCustomPanel, "TCustomFlowPanel")
 public:
  explicit TCustomFlowPanel(TComponent* owner) : TCustomPanel(owner) {}

  bool AutoWrap() const { return autoWrap_; }
  void SetAutoWrap(bool v);
  TFlowStyle FlowStyle() const { return flowStyle_; }
  void SetFlowStyle(TFlowStyle s);

 protected:
  void AlignControls(Vcl::Controls::TControl* control, System::Types::TRect& rect) override;

 private:
  bool autoWrap_ = true;
  TFlowStyle flowStyle_ = fsLeftRightTopBottom;
  bool flowing_ = false;
};

class PLATFORM_API TFlowPanel : public TCustomFlowPanel {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TFlowPanel, TCustomFlowPanel, "TFlowPanel")
 public:
  explicit TFlowPanel(TComponent* owner) : TCustomFlowPanel(owner) {}
};

// Grid panels. The column and row collections give each cell's size: ssAbsolute is Value
// pixels, ssPercent that share of what the absolute and auto ones leave, ssAuto the largest
// child in the column (row). Visible children fill the cells in the order they joined the
// panel, row by row, each at its cell's top left keeping its size (alClient: filling the
// cell); the panel lays out again
// when a collection changes (once at the end of an update bracket).
enum TSizeStyle { ssAbsolute, ssPercent, ssAuto };
PLATFORM_ENUM_TYPEINFO(TSizeStyle, ssAbsolute, ssPercent, ssAuto)

class PLATFORM_API TCellItem : public System::Classes::TCollectionItem {
  PLATFORM_ITEM_CLASS(TCellItem, System::Classes::TCollectionItem, "TCellItem")
 public:
  explicit TCellItem(System::Classes::TCollection* collection) : TCollectionItem(collection) {}
  TSizeStyle SizeStyle() const { return sizeStyle_; }
  void SetSizeStyle(TSizeStyle s);
  double Value() const { return value_; }
  void SetValue(double v);

 private:
  TSizeStyle sizeStyle_ = ssPercent;
  double value_ = 0;
};

class PLATFORM_API TColumnItem : public TCellItem {
  PLATFORM_ITEM_CLASS(TColumnItem, TCellItem, "TColumnItem")
 public:
  explicit TColumnItem(System::Classes::TCollection* collection) : TCellItem(collection) {}
};

class PLATFORM_API TRowItem : public TCellItem {
  PLATFORM_ITEM_CLASS(TRowItem, TCellItem, "TRowItem")
 public:
  explicit TRowItem(System::Classes::TCollection* collection) : TCellItem(collection) {}
};

class TCustomGridPanel;

class PLATFORM_API TCellCollection : public System::Classes::TOwnedCollection {
  PLATFORM_CLASS(TCellCollection, System::Classes::TOwnedCollection, "TCellCollection")
 public:
  TCellCollection(TCustomGridPanel* owner, System::TMetaClass* itemClass);
  TCellItem* Items(int index) const { return static_cast<TCellItem*>(TCollection::Items(index)); }
  TCellItem* Add() { return static_cast<TCellItem*>(TCollection::Add()); }

 protected:
  void Update(System::Classes::TCollectionItem* item) override;

 private:
  TCustomGridPanel* panel_;
};

class PLATFORM_API TColumnCollection : public TCellCollection {
  PLATFORM_CLASS(TColumnCollection, TCellCollection, "TColumnCollection")
 public:
  explicit TColumnCollection(TCustomGridPanel* owner) : TCellCollection(owner, TColumnItem::StaticClass()) {}
  TColumnItem* Items(int index) const { return static_cast<TColumnItem*>(TCollection::Items(index)); }
  TColumnItem* Add() { return static_cast<TColumnItem*>(TCollection::Add()); }
};

class PLATFORM_API TRowCollection : public TCellCollection {
  PLATFORM_CLASS(TRowCollection, TCellCollection, "TRowCollection")
 public:
  explicit TRowCollection(TCustomGridPanel* owner) : TCellCollection(owner, TRowItem::StaticClass()) {}
  TRowItem* Items(int index) const { return static_cast<TRowItem*>(TCollection::Items(index)); }
  TRowItem* Add() { return static_cast<TRowItem*>(TCollection::Add()); }
};

class PLATFORM_API TCustomGridPanel : public TCustomPanel {
  PLATFORM_CLASS(TCustomGridPanel, TCustomPanel, "TCustomGridPanel")
 public:
  // Two columns and two rows of 50 percent, as a new grid panel has.
  explicit TCustomGridPanel(TComponent* owner);
  ~TCustomGridPanel() override;

  TColumnCollection* ColumnCollection() const { return columns_; }
  TRowCollection* RowCollection() const { return rows_; }
  // The children in cell order (the order they joined the panel).
  std::vector<Vcl::Controls::TControl*> CellControls() const;
  // The cell a child lies in, (-1, -1) for none (more children than cells).
  System::Types::TPoint CellOf(const Vcl::Controls::TControl* control) const;

 protected:
  void AlignControls(Vcl::Controls::TControl* control, System::Types::TRect& rect) override;

 private:
  friend class TCellCollection;
  void SyncOrder() const;
  TColumnCollection* columns_;
  TRowCollection* rows_;
  mutable std::vector<Vcl::Controls::TControl*> order_;
  bool laying_ = false;
};

class PLATFORM_API TGridPanel : public TCustomGridPanel {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TGridPanel, TCustomGridPanel, "TGridPanel")
 public:
  explicit TGridPanel(TComponent* owner) : TCustomGridPanel(owner) {}
};

// A group box of radio items laid out in Columns (column by column, as the VCL fills them).
// A click on an item (or Up/Down) selects it; ItemIndex set from code also fires OnClick when
// it changes, as the VCL's radio buttons do. ItemIndex is -1 or an item's index.
class PLATFORM_API TCustomRadioGroup : public TCustomControl {
  PLATFORM_CLASS(TCustomRadioGroup, TCustomControl, "TCustomRadioGroup")
 public:
  explicit TCustomRadioGroup(TComponent* owner);
  ~TCustomRadioGroup() override;

  System::Classes::TStrings* Items() const { return items_; }
  void SetItems(System::Classes::TStrings* items);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int n);
  // An item's rectangle (indicator and text) in client coordinates.
  System::Types::TRect ItemRect(int index) const;

 protected:
  void Paint() override;
  void MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  bool WantsKey(WORD key) const override;

 private:
  void ItemsChanged(System::TObject* sender);
  System::Classes::TStringList* items_;
  int itemIndex_ = -1;
  int columns_ = 1;
};

class PLATFORM_API TRadioGroup : public TCustomRadioGroup {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TRadioGroup, TCustomRadioGroup, "TRadioGroup")
 public:
  explicit TRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}
};

class PLATFORM_API TTimer : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TTimer, TComponent, "TTimer")
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // Milliseconds of platform time (1000 by default; 0 stops the timer).
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  TNotifyEvent OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent e);
  // Whether the Qt timer runs now.
  bool Running() const;

 protected:
  // Fires OnTimer.
  virtual void Timer();

 private:
  friend class Vcl::UiDriver;
  void UpdateTimer();
  bool enabled_ = true;
  unsigned interval_ = 1000;
  TNotifyEvent onTimer_;
  QTimer* timer_ = nullptr;
};

// ---------------------------------------------------------------------------
// Shapes: a rectangle outlined with Pen and filled with Brush (bsClear: not filled), as large
// as the control; a pen of width 0 draws a one-pixel outline.
enum TShapeType { stRectangle, stSquare };
PLATFORM_ENUM_TYPEINFO(TShapeType, stRectangle, stSquare)

class PLATFORM_API TShape : public Vcl::Controls::TGraphicControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TShape, Vcl::Controls::TGraphicControl, "TShape")
 public:
  explicit TShape(TComponent* owner);
  ~TShape() override;

  Vcl::Graphics::TPen* Pen() const { return pen_; }
  void SetPen(Vcl::Graphics::TPen* pen) { pen_->Assign(pen); }
  Vcl::Graphics::TBrush* Brush() const { return brush_; }
  void SetBrush(Vcl::Graphics::TBrush* brush) { brush_->Assign(brush); }
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType s);

 protected:
  void Paint() override;

 private:
  void StyleChanged(System::TObject* sender);
  Vcl::Graphics::TPen* pen_;
  Vcl::Graphics::TBrush* brush_;
  TShapeType shape_ = stRectangle;
};

// A bar between an aligned control and the rest of its parent: dragging it with the left
// button resizes that control live (the one aligned to the same side whose edge touches the
// bar), keeping MinSize on both sides. Vertical bars for alLeft/alRight (the default alLeft,
// 3 wide), horizontal ones for alTop/alBottom. OnMoved follows a drag that changed the size.
class PLATFORM_API TSplitter : public Vcl::Controls::TGraphicControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TSplitter, Vcl::Controls::TGraphicControl, "TSplitter")
 public:
  explicit TSplitter(TComponent* owner);

  int MinSize() const { return minSize_; }
  void SetMinSize(int v) { minSize_ = v < 1 ? 1 : v; }
  TNotifyEvent OnMoved() const { return onMoved_; }
  void SetOnMoved(TNotifyEvent e) { onMoved_ = e; }
  // The control a drag resizes now, or none.
  Vcl::Controls::TControl* ResizedControl() const;

 protected:
  void Paint() override;
  void MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void MouseMove(System::Classes::TShiftState shift, int x, int y) override;
  void MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;

 private:
  bool Horizontal() const;
  // The size of the resized control (its height for a horizontal bar) and the position of a
  // point given in the bar's coordinates along the drag axis, in the parent's.
  int SizeOf(const Vcl::Controls::TControl* c) const;
  int ParentPos(int x, int y) const;
  int minSize_ = 30;
  TNotifyEvent onMoved_;
  Vcl::Controls::TControl* dragged_ = nullptr;
  int downPos_ = 0, startSize_ = 0, maxSize_ = 0;
  bool moved_ = false;
};

}  // namespace Vcl::Extctrls
