// Umbrella header of the platform layer: all runtime classes, brought into the global
// namespace as the system's code expects (TStringList, UnicodeString, ... unqualified).
#pragma once

#include "platform/rtl/Rtl_types.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/rtl/Rtl_clock.h"
#include "platform/rtl/Rtl_object.h"

// Makes most headers below optional: one that is found is included, one that is absent is skipped
// without a message. A mistyped path is therefore no error here and shows up only later as an
// unknown name. The macro works only in preprocessor conditions, because __has_include is valid
// nowhere else. Test and include repeat the path and must be changed together; the test for
// Vcl_forms.h stands for a whole group of headers. Since a using directive needs a declared
// namespace, the empty namespaces near the end keep those directives compiling when a header is
// absent.
#define QX_PLATFORM_OPTIONAL(h) __has_include(h)
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_format.h")
#include "platform/rtl/Rtl_format.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_cruntime.h")
#include "platform/rtl/Rtl_cruntime.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_numbers.h")
#include "platform/rtl/Rtl_numbers.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_currency.h")
#include "platform/rtl/Rtl_currency.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_math.h")
#include "platform/rtl/Rtl_math.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_collate.h")
#include "platform/rtl/Rtl_collate.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_strutils.h")
#include "platform/rtl/Rtl_strutils.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_files.h")
#include "platform/rtl/Rtl_files.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_datetime.h")
#include "platform/rtl/Rtl_datetime.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_dynarray.h")
#include "platform/rtl/Rtl_dynarray.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_classes.h")
#include "platform/rtl/Rtl_classes.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_typinfo.h")
#include "platform/rtl/Rtl_typinfo.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_strings.h")
#include "platform/rtl/Rtl_strings.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_encoding.h")
#include "platform/rtl/Rtl_encoding.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_streams.h")
#include "platform/rtl/Rtl_streams.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_stringbuilder.h")
#include "platform/rtl/Rtl_stringbuilder.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_variant.h")
#include "platform/rtl/Rtl_variant.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_inifiles.h")
#include "platform/rtl/Rtl_inifiles.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_memory.h")
#include "platform/rtl/Rtl_memory.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_resstr.h")
#include "platform/rtl/Rtl_resstr.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_types.h")
#include "platform/win/Win_types.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_profile.h")
#include "platform/win/Win_profile.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_messagebox.h")
#include "platform/win/Win_messagebox.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/vcl/Vcl_application.h")
#include "platform/vcl/Vcl_application.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_errors.h")
#include "platform/win/Win_errors.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_files.h")
#include "platform/win/Win_files.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_handles.h")
#include "platform/win/Win_handles.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_portmap.h")
#include "platform/win/Win_portmap.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_comm.h")
#include "platform/win/Win_comm.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/vcl/Vcl_uidriver.h")
#include "platform/vcl/Vcl_uidriver.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/vcl/Vcl_dialogs.h")
#include "platform/vcl/Vcl_dialogs.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/rtl/Rtl_thread.h")
#include "platform/rtl/Rtl_thread.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_time.h")
#include "platform/win/Win_time.h"
#endif
#include "platform/win/Win_timers.h"
#include "platform/win/Win_gdi.h"
#if QX_PLATFORM_OPTIONAL("platform/win/Win_sysinfo.h")
#include "platform/win/Win_sysinfo.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_module.h")
#include "platform/win/Win_module.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_resources.h")
#include "platform/win/Win_resources.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_process.h")
#include "platform/win/Win_process.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_toolhelp.h")
#include "platform/win/Win_toolhelp.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_psapi.h")
#include "platform/win/Win_psapi.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_mapi.h")
#include "platform/win/Win_mapi.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/win/Win_registry.h")
#include "platform/win/Win_registry.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/textrepo/TextRepo.h")
#include "platform/textrepo/TextRepo.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/vcl/Vcl_forms.h")
#include "platform/rtl/Rtl_geometry.h"
#include "platform/vcl/Vcl_comctrls.h"
#include "platform/vcl/Vcl_animate.h"
#include "platform/vcl/Vcl_richedit.h"
#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_extimage.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_graphics.h"
#include "platform/vcl/Vcl_grids.h"
#include "platform/vcl/Vcl_imaging.h"
#include "platform/vcl/Vcl_imglist.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_messages.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/data/Data_db.h"
#endif
#if QX_PLATFORM_OPTIONAL("platform/vcl/Vcl_buttons.h")
#include "platform/vcl/Vcl_buttons.h"
#endif

namespace System::Math {}
namespace System::Typinfo {}
namespace System::Ioutils {}
namespace System::Strutils {}
namespace Vcl::Forms {}
namespace Vcl::Dialogs {}
namespace System::Types {}
namespace System::Uitypes {}
namespace Winapi::Messages {}
namespace Vcl::Graphics {}
namespace Vcl::Imglist {}
namespace Vcl::Controls {}
namespace Vcl::Stdctrls {}
namespace Vcl::Extctrls {}
namespace Vcl::Grids {}
namespace Vcl::Menus {}
namespace Vcl::Comctrls {}
namespace Vcl::Dbctrls {}
namespace Vcl::Buttons {}
namespace Data::Db {}

using namespace System;
using namespace System::Sysutils;
using namespace System::Classes;
using namespace System::Typinfo;
using namespace System::Inifiles;
using namespace System::Math;
using namespace System::Ioutils;
using namespace System::Strutils;
using namespace Vcl::Forms;
using namespace Vcl::Dialogs;
using namespace System::Types;
using namespace System::Uitypes;
using namespace Winapi::Messages;
using namespace Vcl::Graphics;
using namespace Vcl::Imglist;
using namespace Vcl::Controls;
using namespace Vcl::Stdctrls;
using namespace Vcl::Extctrls;
using namespace Vcl::Grids;
using namespace Vcl::Menus;
using namespace Vcl::Comctrls;
using namespace Vcl::Dbctrls;
using namespace Vcl::Buttons;
using namespace Data::Db;
