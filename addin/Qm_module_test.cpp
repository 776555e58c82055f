// The add-in module as the build makes it: its version record and its text files beside it.
#include <gmock/gmock.h>

#include <filesystem>

#include "system/Btl_versioninfo.h"

namespace {

using ::testing::StartsWith;

// The temporary UTF-8 string lives until the return value has been built from it, so the pointer
// from c_str stays valid long enough.
std::string Text(const System::UnicodeString& s) { return System::UTF8String(s).c_str(); }

TEST(AddInModule, CarriesItsVersionRecordAndTextFiles) {
  BTL::CVersionInfo info;
  // Stops the test if the record cannot be read, as the comparisons below would say nothing.
  ASSERT_TRUE(BTL::ReadVersionInfo(System::UnicodeString(System::UTF8String(QX_ADDIN_MODULE)), info));
  EXPECT_EQ(Text(info.CompanyName), "VELMARIT");
  EXPECT_EQ(Text(info.ProductName), "[QUORVATIX M] Installation tester;Import and export");
  EXPECT_EQ(Text(info.FileVersion), "1.0.0.0");
  EXPECT_THAT(Text(info.LegalCopyright), StartsWith("Copyright (c) 20"));
  // dd.mm.yyyy
  std::string date = Text(info.FileDate);
  // The exact length is required first, so that positions 2 and 5 are the dots, as in 31.12.2020.
  ASSERT_EQ(date.size(), 10u);
  for (size_t i = 0; i < date.size(); ++i) {
    if (i == 2 || i == 5) EXPECT_EQ(date[i], '.') << date;
    else EXPECT_TRUE(date[i] >= '0' && date[i] <= '9') << date;
  }
  // Derived from the module's own path, so the texts have to lie beside the built module.
  std::filesystem::path folder = std::filesystem::path(QX_ADDIN_MODULE).parent_path() / "Data" / "IDS";
  for (const char* lang : {"de", "en", "en_GB"})
    EXPECT_TRUE(std::filesystem::exists(folder / (std::string("AddIn_QUORVATIX_M_") + lang + ".ids"))) << lang;
}

}  // namespace
