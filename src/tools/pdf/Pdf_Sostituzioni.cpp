/*
 * Builds one PDF report for each meter replacement of a work order. A query picks the readings,
 * and for each of them a Verbale gathers the values, checks logo and folders, downloads signature
 * and photos into a temporary folder, lays out the page and passes it to the printer. Errors
 * travel upwards as non-empty texts, and the first one ends the run together with the phase number
 * reached. The command takes the printer from a variable shared by the batches, which must be set
 * beforehand.
 */
#include "tools/pdf/Pdf_Sostituzioni.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/pdf/Pdf_Batch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace pdf_batch {

namespace {

const QString Sezione = QStringLiteral("SOSTITUZIONI");
const QString EnteServizioClienti = QStringLiteral("ATI_BOFU_SONTREVI");

// Positions in `extra` count from 1: a start of 62 and a length of 4 take the indexes 61 to 64. A
// text too short for the field gives a shorter or empty piece, not an error.
QString pezzo(const QString &extra, int da, int lunghezza)
{
    return extra.mid(da - 1, lunghezza);
}

QString impostazione(const QString &chiave, const QString &predefinito = {})
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, Sezione, chiave, predefinito);
}

// The one description that `istruzione` finds, else empty; nothing when the catalogue could not be
// read, which is no "no entry".
std::optional<QString> unica(const QString &istruzione, const QVariantList &valori)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, istruzione, valori, "nel catalogo dei verbali di sostituzione"))
        return std::nullopt;
    return rs.RecordCount() == 1 ? rs.Txt("descrizione") : QString();
}

// The back end's pause between two answers, the windows still repainting.
void pausa(int ms)
{
    // Sleeps in steps of 1 to 50 ms between rounds of event handling: 120 ms become naps of about
    // 50, 50 and 20. The upper bound keeps the windows repainting, the lower one avoids a sleep of
    // zero near the end.
    QDeadlineTimer fine(ms);
    while (!fine.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(std::min<qint64>(50, std::max<qint64>(1, fine.remainingTime())));
    }
}

// One reading's report; `fase` follows the work so that a failure can say where it stopped.
class Verbale {
public:
    // The reading, the settings and the network are held by reference, so the caller's objects
    // must outlive this one; the two folder names are copied.
    Verbale(const Riga &l, const QString &dati, const QString &base, const ImpostazioniSostituzioni &imp,
            const RetePdf &rete)
        : l_(l), dati_(dati), base_(base), imp_(imp), rete_(rete)
    {}
    // Starts at 3 because phase 1 belongs to the caller's query. It is public so that the caller
    // can read it after Crea has failed.
    int fase = 3;

    // Returns an empty text on success and the reason otherwise; `scritto` is set only on success.
    // The checks on files and folders come before the first download, so a missing logo or an
    // unreachable folder costs no request.
    QString Crea(const stampa::ScrittorePdf &scrittore, QString &scritto)
    {
        const std::optional<stampa::DatiSostituzione> dati = DatiSostituzione(l_, imp_);
        if (!dati)
            return "catalogo dei verbali non letto: " + MySql::UltimoErrore;
        stampa::DatiSostituzione v = *dati;
        fase = 5;
        const QString nome = NomePdfSostituzione(l_);
        fase = 6;
        v.logo = QDir(dati_).filePath(LogoSostituzioni);
        if (!QFileInfo(v.logo).isFile())
            return "file mancante: " + v.logo;
        fase = 7;
        // The base folder must already exist. Without this test mkpath would try to create the
        // missing parents as well, and reports could end up in a new local tree instead of the
        // share.
        if (!QFileInfo(base_).isDir())
            return "cartella non raggiungibile: " + base_;
        // The year is the last four characters of the reading date, so "15/03/2024" files the
        // report under 2024 and then under the town.
        const QString cartella =
            Fuzioni::PercorsoSicuro(base_, {l_.value("data_lettura").right(4), l_.value("comune")});
        if (!QDir().mkpath(cartella))
            return "cartella non creata: " + cartella;
        // Deleted with its contents when Crea returns, on every path. The page data hold only
        // paths into it, so the printer has to finish before the return.
        QTemporaryDir temporanea;
        if (!temporanea.isValid())
            return QStringLiteral("cartella temporanea non creata");
        // The signature has no flag and is requested for each report. When the back end has none,
        // its path stays empty and the work goes on.
        QString errore = scarica("F", true, temporanea.filePath("firma.jpg"), v.firma);
        if (!errore.isEmpty())
            return errore;
        // Photos 2, 3, 4 and 1, each only where the reading's flag took it.
        for (const int n : {2, 3, 4, 1}) {
            // Gives phases 8, 9 and 10 to photos 2, 3 and 4, and 11 to photo 1, which comes last.
            fase = n == 1 ? 11 : 6 + n;
            const bool usata = Fuzioni::ValoreNumerico(l_.value("flag_foto_" + QString::number(n))) == 1;
            errore =
                scarica(QString::number(n), usata, temporanea.filePath(QString::number(n) + ".jpg"), v.foto[n - 1]);
            if (!errore.isEmpty())
                return errore;
        }
        fase = 13;
        if (v.foto[3].isEmpty()) {
            v.fotoAssente = QDir(dati_).filePath(FotoUtenteAssente);
            if (!QFileInfo(v.fotoAssente).isFile())
                return "file mancante: " + v.fotoAssente;
        }
        stampa::Documento d;
        stampa::PaginaSostituzione(d, v);
        fase = 14;
        const QString pdf = QDir(cartella).filePath(nome);
        QString motivo;
        // An empty text means success to the caller, so a printer that fails without a reason
        // needs the general message here.
        if (!scrittore || !scrittore(d, pdf, motivo))
            return motivo.isEmpty() ? QStringLiteral("conversione in PDF non riuscita") : motivo;
        scritto = pdf;
        return {};
    }

private:
    // One photo asked of the back end; `file` receives its path when it was saved.
    QString scarica(const QString &codice, bool usata, const QString &percorso, QString &file)
    {
        const FotoRest f = ScaricaFoto(rete_, l_.value("id"), codice, usata, percorso);
        // The pause follows each request, even for an unused photo or after an error. A complete
        // report makes five requests, which at 1500 ms adds 7.5 seconds.
        if (imp_.pausaMs > 0)
            pausa(imp_.pausaMs);
        if (f.salvata)
            file = percorso;
        return f.errore;
    }
    const Riga &l_;
    QString dati_, base_;
    const ImpostazioniSostituzioni &imp_;
    const RetePdf &rete_;
};

esiti::Esito fallita(const QString &codiceUtente, int fase, const QString &descrizione)
{
    return esiti::Esito::Errore("#", "Crea PDF",
                                "Errore nel creare il PDF del codice servizio " + codiceUtente + " alla fase [ " +
                                    QString::number(fase) + " ] [ " + descrizione + " ]");
}

// Wraps a plain outcome in a batch result with no PDFs counted and no files listed.
EsitoSostituzioni conEsito(const esiti::Esito &esito)
{
    EsitoSostituzioni e;
    static_cast<esiti::Esito &>(e) = esito;
    return e;
}

} // namespace

ImpostazioniSostituzioni LeggiImpostazioniSostituzioni()
{
    ImpostazioniSostituzioni imp;
    imp.cartellaRete = impostazione("cartella_rete");
    bool ok = false;
    const int pausa = impostazione("pausa_foto_ms", "1500").trimmed().toInt(&ok);
    // "0" switches the pause off, while text that is no number, or a negative one such as "-5",
    // falls back to 1500.
    imp.pausaMs = ok && pausa >= 0 ? pausa : 1500;
    // Keys run from intestazione_1 to intestazione_9. An unset line is still appended, so the list
    // keeps nine entries and each line its place.
    for (int i = 1; i <= 9; ++i)
        imp.intestazione << impostazione("intestazione_" + QString::number(i));
    imp.cellulare = impostazione("servizio_clienti_cell");
    imp.email = impostazione("servizio_clienti_email");
    return imp;
}

QString CartellaBaseSostituzioni(bool debug, const QString &dirPrg, const QString &cartellaRete)
{
    return debug ? QDir(dirPrg).filePath("PDF") : cartellaRete.trimmed();
}

QString NomePdfSostituzione(const Riga &l)
{
    // Date "15/03/2024", intervention "2024001234" and service code "777" give
    // "2024_2024001234_777" before the step that makes the name safe.
    const QString nome = l.value("data_lettura").right(4) + "_" + Fuzioni::Trim(pezzo(l.value("extra"), 168, 10)) +
                         "_" + l.value("codice_utente");
    return Fuzioni::NomeCartellaSicuro(nome) + ".pdf";
}

std::optional<QString> MarcaSostituito(const QString &codice)
{
    // A blank or non-numeric code returns an empty brand without a query, and the report is still
    // made. Nine digits at most keep the number small.
    static const QRegularExpression cifre(QStringLiteral("^\\s*[0-9]{1,9}\\s*$"));
    if (!cifre.match(codice).hasMatch())
        return QString();
    // Codes are compared as numbers, so "0012" finds "12". The regexp admits only all-digit codes,
    // since the cast alone would also turn "12A" into 12.
    return unica(
        "select descrizione as descrizione from cataloghi where ente_id = ? and codice regexp '^ *[0-9]+ *$' and "
        "cast(trim(codice) as unsigned) = ?",
        {EnteCataloghiSostituzioni, codice.trimmed().toLongLong()});
}

std::optional<QString> DiametroNuovo(const QString &classeNuova)
{
    // Same rule as for the brand, but here the number is the catalogue row's own id.
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,9}$"));
    if (!cifre.match(classeNuova.trimmed()).hasMatch())
        return QString();
    return unica("select descrizione as descrizione from cataloghi where ente_id = ? and id = ?",
                 {EnteCataloghiSostituzioni, classeNuova.trimmed().toLongLong()});
}

std::optional<stampa::DatiSostituzione> DatiSostituzione(const Riga &l, const ImpostazioniSostituzioni &imp)
{
    const std::optional<QString> diametroNuovo = DiametroNuovo(l.value("classe_nuova"));
    const std::optional<QString> marca = MarcaSostituito(pezzo(l.value("extra"), 188, 4));
    // Only a failed read stops the report; an entry that was not found is an empty text and leaves
    // its field blank.
    if (!diametroNuovo || !marca)
        return std::nullopt;
    const QString extra = l.value("extra");
    stampa::DatiSostituzione v;
    v.data = l.value("data_lettura");
    v.ora = l.value("ora_lettura");
    // The ten characters used whole in the file name are split here: "2024001234" is shown as
    // "2024/001234".
    v.intervento = pezzo(extra, 168, 4) + "/" + pezzo(extra, 172, 6);
    v.utente = l.value("utente");
    QStringList indirizzo;
    // Empty parts are left out so that a missing house number leaves no trailing comma.
    for (const char *c : {"indirizzo", "civico"})
        if (!l.value(c).isEmpty())
            indirizzo << l.value(c);
    v.indirizzo = indirizzo.join(", ");
    v.comune = l.value("comune");
    v.codiceServizio = l.value("codice_utente");
    v.codiceAnagrafico = pezzo(extra, 178, 10);
    v.codicePresa = pezzo(extra, 157, 7);
    v.codicePuntoErogazione = pezzo(extra, 164, 4);
    v.matricolaNuova = l.value("matricola_nuova");
    v.letturaNuova = l.value("lettura_nuova");
    v.diametroNuovo = *diametroNuovo;
    v.lettura = l.value("lettura");
    v.matricola = l.value("matricola");
    v.diametro = pezzo(extra, 62, 4);
    v.marca = *marca;
    v.nota = l.value("nota");
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(l.value("appalto_id").trimmed());
    // A contract not in the table leaves this false. The name is compared in upper case, unlike
    // the exact match that chooses the batch.
    v.servizioClienti = appalto && appalto->ente_nome.toUpper() == EnteServizioClienti;
    v.cellulare = imp.cellulare;
    v.email = imp.email;
    v.intestazione = imp.intestazione;
    return v;
}

EsitoSostituzioni CreaPdfSostituzioni(const QString &progressivo, const QString &contrassegno,
                                      const QString &cartellaDati, const QString &cartellaBase,
                                      const ImpostazioniSostituzioni &imp, const stampa::ScrittorePdf &scrittore,
                                      const RetePdf &rete, Fuzioni::Avanzamento *avanzamento)
{
    MySql::Recordset rs;
    // ifnull lets an empty check mark select the readings whose mark is NULL as well as those
    // where it is empty.
    if (!MySql::Esegui(1, rs,
                       "select * from letture where progressivo = ? and stato in ('LET', 'SPE') and "
                       "ifnull(flag_controllata, '') = ? order by id",
                       {progressivo.trimmed().toLongLong(), contrassegno},
                       "nella scelta delle letture dei verbali di sostituzione", MySql::Origine::Tabelle))
        return conEsito(fallita("", 1, MySql::UltimoErrore));
    // No matching reading is reported as an error, so a run that succeeds has written at least one
    // PDF.
    if (rs.Eof())
        return conEsito(esiti::Esito::Errore("#", "Crea PDF", "Non sono stati trovati record"));
    EsitoSostituzioni e;
    const int totale = rs.RecordCount();
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
        const Riga l = RigaLettura(rs);
        Fuzioni::AggiornaAvanzamento(avanzamento, i, totale);
        Verbale v(l, cartellaDati, cartellaBase, imp, rete);
        QString scritto;
        const QString errore = v.Crea(scrittore, scritto);
        if (!errore.isEmpty()) {
            // Only the outcome part is overwritten. If the third reading fails, `pdf` stays 2 and
            // `file` still lists the first two reports.
            static_cast<esiti::Esito &>(e) = fallita(l.value("codice_utente"), v.fase, errore);
            return e;
        }
        e.file << scritto;
        ++e.pdf;
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    return e;
}

void CREA_PDF_SOSTITUZIONI()
{
    const QString contrassegno = main_prg::ScegliDaCombo("CONTRASSEGNI", "CONTRASSEGNI", 0, false);
    const ImpostazioniSostituzioni imp = LeggiImpostazioniSostituzioni();
    const EsitoSostituzioni e =
        CreaPdfSostituzioni(main_prg::LavorazioneCorrente.trimmed(), contrassegno, main_prg::DirPrg,
                            CartellaBaseSostituzioni(main_prg::Debug, main_prg::DirPrg, imp.cartellaRete), imp,
                            ScrittorePdf, ReteHttp(), funzioni_speciali::ConsoleAperta.avanzamento);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", "Crea PDF", "FINITO!");
}

void RegistraSostituzioni()
{
    // CREA_PDF reaches this batch through the same text, so the two names must change together.
    funzioni_speciali::RegistraProcedura("CREA_PDF_SOSTITUZIONI", [](const QVariantList &) {
        CREA_PDF_SOSTITUZIONI();
        return true;
    });
}

} // namespace pdf_batch
