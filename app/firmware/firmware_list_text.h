#pragma once
#include <QByteArray>

namespace orva {

// Whether a fetched version list is an ini text through and through: no NUL or other control
// byte but TAB, CR and LF, and every line blank, a comment (";" or "#"), a section header
// "[name]" or "key=value" below a header. A cut or garbled list fails, so that no model is
// told of a version "100" that a missing line made up.
bool IsWellFormedVersionList(const QByteArray& text);

}  // namespace orva
