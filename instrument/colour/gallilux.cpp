#include "instrument/colour/gallilux.h"

#include <iterator>

#include "instrument/colour/luminous_efficacy.h"
#include "instrument/colour/spectrum_resample.h"
#include "instrument/colour/visible_weighted_sum.h"

namespace orva {

namespace {

// The Gallilux weighting at 310, 320, ... 780 nm, relative to a peak near 560 nm, as the
// meters' Gallilux reading has always defined it. It is no CIE or other published table, so
// it stands here rather than among the compiled CSV tables.
constexpr float kGalliluxStartNm = 310.0f;
constexpr float kGalliluxEndNm = 780.0f;
constexpr float kGalliluxWeighting[] = {
    0,        0,        0,        0,        0,        0.048804, 0.146413, 0.216908,  // 310-380
    0.162681, 0.122011, 0.156233, 0.214263, 0.306995, 0.444468, 0.552783, 0.661219,  // 390-460
    0.740677, 0.826802, 0.824201, 0.682754, 0.636578, 0.759178, 0.842983, 0.934394,  // 470-540
    0.97245,  0.99827,  0.976086, 0.88723,  0.660908, 0.528798, 0.548853, 0.566445,  // 550-620
    0.658745, 0.546317, 0.327503, 0.209161, 0.166378, 0.130726, 0.100974, 0.061005,  // 630-700
    0.044706, 0.022184, 0,        0,        0,        0,        0,        0,         // 710-780
};
static_assert(std::size(kGalliluxWeighting) == 48);

// The weighting on a 1 nm grid from 310 nm, built once and only read afterwards.
SpectrumRecord WeightingAt1Nm() {
  SpectrumRecord published;
  published.count = static_cast<int>(std::size(kGalliluxWeighting));
  published.start = kGalliluxStartNm;
  published.end = kGalliluxEndNm;
  published.scale = 1.0f;
  for (int i = 0; i < published.count; ++i) published.values[i] = kGalliluxWeighting[i];
  SpectrumFillSpanStep(published);
  SpectrumRecord resampled;
  SpectrumResampleStep(resampled, published, 1.0f);
  return resampled;
}

}  // namespace

const VisibleWeighting& GalliluxWeighting() {
  static const VisibleWeighting gallilux = [] {
    const SpectrumRecord weighting = WeightingAt1Nm();
    const auto first = static_cast<std::int32_t>(kGalliluxStartNm);
    return VisibleWeightingOf([&](std::int32_t wavelength) { return weighting.values[wavelength - first]; });
  }();
  return gallilux;
}

void GalliluxIlluminance(ColourResult& record) {
  GalliluxFromSum(record, VisibleWeightedSum(*record.mainSpectrum, GalliluxWeighting()));
}

void GalliluxFromSum(ColourResult& record, double sum) {
  record.gallilux = static_cast<float>(kPhotopicLumensPerMilliwatt * sum);
}

}  // namespace orva
