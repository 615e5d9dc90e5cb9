// The main window's service and repair procedures (results moved between work orders, address
// parts from the raw record, the data-transport table, reading limits, positions from addresses,
// book numbers, photo files renamed or moved, shipped readings reopened with positions from a sheet)
// and its commands that no control invokes.

#include "export/run/Trasporto_Dati.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/gps/Gps_Geocodifica.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/repairs/Riparazioni_Letture.h"
#include "mainwindow/repairs/Travaso_Letture.h"
#include "mainwindow/services/Servizi_Web.h"
#include "platform/Spreadsheet.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

// The work orders a repair works on: asked, with the installation's usual ones proposed.
QStringList chiediLavorazioni(const QString &titolo, const QString &predefinite)
{
    const QString r = Fuzioni::ChiediInput("", titolo, "Lavorazioni (numeri separati da virgola)", predefinite);
    return riparazioni::Numeri(r);
}

// The folder the file pickers start from.
QString cartellaIniziale()
{
    return main_prg::DirOUT.trimmed().isEmpty() ? QDir::homePath() : main_prg::DirOUT;
}

QString testoFile(const riparazioni::EsitoFile &e)
{
    return "Rinominati o spostati: " + QString::number(e.rinominati) +
           "\r\nEliminati: " + QString::number(e.eliminati) +
           (e.saltati ? "\r\nLasciati dove erano (nome già presente o non modificabile): " + QString::number(e.saltati)
                      : QString());
}

// The refused readings or rows: every one in the log, the first ones in the message's text.
QString scartate(const QString &titolo, const QStringList &righe)
{
    if (righe.isEmpty())
        return {};
    for (const QString &r : righe)
        main_prg::ScriviLog("### " + titolo + ", scartata: " + r);
    constexpr int mostrate = 15;
    QString testo = "\r\nScartate: " + QString::number(righe.size()) + "\r\n" + righe.mid(0, mostrate).join("\r\n");
    if (righe.size() > mostrate)
        testo += "\r\n... (elenco completo nel log)";
    return testo;
}

// The work orders a repair that stopped had already done, each in its own transaction: they stay done.
QString giaFatte(const riparazioni::Esito &e)
{
    return e.fatte.isEmpty() ? QString()
                             : "\r\nLavorazioni già completate, che restano così: " + e.fatte.join(", ") +
                                   ". Le lavorazioni successive non sono state cambiate.";
}

} // namespace

void frm_main::TRAVASA_LETTURE_TRA_LAVORAZIONI()
{
    // The repair is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    const QString titolo = "Trasporto Letture tra Lavorazioni";
    if (!sezioneAperta("admin"))
        return;
    const QList<int> righe = Griglia_Lav->AllSelectedRows();
    if (righe.size() != 2) {
        main_prg::MostraMessaggio("!", "Selezione errata",
                                  "E' necessario selezionare una lavorazione sorgente ed una lavorazione destinazione");
        return;
    }
    const int col = Griglia_Lav->ColIndex("lav");
    const QString destinazione = Griglia_Lav->TextMatrix(righe[0], col);
    const QString sorgente = Griglia_Lav->TextMatrix(righe[1], col);
    travaso::Conteggi s, d;
    if (!travaso::Conta(sorgente, s) || !travaso::Conta(destinazione, d))
        return;
    const auto riga = [](const QString &n, const travaso::Conteggi &c) {
        return n + " che possiede " + QString::number(c.lette) + " letture su un totale di " +
               QString::number(c.totale);
    };
    if (!main_prg::MostraMessaggio("?", titolo,
                                   "Attenzione stai per travasare tutti i dati di lettura dalla lavorazione "
                                   "sorgente\r\n" +
                                       riga(sorgente, s) + "\r\nnella lavorazione di destinazione\r\n" +
                                       riga(destinazione, d) + "\r\nINTENDI PROCEDERE?") ||
        !main_prg::MostraMessaggio("?", titolo,
                                   "ATTENZIONE! Questa funzione va usata quando nessun terminale sta lavorando la "
                                   "lavorazione di destinazione " +
                                       destinazione + " pena la perdita dei dati. Intendi procedere?")) {
        main_prg::MostraMessaggio("#", titolo, "Processo interrotto dall'operatore");
        return;
    }
    qint64 n = 0;
    if (!travaso::Travasa(destinazione, sorgente, n)) {
        main_prg::MostraMessaggio("#", titolo, "Errore imprevisto nel trasporto letture. Contattare l'assistenza");
        return;
    }
    main_prg::MostraMessaggio("", titolo, "Sono state trasportate con successo " + QString::number(n) + " letture");
}

void frm_main::Command1_Click()
{
    // The repair is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    const QString numero = Fuzioni::ChiediInput("N", "Lav=", "Lavorazione=", {});
    if (!Fuzioni::IsIntero(numero) || numero.toLongLong() <= 0)
        return;
    riparazioni::Esito e;
    if (!riparazioni::RecuperaScalaPianoInterno(numero, e, [this](int i, int n) {
            Command1->setText(QString::number(i) + "/" + QString::number(n));
            QApplication::processEvents();
        }))
        main_prg::MostraMessaggio("#", "Lav=",
                                  "Errore nel recupero di scala, piano e interno: nessuna lettura è "
                                  "stata modificata");
    else
        main_prg::MostraMessaggio("", "Lav=", "Fine! Letture aggiornate: " + QString::number(e.modificate));
}

void frm_main::RigneraTrasportoDati()
{
    // The repair is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    riparazioni::Esito e;
    if (!riparazioni::RigeneraTrasportoDati(chiediLavorazioni("Rigenera trasporto dati", "10-105"), e))
        main_prg::MostraMessaggio("#", "Rigenera trasporto dati",
                                  "Errore nel salvataggio in trasporto dati della lavorazione " + e.ultima +
                                      giaFatte(e));
    else
        main_prg::MostraMessaggio("", "Rigenera trasporto dati", "OK");
}

void frm_main::RicalcolaLimitiLettura()
{
    // The repair is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    riparazioni::Esito e;
    if (!riparazioni::LimitiAssoluti(chiediLavorazioni("Limiti di lettura", "149,150"), e))
        main_prg::MostraMessaggio("#", "Ok", "Errore nel ricalcolo dei limiti: nessuna lettura è stata modificata");
    else
        main_prg::MostraMessaggio("", "Ok", "Ok");
}

void frm_main::GeolocalizzaLettureSenzaCoordinate()
{
    // The repair is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    // Without the page no reading can be placed: an "Ok" with none placed would hide it.
    const QString base = servizi::IndirizzoServizio("server_geocodifica");
    if (base.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", "Geolocalizzazione",
                                  "Indirizzo del servizio di geocodifica (PARAMETRI/server_geocodifica) non impostato: "
                                  "nessuna lettura è stata geolocalizzata");
        return;
    }
    const QStringList lavorazioni = chiediLavorazioni("Geolocalizzazione", "369,368");
    const QString ente = Fuzioni::ChiediInput("N", "Geolocalizzazione", "Codice ente", "7");
    riparazioni::Esito e;
    const bool fatta = riparazioni::Geolocalizza(
        lavorazioni, ente.toInt(), [base](const gps::Indirizzo &a) { return gps::Geocodifica(base, a); }, e,
        [this](int i, int n) {
            setWindowTitle(QString::number(i) + " / " + QString::number(n));
            QApplication::processEvents();
        });
    setWindowTitle(titoloBase_.isEmpty() ? "Zux 4" : titoloBase_);
    if (!fatta) {
        main_prg::MostraMessaggio("#", "Geolocalizzazione",
                                  "Geolocalizzazione interrotta per un errore nella lavorazione " + e.ultima + " [ " +
                                      MySql::UltimoErrore + " ]. Letture geolocalizzate prima dell'errore: " +
                                      QString::number(e.modificate) + scartate("Geolocalizzazione", e.scartate));
        return;
    }
    main_prg::MostraMessaggio("", "Ok",
                              "Ok. Letture geolocalizzate: " + QString::number(e.modificate) +
                                  scartate("Geolocalizzazione", e.scartate));
}

void frm_main::RinumeraLibri()
{
    // The repair is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    riparazioni::Esito e;
    if (!riparazioni::RinumeraLibri(chiediLavorazioni("Rinumera libri", "1179,1178"), e))
        main_prg::MostraMessaggio("#", "Rinumera libri",
                                  e.fatte.isEmpty()
                                      ? QStringLiteral("Errore nella rinumerazione: nessun libro è stato "
                                                       "cambiato")
                                      : "Errore nella rinumerazione della lavorazione " + e.ultima + giaFatte(e));
    else
        main_prg::MostraMessaggio("", "Rinumera libri", "Ok");
}

void frm_main::RinominaSerieDiFile()
{
    // The repair is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    const ui::Answer a = ui::folder("Cartella delle foto da rinominare", cartellaIniziale());
    if (!a.accepted || a.text.trimmed().isEmpty())
        return;
    const riparazioni::EsitoFile e = riparazioni::RinominaSerieDiFile(a.text);
    main_prg::ScriviLog("Foto rinominate in " + a.text + ": " + QString::number(e.rinominati) + ", eliminate " +
                        QString::number(e.eliminati) + ", lasciate " + QString::number(e.saltati));
    main_prg::MostraMessaggio("", "Fatto", testoFile(e));
}

void frm_main::SpostaFotoDaRispedire()
{
    // The repair is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    const QString da = Fuzioni::ChiediInput("", "Percorso", "Percorso Foto", cartellaIniziale());
    if (da.trimmed().isEmpty())
        return;
    const QString a = Fuzioni::ChiediInput("", "Percorso NEW", "Percorso Foto NEW", {});
    if (a.trimmed().isEmpty())
        return;
    if (!QDir().mkpath(a.trimmed())) {
        main_prg::MostraMessaggio("#", "Percorso NEW", "Impossibile creare la cartella " + a.trimmed());
        return;
    }
    main_prg::MostraMessaggio("", "Fatto", testoFile(riparazioni::SpostaFotoDaRispedire(da.trimmed(), a.trimmed())));
}

void frm_main::RiapriLettureConCoordinateXls()
{
    // The repair is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    const ui::Answer f =
        ui::openFile("Letture con coordinate", cartellaIniziale(), "Fogli di calcolo (*.xlsx *.xls *.XLSX *.XLS)");
    if (!f.accepted || f.text.trimmed().isEmpty())
        return;
    const QStringList lavorazioni = chiediLavorazioni("Riapri letture con coordinate", "138");
    if (lavorazioni.size() != 1) {
        if (!lavorazioni.isEmpty())
            main_prg::MostraMessaggio("!", "Riapri letture con coordinate", "Indicare una sola lavorazione");
        return;
    }
    QString errore;
    const std::optional<QList<QStringList>> righe = platform::spreadsheet::readSheet(f.text, 0, &errore);
    if (!righe) {
        main_prg::MostraMessaggio("#", "Riapri letture con coordinate",
                                  "Impossibile leggere il file " + f.text + " [ " + errore + " ]");
        return;
    }
    riparazioni::EsitoRiapertura e;
    if (!riparazioni::RiapriConCoordinate(*righe, lavorazioni.first(), e)) {
        main_prg::MostraMessaggio("#", "Riapri letture con coordinate",
                                  "Errore nella riapertura delle letture: nessuna lettura è stata modificata");
        return;
    }
    main_prg::MostraMessaggio("", "Fatto",
                              "Operazione Conclusoa\r\nLetture riaperte: " + QString::number(e.modificate) +
                                  scartate("Riapri letture con coordinate", e.scartate));
}

void frm_main::LeggiFileOdl()
{
    const ui::Answer f = ui::openFile("File ordini di lavoro", cartellaIniziale(), "XML (*.xml *.XML)");
    if (!f.accepted || f.text.trimmed().isEmpty())
        return;
    QFile file(f.text);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        main_prg::MostraMessaggio("#", "File ordini di lavoro", "Impossibile aprire il file " + f.text);
        return;
    }
    // Read only: the ids are counted, nothing is stored.
    int ordini = 0;
    while (!file.atEnd())
        ordini += int(QString::fromUtf8(file.readLine()).split("<idOdl>").size()) - 1;
    main_prg::ScriviLog("File ordini di lavoro " + f.text + ": " + QString::number(ordini) + " ordini letti");
}

void frm_main::ApriSettaggiScansioni()
{
    const QString a = main_prg::Azienda.trimmed().toUpper();
    if (a != "ZAQ_METERS" && a != "DORVASCO" && a != "GPS") {
        main_prg::MostraMessaggio("!", "Operazione Protetta",
                                  "Questa funzionalità non è configurata per la tua azienda");
        return;
    }
    finestre::MostraModale("frmSettaggiScansioni");
}

void frm_main::MostraLetturisti()
{
    finestre::MostraModale("frm_Letturisti");
}

void frm_main::AlternaSettoreLavorazioniFile()
{
    if (SettoreSelezionato == 1)
        SettoreSelezionato = 2;
    else if (SettoreSelezionato == 2)
        SettoreSelezionato = 1;
    RESIZE_GRIGLIE();
}

void frm_main::FiltraPerSegnalazioni()
{
    if (main_prg::AppaltoCorrente.trimmed().isEmpty() || main_prg::AppaltoCorrente.trimmed() == "0") {
        main_prg::MostraMessaggio("!", "Lavorazione non presente",
                                  "Non hai ancora selezionato una lavorazione, prego procedere");
        return;
    }
    const QString codici = scegliSegnalazioni();
    if (codici.trimmed().isEmpty() || codici == "###CANCELLASEGN###")
        return;
    qSegn = " and (segn1 in (" + codici + ") or segn2 in (" + codici + ") or segn3 in (" + codici + ")) ";
}

void frm_main::NascondiLavorazioni()
{
    if (Griglia_Lav->SelectedRows() == 0)
        main_prg::MostraMessaggio("!", "Nascondi Lavorazioni", "Seleziona almeno una lavorazione da nascondere");
}

void frm_main::AssegnaUtenzeLavorazioni()
{
    btAssegnaUtenzeLavorazione_Click();
}

void frm_main::NuovoCaricoLavorazione()
{
    if (!Fuzioni::IsNumeric(main_prg::LavorazioneCorrente)) {
        main_prg::MostraMessaggio("!", "Lavorazione non selezionata",
                                  "Prego selezionare una lavorazione a cui creare il carico");
        return;
    }
    nuovoCarico();
}

void frm_main::RinfrescaConteggiCarichi()
{
    REFRESH_CONTEGGI_CARICHI();
}
