#pragma once
#include <QString>

namespace orva {

// Removes the temporary files that earlier saves of the target left beside it when they were
// ended between writing and renaming: the target's name, a dot and six ASCII letters, as Qt names
// the temporary file of a save. Nothing else is touched, links included.
void RemoveSaveLeftovers(const QString& target);

}  // namespace orva
