# The peer figures for procrustes_bench: a generalised Procrustes analysis
# with scaling in base R (Gower 1975; Ten Berge 1977: each specimen rotated
# by svd onto the mean of the others, then all rescaled by the first
# eigenvector of their correlation matrix, until the misfit changes by less
# than 1e-5 of itself), reflections allowed, then the rotation to the
# principal axes, on the same specimens as the benchmark: 1000 x 30 landmarks
# in the plane, 300 x 40 in space. Best of 3.
landmark <- function(i, k, c, N, d) {
  t <- 2 * pi * k / N
  r <- 1 + 0.3 * sin(3 * t) + 0.05 * sin(1.3 * i + 0.7 * k + c)
  p <- cbind(r * cos(t), r * sin(t), if (d == 3) 0.5 * sin(2 * t) + 0.05 * cos(i + k) else 0)
  a <- 0.37 * i; s <- 1 + 0.5 * sin(0.1 * i); b <- a / 2
  x <- p[, 1] * cos(a) - p[, 2] * sin(a); y <- p[, 1] * sin(a) + p[, 2] * cos(a)
  q <- cbind(x, y * cos(b) - p[, 3] * sin(b), y * sin(b) + p[, 3] * cos(b))
  s * q[, c + 1] + 3 * sin(i + c)
}
specimens <- function(M, N, d) {
  A <- array(0, c(N, d, M))
  for (i in 0:(M - 1)) for (c in 0:(d - 1)) A[, c + 1, i + 1] <- landmark(i, 0:(N - 1), c, N, d)
  A
}
gpa <- function(A, tol = 1e-5) {
  n <- dim(A)[3]
  for (i in 1:n) {
    X <- scale(A[, , i], scale = FALSE)
    A[, , i] <- X / sqrt(sum(X^2))
  }
  total <- rowSums(A, dims = 2)
  previous <- Inf
  repeat {
    for (i in 1:n) {
      others <- (total - A[, , i]) / (n - 1)
      s <- svd(crossprod(others, A[, , i]))
      turned <- A[, , i] %*% s$v %*% t(s$u)
      total <- total - A[, , i] + turned
      A[, , i] <- turned
    }
    V <- matrix(A, ncol = n)
    norms <- sqrt(colSums(V^2))
    phi <- abs(eigen(crossprod(V) / outer(norms, norms), symmetric = TRUE)$vectors[, 1])
    f <- sqrt(sum(norms^2) / norms^2) * phi
    A <- A * rep(f, each = prod(dim(A)[1:2]))
    total <- rowSums(A, dims = 2)
    ss <- n * sum(A^2) - sum(total^2)
    if (abs(previous - ss) < tol * ss) break
    previous <- ss
  }
  pooled <- apply(A, 2, c)
  axes <- eigen(cov(pooled), symmetric = TRUE)$vectors
  for (i in 1:n) A[, , i] <- A[, , i] %*% axes
  A
}
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
plane <- specimens(1000, 30, 2)
space <- specimens(300, 40, 3)
cat(sprintf("GPA 1000 x 30 landmarks (2D): %6.0f ms\n", best(function() gpa(plane))))
cat(sprintf("GPA 300 x 40 landmarks (3D):  %6.0f ms\n", best(function() gpa(space))))
