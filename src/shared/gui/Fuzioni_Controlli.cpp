/*
 * Carries small jobs between the logic and the controls of a window: it shows progress, puts two
 * date labels in order, finds items in list and combo boxes and sets the main window's caption.
 * The two text searches share one reader that copies the item texts out of either kind of control.
 * The progress routine runs the event loop, so other handlers of the window may run before it
 * returns.
 */
#include "shared/gui/Fuzioni_Controlli.h"

#include "shared/Fuzioni_Postazione.h"
#include "shared/text/Fuzioni_Date.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <cmath>

namespace Fuzioni {

void AggiornaAvanzamento(QProgressBar *barra, QLabel *etichetta, int corrente, int totale)
{
    const bool visibile = !(corrente == 0 && totale == 1);
    barra->setVisible(visibile);
    etichetta->setVisible(visibile);
    if (corrente > totale) {
        barra->setValue(100);
        barra->repaint();
        etichetta->setText(QString::number(totale) + " / " + QString::number(totale));
        QCoreApplication::processEvents();
    } else {
        // A total of zero gives an empty label and skips the division below.
        etichetta->setText(totale > 0 ? QString::number(corrente) + " / " + QString::number(totale) : QString());
        etichetta->repaint();
        QCoreApplication::processEvents();
        if (totale > 0) {
            // Rounded down, so the bar is full only when the work is: 3 of 8 on a maximum of 100
            // gives 37. The bar is repainted only when this whole number changes.
            const int valore = int(std::floor(double(corrente) / double(totale) * barra->maximum()));
            if (barra->value() != valore) {
                barra->setValue(valore);
                barra->repaint();
                QCoreApplication::processEvents();
            }
        }
    }
    // The full bar has been painted by now; the reset leaves it ready for the next run.
    if (barra->value() == 100) {
        barra->setValue(0);
        QCoreApplication::processEvents();
    }
}

void OrdinaDateEtichette(QLabel *da, QLabel *a)
{
    QString t1 = da->text(), t2 = a->text();
    // The labels are written only when the overload on texts reports a change.
    if (OrdinaDateEtichette(t1, t2)) {
        da->setText(t1);
        a->setText(t2);
    }
}

namespace {

// The item texts of a list or combo box; false for any other control.
bool voci(QWidget *controllo, QStringList &testi)
{
    if (auto *c = qobject_cast<QComboBox *>(controllo)) {
        for (int i = 0; i < c->count(); ++i)
            testi << c->itemText(i);
        return true;
    }
    if (auto *l = qobject_cast<QListWidget *>(controllo)) {
        for (int i = 0; i < l->count(); ++i)
            testi << l->item(i)->text();
        return true;
    }
    return false;
}

} // namespace

int CercaInLista(QWidget *lista, const QString &testo, int n)
{
    QStringList testi;
    // The result can be ignored: another kind of control leaves the list empty, and the search
    // ends with -1.
    voci(lista, testi);
    for (int i = 0; i < testi.size(); ++i) {
        // With n = 3 the first three characters are compared, with n = -2 the last two; n = 0
        // leaves an empty part, which equals only an empty text.
        const QString parte = n >= 0 ? testi[i].left(n) : testi[i].right(-n);
        if (parte.compare(testo, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int CercaInListaOCombo(QWidget *controllo, const QString &testo)
{
    QStringList testi;
    if (!voci(controllo, testi))
        return -1;
    return int(testi.indexOf(testo));
}

int GetIndiceComboDaItemData(QComboBox *combo, qint32 valore)
{
    const int n = std::min(combo->count(), 32000);
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        // toInt gives 0 for data that is no number, so without the check of ok an item without
        // data would be found when looking for 0.
        if (combo->itemData(i).toInt(&ok) == valore && ok)
            return i;
    }
    return -1;
}

void AggiornaTitoloMain(QWidget *finestraMain)
{
    if (!finestraMain) {
        // With no such window open the pointer stays null and nothing is done.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frm_main")
                finestraMain = w;
    }
    if (finestraMain)
        finestraMain->setWindowTitle(TitoloMain());
}

} // namespace Fuzioni
