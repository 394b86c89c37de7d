#pragma once

class QComboBox;

namespace orva {

// Makes the box editable with what the user types taken as typed. An editable QComboBox
// otherwise completes the typed text to the first list item that starts with it ("5" + Enter
// becomes "50" in a list of 10, 20, 50), so a number that begins a listed one could not be
// entered, and adds what Enter takes to its list, where even a refused value could later be
// picked past the page's checks. The drop-down list stays as it is.
void makeTypedEditable(QComboBox* box);

}  // namespace orva
