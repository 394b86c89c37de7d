#pragma once
// Bins, ellipses and the ellipse table's header line as the bin tests write them.
#include <string>

#include "data/bins/bin_records.h"

namespace orva {

inline const std::string kEllipseHeader = "CCT\tPoint(cx)\tPoint(cy)\ta\tb\tEllipse Rotation Angle\r\n";

inline TBinRecord makeBin(const char* name, const BinQuad& corners) {
  TBinRecord bin;
  SetRecordName(bin.name, name);
  SetBinCorners(bin, corners);
  return bin;
}

inline TEllipseRecord makeEllipse(const char* name, float cx, float cy, float a, float b, float angle) {
  TEllipseRecord ellipse;
  SetRecordName(ellipse.name, name);
  ellipse.cx = cx;
  ellipse.cy = cy;
  ellipse.a = a;
  ellipse.b = b;
  ellipse.angle = angle;
  return ellipse;
}

}  // namespace orva
