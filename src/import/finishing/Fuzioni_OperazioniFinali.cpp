/*
 * Runs the closing statements of an import on its staged rows: notice columns, reading band,
 * forced supply kind, client block, house-number splitter and periodicity, in that order. The
 * steps share one PassoFinale, which carries the row filters, the queue of assignments waiting to
 * be joined, the failure count and the phase for the log. Direct statements and steps in code
 * flush the queue first, so writes reach the server in the order they were issued. Client blocks
 * come from two registries, which must be filled before the step looks a client up. A failed
 * statement is counted and the work goes on, while a Guasto ends the step; both give false.
 */
#include "import/finishing/Fuzioni_OperazioniFinali.h"

#include "import/separators/Separatori_Civici.h"

#include "shared/database/MySql_Codifiche.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <map>
#include <utility>

namespace Fuzioni {

namespace {

// Both registries use this type, but only the blocks that run before the copy have conImposta
// read; those after the copy always run as a step in code.
struct VoceBlocco {
    QStringList chiavi;
    BloccoCliente blocco;
    bool conImposta;
};

std::multimap<int, VoceBlocco> &blocchi()
{
    // A local static is built at the first call, so a registration made during static
    // initialization works whichever source file is initialized first.
    static std::multimap<int, VoceBlocco> b;
    return b;
}

const VoceBlocco *bloccoPer(const QString &chiave)
{
    // A multimap walks its groups in ascending order and keeps equal groups in insertion order,
    // which gives the documented precedence. The key comparison is exact, so callers pass the name
    // already upper-cased.
    for (const auto &[gruppo, voce] : blocchi())
        if (voce.chiavi.contains(chiave))
            return &voce;
    return nullptr;
}

QList<VoceBlocco> &blocchiDopoLaCopia()
{
    static QList<VoceBlocco> b;
    return b;
}

// "x holds a digit".
QString cifra(const QString &x)
{
    // One digit anywhere is enough, so 'A12' passes. On NULL the test yields NULL, which if()
    // takes as false, so the fallback value is used.
    return "(" + x + " REGEXP '[0-9]')";
}

const QString prec = "lettura_precedente_ente";

// The contract's reading band: the phase and the assignments of each statement.
struct Fascia {
    // The phase only labels the log line of a failure; the order of the list decides the order of
    // execution.
    int fase;
    bool soloFile; // file filter only
    QStringList istruzioni;
};

// Turns the contract's band setting into SET clauses; the caller adds the table and the filter. A
// setting without a case gives an empty list and leaves letmin and letmax as the import staged
// them.
QList<Fascia> fascia(int valore, const QString &chiave, const QString &soglia)
{
    const QString d = cifra(prec);
    // SQL positions count from 1: ex(48, 3) is characters 48 to 50 of extra.
    const auto ex = [](int p, int n) {
        return "substring(extra," + QString::number(p) + "," + QString::number(n) + ")";
    };
    const QString minimoPrec = "letmin=if(" + d + "," + prec + ",0)";
    switch (valore) {
    case 1:
        // This client's limits arrive ready and only lose their separators, '1.234' becoming
        // '1234'; the threshold plays no part.
        if (chiave == "POLVEK")
            return {{1,
                     false,
                     {prec + "=replace(replace(" + prec +
                      ",',',''),'.',''), letmax=replace(replace(letmax,',',''),'.',''), "
                      "letmin=replace(replace(letmin,',',''),'.','')"}}};
        // With a previous reading of 1000 and a threshold of 300 the band is 1000 to 1300; without
        // a digit in the reading it is 0 to 99999999.
        return {{2, false, {minimoPrec + ", letmax=if(" + d + "," + prec + "+" + soglia + ",99999999)"}}};
    case 2:
        // The record carries the two multipliers of the yearly consumption. Reading 1000,
        // consumption 200 and multipliers 0.5 and 1.5 give 1100 to 1300.
        return {{3,
                 false,
                 {"letmin=if(" + d + "," + prec + "+consumo_annuo*" + ex(48, 3) + ",0), letmax=if(" + d + "," + prec +
                  "+consumo_annuo*" + ex(51, 3) + ",99999999)"}}};
    case 3: {
        // The order matters: phase 6 corrects the letmin that phase 5 computed. With consumo_gg
        // 600 and a previous reading of 500, phase 5 gives 500, phase 6 keeps it and phase 8 gives
        // a letmax of 720. With a previous reading of 700, consumo_gg is below it, so the limits
        // become 714 and 840. The last entry is a marker, not a SET clause, and the caller
        // replaces it with a join.
        const QString g = cifra("consumo_gg");
        return {{4, true, {"consumo_gg=cast(consumo_gg as decimal(8,2))"}},
                {5, true, {"letmin=if(" + g + ",consumo_gg/1.2,0)"}},
                {6,
                 true,
                 {"letmin=if(" + g + " and " + d + " and consumo_gg<" + prec + ",round(" + prec + "*1.02),if(letmin<" +
                  prec + "," + prec + "*1.02,letmin))"}},
                {7, true, {"letmax=99999999"}},
                {8,
                 true,
                 {"letmax=if(" + g + " and " + d + " and consumo_gg>" + prec + ",consumo_gg*1.2," + prec + "*1.2)"}},
                {9, true, {"#locazione"}}};
    }
    case 4:
        return {{1, false, {minimoPrec + ", letmax=99999999"}}};
    // The staged letmin and letmax are offsets here and become absolute: 10 and 50 on a reading of
    // 1000 give 1010 and 1050. The clause must therefore be applied once per row.
    case 5:
        return {{1,
                 true,
                 {"letmax=if(" + cifra("letmax") + " and " + d + "," + prec + "+letmax,99999999), letmin=if(" +
                  cifra("letmin") + " and " + d + "," + prec + "+letmin," + prec + ")"}}};
    case 6:
        return {{1,
                 false,
                 {minimoPrec + ", letmax=if(" + d + " and " + ex(2, 2) + "='11'," + prec + "+500," + prec + "+750)"}}};
    // In the record the maximum's offset (characters 58 to 65) stands before the minimum's (66 to
    // 73).
    case 7:
        return {{1,
                 false,
                 {"letmin=if(" + d + "," + prec + "+" + ex(66, 8) + ",0), letmax=if(" + d + "," + prec + "+" +
                  ex(58, 8) + ",99999999)"}}};
    // The band starts one yearly consumption above the reading and ends two above it: 1000 with
    // 200 gives 1200 to 1400.
    case 8:
        return {{10,
                 false,
                 {"letmin=if(" + d + "," + prec + "+consumo_annuo,0), letmax=if(" + d + "," + prec +
                  "+consumo_annuo+consumo_annuo,99999999), comune=localita"}}};
    case 9:
        return {{1, false, {"letmin=0, letmax=99999999"}}};
    case 10:
        return {{10, false, {minimoPrec + ", letmax=if(" + d + "," + prec + "+consumo_annuo,99999999)"}}};
    case 11:
        return {{10,
                 false,
                 {"letmin=if(" + d + "," + prec + "+letmin,0), letmax=if(" + d + "," + prec + "+letmax,99999999)"}}};
    // Differs from the case above only when the reading has no digit: letmin then takes the
    // reading itself instead of 0.
    case 12:
        return {{10,
                 false,
                 {"letmin=if(" + d + "," + prec + "+letmin," + prec + "), letmax=if(" + d + "," + prec +
                  "+letmax,99999999)"}}};
    // The separators must go first, because the later clauses add to the reading. The third clause
    // falls back to letmax so as to keep what the second wrote: '1.200' with an extra starting
    // with 2 becomes 1200, then letmax 99999999, then 3700.
    case 13:
        return {{10,
                 false,
                 {prec + "=replace(replace(" + prec + ",'.',''),',','')",
                  minimoPrec + ", letmax=if(" + d + " and left(extra,1)='1'," + prec + "+250,99999999)",
                  "letmax=if(" + d + " and left(extra,1)='2'," + prec + "+2500,letmax)"}}};
    case 14:
        return {{10,
                 false,
                 {minimoPrec + ", letmax=if(" + d + " and " + ex(61, 15) + "='DOM'," + prec + "+250,99999999)",
                  "letmax=if(" + d + " and " + ex(61, 15) + "='AU'," + prec + "+500,letmax)"}}};
    case 15:
        return {{10, false, {"letmin=" + prec + ", letmax='9999999999'"}}};
    case 16:
    case 17: {
        // Each multiplier is three characters long and the maximum's follows the minimum's
        // directly: 127 to 129 and 130 to 132, or 131 to 133 and 134 to 136.
        const int pMin = valore == 16 ? 127 : 131;
        const int pMax = valore == 16 ? 130 : 134;
        // Setting 17 widens only the maximum by 25. Reading 1000, consumption 200 and multipliers
        // 0.5 and 1.5 give 1100 to 1325, against 1300 for setting 16. The text is spliced in front
        // of a sum, so it needs no brackets.
        const QString base = valore == 16 ? prec : "25+" + prec;
        const QString c = cifra("consumo_annuo");
        return {{10,
                 false,
                 {"letmin=if(" + c + " and " + cifra(ex(pMin, 3)) + " and " + d + ",truncate(" + prec +
                  "+consumo_annuo*" + ex(pMin, 3) + ",0),0), letmax=if(" + c + " and " + cifra(ex(pMax, 3)) + " and " +
                  d + ",truncate(" + base + "+consumo_annuo*" + ex(pMax, 3) + ",0),9999999999)"}}};
    }
    case 18:
        return {{10, false, {minimoPrec + ", letmax=if(" + d + "," + prec + "*2,9999999999)"}}};
    // The maximum adds 80 hundredths of the seven characters from 375, provided character 374 is a
    // plus: 1000 with 0000250 gives 1200. With another sign the maximum stays open.
    case 19:
        return {{1,
                 false,
                 {minimoPrec + ", letmax=if(" + d + " and " + ex(374, 1) + "='+',floor(" + prec + "+80*" + ex(375, 7) +
                  "/100),99999999)"}}};
    default:
        return {};
    }
}

// The common end: the client's house-number splitter.
void separatoreCivici(PassoFinale &p, const QString &chiave, const Fuzioni::RecordAppalto &a)
{
    const QString azienda = Fuzioni::Trim(main_prg::Azienda);
    const QString id = QString::number(p.lavorazione_id);
    // The splitter gets the table and the id but not the queue, so what waits must be sent before
    // it runs. The text stored as current statement is what a counted failure will show.
    const auto separa = [&](const QString &variante) {
        p.Invia();
        p.istruzioneCorrente = "separatore dei civici " + variante;
        p.Conta(Funzioni_Enti::EstraiCiviciVariante(variante, p.barra, id, p.tabella));
    };
    const bool dividi = a.dividi_indcivbar;
    // Both the client and the company must match; under another company this key falls through to
    // the general rule at the end. Variant L, when the flag asks for it, runs before M.
    if (chiave == "BRUK" && azienda == "BRUK") {
        p.Esegui("update " + p.tabella + " set fornitura='T' where " + p.FiltroLavorazione());
        if (dividi)
            separa("L");
        separa("M");
        return;
    }
    // Keys that take a variant only with the contract's flag, and keys that take it always.
    static const QHash<QString, QString> conFlag{
        {"TRIZEL_GOSTAVEMI", "E"}, {"AZIENDA_A", "C"}, {"LIMBRASOTO", "B"}, {"ZOLP", "A"}};
    static const QHash<QString, QString> sempre{{"TESK", "G"},  {"MURV", "I"},     {"ALTRI_COMUNI", "H"},
                                                {"GALZO", "F"}, {"MURTEVLO", "F"}, {"IVU", "F"}};
    // A key of this table without the flag ends here and does not fall back to variant D.
    if (conFlag.contains(chiave)) {
        if (dividi)
            separa(conFlag.value(chiave));
        return;
    }
    if (sempre.contains(chiave)) {
        separa(sempre.value(chiave));
        return;
    }
    if (chiave == "PRUL" && azienda == "BASE")
        return;
    // Addresses are cut at the first separator instead of being split: 'X 3, B' becomes 'X 3', and
    // a text without the separator stays whole. Contract 69 is cut at the comma and then at the
    // hyphen; ids outside 66 to 69 are left alone.
    if (chiave == "TUMBRA" && azienda == "BASE") {
        const auto taglia = [&](const QString &sep) {
            p.Esegui("update " + p.tabella + " set indirizzo=if(locate('" + sep +
                     "',indirizzo)>0, left(indirizzo, locate('" + sep + "',indirizzo)-1), indirizzo) where " +
                     p.FiltroLavorazione());
        };
        if (a.appalto_id >= 66 && a.appalto_id <= 69)
            taglia(",");
        if (a.appalto_id == 69)
            taglia("-");
        return;
    }
    if (dividi)
        separa("D");
}

void finePasso(PassoFinale &p, const QString &chiave, const Fuzioni::RecordAppalto &a)
{
    p.fase = 18;
    separatoreCivici(p, chiave, a);
    // '12|M,13|T' gives one update per file. '12|M,13|M' becomes a single joinable assignment, but
    // only if filtro_file is exactly 'indice_file in (12,13)': the comparison is textual, so
    // another order or spacing falls back to separate updates.
    const QStringList voci = p.periodicita_file.split(',', Qt::SkipEmptyParts);
    QStringList istruzioni, file, tipi;
    for (const QString &voce : voci) {
        // The statements are only collected in this loop, so a malformed entry stops the step
        // before any periodicity is written; the splitter has already run by then.
        if (!voce.contains('|'))
            throw interruzioni::Guasto{"voce di periodicità senza separatore: " + voce};
        file << Fuzioni::NUM_DB(PrimaDi(voce, "|"));
        const QString tipo = TraApici(DopoDi(voce, "|"));
        // The null-safe comparison lets rows with a NULL periodicity through; with a plain equals
        // the negated test would be NULL and skip them.
        istruzioni << "update " + p.tabella + " set periodicita=" + tipo +
                          " where lavorazione_id=" + QString::number(p.lavorazione_id) +
                          " and indice_file=" + file.last() + " and not (periodicita <=> " + tipo + ")";
        if (!tipi.contains(tipo))
            tipi << tipo;
    }
    // Without a list per file, the step's supply kind goes on all its rows.
    if (voci.isEmpty()) {
        istruzioni << "update " + p.tabella + " set periodicita=" + TraApici(p.tipo_fornitura) + " where " +
                          p.FiltroLavorazione() + " and not (periodicita <=> " + TraApici(p.tipo_fornitura) + ")";
        tipi << TraApici(p.tipo_fornitura);
    }
    // One kind for every file of the step: one assignment on all its rows.
    if (tipi.size() == 1 && (voci.isEmpty() || p.filtro_file == "indice_file in (" + file.join(',') + ")"))
        p.Imposta(istruzioni, "periodicita=" + tipi[0], "periodicita <=> " + tipi[0]);
    else
        for (const QString &i : std::as_const(istruzioni))
            p.Esegui(i);
    if (Fuzioni::Trim(main_prg::Azienda) == "GPS")
        for (const char *c : {"comune", "provincia", "cap"})
            p.Esegui("update " + p.tabella + " set " + c + "='' where " + c + " is null and " + p.FiltroLavorazione());
}

// What the error line says of the statements that failed on the way.
QString istruzioniFallite(const PassoFinale &p)
{
    return QString::number(p.fallite) + " istruzioni non eseguite, la prima: " + p.primaFallita;
}

} // namespace

// Invia puts a table alias straight in front of filtro_file, so that text must begin with the
// column name.
QString PassoFinale::FiltroLavorazione() const
{
    return "lavorazione_id=" + QString::number(lavorazione_id) + " and " + filtro_file;
}

QString PassoFinale::FiltroProgressivo() const
{
    return "progressivo=" + Fuzioni::NUM_DB(progressivo) + " and " + filtro_file;
}

bool PassoFinale::Esegui(const QString &sql)
{
    // The queue goes before the new statement is stored, because Invia overwrites
    // istruzioneCorrente and Conta would otherwise record the wrong text.
    Invia();
    istruzioneCorrente = sql;
    return Conta(MySql::EseguiQuery(1, sql));
}

bool PassoFinale::Conta(bool riuscita)
{
    // The counter grows on failures only, and just the first one saves its text, so
    // istruzioneCorrente must already name the statement being counted.
    if (!riuscita && fallite++ == 0)
        primaFallita = istruzioneCorrente + " [ " + MySql::UltimoErrore + " ]";
    return riuscita;
}

void PassoFinale::Imposta(const QStringList &istruzioni, const QString &assegna, const QString &giaFatto)
{
    // A column of the filter changed would change the rows the next statement finds.
    static const QRegularExpression colonnaFiltro(R"(\b(lavorazione_id|progressivo|indice_file)\s*=)");
    // The new entry joins the queue before the test, so an assignment to a filter column still
    // travels with the earlier ones, as the last of the joint statement, and nothing is queued
    // behind it.
    inAttesa << InAttesa{istruzioni, assegna, giaFatto};
    if (inCodice > 0 || !UnisciIstruzioni || colonnaFiltro.match(assegna).hasMatch())
        Invia();
}

void PassoFinale::Invia()
{
    // The queue is emptied before anything runs, so no entry can be sent twice.
    const QList<InAttesa> l = std::exchange(inAttesa, {});
    const auto unaAllaVolta = [this](const QList<InAttesa> &v) {
        for (const InAttesa &a : v)
            for (const QString &i : a.istruzioni) {
                istruzioneCorrente = i;
                Conta(MySql::EseguiQuery(1, i));
            }
    };
    // A lone entry goes as its own statement, with the filter it was written with.
    if (l.size() < 2) {
        unaAllaVolta(l);
        return;
    }
    QStringList assegna, giaFatto;
    for (const InAttesa &a : l) {
        assegna << a.assegna;
        giaFatto << a.giaFatto;
    }
    // Rows that hold every value already are left alone only when each statement says which they are.
    QString sql = "update " + tabella + " t set " + assegna.join(", ") +
                  " where t.lavorazione_id=" + QString::number(lavorazione_id) + " and t." + filtro_file;
    // One entry without a test drops the condition for the whole statement. If the notice columns
    // were joined with a letmin clause and only the first had a test, rows with clean notice
    // columns would miss their letmin.
    if (!giaFatto.contains(QString()))
        sql += " and not (" + giaFatto.join(" and ") + ")";
    istruzioneCorrente = sql;
    // Refused before touching a row (a column this database lacks): each statement alone, as before.
    bool unita = false;
    {
        // The expected-error scope covers the joint attempt only. Its refusal is not counted;
        // failures count when the statements run singly below.
        const MySql::ErroreAtteso atteso(1);
        unita = MySql::EseguiQuery(1, sql);
    }
    // Running them again relies on the refused attempt having changed no row: an additive clause
    // such as letmax=reading+letmax applied twice would add the reading twice.
    if (!unita)
        unaAllaVolta(l);
}

void PassoInCodice(PassoFinale &p, const BloccoCliente &codice)
{
    p.Invia();
    // The destructor lowers the counter even when the block throws, and a counter rather than a
    // flag lets one step in code run inside another.
    struct Dentro {
        PassoFinale &p;
        explicit Dentro(PassoFinale &x) : p(x) { ++p.inCodice; }
        ~Dentro() { --p.inCodice; }
    } dentro(p);
    codice(p);
}

void RegistraBloccoCliente(int gruppo, const QStringList &chiavi, BloccoCliente blocco, bool conImposta)
{
    blocchi().emplace(gruppo, VoceBlocco{chiavi, std::move(blocco), conImposta});
}

void RegistraBloccoDopoLaCopia(const QStringList &chiavi, BloccoCliente blocco)
{
    blocchiDopoLaCopia() << VoceBlocco{chiavi, std::move(blocco), false};
}

platform::Outcome OPERAZIONI_FINALI_DOPO_LA_COPIA(const QString &filtro_file, qint16 indice_appalto,
                                                  qint32 lavorazione_id, const QString &progressivo)
{
    // The check comes before the cast to size_t, which would turn a negative index into a huge
    // one.
    if (indice_appalto < 0 || indice_appalto > 200)
        return false;
    const QString chiave = Fuzioni::TabellaAppalti[size_t(indice_appalto)].ente_nome.toUpper();
    for (const VoceBlocco &b : blocchiDopoLaCopia()) {
        if (!b.chiavi.contains(chiave))
            continue;
        // Supply kind, progress bar and window texts keep their defaults here, so a block run
        // after the copy cannot count on them.
        PassoFinale p;
        p.filtro_file = filtro_file;
        p.indice_appalto = indice_appalto;
        p.lavorazione_id = lavorazione_id;
        p.progressivo = progressivo;
        p.tabella = QStringLiteral("letture");
        p.fase = 19;
        try {
            // Inside a step in code Imposta sends at once, so nothing is left waiting when the
            // block returns.
            PassoInCodice(p, b.blocco);
            if (p.fallite > 0)
                throw interruzioni::Guasto{istruzioniFallite(p)};
        } catch (const interruzioni::Guasto &e) {
            main_prg::ScriviLog("### Errore in OPERAZIONI_FINALI_DOPO_LA_COPIA [ " + e.descrizione + " ]");
            main_prg::ScriviLog("### Possibile query che ha dato errore: " + p.istruzioneCorrente);
            return false;
        }
        return true;
    }
    return true;
}

QString GetSogliaConsumo(const QString &tipo)
{
    if (tipo == "M")
        return "2000";
    // The month is that of the day the import runs, not of any reading. The result is text because
    // it is spliced into the SQL.
    const int mese = QDate::currentDate().month();
    return mese >= 5 && mese <= 9 ? "300" : "500";
}

platform::Outcome OPERAZIONI_FINALI_SU_FILE_IMPORTATI(const QString &filtro_file, qint16 indice_appalto,
                                                      qint32 lavorazione_id, const QString &progressivo,
                                                      const QString &tipo_fornitura, const QString &tabella,
                                                      const QString &periodicita_file, Avanzamento *barra,
                                                      const TestiImportazione &testi)
{
    PassoFinale p;
    p.filtro_file = filtro_file;
    p.indice_appalto = indice_appalto;
    p.lavorazione_id = lavorazione_id;
    p.progressivo = progressivo;
    p.tipo_fornitura = tipo_fornitura;
    p.tabella = tabella;
    p.periodicita_file = periodicita_file;
    p.barra = barra;
    p.testi = testi;
    try {
        p.fase = 1;
        // Keeps MySQL from refusing joins it expects to be large. Unlike the updates below, a
        // failure here ends the step at once.
        if (!p.Esegui("set sql_big_selects=1"))
            throw interruzioni::Guasto{MySql::UltimoErrore};
        // The two notice columns in one pass over the rows.
        // Rows that hold those values already are left alone.
        QStringList azzera, giaFatto;
        // Each column is reset only where the database has it; a missing one would make the shared
        // update fail for both.
        if (!Versione_e_Aggiornamenti::NonEsisteCampoDb(1, "letture", "data_limite_avviso")) {
            azzera << "data_limite_avviso=NULL";
            giaFatto << "data_limite_avviso is null";
        }
        if (!Versione_e_Aggiornamenti::NonEsisteCampoDb(1, "letture", "codice_sblocco")) {
            azzera << "codice_sblocco=''";
            giaFatto << "codice_sblocco <=> ''";
        }
        if (!azzera.isEmpty())
            p.Imposta({"update " + tabella + " set " + azzera.join(", ") + " where " + p.FiltroLavorazione() +
                       " and not (" + giaFatto.join(" and ") + ")"},
                      azzera.join(", "), giaFatto.join(" and "));
        const QString soglia = GetSogliaConsumo(tipo_fornitura);
        if (indice_appalto < 0 || indice_appalto > 200)
            throw interruzioni::Guasto{"indice appalto fuori intervallo (" + QString::number(indice_appalto) + ")"};
        const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(indice_appalto)];
        const QString chiave = a.ente_nome.toUpper();

        // The clauses of a band are queued one by one and normally leave as a single update, where
        // each still sees the values set before it.
        for (const Fascia &f : fascia(a.crea_letmin_letmax, chiave, soglia)) {
            p.fase = f.fase;
            const QString filtro = f.soloFile ? filtro_file : p.FiltroProgressivo();
            for (const QString &assegna : f.istruzioni) {
                // The join cannot be queued as a single-table assignment. Being a left join, it
                // sets acc to NULL on rows whose locazione has no match.
                if (assegna == "#locazione")
                    p.Esegui("update " + tabella +
                             " t left join locazioni l on l.id=t.locazione set t.acc=l.posizione "
                             "where t." +
                             filtro_file);
                else
                    p.Imposta({"update " + tabella + " set " + assegna + " where " + filtro}, assegna);
            }
        }

        p.fase = 11;
        const MySql::TabellaCodifiche &cf = MySql::CodificaForniture;
        // The update runs only when the first three conditions hold. Its failure is logged here
        // and also counted, so the step still ends false.
        if (cf[0].ente == "1" && cf[1].ente.isEmpty() && !cf[1].zux.isEmpty() &&
            !p.Esegui("update " + tabella + " set fornitura=" + TraApici(cf[1].zux) + " where " + filtro_file))
            main_prg::ScriviLog("### Errore nell'inserire forzatamente la fornitura");
        // The client block comes after the band, so it can read or replace the limits just
        // written.
        if (const VoceBlocco *b = bloccoPer(chiave)) {
            if (b->conImposta)
                b->blocco(p);
            else
                PassoInCodice(p, b->blocco);
        }

        finePasso(p, chiave, a);
        // The periodicity may still be waiting; it must be sent before the failure count is read,
        // or its failure would go unnoticed.
        p.Invia();
        if (p.fallite > 0)
            throw interruzioni::Guasto{istruzioniFallite(p)};
        return true;
    } catch (const interruzioni::Guasto &e) {
        // The statements held when the step failed go still, as they had gone before it.
        p.inCodice = 0;
        p.Invia();
        main_prg::ScriviLog("### Errore in OPERAZIONI_FINALI_SU_FILE_IMPORTATI sulla tabella " + tabella +
                            " alla fase [ " + QString::number(p.fase) + " ] [" + e.descrizione + " ]");
        main_prg::ScriviLog("### Possibile query che ha dato errore: " + p.istruzioneCorrente);
        return false;
    }
}

} // namespace Fuzioni
