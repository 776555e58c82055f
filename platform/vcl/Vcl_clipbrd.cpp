#include "platform/vcl/Vcl_clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Clipbrd {

namespace {

QClipboard* QtClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

UnicodeString TClipboard::AsText() const {
  if (QClipboard* c = QtClipboard()) return Vcl::Detail::U(c->text());
  return text_;
}

void TClipboard::SetAsText(const UnicodeString& text) {
  if (QClipboard* c = QtClipboard())
    c->setText(Vcl::Detail::Q(text));
  else
    text_ = text;
}

void TClipboard::Clear() {
  if (QClipboard* c = QtClipboard())
    c->clear();
  else
    text_ = UnicodeString();
}

bool TClipboard::HasText() const {
  if (QClipboard* c = QtClipboard()) {
    const QMimeData* data = c->mimeData();
    return data && data->hasText();
  }
  return !text_.IsEmpty();
}

TClipboard* Clipboard() {
  static TClipboard* clipboard = new TClipboard();
  return clipboard;
}

}  // namespace Vcl::Clipbrd
