#pragma once
// The texts of the two-sample tests window's tabs, in the program's result
// markup, and the persona's notes, written from the results of the tests
// (twosampletests.h). Numbers go through twosamplenumber with the decimal
// separator the window took from the document.

#include <QChar>
#include <QString>

#include "twosampletests.h"

namespace vemra {

// A tab's text and, when the tab has one, its persona note.
struct Ttwosampletab {
  QString text;
  bool hasnote = false;
  QString note;
};

Ttwosampletab ttesttext(const Ttwosamples& s, const Tttestresult& r, QChar decimalseparator);
Ttwosampletab Ftesttext(const Ttwosamples& s, const Tftestresult& r, QChar decimalseparator);
Ttwosampletab manntext(const Ttwosamples& s, const Tmannwhitresult& r, QChar decimalseparator);
Ttwosampletab moodtext(const Ttwosamples& s, const Tmoodresult& r, QChar decimalseparator);
Ttwosampletab kstext(const Ttwosamples& s, const Tksresult& r, QChar decimalseparator);
Ttwosampletab adtext(const Ttwosamples& s, const Tadresult& r, QChar decimalseparator);
Ttwosampletab eppstext(const Ttwosamples& s, const Teppsresult& r, QChar decimalseparator);
Ttwosampletab cvartext(const Ttwosamples& s, const Tcvarresult& r, QChar decimalseparator);

}  // namespace vemra
