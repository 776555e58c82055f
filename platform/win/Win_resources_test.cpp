/*
 * Checks resource lookup against the test program's own resources and those of a shared library
 * loaded at run time. Both hold a probe bitmap of the same name whose first blue byte differs,
 * 0xC0 in the program and 0x40 in the library, so one byte tells which module answered. The last
 * test goes through the bitmap and stream classes instead of the plain functions.
 */
#include "platform/win/Win_resources.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include <QColor>
#include <QImage>

#include "platform/rtl/Rtl_streams.h"
#include "platform/vcl/Vcl_graphics.h"
#include "platform/win/Win_module.h"

namespace {

// A null handle passes through as null data and ends as an empty string, so a failed lookup needs
// no check here.
std::string Data(HMODULE m, HRSRC r) {
  auto* p = static_cast<const char*>(LockResource(LoadResource(m, r)));
  return p ? std::string(p, SizeofResource(m, r)) : std::string();
}

// The blue byte of the first pixel of the generated 24-bit probe bitmap.
int ProbeBlue(HMODULE m) {
  HRSRC r = FindResourceW(m, u"qx_res_probe", RT_BITMAP);
  std::string d = Data(m, r);
  // Pixels start after the 14-byte file header and the 40-byte info header, and a 24-bit pixel
  // stores blue first. -1 cannot be mistaken for a byte.
  return d.size() > 54 ? static_cast<unsigned char>(d[54]) : -1;
}

TEST(Resources, FoundByTypeAndNameIgnoringCase) {
  HMODULE exe = GetModuleHandleW(nullptr);
  EXPECT_EQ(HInstance(), exe);
  struct Case {
    const char16_t* name;
    LPCWSTR type;
    HMODULE module;
    bool found;
  };
  // The misses each differ from a hit in one respect: the type, a name one letter short, or a
  // module without these resources.
  const Case cases[] = {
      {u"QX_RES_PROBE", RT_BITMAP, exe, true},  {u"qx_res_probe", RT_BITMAP, nullptr, true},
      {u"mixed_case", RT_BITMAP, exe, true},    {u"Mixed_Case", RT_RCDATA, exe, false},
      {u"img_probe", RT_RCDATA, exe, true},     {u"IMG_PROBE", RT_BITMAP, exe, false},
      {u"QX_RES_PROB", RT_BITMAP, exe, false},  {u"qx_res_static", RT_RCDATA, exe, true},  {u"qx_res_probe", RT_BITMAP, GetModuleHandleW(u"kernel32"), false},
  };
  for (const Case& c : cases) {
    // Cleared so that an error left by an earlier case cannot satisfy the check below.
    SetLastError(0);
    HRSRC r = FindResourceW(c.module, c.name, c.type);
    EXPECT_EQ(r != nullptr, c.found) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    if (!c.found) {
      EXPECT_NE(GetLastError(), 0u);
    }
  }
  std::string bmp = Data(exe, FindResourceW(exe, u"QX_RES_PROBE", RT_BITMAP));
  // Two rows of four pixels at three bytes each: 12 is already a multiple of four, so the rows
  // have no padding.
  ASSERT_EQ(bmp.size(), 54u + 2 * 12);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(ProbeBlue(exe), 0xC0);
  // The first byte of a PNG signature is not a letter; the three after it spell the name.
  EXPECT_EQ(Data(exe, FindResourceW(exe, u"IMG_PROBE", RT_RCDATA)).substr(1, 3), "PNG");
}

TEST(Resources, ALoadedModuleKeepsItsOwnUntilUnloaded) {
  // RTLD_LOCAL keeps the library's symbols out of the global scope, so its function is fetched
  // with dlsym.
  void* lib = dlopen(QX_TEST_RESMODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto instance = reinterpret_cast<HINSTANCE (*)()>(dlsym(lib, "QxResModuleInstance"));
  ASSERT_NE(instance, nullptr);
  HMODULE mod = instance();
  ASSERT_NE(mod, nullptr);
  EXPECT_NE(mod, GetModuleHandleW(nullptr));
  // Same name in both modules, each with its own pixels.
  EXPECT_EQ(ProbeBlue(mod), 0x40);
  EXPECT_EQ(ProbeBlue(GetModuleHandleW(nullptr)), 0xC0);
  // The module has no "Mixed_Case" of its own and does not see the program's.
  EXPECT_EQ(FindResourceW(mod, u"MIXED_CASE", RT_BITMAP), nullptr);
  // The probe was already found through this handle, so the null result below also proves that the
  // cached descriptor went, not just the list of roots.
  dlclose(lib);
  // The handle may now be reused by another mapping; what the module had is gone.
  EXPECT_EQ(FindResourceW(mod, u"QX_RES_PROBE", RT_BITMAP), nullptr);
  EXPECT_EQ(ProbeBlue(GetModuleHandleW(nullptr)), 0xC0);
}

TEST(Resources, BitmapsAndStreamsLoadFromTheModule) {
  Vcl::Graphics::TBitmap bmp;
  bmp.LoadFromResourceName(HInstance(), u"mixed_case");
  ASSERT_EQ(bmp.Width(), 3);
  ASSERT_EQ(bmp.Height(), 3);
  QColor c = bmp.Image().pixelColor(2, 2);
  EXPECT_EQ(c.alpha(), 0x80);
  EXPECT_EQ(c.blue(), 0xC0);
  bmp.LoadFromResourceName(HInstance(), u"QX_RES_PROBE");
  EXPECT_EQ(bmp.Width(), 4);
  EXPECT_EQ(bmp.Height(), 2);
  // IMG_PROBE exists, but only as RCDATA; the failed load must leave the 4 by 2 bitmap from
  // before.
  EXPECT_THROW(bmp.LoadFromResourceName(HInstance(), u"IMG_PROBE"), System::Classes::EResNotFound);
  EXPECT_EQ(bmp.Width(), 4);  // unchanged

  System::Classes::TResourceStream s(HInstance(), u"img_probe", RT_RCDATA);
  // A PNG signature alone takes eight bytes, so a larger size means there is content after it.
  EXPECT_GT(s.Size(), 8);
  EXPECT_THROW(System::Classes::TResourceStream(HInstance(), u"none", RT_RCDATA), System::Classes::EResNotFound);
}

}  // namespace
