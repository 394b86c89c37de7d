/*
 * Builds what the rendering metrics derive from the reference light of one temperature.
 * MakeReferenceSide fills the reference spectrum first, then hands it to the CRI and CQS, TLCI and
 * TM-30 parts, and returns the whole as a pointer to const, so that sharers only read it.
 */
#include "instrument/colour/reference_side.h"

#include <new>

#include "instrument/colour/colour_quality_scale.h"
#include "instrument/colour/colour_rendering_index.h"
#include "instrument/colour/planck.h"
#include "instrument/colour/rendering_reference.h"
#include "instrument/colour/television_consistency_index.h"
#include "instrument/colour/tm30.h"
#include "instrument/colour/tristimulus.h"

namespace orva {

namespace {

// The reference brought to Y = 1 through its scale, as CRI and CQS see every sum of it, and the
// samples of both under it.
void MakeRenderingSide(RenderingReferenceSide& side, const SpectrumRecord& reference) {
  const TristimulusCalc* emissive = TristimulusCalcEmissive(kObserverCie1931, XyzModeCri);
  if (!emissive) return;
  SpectrumRecord unitReference = reference;
  float referenceXyz[3];
  emissive->Convert(referenceXyz, unitReference);
  if (!(referenceXyz[1] > 0.0f)) return;
  // The scale acts as a divisor, so multiplying it by Y brings the luminance to 1: a Y of 50 makes
  // each later sum fifty times smaller.
  unitReference.scale *= referenceXyz[1];
  TristimulusCalc underReference;
  if (!TristimulusCalcMake(underReference, kIlluminantGiven, &unitReference, kObserverCie1931, XyzModeCri))
    return;
  underReference.IlluminantXyz(side.white);
  if (!(side.white[1] > 0.0f)) return;
  ColourRenderingReferenceSamples(underReference, side.white, side.sampleUvw);
  ColourQualityReferenceSamples(underReference, side.white, side.qualityLab, side.qualityChroma);
  // Set last, so each early return above leaves the side marked unusable.
  side.usable = true;
}

}  // namespace

std::shared_ptr<const ReferenceSide> MakeReferenceSide(float kelvin) {
  std::shared_ptr<ReferenceSide> side(new (std::nothrow) ReferenceSide);
  if (!side) return nullptr;
  side->kelvin = kelvin;
  PlanckianXy(kelvin, &side->planckian[0], &side->planckian[1], &side->planckian[2]);
  // Must run before the two calls below, which are given side->reference even when the generator
  // refuses.
  if (RenderingReference(side->reference, kelvin)) MakeRenderingSide(side->rendering, side->reference);
  TelevisionConsistencyReferenceSide(side->consistency, kelvin, side->reference);
  Tm30ReferenceSideMake(side->tm30, kelvin, side->reference);
  return side;
}

}  // namespace orva
