// Basic scalar types and calling-convention macros of the runtime layer.
#pragma once

#include <cstddef>
#include <cstdint>

#ifndef __fastcall
#define __fastcall
#endif
#ifndef __stdcall
#define __stdcall
#endif
#ifndef __cdecl
#define __cdecl
#endif
#ifndef __int64
// A macro, not an alias, so that "unsigned __int64" expands to "unsigned long long"; a type alias
// cannot be combined with unsigned.
#define __int64 long long
#endif

// Exported symbols of the shared libraries.
#define PLATFORM_API __attribute__((visibility("default")))

namespace System {

using WideChar = char16_t;
using PWideChar = WideChar*;
using PCWideChar = const WideChar*;
using Char = WideChar;
using PChar = WideChar*;
using AnsiChar = char;
using PAnsiChar = char*;
using Byte = uint8_t;
using Word = uint16_t;
using Cardinal = uint32_t;
using LongWord = uint32_t;
using Integer = int32_t;
using ShortInt = int8_t;
using SmallInt = int16_t;
using LongInt = int32_t;
using Int64 = int64_t;
using UInt64 = uint64_t;
using NativeInt = intptr_t;
using NativeUInt = uintptr_t;
using Extended = long double;
using Single = float;
using Double = double;
using Boolean = bool;
using Pointer = void*;

// 2147483647, the top of a 32-bit int. Adding to it overflows, which is undefined for signed
// types, so test against it before adding.
constexpr int MaxInt = 0x7FFFFFFF;

}  // namespace System
