// Names of host measuring codes and tester node types in the user's language, and the
// membership tests of the value sets shared with the tester (characteristics of protective
// devices of both tester families, RCD types and kinds, rated currents).
#pragma once

#include "platform/Platform.h"

namespace QUORV_M {

using System::UnicodeString;

// The add-in's text id of a standard measuring code, 0 for a code without a text of its own.
int MeasuringCodeTextId(int code);
// The text of the code in the host database's language; empty without one.
UnicodeString MeasuringCodeText(int code);
// MeasuringCodeText, else the designation of the host's standard-measuring record with the
// code as key (empty when there is none). Host failures raise Exception with their message.
UnicodeString GetMeasuringText(int code);
// The text id of a tester node type's name, 0 for a type without one.
int NodeTypeTextId(unsigned nodeType);
// The name of the node type in the user's language; empty without one.
UnicodeString NodeTypeText(unsigned nodeType);

// Whole texts, case-sensitive.
bool IsQ724Characteristic(const UnicodeString& text);
bool IsQ710Characteristic(const UnicodeString& text);
bool IsKnownRcdType(const UnicodeString& text);
bool IsKnownRcdKind(const UnicodeString& text);
bool IsKnownRatedCurrent(const UnicodeString& text);

}  // namespace QUORV_M
