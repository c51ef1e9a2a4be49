// A headless source that has slipped onto QtGui through a header of its own:
// the headless check must name the header's include.
#include "drawsitself.h"
