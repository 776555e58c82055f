#include "platform/rtl/Rtl_palette.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace System::Classes {

namespace {

struct Palette {
  std::mutex lock;
  std::vector<std::pair<UnicodeString, System::TMetaClass*>> entries;
  UnicodeString failNext;
};

Palette& ThePalette() {
  static auto* p = new Palette;
  return *p;
}

}  // namespace

void RegisterComponents(const UnicodeString& page, System::TMetaClass* const* classes, int lastIndex) {
  {
    Palette& p = ThePalette();
    std::lock_guard<std::mutex> guard(p.lock);
    if (!p.failNext.IsEmpty()) throw EComponentError(std::exchange(p.failNext, UnicodeString()));
  }
  if (page.IsEmpty()) throw EComponentError(u"Invalid component registration: no palette page");
  for (int i = 0; i <= lastIndex; ++i)
    if (!classes || !classes[i]) throw EComponentError(u"Invalid component registration: no class");
  Palette& p = ThePalette();
  std::lock_guard<std::mutex> guard(p.lock);
  for (int i = 0; i <= lastIndex; ++i) {
    bool known = std::any_of(p.entries.begin(), p.entries.end(), [&](const auto& e) {
      return e.second == classes[i] && e.first.CompareIC(page) == 0;
    });
    if (!known) p.entries.emplace_back(page, classes[i]);
  }
}

void RegisterComponents(const UnicodeString& page, std::initializer_list<System::TMetaClass*> classes) {
  std::vector<System::TMetaClass*> v(classes);
  RegisterComponents(page, v.data(), int(v.size()) - 1);
}

std::vector<System::TMetaClass*> RegisteredComponents(const UnicodeString& page) {
  Palette& p = ThePalette();
  std::lock_guard<std::mutex> guard(p.lock);
  std::vector<System::TMetaClass*> out;
  for (const auto& e : p.entries)
    if (e.first.CompareIC(page) == 0) out.push_back(e.second);
  return out;
}

UnicodeString ComponentPage(const System::TMetaClass* cls) {
  Palette& p = ThePalette();
  std::lock_guard<std::mutex> guard(p.lock);
  for (const auto& e : p.entries)
    if (e.second == cls) return e.first;
  return UnicodeString();
}

void FailNextRegisterComponents(const UnicodeString& message) {
  Palette& p = ThePalette();
  std::lock_guard<std::mutex> guard(p.lock);
  p.failNext = message;
}

}  // namespace System::Classes
