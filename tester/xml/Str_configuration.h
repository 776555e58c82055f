// The tester's configuration as its "CONFIG" part gives it: profiles, cultures, regions,
// system settings, boards and display. Every field holds the attribute of the same name as
// read; empty when new. Containers hold their element's header and the entries in document
// order. Plain copyable values; a copy is deep.
#pragma once

#include <vector>

#include "platform/Platform.h"

namespace QUORV_M {

using System::AnsiString;

struct CStr_CONFIG {
  AnsiString version;
  AnsiString level;
  AnsiString size;
  AnsiString language;
  AnsiString country;
};

struct CStr_SYSTEM {
  AnsiString date;
  AnsiString brightness;
  AnsiString contrast;
  AnsiString lighton;
  AnsiString delay;
};

// Header of "PROFILES".
class CStr_PROFILES {
 public:
  CStr_PROFILES() = default;
  CStr_PROFILES(const CStr_PROFILES&) = default;
  CStr_PROFILES& operator=(const CStr_PROFILES&) = default;
  virtual ~CStr_PROFILES();

  AnsiString id;
  AnsiString txt;
  AnsiString info;
  AnsiString count;
  AnsiString selected;
  AnsiString default_;  // "default"
};

// Header of "CULTURES": the same attributes.
class CStr_CULTURES : public CStr_PROFILES {
 public:
  CStr_CULTURES() = default;
  CStr_CULTURES(const CStr_CULTURES&) = default;
  CStr_CULTURES& operator=(const CStr_CULTURES&) = default;
  ~CStr_CULTURES() override;
};

struct CStr_REGIONS {
  AnsiString version;
  AnsiString size;
  AnsiString count;
};

struct CStr_BOARDS {
  AnsiString id;
  AnsiString txt;
  AnsiString info;
  AnsiString count;
};

struct CStr_PROFILE {
  AnsiString id;
  AnsiString txt;
  AnsiString root;
  AnsiString customer;
  AnsiString building;
  AnsiString distributioncabinet;
  AnsiString rcd;
  AnsiString circuit;
  AnsiString measurement;
  AnsiString electricalequipment;
};

struct CStr_CULTURE {
  AnsiString id;
  AnsiString language;
  AnsiString country;
};

struct CStr_REGION {
  AnsiString id;
  AnsiString txt;
  AnsiString start;
  AnsiString level;
  AnsiString size;
};

struct CStr_BOARD {
  AnsiString id;
  AnsiString txt;
  AnsiString processor;
  AnsiString firmware;
  AnsiString hardware;
  AnsiString productiondate;
  AnsiString calibdate;
  AnsiString recalibdate;
  AnsiString adjustmentdate;
};

struct CStr_DISPLAY {
  AnsiString manufacturer;
  AnsiString width;
  AnsiString height;
};

struct CProfilesObject {
  CStr_PROFILES header;
  std::vector<CStr_PROFILE> items;
};

struct CCulturesObject {
  CStr_CULTURES header;
  std::vector<CStr_CULTURE> items;
};

struct CRegionsObject {
  CStr_REGIONS header;
  std::vector<CStr_REGION> items;
};

struct CBoardsObject {
  CStr_BOARDS header;
  std::vector<CStr_BOARD> items;
};

// The "HARDWARE" part.
struct CHardwareObject {
  CBoardsObject boards;
  CStr_DISPLAY display;
};

struct CConfigurationObject {
  CStr_CONFIG config;
  CProfilesObject profiles;
  CCulturesObject cultures;
  CRegionsObject regions;
  CStr_SYSTEM system;
  CHardwareObject hardware;
};

}  // namespace QUORV_M
