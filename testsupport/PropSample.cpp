/*
 * Registers the properties of the sample classes with a TPublisher, giving each a name, a getter
 * and, where it can be written, a setter, with a type name or default where one is wanted. It also
 * manages the four objects the sample control owns: the constructor makes them, the object setters
 * copy into them, and the destructor frees them.
 */
#include "testsupport/PropSample.h"

namespace QxTest {

void TSampleFont::Publish(TPublisher<TSampleFont>& p) {
  p.Prop(u"Color", &TSampleFont::Color, &TSampleFont::SetColor).Type(u"TColor");
  p.Prop(u"Name", &TSampleFont::Name, &TSampleFont::SetName).Type(u"TFontName");
  p.Prop(u"Size", &TSampleFont::Size, &TSampleFont::SetSize);
}

void TSamplePopup::Publish(TPublisher<TSamplePopup>& p) {
  p.Prop(u"AutoPopup", &TSamplePopup::AutoPopup, &TSamplePopup::SetAutoPopup).Default(true);
}

void TSampleItem::Publish(TPublisher<TSampleItem>& p) {
  p.Prop(u"Caption", &TSampleItem::Caption, &TSampleItem::SetCaption);
  p.Prop(u"Width", &TSampleItem::Width, &TSampleItem::SetWidth).Default(64);
}

// The columns receive the control itself while it is still being constructed.
TSampleControl::TSampleControl(TComponent* owner)
    : TComponent(owner),
      lines_(new TStringList),
      items_(new TStringList),
      font_(new TSampleFont),
      columns_(new TSampleItems(this)) {}

// Deleting null does nothing, so this also works after DropItems.
TSampleControl::~TSampleControl() {
  delete columns_;
  delete font_;
  delete items_;
  delete lines_;
}

// Copies the content; the caller keeps its own list and lines_ stays the same object.
void TSampleControl::SetLines(TStrings* v) { lines_->Assign(v); }

// Clearing the pointer keeps a second call, and the destructor, from deleting the list twice.
void TSampleControl::DropItems() {
  delete items_;
  items_ = nullptr;
}

// Copies field by field, so a property added to the font needs a line here too. The argument is
// dereferenced and must not be null.
void TSampleControl::SetFont(TSampleFont* v) {
  font_->SetName(v->Name());
  font_->SetSize(v->Size());
  font_->SetColor(v->Color());
}

void TSampleControl::SetColumns(TSampleItems* v) { columns_->Assign(v); }

void TSampleControl::Publish(TPublisher<TSampleControl>& p) {
  p.Prop(u"Align", &TSampleControl::Align, &TSampleControl::SetAlign).Default(saNone);
  p.Prop(u"Caption", &TSampleControl::Caption, &TSampleControl::SetCaption).Type(u"TCaption");
  // The default is 4278190085 as an unsigned number; as a signed 32-bit one it would read
  // -16777211.
  p.Prop(u"Color", &TSampleControl::Color, &TSampleControl::SetColor).Type(u"TColor").Default(0xFF000005u);
  p.Prop(u"Columns", &TSampleControl::Columns, &TSampleControl::SetColumns);
  p.Prop(u"Cursor", &TSampleControl::Cursor, &TSampleControl::SetCursor).Type(u"TCursor").Default(0);
  p.Prop(u"Font", &TSampleControl::Font, &TSampleControl::SetFont);
  // Registered without a setter, so the list cannot be replaced through the property.
  p.Prop(u"Items", &TSampleControl::Items);
  p.Prop(u"Letter", &TSampleControl::Letter, &TSampleControl::SetLetter);
  p.Prop(u"Lines", &TSampleControl::Lines, &TSampleControl::SetLines);
  p.Prop(u"PopupMenu", &TSampleControl::PopupMenu, &TSampleControl::SetPopupMenu);
  p.Prop(u"Price", &TSampleControl::Price, &TSampleControl::SetPrice);
  p.Prop(u"Ratio", &TSampleControl::Ratio, &TSampleControl::SetRatio);
  p.Prop(u"Scale", &TSampleControl::Scale, &TSampleControl::SetScale);
  p.Prop(u"Sides", &TSampleControl::Sides, &TSampleControl::SetSides);
  p.Prop(u"Visible", &TSampleControl::Visible, &TSampleControl::SetVisible).Default(true);
  p.Prop(u"Wide", &TSampleControl::Wide, &TSampleControl::SetWide);
  p.Prop(u"Big", &TSampleControl::Big, &TSampleControl::SetBig);
  p.Prop(u"Data", &TSampleControl::Data, &TSampleControl::SetData);
  p.Prop(u"OnClick", &TSampleControl::OnClick, &TSampleControl::SetOnClick);
}

}  // namespace QxTest
