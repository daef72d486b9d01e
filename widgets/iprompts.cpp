#include "widgets/iprompts.h"

#include "widgets/qtprompts.h"

namespace {

IPrompts *g_pInstalled = nullptr;

IPrompts *RealPrompts()
{
    static CQtPrompts prompts;
    return &prompts;
}

} // namespace

IPrompts *Prompts()
{
    return g_pInstalled ? g_pInstalled : RealPrompts();
}

void SetPrompts(IPrompts *pPrompts)
{
    g_pInstalled = pPrompts;
}
