#pragma once

#include <QIntValidator>

#include <functional>

// A DMX value field of a preset row. A number past 255 is refused as it is
// typed; a field left empty (or half typed) shows the value the preset keeps
// again as soon as it loses the focus or Return is pressed, so the row never
// shows a value other than the one stored.
class CDmxValueValidator : public QIntValidator
{
    Q_OBJECT

public:
    CDmxValueValidator(std::function<int()> kept, QObject *pParent);

    State validate(QString &strInput, int &nPos) const override;
    void fixup(QString &strInput) const override;

private:
    std::function<int()> m_kept;
};
