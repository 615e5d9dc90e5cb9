#pragma once
#include "startup/Avvio.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QProgressBar;
namespace Fuzioni {
class BarraAvanzamento;
}

// The splash window of the start: while it is shown it runs the start-up phases, lighting its
// lamps and showing each step, and it closes at the end.
class frm_autostart : public QDialog, public avvio::Finestra {
    Q_OBJECT
public:
    explicit frm_autostart(QWidget *parent = nullptr);
    ~frm_autostart() override;

    // Runs the phases with the program's routines; true when the program goes on.
    bool EseguiFasi();
    bool EseguiFasi(const avvio::Servizi &servizi);

    // avvio::Finestra
    void Log(const QString &testo) override;
    void Lampada(int indice) override;
    void Avanzamento(qint64 corrente, qint64 totale) override;
    void Marchio(bool visibile) override;
    bool MostraConfigurazione() override;
    void MostraPersonalizzaGriglia() override;
    void illuminaBotton(int indice) { Lampada(indice); }

    // The loaders of the start-up, also called by other windows (the import reloads the catalogue).
    static bool CaricaCataloghi();
    static bool CaricaLetturisti();
    static bool CaricaUtilizzatori();
    static bool CaricaStrutturaLetture();

    // The configuration screen and the grid customisation window, supplied by their areas.
    static inline std::function<bool(QWidget *)> ApriConfigurazione;
    static inline std::function<void(QWidget *)> ApriPersonalizzaGriglia;
    // Where the main window's caption is set at the end of the phases.
    static inline std::function<void()> AggiornaTitoloMain;

    std::array<QFrame *, 9> spie{};
    QProgressBar *bar = nullptr;
    QLabel *lBar = nullptr;
    QLabel *lLog = nullptr;
    QLabel *lVersione = nullptr;
    QLabel *lAggiornamento = nullptr;
    QFrame *fZemTavrek = nullptr;

private:
    std::unique_ptr<Fuzioni::BarraAvanzamento> barra_;
};
