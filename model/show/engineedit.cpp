/*
 * Marks the engine's caches stale when a profile edit ends.
 */
#include "model/show/engineedit.h"

#include "model/show/enginegeneration.h"

CEngineEdit::~CEngineEdit()
{
    InvalidateEngineCaches();
}
