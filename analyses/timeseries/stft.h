#pragma once
// The short-time Fourier transform of an evenly spaced series: a power
// spectrum in a window of W samples centred on every sample, either of the
// windowed segment zero-padded to 4W points or, with 3 to 5 tapers, the
// adaptive multitaper spectrum (multitaper.h) of the segment. Vectors are
// used from index 1.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

// "Window" choices: "Rectangle", "Welch", "Hanning", "Hamming",
// "Blackman-Harris", then "Multitaper 3", "Multitaper 4", "Multitaper 5".
inline constexpr std::int32_t stftmultitaper3 = 5;

// The data window w[1..W] of kinds 0..4, with x = (j - 1) 2 pi / (W - 1):
// rectangle 1; Welch 1 - ((j - c - 1) / c)^2, c = W div 2; Hanning
// 0.5 - 0.5 cos x; Hamming 0.54 - 0.46 cos x; Blackman-Harris 0.35875 -
// 0.48829 cos x + 0.14128 cos 2x - 0.01168 cos 3x.
TarrayD stftdatawindow(std::int32_t kind, std::int32_t W);

// The spectra of vec[1..n]: powmatrix[i][b], sample i = 1..n, bin b = 0..2W - 1
// at b / (4W) cycles per sample (the column 2W stays 0). Sample i takes the
// segment vec[i - W/2 + 1 .. i + W/2], 0 outside 1..n. Data windows: the
// squared modulus of the transform (positive exponent, scaled by 1/(8W)) of
// the windowed segment padded to 4W; multitaper: the adaptive spectrum with
// K = kind - 2 tapers of time-bandwidth 3, normalised by W, padded to 4W,
// its frequencies 0..2W - 2 and 0 in the highest bin. The samples run in
// blocks of 200, each block in parallel; after every full block pause(percent)
// is called on the calling thread with Trunc(i 100 / n), i the block's last sample.
TarrayDD stft(const TarrayD& vec, std::int32_t n, std::int32_t W, std::int32_t kind,
              const std::function<void(int)>& pause = {}, bool parallel = true);

// The image of the spectra, 2W rows by n columns, row 1 the highest bin:
// log2(P / Pmax), Pmax the largest power (a ratio of 0 or less, or of a
// series without power, taken as 1e-10), raised to at least -8; low and
// high := the smallest and largest cell.
TarrayDD stftimage(const TarrayDD& pow, std::int32_t n, std::int32_t W, double& low, double& high);

}  // namespace vemra
