#pragma once
// The house-number dialog of the street-order windows: which house numbers of a street are ordered
// (as a new street at the end of the order) or taken out of their street's order.

#include "addresses/Ordinamento_Aree.h"
#include "addresses/Ordinamento_Civici.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
}

class frmSistemaCivici : public QDialog {
    Q_OBJECT
public:
    explicit frmSistemaCivici(QWidget *parent = nullptr);

    // Set by the calling window before each showing.
    QString form_chiamante;
    QString Azione; // "ORDINA" or "DISORDINA"
    qint64 Bandierina = 0;
    ordinamento::Filtro Filtro; // the calling window's areas; its text is lLocalita's caption

    // Fills the list (every house number marked) and the street's labels.
    void Carica(const QString &via, const QVector<ordinamento::RigaCivico> &righe);
    QVector<ordinamento::RigaCivico> Righe() const;

    void oTipo_Click(int indice);
    void oOrd_Click(int indice);
    void Griglia_Click();
    void btApplica_Click();
    void cmdPariCrescPoiDispDecr_Click();
    void Command1_Click();

    platform::FlexGrid *Griglia = nullptr;
    QLabel *lIndirizzo = nullptr, *lLocalita = nullptr;
    QRadioButton *oTipo[4] = {};
    QRadioButton *oOrd[2] = {};
    QPushButton *cmdPariCrescPoiDispDecr = nullptr, *btApplica = nullptr, *Command1 = nullptr;

private:
    QGroupBox *creaDati();
    QGroupBox *creaFiltro();
    QGroupBox *creaOrdinamento();
    void creaComandi();
    void collega();
    ordinamento::Finestra finestra() const;
    ordinamento::FiltroCivici filtroScelto() const;
    void mostra(const QVector<ordinamento::RigaCivico> &righe);
    QButtonGroup *gruppoTipo_ = nullptr, *gruppoOrd_ = nullptr;
};
