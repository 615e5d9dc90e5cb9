#pragma once
// One past reading of the meter open in the reading editor, stepped through the editor's quick
// history grid: its values and up to three photos.

#include "editor/history/Storico_Scorri.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QStackedLayout;
class QTimer;
class TesseraFoto;
namespace platform {
class FlexGrid;
}

class frm_Scorri_Storico : public QDialog {
    Q_OBJECT
public:
    // `storico` is the editor's quick history grid, `progressivoEditor` the work order of the reading
    // open in the editor.
    frm_Scorri_Storico(platform::FlexGrid *storico, const QString &progressivoEditor, QWidget *editor);

    int Indice_Storico = 0;
    bool Vigile_Storico_Zux3 = false;

    void Form_Load();
    void Refresh_Schermata();
    void btPrec_Click();
    void btSucc_Click();
    void btFoto_Click(int indice);
    void btChiudi_Click();

    platform::FlexGrid *griglia_quick = nullptr;
    QPushButton *btPrec = nullptr, *btSucc = nullptr, *btChiudi = nullptr;
    std::array<QPushButton *, 3> btFoto{};
    std::array<TesseraFoto *, 3> WB{};
    QTimer *Timer_Apertura = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraFoto(const storico::LetturaStorica &l, int k);
    platform::FlexGrid *storico_;
    QString progressivoEditor_;
    QWidget *editor_;
    QStackedLayout *pila_ = nullptr;
};
