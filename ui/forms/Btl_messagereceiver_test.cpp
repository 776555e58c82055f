/*
 * Tests of the form that takes text by WM_COPYDATA and hands it to its OnReceive handler. The
 * first test feeds the message straight into the form with Perform; the second looks up the real
 * window by its title and goes through SendMessageA. In both, a Texts object serves as the handler
 * and keeps what arrives.
 */
#include "ui/forms/Btl_messagereceiver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/win/Win_copydata.h"

namespace {

// Answers 10, 20, 30 by call count, so an expected result shows both that the handler ran exactly
// once more and that its return value reached the sender.
struct Texts {
  std::vector<UnicodeString> got;
  int OnReceive(const UnicodeString& text) {
    got.push_back(text);
    return int(got.size()) * 10;
  }
};

LRESULT Send(TBTL_MessageReceiverDLG& form, const void* data, DWORD bytes) {
  COPYDATASTRUCT cds;
  cds.dwData = 0xFFFFFFFF;
  cds.cbData = bytes;
  cds.lpData = const_cast<void*>(data);
  return form.Perform(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

TEST(MessageReceiver, ReadsUpToTheFirstNulAndNeverBeyondTheAnnouncedBytes) {
  TBTL_MessageReceiverDLG form(nullptr);
  EXPECT_EQ(form.Name(), u"BTL_MessageReceiverDLG");
  EXPECT_EQ(form.ClientWidth(), 124);
  EXPECT_EQ(form.ClientHeight(), 12);
  const char16_t text[] = u"ab\0cd";
  EXPECT_EQ(Send(form, text, sizeof text), 0);  // no handler: 0
  Texts t;
  form.OnReceive = TBTL_MessageReceiveEvent(&t, &Texts::OnReceive);
  // 12 bytes are announced, five characters with the inner nul plus the closing nul, yet the text
  // ends at ab.
  EXPECT_EQ(Send(form, text, sizeof text), 10);
  EXPECT_EQ(Send(form, text, 3), 20);  // one unit and half of the next
  EXPECT_EQ(Send(form, nullptr, 8), 30);
  const char16_t unterminated[] = {u'x', u'y', u'z'};
  EXPECT_EQ(Send(form, unterminated, sizeof unterminated), 40);
  // Unaligned data is read as it stands.
  char bytes[8] = {};
  std::memcpy(bytes + 1, u"hi", 4);
  EXPECT_EQ(Send(form, bytes + 1, 4), 50);
  EXPECT_EQ(t.got, (std::vector<UnicodeString>{u"ab", u"a", u"", u"xyz", u"hi"}));
  // Other messages take the form's usual way.
  EXPECT_EQ(form.Perform(WM_USER + 5, 0, 0), 0);
}

TEST(MessageReceiver, TheCaptionIsTheTitleOfAWindowBoundToTheHandle) {
  // The process id keeps the title apart from that of another test process on the same desktop,
  // which FindWindowW could find instead.
  const UnicodeString title = u"*QxReceiver-" + IntToStr(int(::getpid())) + u"*";
  const UnicodeString moved = title + u"-moved";
  TBTL_MessageReceiverDLG* form = new TBTL_MessageReceiverDLG(nullptr);
  Texts t;
  form->OnReceive = TBTL_MessageReceiveEvent(&t, &Texts::OnReceive);
  form->SetCaption(title);
  EXPECT_EQ(FindWindowW(nullptr, title.c_str()), nullptr);  // no handle yet
  form->HandleNeeded();
  HWND window = FindWindowW(nullptr, title.c_str());
  ASSERT_NE(window, nullptr);
  const char16_t text[] = u"-1 a.txt";
  COPYDATASTRUCT cds{0xFFFFFFFF, DWORD(sizeof text), const_cast<char16_t*>(text)};
  EXPECT_EQ(SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 10);
  EXPECT_EQ(t.got, std::vector<UnicodeString>{u"-1 a.txt"});
  EXPECT_FALSE(form->Visible());
  // The title moves with the caption; the window goes with the handle.
  form->SetCaption(moved);
  EXPECT_EQ(FindWindowW(nullptr, title.c_str()), nullptr);
  ASSERT_NE(FindWindowW(nullptr, moved.c_str()), nullptr);
  // The window is looked up again by title because the old handle is gone; the handler belongs to
  // the form and counts on to 20.
  form->RecreateWnd();
  EXPECT_EQ(SendMessageA(FindWindowW(nullptr, moved.c_str()), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 20);
  BTL_MessageReceiverDLG = form;
  delete form;
  EXPECT_EQ(BTL_MessageReceiverDLG, nullptr);
  EXPECT_EQ(FindWindowW(nullptr, moved.c_str()), nullptr);
}

}  // namespace
