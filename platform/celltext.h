#pragma once
// The text of one grid cell as UTF-8 in 16 bytes: up to 15 bytes inline (the
// last byte holds the length), a longer text on the heap (the pointer and the
// length inline, the last byte marking it). A sheet is mostly short numbers,
// so most cells take no allocation and half the room of a std::string.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vemra {

class Tcelltext {
 public:
  Tcelltext() noexcept { setinline(0); }
  Tcelltext(const Tcelltext& o) : Tcelltext() { assign(o.view()); }
  Tcelltext(Tcelltext&& o) noexcept {
    std::memcpy(b_, o.b_, sizeof b_);
    o.setinline(0);
  }
  Tcelltext& operator=(const Tcelltext& o) {
    if (this != &o) assign(o.view());
    return *this;
  }
  Tcelltext& operator=(Tcelltext&& o) noexcept {
    if (this != &o) {
      release();
      std::memcpy(b_, o.b_, sizeof b_);
      o.setinline(0);
    }
    return *this;
  }
  ~Tcelltext() { release(); }

  void assign(std::string_view s) {
    Tcelltext t;
    if (s.size() <= inlinemax) {
      if (!s.empty()) std::memcpy(t.b_, s.data(), s.size());  // an empty view may have no data at all
      t.setinline(s.size());
    } else {
      char* p = new char[s.size()];
      std::memcpy(p, s.data(), s.size());
      const auto n = static_cast<std::uint32_t>(s.size());
      std::memcpy(t.b_, &p, sizeof p);
      std::memcpy(t.b_ + sizeof p, &n, sizeof n);
      t.b_[tag] = static_cast<char>(heaptag);
    }
    *this = std::move(t);
  }
  std::string_view view() const {
    if (!onheap()) return {b_, static_cast<std::size_t>(b_[tag])};
    char* p;
    std::uint32_t n;
    std::memcpy(&p, b_, sizeof p);
    std::memcpy(&n, b_ + sizeof p, sizeof n);
    return {p, n};
  }
  bool empty() const { return b_[tag] == 0; }
  void clear() {
    release();
    setinline(0);
  }
  // The bytes held outside the 16 (0 for an inline text).
  std::size_t heapbytes() const { return onheap() ? view().size() : 0; }

 private:
  static constexpr std::size_t inlinemax = 15, tag = 15;
  static constexpr unsigned char heaptag = 0xFF;

  bool onheap() const { return static_cast<unsigned char>(b_[tag]) == heaptag; }
  void setinline(std::size_t length) { b_[tag] = static_cast<char>(length); }
  void release() {
    if (!onheap()) return;
    char* p;
    std::memcpy(&p, b_, sizeof p);
    delete[] p;
  }

  alignas(8) char b_[16];
};

}  // namespace vemra
