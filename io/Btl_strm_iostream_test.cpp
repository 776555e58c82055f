#include "io/Btl_strm_iostream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace BTL;

namespace {

std::string All(TStream* s) {
  std::string r(size_t(s->Size()), '\0');
  Int64 keep = s->Position();
  s->SetPosition(0);
  if (!r.empty()) s->ReadBuffer(r.data(), Int64(r.size()));
  s->SetPosition(keep);
  return r;
}

// Keeps the user's decimal separator at ',' for the test and restores it.
struct CommaLocale {
  WideChar old = FormatSettings.DecimalSeparator;
  CommaLocale() { FormatSettings.DecimalSeparator = u','; }
  ~CommaLocale() { FormatSettings.DecimalSeparator = old; }
};

// A stream that fails every transfer with a platform error.
class BrokenStream : public TMemoryStream {
 public:
  using TMemoryStream::Read;
  using TMemoryStream::Write;
  int Read(void*, int) override { throw EReadError(u"broken"); }
  int Write(const void*, int) override { throw EWriteError(u"broken"); }
};

}  // namespace

TEST(COutStream, TextFormsHaveNoSeparators) {
  CommaLocale comma;
  COutStream o;
  o << true << -5 << 42u << 3.5 << "ab";
  EXPECT_EQ(o.str(0), "1-5423.5ab");

  struct {
    double v;
    const char* text;
  } floats[] = {{0.1, "0.1"}, {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {-2.25, "-2.25"}, {100, "100"}, {1.0 / 3, "0.333333333333333"}};
  for (auto& f : floats) {
    COutStream d;
    d << f.v;
    EXPECT_EQ(d.str(0), f.text) << f.v;
  }
  EXPECT_EQ(FormatSettings.DecimalSeparator, u',');

  COutStream n;
  n << short(-7) << ' ' << static_cast<unsigned short>(65535) << ' ' << -9000000000LL << ' '
    << 18446744073709551615ULL << ' ' << -2147483647L - 1 << ' ' << 4294967295UL << ' ' << false << 'x';
  EXPECT_EQ(n.str(0), "-7 65535 -9000000000 18446744073709551615 -2147483648 4294967295 0x");

  COutStream t;
  t << UnicodeString(u"\u00e4\u20ac") << u"\u00fc" << AnsiString("z") << static_cast<const char*>(nullptr);
  EXPECT_EQ(t.str(0).str(), "\xE4\x80\xFCz");

  // Pointers: the full 64-bit value as a signed decimal, read back by >>.
  void* p = reinterpret_cast<void*>(uintptr_t(0x7ffd12345678ULL));
  COutStream ps;
  ps << static_cast<const void*>(p);
  EXPECT_EQ(ps.str(0), "140724908873336");
  CInStream pin(ps.str(0));
  void* back = nullptr;
  pin >> back;
  EXPECT_EQ(back, p);
}

TEST(COutStream, StrAndPrintfForms) {
  COutStream o;
  o << 12 << "ab";
  EXPECT_EQ(o.str(0), "12ab");
  EXPECT_EQ(o.tellp(), 4);
  EXPECT_EQ(o.str(2), "ab");
  EXPECT_EQ(o.str(4), "");
  o.put('\x04').put('z');
  EXPECT_EQ(o.str(0), "12ab");
  EXPECT_EQ(o.str(5), "z");
  o.put('\xE4');
  EXPECT_EQ(o.str(5).str(), "z\xE4");
  EXPECT_EQ(COutStream().str(0), "");

  COutStream f;
  f.Write_VA("%d-%s|", 7, "x");
  f.Write_VA(u"%s=%5.2f", u"\u00e4", 1.5);
  f.write("!?", 1);
  EXPECT_EQ(f.str(0).str(), "7-x|\xE4= 1.50!");
  EXPECT_TRUE(f.good());
}

TEST(CInStream, NumbersAndWords) {
  CInStream in(AnsiString("  12 x"));
  int i = 0;
  in >> i;
  EXPECT_EQ(i, 12);
  AnsiString w;
  in >> w;
  EXPECT_EQ(w, "x");
  EXPECT_TRUE(in.good());
  in >> w;
  EXPECT_EQ(w, "");
  EXPECT_TRUE(in.eof());

  COutStream o;
  o << 1 << 2;
  CInStream joined(o.str(0));
  joined >> i;
  EXPECT_EQ(i, 12);

  CInStream e(AnsiString("1e5"));
  e >> i;
  EXPECT_FALSE(e.good());
  CInStream d(AnsiString("1e5"));
  double x = 0;
  d >> x;
  EXPECT_EQ(x, 100000.0);

  {
    CommaLocale comma;
    CInStream dot(AnsiString("2.25 -1.5E-3"));
    long double a = 0;
    float b = 0;
    dot >> a >> b;
    EXPECT_EQ(a, 2.25L);
    EXPECT_FLOAT_EQ(b, -0.0015f);
    EXPECT_EQ(FormatSettings.DecimalSeparator, u',');
  }

  CInStream u(AnsiString("-3"));
  unsigned int ui = 0;
  u >> ui;
  EXPECT_FALSE(u.good());

  CInStream many(AnsiString("\t-70000 70000 4294967297 1 0 9223372036854775807 z"));
  short s = 0;
  unsigned short us = 0;
  unsigned long long ull = 0;
  bool b1 = false, b0 = true;
  long long ll = 0;
  many >> s >> us >> ull >> b1 >> b0 >> ll;
  EXPECT_EQ(s, short(-70000));  // low bits
  EXPECT_EQ(us, 70000 & 0xFFFF);
  EXPECT_EQ(ull, 4294967297ULL);
  EXPECT_TRUE(b1);
  EXPECT_FALSE(b0);
  EXPECT_EQ(ll, 9223372036854775807LL);
  EXPECT_TRUE(many.good());
  char c = 0;
  many >> c;
  EXPECT_EQ(c, 'z');
  EXPECT_TRUE(many.good());
  many >> c;
  EXPECT_EQ(c, 0);
  EXPECT_TRUE(many.eof());
  EXPECT_FALSE(many.good());

  // The ANSI bytes of a word are ordinary characters.
  CInStream ansi(AnsiString(std::string_view("\xE4" "bc d")));
  UnicodeString uw;
  ansi >> uw;
  EXPECT_EQ(uw, UnicodeString(u"\u00e4bc"));

  // The last number of the data sets eof, the state says no more.
  CInStream last(AnsiString("7"));
  last >> i;
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(last.eof());
  CInStream none(AnsiString("  "));
  none >> i;
  EXPECT_FALSE(none.good());
  EXPECT_TRUE(none.eof());
}

TEST(CInStream, UnformattedReads) {
  char buf[16];
  {
    CInStream in(AnsiString("abcdef\n"));
    in.getline(buf, 4);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(in.gcount(), 3);
    EXPECT_TRUE(in.good());
  }
  {
    CInStream in(AnsiString("ab\ncd"));
    in.getline(buf, 10);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(in.gcount(), 3);
    EXPECT_EQ(in.get(), 'c');
    in.getline(buf, 10);
    EXPECT_STREQ(buf, "d");
    EXPECT_TRUE(in.eof());
  }
  {
    CInStream in(AnsiString("ab:c"));
    in.get(buf, 10, ':');
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(in.gcount(), 2);
    EXPECT_EQ(in.get(), ':');
  }
  {
    CInStream in(AnsiString("ab\ncd"));
    in.get(buf, 10);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(in.gcount(), 3);
    EXPECT_EQ(in.get(), 'c');
  }
  for (int which = 0; which < 2; ++which) {
    CInStream in(AnsiString("abc"));
    std::memset(buf, 'q', sizeof buf);
    if (which)
      in.getline(buf, 1);
    else
      in.get(buf, 1);
    EXPECT_EQ(buf[0], 'q');
    EXPECT_FALSE(in.good());
    EXPECT_EQ(in.gcount(), 0);
  }
  {
    CInStream in(AnsiString(std::string_view("a\0b", 3)));
    in.get(buf, 10, ';');
    EXPECT_EQ(in.gcount(), 2);
    EXPECT_FALSE(in.good());
  }
  {
    CInStream in("\xFF" "A", 2);
    EXPECT_EQ(in.get(), -1);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.peek(), 'A');
    EXPECT_EQ(in.tellg(), 1);
    char c;
    in.get(c);
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(in.get(), 0);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.good());
  }
  {
    CInStream in(AnsiString("0123456789"));
    EXPECT_EQ(in.seekoff(-2, std::ios_base::end), 8);
    EXPECT_EQ(in.seekoff(-3, std::ios_base::cur), 5);
    EXPECT_EQ(in.seekoff(0, std::ios_base::cur), 5);
    in.seekg(1);
    in.read(buf, 20);
    EXPECT_EQ(in.gcount(), 9);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.good());
  }
  {
    CInStream in(AnsiString("ab;cd\nef"));
    in.DoReadUntil(buf, 10, ';', true);
    EXPECT_EQ(std::string(buf, size_t(in.gcount())), "ab");
    in.DoReadUntil(buf, 10, ';', true);
    EXPECT_EQ(std::string(buf, size_t(in.gcount())), "cd\n");
    in.DoReadUntil(buf, 1, ';', false);
    EXPECT_EQ(std::string(buf, size_t(in.gcount())), "e");
  }
}

TEST(AStream, SyncOwnershipAndPlatformErrors) {
  TMemoryStream m;
  m.WriteBuffer("hello", 5);
  m.SetPosition(3);
  {
    CInStream keep(&m, ssKeepPosition);
    EXPECT_EQ(keep.tellg(), 3);
    EXPECT_EQ(keep.getStartPosition(), 3);
  }
  {
    CInStream rewind(&m, ssRewind);
    EXPECT_EQ(rewind.tellg(), 0);
    EXPECT_EQ(rewind.get(), 'h');
  }
  EXPECT_EQ(m.Position(), 1);  // borrowed: still alive and usable
  {
    COutStream w(&m, ssNone);
    w << 'J';
  }
  EXPECT_EQ(All(&m), "hJllo");

  auto* shared = new COutStream(new TMemoryStream, ssNone, true);
  shared->Retain();
  shared->Retain();
  shared->Release();
  *shared << "still here";
  shared->Release();  // the last reference: deletes the object and its stream

  BrokenStream broken;
  CInStream bin(&broken, ssNone);
  EXPECT_THROW(bin.get(), EReadError);
  EXPECT_FALSE(bin.good());
  COutStream bout(&broken, ssNone);
  EXPECT_THROW(bout << "x", EWriteError);
  EXPECT_FALSE(bout.good());
}
