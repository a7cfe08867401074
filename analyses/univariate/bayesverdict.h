#pragma once
// The words of the windows that show a Bayes factor of unequal against equal
// means.

#include <QString>

namespace vemra {

// The verdict of a Bayes factor on Jeffreys' scale, by the first rule that
// holds: above 100 decisive, above 30 very strong, above 10 strong, above 3
// substantial evidence for unequal means; above 1/3 no evidence for either;
// above 0.1 substantial, above 1/30 strong, above 0.01 very strong, otherwise
// decisive evidence for equal means.
inline const char* bayesverdict(double bf) {
  if (bf > 100) return "decisive evidence for unequal means";
  if (bf > 30) return "very strong evidence for unequal means";
  if (bf > 10) return "strong evidence for unequal means";
  if (bf > 3) return "substantial evidence for unequal means";
  if (bf > 1.0 / 3.0) return "no evidence for either equal or unequal means";
  if (bf > 0.1) return "substantial evidence for equal means";
  if (bf > 1.0 / 30.0) return "strong evidence for equal means";
  if (bf > 0.01) return "very strong evidence for equal means";
  return "decisive evidence for equal means";
}

// The verdict on a line of its own, with a capital first letter.
inline QString bayesverdictline(double bf) {
  QString verdict = QString::fromUtf8(bayesverdict(bf));
  verdict[0] = verdict[0].toUpper();
  return verdict;
}

}  // namespace vemra
