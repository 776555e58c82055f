// Stand-in for the translations loader until it lands: no translations. Weak, so the real
// loader replaces it.
#include "tester/xml/Qm_xmlimport.h"

namespace QUORV_M {

__attribute__((weak)) CTranslationMap LoadTesterTranslations(TDLG_PROGRESSBAR*) { return {}; }

}  // namespace QUORV_M
