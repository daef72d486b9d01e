#pragma once

#include <QList>
#include <QSize>
#include <QStringList>

class QWidget;

// The texts under pRoot that a user would see cut: every visible label,
// button, check box, radio button and group title whose text, in the
// widget's own font, is wider than the room the widget gives it. A label
// that wraps or elides on purpose is judged by its tool tip carrying the
// whole text. Each entry names the widget's class and its text.
QStringList CutTexts(QWidget *pRoot);

// The texts under pRoot that a user would see covered: two visible sibling
// widgets, at least one of them a label, button or check box with a text,
// whose rectangles overlap by more than a pixel each way. Each entry names
// both widgets and their texts.
QStringList OverlappingTexts(QWidget *pRoot);

// The combo boxes under pRoot whose shown entry, in the box's font, is wider
// than the box's text field beside its arrow. Each entry names the text.
QStringList CutComboTexts(QWidget *pRoot);

// The line edits under pRoot whose text, in the edit's font, does not fit
// inside its frame: too narrow for the text beside the frame and margins,
// or lower than the edit needs to show a line. Each entry names the text.
QStringList CutEditTexts(QWidget *pRoot);

// The rows of a text-fit screen test: columns "nLanguage" (int) and "screen"
// (QSize), a Latin language (English, French), German's long words and
// Japanese, each on every screen size given.
void AddTextFitRows(const QList<QSize> &screens);
