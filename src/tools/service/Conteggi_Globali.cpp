/*
 * Exports the readings of chosen work orders as semicolon-separated lines, in a plain and a
 * complete form. One ordered table of columns gives the header, the reading's part of the select
 * list and the cells of each line, which keeps the three aligned. The console command collects the
 * operator's answers, loads the note catalogue and passes a parameter block to the exporter, which
 * reads page after page by key until one comes back empty. The catalogue is shared state that the
 * exporter does not load itself, so it must be in place before the export starts.
 */
#include "tools/service/Conteggi_Globali.h"

#include "platform/Paths.h"
#include "platform/UiPort.h"
#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/main_prg_Scelte.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace servizio {

namespace {

// How a cell gets its text. Colonna copies a column of the statement as it is; the others work the
// text out in valore(), some of them from columns that the Campo does not name.
enum class Valore { Colonna, Letturista, Esito, Segnalazione, StatoRipasso };

// Esito and Segnalazione leave the column empty, because valore() reads stato, lettura and segn1
// for them; colonneLettura() skips an empty name and selects those three in any case.
struct Campo {
    const char *intestazione;
    Valore valore;
    const char *colonna = ""; // the column of the statement it reads
};

// Columns 2 to 20 of both exports.
const Campo Comuni[] = {
    {"Term", Valore::Colonna, "terminale"},
    {"Letturista", Valore::Letturista, "terminale"},
    {"CODICE_UTENTE", Valore::Colonna, "codice_utente"},
    {"PDE", Valore::Colonna, "pdr"},
    {"COGNOME", Valore::Colonna, "utente"},
    {"INDIRIZZO", Valore::Colonna, "indirizzo"},
    {"NUM_CIVICO", Valore::Colonna, "civico"},
    {"INTERNO", Valore::Colonna, "barrato"},
    {"SCALA", Valore::Colonna, "scala"},
    {"PIANO", Valore::Colonna, "piano"},
    {"CAP", Valore::Colonna, "cap"},
    {"MATRICOLA", Valore::Colonna, "matricola"},
    {"NOTE_UBICAZ", Valore::Colonna, "ubicazione"},
    {"NOTE_RITORNO", Valore::Colonna, "note"},
    {"LETT_PREC", Valore::Colonna, "lettura_precedente_ente"},
    {"LETT_ATTUALE", Valore::Colonna, "lettura"},
    {"DATA_LETT_PREC", Valore::Colonna, "data_lettura_precedente_ente"},
    {"DATA_LETT_ATT", Valore::Colonna, "data_lettura"},
    {"ORA_LETT_ATT", Valore::Colonna, "ora_lettura"},
};

// The columns from ESITO to PAGINA of both exports.
const Campo Finali[] = {
    {"ESITO", Valore::Esito},
    {"SEGNALAZIONE", Valore::Segnalazione},
    {"FLAG", Valore::Colonna, "flag"},
    {"NOTA_LETTURISTA", Valore::Colonna, "nota"},
    {"NUOVA_MATRICOLA", Valore::Colonna, "matricola_nuova"},
    {"NUOVO_CIVICO", Valore::Colonna, "civico_nuovo"},
    {"NUOVE_CIFRE", Valore::Colonna, "cifre_nuove"},
    {"ACCESSIBILITA", Valore::Colonna, "acc"},
    {"NUOVA_ACCESSIBILITA", Valore::Colonna, "acc_nuova"},
    {"LETT_MIN", Valore::Colonna, "letmin"},
    {"LETT_MAX", Valore::Colonna, "letmax"},
    {"LETT_PRESUNTA", Valore::Colonna, "consumo_gg"},
    {"LIBRO", Valore::Colonna, "libro"},
    {"PAGINA", Valore::Colonna, "pagina"},
};

// The plain export takes the passes from the reading's own row.
const Campo PassaggiSemplici[] = {
    {"DATA_PRIMO_PASSAGGIO", Valore::Colonna, "data_primo_passaggio"},
    {"ORA_PRIMO_PASSAGGIO", Valore::Colonna, "ora_primo_passaggio"},
};

// These come from the joined revisit row. The "ripasso_" prefix keeps them out of
// colonneLettura(), and pagina() names them by hand, so a column added here has to be added there
// too.
const Campo PassaggiRipassi[] = {
    {"DATA_PRIMO_PASSAGGIO", Valore::Colonna, "ripasso_1_data"},
    {"ORA_PRIMO_PASSAGGIO", Valore::Colonna, "ripasso_1_ora"},
    {"DATA_SECONDO_PASSAGGIO", Valore::Colonna, "ripasso_2_data"},
    {"ORA_SECONDO_PASSAGGIO", Valore::Colonna, "ripasso_2_ora"},
};

// The order built here is the order in the file. The two forms differ in the first column and in
// the passes: 1 + 19 + 2 + 14 = 36 columns for the plain one, 38 for the complete one.
QList<Campo> campi(bool completo)
{
    QList<Campo> c{completo ? Campo{"stato", Valore::StatoRipasso, "stato"}
                            : Campo{"flag_controllata", Valore::Colonna, "flag_controllata"}};
    for (const Campo &k : Comuni)
        c << k;
    if (completo)
        for (const Campo &k : PassaggiRipassi)
            c << k;
    else
        for (const Campo &k : PassaggiSemplici)
            c << k;
    for (const Campo &k : Finali)
        c << k;
    return c;
}

bool haSegnalazione(const QString &segn1)
{
    // The comparison is on text: "0" means no note, while "00" is not stopped by it.
    // CREA_ESITO_ZUX3() therefore tests "00" on its own.
    return segn1 != "0" && Fuzioni::IsNumeric(segn1);
}

QString valore(const Campo &c, const MySql::Recordset &rs)
{
    switch (c.valore) {
    case Valore::Colonna:
        return rs.Txt(c.colonna);
    case Valore::Letturista:
        return Fuzioni::GetNomeLetturista(rs.Txt(c.colonna));
    case Valore::Esito:
        return CREA_ESITO_ZUX3(rs.Txt("stato"), rs.Txt("lettura"), rs.Txt("segn1"));
    case Valore::Segnalazione:
        return haSegnalazione(rs.Txt("segn1"))
                   ? rs.Txt("segn1") + " - " + Fuzioni::GetDescrizioneSegnalazione(rs.Txt("segn1"))
                   : QString();
    case Valore::StatoRipasso:
        // The left join also returns readings without a revisit; their ripasso_stato is empty and
        // the reading's own state fills the cell.
        return rs.Txt("ripasso_stato").isEmpty() ? rs.Txt("stato") : rs.Txt("ripasso_stato");
    }
    return {};
}

// Built from integers, so the list goes into the statement text without quotes or placeholders. It
// must not be empty, since "in ()" is not valid MySQL; the exporter refuses an empty list
// beforehand.
QString elenco(const QList<qint64> &lavorazioni)
{
    QStringList n;
    for (qint64 l : lavorazioni)
        n << QString::number(l);
    return n.join(',');
}

// The reading's columns the lines read, and its key.
QString colonneLettura(const QList<Campo> &campi)
{
    // The id is the paging key and the other three feed the computed cells, so they are selected
    // whatever the table holds. The contains() test below keeps a column used twice, such as
    // terminale, from being listed twice.
    QStringList c{"l.id", "l.stato", "l.lettura", "l.segn1"};
    for (const Campo &k : campi)
        if (k.colonna[0] && !QLatin1String(k.colonna).startsWith(QLatin1String("ripasso_")) &&
            !c.contains("l." + QString(k.colonna)))
            c << "l." + QString(k.colonna);
    return c.join(", ");
}

// One page after the key of the last row written; the complete export's rows are (reading, revisit).
QString pagina(const ParametriConteggi &p)
{
    // A reading whose stato is NULL is left out as well, because in SQL the comparison with 'NUL'
    // is then not true.
    const QString dove = "l.progressivo in (" + elenco(p.lavorazioni) + ") and l.stato <> 'NUL'";
    const QString colonne = colonneLettura(campi(p.completo));
    if (!p.completo)
        return "select " + colonne + " from letture l where " + dove + " and l.id > ? order by l.id limit " +
               QString::number(p.pagina);
    // A reading with several revisits gives several rows with the same l.id, so the id alone
    // cannot mark where a page ended. After row (500, 7) the next page starts at (500, 8) or
    // later, or at a higher id; with the id alone, the remaining revisits of 500 would be lost. A
    // reading without a revisit counts as revisit 0, in the condition and in the order alike, and
    // the two must stay the same.
    return "select " + colonne +
           ", r.ripasso_id, r.ripasso_stato, r.ripasso_1_data, r.ripasso_1_ora, r.ripasso_2_data, "
           "r.ripasso_2_ora from letture l left join ripassi r on r.ripasso_lavorazione_id = l.lavorazione_id and "
           "r.ripasso_sequenza = l.sequenza where " +
           dove +
           " and (l.id > ? or (l.id = ? and ifnull(r.ripasso_id, 0) > ?)) order by l.id, "
           "ifnull(r.ripasso_id, 0) limit " +
           QString::number(p.pagina);
}

} // namespace

QString ValoreSenzaSeparatori(QString v)
{
    // Each character is replaced one for one, so a CR LF pair leaves two blanks.
    v.replace(';', ' ').replace('\r', ' ').replace('\n', ' ');
    return v;
}

QString CREA_ESITO_ZUX3(const QString &stato, const QString &lettura, const QString &segn1)
{
    // The bars make the match cover a whole code: "LE" is not found, "LET" is.
    if (!QStringLiteral("|LET|SEL|SPE|").contains("|" + stato + "|") || stato.isEmpty())
        return "N - NON TRATTATA";
    // A numeric reading decides before the note does. With state LET, reading "123" and note "0"
    // give L, and the same reading with note "12" gives S; an empty reading with note "12" gives
    // R, and with "00" or "0" it gives C.
    if (Fuzioni::IsNumeric(lettura))
        return haSegnalazione(segn1) ? "S - LETTURA CON SEGNALAZIONE" : "L - LETTURA SENZA SEGNALAZIONE";
    if (haSegnalazione(segn1) && segn1 != "00")
        return "R - RILEVAMENTO IMPOSSIBILE";
    return "C - CARTOLINA";
}

std::optional<QList<qint64>> LavorazioniDaRisposta(const QString &risposta)
{
    QList<qint64> n;
    for (const QString &pezzo : risposta.split(',')) {
        // One bad piece rejects the whole answer. "741, 742" gives two numbers, while "741,,742"
        // gives nothing because the empty piece does not convert; zero is accepted, a negative
        // number is not.
        bool ok = false;
        const qint64 v = pezzo.trimmed().toLongLong(&ok);
        if (!ok || v < 0)
            return std::nullopt;
        n << v;
    }
    return n.isEmpty() ? std::nullopt : std::optional(n);
}

QString IntestazioneConteggi(bool completo)
{
    QString t;
    const QList<Campo> c = campi(completo);
    for (int i = 0; i < c.size(); ++i) {
        const QString nome = c[i].intestazione;
        t += nome;
        // A name with PASSAGGIO is followed by a semicolon and a blank, so the next header cell
        // begins with a blank; the data lines use the bare semicolon. The last name gets no
        // separator.
        if (i + 1 < c.size())
            t += nome.contains("PASSAGGIO") ? "; " : ";";
    }
    return t;
}

bool EsportaConteggiGlobali(const ParametriConteggi &p, QString &errore, qint64 *righe)
{
    // Made whole beside its place and put there at the end: a failed export leaves no cut file. A
    // file already there is not replaced.
    QSaveFile f(p.percorso);
    if (p.lavorazioni.isEmpty() || QFileInfo::exists(p.percorso) || !f.open(QIODevice::WriteOnly)) {
        // The causes are tested in the same order as in the condition above, so the text names the
        // one that stopped the export.
        errore = p.lavorazioni.isEmpty()         ? QStringLiteral("nessuna lavorazione")
                 : QFileInfo::exists(p.percorso) ? QStringLiteral("il file esiste già")
                                                 : f.errorString();
        return false;
    }
    f.write(importazione::AdAnsi(IntestazioneConteggi(p.completo)) + "\r\n");
    const QList<Campo> c = campi(p.completo);
    Fuzioni::AvanzamentoCadenzato avanzamento(p.avanzamento);
    // Both keys start at zero, below the first row, so the same statement serves the first page
    // and the later ones.
    qint64 scritte = 0, ultimo = 0, ultimoRipasso = 0;
    for (;;) {
        if (p.stato)
            p.stato("Lettura nuovo blocco...");
        MySql::Recordset rs;
        // The values must match the placeholders of pagina() in number and order: one for the
        // plain statement, three for the complete one.
        const QVariantList chiavi = p.completo ? QVariantList{ultimo, ultimo, ultimoRipasso} : QVariantList{ultimo};
        if (!MySql::Esegui(1, rs, pagina(p), chiavi, "QUERY_VOBY_CONTEGGI_GLOBALI")) {
            errore = MySql::UltimoErrore;
            return false;
        }
        // Only an empty page ends the loop. With pages of 20000, 45000 rows take four statements:
        // 20000, 20000, 5000 and none. The page size must therefore be above zero, as "limit 0"
        // would look like the end.
        if (rs.Eof())
            break;
        // The full number of rows is not known beforehand, so the total grows with each page: the
        // second page starts at 20000 of 40000.
        const qint64 totale = scritte + rs.RecordCount();
        for (; !rs.Eof(); rs.MoveNext()) {
            avanzamento.Aggiorna(int(scritte), int(totale));
            QStringList v;
            for (const Campo &k : c)
                v << ValoreSenzaSeparatori(valore(k, rs));
            if (f.write(importazione::AdAnsi(v.join(';')) + "\r\n") < 0) {
                errore = f.errorString();
                return false;
            }
            ++scritte;
            // The keys follow the row just written and become the start of the next page. The
            // plain statement does not select ripasso_id, and its key list does not use that
            // value.
            ultimo = rs.TxtNum("id").toLongLong();
            ultimoRipasso = rs.TxtNum("ripasso_id").toLongLong();
        }
    }
    // The file gets its name only here; each earlier return leaves the QSaveFile uncommitted.
    if (!platform::paths::commitSaveFile(f, "EsportaConteggiGlobali", &errore))
        return false;
    Fuzioni::AggiornaAvanzamento(p.avanzamento, 0, 1);
    // The count is handed out only on success; after a failure the caller's variable keeps its
    // value.
    if (righe)
        *righe = scritte;
    return true;
}

namespace {

// The result is constantly false, so a caller can warn and leave in one statement.
bool interrotto(const QString &testo)
{
    main_prg::MostraMessaggio("!", "Processo interrotto", testo);
    return false;
}

// The client of the plain export: the id after " - " in the picker's entry.
std::optional<qint16> enteScelto()
{
    const QString voce = main_prg::ScegliDaCombo("ENTI", "", 0, false).trimmed();
    bool ok = false;
    // An entry such as "NAME - 12" gives 12. The conversion to 16 bits refuses a number above
    // 32767, and the result is then nothing, as for an empty entry.
    const qint16 id = voce.section(" - ", 1, 1).trimmed().toShort(&ok);
    if (voce.isEmpty() || !ok)
        return std::nullopt;
    return id;
}

} // namespace

bool QUERY_VOBY_CONTEGGI_GLOBALI(bool completo, Fuzioni::Avanzamento *avanzamento,
                                 const std::function<void(const QString &)> &stato)
{
    const ui::Answer r = ui::input("Lavorazione", "Specifica la lavorazione");
    const QString risposta = r.accepted ? r.text.trimmed() : QString();
    if (risposta.isEmpty())
        return interrotto("Non hai specificato la lavorazione");
    const auto lavorazioni = LavorazioniDaRisposta(risposta);
    if (!lavorazioni)
        return interrotto("Lavorazione non valida: scrivi i numeri delle lavorazioni separati da virgole");
    // The complete export always describes the notes with the catalogue of client 5.
    std::optional<qint16> ente = qint16(5);
    // The assignment inside the condition replaces the default 5 with the chosen client; for the
    // complete export the test stops at its first half and no question is asked.
    if (!completo && !(ente = enteScelto()))
        return interrotto("Non hai specificato l'ente");
    const QString cartella = main_prg::DirOUT.isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    const QString nome = completo ? "Conteggi_Globali_completo.csv" : "Conteggi_Globali.csv";
    const ui::Answer f = ui::saveFile("Salvataggio Query", QDir(cartella).filePath(nome), "*.csv");
    // A cancelled dialog writes nothing.
    if (!f.accepted || f.text.trimmed().isEmpty())
        return false;
    // Tested here to give this case its own message before the catalogue is loaded; the exporter
    // tests it again when it starts.
    if (QFileInfo::exists(f.text)) {
        main_prg::MostraMessaggio("!", "File Esistente",
                                  "Esiste già il file " + f.text + ". Prego eliminalo o specifica un altro nome");
        return false;
    }
    // Without the catalogue the notes would go out without their descriptions.
    if (!PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(*ente, "1")) {
        main_prg::MostraMessaggio(
            "#", "ERRORE", "Errore esecuzione query [ segnalazioni dell'ente non lette: " + MySql::UltimoErrore + " ]");
        return false;
    }
    ParametriConteggi p;
    p.completo = completo;
    p.lavorazioni = *lavorazioni;
    p.percorso = f.text;
    p.avanzamento = avanzamento;
    p.stato = stato;
    QString errore;
    if (!EsportaConteggiGlobali(p, errore)) {
        main_prg::MostraMessaggio("#", "ERRORE", "Errore esecuzione query [ " + errore + " ]");
        return false;
    }
    main_prg::MostraMessaggio("", "Query Conclusa", "Fatto");
    return true;
}

} // namespace servizio
