#pragma once
// The pictures of the checker's result column: a tick for a row that passed, a cross for one that
// failed, drawn at any size.
#include <QPixmap>

namespace orva {

QPixmap VerdictMark(bool pass, int side);

}  // namespace orva
