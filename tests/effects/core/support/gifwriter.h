#pragma once

// The encoder moved to effects/core, where the build's GIF library uses it;
// tests keep including it by its short name.
#include "effects/core/gifwriter.h"
