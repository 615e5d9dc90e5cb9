#pragma once
// A small borderless window with photo 1 of one reading; any click or key closes it.

#include "shared/foto/Foto_Modifica.h"

#include <QDialog>

class QLabel;
class QToolButton;

class frm_QuickFoto : public QDialog {
    Q_OBJECT
public:
    explicit frm_QuickFoto(QWidget *parent = nullptr);

    // Loads photo 1 of the reading: the image, or "NO FOTO" when the store gives none.
    void MostraLettura(const foto::LetturaFoto &l);
    QString sequenza;

    void btFotoOrr_Click();
    void btFotoVer_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *creaTestata();
    QWidget *creaFoto();
    void impostaOrientamento(const QString &valore);
    void aggiornaIcone();

    QLabel *lTitolo = nullptr, *Label2 = nullptr, *Label1 = nullptr, *WebFotoMaxi = nullptr;
    QToolButton *btFotoOrr = nullptr, *btFotoVer = nullptr;
};
