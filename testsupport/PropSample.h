// Small published classes for tests of property access: a control with one property of
// each kind, a font-like sub-object, a popup-like sub-component and a collection of items.
// They live in a static library, as the system's own classes do.
#pragma once

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_strings.h"
#include "platform/rtl/Rtl_typinfo.h"
#include "platform/rtl/Rtl_variant.h"

namespace QxTest {

using System::Currency;
using System::UnicodeString;
using System::Variant;
using System::Classes::TCollection;
using System::Classes::TCollectionItem;
using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using System::Classes::TOwnedCollection;
using System::Classes::TPersistent;
using System::Classes::TStringList;
using System::Classes::TStrings;
using System::Typinfo::TPublisher;

// The enumerators run without a gap from saNone = 0 to saClient = 5, and the set type below uses
// those two as its bounds. An enumerator added after saClient would lie outside the set until the
// upper bound moves too. The typeinfo macro repeats the names by hand, so the two lists have to be
// changed together.
enum TSampleAlign { saNone, saTop, saBottom, saLeft, saRight, saClient };
PLATFORM_ENUM_TYPEINFO(TSampleAlign, saNone, saTop, saBottom, saLeft, saRight, saClient)
using TSampleSides = System::Set<TSampleAlign, saNone, saClient>;
PLATFORM_SET_TYPEINFO(TSampleSides)

class TSampleFont : public TPersistent {
  PLATFORM_PUBLISHED_CLASS(TSampleFont, TPersistent, "TSampleFont")
 public:
  UnicodeString Name() const { return name_; }
  void SetName(const UnicodeString& v) { name_ = v; }
  int Size() const { return size_; }
  void SetSize(int v) { size_ = v; }
  int Color() const { return color_; }
  void SetColor(int v) { color_ = v; }

 private:
  UnicodeString name_ = u"Tahoma";
  int size_ = 8;
  // The literal does not fit a signed 32-bit int, so the cast keeps its bits and the stored number
  // is negative: 0xFF000008 reads as -16777208. Comparisons with Color() need that signed value.
  int color_ = static_cast<int>(0xFF000008u);  // clWindowText
};

class TSamplePopup : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TSamplePopup, TComponent, "TSamplePopup")
 public:
  explicit TSamplePopup(TComponent* owner) : TComponent(owner) {}
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool v) { autoPopup_ = v; }

 private:
  bool autoPopup_ = true;
};

class TSampleItem : public TCollectionItem {
  PLATFORM_PUBLISHED_ITEM_CLASS(TSampleItem, TCollectionItem, "TSampleItem")
 public:
  explicit TSampleItem(TCollection* c) : TCollectionItem(c) {}
  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& v) { caption_ = v; }
  int Width() const { return width_; }
  void SetWidth(int v) { width_ = v; }

 private:
  UnicodeString caption_;
  int width_ = 64;
};

class TSampleItems : public TOwnedCollection {
  PLATFORM_CLASS(TSampleItems, TOwnedCollection, "TSampleItems")
 public:
  // The item class is fixed here for the whole life of the collection; the cast in Add relies on
  // it.
  explicit TSampleItems(TPersistent* owner) : TOwnedCollection(owner, __classid(TSampleItem)) {}
  // The base call needs its qualifier, because this Add hides the inherited one and an unqualified
  // call would recurse. The static_cast checks nothing at run time; it holds because the
  // constructor names TSampleItem as the item class.
  TSampleItem* Add() { return static_cast<TSampleItem*>(TCollection::Add()); }
};

// One property of each kind.
class TSampleControl : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TSampleControl, TComponent, "TSampleControl")
 public:
  explicit TSampleControl(TComponent* owner);
  ~TSampleControl() override;

  TSampleAlign Align() const { return align_; }
  void SetAlign(TSampleAlign v) { align_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  int Color() const { return color_; }
  void SetColor(int v) { color_ = v; }
  int16_t Cursor() const { return cursor_; }
  // The parameter is 16 bits wide, so a caller's larger int is narrowed before it gets here; the
  // range is -32768 to 32767.
  void SetCursor(int16_t v) { cursor_ = v; }
  double Ratio() const { return ratio_; }
  void SetRatio(double v) { ratio_ = v; }
  float Scale() const { return scale_; }
  // A double argument is rounded to float on the way in: after SetScale(0.1) the getter returns
  // the float nearest 0.1, which does not compare equal to the double 0.1.
  void SetScale(float v) { scale_ = v; }
  Currency Price() const { return price_; }
  void SetPrice(Currency v) { price_ = v; }
  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& v) { caption_ = v; }
  char Letter() const { return letter_; }
  void SetLetter(char v) { letter_ = v; }
  char16_t Wide() const { return wide_; }
  // Holds one UTF-16 code unit, so a character that needs a surrogate pair does not fit.
  void SetWide(char16_t v) { wide_ = v; }
  TStrings* Lines() const { return lines_; }
  void SetLines(TStrings* v);
  // There is no setter for this list, but the pointer is not const, so callers can still change
  // its contents.
  TStringList* Items() const { return items_; }
  // Tests drop the list to see a property without object.
  void DropItems();
  TSampleFont* Font() const { return font_; }
  void SetFont(TSampleFont* v);
  TSamplePopup* PopupMenu() const { return popup_; }
  // Stores just the pointer, null included, so the getter returns the very object that was passed.
  void SetPopupMenu(TSamplePopup* v) { popup_ = v; }
  TSampleItems* Columns() const { return columns_; }
  void SetColumns(TSampleItems* v);
  TNotifyEvent OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent v) { onClick_ = v; }
  Variant Data() const { return data_; }
  void SetData(const Variant& v) { data_ = v; }
  long long Big() const { return big_; }
  void SetBig(long long v) { big_ = v; }
  TSampleSides Sides() const { return sides_; }
  // The getter returns the set by value, so adding one side means reading the set, changing the
  // copy and passing it back here.
  void SetSides(TSampleSides v) { sides_ = v; }

 private:
  TSampleAlign align_ = saNone;
  bool visible_ = true;
  int color_ = static_cast<int>(0xFF000005u);  // clWindow
  int16_t cursor_ = 0;
  double ratio_ = 0.0;
  float scale_ = 1.0f;
  Currency price_;
  UnicodeString caption_;
  char letter_ = 'a';
  char16_t wide_ = u'w';
  // This pointer, items_, font_ and columns_ have no initializer here, unlike popup_, so their
  // first values depend on the constructor.
  TStrings* lines_;
  TStringList* items_;
  TSampleFont* font_;
  TSamplePopup* popup_ = nullptr;
  TSampleItems* columns_;
  TNotifyEvent onClick_;
  Variant data_;
  long long big_ = 0;
  TSampleSides sides_;
};

}  // namespace QxTest
