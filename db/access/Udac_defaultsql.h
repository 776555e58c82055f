// Statements run on the library's default connection, for code that names no connection.
#pragma once

#include "platform/data/Data_uni.h"

namespace UDAC {

// The default connection of statements constructed without one (null until a caller sets it).
class ADSQL {
 public:
  static Uni::TUniConnection* DefaultConnection;
};

// Runs one statement (the text as it is, no parameters) on ADSQL::DefaultConnection; raises
// EDatabaseError when none is set, and passes the database's errors through.
void ExecuteDefaultSQL(const System::UnicodeString& sql);

}  // namespace UDAC
