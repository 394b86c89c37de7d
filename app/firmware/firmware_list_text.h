#pragma once
#include <QByteArray>
#include <QString>

namespace orva {

// Why a fetched version list can't be trusted; empty when it can. It must be an ini text through
// and through: no NUL or other control byte but TAB, CR and LF, and every line blank, a comment
// (";" or "#"), a section header "[name]" or "key=value" below a header. It must also look whole:
// every section has a key and every value is a whole version (IsWholeVersion). A list cut short
// ends in a bare header or in a part of a version, even when the server gave the cut size, and
// would tell every model of a version "100" or of a version that was never published.
QString VersionListFault(const QByteArray& text);

}  // namespace orva
