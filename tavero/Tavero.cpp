/*
 * Runs one add-in in the host from the command line, with message boxes, modal forms and document
 * launches answered by a script where no person does it. RunTavero first collects options and an
 * ordered list of actions, then parses the whole script, then starts Qt and the host and carries
 * the actions out one by one. The script's form lines wait in CFormScript, its answers and texts
 * in CTaveroUiDriver, and both must live as long as the host runs. Results go to standard output,
 * errors and the call trace to standard error.
 */
#include "tavero/Tavero.h"

#include <unistd.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "host/Aw_modules.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_checklst.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_graphics.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "platform/win/Win_shellexec.h"
#include "tavero/Host.h"
#include "tavero/Host_database.h"
#include "tavero/Host_menus.h"
#include "tavero/Host_modules.h"
#include "tavero/Tavero_load.h"
#include "tavero/Tavero_progress.h"
#include "tavero/Tavero_script.h"
#include "tavero/Tavero_texts.h"

namespace Tavero {

namespace {

using System::UnicodeString;
using Vcl::Menus::TMenuItem;

// The std::string is built before the temporary UTF8String dies, so the result owns its bytes.
std::string Utf8(const UnicodeString& text) { return System::UTF8String(text).c_str(); }

// Searches the host's handles for the menu twin that wraps this very item, compared by pointer.
// Items without a twin give -1, which AppendItems takes as "no command to show"; 0 counts as a
// command and is printed.
int CommandOf(TMenuItem* item) {
  CHost& host = CHost::Current();
  for (int32_t handle : host.Handles())
    if (auto* twin = dynamic_cast<CMenuItemTwin*>(&host.Object(handle)); twin && twin->Item == item) return twin->Command;
  return -1;
}

// Writes one line per item and then its sub-items one level deeper, two blanks per level. A
// disabled item with command 12 at depth 1 comes out as "  Caption [12] (disabled)", with the
// bitmap's mark after that if it has a picture.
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

// One step of the run, kept in command-line order. The value stays empty for "menu" and "unload",
// which take no argument.
struct Action {
  std::string kind;
  std::string value;
};

// Lets the scripted driver do the work first and then reports the outcome, so the printed answer
// is the one the add-in gets. The progress display is optional, and each override tests for it.
class CTaveroUiDriver : public Vcl::ScriptedUiDriver {
 public:
  int MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags) override {
    int answer = ScriptedUiDriver::MessageBox(text, caption, flags);
    std::cout << "box: " << Utf8(caption) << " | " << Utf8(text) << " -> " << answer << std::endl;
    if (progress) progress->Break();
    return answer;
  }
  void FormModalEnded(Vcl::Forms::TCustomForm* form, int result) override {
    ScriptedUiDriver::FormModalEnded(form, result);
    // Forms that BoxOf recognizes get no "form:" line and no progress break here.
    if (BoxOf(form)) return;
    std::cout << "form: " << Utf8(form->ClassName()) << " | " << Utf8(form->Caption()) << " -> " << result << std::endl;
    if (progress) progress->Break();
  }
  // Progress forms on the terminal (--progress-tty).
  void ProcessMessages() override {
    ScriptedUiDriver::ProcessMessages();
    if (progress) progress->Update();
  }
  void FormShown(Vcl::Forms::TCustomForm* form) override {
    ScriptedUiDriver::FormShown(form);
    if (progress) progress->Update();
  }

  std::unique_ptr<CTerminalProgress> progress;
};

// Scripted runs open no documents: the launch is printed instead.
bool PrintLaunch(const std::vector<std::u16string>& argv, const std::u16string&) {
  std::cout << "shell:";
  for (const std::u16string& arg : argv) std::cout << " " << Utf8(UnicodeString(arg.c_str()));
  std::cout << "\n";
  return true;
}

int Usage() {
  std::cerr << "usage: tavero --addin SO [--db FILE | --firebird FILE | --firebird HOST/PORT:FILE] [--title T] [--version-text V] [--user NO] [--rights FILE]\n"
               "              [--ui-script FILE] [--progress-tty] [--trace] [--test NAME] [--menu] [--click CMD]\n"
               "              [--request TEXT] [--import3 KIND] [--unload] [--employee NO;FIRST;LAST] [--load FILE]\n"
               "              [--language de|en] ...\n"
               "  --firebird: a Firebird database, embedded (a file) or on a server (the password from ISC_PASSWORD)\n"
               "  --language: the language of the host's own texts (en by default)\n"
               "  --load FILE: host records from JSON {\"none\": TEXT, \"records\": [{\"table\": T, \"key\": K, COLUMN: VALUE\n"
               "              or {\"ref\": K}, \"none\": true}, ...]} in one transaction (see tavero/Tavero_load.h)\n";
  return 64;
}

// --- Scripted forms: "form KEY ACTION; ACTION ..." answers the next showing of a modal form
// whose class, Name or caption is KEY; the lines of one key are used in their order, and a
// showing with none left is closed with mrCancel. The actions are those of Tavero_script.h.
class CFormScript {
 public:
  // The handler for a key is registered once, so the look-up has to come before queues_[key]
  // creates the entry. Before Attach there is no driver yet, and Attach then registers the keys
  // gathered so far.
  void Add(const std::string& key, const std::vector<FormAction>& actions) {
    if (queues_.find(key) == queues_.end() && driver_) Register(key);
    queues_[key].push_back(actions);
  }
  // The handlers registered here hold a pointer to this object, so it must stay alive and in place
  // while the driver can still show a modal form.
  void Attach(Vcl::ScriptedUiDriver& driver) {
    driver_ = &driver;
    for (const auto& entry : queues_) Register(entry.first);
  }

 private:
  void Register(const std::string& key) {
    // Each showing uses up one queued line. With two lines for a key, the first and second
    // showings get them in order and the third is cancelled.
    driver_->OnModal(System::UTF8String(key.c_str()), [this, key](Vcl::Forms::TCustomForm* form) {
      std::deque<std::vector<FormAction>>& queue = queues_[key];
      if (queue.empty()) {
        Vcl::UiDriver::CloseModal(form, Vcl::Controls::mrCancel);
        return;
      }
      // The actions are copied and taken off the queue before any of them runs. A click may open
      // another form with the same key, which enters this handler again and changes the same
      // queue; a reference to its front would then dangle.
      const std::vector<FormAction> actions = queue.front();
      queue.pop_front();
      for (const FormAction& action : actions) Act(form, action);
    });
  }
  static UnicodeString Wide(const std::string& text) { return System::UTF8String(text.c_str()); }
  // Carries out one action. "close" needs no control and is dealt with first; the other verbs work
  // on the control found by the action's path.
  static void Act(Vcl::Forms::TCustomForm* form, const FormAction& action) {
    if (action.verb == "close") {
      Vcl::UiDriver::CloseModal(form, action.numbers.at(0));
      return;
    }
    Vcl::Controls::TControl* control = Vcl::UiDriver::Find(form, Wide(action.path));
    // Null for controls that are not check lists, and that decides how "check" is read. On a list
    // it ticks the entries named by number; on another control it must come without numbers and
    // sets the control itself. "check" with numbers on such a control ends in the exception below.
    auto* list = dynamic_cast<Vcl::Checklst::TCustomCheckListBox*>(control);
    if (action.verb == "click") {
      Vcl::UiDriver::Click(control);
    } else if (action.verb == "check" && list) {
      for (int index : action.numbers) Tick(list, index);
    } else if (action.verb == "check" && action.numbers.empty()) {
      Vcl::UiDriver::Check(control, true);
    } else if (action.verb == "checkall" && list) {
      // Disabled entries are passed over, as a user could not tick them either.
      for (int i = 0; i < list->Items()->Count(); ++i)
        if (list->ItemEnabled(i)) Tick(list, i);
    } else if (action.verb == "print" && list) {
      for (int i = 0; i < list->Items()->Count(); ++i)
        std::cout << "item: [" << (list->Checked(i) ? "x" : " ") << "] " << Utf8(list->Items()->Strings(i))
                  << (list->ItemEnabled(i) ? "" : " | disabled") << "\n";
    } else if (auto* memo = dynamic_cast<Vcl::Stdctrls::TCustomMemo*>(control); action.verb == "print" && memo) {
      for (int i = 0; i < memo->Lines()->Count(); ++i) std::cout << "line: " << Utf8(memo->Lines()->Strings(i)) << "\n";
    } else if (action.verb == "cell") {
      Vcl::UiDriver::SetCellText(control, action.numbers.at(0), action.numbers.at(1), Wide(action.text));
    } else if (action.verb == "pick") {
      Vcl::UiDriver::PickInCell(control, action.numbers.at(0), action.numbers.at(1), Wide(action.text));
    } else {
      throw System::Sysutils::Exception(UnicodeString(u"the UI script cannot ") + Wide(WriteFormAction(action)));
    }
  }
  // As a user ticks an entry: made current by the arrow keys, then the space key.
  static void Tick(Vcl::Checklst::TCustomCheckListBox* list, int index) {
    // The space key toggles an entry, so pressing it on a ticked one would clear it. This makes
    // "check" and "checkall" repeatable with the same result.
    if (list->Checked(index)) return;
    Vcl::UiDriver::Select(list, index);
    Vcl::UiDriver::PressKey(list, VK_SPACE);
  }

  Vcl::ScriptedUiDriver* driver_ = nullptr;
  // A key stays in the map when its queue runs empty. That keeps Add from registering it twice and
  // lets the handler tell that no line is left.
  std::map<std::string, std::deque<std::vector<FormAction>>> queues_;
};

// Form lines are queued by key, while texts and answers go to the driver in script order, so only
// the order among lines of the same sort or key matters here.
void LoadScript(const std::vector<ScriptLine>& lines, CTaveroUiDriver& driver, CFormScript& forms) {
  for (const ScriptLine& line : lines) {
    switch (line.kind) {
      case ScriptLine::Form: forms.Add(line.text, line.actions); break;
      case ScriptLine::Text: driver.PushText(line.number, System::UTF8String(line.text.c_str())); break;
      case ScriptLine::Answer: driver.Push(line.number); break;
    }
  }
}

// "NO;FIRST;LAST": an employee in the host database (made when it is new), unless one has that number.
void AddEmployee(const std::string& fieldsText) {
  std::vector<std::string> parts;
  std::istringstream fields(fieldsText);
  // An empty field in the middle counts but nothing after a final semicolon does: "7;;Lee" gives
  // three parts with an empty first name, "7;Ann;" gives only two and is refused.
  for (std::string part; std::getline(fields, part, ';');) parts.push_back(part);
  if (parts.size() != 3 || parts[0].empty())
    throw System::Sysutils::Exception(u"--employee wants NO;FIRST;LAST");
  constexpr int kEmployeeClass = 130;
  RecordStore& store = CurrentDatabase().Store();
  const StoreClass& employee = store.RecordClass(kEmployeeClass);
  const int no = employee.FieldNo("F_NO");
  const System::Variant number(UnicodeString(System::UTF8String(parts[0].c_str())));
  // The number alone decides. An employee already stored under it is left unchanged, whatever
  // names were passed, and the line printed below repeats the arguments in both cases.
  if (!store.Find(kEmployeeClass, {number}, {no})) {
    std::unique_ptr<StoreRecord> record = store.Create(kEmployeeClass);
    record->Set(no, number);
    record->Set(employee.FieldNo("F_FIRST_NAME"), System::Variant(UnicodeString(System::UTF8String(parts[1].c_str()))));
    record->Set(employee.FieldNo("F_LAST_NAME"), System::Variant(UnicodeString(System::UTF8String(parts[2].c_str()))));
    store.Save(*record);
  }
  std::cout << "employee: " << parts[0] << " " << parts[1] << " " << parts[2] << std::endl;
}

}  // namespace

// Turns a picture into a short text that can be compared in printed output: the size, then a hash
// that depends on the pixel bytes and their order. An image without pixels keeps the start value
// and ends in 811c9dc5.
std::string BitmapMark(const Vcl::Graphics::TBitmap& bitmap) {
  // FNV-1a over the pixels, row by row.
  const QImage& image = bitmap.Image();
  uint32_t hash = 2166136261u;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    // Four bytes are read per pixel, so the image must be in a 32-bit format. The multiplication
    // wraps modulo 2^32, which is well defined for uint32_t and part of the hash.
    for (int i = 0; i < image.width() * 4; ++i) hash = (hash ^ row[i]) * 16777619u;
  }
  // The longest text has 41 characters, with two 11-character numbers and 8 hex digits, so 64
  // leaves room for the terminator.
  char text[64];
  std::snprintf(text, sizeof text, "<bitmap %dx%d %08x>", bitmap.Width(), bitmap.Height(), hash);
  return text;
}

// Each host menu gives a line with its key and caption; its items start at depth 1 and are
// therefore indented below it.
std::string MenuText() {
  CHost& host = CHost::Current();
  std::ostringstream out;
  for (const auto& menu : host.HostMenus()) {
    out << menu.first << " " << Utf8(menu.second->Caption()) << "\n";
    AppendItems(out, menu.second, 1);
  }
  return out.str();
}

// Returns 0 after a complete run, 1 when the host or an action raised an Exception, and other
// codes when the arguments or the script stop it before Qt starts.
int RunTavero(int argc, char** argv) {
  HostOptions options;
  std::string addIn, script, language = "en";
  bool trace = false, progressTty = false;
  std::vector<Action> actions;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option. It fails only when no argument is left; a value that begins with dashes is
    // taken as it stands.
    auto value = [&](std::string& target) {
      if (i + 1 >= argc) return false;
      target = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--addin") {
      if (!value(addIn)) return Usage();
    } else if (arg == "--db") {
      // --db and --firebird fill the same field, so the last one given decides both the file and
      // the kind of database.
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
    } else if (arg == "--language") {
      if (!value(language) || !IsHostTextLanguage(language)) return Usage();
    } else if (arg == "--trace") {
      trace = true;
    } else if (arg == "--progress-tty") {
      progressTty = true;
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
      // This is an option and not an action: it reaches the host when that is made, wherever it
      // stands among the actions.
      options.TestName = System::UTF8String(text.c_str());
    } else if (arg == "--import3") {
      if (!value(text)) return Usage();
      actions.push_back({"import3", text});
    } else if (arg == "--unload") {
      actions.push_back({"unload", ""});
    } else if (arg == "--employee") {
      if (!value(text)) return Usage();
      actions.push_back({"employee", text});
    } else if (arg == "--load") {
      if (!value(text)) return Usage();
      actions.push_back({"load", text});
    } else {
      return Usage();
    }
  }
  if (addIn.empty()) return Usage();
  // The whole script is read first: a line it cannot take stops tavero before anything runs.
  std::vector<ScriptLine> scriptLines;
  if (!script.empty()) {
    std::ifstream in(script, std::ios::binary);
    if (!in) {
      std::cerr << "tavero: cannot read the UI script " << script << "\n";
      return 66;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
      scriptLines = ParseUiScript(text.str(), script);
    } catch (const UiScriptError& e) {
      std::cerr << "tavero: " << e.what() << "\n";
      return 2;
    }
  }

  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // Must happen before the QApplication below is constructed, since Qt chooses its platform plugin
  // then. A platform set by the caller is kept.
  if (!display && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Read after the default was set, so a run without a display sees "offscreen" here. With a
  // display and no script, only an explicit "offscreen" makes the run scripted.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // On a real display without a script the person answers the boxes.
  const bool scripted = !script.empty() || !display || (platform && std::string(platform) == "offscreen");
  // Qt sees just the program name, so it does not interpret tavero's own options. QApplication
  // keeps referring to both variables, which is why they are declared before it and outlive it.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication qt(qtArgc, qtArgv);
  Vcl::Forms::InitApplication();
  // The host's texts, which the add-in asks for by section and key.
  if (!LoadHostTexts(language))
    std::cerr << "tavero: no host texts in " << HostTextFolder() << "/" << language << "\n";
  int status = 0;
  {
    // The inner block ends the scripted driver and the form script before DoneApplication is
    // called. The driver is declared first and so destroyed last, after the objects that point to
    // it.
    auto driver = std::make_unique<CTaveroUiDriver>();
    CFormScript forms;
    LoadScript(scriptLines, *driver, forms);
    forms.Attach(*driver);
    // Without a display the progress forms go to a terminal on stderr (or wherever --progress-tty says).
    if (progressTty || (!display && ::isatty(STDERR_FILENO)))
      driver->progress = std::make_unique<CTerminalProgress>(stderr, ::isatty(STDERR_FILENO) != 0);
    // Without scripting the current driver is simply set again, and the one made above stays out
    // of use.
    Vcl::ScopedUiDriver scoped(scripted ? driver.get() : Vcl::CurrentUiDriver());
    Win::ShellLauncher launcher;
    if (scripted) launcher = Win::SetShellLauncher(&PrintLaunch);
    try {
      // The host is local to the try block, so it is already destroyed when the handler prints the
      // error or the trace is written.
      CHost host(options);
      // The order is fixed: the hand-shake needs the loaded add-in, and the add-in object it
      // yields must exist before Init and before any action that passes it on.
      host.Load(addIn);
      host.Handshake();
      if (!host.AddIn()) throw System::Sysutils::Exception(u"the add-in did not complete the hand-shake");
      host.Init();
      host.AfterInit();
      for (const Action& action : actions) {
        // Only "menu" may follow an unload, which shows the menus that are left: "--unload --menu"
        // works, while "--unload --click 5" ends with status 1.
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
          // Handles what the click left in the message queue before the next action starts.
          Vcl::Forms::Application->ProcessMessages();
        } else if (action.kind == "request") {
          UnicodeString request = System::UTF8String(action.value.c_str());
          auto entry = host.RequiredEntry<"AAddIn", "OnReceiveFrom">();
          // The add-in gets the address of the local string, which lives until this branch ends.
          const int32_t answer = entry(host.AddIn(), 0, &request, 0);
          std::cout << "request: " << answer << "\n";
        } else if (action.kind == "employee") {
          AddEmployee(action.value);
        } else if (action.kind == "load") {
          const int count = LoadRecords(CurrentDatabase().Store(), action.value);
          std::cout << "load: " << count << " records from " << action.value << std::endl;
        } else if (action.kind == "import3") {
          // The installation-tester module the add-in made at "Init".
          void* module = nullptr;
          // The search does not stop at a hit, so the last tester twin with an add-in object is
          // used; twins without one are passed over.
          for (int32_t handle : host.Handles())
            if (auto* twin = dynamic_cast<CPwrInstTesterTwin*>(&host.Object(handle)); twin && twin->AddInObject)
              module = twin->AddInObject;
          if (!module) throw System::Sysutils::Exception(u"the add-in has no installation-tester module");
          auto entry = host.RequiredEntry<"AM_InstallationTester", "Import3">();
          const int32_t answer = entry(module, std::atoi(action.value.c_str()));
          Vcl::Forms::Application->ProcessMessages();
          std::cout << "import3: " << answer << "\n";
        }
      }
      // Skipped when an "unload" action has already done it. An exception from an action also
      // jumps past this, and the host then goes through its destructor alone.
      if (host.Loaded()) {
        host.BeforeDelete();
        host.Unload(false);  // the process ends
      }
    } catch (System::Sysutils::Exception& e) {
      std::cerr << "tavero: " << Utf8(e.Message) << "\n";
      // The remaining actions are dropped, but the work of those before the failure is not undone
      // here.
      status = 1;
    }
    // Stands after the handler, so the calls are listed for a failed run too.
    if (trace)
      for (const std::string& call : CHostFunctions::Instance().Calls()) std::cerr << "trace: " << call << "\n";
    if (scripted) Win::SetShellLauncher(launcher);
  }
  Vcl::Forms::DoneApplication();
  TVR_IDS::Unload();
  return status;
}

}  // namespace Tavero
