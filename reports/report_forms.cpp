// The forms whose pages are not here yet are declared in the header alone; this file gives the
// header a source of its own, beside which the meta-object compiler finds it.
#include "reports/report_forms.h"
