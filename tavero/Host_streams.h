// The stand-in host's stream buffers, which transfer streams of the add-in read through
// "AStdStreambuf": bytes and position live here, named by a link number.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Tavero {

class HostStreambufs {
 public:
  // A new buffer over the bytes, at position 0; its link (never 0).
  int32_t Add(std::string bytes);
  void Remove(int32_t link);
  bool Has(int32_t link) const { return buffers_.count(link) != 0; }
  int32_t Position(int32_t link) const;

  // The standard library's codes: direction 0 begin, 1 current, 2 end. A target before
  // the start or past the end gives -1 and leaves the position. Unknown links raise.
  int32_t SeekOff(int32_t link, int32_t offset, int32_t direction);
  int32_t SeekPos(int32_t link, int32_t position);
  // Up to count bytes from the position; the number delivered.
  int32_t Read(int32_t link, char* target, int32_t count);

 private:
  struct Buffer {
    std::string bytes;
    int32_t position = 0;
  };
  Buffer& At(int32_t link);
  const Buffer& At(int32_t link) const;
  std::map<int32_t, Buffer> buffers_;
  int32_t next_ = 1;
};

// The stream buffers of the running host.
HostStreambufs& CurrentStreambufs();

}  // namespace Tavero
