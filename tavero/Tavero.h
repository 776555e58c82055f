// The tavero program: loads an add-in into the stand-in host and runs actions on it.
//   tavero --addin SO [--db FILE | --firebird FILE] [--title T] [--version-text V] [--user NO] [--rights FILE]
//          [--ui-script FILE] [--progress-tty] [--trace] [--test NAME] [--menu] [--click CMD] [--request TEXT]
//          [--import3 KIND] [--unload] [--employee NO;FIRST;LAST] [--load FILE] ...
// Actions run in the order given, between "Init"/"AfterInit" and "BeforeDelete". --menu prints
// the host's menus, --click runs the command of a linked menu item, --request hands a text
// to the add-in's OnReceiveFrom, --import3 runs Import3 with the kind on the add-in's
// installation-tester module ("import3: <answer>"; its calls go to the host's current test,
// named by --test, "Test 1" by default), --unload runs "BeforeDelete" and unloads the add-in there
// (later actions can only print the menus), --employee adds an employee to the host database
// (made when it is new) unless one has that number, --load makes the host records of a JSON file
// (see Tavero_load.h). Boxes the add-in shows are printed
// ("box: caption | text -> answer") and answered from the UI script (without a display or with
// a script; on a display the person answers them): one answer per line, a number (button or
// modal result) or "text <result> <text>" for an input query. Other modal forms are printed
// when they close ("form: class | caption -> result"); a script line "form <key> <actions>"
// answers the next showing of the form of that class, Name or caption (click, check,
// checkall, print, close, cell, pick; see Tavero_script.h), a form without a line closes with mrCancel.
// The script is read whole before anything runs: a line it cannot take ends tavero with status 2.
// Scripted runs start no programs: a
// document the add-in opens is printed ("shell: xdg-open <file>"). Scripted runs draw the
// progress forms on stderr when it is a terminal and no display is present, or always with
// --progress-tty (see Tavero_progress.h).
#pragma once

#include <string>

namespace Vcl::Graphics {
class TBitmap;
}

namespace Tavero {

int RunTavero(int argc, char** argv);

// The menus of the host as text: "<number> <caption>", sub-items indented by two spaces
// per level with their command in brackets when linked, " (disabled)" and the mark of their
// bitmap when they have one.
std::string MenuText();
// "<bitmap WxH hash>": the size and a hash of the pixels.
std::string BitmapMark(const Vcl::Graphics::TBitmap& bitmap);

}  // namespace Tavero
