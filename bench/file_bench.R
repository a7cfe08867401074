# The peer figure for file_bench: read the same 50,000 x 40 table as TSV and
# write it again (run file_bench first; it writes the TSV to the temp folder).
# With --once it reads, takes the numbers as one matrix and writes once, for
# the peak memory under /usr/bin/time -v.
path <- file.path(Sys.getenv("TMPDIR", "/tmp"), "vemra_file_bench.tsv")
out <- file.path(Sys.getenv("TMPDIR", "/tmp"), "vemra_file_bench_r.tsv")
if ("--once" %in% commandArgs(trailingOnly = TRUE)) {
  d <- read.delim(path)
  m <- as.matrix(d[, -1])
  write.table(d, out, sep = "\t", quote = FALSE, row.names = FALSE)
  quit(save = "no")
}
times <- replicate(3, system.time({
  d <- read.delim(path)
  write.table(d, out, sep = "\t", quote = FALSE, row.names = FALSE)
})[["elapsed"]])
cat(sprintf("R read.delim + write.table: %.0f ms (best of 3), %.0f ms (mean)\n",
            1000 * min(times), 1000 * mean(times)))
