#include "export/Quorv_m_export.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/Platform.h"

namespace {

TEST(Export, EachExecuteSaysItIsNotPartOfThisBuild) {
  const std::pair<const char16_t*, std::function<void()>> cases[] = {
      {u"CExport is not part of this build", [] { QUORV_M::CExport().Execute(); }},
      {u"CExport_TesterNames is not part of this build", [] { QUORV_M::CExport_TesterNames().Execute(); }},
      {u"CMExport is not part of this build", [] { QUORV_M::CMExport().Execute(); }},
  };
  for (const auto& [message, run] : cases) {
    try {
      run();
      ADD_FAILURE() << "no exception";
    } catch (System::Sysutils::Exception& e) {
      EXPECT_EQ(e.Message, message);
    }
  }
}

}  // namespace
