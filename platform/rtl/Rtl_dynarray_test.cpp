/*
 * Checks the sharing, resizing and index rules of DynamicArray by writing through one variable and
 * reading through another.
 */
#include "platform/rtl/Rtl_dynarray.h"

#include <gtest/gtest.h>

#include <string>

using namespace System;
using namespace System::Sysutils;

namespace {
// Takes the length explicitly, so zero bytes stay in the compared text.
std::string S(const TBytes& b) { return std::string(reinterpret_cast<const char*>(b.data()), size_t(b.Length())); }
}  // namespace

TEST(DynamicArray, CopiesShareStorageAndCopyMakesAnIndependentOne) {
  TBytes a;
  a.set_length(3);
  EXPECT_EQ(a[0], 0);  // new elements are zero
  TBytes shared = a;
  shared[1] = 7;
  EXPECT_EQ(a[1], 7);
  EXPECT_TRUE(a == shared);

  TBytes copy = a.Copy();
  copy[1] = 9;
  EXPECT_EQ(a[1], 7);
  EXPECT_FALSE(a == copy);  // same content, other storage
  EXPECT_EQ(a.High(), 2);
  EXPECT_EQ(a.Low(), 0);
  // Length is 3, so from start 1 the count 10 is clamped to 2: the bytes 7 and 0.
  EXPECT_EQ(S(a.Copy(1, 10)), std::string("\x07\x00", 2));
}

TEST(DynamicArray, EmptyArraysAreTheSameAndSetLengthUnsharesAShared) {
  TBytes e1, e2;
  EXPECT_TRUE(e1 == e2);
  TBytes x{1, 2};
  x.set_length(0);
  EXPECT_TRUE(x == e1);
  EXPECT_EQ(x.data(), nullptr);

  TBytes a{1, 2, 3};
  TBytes b = a;
  b.set_length(5);  // b gets its own storage; a keeps its elements and length
  b[0] = 42;
  EXPECT_EQ(a.Length(), 3);
  EXPECT_EQ(a[0], 1);
  // The three old elements were copied over (the first then set to 42) and the two new ones are
  // zero.
  EXPECT_EQ(S(b), std::string("\x2a\x02\x03\x00\x00", 5));

  TBytes only{1, 2, 3};
  Byte* before = only.data();
  only.set_length(2);  // sole holder: resized in place
  EXPECT_EQ(only.data(), before);
}

TEST(DynamicArray, IndexOutsideRaisesAndTextElementsWork) {
  TStringDynArray names;
  names.set_length(2);
  names[0] = u"a";
  EXPECT_TRUE(names[1].IsEmpty());
  // With length 2, High() is 1, so index 2 is the first one outside.
  EXPECT_THROW(names[2], ERangeError);
  EXPECT_THROW(names[-1], ERangeError);
  TBytes none;
  EXPECT_THROW(none[0], ERangeError);
}

