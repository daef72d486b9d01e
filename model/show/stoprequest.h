#pragma once

class CScene;

// One queued stop: a record, or null for everything. The stop-programs-too
// flag travels with its own request, so a later request cannot change what
// an earlier stop of everything does.
struct CStopRequest
{
    // Implicit on purpose: code that only knows the record (and older code
    // that queued bare pointers) keeps working.
    CStopRequest(CScene *pRecord = nullptr, bool bProgramsToo = false)
        : pScene(pRecord)
        , bStopProgramsToo(bProgramsToo)
    {}

    friend bool operator==(const CStopRequest &request, const CScene *pRecord) { return request.pScene == pRecord; }
    friend bool operator==(const CStopRequest &a, const CStopRequest &b)
    {
        return a.pScene == b.pScene && a.bStopProgramsToo == b.bStopProgramsToo;
    }

    CScene *pScene = nullptr;
    bool bStopProgramsToo = false;
};
