/*
 * Stores text setters as closures beside guarded pointers to their targets, so a language change
 * can replay them. Adding a text applies it at once and appends its binding. Retranslate runs the
 * list in order and skips entries whose target is gone; those entries stay in the list.
 */
#include "widgets/tradtexts.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QWidget>

#include "model/tradtable.h"

CTradTexts::CTradTexts(QWidget *pOwner)
    : QObject(pOwner)
{}

void CTradTexts::Bind(QObject *pTarget, std::function<void()> fnSet)
{
    fnSet();
    m_bindings.push_back({QPointer<QObject>(pTarget), std::move(fnSet)});
}

void CTradTexts::AddItem(QComboBox *pCombo, std::function<QString()> fnText)
{
    // The count before adding is the new entry's index, e.g. 2 after two items; later updates rely
    // on that position.
    const int nItem = pCombo->count();
    pCombo->addItem(fnText());
    m_bindings.push_back({QPointer<QObject>(pCombo), [pCombo, nItem, fnText] {
                              if (nItem < pCombo->count())
                                  pCombo->setItemText(nItem, fnText());
                          }});
}

void CTradTexts::AddTab(QTabWidget *pTabs, QWidget *pPage, int nText)
{
    pTabs->addTab(pPage, GetTradString(nText));
    // Found by its page, so tabs moved or removed later do not mix the texts.
    Bind(pTabs, [pTabs, pPage = QPointer<QWidget>(pPage), nText] {
        const int nIndex = pPage ? pTabs->indexOf(pPage) : -1;
        if (nIndex >= 0)
            pTabs->setTabText(nIndex, GetTradString(nText));
    });
}

std::function<QString()> CTradTexts::Trad(int nText)
{
    return [nText] { return GetTradString(nText); };
}

void CTradTexts::Retranslate()
{
    for (const SBinding &binding : m_bindings)
        if (binding.pTarget)
            binding.fnSet();
}

void CTradTexts::RetranslateAll()
{
    // A parented dialog is reached both as a top-level window and through its parent, so setters
    // must tolerate repeated runs.
    for (QWidget *pWindow : QApplication::topLevelWidgets())
        for (CTradTexts *pTexts : pWindow->findChildren<CTradTexts *>())
            pTexts->Retranslate();
}
