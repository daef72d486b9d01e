#pragma once

#include <QDate>
#include <QTime>

// How a stand-alone device starts a scene on its own: its buttons, contacts,
// remote and DMX input, and the calendar. Written into device memory.
struct CSceneTrigger
{
    void Reset() { *this = CSceneTrigger(); }

    int nButton = -1;                 // -1 none
    int nContact = -1;                // -1 none
    unsigned char ucRemote = 0;       // 0 none
    unsigned char ucDmxInChannel = 0; // 0 none
    unsigned char ucDmxInLevel = 0;
    bool bRepeat = false;
    bool bStartEnabled = false;
    bool bEndEnabled = false;
    // Sunday first.
    bool bSunday = false;
    bool bMonday = false;
    bool bTuesday = false;
    bool bWednesday = false;
    bool bThursday = false;
    bool bFriday = false;
    bool bSaturday = false;
    QTime startTime;
    QTime endTime;
    QTime repeatTime;
    QDate startDate;
    QDate endDate;
};
