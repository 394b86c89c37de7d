#pragma once
// The entry every fuzz target defines: libFuzzer calls it with each input, and the regression
// runner with every stored input.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
