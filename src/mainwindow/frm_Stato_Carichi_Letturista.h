#pragma once
// The load situation of one meter reader: his loads across the branch's work orders with their
// readings by state. "<" and ">" step through the grid the window was opened from.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_Stato_Carichi_Letturista : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString terminale MEMBER terminale)
    Q_PROPERTY(QString Letturista MEMBER Letturista)
    Q_PROPERTY(int origine MEMBER origine)
    // The origin grid itself, handed by a window of another area that cannot register it.
    Q_PROPERTY(QObject *GrigliaOrigine MEMBER GrigliaOrigine)
public:
    explicit frm_Stato_Carichi_Letturista(QWidget *parent = nullptr);

    // The grids the window can step through: 1 the meter-reader list, 2 the new-load dialog's
    // reader grid, 3 the main window's loads grid (registered by the main window itself).
    static void RegistraOrigine(int origine, platform::FlexGrid *griglia);

    void Form_Load();
    void btPrecedente_Click();
    void btSuccessivo_Click();

    QString terminale;
    QString Letturista;
    int origine = 0;
    QObject *GrigliaOrigine = nullptr;

    platform::FlexGrid *Griglia = nullptr;
    QLabel *lLetturista = nullptr;
    QPushButton *btPrecedente = nullptr;
    QPushButton *btSuccessivo = nullptr;
    QPushButton *btChiudi = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sposta(int verso);
};
