#pragma once
// The result texts of the principal components window: Bartlett's sphericity
// test with the Kaiser-Meyer-Olkin measure, and the persona's note on the
// number of informative components. Numbers through the document's decimal
// setting (myfloat).

#include <QString>

#include <cstdint>

#include "pca.h"

namespace vemra {

// The Sphericity tab's markup of the run.
QString sphericitytext(const Tpcaresult& r);

// The verdict on a KMO value: "unacceptable" below 0.5, "mediocre" below 0.7,
// "good" below 0.8, "excellent" from 0.8 on.
QString kmoverdict(double kmo);

// The note on nb components above the broken stick and nk above the average.
QString personanote(std::int32_t nb, std::int32_t nk);

}  // namespace vemra
