# The peer figure for pgls_bench: the residual log-likelihood profile of
# Pagel's lambda over 1001 values for 300 taxa, a loop of nlme::gls with
# corPagel(lambda, tree, fixed = TRUE) and method "ML" on ape::rcoal(300).
library(ape)
library(nlme)
set.seed(5)
tree <- rcoal(300)
d <- data.frame(x = runif(300), sp = tree$tip.label)
d$y <- d$x + runif(300)
t <- system.time(for (l in (0:1000) / 1000)
  logLik(gls(y ~ x, data = d, correlation = corPagel(l, tree, form = ~sp, fixed = TRUE), method = "ML")))
cat(sprintf("nlme::gls, 1001 lambdas, 300 taxa: %.0f ms\n", 1000 * t[["elapsed"]]))
