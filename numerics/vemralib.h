#pragma once
// The shared numerical library in one include.

#include "arrays.h"
#include "descriptive.h"
#include "distributions.h"
#include "eigen.h"
#include "linsolve.h"
#include "numbertext.h"
#include "random.h"
#include "report.h"
#include "runtimerandom.h"
#include "sorting.h"
#include "special.h"
#include "svd.h"
