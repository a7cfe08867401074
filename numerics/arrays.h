#pragma once
// The program-wide dynamic array types. Vectors and matrices are used from
// index 1: a vector of n values is allocated with n + 1 elements and element 0
// is never read; an n x m matrix is allocated (n + 1) x (m + 1). A fresh
// allocation holds zeros. Matrices are one contiguous block (row-major), so
// a[i][j] is plain pointer arithmetic and rows can be handed to BLAS-like loops.
// Builds with VEMRA_CHECK_BOUNDS check every index.

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace vemra {

#ifdef VEMRA_CHECK_BOUNDS
[[noreturn]] void boundsfailure(std::ptrdiff_t index, std::ptrdiff_t length);
inline void checkindex(std::ptrdiff_t i, std::ptrdiff_t n) {
  if (i < 0 || i >= n) boundsfailure(i, n);
}
#else
inline void checkindex(std::ptrdiff_t, std::ptrdiff_t) {}
#endif

namespace detail {
// Zeroed memory of the given size (not 0). A large block comes straight from
// the system, backed by huge pages where the system offers them on request
// (as NumPy's arrays are): a matrix of millions of elements then costs a few
// page faults instead of thousands, and goes back to the system when freed.
void* allocatezeroed(std::size_t bytes);
void releasezeroed(void* p, std::size_t bytes);
}  // namespace detail

// Owned, zero-initialised buffer of trivially copyable elements.
template <class T>
class Tbuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  Tbuffer() = default;
  explicit Tbuffer(std::size_t n) : n_(n), p_(n ? static_cast<T*>(detail::allocatezeroed(n * sizeof(T))) : nullptr) {}
  Tbuffer(const Tbuffer& o) : Tbuffer(o.n_) {
    if (n_) std::copy(o.p_, o.p_ + n_, p_);
  }
  Tbuffer(Tbuffer&& o) noexcept : n_(std::exchange(o.n_, 0)), p_(std::exchange(o.p_, nullptr)) {}
  Tbuffer& operator=(const Tbuffer& o) {
    if (this != &o) { Tbuffer t(o); swap(t); }
    return *this;
  }
  Tbuffer& operator=(Tbuffer&& o) noexcept {
    Tbuffer t(std::move(o));
    swap(t);
    return *this;
  }
  ~Tbuffer() {
    if (p_) detail::releasezeroed(p_, n_ * sizeof(T));
  }
  void swap(Tbuffer& o) noexcept { std::swap(n_, o.n_); std::swap(p_, o.p_); }
  std::size_t size() const { return n_; }
  T* get() { return p_; }
  const T* get() const { return p_; }

 private:
  std::size_t n_ = 0;
  T* p_ = nullptr;
};

// One-dimensional dynamic array (Pascal semantics: setlength keeps the
// elements that remain and zero-fills new ones).
template <class T>
class Tvector {
 public:
  using value_type = T;
  Tvector() = default;
  explicit Tvector(std::ptrdiff_t n) : b_(static_cast<std::size_t>(n)) {}
  Tvector(std::initializer_list<T> values) : b_(values.size()) {
    std::copy(values.begin(), values.end(), b_.get());
  }

  void setlength(std::ptrdiff_t n) {
    Tbuffer<T> nb(static_cast<std::size_t>(std::max<std::ptrdiff_t>(n, 0)));
    std::size_t keep = std::min(nb.size(), b_.size());
    if (keep) std::copy(b_.get(), b_.get() + keep, nb.get());
    b_ = std::move(nb);
  }
  std::ptrdiff_t length() const { return static_cast<std::ptrdiff_t>(b_.size()); }
  bool empty() const { return b_.size() == 0; }
  void fill(const T& v) { std::fill(begin(), end(), v); }

  T& operator[](std::ptrdiff_t i) { checkindex(i, length()); return b_.get()[i]; }
  const T& operator[](std::ptrdiff_t i) const { checkindex(i, length()); return b_.get()[i]; }

  T* data() { return b_.get(); }
  const T* data() const { return b_.get(); }
  T* begin() { return b_.get(); }
  T* end() { return b_.get() + b_.size(); }
  const T* begin() const { return b_.get(); }
  const T* end() const { return b_.get() + b_.size(); }

 private:
  Tbuffer<T> b_;
};

// A row of a matrix: a view that checks its index in checked builds.
template <class T>
class Trowref {
 public:
  Trowref(T* p, std::ptrdiff_t n) : p_(p), n_(n) {}
  T& operator[](std::ptrdiff_t j) const { checkindex(j, n_); return p_[j]; }
  std::ptrdiff_t length() const { return n_; }
  T* data() const { return p_; }
  T* begin() const { return p_; }
  T* end() const { return p_ + n_; }

 private:
  T* p_;
  std::ptrdiff_t n_;
};

// Two-dimensional dynamic array in one contiguous row-major block.
template <class T>
class Tmatrix {
 public:
  using value_type = T;
  Tmatrix() = default;
  Tmatrix(std::ptrdiff_t rows, std::ptrdiff_t cols) { setlength(rows, cols); }

  // Resizes keeping the overlapping elements; new elements are zero.
  void setlength(std::ptrdiff_t rows, std::ptrdiff_t cols) {
    rows = std::max<std::ptrdiff_t>(rows, 0);
    cols = std::max<std::ptrdiff_t>(cols, 0);
    if (rows == rows_ && cols == cols_) return;
    Tbuffer<T> nb(static_cast<std::size_t>(rows * cols));
    std::ptrdiff_t kr = std::min(rows, rows_), kc = std::min(cols, cols_);
    for (std::ptrdiff_t i = 0; i < kr; ++i)
      std::copy(b_.get() + i * cols_, b_.get() + i * cols_ + kc, nb.get() + i * cols);
    b_ = std::move(nb);
    rows_ = rows;
    cols_ = cols;
  }
  std::ptrdiff_t length() const { return rows_; }  // number of rows
  std::ptrdiff_t cols() const { return cols_; }     // length of each row
  bool empty() const { return rows_ == 0; }
  void fill(const T& v) { std::fill(b_.get(), b_.get() + b_.size(), v); }

  Trowref<T> operator[](std::ptrdiff_t i) {
    checkindex(i, rows_);
    return Trowref<T>(b_.get() + i * cols_, cols_);
  }
  Trowref<const T> operator[](std::ptrdiff_t i) const {
    checkindex(i, rows_);
    return Trowref<const T>(b_.get() + i * cols_, cols_);
  }
  T* data() { return b_.get(); }
  const T* data() const { return b_.get(); }

 private:
  Tbuffer<T> b_;
  std::ptrdiff_t rows_ = 0, cols_ = 0;
};

// A two-dimensional slice of a three-dimensional array.
template <class T>
class Tplaneref {
 public:
  Tplaneref(T* p, std::ptrdiff_t rows, std::ptrdiff_t cols) : p_(p), rows_(rows), cols_(cols) {}
  Trowref<T> operator[](std::ptrdiff_t j) const {
    checkindex(j, rows_);
    return Trowref<T>(p_ + j * cols_, cols_);
  }
  std::ptrdiff_t length() const { return rows_; }

 private:
  T* p_;
  std::ptrdiff_t rows_, cols_;
};

// Three-dimensional dynamic array in one contiguous block.
template <class T>
class Tcube {
 public:
  Tcube() = default;
  Tcube(std::ptrdiff_t n1, std::ptrdiff_t n2, std::ptrdiff_t n3) { setlength(n1, n2, n3); }
  // Resizes; the content is reset to zeros.
  void setlength(std::ptrdiff_t n1, std::ptrdiff_t n2, std::ptrdiff_t n3) {
    n1_ = std::max<std::ptrdiff_t>(n1, 0);
    n2_ = std::max<std::ptrdiff_t>(n2, 0);
    n3_ = std::max<std::ptrdiff_t>(n3, 0);
    b_ = Tbuffer<T>(static_cast<std::size_t>(n1_ * n2_ * n3_));
  }
  std::ptrdiff_t length() const { return n1_; }
  Tplaneref<T> operator[](std::ptrdiff_t i) {
    checkindex(i, n1_);
    return Tplaneref<T>(b_.get() + i * n2_ * n3_, n2_, n3_);
  }
  Tplaneref<const T> operator[](std::ptrdiff_t i) const {
    checkindex(i, n1_);
    return Tplaneref<const T>(b_.get() + i * n2_ * n3_, n2_, n3_);
  }

 private:
  Tbuffer<T> b_;
  std::ptrdiff_t n1_ = 0, n2_ = 0, n3_ = 0;
};

using TarrayD = Tvector<double>;
using TarrayDD = Tmatrix<double>;
using TarrayDDD = Tcube<double>;
// Extended reals are plain doubles on this platform.
using TarrayE = Tvector<double>;
using TarrayEE = Tmatrix<double>;
using TarrayI = Tvector<std::int32_t>;
using TarrayII = Tmatrix<std::int32_t>;
using TarrayIII = Tcube<std::int32_t>;
using TalphaColor = std::uint32_t;  // $AARRGGBB
using TarrayCol = Tvector<TalphaColor>;
using TarrayWord = Tvector<std::uint32_t>;
using TarrayByte = Tvector<std::uint8_t>;
using TarrayBool = Tvector<bool>;

// The number that marks a missing value in every vector and matrix of doubles,
// compared by exact equality.
inline constexpr double missingvalue = 2147483647.0;
// The integer that marks a missing group label in group-number arrays.
inline constexpr std::int32_t missinggroup = 2147483647;

inline bool ismissing(double x) { return x == missingvalue; }

}  // namespace vemra
