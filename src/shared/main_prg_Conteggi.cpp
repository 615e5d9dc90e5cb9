/*
 * Counts a work order's readings by state, and lists the files imported for it. RiallineaConteggi
 * recounts the readings and writes the sums into the order's row; LeggiListaFile builds one row
 * per file, with the counts joined in by file id. The two Stato tables drive both: their order
 * fixes the slots of the count arrays and the columns of the output. LeggiListaFile works on the
 * global LavorazioneCorrente and sets AppaltoCorrente. Failures pass through helpers that show a
 * message and return false.
 */
#include "shared/main_prg_Conteggi.h"

#include "shared/Fuzioni_Appalti.h"
#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>
#include <array>
#include <cmath>

namespace main_prg {

namespace {

// Pairs a state's code in letture with the column its count goes to; the two differ for "NUL",
// counted in NULLE. Adding a state to a table also lengthens the arrays sized from it.
struct Stato {
    const char *stato;
    const char *colonna;
};
// The states counted into the work order's row, with the column of each.
constexpr Stato statiLavorazione[] = {{"NUL", "NULLE"}, {"RIS", "RIS"}, {"ASS", "ASS"}, {"CAR", "CAR"},
                                      {"LET", "LET"},   {"SEL", "SEL"}, {"SPE", "SPE"}};
// The states counted per imported file.
constexpr Stato statiFile[] = {{"NUL", "NULLE"}, {"RIS", "RIS"}, {"ASS", "ASS"},
                               {"CAR", "CAR"},   {"LET", "LET"}, {"SPE", "SPE"}};

// A count read back as a whole number, whatever numeric form the driver gives the sum.
qint64 conteggio(const MySql::Recordset &rs, const char *colonna)
{
    // Rounds instead of cutting, so that a sum arriving as 2.9999999 still counts as 3.
    return qint64(std::llround(Fuzioni::ValoreNumerico(rs.TxtNum(colonna))));
}

// Builds one sum per state for a select list. With an empty alias the first term is
// "sum(if(stato='NUL', 1, 0)) as NULLE"; the column name doubles as the name conteggio reads back.
template <size_t N> QString somme(const Stato (&stati)[N], const QString &alias)
{
    QStringList s;
    for (const Stato &st : stati)
        s << QString("sum(if(%1stato='%2', 1, 0)) as %3").arg(alias, st.stato, st.colonna);
    return s.join(", ");
}

// Returns false in every case, so that a caller can report and leave in one statement.
bool erroreConteggi(const QString &testo)
{
    MostraMessaggio("#", "Errore riallineo conteggi",
                    "E' incorso un errore imprevisto nel riallineo conteggi della lavorazione " + LavorazioneCorrente +
                        " [ " + testo + " ]");
    return false;
}

bool erroreLista(const QString &testo)
{
    MostraMessaggio("#", "Errore apertura file", "Errore nel aprire la lista file [ " + testo + " ]");
    return false;
}

// The readings of a work order counted by state (and by file), read from an index of letture in its
// own order: one row per state and file, no expression over every reading.
// The server compares states without regard to case or trailing blanks, and groups them so.
template <size_t N> int posizioneStato(const Stato (&stati)[N], const QString &stato)
{
    // Brings the state to the tables' form, because the server may hand back any spelling of a
    // group: "ass" gives slot 2 in both tables. A state that is not in the table gives -1.
    const QString s = Fuzioni::Trim(stato).toUpper();
    for (size_t k = 0; k < N; ++k)
        if (s == QLatin1String(stati[k].stato))
            return int(k);
    return -1;
}

// The per-file counts by state, read through the (progressivo, indice_file, stato) index of
// letture; files without readings get none.
bool conteggiFile(const QString &numero, QHash<QString, std::array<qint64, std::size(statiFile)>> &out)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select indice_file, stato, count(*) as n from letture where progressivo=? "
                       "group by indice_file, stato",
                       {numero.trimmed().toLongLong()}, "nel contare le letture dei file"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The first row of a file creates its entry with all slots at zero, and the file's further
        // states add to the same entry.
        auto &c = out[rs.TxtNum("indice_file")];
        const int k = posizioneStato(statiFile, rs.Txt("stato"));
        // States outside the table are left out. "SEL" is one of them here, as statiFile has no
        // slot for it, so those readings do not enter the file's total either.
        if (k >= 0)
            c[size_t(k)] += conteggio(rs, "n");
    }
    return true;
}

// The work order's counts by state, read through the (progressivo, stato) index.
bool conteggiStati(const QString &numero, std::array<qint64, std::size(statiLavorazione)> &out)
{
    // The grouped query returns no row for a state without readings, and the caller's array comes
    // in uninitialised, so the zeros must be there beforehand.
    out.fill(0);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select stato, count(*) as n from letture where progressivo=? group by stato",
                       {numero.trimmed().toLongLong()}, "nel riallineo conteggi"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int k = posizioneStato(statiLavorazione, rs.Txt("stato"));
        if (k >= 0)
            out[size_t(k)] += conteggio(rs, "n");
    }
    return true;
}

} // namespace

// Recounts the readings of order numero and stores the result in the row lavorazioneId. With
// soloStati only the state columns are updated and RILEVATE keeps its value; otherwise the
// readings taken are counted too.
bool RiallineaConteggi(const QString &lavorazioneId, const QString &numero, bool soloStati)
{
    // Both ids are checked before any query: lavorazioneId is joined into the text of the update,
    // and toLongLong would turn a numero that is not a number into 0.
    if (!Fuzioni::IsIntero(lavorazioneId) || !Fuzioni::IsIntero(numero))
        return erroreConteggi("lavorazione non valida: " + lavorazioneId + " / " + numero);
    QStringList set;
    if (soloStati) {
        // The states alone come from an index, not from the rows.
        std::array<qint64, std::size(statiLavorazione)> conti;
        if (!conteggiStati(numero, conti))
            return erroreConteggi(MySql::UltimoErrore);
        for (size_t k = 0; k < std::size(statiLavorazione); ++k)
            set << QString(statiLavorazione[k].colonna) + "=" + QString::number(conti[k]);
    } else {
        MySql::Recordset rs;
        // RILEVATE counts the readings whose lettura holds at least one digit, point or comma:
        // "12,5" counts, an empty one does not. This test looks at every reading of the order,
        // which the states alone do not need.
        if (!MySql::Esegui(1, rs,
                           "select sum(if(lettura REGEXP('[0123456789.,]'), 1, 0)) as rilevate, " +
                               somme(statiLavorazione, "") + " from letture where progressivo=?",
                           {numero.trimmed().toLongLong()}, "nel riallineo conteggi"))
            return erroreConteggi(MySql::UltimoErrore);
        if (rs.Eof()) {
            MostraMessaggio("", "", "0 record");
            return erroreConteggi("0 record");
        }
        for (const Stato &st : statiLavorazione)
            set << QString(st.colonna) + "=" + QString::number(conteggio(rs, st.colonna));
        set << "RILEVATE=" + QString::number(conteggio(rs, "rilevate"));
    }
    // All counts go into a single update, as in "NULLE=3, RIS=0, ...", so the row never holds some
    // new and some old ones.
    if (!MySql::EseguiQuery(0, "update lavorazione set " + set.join(", ") +
                                   " where lavorazione_id=" + lavorazioneId.trimmed()))
        return erroreConteggi(MySql::UltimoErrore);
    return true;
}

const QStringList &ChiaviRigaFile()
{
    // The keys name the cells of a ListaFile row by position. LeggiListaFile fills 10 descriptive
    // cells, 6 counts and 3 closing ones in this same order, 19 in all, so a change here needs the
    // same change there.
    static const QStringList chiavi = {"sel",
                                       "appalto_id",
                                       "id",
                                       "nome",
                                       "numero_invio",
                                       "data",
                                       "data_in",
                                       "data_out",
                                       "ente",
                                       "appalto",
                                       "nul",
                                       "ris",
                                       "ass",
                                       "car",
                                       "let",
                                       "spe",
                                       "tot",
                                       "stimate",
                                       "righe_intestazione"};
    return chiavi;
}

QString ListaFile::RigaTotali() const
{
    QStringList celle;
    // Each total carries a trailing blank and the cells are parted by tabs: 4 and 7 become "4 ", a
    // tab and "7 ".
    for (qint64 t : totali)
        celle << QString::number(t) + " ";
    return celle.join('\t');
}

bool LeggiListaFile(bool conConteggi, ListaFile &lista,
                    const std::function<bool(const QString &numero, int appaltoId)> &aggiornaEnte)
{
    // The list and the current contract are reset first, so an early return leaves nothing of the
    // previous order. A failure further on, in the middle of the files, leaves the rows read up to
    // then, and the caller has to go by the return value.
    lista = {};
    AppaltoCorrente = "0";
    // Without a valid current order this returns false with no message, unlike the failures below.
    if (!Fuzioni::IsIntero(LavorazioneCorrente))
        return false;
    const QString numero = LavorazioneCorrente.trimmed();
    QHash<QString, std::array<qint64, std::size(statiFile)>> conti;
    // All counts are read in one query before the files, instead of one query for each file.
    // Without conConteggi the map stays empty and every count comes out as 0.
    if (conConteggi && !conteggiFile(numero, conti))
        return erroreLista(MySql::UltimoErrore);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from caricofile where caricofile_progressivo=? order by caricofile_id ",
                       {numero.toLongLong()}, "nel aprire la lista file"))
        return erroreLista(MySql::UltimoErrore);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString appalto = rs.TxtNum("caricofile_appalto_id");
        // Every file must belong to a known contract, since its names go into the row; the first
        // one that does not ends the whole reading with an error.
        const Fuzioni::RecordAppalto *a = Fuzioni::IsIntero(appalto) ? Fuzioni::AppaltoDaId(appalto.toInt()) : nullptr;
        if (!a)
            return erroreLista("appalto non valido: " + appalto);
        // The callback is optional and runs once for each file, before its row is added; a false
        // from it stops the reading.
        if (aggiornaEnte && !aggiornaEnte(numero, appalto.toInt()))
            return erroreLista("aggiornamento ente della lavorazione " + numero + " non riuscito");
        // The current contract becomes that of the first file, in order of caricofile_id; later
        // files do not change it.
        if (AppaltoCorrente == "0")
            AppaltoCorrente = appalto;
        QStringList conteggi;
        qint64 tot = 0;
        // A file without readings is not in the map, and value() then gives an array of zeros.
        const auto contiFile = conti.value(rs.TxtNum("caricofile_id"));
        for (size_t k = 0; k < std::size(statiFile); ++k) {
            const qint64 n = contiFile[k];
            conteggi << QString::number(n);
            tot += n;
            // The first five states have a running total each, and slot 5 takes the sum of all
            // six. A file with NUL 1, ASS 4 and SPE 2 adds 1 to slot 0, 4 to slot 2 and 7 to slot
            // 5; SPE shows up only in that last one.
            if (k < 5)
                lista.totali[k] += n;
        }
        lista.totali[5] += tot;
        // The cells must follow the order of ChiaviRigaFile; the first is the empty "sel" cell.
        lista.righe << (QStringList{"", appalto, rs.TxtNum("caricofile_id"), rs.Txt("caricofile_nome"),
                                    rs.TxtNum("caricofile_numero_invio"), rs.Txt("caricofile_data"),
                                    rs.Txt("caricofile_data_IN"), rs.Txt("caricofile_data_OUT"), a->ente_nome,
                                    a->fornitura_descrizione} +
                        conteggi +
                        QStringList{QString::number(tot), rs.TxtNum("caricofile_numero_letture_stimate"),
                                    rs.Txt("caricofile_righe_intestazione")});
    }
    return true;
}

// Sets the order's ente from a contract, but only while none is shown. enteMostrato is both the
// test and the result: once it holds a name, further calls with the same string return true
// without touching the database.
bool AggiornaEnteLavorazione(const QString &numero, int appaltoId, QString &enteMostrato)
{
    if (!enteMostrato.trimmed().isEmpty() && enteMostrato != "0")
        return true;
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    // numero and Sede_id are joined into the text of the update, so both must be whole numbers; an
    // unknown contract ends here as well.
    if (!a || !Fuzioni::IsIntero(numero) || !Fuzioni::IsIntero(Sede_id))
        return false;
    if (!MySql::EseguiQuery(0, "update lavorazione set ente=" + QString::number(a->ente_id) +
                                   " where lavorazione_progressivo=" + numero.trimmed() +
                                   " and lavorazione_sede_id=" + Sede_id.trimmed()))
        return false;
    // The name changes only after the update has succeeded, so a failed call leaves the string as
    // it was and can be repeated.
    enteMostrato = a->ente_nome;
    return true;
}

} // namespace main_prg
