/*
 * Ties each structure class to its type code: a constructor takes just the parent and hands the
 * base the matching ENodeType value, so a caller cannot create a class with a wrong code.
 * Attribute texts start empty and are filled from outside. The measurement node, code 6, has its
 * constructor in Str_measurement.cpp.
 */
#include "tester/model/Str_nodes.h"

namespace QUORV_M {

CStr_CUSTOMER::CStr_CUSTOMER(CStr_DBBase* parentNode) : CStr_DBBase(kNodeCustomer, parentNode) {}
CStr_CUSTOMER::~CStr_CUSTOMER() = default;

// BUILDING and INSTALLATION elements share this code, so GetType() does not tell them apart.
CStr_BUILDING::CStr_BUILDING(CStr_DBBase* parentNode) : CStr_DBBase(kNodeBuilding, parentNode) {}
CStr_BUILDING::~CStr_BUILDING() = default;

CStr_DISTRIBUTIONCABINET::CStr_DISTRIBUTIONCABINET(CStr_DBBase* parentNode)
    : CStr_DBBase(kNodeDistributionCabinet, parentNode) {}
CStr_DISTRIBUTIONCABINET::~CStr_DISTRIBUTIONCABINET() = default;

CStr_RCD::CStr_RCD(CStr_DBBase* parentNode) : CStr_DBBase(kNodeRcd, parentNode) {}
CStr_RCD::~CStr_RCD() = default;

// A node for an RCBO element answers kNodeCircuit, not kNodeRcd.
CStr_CIRCUIT::CStr_CIRCUIT(CStr_DBBase* parentNode) : CStr_DBBase(kNodeCircuit, parentNode) {}
CStr_CIRCUIT::~CStr_CIRCUIT() = default;

CStr_ELECTRICALEQUIPMENT::CStr_ELECTRICALEQUIPMENT(CStr_DBBase* parentNode)
    : CStr_DBBase(kNodeElectricalEquipment, parentNode) {}
CStr_ELECTRICALEQUIPMENT::~CStr_ELECTRICALEQUIPMENT() = default;

CStr_REPORT::CStr_REPORT(CStr_DBBase* parentNode) : CStr_DBBase(kNodeReport, parentNode) {}
CStr_REPORT::~CStr_REPORT() = default;

CStr_MACHINE::CStr_MACHINE(CStr_DBBase* parentNode) : CStr_DBBase(kNodeMachine, parentNode) {}
CStr_MACHINE::~CStr_MACHINE() = default;

CStr_GROUNDING::CStr_GROUNDING(CStr_DBBase* parentNode) : CStr_DBBase(kNodeGrounding, parentNode) {}
CStr_GROUNDING::~CStr_GROUNDING() = default;

CStr_RCM::CStr_RCM(CStr_DBBase* parentNode) : CStr_DBBase(kNodeRcm, parentNode) {}
CStr_RCM::~CStr_RCM() = default;

CStr_EP_CONDUCTOR::CStr_EP_CONDUCTOR(CStr_DBBase* parentNode) : CStr_DBBase(kNodeEpConductor, parentNode) {}
CStr_EP_CONDUCTOR::~CStr_EP_CONDUCTOR() = default;

CStr_EP_BUSBAR::CStr_EP_BUSBAR(CStr_DBBase* parentNode) : CStr_DBBase(kNodeEpBusbar, parentNode) {}
CStr_EP_BUSBAR::~CStr_EP_BUSBAR() = default;

CStr_IMD::CStr_IMD(CStr_DBBase* parentNode) : CStr_DBBase(kNodeImd, parentNode) {}
CStr_IMD::~CStr_IMD() = default;

// The highest type code. Tests loop from 1 up to it, so a further class needs their bounds raised
// as well.
CStr_MEASURINGPOINT::CStr_MEASURINGPOINT(CStr_DBBase* parentNode) : CStr_DBBase(kNodeMeasuringPoint, parentNode) {}
CStr_MEASURINGPOINT::~CStr_MEASURINGPOINT() = default;

}  // namespace QUORV_M
