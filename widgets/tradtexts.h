#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QTabWidget;
class QWidget;

// The numbered texts of a window's widgets, kept so that a language change
// sets them again: each binding sets its text at once and again at every
// Retranslate, for as long as its target lives. A child of the window it
// serves, so the main window's retranslation finds it in any open window.
class CTradTexts : public QObject
{
    Q_OBJECT

public:
    explicit CTradTexts(QWidget *pOwner);

    // Runs fnSet now and at every Retranslate while pTarget lives.
    void Bind(QObject *pTarget, std::function<void()> fnSet);
    // Sets a text property through its setter, now and at every Retranslate:
    //   texts.Text(new QGroupBox(this), &QGroupBox::setTitle, 210)
    template <class W, class B>
    W *Text(W *pTarget, void (B::*pfnSetter)(const QString &), std::function<QString()> fnText)
    {
        Bind(pTarget, [pTarget, pfnSetter, fnText] { (pTarget->*pfnSetter)(fnText()); });
        return pTarget;
    }
    template <class W, class B> W *Text(W *pTarget, void (B::*pfnSetter)(const QString &), int nText)
    {
        return Text(pTarget, pfnSetter, Trad(nText));
    }
    // A new combo entry or tab whose text is kept the same way.
    void AddItem(QComboBox *pCombo, std::function<QString()> fnText);
    void AddTab(QTabWidget *pTabs, QWidget *pPage, int nText);
    // Text n of the current language, read when the binding runs.
    static std::function<QString()> Trad(int nText);

    void Retranslate();
    // Every CTradTexts below the program's top-level windows.
    static void RetranslateAll();

private:
    struct SBinding
    {
        QPointer<QObject> pTarget;
        std::function<void()> fnSet;
    };
    std::vector<SBinding> m_bindings;
};
