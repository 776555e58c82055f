/*
 * Checks resource documents on a small form with a button and a memo. The tests take a snapshot,
 * alter controls, call SetChanges and compare a plain listing of Objects; files go to a temporary
 * directory.
 */
#include "ui/prop/Prop_rsrcdoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/vcl/Vcl_stdctrls.h"
#include "testsupport/TestTemp.h"

using namespace PROP;
using Vcl::Stdctrls::TButton;
using Vcl::Stdctrls::TMemo;

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// name: key=value;... per object of the list.
std::string Listing(const CObjects& objects) {
  std::string out;
  for (const auto& o : objects) {
    out += U8(o->Name) + ":";
    for (const CProperty& p : o->Properties) out.append(" ").append(U8(p.ToString()));
    out += "\n";
  }
  return out;
}

// The form owns both controls and frees them, hence the raw pointers. It must stay declared first,
// because members are initialized in order and the controls need their owner.
struct Layout : ::testing::Test {
  std::unique_ptr<TForm> form{new TForm(Vcl::Forms::Application)};
  TButton* button = new TButton(form.get());
  TMemo* memo = new TMemo(form.get());
  QxTest::TempDir dir;

  Layout() {
    form->SetName(u"Form1");
    form->SetCaption(u"Main");
    form->SetBounds(100, 100, 300, 200);
    button->SetName(u"Button1");
    button->SetParent(form.get());
    button->SetBounds(8, 8, 75, 25);
    button->SetCaption(u"&OK");
    memo->SetName(u"Memo1");
    memo->SetParent(form.get());
    memo->SetBounds(8, 40, 150, 60);
    memo->Lines()->SetCommaText(u"a,b");
  }
};

}  // namespace

TEST_F(Layout, MovedFormGivesOnlyItsLeft) {
  CRsrcDoc doc(form.get(), rdsmOriginal);
  // Left goes from 100 to 110; Top, Width and Height stay equal and so do not appear.
  form->SetLeft(form->Left() + 10);
  doc.SetChanges();
  EXPECT_EQ(Listing(*doc.Objects), "Form1: Left=110\n");

  const UnicodeString file = dir.ufile("Form1");
  doc.SaveToFile(file);
  CRsrcDoc read(form.get(), rdsmNone);
  read.LoadFromFile(file);
  EXPECT_EQ(Listing(*read.Objects), "Form1: Left=110\n");
  const std::string bytes = QxTest::ReadBytes(dir.file("Form1"));
  // Ten characters in little-endian UTF-16 make 20 bytes. The explicit length keeps the embedded
  // zeros, and the literal's terminating zero serves as the last byte.
  EXPECT_NE(bytes.find(std::string("[\0_\0_\0I\0N\0F\0O\0_\0_\0]", 20)), std::string::npos);

  // Applied to the form in its design state.
  form->SetLeft(100);
  read.Apply();
  EXPECT_EQ(form->Left(), 110);
}

TEST_F(Layout, NoChangeDeletesTheFile) {
  const std::string file = dir.file("Form1");
  QxTest::WriteBytes(file, "[Form1]\r\nLeft=5\r\n");
  CRsrcDoc doc(form.get(), true);
  doc.SetChanges();
  EXPECT_TRUE(doc.Objects->empty());
  doc.SaveToFile(dir.ufile("Form1"));
  EXPECT_FALSE(System::Sysutils::FileExists(dir.ufile("Form1")));
  doc.SaveToFile(dir.ufile("Form1"));  // a missing file is no error

  // Without an initial snapshot there are no changes either.
  CRsrcDoc none(form.get(), rdsmCurrent);
  EXPECT_FALSE(none.Objects->empty());
  none.SetChanges();
  EXPECT_TRUE(none.Objects->empty());
}

TEST_F(Layout, VisibilityOfTheRootNeverCountsButTextsAndListsDo) {
  CRsrcDoc doc(form.get(), rdsmOriginal);
  form->Show();
  form->Hide();
  form->SetVisible(true);
  button->SetVisible(false);
  memo->Lines()->Add(u"c d");
  // A control created after the snapshot has no earlier state to compare with, and the expected
  // listing leaves it out.
  auto* late = new TButton(form.get());
  late->SetName(u"Late");
  late->SetParent(form.get());
  doc.SetChanges();
  EXPECT_EQ(Listing(*doc.Objects), "Button1: Visible=False\nMemo1: Lines=[a,b,\"c d\"]\n");
  form->Hide();
}

TEST_F(Layout, TextOnlyDocumentIgnoresMoves) {
  CRsrcDoc_OnlyText doc(form.get(), rdsmOriginal);
  button->SetBounds(30, 30, 90, 30);
  form->SetLeft(0);
  doc.SetChanges();
  EXPECT_TRUE(doc.Objects->empty());
  button->SetCaption(u"&Yes");
  // SetChanges empties Objects and compares with the same initial snapshot again, so it can be
  // repeated.
  doc.SetChanges();
  EXPECT_EQ(Listing(*doc.Objects), "Button1: Caption=&Yes\n");

  CObjects current;
  doc.GetCurrentObjects(current);
  // Empty values are part of a full snapshot, and each object lists just the filtered names it
  // publishes.
  EXPECT_EQ(Listing(current), "Form1: Hint= Caption=Main\nButton1: Hint= Caption=&Yes\nMemo1: Hint= Lines=[a,b]\n");
}
