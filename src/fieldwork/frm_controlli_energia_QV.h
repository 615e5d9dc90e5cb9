#pragma once
// The register window of one client's electricity readings: the six registers of the raw record,
// each with its previous value and its note code, given by the reading editor (property
// campo_extra_energia) and, once saved, handed back whole (property New_campo_extra_energia).

#include "fieldwork/Registri_Energia.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class frm_controlli_energia_QV : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString campo_extra_energia READ campoExtra WRITE impostaCampoExtra)
    Q_PROPERTY(QString New_campo_extra_energia READ nuovoCampoExtra)
public:
    explicit frm_controlli_energia_QV(QWidget *parent = nullptr);

    QString campoExtra() const { return campo_extra_energia; }
    // Loads the registers, their previous values and their note codes from the record.
    void impostaCampoExtra(const QString &record);
    QString nuovoCampoExtra() const { return New_campo_extra_energia; }

    void btSalva_Click();
    void btOpenSegn_Click(int indice);
    void timer_abilita_salva_energia_VD_Timer();

    QString campo_extra_energia, New_campo_extra_energia;
    std::array<QLineEdit *, 6> tRegistro{}; // tA1, tA2, tA3, tR1, tR2, tP1
    std::array<QLabel *, 6> lPrecedente{};  // lA1, lA2, lA3, lR1, lR2, lP1
    std::array<QLabel *, 6> lSegn{};
    std::array<QPushButton *, 6> btOpenSegn{};
    QPushButton *btSalva = nullptr, *btUscita = nullptr;
    QTimer *timer_abilita_salva_energia_VD = nullptr;

private:
    QString codiceMostrato(size_t i) const;
    void mostraCodice(size_t i, const QString &codice);
};
