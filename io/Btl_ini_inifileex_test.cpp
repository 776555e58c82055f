#include "io/Btl_ini_inifileex.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>

#include "testsupport/TestTemp.h"

using namespace BTL;

TEST(IniFileEx, ReadsAndWritesTheFileWithoutLoad) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("s.ini"), "[Window]\r\nLeft=12\r\nCaption=Main view\r\n");
  {
    CIniFileEx ini(dir.ufile("s.ini"), u"Window");
    EXPECT_EQ(ini.getSection(), u"Window");
    EXPECT_EQ(ini.getFile(), dir.ufile("s.ini"));
    EXPECT_EQ(ini.ReadInt("Left", 0), 12);
    EXPECT_EQ(ini.ReadString("Caption", ""), u"Main view");
    ini.WriteInt("Top", -4);
    ini.WriteBool("Max", true);
    ini.WriteFloat("Zoom", 1.25);
    ini.Save();
  }
  const std::string bytes = QxTest::ReadBytes(dir.file("s.ini"));
  EXPECT_NE(bytes.find("Top=-4\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Max=1\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Zoom=1.25\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Left=12\r\n"), std::string::npos) << bytes;

  CIniFileEx again(dir.ufile("s.ini"));
  EXPECT_EQ(again.getSection(), u"");
  again.setSection(u"Window");
  EXPECT_EQ(again.ReadInt("Top", 0), -4);
  EXPECT_TRUE(again.ReadBool("Max", false));
  EXPECT_DOUBLE_EQ(again.ReadFloat("Zoom", 0), 1.25);
}

TEST(IniFileEx, WritesReachTheFileAtOnce) {
  QxTest::TempDir dir;
  CIniFileEx writer(dir.ufile("now.ini"), u"S");
  EXPECT_FALSE(writer.FileExists());
  writer.WriteString("k", u"v");
  EXPECT_TRUE(writer.FileExists());
  // A second object on the same file sees the value before any Save.
  CIniFileEx reader(dir.ufile("now.ini"), u"S");
  EXPECT_EQ(reader.ReadString("k", ""), u"v");
}

TEST(IniFileEx, DefaultConstructedGetsItsFileLater) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("late.ini"), "[A]\r\nx=1\r\n");
  CIniFileEx ini;
  EXPECT_EQ(ini.getFile(), u"");
  // Before setFile: defaults, nothing there, and writes refused.
  ini.setSection(u"A");
  EXPECT_EQ(ini.ReadInt("x", 5), 5);
  EXPECT_EQ(ini.ReadString("s", "def"), u"def");
  EXPECT_FALSE(ini.ReadBool("b", false));
  EXPECT_FALSE(ini.FileExists());
  EXPECT_FALSE(ini.SectionExists(u"A"));
  EXPECT_THROW(ini.WriteInt("x", 2), System::Inifiles::EIniFileException);
  EXPECT_NO_THROW(ini.Save());

  ini.setFile(dir.ufile("late.ini"));
  ini.setSection(u"A");
  EXPECT_EQ(ini.ReadInt("x", 0), 1);
  EXPECT_EQ(ini.ReadInt("missing", 7), 7);
}

TEST(IniFileEx, MissingFolderReadsDefaultsAndRefusesWrites) {
  QxTest::TempDir dir;
  CIniFileEx ini(dir.ufile("no/such/folder/x.ini"), u"S");
  EXPECT_EQ(ini.ReadString("k", "def"), u"def");
  EXPECT_FALSE(ini.SectionExists(u"S"));
  EXPECT_THROW(ini.WriteString("k", u"v"), System::Inifiles::EIniFileException);
}

TEST(SetIniSection, SwitchesAndRestores) {
  CIniFileEx ini;
  ini.setSection(u"Outer");
  {
    CSetIniSection guard(&ini, u"Inner");
    EXPECT_EQ(ini.getSection(), u"Inner");
    // Code inside the guard switches on its own: the guard still puts Outer back.
    ini.setSection(u"Elsewhere");
  }
  EXPECT_EQ(ini.getSection(), u"Outer");
  {
    CSetIniSection keep(&ini, u"");
    EXPECT_EQ(ini.getSection(), u"Outer");
    ini.setSection(u"Changed");
  }
  EXPECT_EQ(ini.getSection(), u"Outer");
}

TEST(SetIniSection, RestoresWhenTheWorkRaises) {
  QxTest::TempDir dir;
  CIniFileEx ini(dir.ufile("raise.ini"), u"Outer");
  try {
    CSetIniSection guard(&ini, u"Inner");
    ini.WriteString("k", u"inner");
    CSetIniSectionEx nested(&ini, u"Deeper");
    throw std::runtime_error("work failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ini.getSection(), u"Outer");
  EXPECT_EQ(ini.ReadString("k", "none"), u"none");
  EXPECT_TRUE(ini.KeyExists(u"Inner", u"k"));

  // An exception of the store itself, thrown inside the guard.
  try {
    CSetIniSection guard(&ini, u"Write");
    CIniFileEx broken(dir.ufile("missing/x.ini"));
    CSetIniSection other(&broken, u"B");
    broken.WriteString("k", u"v");
    FAIL() << "the write should raise";
  } catch (const System::Inifiles::EIniFileException&) {
  }
  EXPECT_EQ(ini.getSection(), u"Outer");
}

TEST(SetIniSectionEx, NestsWithADot) {
  struct Case {
    const char16_t* current;
    const char16_t* name;
    const char16_t* nested;
  } cases[] = {
      {u"Window", u"Font", u"Window.Font"},
      {u"", u"Font", u"Font"},
      {u"S", u"", u"S."},
      {u"", u"", u""},
  };
  CIniFileEx ini;
  for (const auto& c : cases) {
    ini.setSection(c.current);
    {
      CSetIniSectionEx guard(&ini, c.name);
      EXPECT_EQ(ini.getSection(), c.nested) << UnicodeString(c.current).ToUtf8() << " + " << UnicodeString(c.name).ToUtf8();
    }
    EXPECT_EQ(ini.getSection(), c.current);
  }
}

TEST(SetIniSectionEx, GuardsNestAndUnwindInOrder) {
  QxTest::TempDir dir;
  CIniFileEx ini(dir.ufile("font.ini"), u"Window");
  {
    CSetIniSectionEx font(&ini, u"Font");
    ini.WriteString("Name", u"Arial");
    {
      CSetIniSectionEx bold(&ini, u"Bold");
      EXPECT_EQ(ini.getSection(), u"Window.Font.Bold");
      ini.WriteBool("On", true);
    }
    EXPECT_EQ(ini.getSection(), u"Window.Font");
  }
  EXPECT_EQ(ini.getSection(), u"Window");
  const std::string bytes = QxTest::ReadBytes(dir.file("font.ini"));
  EXPECT_NE(bytes.find("[Window.Font]\r\nName=Arial\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("[Window.Font.Bold]\r\nOn=1\r\n"), std::string::npos) << bytes;
}

TEST(IniFileEx, MakeIniFileOwnerOnlyKeepsTheContent) {
  QxTest::TempDir dir;
  auto mode = [](const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
  };
  QxTest::WriteBytes(dir.file("old.ini"), "[A]\r\nx=1\r\n");
  ::chmod(dir.file("old.ini").c_str(), 0644);
  CIniFileEx old(dir.ufile("old.ini"), u"A");
  MakeIniFileOwnerOnly(&old);
  EXPECT_EQ(0600u, mode(dir.file("old.ini")));
  EXPECT_EQ("[A]\r\nx=1\r\n", QxTest::ReadBytes(dir.file("old.ini")));
  // A later write replaces the file and keeps its mode.
  old.WriteString("y", u"2");
  EXPECT_EQ(0600u, mode(dir.file("old.ini")));

  CIniFileEx fresh(dir.ufile("new.ini"));
  MakeIniFileOwnerOnly(&fresh);
  EXPECT_EQ(0600u, mode(dir.file("new.ini")));

  CIniFileEx nowhere(dir.ufile("missing/x.ini"));
  EXPECT_THROW(MakeIniFileOwnerOnly(&nowhere), System::Sysutils::EInOutError);
  MakeIniFileOwnerOnly(nullptr);
}
