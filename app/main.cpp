/*
 * Hands the command line to runprogram, whose result becomes the process's exit status.
 */
#include <app/program/startup.h>

int main(int argc, char** argv) { return vemra::runprogram(argc, argv); }
