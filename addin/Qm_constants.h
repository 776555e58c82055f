// The add-in's fixed lists: order-number prefixes of the two tester families, the
// protective-device characteristics of each family, RCD types and kinds, rated currents and
// the unit text of cross sections. Constant data, ready before any code runs; callers walk
// them from the first element to the last and compare whole texts, case-sensitively.
#pragma once

#include <cstddef>

#include "platform/Platform.h"

namespace QUORV_M {

using System::WideChar;

// Searched for anywhere in a tester's order number or model text.
inline constexpr const WideChar* cQ710Prefixes[] = {u"Q710", u"Q712"};
inline constexpr const WideChar* cQ724Prefixes[] = {u"Q724", u"Q725"};

inline constexpr const WideChar* cQ724Characteristics[] = {
    u"A",           u"B",           u"C",         u"D",         u"E",       u"G",       u"L",
    u"H",           u"K",           u"gL/gG <0.2s", u"gL/gG <0.4s", u"gL/gG <1s", u"gL/gG <5s", u"PKZM 10",
    u"PKZM 12",     u"PKZM 14",     u"PKZM 6",    u"PKZM 8"};
inline constexpr const WideChar* cQ710Characteristics[] = {
    u"A", u"B/L", u"C/G", u"D", u"E", u"H", u"K", u"gL/gG <0.2s", u"gL/gG <0.4s", u"gL/gG <1s", u"gL/gG <5s"};

inline constexpr const WideChar* cRcdTypes[] = {u"A",  u"A - EV", u"AC",      u"B",          u"B - MI",    u"B+",
                                                u"B+ - MI", u"F", u"F - EV", u"F-audio", u"RCMB (6mA)", u"RDC (6mA)"};
inline constexpr const WideChar* cRcdKinds[] = {u"G/R (VSK)", u"PRCD-K", u"PRCD-S", u"RCBO", u"RCD",
                                                u"RCD-S",     u"RCMB",   u"RDC",    u"SRCD"};
inline constexpr const WideChar* cRatedCurrents[] = {u"6A",  u"10A", u"13A", u"16A", u"20A",  u"25A",
                                                     u"32A", u"40A", u"63A", u"80A", u"100A", u"125A"};

// Windows-1252: the superscript two is the single byte 0xB2.
inline constexpr const char* cSquareMillimetres[] = {"mm\xB2"};

// The element count of one of the lists.
template <class T, size_t N>
constexpr int CountOf(const T (&)[N]) {
  return int(N);
}

}  // namespace QUORV_M
