// The structure nodes of the tester's installation tree, one class per type code. Each holds,
// besides the shared keys, the attributes of its element under their own names, as read.
#pragma once

#include "tester/model/Str_dbbase.h"

namespace QUORV_M {

// Adds no attributes to the shared keys. Nodes hold no list of children: the tree is known from
// each node's parent pointer and from the order in CNodeVector.
class CStr_CUSTOMER : public CStr_DBBase {
 public:
  // parentNode is null for a node at the top. It is not owned and must stay alive as long as
  // GetParent() is used to reach it.
  explicit CStr_CUSTOMER(CStr_DBBase* parentNode);
  ~CStr_CUSTOMER() override;
};

// BUILDING and INSTALLATION elements.
class CStr_BUILDING : public CStr_DBBase {
 public:
  explicit CStr_BUILDING(CStr_DBBase* parentNode);
  ~CStr_BUILDING() override;
};

// Told from the other classes without attributes only by its class and type code.
class CStr_DISTRIBUTIONCABINET : public CStr_DBBase {
 public:
  explicit CStr_DISTRIBUTIONCABINET(CStr_DBBase* parentNode);
  ~CStr_DISTRIBUTIONCABINET() override;
};

class CStr_RCD : public CStr_DBBase {
 public:
  explicit CStr_RCD(CStr_DBBase* parentNode);
  ~CStr_RCD() override;

  AnsiString nominalcurrent;
  AnsiString nominalfaultcurrent;
  // A text attribute, separate from the numeric code that GetType() returns.
  AnsiString type;
  AnsiString characteristic;
};

// CIRCUIT and RCBO elements.
class CStr_CIRCUIT : public CStr_DBBase {
 public:
  explicit CStr_CIRCUIT(CStr_DBBase* parentNode);
  ~CStr_CIRCUIT() override;

  AnsiString typeofconduction;
  AnsiString numberofconduction;
  AnsiString crosssection;  // bare number, '.' as decimal separator
  AnsiString characteristic;
  AnsiString nominalcurrent;
  AnsiString nominalfaultcurrent;
};

class CStr_ELECTRICALEQUIPMENT : public CStr_DBBase {
 public:
  explicit CStr_ELECTRICALEQUIPMENT(CStr_DBBase* parentNode);
  ~CStr_ELECTRICALEQUIPMENT() override;

  // Kept as text like the other attributes; nothing in this class checks that it is a number.
  AnsiString count;
  AnsiString type;
  AnsiString typeofconduction;
  AnsiString numberofconduction;
  AnsiString crosssection;
  AnsiString location;
};

class CStr_REPORT : public CStr_DBBase {
 public:
  explicit CStr_REPORT(CStr_DBBase* parentNode);
  ~CStr_REPORT() override;

  AnsiString type;
  AnsiString testdate;
  AnsiString tester;
  AnsiString testing;
  // passed and notpassed are two independent texts; setting one does not change the other.
  AnsiString passed;
  AnsiString notpassed;
};

class CStr_MACHINE : public CStr_DBBase {
 public:
  explicit CStr_MACHINE(CStr_DBBase* parentNode);
  ~CStr_MACHINE() override;

  AnsiString nominalcurrent;
  AnsiString typeofconduction;
  AnsiString numberofconduction;
  AnsiString crosssection;
  AnsiString characteristic;
  // Filled by the export from the host's device record.
  AnsiString manufacturer;
  AnsiString serialno;
  // Text as well, not the node's type code.
  AnsiString type;
};

class CStr_GROUNDING : public CStr_DBBase {
 public:
  explicit CStr_GROUNDING(CStr_DBBase* parentNode);
  ~CStr_GROUNDING() override;
};

// Has the fields of CStr_RCD except characteristic, but the two share no base beyond CStr_DBBase,
// so code that handles both must tell them apart by type code.
class CStr_RCM : public CStr_DBBase {
 public:
  explicit CStr_RCM(CStr_DBBase* parentNode);
  ~CStr_RCM() override;

  AnsiString nominalcurrent;
  AnsiString nominalfaultcurrent;
  AnsiString type;
};

// Uses two of the conductor fields of CStr_CIRCUIT; there is no numberofconduction here.
class CStr_EP_CONDUCTOR : public CStr_DBBase {
 public:
  explicit CStr_EP_CONDUCTOR(CStr_DBBase* parentNode);
  ~CStr_EP_CONDUCTOR() override;

  AnsiString typeofconduction;
  AnsiString crosssection;
};

class CStr_EP_BUSBAR : public CStr_DBBase {
 public:
  explicit CStr_EP_BUSBAR(CStr_DBBase* parentNode);
  ~CStr_EP_BUSBAR() override;
};

class CStr_IMD : public CStr_DBBase {
 public:
  explicit CStr_IMD(CStr_DBBase* parentNode);
  ~CStr_IMD() override;
};

// Like the grounding, busbar and IMD nodes it has no fields of its own, so what it holds is in the
// inherited id, txt, comment, dbno and guid.
class CStr_MEASURINGPOINT : public CStr_DBBase {
 public:
  explicit CStr_MEASURINGPOINT(CStr_DBBase* parentNode);
  ~CStr_MEASURINGPOINT() override;
};

}  // namespace QUORV_M
