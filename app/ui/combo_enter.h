#pragma once
#include <functional>

class QComboBox;

namespace orva {

// Runs `onEnter` when Return or Enter is pressed in the editable combo box while it is enabled,
// and keeps the key from the box. Qt hands an editable combo box's keys to the box itself (its
// line edit only ever sees them forwarded), so the key is watched there.
void onComboEnter(QComboBox* box, std::function<void()> onEnter);

}  // namespace orva
