// The main window's deliveries to particular clients: the periodic readings file, the extracts of
// one client family, the copy to the photo-readings site, the single replacement reading, the
// walk-by and self-reading services and the daily counts per meter reader.

#include "export/run/Trasporto_Dati.h"
#include "mainwindow/Consegne_Bruv.h"
#include "mainwindow/Estrazioni_Sombrel.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/Lavorazioni.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/repairs/Sostituzione_Singola.h"
#include "mainwindow/services/Fotoletture_Sito.h"
#include "mainwindow/services/Servizi_Web.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

int frm_main::PRODUZIONE_FILE_LETTURE_BRUV()
{
    if (main_prg::Azienda.trimmed().toUpper() != "BRUV")
        return 1;
    if (produzioneBruvInCorso_)
        return 0;
    produzioneBruvInCorso_ = true;
    const QString numero = main_prg::LavorazioneCorrente.trimmed();
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    const int appalto = main_prg::AppaltoCorrente.trimmed().toInt();
    // Without a current work order the data-transport refresh cannot tell its clients: skipped. A
    // refresh that failed stops the run, the file not made.
    const auto trasporto = [numero, appalto, a] {
        if (numero.isEmpty() || !a)
            return true;
        return esportazione::SalvaTrasportoDati(
            {" stato='LET' and utente_nuovo='1' and " + bruv::CondizioneLette(), {}}, numero.toLongLong(), appalto,
            main_prg::Azienda);
    };
    QString percorso;
    const int esito = bruv::ProduciFile(main_prg::DirOUT, QDateTime::currentDateTime(), trasporto, &percorso);
    if (esito == 0) {
        main_prg::ScriviLog("### Errore imprevisto nel controllo timer spedizione spontanea letture alla fase [ 8 ] "
                            "err[ " +
                            MySql::UltimoErrore + " ] file [ " + percorso + " ]");
        // A folder or a file that failed marks no statement: the run under way is told of it.
        main_prg::SegnalaPassoFallito("creazione del file letture [ " + percorso + " ]");
    }
    produzioneBruvInCorso_ = false;
    return esito;
}

void frm_main::CONTRASSEGNA_LETTURE_BRUV_DA_SPEDIRE()
{
    MySql::Transazione t(1);
    if (!t.Ok() || !bruv::ContrassegnaLetture() || !bruv::ChiudiPassaggio() || !t.Commit()) {
        main_prg::MostraMessaggio(
            "#", "ERRORE", "Errore nel contrassegnare le letture BRUV da spedire [ " + MySql::UltimoErrore + "]");
        main_prg::ScriviLog("### query= " + MySql::UltimaQuery);
    }
}

// ---- the extracts of one client family ----

namespace {

void apriEstrazioni(frm_main *w, bool nonLetti)
{
    w->cEnteSombrel->clear();
    w->cEnteSombrel->setEnabled(false);
    if (main_prg::Azienda.trimmed().toUpper() == "LINEA_BULMO") {
        MySql::Recordset rs;
        if (MySql::Esegui(0, rs, "select ente_nome from ente where ente_nome like '%SOMBREL%'", {},
                          "nella lista dei clienti Sombrel"))
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                w->cEnteSombrel->addItem(rs.Txt("ente_nome"));
        w->cEnteSombrel->setEnabled(true);
    } else {
        w->cEnteSombrel->addItem("SOMBREL");
    }
    w->cEnteSombrel->setCurrentIndex(w->cEnteSombrel->count() > 0 ? 0 : -1);
    const sombrel::Testi &t =
        sombrel::TestiModo(nonLetti ? sombrel::Modo::NonLetti12Mesi : sombrel::Modo::EsitoTentativi);
    w->frmExportEsitoTentativi->setWindowTitle(t.didascalia);
    if (auto *l = w->frmExportEsitoTentativi->findChild<QLabel *>("lTitoloExportEsitoTentativi"))
        l->setText(t.didascalia);
    QWidget *area = w->frmExportEsitoTentativi->parentWidget();
    w->frmExportEsitoTentativi->setGeometry((area->width() - 1000) / 2, (area->height() - 560) / 2, 1000, 560);
    w->frmExportEsitoTentativi->show();
    w->frmExportEsitoTentativi->raise();
}

void scegliData(QLabel *l)
{
    const QDate inizio = QDate::fromString(l->text(), "dd/MM/yyyy");
    const ui::Answer a = ui::date("Data", inizio.isValid() ? inizio : QDate::currentDate(), l->text());
    if (a.accepted && a.date.isValid() && a.date.toString("dd/MM/yyyy") != l->text())
        l->setText(a.date.toString("dd/MM/yyyy"));
}

// The day of a label as yyyymmdd; 0 when the label holds no date.
int giorno(const QLabel *l)
{
    const QDate d = QDate::fromString(l->text(), "dd/MM/yyyy");
    return d.isValid() ? d.toString("yyyyMMdd").toInt() : 0;
}

} // namespace

void frm_main::menu_export_esito_tentativi_Click()
{
    if (!permesso("carichi"))
        return;
    modoNonLetti_ = false;
    apriEstrazioni(this, false);
}

void frm_main::menu_export_non_letti_da_12_mesi_Click()
{
    if (!permesso("carichi"))
        return;
    modoNonLetti_ = true;
    apriEstrazioni(this, true);
}

void frm_main::btCambiaData1_Click()
{
    scegliData(lDataExport1);
}

void frm_main::btCambiaData2_Click()
{
    scegliData(lDataExport2);
}

void frm_main::Command20_Click()
{
    // The client and its readings are read while the file is made: a failed read is the export's failure.
    const main_prg::AzioneFinestra azione(QStringLiteral("Export file csv"),
                                          QStringLiteral("Il file non è stato creato"));
    const sombrel::Modo modo = modoNonLetti_ ? sombrel::Modo::NonLetti12Mesi : sombrel::Modo::EsitoTentativi;
    const sombrel::Testi &testi = sombrel::TestiModo(modo);
    const QStringList intestazione = sombrel::Intestazione(modo);
    griglia_esitisombrel->setRows(1);
    griglia_esitisombrel->setCols(int(intestazione.size()));
    for (int c = 0; c < intestazione.size(); ++c)
        griglia_esitisombrel->setTextMatrix(0, c, intestazione[c]);
    const int dal = giorno(lDataExport1), al = giorno(lDataExport2);
    if (dal == 0) {
        main_prg::MostraMessaggio("!", "Filtro data dal", "Data obbligatoria");
        return;
    }
    if (al == 0) {
        main_prg::MostraMessaggio("!", "Filtro data al", "Data obbligatoria");
        return;
    }
    if (cEnteSombrel->currentIndex() < 0 || cEnteSombrel->currentText().trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", "Filtro esiti", "Ente obbligatorio");
        return;
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select ente_id from ente where ente_nome = ?", {cEnteSombrel->currentText()},
                       "nella ricerca del cliente"))
        return;
    if (rs.Eof()) {
        main_prg::MostraMessaggio("!", "Filtro esiti", "Ente " + cEnteSombrel->currentText() + " non trovato");
        return;
    }
    QVector<QStringList> righe;
    int trovate = 0;
    ui::busy(true);
    const bool ok = sombrel::Estrai(modo, rs.Field("ente_id").toInt(), dal, al, righe, trovate);
    ui::busy(false);
    if (!ok)
        return;
    if (trovate == 0) {
        main_prg::MostraMessaggio("#", testi.titoloVuoto, "Non sono stati trovati dati con i parametri indicati!");
        return;
    }
    if (righe.isEmpty()) {
        main_prg::MostraMessaggio(
            "!", testi.titoloTroppi,
            "Attenzione i dati esportabili sono inferiori di numero ai dati trovati: " + QString::number(trovate) +
                " righe, rifare l'interrogazione riducendo il range temporale!");
        return;
    }
    for (const QStringList &r : righe)
        griglia_esitisombrel->AddItem(QStringList(r).replaceInStrings("\t", " ").join('\t'));
    // The codes are long: each column as wide as its texts.
    griglia_esitisombrel->resizeColumnsToContents();
    const QString nome = sombrel::NomeFile(modo, QDateTime::currentDateTime());
    const QString cartella = main_prg::DirOUT.trimmed().isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    const ui::Answer a = ui::saveFile("Export file csv", QDir(cartella).filePath(nome), "csv (*.csv *.CSV)");
    if (!a.accepted || a.text.trimmed().isEmpty())
        return;
    QString errore;
    if (!sombrel::ScriviFile(a.text, intestazione, righe, &errore)) {
        main_prg::MostraMessaggio("#", testi.titoloFatto,
                                  "Impossibile scrivere il file " + a.text + " [ " + errore + " ]");
        return;
    }
    main_prg::MostraMessaggio("", testi.titoloFatto,
                              "File: " + QDir::toNativeSeparators(a.text) + "\r\ncreato con successo.");
}

void frm_main::Command60_Click()
{
    frmExportEsitoTentativi->hide();
}

// ---- the photo-readings site ----

void frm_main::btWeb_Click()
{
    const QString titolo = "Invio LETTURE al sito FOTOLETTURE";
    if (!permesso("esporta"))
        return;
    if (Griglia_Lav->SelectedRows() == 0) {
        main_prg::MostraMessaggio("!", titolo, "Prego selezionare una lavorazione da inviare al sito fotoletture");
        return;
    }
    if (Griglia_Lav->SelectedRows() > 1) {
        main_prg::MostraMessaggio("!", titolo, "Prego selezionare una sola lavorazione da inviare al sito fotoletture");
        return;
    }
    INVIO_LETTURE_AL_SITO_FOTOLETTURE(
        Griglia_Lav->TextMatrix(Griglia_Lav->SelectedRow(0), Griglia_Lav->ColIndex("lav")));
}

void frm_main::INVIO_LETTURE_AL_SITO_FOTOLETTURE(const QString &progressivo)
{
    const QString titolo = "Invio LETTURE al sito FOTOLETTURE";
    // A run: its closing comes from its mark, so no success stands over a client's copy that failed.
    const main_prg::CorsaUnMessaggio corsa;
    fotoletture::Esito e;
    const QString schema = fotoletture::NomeSchema(MySql::DBMain);
    if (!fotoletture::InviaLavorazione(progressivo, schema, e)) {
        corsa.Concludi("#", titolo,
                       "Nessuna lettura è stata inviata al sito fotoletture: errore [ " + MySql::UltimoErrore + " ]");
        return;
    }
    if (e.sitoAssente) {
        corsa.Concludi("!", titolo,
                       "Il sito fotoletture non è configurato per questa installazione (manca il database " + schema +
                           "): nessuna lettura è stata inviata");
        return;
    }
    if (e.nullaDaInviare) {
        corsa.Concludi("!", titolo, "Nulla da inviare");
        return;
    }
    // Each client's table is sent on its own: the closing names those that hold the work order's
    // readings and those that keep their earlier copy.
    if (!e.fallite.isEmpty()) {
        corsa.Concludi("#", titolo,
                       "Errore nell'invio al sito fotoletture delle tabelle: " + e.fallite.join(", ") + "\r\n" +
                           (e.inviate.isEmpty() ? QStringLiteral("Nessuna tabella ha ricevuto le letture")
                                                : "Tabelle che hanno ricevuto le letture: " + e.inviate.join(", ")));
        return;
    }
    corsa.Concludi("", titolo, "Processo concluso con successo");
}

// ---- the single replacement reading ----

void frm_main::menu_nuova_sostituzione_Click()
{
    // The job added is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    const QString a = main_prg::Azienda.trimmed().toUpper();
    if (a != "CUVELSTO2000" && a != "CUVELSTO2000_TEST") {
        main_prg::MostraMessaggio("!", "Nuova sostituzione", "Funzionalità non configurata");
        return;
    }
    if (!permesso("edita"))
        return;
    const QString titolo = "Nuova sostituzione";
    const QString codice = Fuzioni::ChiediInput("Sostituzioni", titolo, "Inserire il codice utente", {});
    if (codice.isEmpty())
        return;
    QVector<sostituzione::Contatore> trovati;
    if (!sostituzione::Contatori(codice, nullptr, trovati))
        return;
    if (trovati.isEmpty()) {
        main_prg::MostraMessaggio("!", titolo, "Codice_utente non trovato");
        return;
    }
    QString numero;
    bool conNumero = false;
    if (trovati.size() >= 2) {
        numero = Fuzioni::ChiediInput("Sostituzioni", titolo,
                                      "L'utente ha più di un contatore. Inserire il progressivo", {});
        conNumero = !numero.isEmpty();
        if (!sostituzione::Contatori(codice, &numero, trovati))
            return;
        if (trovati.isEmpty()) {
            main_prg::MostraMessaggio("!", titolo, "Progressivo non trovato");
            return;
        }
    }
    const sostituzione::Contatore &c = trovati.first();
    if (!main_prg::MostraMessaggio("?", "Conferma",
                                   "Vuoi sostituire contatore di " + c.utente + " " + c.indirizzo + " " + c.civico +
                                       " " + c.comune + (conNumero ? " progressivo = " + numero : QString()) + "?")) {
        main_prg::MostraMessaggio("!", titolo, "Operazione annulata");
        return;
    }
    const sostituzione::Destinazione d = sostituzione::DestinazioneDaImpostazioni();
    qint64 sequenza = 0;
    QString errore;
    if (!sostituzione::CreaSostituzione(d, c.id, sequenza, errore)) {
        main_prg::MostraMessaggio("#", "Errore nella procedura crea sostituzione singola",
                                  "Errore imprevisto alla " + errore + ": nessuna lettura è stata aggiunta");
        return;
    }
    if (!main_prg::RiallineaOAlProssimoAvvio(QString::number(d.lavorazioneId), QString::number(d.progressivo))) {
        main_prg::MostraMessaggio("!", titolo,
                                  "Inserimento completato.\r\n" +
                                      main_prg::ContatoriAlProssimoAvvio(QString::number(d.progressivo)));
        return;
    }
    main_prg::MostraMessaggio("", titolo, "Inserimento completato con successo");
}

// ---- readings from web services ----

void frm_main::acquisisci_letture_walkby_Click()
{
    const QString n = main_prg::LavorazioneCorrente.trimmed();
    if (n == "0" || !Fuzioni::IsNumeric(n)) {
        main_prg::MostraMessaggio("!", "Lavorazione non selezionata", "Prego entrare nella lavorazione interessata.");
        return;
    }
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    if (!a || a->ente_nome != "DULM_WALKBY") {
        main_prg::MostraMessaggio("!", "Acquisizione Walkby", "Funzione non abilitata");
        return;
    }
    const QString base = servizi::IndirizzoServizio("walkby_host");
    const platform::HttpResult r =
        base.isEmpty() ? platform::HttpResult{} : servizi::Pagina()(servizi::IndirizzoWalkby(base, n));
    const QString risposta = r.ok ? r.text() : QString();
    const servizi::EsitoWalkby e = servizi::LeggiEsitoWalkby(risposta);
    if (e.ok) {
        main_prg::MostraMessaggio("", "Acquisizione Walkby", "Sono state acquisiste " + e.acquisite);
        return;
    }
    main_prg::ScriviLog("Acquisizione walkby: " + (r.ok             ? risposta
                                                   : base.isEmpty() ? "indirizzo non impostato"
                                                                    : r.error));
    main_prg::MostraPassoFallito(
        "Errore acquisizione", "Problema nell'acquisiszione delle letture dal portale SENSUS. Contattare l'assistenza");
}

void frm_main::menu_recupero_autoletture_Click()
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    if (main_prg::Azienda.trimmed().toUpper() != "MULVO" || !a || a->ente_nome.toUpper() != "BRUK") {
        main_prg::MostraMessaggio("!", "Recupero autoletture", "Funzionalità non abilitata");
        return;
    }
    const QString base = servizi::IndirizzoServizio("server_autoletture");
    if (base.isEmpty()) {
        main_prg::MostraMessaggio("#", "Recupero autoletture", "Indirizzo del server autoletture non impostato");
        return;
    }
    const platform::HttpResult r =
        servizi::Pagina()(servizi::IndirizzoAutoletture(base, main_prg::LavorazioneCorrente));
    if (!r.ok) {
        main_prg::MostraMessaggio("#", "Recupero autoletture", "Errore imprevisto - " + r.error);
        return;
    }
    const QString testo = r.innerBodyText();
    if (testo.contains(QLatin1String("Errore")))
        main_prg::MostraMessaggio("#", "Recupero autoletture", "Errore imprevisto - " + testo);
    else
        main_prg::MostraMessaggio("", "Recupero autoletture", testo);
}

// ---- daily counts per meter reader ----

void frm_main::ConteggiLetturisti()
{
    const QString titolo = "Esportazione conteggi giornalieri per letturista";
    const main_prg::AzioneFinestra azione(titolo, QStringLiteral("I conteggi non sono stati esportati"));
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    const QString cartella = main_prg::DirOUT.trimmed().isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    const ui::Answer a = ui::saveFile(
        "Conteggi giornalieri Letturista",
        QDir(cartella).filePath("Conteggi_Letturisti_" + QDate::currentDate().toString("dd_MM_yyyy") + ".xlsx"),
        "Excel (*.xlsx)");
    if (!a.accepted || a.text.trimmed().isEmpty())
        return;
    static const QStringList ammesse = {"letture", "letture_archivio", "letture_view"};
    const QString tabella = ammesse.contains(main_prg::TabellaLetture) ? main_prg::TabellaLetture : "letture";
    MySql::Recordset rs;
    // Today's readings only: the file and its rows speak of the day.
    if (!MySql::Esegui(1, rs,
                       "select substr(ora_lettura, 1, 2) as ORA, terminale, sum(if(lettura<>'', 1, 0)) as LETTE, "
                       "sum(if(segn1='11' or segn2='11' or segn3='11', 1, 0)) as CARTOLINE from " +
                           tabella +
                           " where terminale>0 and stato in ('LET','SPE') and data_lettura=? group by terminale, "
                           "substr(ora_lettura, 1, 2)",
                       {oggi}, "nei conteggi giornalieri per letturista"))
        return;
    if (rs.Eof()) {
        main_prg::MostraMessaggio("!", titolo, "Spiacenti non ci sono conteggi da esportare per oggi");
        return;
    }
    griglia_excel->setRows(1);
    griglia_excel->setCols(6);
    const QStringList intestazione = {"Data", "Ora", "Terminale", "Letturista", "Lette", "Cartoline"};
    for (int c = 0; c < 6; ++c)
        griglia_excel->setTextMatrix(0, c, intestazione[c]);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        griglia_excel->AddItem(QStringList{oggi, Fuzioni::TXT(rs.Field("ORA")) + ":00", rs.TxtNum("terminale"),
                                           Fuzioni::GetNomeLetturista(rs.TxtNum("terminale")), rs.TxtNum("LETTE"),
                                           rs.TxtNum("CARTOLINE")}
                                   .join('\t'));
    QString percorso = a.text;
    if (!percorso.endsWith(".xlsx", Qt::CaseInsensitive))
        percorso += ".xlsx";
    QString errore;
    if (!griglia_excel->SaveToXlsx(percorso, &errore)) {
        main_prg::MostraMessaggio("#", titolo, "Impossibile salvare il file " + percorso + " [ " + errore + " ]");
        return;
    }
    main_prg::MostraMessaggio("", titolo, "Processo concluso con successo");
}
