#include "export/run/Esportazione.h"

#include "export/Contrassegno_Anomalie.h"
#include "export/Descrizioni_Guasti.h"
#include "export/Rientro_Date.h"
#include "export/Smistamento.h"
#include "export/census/Censimento_Mancato.h"
#include "export/delivery/Flussi_File.h"
#include "export/output/Cartella_Spedizione.h"
#include "export/output/File_Hst.h"
#include "export/output/Fine_Spedizione.h"
#include "export/output/Intestazioni_Out.h"
#include "export/output/Nomi_File_Out.h"
#include "export/output/Righe_Variazione.h"
#include "export/output/Uscita_Compagno.h"
#include "export/output/Uscita_Griglia.h"
#include "export/output/Uscita_Pultena.h"
#include "export/output/Uscita_Unica.h"
#include "export/preparation/Preparazione_Lettura.h"
#include "export/records/Campi_Lettura.h"
#include "export/records/Campi_Out.h"
#include "export/records/Lettura_Compatta.h"
#include "export/records/Piano_Record.h"
#include "export/records/Record_Server.h"
#include "export/records/Scrittura_Regola.h"
#include "export/reports/Report_Run.h"
#include "export/rules/Regola.h"
#include "export/rules/Regole_Comuni.h"
#include "export/run/Lettura_Accanto.h"
#include "export/run/Lettura_Blocchi.h"
#include "export/run/Normalizzazione_Ripristino.h"
#include "export/run/Opzioni_Spedizione.h"
#include "export/run/Presa_Letture.h"
#include "export/run/Presa_Spedizione.h"
#include "export/run/Scrittura_Anticipata.h"
#include "export/run/Spedizione_Controllo.h"
#include "export/run/Spedizione_InCorso.h"
#include "export/run/Trasporto_Dati.h"
#include "export/sheets/Schede_Cornice.h"
#include "platform/Outcome.h"
#include "shared/Export_Globali.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Codifiche.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Cartelle_Appalti.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/MySql_Incerto.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTime>
#include <QUuid>

#include <algorithm>
#include <optional>

namespace esportazione {

namespace {

constexpr int Blocco = 20000; // readings read from the database at a time
// The blocks of a file whose records the program builds, read ahead: smaller, so that a file of one
// block is read on several connections while the program builds the records of the first.
constexpr int BloccoAnticipato = 2500;
const QString Trattini(105, '-');

// The run ends here; its message has been shown.
struct FineRun {
    EsitoRun::Stato stato;
};

// An unexpected failure of a statement or a file; `spiegato` when the description tells what happened
// in the program's own words, with nothing of the driver's.
struct Guasto {
    QString descrizione;
    bool spiegato = false;
};

// The file is in place, but whether its readings were marked shipped is not known: its journal
// finishes the shipment at the next start or export.
struct ConfermaIncerta {
    QString testo;
};

// The last statement's failure as the run's fault.
Guasto guastoSql()
{
    return Guasto{DescriviErroreDatabase(MySql::UltimoErrore)};
}

// The copy of the carried-over data failed: the run stops with nothing of the file marked.
ArrestoEsportazione ErroreTrasportoDati()
{
    return ArrestoEsportazione("ERRORE IN SPEDIZIONE LETTURE",
                               "ATTENZIONE, La spedizione viene interrotta a causa di un errore, contattare "
                               "l'assistenza!\r\n[ " +
                                   DescriviErroreDatabase(MySql::UltimoErrore) + " ]");
}

void logIstruzione(const QString &titolo, const QString &sql)
{
    main_prg::ScriviLog({});
    main_prg::ScriviLog(Trattini);
    main_prg::ScriviLog(titolo + sql);
    main_prg::ScriviLog(Trattini);
    main_prg::ScriviLog({});
}

void esegui(const QString &sql, const QVariantList &par)
{
    if (!MySql::EseguiQuery(1, sql, par))
        throw guastoSql();
}

void apri(MySql::Recordset &rs, const QString &sql, const QVariantList &par)
{
    if (!MySql::ApriRecordset(1, rs, sql, par))
        throw guastoSql();
}

qint64 conta(const QString &sql, const QVariantList &par)
{
    MySql::Recordset rs;
    apri(rs, sql, par);
    return rs.Eof() ? 0 : Fuzioni::TXTNUM(rs.Field(0)).toLongLong();
}

bool chiedi(const QString &testo)
{
    return main_prg::MostraMessaggio("?", "Conferma spedizione letture", testo);
}

void passo(const char *nome)
{
    if (PassoSpedizione)
        PassoSpedizione(nome);
}

[[noreturn]] void annulla()
{
    main_prg::MostraMessaggio("", "Spedizione Annullata", "La spedizione è stata annullata dall'utente");
    throw FineRun{EsitoRun::Stato::Annullato};
}

// The counts the checks before the SEL marking need, read in one pass over the readings.
struct ConteggiControlli {
    qint64 senzaData = 0, locazioniCuvrel = 0, accessibiliNonLetti = 0, totale = 0, senzaAccessoBruk = 0,
           oltreLimite7okur = 0, extraVuoto7okur = 0, dateFuture = 0;
};

// The statement of those counts over the selection `sel`.
Condizione istruzioneControlli(const Condizione &sel, const QString &chiave, const QDate &oggi)
{
    const QString data8 = DataLetturaOtto();
    // A client's own check costs nothing for the others.
    auto perCliente = [&](const char16_t *cliente, const QString &condizione) {
        return chiave == cliente ? "sum(" + condizione + ")" : QStringLiteral("0");
    };
    const QStringList somme = {
        "sum(data_lettura is null or data_lettura='')",
        perCliente(u"CUVREL", "(locazione = 0 and isnull(locazione_nuova)) or (locazione=0 and locazione_nuova=0) or "
                              "(locazione>0 and locazione_nuova=0)"),
        "sum((if(acc is null,'',acc)='A' or if(acc_nuova is null,'',acc_nuova)='A') and "
        "(if(lettura is null, '', lettura)=''))",
        "count(*)",
        perCliente(u"BRUK", "acc= '' and acc_nuova = ''"),
        perCliente(u"7OKUR_CSV", "substr(extra,153,8) <> '' and  " + data8 + " > substr(extra,153,8)"),
        perCliente(u"7OKUR_CSV", "extra = ''"),
        "sum(" + data8 + " > ?)",
    };
    Condizione c{"select " + somme.join(',') + " from letture where " + sel.testo, {oggi.toString("yyyyMMdd")}};
    c.parametri += sel.parametri;
    return c;
}

// The counts from the statement's row, in its order (no row: none to count).
ConteggiControlli conteggiDa(const QVariantList &riga)
{
    ConteggiControlli c;
    qint64 *campi[] = {&c.senzaData,        &c.locazioniCuvrel,  &c.accessibiliNonLetti, &c.totale,
                       &c.senzaAccessoBruk, &c.oltreLimite7okur, &c.extraVuoto7okur,     &c.dateFuture};
    for (int k = 0; k < 8 && k < riga.size(); ++k)
        *campi[k] = Fuzioni::TXTNUM(riga[k]).toLongLong();
    return c;
}

ConteggiControlli contaControlli(const Condizione &sel, const QString &chiave, const QDate &oggi)
{
    const Condizione q = istruzioneControlli(sel, chiave, oggi);
    MySql::Recordset rs;
    apri(rs, q.testo, q.parametri);
    QVariantList riga;
    if (!rs.Eof())
        for (int k = 0; k < 8; ++k)
            riga << rs.Field(k);
    return conteggiDa(riga);
}

// One check on the readings to ship: whether the counts make it speak, and the box or question it then
// shows (a refusal or a "no" stops the run).
struct Controllo {
    bool parla;
    std::function<void()> mostra;
};

// The checks in the order they are shown, over the counts `c`.
std::vector<Controllo> controlliDaMostrare(const ConteggiControlli &c, const Fuzioni::RecordAppalto &a,
                                           const QString &chiave, const QString &azienda)
{
    const bool okur = chiave == u"7OKUR_CSV";
    return {
        {c.senzaData > 0,
         [&c] {
             const qint64 senzaData = c.senzaData;
             main_prg::ScriviLog("DATA LETTURA NON VALIDA: sono state rilevate n° " + QString::number(senzaData) +
                                 " letture senza una data valida. Si richiede la sistemazione prima di proseguire.");
             main_prg::MostraMessaggio("!", "DATA LETTURA NON VALIDA",
                                       "ATTENZIONE,\r\nsono state rilevate n° " + QString::number(senzaData) +
                                           " letture senza una data valida. \r\nEffettuare i relativi controlli!\r\n"
                                           "Spedizione interrotta");
             throw FineRun{EsitoRun::Stato::Interrotto};
         }},
        {chiave == u"CUVREL" && c.locazioniCuvrel > 0,
         [&c] {
             const qint64 n = c.locazioniCuvrel;
             main_prg::ScriviLog("LOCAZIONE e LOCAZIONE_NUOVA non censiti: sono stati rilevati n° " +
                                 QString::number(n) + " letture senza un censimento della locazione.");
             main_prg::MostraMessaggio("!", "LOCAZIONE NON VALIDA",
                                       "ATTENZIONE,\r\nsono state rilevate n° " + QString::number(n) +
                                           " letture senza una locazione valida. \r\nEffettuare i relativi "
                                           "controlli!\r\nSpedizione interrotta");
             throw FineRun{EsitoRun::Stato::Interrotto};
         }},
        {c.accessibiliNonLetti > 0,
         [&c] {
             main_prg::ScriviLog(
                 "ATTENZIONE! Sono state rilevate ACCESSIBILI NON LETTI. Chiesto all'utente se vuole proseguire");
             if (!chiedi("ATTENZIONE! Sono stati rilevati n° " + QString::number(c.accessibiliNonLetti) +
                         " ACCESSIBILI NON LETTI. \r\nConfermi la spedizione con eventuali penali da parte dell'ente "
                         "?")) {
                 main_prg::ScriviLog("Sono state rilevate ACCESSIBILI NON LETTI. L'utente ha annullato la spedizione");
                 annulla();
             }
             main_prg::ScriviLog(
                 "Sono state rilevate ACCESSIBILI NON LETTI. L'utente, AVVISATO ha proseguito la spedizione.");
         }},
        {a.avvisa_numero_letture_in_spe == 1,
         [&c] {
             if (!chiedi("ATTENZIONE! Stai per spedire " + QString::number(c.totale) + " letture. Confermi?"))
                 annulla();
         }},
        {chiave == u"BRUK" && azienda != u"BRUK" && c.senzaAccessoBruk > 0,
         [] {
             main_prg::ScriviLog(
                 "Per BRUK sono state rilevate letture senza accessibilità. Chiesto all'utente se vuole proseguire");
             if (!chiedi(
                     "ATTENZIONE! Ci sono letture a cui manca la codifica dell'accessibilità. Prosegui comunque?")) {
                 main_prg::ScriviLog(
                     "Per BRUK sono state rilevate letture senza accessibilità. L'utente ha annullato la spedizione");
                 annulla();
             }
         }},
        {okur && c.oltreLimite7okur > 0,
         [] {
             if (!chiedi("ATTENZIONE! Ci sono date letture che superano le date limite. Continuare la spedizione "
                         "senza aggiornare le date?"))
                 annulla();
             main_prg::ScriviLog(
                 "SPEDIZIONE: Per 7OKUR_CSV si è scelto di continuare la spedizione anche con date limite superate");
         }},
        {okur && c.extraVuoto7okur > 0,
         [] {
             if (!chiedi("ATTENZIONE! Ci sono campi extra a 0. Continuare la spedizione?"))
                 annulla();
             main_prg::ScriviLog(
                 "SPEDIZIONE: Per 7OKUR_CSV si è scelto di continuare la spedizione anche con extra a 0");
         }},
        {c.dateFuture > 0,
         [] {
             if (!chiedi("ATTENZIONE! Ci sono utenze con data futura rispetto ad oggi. Continuare la spedizione?"))
                 annulla();
             main_prg::ScriviLog("SPEDIZIONE: Si è scelto di continuare la spedizione anche con date future");
         }},
    };
}

// Checks on the readings to ship before any of them changes state: each box or question the counts
// call for, in order.
void controlliPreliminari(const ConteggiControlli &c, const Fuzioni::RecordAppalto &a, const QString &chiave,
                          const QString &azienda)
{
    for (const Controllo &k : controlliDaMostrare(c, a, chiave, azienda))
        if (k.parla)
            k.mostra();
}

// Whether one of those checks would show a box or ask.
bool controlliParlano(const ConteggiControlli &c, const Fuzioni::RecordAppalto &a, const QString &chiave,
                      const QString &azienda)
{
    const std::vector<Controllo> k = controlliDaMostrare(c, a, chiave, azienda);
    return std::any_of(k.begin(), k.end(), [](const Controllo &x) { return x.parla; });
}

// Takes the readings to ship for the run `corsa`; the number of readings taken, and for a whole
// file in `selezione` how many the file's shipment then selects (-1 when not known so). A whole
// file's claim asks `primaDellaConferma` before its commit: false gives the claim up, nothing taken,
// and the answer is -1.
qint64 marcaSel(const DatiSelezione &ds, const QString &trance, const CorsaLetture &corsa, qint64 &selezione,
                const std::function<bool()> &primaDellaConferma = {})
{
    const Condizione sel = CondizioneSel(ds);
    // A slice that is no whole number of readings stops here: it must never ship the whole file.
    if (!trance.isEmpty() && !(Fuzioni::IsIntero(trance) && trance.toLongLong() >= 0))
        throw Guasto{"la trance " + trance + " non è un numero intero di letture"};
    const bool fetta = Fuzioni::IsIntero(trance) && trance.toLongLong() >= 0 && trance.toLongLong() <= Blocco;
    qint64 prese = 0;
    if (fetta) {
        MySql::Recordset rs;
        QVariantList par = sel.parametri;
        par << trance.toLongLong();
        apri(rs, "select sequenza from letture where " + sel.testo + " order by sequenza limit 0, ?", par);
        if (rs.Eof())
            return 0;
        const qint64 primo = Fuzioni::TXTNUM(rs.Field(0)).toLongLong();
        rs.MoveLast();
        const qint64 ultimo = Fuzioni::TXTNUM(rs.Field(0)).toLongLong();
        prese = PrendiLetture(ds, corsa, primo, ultimo);
    } else {
        logIstruzione("Query spedizione SEL: ", sel.testo);
        bool rinuncia = false;
        const auto conferma = [&] {
            rinuncia = !primaDellaConferma();
            return !rinuncia;
        };
        prese = PrendiLetture(ds, corsa, -1, -1, &selezione,
                              primaDellaConferma ? std::function<bool()>(conferma) : std::function<bool()>());
        if (prese < 0 && rinuncia)
            return -1;
    }
    if (prese < 0)
        throw guastoSql();
    return prese;
}

// Readings dated outside the file's period: shipped as they are when the operator agrees or,
// with position 17 on, only after the correction dialog moved them.
void dateFuoriRange(const Condizione &spe, const QString &da, const QString &a, const QString &preferenze,
                    const Finestra &f)
{
    main_prg::ScriviLog("SPE: Ingresso Date fuori Range");
    if (!Fuzioni::IsIntero(da) || !Fuzioni::IsIntero(a))
        return;
    main_prg::ScriviLog("SPE: Formulazione query");
    std::vector<GruppoFuoriRange> gruppi;
    if (!GruppiFuoriRange(spe, da, a, gruppi))
        throw guastoSql();
    if (gruppi.empty())
        return;
    if (!Preferenza(preferenze, 17)) {
        if (!main_prg::MostraMessaggio("?", "Spedizione di date fuori range",
                                       "ATTENZIONE! Trovate delle date fuori range. Continuare con la spedizione?"))
            throw FineRun{EsitoRun::Stato::Annullato};
        main_prg::ScriviLog("SPEDIZIONE DATE FUORI RANGE: si è scelto di continuare comunque");
        return;
    }
    if (!main_prg::MostraMessaggio("?", "Spedizione di date fuori range",
                                   "ATTENZIONE! Trovate delle date fuori range. Si desidera far partire la procedura "
                                   "di correzione date?"))
        throw FineRun{EsitoRun::Stato::Annullato};
    main_prg::ScriviLog("SPE: Alimentazione");
    if (!f.correggiDate || !f.correggiDate(gruppi)) {
        main_prg::MostraMessaggio("!", "Spedizione date fuori range", "Spedizione interrotta");
        throw FineRun{EsitoRun::Stato::Interrotto};
    }
}

// One installation normalises its work orders' localities and addresses: the readings being
// shipped get the client's own texts back before they are written.
void ripristinoTestiEnte(const Condizione &spe)
{
    if (main_prg::Azienda != "GPS")
        return;
    bool ok = false;
    const bool normalizzata = LavorazioneNormalizzata(main_prg::IdLavorazioneCorrente.toLongLong(), ok);
    if (!ok) {
        main_prg::MostraMessaggio("#", "Controllo lavorazione normalizzata", "Errore [ " + MySql::UltimoErrore + " ]");
        throw FineRun{EsitoRun::Stato::Interrotto};
    }
    if (normalizzata &&
        !normalizzazione::RipristinaTestiEnte(spe.testo, spe.parametri, main_prg::IdLavorazioneCorrente))
        throw guastoSql();
}

// The readings the run takes on its file: a dead run's claims on the file go first; the run's own go
// with it, unless its journal stays for the next start to finish the file. What went back to its
// earlier state, or could not, is added to `riportate` for the run's closing.
struct LetturePrese {
    LetturePrese(const QString &presa, qint64 progressivo, const QString &dirOut, const QString &nomeFile,
                 QStringList &riportate)
        : corsa{presa, QUuid::createUuid().toString(QUuid::WithoutBraces), progressivo}, dirOut_(dirOut),
          nomeFile_(nomeFile), riportate_(riportate)
    {
        const auto r = LasciaLetture(presa);
        if (!r)
            throw guastoSql();
        if (!r->Testo().isEmpty())
            riportate_ << "File " + nomeFile_ + ": " + r->Testo() + " (da una spedizione che si era fermata)";
    }
    ~LetturePrese()
    {
        if (QFileInfo::exists(FileSpedizioneInCorso(dirOut_, corsa.presa)))
            return;
        if (const auto r = LasciaLetture(corsa.presa, corsa.corsa); !r)
            riportate_ << "File " + nomeFile_ +
                              ": le letture prese dalla spedizione non sono potute tornare allo stato di prima [ " +
                              MySql::UltimoErrore + " ]: restano SEL e verranno riportate al prossimo avvio";
        else if (!r->Testo().isEmpty())
            riportate_ << "File " + nomeFile_ + ": " + r->Testo();
    }
    LetturePrese(const LetturePrese &) = delete;
    LetturePrese &operator=(const LetturePrese &) = delete;
    CorsaLetture corsa;

private:
    QString dirOut_, nomeFile_;
    QStringList &riportate_;
};

// Clients whose result needs a writer that this version does not have yet.
QString formatoNonDisponibile(const Fuzioni::RecordAppalto &a, const QString &chiave)
{
    static const QStringList conFileCompagni = {};
    if (conFileCompagni.contains(chiave))
        return "Il file di uscita del cliente " + a.ente_nome +
               " (righe aggiuntive, file affiancati o suddivisi) non è disponibile in questa versione.";
    return {};
}

// The control line that precedes every record of the ACQUE_LETTURE clients: blanks but for the
// interface's fixed codes.
QString rigaControlloAcqueLetture()
{
    return RecordControlloIdoc(287, {{1, "EDI_DC40_U"},
                                     {34, "682"},
                                     {40, "ISU_MR_UPLOAD01"},
                                     {100, "ISU_MR_UPLOAD"},
                                     {149, "UPLOADZOXC"},
                                     {159, "LS"},
                                     {163, "ARPCLNT100"},
                                     {264, "SAPARP"},
                                     {274, "LS"},
                                     {278, "ARPCLNT100"}});
}

// Writes one record as the client's output kind asks; false when the record is not written.
// The reading's first visit, for the clients that ship it as a record of its own before the
// reading: the record with the visit's date and time and a blank reading. Empty when there is none.
QString rigaPrimoPassaggio(const QString &record, const RecordLettura &l, const Tracciato &t)
{
    const QString data = l[QStringLiteral("data_primo_passaggio")];
    if (Fuzioni::Trim(data).isEmpty() || !Fuzioni::IsData(data))
        return {};
    const QDate giorno = Fuzioni::ValoreData(data);
    const QString ora = Fuzioni::Trim(l[QStringLiteral("ora_primo_passaggio")]);
    QTime t0 = QTime::fromString(ora, QStringLiteral("H:mm:ss"));
    if (!t0.isValid())
        t0 = QTime::fromString(ora, QStringLiteral("H:mm"));
    QString copia = record;
    const std::pair<const char *, QString> valori[] = {
        {"NEW_data_lettura_dd", giorno.toString(QStringLiteral("dd"))},
        {"NEW_data_lettura_mm", giorno.toString(QStringLiteral("MM"))},
        {"NEW_data_lettura_yy", giorno.toString(QStringLiteral("yy"))},
        {"NEW_ora_lettura_hh", t0.isValid() ? t0.toString(QStringLiteral("HH")) : ora.left(2)},
        {"NEW_ora_lettura_mm", t0.isValid() ? t0.toString(QStringLiteral("mm")) : ora.mid(3, 2)},
        {"lettura", QString(6, ' ')},
    };
    for (const auto &[campo, valore] : valori)
        InserisciNuovoValoreInStringaOut(t, QLatin1String(campo), valore, copia);
    return copia;
}

// The clients whose writing below reads values of the reading beside its record.
bool scritturaLeggeLaLettura(const QString &chiave, const Fuzioni::RecordAppalto &a)
{
    static const QStringList clienti = {
        "VOBY",         "CUVELSTO2000_SOSTITUZIONI", "CUVELSTO2000_SOST_2023", "ACQUE_LETTURE", "ACQUE_LETTURE_TUTELA",
        "SORMELVINATA", "SORMELVINATA_2023"};
    return a.file_tipo_out != 8 && clienti.contains(chiave);
}

void scriviRecord(ScrittoreOut &w, const QString &record, const RecordLettura &l, const Fuzioni::RecordAppalto &a,
                  const QString &chiave, const QString &azienda, bool ultimo, int &lunghezzeErrate)
{
    if (a.file_tipo_out == 8) {
        if (record.size() != a.appalto_lunghezza_record_out)
            ++lunghezzeErrate;
        w.ScriviGrezzo(record);
        return;
    }
    const QString segn1 = l[QStringLiteral("segn1")];
    if (chiave == u"VOBY") {
        if (segn1 != u"00" && segn1 <= u"49")
            w.Scrivi(record);
    } else if (chiave == u"CUVELSTO2000_SOSTITUZIONI" || chiave == u"CUVELSTO2000_SOST_2023") {
        if (Fuzioni::Trim(segn1) == u"1")
            w.Scrivi(record);
    } else if (chiave == u"ACQUE") {
        w.Scrivi(record.left(453) + record.right(23));
        w.Scrivi(Fuzioni::TogliUltimi(record.right(209), 15));
    } else if (chiave == u"TIBO" && azienda == u"ZAQ_METERS") {
        w.Scrivi(record.left(79));
        if (!Fuzioni::Trim(record.mid(80, 60)).isEmpty())
            w.Scrivi(record.right(61));
    } else if (chiave == u"ACQUE_LETTURE" || chiave == u"ACQUE_LETTURE_TUTELA") {
        if (segn1 != u"ZRIP")
            w.ScriviGrezzo(rigaControlloAcqueLetture() + "\n" + record + "\n");
    } else if (chiave == u"FRUSMALTE_2022" || chiave == u"MORZ_ACQUE_2022" || chiave == u"KINU_2022") {
        w.ScriviGrezzo(ultimo ? record : record + "\r\n");
    } else {
        const QString primo = l[QStringLiteral("data_primo_passaggio")];
        if (chiave == u"SORMELVINATA" || (chiave == u"SORMELVINATA_2023" && Fuzioni::IsData(primo)))
            w.Scrivi(Fuzioni::RiempiCampo(
                record.left(24) + "00000000" + QString(primo).remove('/') + "A" + QString(18, ' ') +
                    QString(l[QStringLiteral("ora_primo_passaggio")]).left(4).remove(':') + "   " + record.mid(66, 52),
                QStringLiteral("SD"), 118));
        w.Scrivi(record);
    }
}

// The columns the main query reads: every column for clients with rules of their own (they may
// read any of them), else the layout's and those the run itself reads.
QStringList colonneSelezione(const QStringList &tutte, const PianoRecord &piano, bool tutteLeColonne)
{
    auto diLetture = [](const QString &c) { return c != u"stato_preavviso" && c != u"data_effettiva_preavviso"; };
    QStringList scelte;
    if (tutteLeColonne) {
        for (const QString &c : tutte)
            if (diLetture(c))
                scelte << c;
        return scelte << QStringLiteral("stato_preavviso") << QStringLiteral("data_effettiva_preavviso");
    }
    static const QStringList base = {"id",
                                     "extra",
                                     "appalto_id",
                                     "progressivo",
                                     "lavorazione_id",
                                     "sequenza",
                                     "stato",
                                     "lettura",
                                     "nota",
                                     "segn1",
                                     "segn2",
                                     "segn3",
                                     "cifre_nuove",
                                     "civico_nuovo",
                                     "indirizzo_nuovo",
                                     "matricola",
                                     "matricola_nuova",
                                     "flag_foto_1",
                                     "flag_foto_2",
                                     "flag_foto_3",
                                     "data_lettura",
                                     "ora_lettura",
                                     "codice_utente",
                                     "pdr",
                                     "flag",
                                     "autolettura",
                                     "periodicita",
                                     "fornitura",
                                     "data_primo_passaggio",
                                     "ora_primo_passaggio"};
    for (const QString &c : base + piano.ColonneUsate())
        if (tutte.contains(c) && !scelte.contains(c) && diLetture(c))
            scelte << c;
    return scelte << QStringLiteral("stato_preavviso") << QStringLiteral("data_effettiva_preavviso");
}

// The expression of a selected column in the main query.
QStringList espressioniSelezione(const QStringList &nomi)
{
    QStringList out;
    for (const QString &c : nomi)
        out << (c == u"stato_preavviso"            ? QStringLiteral("e.stato")
                : c == u"data_effettiva_preavviso" ? QStringLiteral("e.data_ora_effettiva")
                // A reading the run took from LET is SEL to its record and rules, as it was marked.
                : c == u"stato"
                    ? QStringLiteral(
                          "if(l.stato='LET' and s.id_lettura is not null and s.stato_prima is null, 'SEL', l.stato)")
                    : "l.`" + c + "`");
    return out;
}

// The clients whose records are each followed by a first-visit line.
bool conPrimoPassaggio(const QString &chiave, const Fuzioni::RecordAppalto &a)
{
    return chiave == u"SOMBREL" || (chiave == u"SOMBREL_WUQ" && a.legge_609);
}

} // namespace

QString MotivoRecordDelProgramma(const Fuzioni::RecordAppalto &a, const QString &chiave, bool conRegole,
                                 bool censimenti)
{
    if (conRegole)
        return QStringLiteral("il cliente ha regole proprie");
    if (censimenti)
        return QStringLiteral("si controllano i censimenti");
    if (main_prg::Debug)
        return QStringLiteral("il log riporta ogni lettura");
    if (!PreparazioneSoloControllo(chiave))
        return QStringLiteral("la preparazione cambia i valori delle letture");
    if (UsoGrigliaPerContratto(a) != UsoGriglia::Nessuno)
        return QStringLiteral("il risultato è un foglio o un XML");
    if (ConRigaCompagno(chiave) || conPrimoPassaggio(chiave, a) || chiave == u"PULTENA" || ConRigheVariazione(chiave) ||
        scritturaLeggeLaLettura(chiave, a))
        return QStringLiteral("la scrittura del cliente legge la lettura");
    return {};
}

namespace {

// A read-ahead that stopped: the run goes on with the rest on its own connection.
void logAnticipoInterrotto(const QString &errore)
{
    if (!errore.isEmpty())
        main_prg::ScriviLog(
            "SPE: lettura dei record in anticipo interrotta, si prosegue sulla connessione della spedizione: " +
            errore);
}

// A survey mask that asks for nothing: empty, not a number, or all zeros.
bool censimentoInattivo(const QString &maschera)
{
    const QString m = Fuzioni::Trim(maschera);
    return !Fuzioni::IsNumeric(m) || Fuzioni::ValoreNumerico(m) == 0;
}

// What the output files of one imported file share.
struct Uscita {
    const FileDaSpedire &file;
    const Fuzioni::RecordAppalto &a;
    const QString &chiave;
    const Condizione &speL;
    const QString &join;
    const PianoRecord &piano;
    const QStringList &colonne, &espressioni;
    const RecordServer &server; // the records built by the server, when its reason is empty
    std::function<void(const char *)> tempo;
    // Where the last file of the series stopped, and the names it used.
    qint64 ultimaSeq = -1, ultimoId = -1;
    QSet<QString> nomiUsati;
    bool tutteLeColonne = false; // the selection reads every column of the readings
};

// The notice outcomes are collected when the contract of the work order open in the main window
// asks for them.
bool ContrattoLegge218()
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente.toInt());
    return a && a->legge_218;
}

// The records of a file of several blocks written by a thread (ScritturaAnticipata) while the run's
// connection copies the carried-over data; what the run needs to take the writing over.
struct Anticipo {
    Anticipo(QStringList istruzioni, int connessioni) : lettura(std::move(istruzioni), connessioni, connessioni) {}
    ~Anticipo() { scrittura.reset(); } // before the reading it takes the blocks from
    LetturaBlocchi lettura;
    std::unique_ptr<ScritturaAnticipata> scrittura;
    std::pair<qint64, qint64> fine; // the file's last reading (sequence, id), found before the copy
    qint64 dalServer = 0;           // records the thread wrote
    PianoRecord::Dati dati;
    Fuzioni::RecordAppalto perRegole;
    RecordLettura l;
    qint64 quanti = 0, fatti = 0, totale = 0;
};

// One output file while it is written: its names, its devices and what its records told.
struct FileInScrittura {
    FileInScrittura(const Fuzioni::RecordAppalto &a, int appaltoId, int numero, const QString &azienda)
        : numeroInvio(numero), griglia(a, appaltoId, numero, azienda)
    {}
    int numeroInvio;
    QString nomeOut, nomeDato, cartella, percorso, backup;
    bool pultena = false, accoda = false;
    FileReport report;
    UscitaGriglia griglia;
    std::unique_ptr<FileUscita> out, secondo;
    std::unique_ptr<ScrittoreOut> w, w2;
    UscitaPultena tre;
    qint64 scritti = 0;
    int lunghezzeErrate = 0;
    bool nonInviare = false;
    QString ultimoRecord;
    QStringList avvisi;
    std::vector<std::function<bool()>> allaConferma; // the rules' work done with the file's commit
    QString compagno;                                // the second file's path, when there is one
    bool pubblicato = false;                         // the result file stands under its name
    // The shipment's own folders of its side reports (for the client's folder) and of its job
    // sheets, and what of them was put in place.
    CartellaSpedizione lato, schede;
    QStringList accanto;
    bool rapporti = false; // the side reports are written
    DivisioneHst divisione;
    bool diviso = false; // the result file was cut into its two parts
    QHash<qint64, UltimaLetturaCliente> ultimeKyv;
    QString comuneKyv;
    Condizione scritte;  // the readings written, once the file is closed
    qint64 segnate = -1; // the readings the SPE marking found
    // Declared last: its thread stops writing before the devices above go.
    std::unique_ptr<Anticipo> anticipo;
};

// The closing's words for the files a failed shipment withdrew from the client's folder.
QString TestoRitirati(const QStringList &ritirati)
{
    const QString prefisso = QStringLiteral("ERRORE_IN_SPEDIZIONE_");
    if (ritirati.size() == 1) {
        const QFileInfo i(ritirati[0]);
        return "Il file " + ritirati[0] + " era già stato messo al suo posto: è stato ritirato come " +
               i.dir().filePath(prefisso + i.fileName()) + " e NON va inviato all'ente";
    }
    QStringList nuovi;
    for (const QString &r : ritirati)
        nuovi << prefisso + QFileInfo(r).fileName();
    return "I file " + ritirati.join(", ") + " erano già stati messi al loro posto: sono stati ritirati come " +
           nuovi.join(", ") + " e NON vanno inviati all'ente";
}

class Run {
public:
    Run(const ParametriRun &p, const Finestra &f, const main_prg::CorsaUnMessaggio &segno)
        : p_(p), f_(f), segno_(segno), censimentiFermi_(p.censimentiAvvisati || censimentoInattivo(p.censimenti))
    {}
    void spedisci(const FileDaSpedire &file);
    qint64 scriviUscita(Uscita &u, int numeroInvio, qint64 quanti, qint64 fatti, qint64 totale);
    EsitoRun esito;
    QString fase;
    UltimaUscita ultima; // the last output file written
    // The window's report grids (the run's own when the window gives none), and the last file
    // written, for the extra files at the end of the export.
    StatoGriglie &griglie() { return f_.griglie ? *f_.griglie : griglieProprie_; }
    FileReport ultimoReport;
    QString fileScelto;    // the last chosen file of the file list
    int spediti = 0;       // result files shipped by the run
    bool nonDetto = false; // a file was left without a message saying why
    QStringList rifiutati; // files refused before anything of them was written
    // Readings put back in the state they had before the run took them, files withdrawn.
    QStringList riportate;
    QString DopoIlGuasto() const;
    // The files the run shipped before it stopped: to deliver, or to hold back when a check said so.
    QString SpeditiPrima() const;
    // The closing of a run that stopped: its text, the files shipped before, what went back.
    QString Fermata(const QString &testo) const { return ConRiportate(testo + SpeditiPrima()); }
    // The closing's text with what went back to its earlier state.
    QString ConRiportate(const QString &testo) const
    {
        return riportate.isEmpty() ? testo : testo + "\r\n\r\n" + riportate.join("\r\n");
    }
    // The installation that follows its client files marks the flow of the last file written.
    void segnaFlusso()
    {
        if (p_.azienda.toUpper() != u"FRUSMALTE_GOOGLE" || ultima.percorso.isEmpty() || !QFile::exists(ultima.percorso))
            return;
        if (!SegnaFlussoEsportato(ultima.nome, main_prg::Sede_id))
            main_prg::MostraMessaggio("#", "Errore",
                                      "Attenzione! Errore nell'aggiornamento della tabella flussi_file in db sistema "
                                      "di ZUX4 durante l'esportazione del file: " +
                                          ultima.nome + "\r\nSi invita a contattare subito l'assistenza");
    }

private:
    platform::Outcome nominaUscita(Uscita &u, FileInScrittura &s);
    void apriUscita(Uscita &u, FileInScrittura &s);
    void scriviIntestazione(Uscita &u, FileInScrittura &s);
    void scriviLetture(Uscita &u, FileInScrittura &s, qint64 quanti, qint64 fatti, qint64 totale);
    void scriviLettura(Uscita &u, FileInScrittura &s, RecordLettura &l, const PianoRecord::Dati &dati,
                       const Fuzioni::RecordAppalto &perRegole, qint64 quanti);
    // What the blocks of one output file share while its records are written.
    struct BloccoLetture {
        Uscita &u;
        FileInScrittura &s;
        const PianoRecord::Dati &dati;
        const Fuzioni::RecordAppalto &perRegole;
        RecordLettura &l;
        qint64 quanti, fatti, totale;
        QVariantList parametri; // of the block's selection
    };
    static QString restoBlocco(const Uscita &u);
    platform::Outcome scriviBloccoProgramma(BloccoLetture &b);
    void scriviCompatte(BloccoLetture &b, LettureCompatte &rs);
    platform::Outcome scriviBloccoServer(BloccoLetture &b);
    void scriviRigheServer(BloccoLetture &b, const QStringList &testi);
    std::vector<std::pair<qint64, qint64>> finiBlocchi(const Uscita &u, qint64 resto, int passo,
                                                       std::optional<std::pair<qint64, qint64>> &ultimaLettura);
    static QStringList istruzioniBlocchi(const Uscita &u, const QString &testa, const QVariantList &primi,
                                         const std::vector<std::pair<qint64, qint64>> &fini, qint64 resto, int passo);
    void scriviBlocchiLetti(BloccoLetture &b);
    void scriviBlocchiProgramma(BloccoLetture &b);
    platform::Outcome anticipa(BloccoLetture &b, const QStringList &istruzioni, std::pair<qint64, qint64> fine);
    platform::Outcome scriviPronte(Uscita &u, FileInScrittura &s, const QStringList &testi, qint64 &contati) const;
    void completaAnticipo(Uscita &u, FileInScrittura &s, ScritturaAnticipata::Esito e);
    void continuaScrittura(BloccoLetture &b);
    static qsizetype rileggi(const Uscita &u, LettureCompatte &rs, const QVariantList &ids);
    void scriviRecordPronto(Uscita &u, FileInScrittura &s, const RigaRecordServer &r, qint64 quanti) const;
    void scriviPronta(BloccoLetture &b, const RigaRecordServer &r);
    void verificaSegnate(const Uscita &u, const FileInScrittura &s, std::pair<qint64, qint64> fine) const;
    void finisciScrittura(Uscita &u, FileInScrittura &s);
    void dopoLettura(BloccoLetture &b);
    void chiudiUscita(Uscita &u, FileInScrittura &s);
    void segnaSpedite(Uscita &u, FileInScrittura &s);
    void leggiUltimeKyv(const Uscita &u, FileInScrittura &s);
    void copiaESegna(Uscita &u, FileInScrittura &s, std::pair<qint64, qint64> fine);
    platform::Outcome segnaECopiaPerNumero(Uscita &u, FileInScrittura &s, std::pair<qint64, qint64> fine);
    void segna(const Uscita &u, FileInScrittura &s, std::pair<qint64, qint64> fine);
    void pubblicaUscita(Uscita &u, FileInScrittura &s);
    platform::Outcome segnaEPubblica(Uscita &u, FileInScrittura &s);
    void confermaPresa(const Uscita &u);
    void scriviRapporti(FileInScrittura &s);
    void confermaUscita(Uscita &u, FileInScrittura &s);
    void dopoLaConferma(Uscita &u, FileInScrittura &s);
    QStringList ritiraUscita(FileInScrittura &s, bool conserva);
    void prendi(PresaSpedizione &presa, const FileDaSpedire &file);
    void annota(Uscita &u, FileInScrittura &s, SpedizioneInCorso::Fase fase);
    // The first reading that lacks a survey value asked for: one warning, and the file must not go.
    bool controllaCensimento(const RecordLettura &l)
    {
        const QString manca = GET_CENSIMENTO_MANCATO(l, p_.censimenti, p_.azienda);
        if (manca.isEmpty())
            return false;
        censimentiFermi_ = true;
        esito.censimentiAvvisati = true;
        main_prg::MostraErroreDeiDati("CENSIMENTI MANCATI!",
                                      "ATTENZIONE! Per questa lavorazione era attivo il censimento " + manca +
                                          " che non è stato rilevato per la lettura con PROGRESSIVO=" +
                                          QString::number(p_.lavorazione) + " e PDR=" + l[QStringLiteral("pdr")] +
                                          "\r\nOra la spedizione andrà a termine, ma è STRETTAMENTE necessario NON "
                                          "inviare il file all'ente ed avvisare l'assistenza");
        return true;
    }
    // The clients that must never receive a reading twice: one control row per reading written.
    void controlloRispedizione(const Condizione &scritte, int numeroInvio)
    {
        LetturaRispedita r;
        if (ScriviSpedizioneControllo(scritte, numeroInvio, r))
            return;
        if (r.pdr.isEmpty())
            throw guastoSql();
        throw ArrestoEsportazione("ERRORE", "Si sta rispedendo una lettura già trasmessa all'ente per l'utenza con "
                                            "PDR=" +
                                                r.pdr + "\r\nSulla lavorazione con progressivo=" + r.progressivo +
                                                "  e sequenza: " + r.sequenza +
                                                "\r\nSPEDIZIONE INTERROTTA, AVVISARE SUBITO TAVREK PER CAPIRE IL "
                                                "MOTIVO DELLA RISPEDIZIONE!!");
    }
    void colora(int riga, const QString &c)
    {
        if (f_.colora)
            f_.colora(riga, c);
    }
    // A file refused before anything of it was written: told, marked red, named at the end.
    void nonSpedito(const FileDaSpedire &file, const QString &perche)
    {
        main_prg::MostraMessaggio("!", "Spedizione letture",
                                  perche + "\r\nIl file " + file.nome + " non viene spedito.");
        colora(file.riga, "ROSSO");
        rifiutati << file.nome;
    }
    const ParametriRun &p_;
    const Finestra &f_;
    // The run's mark: a statement of the run failed, whether or not its step read the failure.
    const main_prg::CorsaUnMessaggio &segno_;
    int appaltoPrecedente_ = -1;
    StatoGriglie griglieProprie_;
    Tracciato tracciato_;
    bool censimentiFermi_;
    UscitaUnicaRun unica_; // the clients whose files of one run make a single result
    QString presa_;        // the claim on the file being shipped
    const PresaSpedizione *tenuta_ = nullptr;
    // The client file being shipped, and what became of its result when the run stopped there.
    QString inCorso_, ritirato_, incerto_;
    // The file's readings counted from its claims, with the ends of its first blocks of `passoPrese_`.
    std::optional<PreseInOrdine> prese_;
    int passoPrese_ = 0;
    qint64 contaSelezione(const Condizione &spe, const FileDaSpedire &file, const RecordServer &server, bool fetta,
                          qint64 selezione);
    static qint64 selezioneRimasta(const Condizione &spe, qint64 selezione);
    std::unique_ptr<LetturaAccanto> controlliAccanto(const Condizione &sel, const Fuzioni::RecordAppalto &a,
                                                     const QString &chiave, const FileDaSpedire &file) const;
    bool controlliTacciono(LetturaAccanto &accanto, const Fuzioni::RecordAppalto &a, const QString &chiave) const;
};

void Run::spedisci(const FileDaSpedire &file)
{
    fase = "3";
    main_prg::ScriviLog({});
    main_prg::ScriviLog("SPE: INIZIO");
    main_prg::ScriviLog("nome_file: " + file.nome);
    inCorso_ = file.nome;
    ritirato_.clear();
    incerto_.clear();
    Fuzioni::RecordAppalto *voce = Fuzioni::AppaltoDaId(file.appaltoId);
    if (!voce || voce->ente_nome.isEmpty()) {
        // Its contract could not be loaded: the file is left out and named at the end, the others ship.
        nonSpedito(file, "Il contratto del file " + file.nome + " non è caricato.");
        return;
    }
    const Fuzioni::RecordAppalto a = *voce;
    const QString chiave = a.ente_nome.toUpper();
    PresaSpedizione presa;
    prendi(presa, file);
    const LetturePrese prese(presa_, p_.lavorazione, p_.dirOut, file.nome, riportate);
    // DULM's web-service delivery goes with the code tables, the notes and the layout of the file
    // before it when that file is of its own contract. As the first file of a run, or after another
    // contract's file, it prepares as any other: another contract's tables would write it in that
    // client's layout, and a file without tables would carry the program's codes.
    const bool prepara = file.nome != u"web_services_dulm" || appaltoPrecedente_ != file.appaltoId;
    if (prepara)
        main_prg::ScriviLog("SPE: caricate Forniture e Accessibilità");
    // A file written without the client's code tables would carry the program's codes untranslated.
    if (prepara &&
        (!MySql::CaricaCodificaForniture(file.appaltoId) || !MySql::CaricaCodificaAccessibilita(file.appaltoId))) {
        nonSpedito(file, "Le codifiche di fornitura e accessibilità del contratto non si sono potute leggere [ " +
                             MySql::UltimoErrore + " ].");
        return;
    }
    if (!Fuzioni::LuoghiCaricati()) {
        nonSpedito(file, "Le tabelle delle località e delle locazioni non si sono potute leggere [ " +
                             MySql::UltimoErrore + " ].");
        return;
    }
    if (const QString no = formatoNonDisponibile(a, chiave); !no.isEmpty()) {
        nonSpedito(file, no);
        return;
    }
    fase = "4";
    if (prepara && file.appaltoId != appaltoPrecedente_) {
        main_prg::ScriviLog("SPE: Carico Segnalazioni");
        if (!PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(a.ente_id, main_prg::Sede_id)) {
            nonSpedito(file, "Le segnalazioni del cliente non si sono potute leggere [ " + MySql::UltimoErrore + " ].");
            return;
        }
        main_prg::ScriviLog("SPE: Estrazione Tracciato");
        // Told and named at the end: the run's other files must not close as a success without it.
        if (!MySql::CaricaTracciato(qint16(file.appaltoId))) {
            nonSpedito(file, "Il tracciato di uscita del contratto non si è potuto caricare: manca o non si legge.");
            return;
        }
        tracciato_ = MySql::TracciatoCorrente;
        appaltoPrecedente_ = file.appaltoId;
    }

    fase = "6";
    int numeroInvio = file.numeroInvio + 1;
    DatiSelezione ds;
    ds.preferenze = p_.preferenze;
    ds.lavorazione = p_.lavorazione;
    ds.idFile = file.id;
    ds.chiave = chiave;
    ds.date = ClausolaDate(p_.dataDa, p_.dataA);
    ds.comuni = FiltroComuni(p_.comuni);
    if (Preferenza(p_.preferenze, 6)) {
        ds.numeriInvio = f_.numeriInvio ? f_.numeriInvio(file.id) : QString();
        if (ds.numeriInvio.isEmpty()) {
            main_prg::MostraMessaggio("!", "Spedizione annullata",
                                      "Non si è scelto il numero di invio da rispedire. Spedizione Annullata");
            throw FineRun{EsitoRun::Stato::Annullato};
        }
        if (Fuzioni::IsIntero(ds.numeriInvio) && p_.preferenze.left(5) == u"00000")
            numeroInvio = ds.numeriInvio.toInt();
    }
    const Condizione sel = CondizioneSel(ds);
    const Condizione spe = CondizioneSpe(p_.lavorazione, file.id);

    QElapsedTimer orologio;
    orologio.start();
    auto tempo = [&](const char *passo) {
        esito.tempi << QLatin1String(passo) + " " + QString::number(orologio.restart()) + " ms";
    };
    fase = "7";
    // A large whole file reads its checks beside its claim, whose commit waits for them: where one of
    // them would speak the claim is given up, and the checks come first as for any file.
    const std::unique_ptr<LetturaAccanto> accanto = controlliAccanto(sel, a, chiave, file);
    if (!accanto)
        controlliPreliminari(contaControlli(sel, chiave, p_.adesso.date()), a, chiave, p_.azienda);
    tempo("controlli");
    if (a.legge_609) {
        std::vector<Anomalia609> anomalie;
        if (!ControlloPreavvisi609(sel, anomalie))
            throw guastoSql();
        if (!anomalie.empty()) {
            const QString testo = "Trovate " + QString::number(anomalie.size()) + " anomalie per la delibera 609";
            if (f_.anomalie609)
                f_.anomalie609(anomalie);
            if (main_prg::IdUtilizzatore > 0)
                main_prg::ScriviLogUtilizzatore(
                    "Lavorazioni-Esporta lavorazione",
                    testo + " su lavorazione con progressivo=" + QString::number(p_.lavorazione) +
                        " e indice_file=" + QString::number(file.id) + " ",
                    QString::number(p_.lavorazione));
            main_prg::MostraMessaggio("", "Spedizione Annullata per ANOMALIE legge_609 ",
                                      "La spedizione viene interrotta, pregasi verificare le anomalie nella griglia, "
                                      "il file non può essere inviato all'ente!");
            throw FineRun{EsitoRun::Stato::Interrotto};
        }
    }
    passo("presa");
    qint64 selezione = -1;
    qint64 quantePrese = -1;
    if (accanto)
        quantePrese =
            marcaSel(ds, p_.trance, prese.corsa, selezione, [&] { return controlliTacciono(*accanto, a, chiave); });
    if (quantePrese < 0) {
        if (accanto)
            controlliPreliminari(contaControlli(sel, chiave, p_.adesso.date()), a, chiave, p_.azienda);
        quantePrese = marcaSel(ds, p_.trance, prese.corsa, selezione);
    }
    if (quantePrese == 0) {
        main_prg::MostraMessaggio("!", "Spedizione letture",
                                  (p_.trance.isEmpty()
                                       ? "Nel database non ci sono letture del file " + file.nome +
                                             " che soddisfano i criteri imposti: nessuna lettura è stata spedita"
                                       : "Si è cercato di spedire una trance di " + p_.trance +
                                             " lettura, ma nel database non ci sono letture che soddisfano i criteri "
                                             "imposti") +
                                      ConsiglioSoloSpedite(p_));
        return;
    }
    tempo("SEL");
    passo("letture prese");
    fase = "71";
    dateFuoriRange(spe, Fuzioni::TogliBarreData(file.dataIn), Fuzioni::TogliBarreData(file.dataOut), p_.preferenze, f_);
    ripristinoTestiEnte(spe);

    fase = "9";
    main_prg::ScriviLog("SPE: Esecuzione Query");
    const QString join = "from letture l LEFT JOIN letture_in_spedizione s ON s.id_lettura = l.id LEFT JOIN "
                         "esito_preavvisi e ON l.lavorazione_id = e.lavorazione_id AND l.sequenza = e.sequenza where ";
    const Condizione speL = CondizioneSpeGiunta(p_.lavorazione, file.id);
    MySql::Recordset sonda;
    apri(sonda,
         "select l.*, e.stato as stato_preavviso, e.data_ora_effettiva as data_effettiva_preavviso " + join + "1=0",
         {});
    QStringList fuori;
    const PianoRecord piano = PianoRecord::Compila(tracciato_, sonda.FieldNames(), &fuori);
    for (const QString &n : std::as_const(fuori))
        main_prg::ScriviLog("### Campo di uscita " + n +
                            " non emesso: nel tracciato il nome differisce dalla colonna solo per le maiuscole");
    const bool conRegole = VocePerChiave(1, chiave) || VocePerChiave(2, chiave) || RamoPerChiave(chiave) ||
                           ContrattoLegge218() || !RegolaDiScrittura(chiave, a.file_tipo_out).isEmpty();
    const QStringList colonne = colonneSelezione(sonda.FieldNames(), piano, conRegole || !censimentiFermi_);
    const QStringList espressioni = espressioniSelezione(colonne);
    const bool fetta = Fuzioni::IsIntero(p_.trance) && p_.trance.toLongLong() >= 0 && p_.trance.toLongLong() <= Blocco;
    PianoRecord::Dati dati{&a, SeparatoreOut(a), p_.azienda, chiave};
    RecordServer server;
    server.motivo = p_.recordDalProgramma ? QStringLiteral("chiesto dalla spedizione")
                                          : MotivoRecordDelProgramma(a, chiave, conRegole, !censimentiFermi_);
    if (server.motivo.isEmpty())
        server = CompilaRecordServer(piano, dati, [&](const QString &c) {
            const qsizetype i = colonne.indexOf(c);
            return i < 0 ? QString() : espressioni[i];
        });
    const qint64 totale = contaSelezione(spe, file, server, fetta, selezione);
    fase = "10";
    if (totale == 0) {
        main_prg::ScriviLog("NESSUNA LETTURA DA SPEDIRE");
        main_prg::ScriviLog({});
        colora(file.riga, "ARANCIO");
        nonDetto = true;
        return;
    }
    main_prg::ScriviLog(server.motivo.isEmpty() ? QStringLiteral("SPE: record costruiti dal server")
                                                : "SPE: record costruiti dal programma: " + server.motivo);
    // In slice mode the contract's maximum cuts the slice into a series of files, each shipped
    // with its own number as soon as it is complete; outside slice mode the maximum is not read.
    const qint64 massimo = fetta && a.max_invio_record_per_file > 0 ? a.max_invio_record_per_file : totale;
    Uscita u{file, a, chiave, speL, join, piano, colonne, espressioni, server, tempo, -1, -1, {}};
    u.tutteLeColonne = conRegole || !censimentiFermi_;
    for (qint64 fatti = 0; fatti < totale; ++numeroInvio) {
        const qint64 quanti = qMin(massimo, totale - fatti);
        const qint64 scritti = scriviUscita(u, numeroInvio, quanti, fatti, totale);
        fatti += quanti;
        if (scritti < quanti)
            break; // fewer readings than counted: the selection is exhausted
    }
}

// The checks of a whole file of at least LettureControlliAccanto readings, read beside its claim on a
// connection of their own; none for a slice, a file whose checks always speak (the count asked
// before each shipment) or come with another (the 609 notices), or a run of one connection.
std::unique_ptr<LetturaAccanto> Run::controlliAccanto(const Condizione &sel, const Fuzioni::RecordAppalto &a,
                                                      const QString &chiave, const FileDaSpedire &file) const
{
    if (!p_.trance.isEmpty() || a.legge_609 || a.avvisa_numero_letture_in_spe == 1 || p_.connessioniRecord < 2 ||
        file.let < LettureControlliAccanto)
        return nullptr;
    const Condizione q = istruzioneControlli(sel, chiave, p_.adesso.date());
    QString completa;
    if (!MySql::SostituisciParametri(q.testo, q.parametri, completa))
        return nullptr;
    return std::make_unique<LetturaAccanto>(completa);
}

// Before the claim's commit: the checks read beside it, none of which would show a box or ask. A read
// that failed is no answer: the claim is given up, and the checks are read again before it.
bool Run::controlliTacciono(LetturaAccanto &accanto, const Fuzioni::RecordAppalto &a, const QString &chiave) const
{
    QString errore;
    const std::optional<QVariantList> riga = accanto.Attendi(errore);
    if (!riga) {
        main_prg::ScriviLog("SPE: controlli non letti accanto alla presa [ " + errore + " ]: letti prima di essa");
        return false;
    }
    return !controlliParlano(conteggiDa(*riga), a, chiave, p_.azienda);
}

// One output file of the imported file: its name, header lines, up to `quanti` records, the
// publication and the SPE marking with its shipment number. The number of records written.
qint64 Run::scriviUscita(Uscita &u, int numeroInvio, qint64 quanti, qint64 fatti, qint64 totale)
{
    FileInScrittura s(u.a, u.file.appaltoId, numeroInvio, p_.azienda);
    if (!nominaUscita(u, s)) {
        // The file is skipped (its box said why): its readings stay for a later run, and the
        // closing names it among those not shipped.
        if (!rifiutati.contains(u.file.nome))
            rifiutati << u.file.nome;
        return 0;
    }
    apriUscita(u, s);
    const schede::SchedeInSpedizione schedeQui(s.numeroInvio, s.schede.Percorso());
    try {
        annota(u, s, SpedizioneInCorso::Fase::Scrittura);
        scriviIntestazione(u, s);
        scriviLetture(u, s, quanti, fatti, totale);
        if (!s.anticipo)
            finisciScrittura(u, s);
        fase = "44";
        confermaUscita(u, s);
        TogliSpedizioneInCorso(p_.dirOut, presa_);
    } catch (const ArrestoEsportazione &) {
        s.anticipo.reset();
        if (const QStringList ritirati = ritiraUscita(s, true); !ritirati.isEmpty())
            riportate << TestoRitirati(ritirati);
        throw;
    } catch (Guasto &g) {
        s.anticipo.reset();
        if (const QStringList ritirati = ritiraUscita(s, false); !ritirati.isEmpty()) {
            ritirato_ = TestoRitirati(ritirati);
            g.descrizione += "\r\n" + ritirato_;
        }
        throw;
    } catch (const ConfermaIncerta &c) {
        // Published, maybe marked: the file and its journal stay for the next start to finish.
        s.anticipo.reset();
        incerto_ = c.testo;
        throw;
    } catch (...) {
        s.anticipo.reset();
        if (const QStringList ritirati = ritiraUscita(s, false); !ritirati.isEmpty())
            riportate << TestoRitirati(ritirati);
        throw;
    }
    // Shipped: nothing after this point takes the file back.
    dopoLaConferma(u, s);
    return s.scritti;
}

// The claim on the file: a second workstation shipping the same file is refused here, before any
// reading changes.
void Run::prendi(PresaSpedizione &presa, const FileDaSpedire &file)
{
    QString errore;
    switch (presa.Prendi(file.id, errore)) {
    case PresaSpedizione::Esito::Presa:
        presa_ = presa.Nome();
        tenuta_ = &presa;
        return;
    case PresaSpedizione::Esito::Altrui:
        main_prg::ScriviLog("SPE: il file " + file.nome + " è in spedizione su un'altra postazione " + errore);
        throw ArrestoEsportazione("Spedizione letture",
                                  "Un'altra postazione" + (errore.isEmpty() ? QString() : " (" + errore + ")") +
                                      " sta spedendo le letture del file " + file.nome +
                                      ".\r\nSpedizione interrotta: nessuna lettura è stata toccata. Riprovare "
                                      "quando quella spedizione sarà conclusa.");
    case PresaSpedizione::Esito::Guasto:
        break;
    }
    throw Guasto{"la spedizione del file " + file.nome + " non si può riservare: " + DescriviErroreDatabase(errore)};
}

// The journal of the file being written, at each of its steps.
void Run::annota(Uscita &u, FileInScrittura &s, SpedizioneInCorso::Fase quale)
{
    SpedizioneInCorso g;
    g.fase = quale;
    g.database = MySql::NomeDatabase(1);
    g.presa = presa_;
    g.chiave = u.chiave;
    g.azienda = p_.azienda;
    g.lavorazione = p_.lavorazione;
    g.idFile = u.file.id;
    g.appaltoId = u.file.appaltoId;
    g.numeroInvio = s.numeroInvio;
    g.file << FileInCorso{s.out->Provvisorio(), s.percorso};
    if (s.secondo)
        g.file << FileInCorso{s.secondo->Provvisorio(), s.compagno};
    for (const QString &p : s.tre.Provvisori())
        g.file << FileInCorso{p, {}};
    for (const CartellaSpedizione *c : {&s.lato, &s.schede})
        g.file << FileInCorso{c->Percorso(), c->Destinazione()};
    if (quale != SpedizioneInCorso::Fase::Scrittura) {
        g.ultimaSequenza = u.ultimaSeq;
        g.ultimoId = u.ultimoId;
        g.quante = s.scritti;
    }
    if (!SegnaSpedizioneInCorso(p_.dirOut, g))
        throw Guasto{"il giornale della spedizione " + FileSpedizioneInCorso(p_.dirOut, presa_) +
                     " non si può scrivere: senza di esso il file non viene pubblicato"};
}

// The file's name and report state; false when its result grid cannot be prepared.
platform::Outcome Run::nominaUscita(Uscita &u, FileInScrittura &s)
{
    const FileDaSpedire &file = u.file;
    const Fuzioni::RecordAppalto &a = u.a;
    fase = "11";
    main_prg::ScriviLog("SPE: Nome File Out");
    DatiNomeFile dn;
    dn.nomeFile = file.nome;
    dn.indiceFile = QString::number(file.id);
    dn.numeroInvio = QString::number(s.numeroInvio);
    dn.chiave = u.chiave;
    dn.fornituraTipo = a.fornitura_tipo;
    dn.azienda = p_.azienda;
    dn.lavorazione = QString::number(p_.lavorazione);
    dn.nomeLavorazione = p_.nomeLavorazione;
    dn.operatore = p_.operatore;
    dn.adesso = p_.adesso;
    dn.comuneSelezionato = p_.comuneSelezionato;
    const NomeFileOut nome = GENERA_NOME_FILE_OUT(dn);
    if (!nome.errore.isEmpty())
        throw Guasto{nome.errore};
    // A later file of a series never replaces an earlier one of the same run.
    s.nomeOut = Fuzioni::NomeCartellaSicuro(NomeRisultatoCartella(a, nome.nome));
    s.pultena = u.chiave == u"PULTENA";
    s.nomeDato = s.nomeOut;
    if (s.pultena)
        s.nomeOut = UscitaPultena::NomePrincipale(s.nomeOut);
    // A contract writes only into a folder of its own: no other would find its file where it left it.
    const Fuzioni::CartellaContratto cartella = CartellaUscita(p_.dirOut, a.ente_nome, a.fornitura_descrizione);
    if (!cartella)
        throw Guasto{cartella.Rifiuto()};
    s.cartella = cartella.Percorso();
    s.accoda = unica_.Accoda(u.chiave, a.fornitura_tipo, a.file_tipo_out, s.cartella + s.nomeOut);
    if (u.nomiUsati.contains(s.nomeOut) && !s.accoda)
        s.nomeOut = NomeConNumeroInvio(s.nomeOut, s.numeroInvio);
    u.nomiUsati.insert(s.nomeOut);
    s.percorso = s.cartella + s.nomeOut;
    s.backup = s.cartella + "backup/" + p_.adesso.toString("yyyyMMdd_HHmmss_") + s.nomeOut;
    if (!nome.segnalazioni.isEmpty())
        griglie().nomeFileSegnalazioni = nome.segnalazioni;
    if (!nome.segnalazioni2.isEmpty())
        griglie().nomeFileSegnalazioni2 = nome.segnalazioni2;
    s.report = FileReport{
        &a,      file.appaltoId, u.chiave,      p_.azienda,     s.percorso,          s.cartella, s.nomeOut, file.nome,
        file.id, file.dataIn,    s.numeroInvio, p_.lavorazione, ContrattoLegge218(), {},         false,     fileScelto};
    ReportDopoNome(griglie(), s.report);
    return s.griglia.Prepara(main_prg::DirIN, file.nome);
}

// The result file, its companion and PULTENA's files opened for writing; on a failure none stays.
void Run::apriUscita(Uscita &u, FileInScrittura &s)
{
    const Fuzioni::RecordAppalto &a = u.a;
    s.out = f_.nuovoFile ? f_.nuovoFile() : NuovoFileUscita(a);
    s.lato = CartellaSpedizione(s.cartella);
    s.schede = CartellaSpedizione(schede::CartellaSchede(s.numeroInvio));
    fase = "12";
    if (!s.out->Apri(s.percorso))
        throw Guasto{s.out->Errore()};
    if (QString errore; s.accoda && !unica_.Riprendi(s.percorso, s.out->Dispositivo(), errore)) {
        s.out->Annulla();
        throw Guasto{errore};
    }
    s.w = std::make_unique<ScrittoreOut>(s.out->Dispositivo(), a.file_tipo_out != 8);
    if (s.compagno = PercorsoCompagno(u.chiave, p_.azienda, s.percorso); !s.compagno.isEmpty()) {
        s.secondo = f_.nuovoFile ? f_.nuovoFile() : std::make_unique<FileUscitaDisco>();
        if (!s.secondo->Apri(s.compagno)) {
            s.out->Annulla();
            throw Guasto{s.secondo->Errore()};
        }
        s.w2 = std::make_unique<ScrittoreOut>(s.secondo->Dispositivo());
    }
    if (s.pultena) {
        QString errore;
        if (!s.tre.Apri(s.cartella, s.nomeDato, f_.nuovoFile, errore)) {
            s.out->Annulla();
            throw Guasto{errore};
        }
    }
}

void Run::scriviIntestazione(Uscita &u, FileInScrittura &s)
{
    const FileDaSpedire &file = u.file;
    const Fuzioni::RecordAppalto &a = u.a;
    fase = "13";
    main_prg::ScriviLog("SPE: Righe di intestazione");
    DatiIntestazione di;
    di.chiave = u.chiave;
    di.fornituraId = a.fornitura_id;
    di.fornituraTipo = a.fornitura_tipo;
    di.appalto = file.appalto;
    di.nomeFile = file.nome;
    di.righeIntestazione = file.righeIntestazione;
    di.righeOut = a.appalto_righe_di_intestazione_out;
    di.tipoOut = a.file_tipo_out;
    di.azienda = p_.azienda;
    di.numeroInvio = s.numeroInvio;
    di.adesso = p_.adesso;
    di.dataIn = file.dataIn;
    if (u.chiave == u"ACQUE_DUSMAROBA")
        di.partitaIvaReport = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI",
                                                          "partita_iva_acque_dusmaroba", QString());
    if (!unica_.ScriveIntestazione(u.chiave))
        return;
    const Intestazione h = RigheIntestazione(di);
    if (!h.errore.isEmpty())
        throw ArrestoEsportazione("Problema", h.errore + "\r\nLa spedizione viene interrotta. Contattare l'assistenza");
    for (const QString &r : h.righe)
        s.w->Scrivi(r);
    for (const QString &r : h.righeCompagno)
        if (s.w2)
            s.w2->Scrivi(r);
    if (!h.grezzo.isEmpty())
        s.w->ScriviGrezzo(h.grezzo);
}

// The record loop: the readings of the file read by blocks in shipping order, each written as
// the layout and the client's rules say.
void Run::scriviLetture(Uscita &u, FileInScrittura &s, qint64 quanti, qint64 fatti, qint64 totale)
{
    fase = "15";
    PianoRecord::Dati dati;
    dati.appalto = &u.a;
    dati.separatore = SeparatoreOut(u.a);
    dati.azienda = p_.azienda;
    dati.chiave = u.chiave;
    Fuzioni::RecordAppalto perRegole = u.a;
    perRegole.appalto_separatore_out = dati.separatore;
    RecordLettura l;
    const regole::AttivitaPerIntervalli attivita; // the terminal's answers read by ranges, not per reading
    ReportInizioFile(griglie());
    BloccoLetture b{u, s, dati, perRegole, l, quanti, fatti, totale, {}};
    if (u.server.motivo.isEmpty())
        scriviBlocchiLetti(b);
    else
        scriviBlocchiProgramma(b);
    if (!s.anticipo)
        continuaScrittura(b);
}

// One block after the other on the run's connection: the program's records, a small file, and
// what the reading ahead left.
void Run::continuaScrittura(BloccoLetture &b)
{
    while (b.s.scritti < b.quanti) {
        b.parametri = b.u.speL.parametri;
        b.parametri << b.u.ultimaSeq << b.u.ultimaSeq << b.u.ultimoId << qMin<qint64>(Blocco, b.quanti - b.s.scritti);
        fase = "9";
        if (!(b.u.server.motivo.isEmpty() ? scriviBloccoServer(b) : scriviBloccoProgramma(b)))
            break;
    }
    b.u.tempo("record");
}

// The file's last lines and checks, once every record is written.
void Run::finisciScrittura(Uscita &u, FileInScrittura &s)
{
    passo("scrittura");
    chiudiUscita(u, s);
}

// The selection of the next block of readings, after the last one written.
QString Run::restoBlocco(const Uscita &u)
{
    return u.join + u.speL.testo +
           " and l.sequenza >= ? and (l.sequenza > ? or l.id > ?) order by l.sequenza, l.id limit ?";
}

// One block of readings whose records the program builds; false when none was left.
platform::Outcome Run::scriviBloccoProgramma(BloccoLetture &b)
{
    LettureCompatte rs;
    if (!ApriCompatto(rs, b.u.espressioni, b.u.colonne, restoBlocco(b.u), b.parametri))
        throw guastoSql();
    if (rs.Eof())
        return false;
    scriviCompatte(b, rs);
    return true;
}

// The records of a block's packed rows built and written in their order.
void Run::scriviCompatte(BloccoLetture &b, LettureCompatte &rs)
{
    for (; !rs.Eof(); rs.MoveNext()) {
        b.l.Leggi(rs);
        scriviLettura(b.u, b.s, b.l, b.dati, b.perRegole, b.quanti);
        dopoLettura(b);
    }
}

// The number of readings the file ships (at most the slice's in slice mode). A whole file read ahead
// by blocks reads the ends of its blocks from its claims' index too, without the readings' rows.
qint64 Run::contaSelezione(const Condizione &spe, const FileDaSpedire &file, const RecordServer &server, bool fetta,
                           qint64 selezione)
{
    prese_.reset();
    const qint64 totale = selezioneRimasta(spe, selezione);
    if (fetta)
        return qMin(totale, p_.trance.toLongLong());
    passoPrese_ = server.motivo.isEmpty() ? Blocco : BloccoAnticipato;
    // Where they cannot be read, the ends come from the selection's rows as for every later block.
    if (p_.connessioniRecord >= 2 && totale > passoPrese_)
        prese_ = LeggiPreseInOrdine(presa_, p_.lavorazione, file.id, passoPrese_);
    return totale;
}

// A whole file's count as its claim read it (`selezione`), where at least one of them is still to
// ship: another workstation may have shipped them all since, and an empty file is no shipment. A
// file whose claim did not count it, or a slice (whose files are cut by the count), is counted here.
qint64 Run::selezioneRimasta(const Condizione &spe, qint64 selezione)
{
    if (selezione < 0)
        return conta("select count(*) from letture where " + spe.testo, spe.parametri);
    return conta("select exists (select 1 from letture where " + spe.testo + ")", spe.parametri) == 0 ? 0 : selezione;
}

// The last reading (sequence, id) of each full block of `passo` of the `resto` readings after the
// last one written, in their order; `ultimaLettura` the last of the `resto` when there are as many.
std::vector<std::pair<qint64, qint64>> Run::finiBlocchi(const Uscita &u, qint64 resto, int passo,
                                                        std::optional<std::pair<qint64, qint64>> &ultimaLettura)
{
    // The file's first blocks, as its claims gave them: as many claims as readings in the selection
    // are the selection's readings.
    if (std::optional<PreseInOrdine> p = std::exchange(prese_, std::nullopt);
        p && u.ultimaSeq < 0 && passo == passoPrese_ && resto == p->totale) {
        ultimaLettura = p->ultima;
        return std::move(p->fini);
    }
    QVariantList par = u.speL.parametri;
    par << u.ultimaSeq << u.ultimaSeq << u.ultimoId << passo << resto << resto;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select sequenza, id, n from (select l.sequenza, l.id, row_number() over (order by "
                       "l.sequenza, l.id) as n " +
                           u.join + u.speL.testo +
                           " and l.sequenza >= ? and (l.sequenza > ? or l.id > ?)) x where (n % ? = 0 and n <= ?) or "
                           "n = ? order by n",
                       par, QStringLiteral("divisione dei record da spedire in blocchi")))
        throw guastoSql();
    std::vector<std::pair<qint64, qint64>> fini;
    ultimaLettura.reset();
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::pair<qint64, qint64> r{rs.Field(0).toLongLong(), rs.Field(1).toLongLong()};
        const qint64 n = rs.Field(2).toLongLong();
        if (n % passo == 0)
            fini.push_back(r);
        if (n == resto)
            ultimaLettura = r;
    }
    return fini;
}

// A file of more than one block whose records the server builds: its blocks read ahead by
// connections of their own (LetturaBlocchi), each between the ends that finiBlocchi found, and
// written in their order. Where a block could not be read so, the loop on the run's connection goes
// on after the last record written.
void Run::scriviBlocchiLetti(BloccoLetture &b)
{
    const qint64 resto = b.quanti - b.s.scritti;
    if (p_.connessioniRecord < 2 || resto <= Blocco)
        return;
    std::optional<std::pair<qint64, qint64>> fine;
    const std::vector<std::pair<qint64, qint64>> fini = finiBlocchi(b.u, resto, Blocco, fine);
    const QStringList istruzioni = istruzioniBlocchi(b.u, "select " + EspressioneRigaServer(b.u.server) + " ",
                                                     b.u.server.parametri, fini, resto, Blocco);
    if (fine && anticipa(b, istruzioni, *fine))
        return;
    LetturaBlocchi lettura(istruzioni, p_.connessioniRecord, p_.connessioniRecord);
    QStringList righe;
    QString errore;
    while (lettura.Prossimo(righe, errore))
        scriviRigheServer(b, righe);
    logAnticipoInterrotto(errore);
}

// Each block's complete statement: `testa` (with its parameters `primi`) on the readings after the
// last one written, up to each end of `fini`, and the rest of the `resto` after the last end.
QStringList Run::istruzioniBlocchi(const Uscita &u, const QString &testa, const QVariantList &primi,
                                   const std::vector<std::pair<qint64, qint64>> &fini, qint64 resto, int passo)
{
    QStringList istruzioni;
    std::pair<qint64, qint64> dopo{u.ultimaSeq, u.ultimoId};
    for (size_t k = 0; k <= fini.size(); ++k) {
        QVariantList par = primi;
        par += u.speL.parametri;
        par << dopo.first << dopo.first << dopo.second;
        QString sql = testa + u.join + u.speL.testo + " and l.sequenza >= ? and (l.sequenza > ? or l.id > ?)";
        if (k < fini.size()) {
            sql += " and l.sequenza <= ? and (l.sequenza < ? or l.id <= ?)";
            par << fini[k].first << fini[k].first << fini[k].second << passo;
            dopo = fini[k];
        } else {
            par << resto - qint64(fini.size()) * passo;
        }
        sql += " order by l.sequenza, l.id limit ?";
        QString completa;
        if (!MySql::SostituisciParametri(sql, par, completa))
            throw Guasto{QStringLiteral("numero di parametri errato nella lettura dei record")};
        istruzioni << completa;
    }
    return istruzioni;
}

// A file whose records the program builds, of more than one small block: the packed rows of its
// blocks read ahead by connections of their own, the records built and written here in their order.
// Where a block could not be read so, the loop on the run's connection goes on after the last
// record written.
void Run::scriviBlocchiProgramma(BloccoLetture &b)
{
    const qint64 resto = b.quanti - b.s.scritti;
    if (p_.connessioniRecord < 2 || resto <= BloccoAnticipato)
        return;
    std::optional<std::pair<qint64, qint64>> fine;
    const std::vector<std::pair<qint64, qint64>> fini = finiBlocchi(b.u, resto, BloccoAnticipato, fine);
    LetturaBlocchi lettura(
        istruzioniBlocchi(b.u, SelezioneCompatta(b.u.espressioni), {}, fini, resto, BloccoAnticipato),
        p_.connessioniRecord, p_.connessioniRecord);
    QStringList righe;
    QString errore;
    while (lettura.Prossimo(righe, errore)) {
        fase = "9";
        // A row the lengths do not describe is read again field by field on the run's connection.
        if (!RigheCompatte(righe, int(b.u.espressioni.size())))
            return;
        LettureCompatte rs;
        rs.Riempi(b.u.colonne, std::move(righe));
        scriviCompatte(b, rs);
    }
    logAnticipoInterrotto(errore);
}

// The blocks written by a thread while the run goes on to the file's transaction, whose copy of the
// carried-over data reads the same readings without changing them and takes longer than the
// records; false when the file is not one for it (the run then writes the blocks itself).
platform::Outcome Run::anticipa(BloccoLetture &b, const QStringList &istruzioni, std::pair<qint64, qint64> fine)
{
    // A file whose lines are checked for their length warns of them before its transaction holds
    // the readings.
    if (b.u.a.file_tipo_out == 8)
        return false;
    auto nuovo = std::make_unique<Anticipo>(istruzioni, p_.connessioniRecord);
    Anticipo &a = *nuovo;
    a.fine = fine;
    a.dati = b.dati;
    a.perRegole = b.perRegole;
    a.quanti = b.quanti;
    a.fatti = b.fatti;
    a.totale = b.totale;
    Uscita &u = b.u;
    FileInScrittura &s = b.s;
    s.anticipo = std::move(nuovo);
    a.scrittura = std::make_unique<ScritturaAnticipata>(
        a.lettura, [this, &u, &s, &a](const QStringList &testi) { return scriviPronte(u, s, testi, a.dalServer); });
    passo("anticipo");
    return true;
}

// On the writing thread: a block of records the server built, written; false, with nothing
// written, when the program builds one of them.
platform::Outcome Run::scriviPronte(Uscita &u, FileInScrittura &s, const QStringList &testi, qint64 &contati) const
{
    std::vector<RigaRecordServer> righe;
    righe.reserve(size_t(testi.size()));
    for (const QString &t : testi) {
        RigaRecordServer r;
        if (!LeggiRigaRecordServer(t, r) || !r.pronta)
            return false;
        righe.push_back(std::move(r));
    }
    for (const RigaRecordServer &r : righe) {
        scriviRecordPronto(u, s, r, s.anticipo->quanti);
        ++contati;
        if (!s.w->Ok())
            throw Guasto{DescriviErroreFile(s.w->CodiceErrore(), s.out->Dispositivo()->errorString(), s.cartella)};
    }
    return true;
}

// In the file's transaction, once the thread was awaited (`e`): the blocks it left written here, the
// file closed. The readings are not marked yet where it left blocks: the run's connection reads
// them as the blocks did.
void Run::completaAnticipo(Uscita &u, FileInScrittura &s, ScritturaAnticipata::Esito e)
{
    Anticipo &a = *s.anticipo;
    esito.recordDalServer += a.dalServer;
    a.dalServer = 0;
    if (e.eccezione)
        std::rethrow_exception(e.eccezione);
    BloccoLetture b{u, s, a.dati, a.perRegole, a.l, a.quanti, a.fatti, a.totale, {}};
    if (!e.finita) {
        const regole::AttivitaPerIntervalli attivita;
        if (e.lasciato)
            scriviRigheServer(b, e.righe);
        QStringList righe;
        while (e.errore.isEmpty() && a.lettura.Prossimo(righe, e.errore))
            scriviRigheServer(b, righe);
        logAnticipoInterrotto(e.errore);
        continuaScrittura(b);
    } else {
        u.tempo("record");
    }
    if (f_.avanzamento)
        f_.avanzamento(b.fatti + s.scritti, b.totale);
    s.anticipo.reset();
    finisciScrittura(u, s);
}

// One block of readings whose records the server builds. False when none was left.
platform::Outcome Run::scriviBloccoServer(BloccoLetture &b)
{
    QVariantList par = b.u.server.parametri;
    par += b.parametri;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select " + EspressioneRigaServer(b.u.server) + " " + restoBlocco(b.u), par,
                       QStringLiteral("lettura dei record da spedire")))
        throw guastoSql();
    if (rs.Eof())
        return false;
    QStringList testi;
    testi.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext())
        testi << rs.Field(0).toString();
    rs.Close();
    scriviRigheServer(b, testi);
    return true;
}

// The rows of a block of server-built records written: the program builds only those the server
// left NULL, read again by their ids.
void Run::scriviRigheServer(BloccoLetture &b, const QStringList &testi)
{
    std::vector<RigaRecordServer> righe;
    righe.reserve(size_t(testi.size()));
    QVariantList delProgramma;
    for (const QString &t : testi) {
        RigaRecordServer r;
        if (!LeggiRigaRecordServer(t, r))
            throw Guasto{"il server ha dato una riga di record non leggibile: " + t.left(40)};
        if (!r.pronta)
            delProgramma << r.id;
        righe.push_back(std::move(r));
    }
    if (!delProgramma.isEmpty())
        passo("rilettura");
    LettureCompatte letture;
    qsizetype presi = 0;
    for (const RigaRecordServer &r : righe) {
        if (r.pronta) {
            scriviPronta(b, r);
        } else {
            if (letture.Eof())
                presi += rileggi(b.u, letture, delProgramma.mid(presi, 1000));
            b.l.Leggi(letture);
            if (letture.Eof() || b.l.Intero(QStringLiteral("id")) != r.id)
                throw Guasto{"la lettura " + QString::number(r.id) + " non si rilegge per il suo record"};
            scriviLettura(b.u, b.s, b.l, b.dati, b.perRegole, b.quanti);
            letture.MoveNext();
        }
        dopoLettura(b);
    }
}

// The readings of `ids`, in the order of the selection, as the program reads them.
qsizetype Run::rileggi(const Uscita &u, LettureCompatte &rs, const QVariantList &ids)
{
    QStringList segni;
    for (qsizetype i = 0; i < ids.size(); ++i)
        segni << QStringLiteral("?");
    if (!ApriCompatto(rs, u.espressioni, u.colonne,
                      u.join + "l.id in (" + segni.join(',') + ") order by l.sequenza, l.id", ids))
        throw guastoSql();
    return ids.size();
}

// A record the server built: only its lines are written.
void Run::scriviPronta(BloccoLetture &b, const RigaRecordServer &r)
{
    fase = "411";
    ++esito.recordDalServer;
    scriviRecordPronto(b.u, b.s, r, b.quanti);
}

void Run::scriviRecordPronto(Uscita &u, FileInScrittura &s, const RigaRecordServer &r, qint64 quanti) const
{
    u.ultimaSeq = r.sequenza;
    u.ultimoId = r.id;
    s.ultimoRecord = r.record;
    ++s.scritti;
    static const RecordLettura nessuna; // the writing of these clients reads nothing of the reading
    scriviRecord(*s.w, r.record, nessuna, u.a, u.chiave, p_.azienda, s.scritti == quanti, s.lunghezzeErrate);
}

void Run::dopoLettura(BloccoLetture &b)
{
    if (!b.s.w->Ok())
        throw Guasto{DescriviErroreFile(b.s.w->CodiceErrore(), b.s.out->Dispositivo()->errorString(), b.s.cartella)};
    if (f_.avanzamento && (b.s.scritti % 500 == 0 || b.fatti + b.s.scritti == b.totale))
        f_.avanzamento(b.fatti + b.s.scritti, b.totale);
}

// One reading: its record built, the client's rules run on it, and its lines written.
void Run::scriviLettura(Uscita &u, FileInScrittura &s, RecordLettura &l, const PianoRecord::Dati &dati,
                        const Fuzioni::RecordAppalto &perRegole, qint64 quanti)
{
    const FileDaSpedire &file = u.file;
    const Fuzioni::RecordAppalto &a = u.a;
    const QString &chiave = u.chiave;
    fase = "16";
    // A value that does not fit its field would ship as something else: the run stops.
    if (const std::optional<LetturaIlleggibile> e = ControllaLettura(l, u.tutteLeColonne)) {
        main_prg::ScriviLog(LogLetturaIlleggibile(*e, l["id"]));
        throw ArrestoEsportazione(QStringLiteral("ERRORE GRAVE"), TestoLetturaIlleggibile(*e), QStringLiteral("!"));
    }
    u.ultimaSeq = l.Intero("sequenza");
    u.ultimoId = l.Intero("id");
    Fuzioni::SegnLetturaOut = {l["segn1"], l["segn2"], l["segn3"]};
    if (main_prg::Debug)
        main_prg::ScriviLog("salva_extra=" + l["extra"]);
    if (!censimentiFermi_)
        s.nonInviare = controllaCensimento(l) || s.nonInviare;
    fase = "17";
    ReportLettura(griglie(), l, s.report, s.scritti + 1); // the grids see the reading as stored
    OPERAZIONI_PRELIMINARI_SUL_RECORD_LETTURA(l, chiave, p_.azienda);
    fase = "21";
    QString record = u.piano.Costruisci(l, dati);
    s.ultimoRecord = record;
    fase = "40";
    ScrittoreOut &w = *s.w;
    ContestoRegola ctx{record,
                       perRegole,
                       file.appaltoId,
                       QString::number(file.id),
                       file.nome,
                       s.numeroInvio,
                       l,
                       tracciato_,
                       [&w](const QString &riga) { w.Scrivi(riga); },
                       {},
                       false};
    ctx.rigaBlocco = s.scritti + 1;
    ctx.allaConferma = &s.allaConferma;
    ctx.griglie = &griglie();
    if (s.w2)
        ctx.scriviSecondoFile = [&s](const QString &riga) { s.w2->Scrivi(riga); };
    OPERAZIONI_FINALI_RIGA_OUT(ctx);
    OPERAZIONI_FINALI_RIGA_OUT_2(ctx);
    s.avvisi += ctx.avvisi;
    fase = "411";
    ++s.scritti;
    if (const RigaCompagno c = RigaDelCompagno(chiave, record, dati.separatore); c.riga && s.w2)
        s.w2->Scrivi(*c.riga);
    else if (!c.errore.isEmpty())
        throw Guasto{c.errore};
    if (conPrimoPassaggio(chiave, a))
        if (const QString primo = rigaPrimoPassaggio(record, l, tracciato_); !primo.isEmpty())
            w.Scrivi(primo);
    if (s.pultena && a.file_tipo_out != 8) {
        s.tre.Scrivi(record, l[QStringLiteral("lettura")], l[QStringLiteral("flag")], w);
    } else {
        // A rule that writes its lines itself may warn about them too.
        const qsizetype giaContati = ctx.avvisi.size();
        if (!ScrittoDallaRegola(ctx))
            scriviRecord(w, record, l, a, chiave, p_.azienda, s.scritti == quanti, s.lunghezzeErrate);
        s.avvisi += ctx.avvisi.mid(giaContati);
    }
    // A rule's warning not to send holds the whole file back.
    s.nonInviare = s.nonInviare || ctx.nonInviare;
    s.griglia.Record(record, l, dati.separatore);
    if (ConRigheVariazione(chiave))
        for (const QString &r : RigheVariazione(record, l, chiave, file.appaltoId, a.ente_id))
            w.Scrivi(r);
    // The operator chose to stop at a catalogue error: the codes after it would all ship as "0".
    if (MySql::TrascodificaInterrotta)
        throw ArrestoEsportazione(QStringLiteral("SPEDIZIONE LETTURE"),
                                  "Spedizione interrotta dall'utente per un errore dei cataloghi: nessuna lettura del "
                                  "file " +
                                      s.percorso + " è stata segnata come spedita.");
}

// After the last record: the closing line, the checks of what was written, the grid's folder
// output and what the split of the history files reads while the readings are still SEL.
void Run::chiudiUscita(Uscita &u, FileInScrittura &s)
{
    fase = "417";
    if (u.chiave == u"KUVO" && u.file.appalto.toUpper() != u"GAS SWITCH")
        s.w->Scrivi(QStringLiteral("*FINE"));
    if (!s.w->Ok())
        throw Guasto{DescriviErroreFile(s.w->CodiceErrore(), s.out->Dispositivo()->errorString(), s.cartella)};
    if (s.lunghezzeErrate > 0) {
        s.nonInviare = true;
        main_prg::MostraErroreDeiDati("ERRORE LUNGHEZZA RIGA NEL FILE DI USCITA!",
                                      "ATTENZIONE! " + QString::number(s.lunghezzeErrate) +
                                          " righe non corrispondono alla lunghezza del tracciato di uscita per l'ente "
                                          "!\r\nOra la spedizione andrà a termine, ma è STRETTAMENTE necessario NON "
                                          "inviare il file all'ente ed avvisare l'assistenza");
    }
    if (auto *cartellaOut = dynamic_cast<FileUscitaCartella *>(s.out.get()))
        if (QString errore; !s.griglia.SalvaCartella(cartellaOut->PercorsoProvvisorio(), errore))
            throw Guasto{errore};
    // What the client receives is made before its readings' marking is committed, or they stay to be
    // shipped.
    if (!s.out->Completa())
        throw Guasto{s.out->Errore() + ": nessuna lettura del file è stata segnata come spedita, restano da spedire",
                     true};
    s.nonInviare = s.nonInviare || s.griglia.nonInviare;
    s.divisione = DivisionePerCliente(u.chiave, u.a.fornitura_tipo, u.a.fornitura_id, s.nomeOut);
}

// What the split of the history files reads of the customers' latest readings, in the file's
// transaction while they are still taken by the shipment: before any marking.
void Run::leggiUltimeKyv(const Uscita &u, FileInScrittura &s)
{
    if (u.chiave != u"KYV_ACQUA" ||
        DivisionePerCliente(u.chiave, u.a.fornitura_tipo, u.a.fornitura_id, s.nomeOut).servps.isEmpty())
        return;
    bool ok = false;
    s.ultimeKyv = UltimeLettureKyv(p_.lavorazione, ok);
    if (!ok)
        throw guastoSql();
    MySql::Recordset rs;
    apri(rs, "select comune from letture where progressivo=? limit 1", {p_.lavorazione});
    s.comuneKyv = rs.Eof() ? QString() : rs.Txt("comune");
}

// Inside the file's transaction: the carried-over data, the resend control, the SPE marking of
// exactly the readings written and the file's shipment number.
void Run::segnaSpedite(Uscita &u, FileInScrittura &s)
{
    // While a thread writes the records, the file ends at the reading found before them.
    const std::pair<qint64, qint64> fine =
        s.anticipo ? s.anticipo->fine : std::pair<qint64, qint64>{u.ultimaSeq, u.ultimoId};
    s.scritte = CondizioneScritte(p_.lavorazione, u.file.id, fine.first, fine.second);
    leggiUltimeKyv(u, s);
    fase = "8";
    main_prg::ScriviLog("SPE: Salvataggio in trasporto dati");
    u.tempo("chiusura file");
    if (!segnaECopiaPerNumero(u, s, fine))
        copiaESegna(u, s, fine);
    fase = "45";
    esegui("update caricofile set caricofile_numero_invio=? where caricofile_id=? and caricofile_numero_invio<?",
           {s.numeroInvio, u.file.id, s.numeroInvio});
    for (const auto &passo : s.allaConferma)
        if (!passo())
            throw guastoSql();
}

// The carried-over data copied first, by the readings' claims, beside the thread that writes the
// records; the readings marked after it.
void Run::copiaESegna(Uscita &u, FileInScrittura &s, std::pair<qint64, qint64> fine)
{
    if (!SalvaTrasportoDati(s.scritte, p_.lavorazione, u.file.appaltoId, p_.azienda))
        throw ErroreTrasportoDati();
    u.tempo("trasporto dati");
    if (s.anticipo)
        completaAnticipo(u, s, s.anticipo->scrittura->Attendi());
    if (ConControlloRispedizione(u.chiave))
        controlloRispedizione(s.scritte, s.numeroInvio);
    segna(u, s, fine);
    verificaSegnate(u, s, fine);
    u.tempo("SPE");
}

// The readings marked first, beside the thread that writes their records, and the carried-over data
// copied after them by the shipment's number: the copy then reads the shipped rows without looking
// each reading's claim up. Only where the number is a new one of the file's (above the last the file
// holds, read in its transaction) and the copy took no more readings than the marking: a reading
// already shipped under that number would be copied too. False, with the transaction as it was
// before the marking (its savepoint) where it got that far, where the run copies first instead: a
// file with more readings shipped before than now (the copy would read them all), a number in use,
// blocks the thread left to the run's connection (which reads them as they were), a copy of more.
platform::Outcome Run::segnaECopiaPerNumero(Uscita &u, FileInScrittura &s, std::pair<qint64, qint64> fine)
{
    if (u.file.spe > (s.anticipo ? s.anticipo->quanti : s.scritti))
        return false;
    MySql::Recordset ultimo;
    apri(ultimo, "select caricofile_numero_invio from caricofile where caricofile_id=?", {u.file.id});
    if (ultimo.Eof() || ultimo.Field(0).toLongLong() >= s.numeroInvio)
        return false;
    const auto torna = [] { esegui(QStringLiteral("rollback to savepoint zux_marcatura"), {}); };
    esegui(QStringLiteral("savepoint zux_marcatura"), {});
    if (ConControlloRispedizione(u.chiave))
        controlloRispedizione(s.scritte, s.numeroInvio);
    segna(u, s, fine);
    u.tempo("SPE");
    if (s.anticipo) {
        ScritturaAnticipata::Esito e = s.anticipo->scrittura->Attendi();
        if (!e.finita && !e.eccezione) {
            torna();
            completaAnticipo(u, s, std::move(e));
            return false;
        }
        completaAnticipo(u, s, std::move(e));
    }
    verificaSegnate(u, s, fine);
    Condizione spedite{QStringLiteral("progressivo=? and indice_file=? and stato='SPE' and numero_invio=? and "
                                      "(sequenza < ? or (sequenza = ? and id <= ?))"),
                       {p_.lavorazione, u.file.id, s.numeroInvio, fine.first, fine.first, fine.second}};
    qint64 copiate = 0;
    if (!SalvaTrasportoDati(spedite, p_.lavorazione, u.file.appaltoId, p_.azienda, &copiate))
        throw ErroreTrasportoDati();
    if (copiate > s.segnate) {
        main_prg::ScriviLog("SPE: il numero di invio " + QString::number(s.numeroInvio) +
                            " nomina altre letture del file: copia dei dati per le letture prese");
        torna();
        return false;
    }
    u.tempo("trasporto dati");
    return true;
}

// The SPE marking of the readings written up to the file's last one.
void Run::segna(const Uscita &u, FileInScrittura &s, std::pair<qint64, qint64> fine)
{
    fase = "44";
    s.segnate = SegnaLettureSpedite(p_.lavorazione, u.file.id, fine.first, fine.second, s.numeroInvio);
    if (s.segnate < 0)
        throw guastoSql();
}

// The readings marked are those written: as many, none after the file's last one.
void Run::verificaSegnate(const Uscita &u, const FileInScrittura &s, std::pair<qint64, qint64> fine) const
{
    if (s.segnate == s.scritti && std::pair<qint64, qint64>{u.ultimaSeq, u.ultimoId} <= fine)
        return;
    throw Guasto{"Le letture segnate come spedite (" + QString::number(s.segnate) +
                 ") non sono quelle scritte nel file (" + QString::number(s.scritti) +
                 "): un'altra postazione le ha modificate durante la spedizione"};
}

// The files put under their delivered names, and the history files split.
void Run::pubblicaUscita(Uscita &u, FileInScrittura &s)
{
    fase = "43";
    // Added to, the earlier version is part of the new one: no backup of it.
    if (!s.out->Pubblica(s.accoda ? QString() : s.backup))
        throw Guasto{s.out->Errore()};
    s.pubblicato = true;
    if (s.secondo && (!s.w2->Ok() || !s.secondo->Pubblica(PercorsoCompagno(u.chiave, p_.azienda, s.backup))))
        throw Guasto{"Il secondo file di " + s.percorso + " non è stato scritto: " + s.secondo->Errore()};
    if (QString errore;
        s.pultena && !s.tre.Pubblica(s.cartella + "backup/" + p_.adesso.toString("yyyyMMdd_HHmmss_"), errore))
        throw Guasto{errore};
    if (!s.divisione.servps.isEmpty()) {
        QString errore;
        if (!DividiServpsContps(s.cartella, s.nomeOut, s.divisione, p_.adesso, errore))
            throw Guasto{errore};
        s.diviso = true;
        if (u.chiave == u"KYV_ACQUA" &&
            !RiscriviServpsKyv(s.cartella, s.ultimeKyv, s.comuneKyv, p_.adesso, errore, &s.divisione))
            throw Guasto{errore};
    }
    if (u.chiave == u"XEV") {
        if (!DividiFileHst(s.cartella, s.nomeOut))
            throw Guasto{"Il file " + s.percorso + " non è stato diviso in SERVPS.HST e CONTPS.HST"};
        // The parts are what stands of the file now: a later failure withdraws them.
        s.divisione = PartiFileHst();
        s.diviso = true;
    }
    for (CartellaSpedizione *c : {&s.lato, &s.schede})
        if (QString errore; !c->Pubblica(s.accanto, errore))
            throw Guasto{errore};
}

// The side reports of the file, with its readings marked in the transaction: made in the shipment's
// own folder, so that they reach the client's folder with the file or go with a failed shipment. One
// that fails marks the run, and the file is then not published.
void Run::scriviRapporti(FileInScrittura &s)
{
    fase = "42";
    s.report.scritte = s.scritte;
    if (!s.lato.Prepara())
        throw Guasto{"la cartella " + s.lato.Percorso() + " dei report della spedizione non si può creare", true};
    FileReport qui = s.report;
    qui.cartella = s.lato.Percorso();
    qui.percorso = qui.cartella + s.nomeOut;
    ReportFineFile(griglie(), qui);
    s.report.griglia1ConRighe = qui.griglia1ConRighe;
    // What the reports name for the steps after the commit (the notice outcomes' delivery) is where
    // their publication puts it.
    for (QString *p : {&griglie().file_report_esiti_avvisi, &griglie().nomeFileSegnalazioni})
        if (p->startsWith(qui.cartella))
            *p = s.cartella + p->mid(qui.cartella.size());
    s.rapporti = true;
}

// The SPE marking and the publication, inside the file's transaction: the files are put in place
// once. False when a statement met another workstation's: the transaction is then begun again and
// the marking reads anew which readings are still those written.
platform::Outcome Run::segnaEPubblica(Uscita &u, FileInScrittura &s)
{
    try {
        segnaSpedite(u, s);
        confermaPresa(u);
        if (!s.rapporti)
            scriviRapporti(s);
    } catch (...) {
        if (MySql::UltimoConflitto(1))
            return false;
        throw;
    }
    if (s.pubblicato)
        return true;
    // A file made while a statement of the run failed may lack what that statement read: it is
    // not put where the client takes it, and its readings stay to be shipped.
    if (segno_.Fallita())
        throw Guasto{"il file " + s.percorso + " non è stato consegnato perché " + segno_.Guasto() +
                         "; nessuna sua lettura è stata segnata come spedita, restano da spedire",
                     true};
    annota(u, s, SpedizioneInCorso::Fase::Pubblicazione);
    passo("pubblicazione");
    pubblicaUscita(u, s);
    annota(u, s, SpedizioneInCorso::Fase::Pubblicato);
    passo("pubblicato");
    return true;
}

// A workstation that took the file's claim over (this one's lease ran out unrenewed) ships its
// readings itself: this run must not publish. Written in the transaction, the claim makes its commit
// fail should the other take it over meanwhile.
void Run::confermaPresa(const Uscita &u)
{
    switch (tenuta_ ? tenuta_->Conferma() : MySql::PresaCondivisa::Conferma::Persa) {
    case MySql::PresaCondivisa::Conferma::Tenuta:
        return;
    case MySql::PresaCondivisa::Conferma::Persa:
        main_prg::ScriviLog("SPE: la spedizione del file " + u.file.nome + " è passata a un'altra postazione");
        throw ArrestoEsportazione("Spedizione letture",
                                  "La spedizione del file " + u.file.nome +
                                      " è passata a un'altra postazione mentre questa scriveva il file.\r\n"
                                      "Spedizione interrotta: le letture restano a quella spedizione, il file "
                                      "scritto qui NON va inviato all'ente.");
    case MySql::PresaCondivisa::Conferma::Errore:
        break;
    }
    throw guastoSql();
}

// The file is published first, then its readings become SPE in the same transaction that was
// opened before the publication: a failed commit leaves them SEL, a failed update no file. The
// journal finishes or undoes the pair when the program dies in between.
void Run::confermaUscita(Uscita &u, FileInScrittura &s)
{
    // A COMMIT whose answer was lost: the readings the marking took tell whether it was performed.
    if (MySql::InTransazione(
            1, [&] { return segnaEPubblica(u, s); }, [&] { return MarcaturaRegistrata(s.scritte, s.segnate); }))
        return;
    // Not begun, or given up before the files were put in place: nothing of it stands.
    if (!s.pubblicato)
        throw guastoSql();
    // The link broke at the COMMIT and the server, asked again, had not performed it.
    if (MySql::CommitPersoNonEseguito(1))
        throw Guasto{MySql::CommitNonRegistrato("della spedizione del file " + s.percorso) +
                         ": nessuna sua lettura è stata segnata come spedita, restano da spedire",
                     true};
    if (MySql::CommitIncerto(1))
        throw ConfermaIncerta{"Il file " + s.percorso +
                              " è al suo posto, ma non si sa ancora se le sue letture siano state segnate come "
                              "spedite: la spedizione verrà completata al prossimo avvio del programma o alla "
                              "prossima spedizione. Inviare il file all'ente solo dopo."};
    throw Guasto{"le letture del file " + s.percorso +
                 " non risultano spedite: la conferma nel database non è riuscita: " +
                 DescriviErroreDatabase(MySql::UltimoErrore)};
}

// The file is delivered and its readings shipped: the side files, the run's lists and the upload.
void Run::dopoLaConferma(Uscita &u, FileInScrittura &s)
{
    const FileDaSpedire &file = u.file;
    const Fuzioni::RecordAppalto &a = u.a;
    u.tempo("pubblicazione e conferma");
    ultimoReport = s.report;
    main_prg::ScriviLog("SPE: tempi " + esito.tempi.join(", "));
    // PULTENA's main file carries its count in its name by now.
    const QString pubblicato = s.pultena ? s.tre.PercorsoPrincipale() : s.percorso;
    const QString nomePubblicato = s.pultena ? QFileInfo(pubblicato).fileName() : s.nomeOut;
    unica_.Scritta(u.chiave, s.percorso);
    if (!esito.fileScritti.contains(pubblicato))
        esito.fileScritti << pubblicato;
    // A result whose XML could not be written is not what the client expects, nor is one whose
    // side files a failed statement left short.
    if (!s.griglia.ScriviXml(s.percorso, main_prg::DirIN) || segno_.Fallita())
        s.nonInviare = true;
    esito.consegna.nonCollocati += s.griglia.nonCollocati;
    if (s.nonInviare)
        esito.nonInviare << pubblicato;
    AggiornaUltimaUscita(
        ultima,
        {u.chiave, p_.azienda, pubblicato, s.cartella, nomePubblicato, file.appaltoId, file.id, {}, s.nonInviare});
    if (a.pubblica_file_out_su_ftp && !ConsegnaAFineRun(a))
        ConsegnaRisultato(DatiPubblicazione{a, pubblicato, nomePubblicato, QString::number(file.id), s.ultimoRecord,
                                            p_.azienda, main_prg::ftp_user, griglie().file_report_esiti_avvisi,
                                            VoceListaFtp(pubblicato, nomePubblicato), p_.adesso, f_.etichetta},
                          s.nonInviare, f_.pubblica, esito.consegna);
    esito.avvisi += s.avvisi + s.griglia.avvisi;
    ++spediti;
    inCorso_.clear();
    main_prg::ScriviLog("SPE: file " + s.percorso + " scritto con " + QString::number(s.scritti) + " letture, invio " +
                        QString::number(s.numeroInvio));
}

// The run stopped while the file was open: no deliverable stays. Stopped by the data it was
// writing (`conserva`), what was written stays for the operator to see, under a name that cannot be
// taken for the deliverable.
QStringList Run::ritiraUscita(FileInScrittura &s, bool conserva)
{
    const QString prefisso = QStringLiteral("ERRORE_IN_SPEDIZIONE_");
    QStringList ritirati;
    // A file cut in two leaves as its parts: they go back as the file would.
    bool principale = false;
    if (s.diviso)
        principale = RitiraServpsContps(s.cartella, s.divisione, prefisso, ritirati);
    else if (s.out->Ritira(prefisso)) {
        principale = true;
        ritirati << s.percorso;
    }
    if (conserva)
        s.out->Conserva(s.cartella + prefisso + s.nomeOut);
    else
        s.out->Annulla();
    if (s.secondo) {
        if (s.secondo->Ritira(prefisso))
            ritirati << s.compagno;
        s.secondo->Annulla();
    }
    // PULTENA's files, the main one among them once it carries its count.
    ritirati += s.tre.Ritira(prefisso);
    s.tre.Annulla();
    // The side reports and sheets put in place go back as the file does; those still in the
    // shipment's own folders go with them.
    for (const QString &a : std::as_const(s.accanto))
        if (RitiraFile(a, prefisso))
            ritirati << a;
    s.accanto.clear();
    if (const QStringList tolti = s.lato.File() + s.schede.File(); !tolti.isEmpty())
        riportate << "I file preparati con " + s.percorso + " (" + tolti.join(", ") +
                         ") non sono stati consegnati: sono stati tolti con la spedizione";
    s.lato.Annulla();
    s.schede.Annulla();
    // A file left under its delivered name keeps its journal: the next start finishes that shipment.
    // With nothing under that name (a split took it away) the next start would undo it: undone now.
    if (!s.pubblicato || principale || !QFileInfo::exists(s.percorso))
        TogliSpedizioneInCorso(p_.dirOut, presa_);
    return ritirati;
}

QString Run::DopoIlGuasto() const
{
    QString t = "la spedizione delle letture si è fermata alla fase " + fase + "." + SpeditiPrima();
    if (!incerto_.isEmpty())
        return t + "\r\n" + incerto_;
    if (!ritirato_.isEmpty())
        t += "\r\n" + ritirato_ + ".";
    if (!inCorso_.isEmpty())
        t += "\r\nNessuna lettura del file " + inCorso_ + " è stata segnata come spedita: restano da spedire.";
    t += "\r\nRipetere la spedizione quando il server risponderà di nuovo.";
    return riportate.isEmpty() ? t : t + "\r\n" + riportate.join("\r\n");
}

QString Run::SpeditiPrima() const
{
    QStringList validi, trattenuti;
    for (const QString &f : esito.fileScritti)
        (esito.nonInviare.contains(f) ? trattenuti : validi) << f;
    QString t;
    if (!validi.isEmpty())
        t += "\r\nI file spediti prima restano validi e vanno inviati all'ente:\r\n" + validi.join("\r\n");
    if (!trattenuti.isEmpty())
        t += "\r\nI file spediti prima ma da NON inviare all'ente, segnalati durante la spedizione:\r\n" +
             trattenuti.join("\r\n");
    return t;
}

// However the run ends, an outage of the server during it is told once, with what became of the files.
struct FineCorsa {
    main_prg::CorsaUnMessaggio &corsa;
    const Run &run;
    ~FineCorsa()
    {
        if (corsa.ServerPerso())
            corsa.DiciServerNonRisponde("Spedizione letture", run.DopoIlGuasto());
    }
};

} // namespace

QString ConsiglioSoloSpedite(const ParametriRun &p)
{
    if (!p.soloSpedite || Preferenza(p.preferenze, 6))
        return {};
    return QStringLiteral("\r\nPer rispedire le letture già spedite va spuntato \"SPE\" sotto \"Stato\" nelle "
                          "preferenze di spedizione.");
}

QString RiepilogoAvvisi(const QStringList &avvisi, int massimo)
{
    if (avvisi.isEmpty())
        return {};
    QString t = "\r\n\r\nAvvisi sulle singole letture (" + QString::number(avvisi.size()) + ", scritti anche nel log):";
    for (const QString &a : avvisi.mid(0, massimo))
        t += "\r\n- " + a;
    if (avvisi.size() > massimo)
        t += "\r\n... e altri " + QString::number(avvisi.size() - massimo);
    return t;
}

QString NomeSecondoFilePrul(const QString &percorso)
{
    return PercorsoCompagno(QStringLiteral("PRUL"), QStringLiteral("BASE"), percorso);
}

Fuzioni::CartellaContratto CartellaUscita(const QString &dirOut, const QString &enteNome, const QString &fornitura)
{
    return Fuzioni::CartellaAppalto(dirOut, enteNome, fornitura);
}

bool StessoPaeseMelbur(const std::vector<FileDaSpedire> &scelti, const std::vector<const FileDaSpedire *> &presi)
{
    const Fuzioni::RecordAppalto *a = scelti.empty() ? nullptr : Fuzioni::AppaltoDaId(scelti.front().appaltoId);
    if (!a || a->ente_nome.toUpper() != u"MELBUR" || presi.empty())
        return true;
    // The country is the fourth element of the file name; a name without it has none.
    const auto paese = [](const FileDaSpedire &f) { return f.nome.split(u'_').value(3); };
    const QString codice = paese(*presi.front());
    for (const FileDaSpedire *f : presi)
        if (paese(*f) != codice) {
            main_prg::MostraMessaggio(
                "!", "Il file: " + QString::number(f->id) + " non appartiene al paese codice " + codice,
                "Prego selezionare file con lo stesso codice paese (4° elemento del nome file)");
            return false;
        }
    return true;
}

EsitoRun ESPORTA_LETTURE(const std::vector<FileDaSpedire> &scelti, const ParametriRun &p, const Finestra &f)
{
    main_prg::CorsaUnMessaggio corsa;
    const main_prg::RiconteggioAlTermine riconteggio(p.lavorazione); // however the run ends, even killed
    Run run(p, f, corsa);
    const FineCorsa fineCorsa{corsa, run};
    if (scelti.empty()) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare almeno un file da spedire");
        return run.esito;
    }
    std::vector<qint64> idScelti;
    for (const FileDaSpedire &r : scelti)
        idScelti.push_back(r.id);
    const std::optional<qint64> rimaste = LettureRimasteSel(p.lavorazione, idScelti);
    if (!rimaste) {
        main_prg::MostraMessaggio("#", "Spedizione letture",
                                  "Errore nel contare le letture rimaste SEL [ " + MySql::UltimoErrore +
                                      " ]: nessun file viene spedito.");
        return run.esito;
    }
    if (!main_prg::MostraMessaggio("?", "Spedizione letture",
                                   "Hai selezionato " + QString::number(scelti.size()) + " file per la spedizione." +
                                       TestoRimasteSel(*rimaste) + "\r\nIntendi procedere?"))
        return run.esito;
    const QString chiaveInstallazione = (p.azienda + "_" + p.sede).toUpper().replace(' ', '_');
    if (chiaveInstallazione == u"LE_VARNESSIO_EMPOLI") {
        // This installation's client records carry two stray characters; only the work order being
        // shipped is repaired.
        main_prg::ScriviLog("!!! SISTEMO I CAMPI EXTRA");
        // Unrepaired records would reach the client's file with the stray characters.
        if (!MySql::EseguiQuery(1,
                                "update letture set extra=concat(substring(extra, 1, 18), substring(extra, 21)) "
                                "where codice_ente=1 and progressivo=? and substring(extra, 26, 5)='1,000' and "
                                "instr(substring(extra, 43, 3), ' ')>0",
                                {p.lavorazione})) {
            main_prg::MostraMessaggio("#", "Spedizione letture",
                                      "Attenzione! Errore nel sistemare i campi extra della lavorazione [ " +
                                          MySql::UltimoErrore + " ]: nessun file viene spedito.");
            return run.esito;
        }
        main_prg::ScriviLog("Righe modificate: " + QString::number(MySql::RigheModificate));
    }
    // The chosen file lowest in the list, as some clients' reports name it.
    const auto ultimoInLista =
        std::max_element(scelti.begin(), scelti.end(), [](const auto &x, const auto &y) { return x.riga < y.riga; });
    run.fileScelto = ultimoInLista->nome;
    // A shipment that died with the program is finished or undone before anything else is marked.
    QStringList ripristinate;
    RipristinaSpedizioniInterrotte(p.dirOut, &ripristinate);
    DiciSpedizioniRipristinate(ripristinate);
    std::vector<const FileDaSpedire *> presi;
    // Readings left SEL by a run that stopped are taken too, or nothing would ever ship them.
    for (const FileDaSpedire &r : scelti)
        if (r.let != 0 || r.sel != 0 || (r.spe != 0 && Preferenza(p.preferenze, 6)))
            presi.push_back(&r);
    if (!StessoPaeseMelbur(scelti, presi))
        return run.esito;
    main_prg::ScriviLog("SSSSSSSSSSSSSSSSSSSSSSSS SPEDIZIONE SSSSSSSSSSSSSSSSSSSSSS");
    MySql::TrascodificaInterrotta = false;
    // Read once per run (a failure is told once); no rule reads its flags.
    if (!presi.empty() && !p.dirPrg.isEmpty())
        LeggiOpzioniSpedizione(p.dirPrg);
    run.fase = "1";
    try {
        for (const FileDaSpedire *r : presi) {
            run.spedisci(*r);
            run.segnaFlusso();
        }
        if (run.ultimoReport.appalto)
            ReportFineEsportazione(run.griglie(), run.ultimoReport, run.esito.fileScritti);
        // After a failed statement the last file is neither made into what the client takes nor sent.
        if (corsa.Fallita() && !run.ultima.percorso.isEmpty()) {
            run.ultima.nonInviare = true;
            if (!run.esito.nonInviare.contains(run.ultima.percorso))
                run.esito.nonInviare << run.ultima.percorso;
        }
        QString errore;
        if (!corsa.Fallita() && !FineSpedizione(run.ultima, p.adesso, errore))
            throw Guasto{errore};
        ConsegnaFineRun(run.ultima, p.adesso, f.etichetta, f.pubblica, run.esito.consegna);
    } catch (const FineRun &fine) {
        run.esito.stato = fine.stato;
        run.esito.fase = run.fase;
        // Its own message said why it stopped; the files shipped before stand and are said here.
        if (!run.esito.fileScritti.isEmpty() && !corsa.ServerPerso())
            main_prg::MostraMessaggio("!", "Spedizione letture",
                                      run.Fermata("La spedizione si è fermata prima di spedire tutti i file scelti."));
        return run.esito;
    } catch (const ArrestoEsportazione &a) {
        main_prg::MostraMessaggio(a.tipo, a.titolo, run.Fermata(a.testo));
        run.esito.stato = EsitoRun::Stato::Interrotto;
        run.esito.fase = run.fase;
        return run.esito;
    } catch (const ConfermaIncerta &c) {
        main_prg::MostraMessaggio("#", "Spedizione letture", run.Fermata("Attenzione! " + c.testo));
        run.esito.stato = EsitoRun::Stato::Interrotto;
        run.esito.fase = run.fase;
        return run.esito;
    } catch (const Guasto &g) {
        main_prg::MostraMessaggio("#", "SPEDIZIONE LETTURE",
                                  run.Fermata(g.spiegato ? "La spedizione delle letture si è fermata alla fase " +
                                                               run.fase + ": " + g.descrizione + "."
                                                         : "Errore imprevisto durante la spedizione delle "
                                                           "letture alla fase " +
                                                               run.fase + " [ " + g.descrizione + " ]"));
        run.esito.stato = EsitoRun::Stato::Interrotto;
        run.esito.fase = run.fase;
        return run.esito;
    }
    // The progress line keeps the run's last figures: what was written, out of how many.
    // Nothing shipped is no success: each file that went without a message of its own is told here.
    if (presi.empty() || (run.spediti == 0 && run.nonDetto)) {
        main_prg::MostraMessaggio("", "Spedizione Letture",
                                  run.ConRiportate("Spedizione NON AVVENUTA con i parametri indicati la selezione dei "
                                                   "records è nulla, controllare lo stato delle letture e riprovare." +
                                                   ConsiglioSoloSpedite(p)));
        return run.esito;
    }
    if (run.spediti == 0)
        return run.esito;
    run.esito.stato = EsitoRun::Stato::Concluso;
    // A result that was written but did not reach the client is no success.
    const bool consegnati = run.esito.consegna.nonConsegnati.isEmpty();
    // A statement that failed along the way, told by its step or not, is the run's.
    const QString guasto = corsa.Guasto();
    // A file held back by a check of its own (line lengths, a survey value, its XML) is no success.
    const bool trattenuti = !run.esito.nonInviare.isEmpty();
    QString testo = !guasto.isEmpty() ? "Spedizione conclusa con errori: " + guasto + "."
                    : !run.rifiutati.isEmpty()
                        ? "Spedizione conclusa, ma alcuni file NON sono stati spediti:\r\n" + run.rifiutati.join("\r\n")
                    : trattenuti ? QStringLiteral("Spedizione conclusa, ma alcuni file NON vanno inviati all'ente")
                    : consegnati ? QStringLiteral("Spedizione conclusa con successo")
                                 : QStringLiteral("Spedizione conclusa, ma la consegna di alcuni file all'ente NON è "
                                                  "riuscita");
    if (!guasto.isEmpty() && !run.rifiutati.isEmpty())
        testo += "\r\nAlcuni file NON sono stati spediti:\r\n" + run.rifiutati.join("\r\n");
    if (!run.esito.fileScritti.isEmpty())
        testo += "\r\n\r\nFile scritti:\r\n" + run.esito.fileScritti.join("\r\n");
    if (!run.esito.consegna.consegnati.isEmpty())
        testo += "\r\n\r\nConsegnati all'ente:\r\n" + run.esito.consegna.consegnati.join("\r\n");
    if (!run.esito.nonInviare.isEmpty())
        testo += "\r\n\r\nATTENZIONE: non inviare all'ente questi file, segnalati durante la spedizione:\r\n" +
                 run.esito.nonInviare.join("\r\n");
    testo += RiepilogoAvvisi(run.esito.avvisi);
    testo += TestoConsegna(run.esito.consegna);
    testo = run.ConRiportate(testo);
    const bool avvertire = !consegnati || !run.esito.consegna.nonCollocati.isEmpty() || !run.rifiutati.isEmpty() ||
                           !guasto.isEmpty() || trattenuti;
    main_prg::MostraMessaggio(avvertire ? "!" : "", "Spedizione Letture", testo);
    return run.esito;
}

} // namespace esportazione
