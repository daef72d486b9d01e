#pragma once

#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QWidget>

class QProcess;

// The real GlimDeck started as a child of a test: its own program folder,
// an instance key no running GlimDeck uses, and the platform asked for.
QProcessEnvironment RealProgramEnvironment(const QString &strHome, const QString &strKeyName,
                                           const QString &strPlatform);

// The X window id of the top-level window with that title, 0 when xwininfo
// lists none.
WId FindWindowTitled(const QString &strTitle);

// Waits (at most nMs) until the program shows a window with that title; 0
// when it never did or the program ended first.
WId WaitForWindowTitled(QProcess &program, const QString &strTitle, int nMs = 30000);

// Where X shows the window, as xwininfo reports it.
QRect XWindowRect(WId window);
