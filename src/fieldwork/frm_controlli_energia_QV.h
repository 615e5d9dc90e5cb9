#pragma once
// The register window of one client's electricity readings: the six registers of the raw record,
// given by the reading editor (property campo_extra_energia) and, once saved, handed back whole
// (property New_campo_extra_energia).

#include "fieldwork/Registri_Energia.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

class frm_controlli_energia_QV : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString campo_extra_energia READ campoExtra WRITE impostaCampoExtra)
    Q_PROPERTY(QString New_campo_extra_energia READ nuovoCampoExtra)
public:
    explicit frm_controlli_energia_QV(QWidget *parent = nullptr);

    QString campoExtra() const { return campo_extra_energia; }
    void impostaCampoExtra(const QString &record);
    QString nuovoCampoExtra() const { return New_campo_extra_energia; }

    void btSalva_Click();

    QString campo_extra_energia, New_campo_extra_energia;
    std::array<QLineEdit *, 6> tRegistro{};
    QPushButton *btSalva = nullptr, *btUscita = nullptr;
};
