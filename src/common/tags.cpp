// The shared names live in headers; this unit keeps the game library non-empty.
#include "common/tags.h"
