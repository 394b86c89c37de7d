// Program entry.
#include "shell/program_entry.h"

int main(int argc, char** argv) { return orva::programEntry(argc, argv); }
