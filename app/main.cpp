// Program entry.
#include "app/program_entry.h"

// The value ProgramEntry returns becomes the exit code of the process.
int main(int argc, char** argv) { return orva::ProgramEntry(argc, argv); }
