#pragma once
// The tone service: a short tone of a given pitch, such as the counter's
// click. playtone hands the tone to the installed player and returns at once;
// the program installs the sound-card player (soundtoneplayer), tests a
// recorder. With no player installed a tone is silent.

#include <cstdint>
#include <functional>
#include <vector>

namespace vemra {

using Ttoneplayer = std::function<void(int frequency, int milliseconds)>;

// Plays a tone of `frequency` hertz for `milliseconds`.
void playtone(int frequency, int milliseconds);
// Installs the player; returns the previous one.
Ttoneplayer settoneplayer(Ttoneplayer player);

// The player of the program: a 16-bit sine on the default ALSA output
// device, played by a thread of its own so that the caller never waits. A
// new tone cuts off one still sounding. Without an output device (none
// present, or the device is busy) tones are silent; so are frequencies
// outside 1 hertz to half the sample rate.
Ttoneplayer soundtoneplayer();

// The sample rate of the sound-card player.
inline constexpr int tonesamplerate = 44100;

// The mono 16-bit samples of a tone: a sine of half the full scale, faded in
// and out over 5 milliseconds (or a third of the tone, if shorter) so that it
// starts and stops without a click; rate · milliseconds / 1000 samples.
std::vector<std::int16_t> tonesamples(int frequency, int milliseconds, int rate);

}  // namespace vemra
