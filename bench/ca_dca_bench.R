# The peer figures for ca_dca_bench: vegan::cca of a dense 2000 x 500 table
# of counts (ca::ca when it is installed), and vegan::decorana (detrending,
# 26 segments) of 1000 samples x 300 species with about 10 % positive cells,
# tables of the same making as the benchmark's; best of 3 each.
suppressMessages(library(vegan))
set.seed(1)
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
dense <- outer(1:2000 / 2000, 1:500 / 500, function(a, b) 20 * exp(-(a - b)^2 / 0.02))
dense <- round(dense + 3 * runif(length(dense))) + 1
d <- outer(1:1000 / 1000, 1:300 / 300, "-")
sparse <- ifelse(abs(d) < 0.05 + 0.02 * runif(length(d)), round(1 + 10 * runif(length(d))), 0)
cat(sprintf("positive cells of the sparse table: %.1f %%\n", 100 * mean(sparse > 0)))
if (requireNamespace("ca", quietly = TRUE))
  cat(sprintf("ca::ca 2000 x 500:            %8.0f ms\n", best(function() ca::ca(dense))))
cat(sprintf("vegan::cca 2000 x 500:        %8.0f ms\n", best(function() cca(dense))))
cat(sprintf("vegan::decorana 1000 x 300:   %8.0f ms\n",
            best(function() decorana(sparse, iweigh = 0, iresc = 4, ira = 0, mk = 26))))
