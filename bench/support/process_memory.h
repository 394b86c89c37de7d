#pragma once
// The process's memory as the kernel counts it.
#include <sys/resource.h>

#include <cstdio>

namespace orva {

// The resident set now, in bytes.
inline long ResidentBytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * 4096;
}

// The largest the resident set has been, in bytes.
inline long PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024;
}

}  // namespace orva
