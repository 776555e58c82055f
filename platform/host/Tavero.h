// The tavero program: loads an add-in into the stand-in host and runs actions on it.
//   tavero --addin SO [--db FILE | --firebird FILE] [--title T] [--version-text V] [--user NO] [--rights FILE]
//          [--ui-script FILE] [--trace] [--menu] [--click CMD] [--request TEXT] ...
// Actions run in the order given, between "Init"/"AfterInit" and "BeforeDelete". --menu prints
// the host's menus, --click runs the command of a linked menu item, --request hands a text
// to the add-in's OnReceiveFrom. Boxes the add-in shows are printed ("box: caption | text -> answer")
// and answered from the UI script (without a display or with a script; on a display the
// person answers them): one answer per line, a number (button or modal result)
// or "text <result> <text>" for an input query.
#pragma once

#include <string>

namespace Tavero {

int RunTavero(int argc, char** argv);

// The menus of the host as text: "<number> <caption>", sub-items indented by two spaces
// per level with their command in brackets when linked.
std::string MenuText();

}  // namespace Tavero
