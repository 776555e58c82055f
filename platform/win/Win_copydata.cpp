/*
 * Carries WM_COPYDATA between processes of one user over Unix stream sockets, one per window
 * title. CreateMessageWindow binds the socket and starts a listener thread, which takes
 * connections one at a time and has the handler run on the main thread; SendMessageA writes a
 * header and the data, then blocks for the reply. Window values are plain numbers looked up in
 * Windows (this process) or Remote (titles found elsewhere), with gLock guarding both maps and the
 * counter. The main thread must keep serving Synchronize calls, or senders stay blocked.
 */
#include "platform/win/Win_copydata.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_thread.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_messages.h"
#include "platform/win/Win_mutex.h"

namespace {

// Starts each request and is followed by cbData bytes; the answer is one int64_t. Both ends copy
// the struct as raw memory, so its layout, padding included, is the protocol.
struct Header {
  uint64_t dwData;
  uint32_t cbData;
};

// send may take part of the data, hence the loop. MSG_NOSIGNAL turns a vanished peer into a false
// result instead of a SIGPIPE that would end the process.
bool WriteAll(int fd, const void* p, size_t n) {
  const char* c = static_cast<const char*>(p);
  while (n) {
    ssize_t w = ::send(fd, c, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    c += w;
    n -= size_t(w);
  }
  return true;
}

// False also when the peer closes early or the receive time-out of the socket runs out, so a short
// message is never taken for a whole one.
bool ReadAll(int fd, void* p, size_t n) {
  char* c = static_cast<char*>(p);
  while (n) {
    ssize_t r = ::recv(fd, c, n, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    c += r;
    n -= size_t(r);
  }
  return true;
}

// The user id comes from the kernel, not from anything the peer sends. A failed query counts as
// another user.
bool SameUser(int fd) {
  struct ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

bool SocketAddress(const std::u16string& title, sockaddr_un& addr) {
  std::string folder = Win::RuntimeFolder();
  if (folder.empty()) return false;
  std::string path = folder + "/w-" + Win::NameHash(title) + ".sock";
  // The comparison is >= because the terminating zero must fit too.
  if (path.size() >= sizeof addr.sun_path) return false;
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Gives a connected descriptor that the caller must close, or -1. A socket file whose process has
// ended refuses the connection, which is how a leftover is told from a live window.
int Connect(const std::u16string& title) {
  sockaddr_un addr;
  if (!SocketAddress(title, addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !SameUser(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The listener thread works on a raw pointer to this object, so the object must outlive the
// thread; DestroyMessageWindow keeps a reference until after the join.
struct Window {
  std::u16string title;
  Win::CopyDataHandler handler;
  int listener = -1;
  int wake[2] = {-1, -1};
  std::string path;
  std::thread thread;
  std::atomic<bool> stopping{false};
  std::atomic<bool> finished{false};

  // One message on the main thread (through Synchronize).
  struct Call {
    Window* window;
    COPYDATASTRUCT data;
    LRESULT result = 0;
    void Run() {
      // A call still queued when the window is being destroyed skips the handler and leaves the
      // result 0.
      if (!window->stopping && window->handler) result = window->handler(data);
    }
  };

  void Serve(int fd) {
    Header h;
    // The size is checked before the buffer is allocated. Returning without an answer makes the
    // read at the sender fail, and it reports 0.
    if (!SameUser(fd) || !ReadAll(fd, &h, sizeof h) || h.cbData > Win::kMaxCopyData) return;
    std::vector<char> bytes(h.cbData);
    if (h.cbData && !ReadAll(fd, bytes.data(), bytes.size())) return;
    Call call{this, COPYDATASTRUCT{ULONG_PTR(h.dwData), h.cbData, h.cbData ? bytes.data() : nullptr}};
    try {
      // Blocks until the main thread has run the call, which is why the call and its bytes can
      // live on this stack.
      System::Classes::TThread::Synchronize(nullptr, System::Classes::TThreadMethod(&call, &Call::Run));
    } catch (...) {
      // An exception leaving the thread function would terminate the process.
      call.result = 0;
    }
    int64_t reply = call.result;
    WriteAll(fd, &reply, sizeof reply);
  }

  void Listen() {
    for (;;) {
      // The poll has no time-out; a byte in the wake pipe is what ends an idle listener.
      pollfd fds[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      if (fds[1].revents || stopping) break;
      int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      timeval limit{5, 0};  // a sender that stalls cannot hold up the window
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      Serve(fd);
      ::close(fd);
    }
    finished = true;
  }
};

std::mutex gLock;
std::map<uintptr_t, std::shared_ptr<Window>>& Windows() {
  // Allocated and not freed, so exit does not destroy a Window whose thread is still joinable,
  // which would terminate the process.
  static auto* windows = new std::map<uintptr_t, std::shared_ptr<Window>>;
  return *windows;
}
// Titles found by FindWindowW, by the window value handed out (other processes' windows).
std::map<uintptr_t, std::u16string>& Remote() {
  static auto* remote = new std::map<uintptr_t, std::u16string>;
  return *remote;
}
// Starts above 0, so no window value is null, and serves both maps, so a value is found in one of
// them at most.
uintptr_t gNext = 0x10000;

}  // namespace

namespace Win {

HWND CreateMessageWindow(const std::u16string& title, CopyDataHandler handler) {
  sockaddr_un addr;
  if (!SocketAddress(title, addr)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno != EADDRINUSE) {
      SetLastErrorFromErrno();
      ::close(fd);
      return nullptr;
    }
    // The address in use may belong to a live window or to a leftover file; a connection attempt
    // decides.
    int live = Connect(title);
    if (live >= 0) {  // a live window has the title
      ::close(live);
      ::close(fd);
      SetLastError(ERROR_ALREADY_EXISTS);
      return nullptr;
    }
    ::unlink(addr.sun_path);  // left behind by a process that ended
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      SetLastErrorFromErrno();
      ::close(fd);
      return nullptr;
    }
  }
  ::listen(fd, 16);
  auto w = std::make_shared<Window>();
  w->title = title;
  w->handler = std::move(handler);
  w->listener = fd;
  w->path = addr.sun_path;
  if (::pipe2(w->wake, O_CLOEXEC) != 0) {
    SetLastErrorFromErrno();
    ::close(fd);
    ::unlink(addr.sun_path);
    return nullptr;
  }
  w->thread = std::thread(&Window::Listen, w.get());
  std::lock_guard<std::mutex> guard(gLock);
  uintptr_t id = gNext++;
  Windows()[id] = w;
  return reinterpret_cast<HWND>(id);
}

// Call it on the main thread, since the loop below serves queued calls there. The map entry and
// the socket file go first, so no new sender finds the window, and the descriptors are closed
// after the join because the listener polls them.
void DestroyMessageWindow(HWND window) {
  std::shared_ptr<Window> w;
  {
    std::lock_guard<std::mutex> guard(gLock);
    auto it = Windows().find(reinterpret_cast<uintptr_t>(window));
    if (it == Windows().end()) return;
    w = it->second;
    Windows().erase(it);
  }
  ::unlink(w->path.c_str());
  w->stopping = true;
  (void)!::write(w->wake[1], "x", 1);
  // A message being received waits for the main thread: serve it (it answers 0) until the
  // listener has ended.
  while (!w->finished) {
    if (!System::Classes::CheckSynchronize()) std::this_thread::yield();
  }
  w->thread.join();
  ::close(w->listener);
  ::close(w->wake[0]);
  ::close(w->wake[1]);
}

}  // namespace Win

// The class name is ignored. Windows of this process come before the socket, so a title held here
// is not reached through a connection to itself.
HWND FindWindowW(LPCWSTR, LPCWSTR title) {
  if (!title) return nullptr;
  std::u16string t(title);
  {
    std::lock_guard<std::mutex> guard(gLock);
    for (const auto& [id, w] : Windows())
      if (w->title == t) return reinterpret_cast<HWND>(id);
  }
  // A realised form of this process with that caption.
  if (Vcl::Forms::Screen)
    for (int i = 0; i < Vcl::Forms::Screen->CustomFormCount(); ++i) {
      Vcl::Forms::TCustomForm* f = Vcl::Forms::Screen->CustomForms(i);
      if (f->HandleAllocated() && std::u16string(f->Caption().c_str()) == t) return f->Handle();
    }
  int fd = Connect(t);
  if (fd < 0) return nullptr;
  // An empty connection: the receiver drops it.
  ::close(fd);
  // Finding the same title again gives the same value. The entry stays when the remote window
  // closes; sending to it then fails to connect and gives 0.
  std::lock_guard<std::mutex> guard(gLock);
  for (const auto& [id, title2] : Remote())
    if (title2 == t) return reinterpret_cast<HWND>(id);
  uintptr_t id = gNext++;
  Remote()[id] = t;
  return reinterpret_cast<HWND>(id);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A realised control (a form's handle) gets any message through its WndProc.
  if (Vcl::Controls::FindControl(window)) return SendMessageW(window, message, wParam, lParam);
  if (message != WM_COPYDATA || !lParam) return 0;
  const COPYDATASTRUCT& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  std::u16string title;
  Win::CopyDataHandler local;
  {
    std::lock_guard<std::mutex> guard(gLock);
    uintptr_t id = reinterpret_cast<uintptr_t>(window);
    if (auto it = Windows().find(id); it != Windows().end()) {
      // The handler is copied under the lock but called after it is released, so it may find or
      // create windows itself without deadlock.
      local = it->second->handler;
      if (!local) return 0;
    } else if (auto r = Remote().find(id); r != Remote().end()) {
      title = r->second;
    } else {
      return 0;
    }
  }
  if (local) return local(data);
  // Each message connects anew by title, so a window created again under that title is reached
  // with the old value.
  int fd = Connect(title);
  if (fd < 0) return 0;
  Header h{uint64_t(data.dwData), data.cbData};
  int64_t reply = 0;
  bool ok = WriteAll(fd, &h, sizeof h) && (!data.cbData || WriteAll(fd, data.lpData, data.cbData)) &&
            ReadAll(fd, &reply, sizeof reply);
  ::close(fd);
  // Any failure gives 0, which the caller cannot tell from a handler that answered 0.
  return ok ? LRESULT(reply) : 0;
}
