/*
 * Tests closures first, then the Set template. The closure tests bind small classes that record
 * their calls in a log, a counter or a result, so a test can see which function ran and on which
 * object. The Set tests add and remove members and check the integer form, in which bit 0 stands
 * for the lowest member of the range.
 */
#include "platform/rtl/Rtl_closure.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_set.h"

using namespace System;
using namespace System::Classes;

namespace {

class TBase : public TObject {
 public:
  std::string log;
  void Clicked(TObject*) { log += "clicked;"; }
  void Other(TObject*) { log += "other;"; }
  virtual void Virt(TObject*) { log += "base;"; }
  // Const, with a result and a reference parameter, so binding it takes the const constructor and
  // the call must pass a reference through the thunk.
  int Add(int a, int& out) const {
    out = a + 1;
    return a * 2;
  }
};

class TDerived : public TBase {
 public:
  void Virt(TObject*) override { log += "derived;"; }
};

// Second base first in the layout: the object half must point at the right subobject.
struct TMixin {
  int mark = 42;
  void Hit(TObject*) { mark += 1; }
};
class TMulti : public TBase, public TMixin {};

}  // namespace

TEST(Closure, NullStateAndCall) {
  TNotifyEvent ev;
  EXPECT_FALSE(ev);
  EXPECT_FALSE(ev.Assigned());
  EXPECT_TRUE(ev == nullptr);
  EXPECT_EQ(ev.Method(), TMethod{});
  EXPECT_THROW(ev(nullptr), System::Sysutils::EInvalidPointer);

  TBase b;
  ev = TNotifyEvent(&b, &TBase::Clicked);
  EXPECT_TRUE(ev);
  ev(nullptr);
  EXPECT_EQ(b.log, "clicked;");
  ev = nullptr;
  EXPECT_FALSE(ev);
}

TEST(Closure, EqualityOfObjectAndMember) {
  TBase a, b;
  TNotifyEvent e1(&a, &TBase::Clicked);
  TNotifyEvent e2 = MakeClosure(&a, &TBase::Clicked);
  TNotifyEvent copy = e1;
  EXPECT_TRUE(e1 == e2);
  EXPECT_TRUE(copy == e1);
  // Both closures share one code record here; only the object half differs.
  EXPECT_FALSE(e1 == TNotifyEvent(&b, &TBase::Clicked));  // other object
  EXPECT_FALSE(e1 == TNotifyEvent(&a, &TBase::Other));    // other member
  EXPECT_FALSE(e1 == TNotifyEvent());
  EXPECT_EQ(e1.Code(), e2.Code());
  EXPECT_EQ(e1.Data(), &a);
}

TEST(Closure, VirtualMembersDispatchOnTheObject) {
  TDerived d;
  // The pointer names the base member, but calling through a pointer to a virtual function still
  // picks the override of the object's own class.
  TNotifyEvent ev(&d, &TBase::Virt);
  ev(&d);
  EXPECT_EQ(d.log, "derived;");
}

TEST(Closure, MethodViewRoundTrip) {
  TBase a;
  TNotifyEvent ev(&a, &TBase::Other);
  TMethod m = ev.Method();
  EXPECT_EQ(m.Data, &a);
  EXPECT_NE(m.Code, nullptr);
  TNotifyEvent back = TNotifyEvent::FromMethod(m);
  EXPECT_TRUE(back == ev);
  back(nullptr);
  EXPECT_EQ(a.log, "other;");
  // An empty view has a null code half, which alone makes a closure unassigned.
  EXPECT_FALSE(TNotifyEvent::FromMethod(TMethod{}));
}

TEST(Closure, ArgumentsResultsAndConstMembers) {
  TBase a;
  TClosure<int(int, int&)> f(&a, &TBase::Add);
  int out = 0;
  // 20 * 2 comes back as the result and 20 + 1 through the reference, so the caller's own variable
  // was written.
  EXPECT_EQ(f(20, out), 40);
  EXPECT_EQ(out, 21);

  TMulti m;
  // The constructor converts the object to the class that declares the member before storing it as
  // void*, since the thunk casts it back to exactly that class. A plain TMulti address could make
  // Hit change the wrong bytes.
  TNotifyEvent hit(&m, &TMixin::Hit);
  hit(nullptr);
  EXPECT_EQ(m.mark, 43);
  EXPECT_EQ(hit.Data(), static_cast<TMixin*>(&m));

  TThreadMethod none;
  EXPECT_FALSE(none);
}

namespace {
enum TStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TStyles = Set<TStyle, fsBold, fsStrikeOut>;
}  // namespace

TEST(SetType, MembersAndOperators) {
  TStyles s;
  EXPECT_TRUE(s.Empty());
  s << fsBold << fsUnderline;
  EXPECT_TRUE(s.Contains(fsBold));
  EXPECT_FALSE(s.Contains(fsItalic));
  // fsBold is bit 0 and fsUnderline bit 2, giving 1 + 4.
  EXPECT_EQ(s.ToInt(), 0b101);
  s >> fsBold;
  EXPECT_EQ(s, TStyles() << fsUnderline);
  TStyles t = TStyles() << fsItalic << fsUnderline;
  // With s = 0b100 and t = 0b110, + is the union, * the intersection and - the members of t that s
  // lacks.
  EXPECT_EQ((s + t).ToInt(), 0b110);
  EXPECT_EQ((s * t).ToInt(), 0b100);
  EXPECT_EQ((t - s).ToInt(), 0b010);
  EXPECT_FALSE(s == t);
  EXPECT_EQ(TStyles::FromInt(-1).ToInt(), 0b1111);  // bits outside the range dropped
}

TEST(SetType, RoundTripThrough32Bits) {
  using S = Set<int, 0, 31>;
  // 66025 = 65536 + 256 + 128 + 64 + 32 + 8 + 1, thus bits 16, 8, 7, 6, 5, 3 and 0.
  S s = S::FromInt(66025);
  EXPECT_EQ(s.ToInt(), 66025);
  for (int i : {0, 3, 5, 6, 7, 8, 16}) EXPECT_TRUE(s.Contains(i)) << i;
  EXPECT_FALSE(s.Contains(1));
  // Member 31 lands in the sign bit, so the integer is negative and must still convert back to the
  // same set.
  S top = S() << 31;
  EXPECT_EQ(S::FromInt(top.ToInt()), top);
  EXPECT_EQ(top.ToInt(), int(0x80000000u));
  // Members 1..32 also fit: bit 0 is the lowest member.
  using T = Set<int, 1, 32>;
  T t = T() << 1 << 32;
  EXPECT_EQ(T::FromInt(t.ToInt()), t);
}

TEST(SetType, WideRangeAndCharacters) {
  using S = Set<unsigned char, 0, 255>;
  S s;
  s << 0 << 200 << 255;
  EXPECT_TRUE(s.Contains(255));
  EXPECT_TRUE(s.Contains(200));
  EXPECT_FALSE(s.Contains(201));
  // Only member 0 shows in the integer; 200 and 255 lie beyond its 32 bits.
  EXPECT_EQ(s.ToInt(), 1);
  System::Sysutils::TSysCharSet c;
  // Where char is signed, 0xE4 is a negative value, yet adding and looking up must reach the same
  // member.
  c << char(0xE4) << 'a';
  EXPECT_TRUE(c.Contains(char(0xE4)));
  EXPECT_FALSE(c.Contains(char(0xC4)));
  // Out of range members are ignored.
  Set<int, 10, 20> r;
  r << 5 << 25 << 10;
  EXPECT_EQ(r.ToInt(), 1);
  EXPECT_FALSE(r.Contains(5));
}
