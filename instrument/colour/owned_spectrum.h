#pragma once
// A spectrum buffer that a record owns for its whole life. Assigning one to another copies the
// spectrum into the buffer the target already owns, so copying a whole result record copies
// its spectrum buffers while every record keeps its own buffers.
#include <memory>

#include "instrument/colour/spectrum_record.h"

namespace orva {

class OwnedSpectrum {
 public:
  OwnedSpectrum() : record_(std::make_unique<SpectrumRecord>()) {}
  OwnedSpectrum(const OwnedSpectrum&) = delete;
  OwnedSpectrum& operator=(const OwnedSpectrum& other) {
    *record_ = *other.record_;
    return *this;
  }

  SpectrumRecord* get() { return record_.get(); }
  const SpectrumRecord* get() const { return record_.get(); }
  SpectrumRecord& operator*() { return *record_; }
  const SpectrumRecord& operator*() const { return *record_; }
  SpectrumRecord* operator->() { return record_.get(); }
  const SpectrumRecord* operator->() const { return record_.get(); }

 private:
  std::unique_ptr<SpectrumRecord> record_;
};

}  // namespace orva
