/*
 * Runs one add-in from the command line and prints what it does. RunTavero first turns the
 * arguments into host options and a queue of actions, then starts Qt, loads the add-in, completes
 * the hand-shake and plays the queue in the order given. In scripted runs a UI driver answers the
 * boxes and shell launches are printed, so a run needs no person. Menus and bitmaps are reduced to
 * text, which lets two runs be compared.
 */
#include "platform/host/Tavero.h"

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/Host_menus.h"
#include "platform/host/Host_modules.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_graphics.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_shellexec.h"

namespace Tavero {

namespace {

using System::UnicodeString;
using Vcl::Menus::TMenuItem;

std::string Utf8(const UnicodeString& text) { return System::UTF8String(text).c_str(); }

// Menu items do not carry the command here, so this searches the host's handles for the twin that
// wraps the item. The result is -1 when there is none.
int CommandOf(TMenuItem* item) {
  CHost& host = CHost::Current();
  for (int32_t handle : host.Handles())
    if (auto* twin = dynamic_cast<CMenuItemTwin*>(&host.Object(handle)); twin && twin->Item == item) return twin->Command;
  return -1;
}

// Writes one line per item and recurses, indenting two spaces per depth. A disabled item Foo with
// command 12 at depth 1 gives "  Foo [12] (disabled)". Command 0 counts as a command; only a
// negative one is left out.
void AppendItems(std::ostringstream& out, TMenuItem* item, int depth) {
  for (int i = 0; i < item->Count(); ++i) {
    TMenuItem* sub = item->Items(i);
    out << std::string(size_t(depth) * 2, ' ') << Utf8(sub->Caption());
    int command = CommandOf(sub);
    if (command >= 0) out << " [" << command << "]";
    if (!sub->Enabled()) out << " (disabled)";
    if (sub->Bitmap()->Width() > 0) out << " " << BitmapMark(*sub->Bitmap());
    out << "\n";
    AppendItems(out, sub, depth + 1);
  }
}

struct Action {
  std::string kind;
  std::string value;
};

// Each override calls the base driver first, because the printed line includes its answer or
// follows its handling. Forms that BoxOf recognises get no form line.
class CTaveroUiDriver : public Vcl::ScriptedUiDriver {
 public:
  int MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags) override {
    int answer = ScriptedUiDriver::MessageBox(text, caption, flags);
    std::cout << "box: " << Utf8(caption) << " | " << Utf8(text) << " -> " << answer << "\n";
    return answer;
  }
  void FormModalEnded(Vcl::Forms::TCustomForm* form, int result) override {
    ScriptedUiDriver::FormModalEnded(form, result);
    if (BoxOf(form)) return;
    std::cout << "form: " << Utf8(form->ClassName()) << " | " << Utf8(form->Caption()) << " -> " << result << "\n";
  }
};

// Scripted runs open no documents: the launch is printed instead.
bool PrintLaunch(const std::vector<std::u16string>& argv, const std::u16string&) {
  std::cout << "shell:";
  for (const std::u16string& arg : argv) std::cout << " " << Utf8(UnicodeString(arg.c_str()));
  std::cout << "\n";
  return true;
}

// RunTavero returns this 64 as its status, distinct from 66 for an unreadable script and 1 for an
// exception.
int Usage() {
  std::cerr << "usage: tavero --addin SO [--db FILE | --firebird FILE] [--title T] [--version-text V] [--user NO] [--rights FILE]\n"
               "              [--ui-script FILE] [--trace] [--test NAME] [--menu] [--click CMD] [--request TEXT]\n"
               "              [--import3 KIND] [--unload] ...\n";
  return 64;
}

// Queues the answers in file order, skipping empty lines and those starting with #. The line "text
// 1 abc" pushes result 1 with "abc": just one separating space is removed, so further leading
// spaces belong to the text. Other lines push their first word as a number. False means the file
// could not be opened.
bool LoadScript(const std::string& fileName, CTaveroUiDriver& driver) {
  std::ifstream in(fileName);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "text") {
      int result = 0;
      words >> result;
      std::string rest;
      std::getline(words, rest);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      driver.PushText(result, System::UTF8String(rest.c_str()));
    } else {
      driver.Push(std::atoi(first.c_str()));
    }
  }
  return true;
}

}  // namespace

// Reads four bytes per pixel, so the image must be in a 32-bit format; scan-line padding stays out
// of the hash. The unsigned product wraps at 32 bits, as FNV requires. With no pixels the start
// value remains, giving 811c9dc5.
std::string BitmapMark(const Vcl::Graphics::TBitmap& bitmap) {
  // FNV-1a over the pixels, row by row.
  const QImage& image = bitmap.Image();
  uint32_t hash = 2166136261u;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int i = 0; i < image.width() * 4; ++i) hash = (hash ^ row[i]) * 16777619u;
  }
  char text[64];
  std::snprintf(text, sizeof text, "<bitmap %dx%d %08x>", bitmap.Width(), bitmap.Height(), hash);
  return text;
}

std::string MenuText() {
  CHost& host = CHost::Current();
  std::ostringstream out;
  for (const auto& menu : host.HostMenus()) {
    out << menu.first << " " << Utf8(menu.second->Caption()) << "\n";
    AppendItems(out, menu.second, 1);
  }
  return out.str();
}

int RunTavero(int argc, char** argv) {
  HostOptions options;
  std::string addIn, script;
  bool trace = false;
  std::vector<Action> actions;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and advances i, so the loop does not see it again. It is taken even
    // if it looks like an option: "--title --menu" sets the title to "--menu".
    auto value = [&](std::string& target) {
      if (i + 1 >= argc) return false;
      target = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--addin") {
      if (!value(addIn)) return Usage();
    } else if (arg == "--db") {
      // Both database options fill the same field, so the last one given wins.
      if (!value(options.DatabaseFile)) return Usage();
      options.Firebird = false;
    } else if (arg == "--firebird") {
      if (!value(options.DatabaseFile)) return Usage();
      options.Firebird = true;
    } else if (arg == "--title") {
      if (!value(text)) return Usage();
      options.Title = System::UTF8String(text.c_str());
    } else if (arg == "--version-text") {
      if (!value(text)) return Usage();
      options.VersionText = System::UTF8String(text.c_str());
    } else if (arg == "--user") {
      if (!value(text)) return Usage();
      options.EmployeeNo = System::UTF8String(text.c_str());
    } else if (arg == "--rights") {
      if (!value(options.RightsFile)) return Usage();
    } else if (arg == "--log-folder") {
      if (!value(options.LogFolder)) return Usage();
    } else if (arg == "--ui-script") {
      if (!value(script)) return Usage();
    } else if (arg == "--trace") {
      trace = true;
    } else if (arg == "--menu") {
      actions.push_back({"menu", ""});
    } else if (arg == "--click") {
      if (!value(text)) return Usage();
      actions.push_back({"click", text});
    } else if (arg == "--request") {
      if (!value(text)) return Usage();
      actions.push_back({"request", text});
    } else if (arg == "--test") {
      if (!value(text)) return Usage();
      options.TestName = System::UTF8String(text.c_str());
    } else if (arg == "--import3") {
      if (!value(text)) return Usage();
      actions.push_back({"import3", text});
    } else if (arg == "--unload") {
      actions.push_back({"unload", ""});
    } else {
      return Usage();
    }
  }
  if (addIn.empty()) return Usage();

  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // Has to happen before QApplication is constructed, since Qt picks its platform plugin there. A
  // value already set is kept.
  if (!display && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // On a real display without a script the person answers the boxes.
  const bool scripted = !script.empty() || !display || (platform && std::string(platform) == "offscreen");
  int qtArgc = 1;
  // Qt sees only the program name and so parses none of the host's options. QApplication keeps
  // using both variables, which is why they are declared before it.
  char* qtArgv[] = {argv[0], nullptr};
  QApplication qt(qtArgc, qtArgv);
  Vcl::Forms::InitApplication();
  int status = 0;
  {
    auto driver = std::make_unique<CTaveroUiDriver>();
    if (!script.empty() && !LoadScript(script, *driver)) {
      std::cerr << "tavero: cannot read the UI script " << script << "\n";
      return 66;
    }
    // Without scripting, the current driver is simply set again. The driver is declared before the
    // scope object, so it is destroyed after it.
    Vcl::ScopedUiDriver scoped(scripted ? driver.get() : Vcl::CurrentUiDriver());
    Win::ShellLauncher launcher;
    if (scripted) launcher = Win::SetShellLauncher(&PrintLaunch);
    try {
      // The host lives inside the try block, so it is gone before the trace is printed, and calls
      // logged during its destruction appear there too.
      CHost host(options);
      host.Load(addIn);
      host.Handshake();
      if (!host.AddIn()) throw System::Sysutils::Exception(u"the add-in did not complete the hand-shake");
      host.Init();
      host.AfterInit();
      for (const Action& action : actions) {
        // Only "menu" works after an unload, as it needs just the host's own menus. "--unload
        // --click 5" ends here with status 1.
        if (action.kind != "menu" && !host.Loaded())
          throw System::Sysutils::Exception(u"the add-in is unloaded already");
        if (action.kind == "unload") {
          host.BeforeDelete();
          host.Unload();
        } else if (action.kind == "menu") {
          std::cout << MenuText();
        } else if (action.kind == "click") {
          TMenuItem* item = FindMenuItemByCommand(std::atoi(action.value.c_str()));
          if (!item) throw System::Sysutils::Exception(UnicodeString(u"no menu item has command ") +
                                                        System::UTF8String(action.value.c_str()));
          item->Click();
          // Handles messages the click has queued before the next action starts.
          Vcl::Forms::Application->ProcessMessages();
        } else if (action.kind == "request") {
          UnicodeString request = System::UTF8String(action.value.c_str());
          auto entry = host.RequiredEntry<AW::AddInEntry::ReceiveFrom>("AAddIn", "OnReceiveFrom");
          const int32_t answer = entry(host.AddIn(), 0, &request, 0);
          std::cout << "request: " << answer << "\n";
        } else if (action.kind == "import3") {
          // The installation-tester module the add-in made at "Init".
          void* module = nullptr;
          // There is no break, so the last twin with an add-in object is used.
          for (int32_t handle : host.Handles())
            if (auto* twin = dynamic_cast<CPwrInstTesterTwin*>(&host.Object(handle)); twin && twin->AddInObject)
              module = twin->AddInObject;
          if (!module) throw System::Sysutils::Exception(u"the add-in has no installation-tester module");
          auto entry = host.RequiredEntry<int32_t (*)(void*, int32_t)>("AM_InstallationTester", "Import3");
          const int32_t answer = entry(module, std::atoi(action.value.c_str()));
          Vcl::Forms::Application->ProcessMessages();
          std::cout << "import3: " << answer << "\n";
        }
      }
      // Skipped if an unload action has already run the same two calls.
      if (host.Loaded()) {
        host.BeforeDelete();
        host.Unload();
      }
    } catch (System::Sysutils::Exception& e) {
      std::cerr << "tavero: " << Utf8(e.Message) << "\n";
      status = 1;
    }
    // Runs after the catch as well, so a failed run still shows its calls.
    if (trace)
      for (const std::string& call : CHostFunctions::Instance().Calls()) std::cerr << "trace: " << call << "\n";
    if (scripted) Win::SetShellLauncher(launcher);
  }
  Vcl::Forms::DoneApplication();
  return status;
}

}  // namespace Tavero
