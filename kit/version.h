#pragma once
// The program's version and the texts of its about window.

#define VEMRA_VERSION "1.0"
#define VEMRA_RELEASE "December 2026"
#define VEMRA_YEAR "2026"
#define VEMRA_YEARS "2026"
#define VEMRA_WEBPAGE "https://vemra.example.org"
