/*
 * Each scope raises one counter and lowers the same one on destruction, so scopes may nest.
 */
#include "app/commandstate.h"

CCommandState::CScope::CScope(CCommandState &state, EKind eKind)
    : m_state(state)
    , m_eKind(eKind)
{
    ++(eKind == EKind::Show ? m_state.m_nShow : m_state.m_nInterfaces);
}

CCommandState::CScope::~CScope()
{
    --(m_eKind == EKind::Show ? m_state.m_nShow : m_state.m_nInterfaces);
}
