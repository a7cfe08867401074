#pragma once
// The rules of the counter window (counterUnit.h) apart from its widgets:
// the captions and keys of the panels, their pitch, the count a cell starts
// at and the share bars.

#include <QString>

#include <cstdint>

namespace vemra {

// The panels that stand in one row of the counter, and their spacing.
inline constexpr int counterpanelsperrow = 8;
inline constexpr int counterpanelwidth = 122;
inline constexpr int counterpanelheight = 145;
// The length of a click's tone in milliseconds.
inline constexpr int countertonems = 130;

// The caption of panel j's "+" button (j from 1): "+ 1" to "+ 9", "+ 0" for
// the tenth, "+ A" to "+ Z" for the 11th to the 36th, "+" beyond.
QString pluscaption(int j);
// The panel that a typed character clicks: "1" to "9" panels 1 to 9, "0"
// panel 10, "a" to "z" panels 11 to 36; 0 for any other text (capital
// letters included).
int keypanel(const QString& text);
// The pitch of the panel with the given index (from 0), an equal-tempered
// semitone per panel from 440 Hz: trunc(440 · 2^(index/12)) Hz (at most the
// largest int).
int counterfrequency(int index);
// The count a cell starts at: the integer part (toward zero) of its number
// in the locale's decimal format; 0 for an empty cell, "?", a word, or a
// number whose integer part lies outside the 32-bit range.
std::int64_t cellcount(const QString& text);
// A panel's bar: trunc(count · 100 / total), 0 when the total is 0, kept
// within 0 to 100 (counts may be negative).
int countershare(std::int64_t count, std::int64_t total);

}  // namespace vemra
