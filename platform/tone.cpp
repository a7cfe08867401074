#include "tone.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>
#include <utility>

namespace vemra {

namespace {
Ttoneplayer& installedtoneplayer() {
  static Ttoneplayer player;
  return player;
}
}  // namespace

void playtone(int frequency, int milliseconds) {
  if (installedtoneplayer()) installedtoneplayer()(frequency, milliseconds);
}

Ttoneplayer settoneplayer(Ttoneplayer player) { return std::exchange(installedtoneplayer(), std::move(player)); }

std::vector<std::int16_t> tonesamples(int frequency, int milliseconds, int rate) {
  if (milliseconds <= 0 || rate <= 0) return {};
  const auto n = static_cast<std::size_t>(std::int64_t{rate} * milliseconds / 1000);
  const double fade = std::min(rate * 0.005, static_cast<double>(n) / 3);
  const double step = 2 * std::numbers::pi * frequency / rate;
  std::vector<std::int16_t> samples(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double edge = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(n - 1 - i) / fade});
    samples[i] = static_cast<std::int16_t>(std::nearbyint(16383 * edge * std::sin(step * static_cast<double>(i))));
  }
  return samples;
}

namespace {

// ALSA writes its errors to stderr; a missing sound device is no error here.
void silentalsaerror(const char*, int, const char*, int, const char*, ...) {}

struct Ttonerequest {
  int frequency = 0;
  int milliseconds = 0;
};

// The default ALSA output device, fed by one worker thread that starts with
// the first tone. The caller only leaves the request: the newest one waiting
// wins, and the worker breaks off a tone it is writing when another comes.
class Tsoundtones {
 public:
  Tsoundtones() { snd_lib_error_set_handler(silentalsaerror); }
  ~Tsoundtones() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
  }
  Tsoundtones(const Tsoundtones&) = delete;
  Tsoundtones& operator=(const Tsoundtones&) = delete;

  void play(int frequency, int milliseconds) {
    {
      const std::lock_guard lock(mutex_);
      pending_ = Ttonerequest{frequency, milliseconds};
      if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || pending_; });
      if (stop_) break;
      const Ttonerequest tone = *std::exchange(pending_, std::nullopt);
      lock.unlock();
      sound(tone);
      lock.lock();
    }
    lock.unlock();
    close();
  }

  bool interrupted() {
    const std::lock_guard lock(mutex_);
    return stop_ || pending_;
  }

  // Opens the device for mono 16-bit samples with 50 ms of buffer; false
  // when there is none to be had (tried again with the next tone).
  bool open() {
    if (pcm_) return true;
    if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
      pcm_ = nullptr;
      return false;
    }
    if (snd_pcm_nonblock(pcm_, 0) < 0 ||
        snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, tonesamplerate, 1, 50000) <
            0) {
      close();
      return false;
    }
    return true;
  }

  void close() {
    if (pcm_) snd_pcm_close(pcm_);
    pcm_ = nullptr;
  }

  // Cuts off what still sounds and writes the tone in blocks of 10 ms, so that
  // a newer request is seen between two of them.
  void sound(const Ttonerequest& tone) {
    if (tone.frequency < 1 || tone.frequency >= tonesamplerate / 2 || !open()) return;
    const std::vector<std::int16_t> samples = tonesamples(tone.frequency, tone.milliseconds, tonesamplerate);
    snd_pcm_drop(pcm_);
    if (snd_pcm_prepare(pcm_) < 0) return close();
    constexpr std::size_t block = tonesamplerate / 100;
    for (std::size_t at = 0; at < samples.size() && !interrupted();) {
      const std::size_t n = std::min(block, samples.size() - at);
      snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples.data() + at, n);
      if (written < 0) written = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
      if (written < 0) return close();
      at += static_cast<std::size_t>(written);
    }
  }

  snd_pcm_t* pcm_ = nullptr;  // the worker's alone
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Ttonerequest> pending_;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace

Ttoneplayer soundtoneplayer() {
  auto tones = std::make_shared<Tsoundtones>();
  return [tones](int frequency, int milliseconds) { tones->play(frequency, milliseconds); };
}

}  // namespace vemra
