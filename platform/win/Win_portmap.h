// The serial ports of the machine under their COM names.
//
// Sources, read again on every call (so a device plugged in later is seen):
// - the port map file named by PLATFORM_PORT_MAP, lines "COM7=/dev/pts/5 usbser"
//   (COM number 1..256, device path, optional driver type, default "Serial", optional
//   modem-line words "nocts", "nodsr", "ring", "rlsd"; blank lines and lines starting
//   with "#" or ";" are skipped, as are lines that do not parse);
// - the serial devices present: /dev/ttyS<n> that are real UARTs (sysfs type not 0) as
//   COM<n+1> of type "Serial", /dev/ttyUSB<n> (type after the sysfs driver: "VCP" for
//   ftdi_sio, "ProlificSerial" for pl2303, "slabser" for cp210x, "CH341SER" for ch341,
//   "UsbSerial" otherwise), /dev/ttyACM<n> ("usbser", USB CDC) and /dev/rfcomm<n>
//   ("BthModem", Bluetooth), these on the lowest free COM numbers in that order.
// Map entries win over devices for the same COM number or the same device.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_types.h"

namespace Win {

using System::UnicodeString;

struct SerialPortDevice {
  int number = 0;          // 1..256
  std::string path;        // device path (UTF-8)
  UnicodeString driverType;  // "usbser", "Serial", "BthModem", ...
  // What GetCommModemStatus reports for a device without modem lines (a pty): MS_CTS_ON
  // and MS_DSR_ON unless the map line says "nocts" / "nodsr"; "ring", "rlsd" add those.
  DWORD modemLines = 0x10 | 0x20;
};

// The number n of "COMn" or "\\.\COMn" (letters in any case; n 1..256 without sign or
// leading zero); 0 for any other name.
PLATFORM_API int ComPortNumber(const UnicodeString& name);
// All ports, by ascending COM number.
PLATFORM_API std::vector<SerialPortDevice> SerialPorts();
// The device behind a COM name ("COM7" or "\\.\COM7"); none when the port is not known.
PLATFORM_API std::optional<SerialPortDevice> PortDevice(const UnicodeString& comName);
// The values of HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM: (value name, data) =
// ("\Device\" + driver type + running number per type, "COMn"), by ascending COM number,
// e.g. ("\Device\usbser0", "COM7").
PLATFORM_API std::vector<std::pair<UnicodeString, UnicodeString>> SerialCommValues();

}  // namespace Win
