#include "system/win/Win_tickcount.h"

namespace WIN {

UnicodeString GetDuration(unsigned long ms) {
  unsigned long long total = ms;
  unsigned long long hours = total / 3600000ull;
  unsigned minutes = unsigned(total / 60000ull % 60);
  unsigned seconds = unsigned(total / 1000ull % 60);
  UnicodeString text = UIntToStr(hours) + u":" + UIntToStr(minutes) + u":" + UIntToStr(seconds);
  if (ms < 1000) text += UnicodeString(u".") + UIntToStr(unsigned(ms));
  return text;
}

CTickCount::CTickCount() : fStart(GetTickCount()), fLastTicks(0), fLastDuration(0) {}

void CTickCount::Start() { fStart = GetTickCount(); }

unsigned long CTickCount::Stop() {
  fLastDuration = GetTickCount() - fStart;
  return fLastDuration;
}

unsigned long CTickCount::GetTicks() const {
  fLastTicks = GetTickCount() - fStart;
  return fLastTicks;
}

UnicodeString CTickCount::getLastDuration() const { return GetDuration(fLastDuration); }

UnicodeString CTickCount::getCurDuration() const { return GetDuration(GetTicks()); }

UnicodeString CTickCount::GetDuartionInfo(unsigned long long done, unsigned long long total) const {
  if (done == 0 || total < done) return UnicodeString();
  double elapsed = double(DWORD(GetTickCount() - fStart));
  double perUnit = elapsed / double(done);
  double remaining = perUnit * double(total) - elapsed;
  UnicodeString text = I18N_Value(u"ids_BTL", u"kIDS_TickCount_FinishedIn");
  if (remaining > 0) text += GetDuration((unsigned long)remaining);
  if (perUnit >= 1) {
    text += UnicodeString(u", ") + UnicodeString(System::CodePage::AnsiToWide(0xF8)) + u" ";
    text += UIntToStr((unsigned long long)perUnit) + u" msec";
  }
  return text;
}

}  // namespace WIN

namespace BTL {

CTimer::CTimer(int ms) { Start(ms); }

void CTimer::Start(int ms) {
  fStart = GetTickCount();
  fDeadline = fStart + DWORD(ms < 0 ? 0 : ms);
  fWrapPending = fDeadline < fStart;
  fExpired = false;
  (*this)();
}

bool CTimer::operator()() {
  if (fExpired) return false;
  DWORD now = GetTickCount();
  DWORD duration = fDeadline - fStart;
  // Informational: the counter has not yet passed its wrap on the way to the deadline.
  if (fWrapPending && !(fDeadline < now)) fWrapPending = false;
  fExpired = DWORD(now - fStart) >= duration;
  return !fExpired;
}

bool CTimer::Sleep() {
  while ((*this)()) {
  }
  return false;
}

bool CTimer::SleepEx(int ms) {
  while ((*this)()) ::Sleep(DWORD(ms < 0 ? 0 : ms));
  return false;
}

unsigned long CTimer::GetTicks() const { return DWORD(GetTickCount() - fStart); }

UnicodeString CTimer::GetDuration() const { return WIN::GetDuration(GetTicks()); }

}  // namespace BTL
