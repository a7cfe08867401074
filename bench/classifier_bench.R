# The peer figure for classifier_bench's decision tree: rpart with 500-fold
# cross-validation (a jackknife: 501 trees) on data of the same shape (three
# normal groups, means g in the odd variables, sd 1.5, 500 training rows of 10
# variables), Gini splits, splitting down to single rows, at most 10 levels,
# cp = 0.01. Median of 3.
library(rpart)
make <- function(n, d) {
  set.seed(1)
  g <- rep(1:3, length.out = n)
  x <- sapply(1:d, function(j) (if (j %% 2 == 1) g else 0) + rnorm(n, 0, 1.5))
  data.frame(x, g = factor(g))
}
d <- make(500, 10)
fit <- function() rpart(g ~ ., data = d, method = "class", parms = list(split = "gini"),
                        control = rpart.control(minsplit = 2, minbucket = 1, cp = 0.01, maxdepth = 10, xval = 500))
ms <- function(f, times = 3) median(replicate(times, system.time(f())[["elapsed"]])) * 1000
cat(sprintf("rpart 500 x 10, xval = 500: %8.0f ms\n", ms(fit)))
