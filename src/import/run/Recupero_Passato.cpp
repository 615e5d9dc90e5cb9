/*
 * Builds and sends the UPDATE statements that copy past data into staged import rows.
 * RecuperaDatiDalPassato checks the contract index and picks the key column, then
 * RecuperoParametrizzato runs a main statement matched on key and client, followed by the extra
 * ones some clients need. In the SQL, `a` is the staged row and `b` the past one. The statements
 * run in order on connection 1, and some of the later ones depend on the main one having changed
 * no row.
 */
#include "import/run/Recupero_Passato.h"

#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QStringList>

namespace Fuzioni {

namespace {

// "b's value when it is not empty, else a's".
QString seNonVuoto(const QString &b, const QString &altrimenti)
{
    // Both arguments are SQL expressions pasted in as they are, not values. ifnull makes NULL
    // count as empty, so the fallback covers both cases.
    return "if(ifnull(" + b + ",'')<>''," + b + "," + altrimenti + ")";
}

// The SET list of the main statement and of the follow-ups from seguiti(). The contract's flags
// decide which columns are added, then the client and the firm refine the choice. `cliente` must
// arrive in upper case, because it is compared with upper-case names.
QStringList assegnazioni(const RecordAppalto &a, const QString &cliente)
{
    const QString azienda = main_prg::Azienda;
    QStringList s{"a.lettura_precedente_ditta=b.lettura", "a.data_lettura_precedente_ditta=b.data_lettura",
                  "a.ordine_vie=b.ordine_vie", "a.ordine_civici=b.ordine_civici"};
    if (!QStringList{"CONSORZIO_FALBENO", "COMUNE_VORNALDO", "ALTRI_COMUNI"}.contains(cliente))
        s << "a.ordine_utenti=b.ordine_utenti";
    // A new code counts only when it is A, N or P; anything else, NULL included, falls back to the
    // past row's `acc`.
    if (a.appalto_recupera_acc)
        s << "a.acc=if(b.acc_nuova in ('A','N','P'),b.acc_nuova,b.acc)";
    if (a.appalto_recupera_cifre)
        s << "a.cifre=" + seNonVuoto("b.cifre_nuove", "a.cifre");
    // Mode 1 leaves the delivered `civico` alone and proposes the past correction in
    // `civico_nuovo`, but only when it differs. With a past correction of 12, a delivered 10 gets
    // 12 as its proposal, while a delivered 12 gets an empty one.
    if (a.appalto_recupera_civico == 1)
        s << "a.civico_nuovo=if(ifnull(b.civico_nuovo,'')<>'' and b.civico_nuovo<>ifnull(a.civico,''),"
             "b.civico_nuovo,'')";
    if (a.appalto_recupera_civico == 2)
        for (const char *c : {"indirizzo", "civico", "barrato"}) {
            const QString n = QString::fromLatin1(c);
            s << "a." + n + "=if(ifnull(b." + n + "_nuovo,'')<>'' and b." + n + "_nuovo<>ifnull(a." + n + ",''),b." +
                     n + "_nuovo,b." + n + ")";
        }
    if (a.appalto_recupera_letpre)
        s << "a.lettura_precedente_ente=b.lettura"
          << "a.data_lettura_precedente_ente=b.data_lettura";
    // A delivered value wins here: the past one only fills an empty string.
    if (a.appalto_recupera_matricola_correttore)
        s << "a.matricola_correttore=if(a.matricola_correttore='',b.matricola_correttore,a.matricola_correttore)";
    // For `locazione` both 0 and NULL mean no value: first the past new value, then the past old
    // one, then 0.
    if (a.appalto_recupera_locazione && cliente != "DORBANEX")
        s << "a.locazione=if(ifnull(b.locazione_nuova,0)<>0,b.locazione_nuova,ifnull(b.locazione,0))";
    // The branches exclude each other, so a client gets at most one of these additions. Unlike
    // `locazione`, a new `materiale` of 0 is taken as a value, because only NULL is passed over.
    if (cliente == "LE VARNESSIO")
        s << "a.materiale=if(b.materiale_nuovo is not null,b.materiale_nuovo,ifnull(b.materiale,0))";
    else if (QStringList{"MURTEVLO", "AZIENDA_A", "IVU"}.contains(cliente))
        s << "a.zona=b.zona";
    else if (cliente == "DULM" && azienda == "LINEA_BULMO")
        s << "a.ca=b.ca"
          << "a.cpc=b.cpc";
    if (a.appalto_recupera_matricola)
        s << "a.matricola=" + seNonVuoto("b.matricola_nuova", "a.matricola");
    // The firm decides the fallback when the past has no new note. The first form keeps a
    // delivered note before turning to `b.nota`, and trims so that blanks count as empty. The
    // other two never look at the delivered note, and they differ in the column they read:
    // `b.nota` or `b.note`.
    if (a.appalto_recupera_note_contatore) {
        if (azienda.toUpper() == "MULVO")
            s << "a.note=if(trim(ifnull(b.note_nuove,''))<>'',b.note_nuove,if(trim(ifnull(a.note,''))<>'',a.note,"
                 "b.nota))";
        else if (azienda == "SORMELVINATA" || azienda == "DRULA")
            s << "a.note=" + seNonVuoto("b.note_nuove", "b.nota");
        else
            s << "a.note=" + seNonVuoto("b.note_nuove", "b.note");
    }
    if (a.appalto_recupera_ubicazione_contatore)
        s << "a.ubicazione=" + seNonVuoto("b.ubicazione_nuova", "a.ubicazione");
    // Each of the three columns is decided by itself: an empty past value, or 0 for the
    // satellites, leaves the staged one in place.
    if (a.recupera_coordinate_gps)
        s << "a.latitudine=" + seNonVuoto("b.latitudine", "a.latitudine")
          << "a.longitudine=" + seNonVuoto("b.longitudine", "a.longitudine")
          << "a.numero_satelliti=if(ifnull(b.numero_satelliti,0)<>0,b.numero_satelliti,a.numero_satelliti)";
    return s;
}

// The recovery from an earlier contract of the same client at one installation.
struct Seguito {
    // Compared with the client name in upper case, so the names listed here must be in upper case.
    QStringList clienti;
    bool soloSeNessuna; // only when the main statement changed no row
    // Compared with main_prg::Azienda exactly as written, upper and lower case included.
    QStringList aziende;
    // Added after the file filter, so it must begin with " and". It carries the client code of the
    // earlier contract, which replaces the match on equal client codes.
    QString condizione;
    // The text put before the statement in the log.
    QString prefisso;
};

// One entry for each pair of new contract and installations. The same client can appear twice
// because the earlier contract's code depends on the installation: NORB2017 looks for code 1 in
// one group of firms and for 6 in another. The entries that run even after a successful main
// statement limit themselves to staged rows still without coordinates or without a previous
// reading, so rows already filled are not overwritten.
const QList<Seguito> &seguiti()
{
    static const QList<Seguito> s{
        {{"ACQUE_GAMBRUZI_2020"},
         true,
         {"BASE"},
         " and b.codice_ente=47 ",
         "query recupero da storico ACQUE_GAMBRUZI_2019 per ACQUE_GAMBRUZI_2020: "},
        {{"XEV_2021"},
         true,
         {"XZ_TEST", "XZ", "XZ_PROD"},
         " and b.codice_ente=16 ",
         "query recupero da storico XEV per XEV_2021: "},
        {{"TULB_TP"},
         false,
         {"DORVASCO_TEST", "DORVASCO"},
         " and b.codice_ente=5 and a.latitudine='' and a.longitudine='' ",
         "query recupero da storico TULB_2014 per TULB_TP: "},
        {{"DULM_WUQ"},
         true,
         {"LINEA_BULMO"},
         " and b.codice_ente=4 ",
         "query recupero da storico DULM_NEW per DULM_WUQ: "},
        {{"NORB2017"},
         true,
         {"DORVASCO", "ZAQMETERS", "DORVASCO_TEST", "NORB"},
         " and b.codice_ente=1 ",
         "query recupero da storico NORB per NORB2017: "},
        {{"NORB2017"}, true, {"GPS"}, " and b.codice_ente=6 ", "query recupero da storico NORB per NORB2017: "},
        {{"GURLOP2016"}, true, {"BASE"}, " and b.codice_ente=15 ", "query recupero da storico GURLOP per GURLOP2016: "},
        {{"ACQUE_GAMBRUZI_2019"},
         false,
         {"BASE"},
         " and b.codice_ente=12 and (a.lettura_precedente_ditta = '' or a.lettura_precedente_ditta is null)",
         "query recupero da storico ACQUE GAMBRUZI per ACQUE_GAMBRUZI_2019: "},
        {{"CENTRO_GOSTRA_SERVIZI2017", "ACQUETORSIE"},
         true,
         {"BASE"},
         " and b.codice_ente=35 ",
         "query recupero da storico CENTRO_GOSTRA_SERVIZI per CENTRO_GOSTRA_SERVIZI2017: "},
        {{"SLOM_CSV"}, true, {"SLOM"}, " and b.codice_ente=1 ", "query recupero da storico SLOM per SLOM_CSV: "},
        {{"LOPU2018"},
         true,
         {"DORVASCO_LOPU"},
         " and b.codice_ente=1 ",
         "query recupero da storico LOPU2014 per LOPU2018: "},
        {{"KINU_2022"},
         true,
         {"FRUSMALTE_GOOGLE"},
         " and b.codice_ente=3 ",
         "query recupero da storico KINU per KINU_2022: "},
        {{"FRUSMALTE_2022"},
         true,
         {"FRUSMALTE_GOOGLE"},
         " and b.codice_ente=2 ",
         "query recupero da storico FRUSMALTE per FRUSMALTE_2022: "},
        {{"MORZ_ACQUE_2022"},
         true,
         {"FRUSMALTE_GOOGLE"},
         " and b.codice_ente=1 ",
         "query recupero da storico MORZ_ACQUE per MORZ_ACQUE_2022: "},
    };
    return s;
}

// Logs the full statement before sending it, so the log also shows one that then fails. An empty
// prefix means no log line.
[[nodiscard]] bool esegui(const QString &prefisso, const QString &sql)
{
    if (!prefisso.isEmpty())
        main_prg::ScriviLog(prefisso + sql);
    return MySql::EseguiQuery(1, sql);
}

// Gives the middle of an UPDATE, to be placed after the staged table and its alias and before "
// on". The past table needs an index named `ente_` plus the key, such as `ente_pdr`, because MySQL
// rejects a forced index that does not exist. A new key column therefore needs its index first.
QString passatoPerChiave(const QString &chiave)
{
    // The staged rows first, each looking its past up by the client and the key: with statistics of
    // the past saved while it was small, the server would otherwise read the whole past first, or
    // every staged row once for each row of the past.
    return "straight_join trasporto_dati b force index (ente_" + chiave + ")";
}

} // namespace

// Uses the index without checking it, so a direct caller must pass a valid one. The filter must
// begin with its column name, because most statements put "a." straight before it: "indice_file in
// (3,4)" becomes "a.indice_file in (3,4)".
bool RecuperoParametrizzato(const QString &chiave, qint16 indice_appalto, const QString &tabella,
                            const QString &filtro_file)
{
    const RecordAppalto &a = TabellaAppalti[size_t(indice_appalto)];
    const QString cliente = a.ente_nome.toUpper();
    QString extra;
    if (cliente == "DRASSEL")
        extra = " and not isnull(b.ordine_vie) and not isnull(b.ordine_civici) and not isnull(b.ordine_utenti) ";
    // Lifts the server's limit on joins it judges too large. It is a session setting, so it has to
    // go through the same connection as the updates below.
    if (!MySql::EseguiQuery(1, "set sql_big_selects=1"))
        return false;
    // Must come before the main statement, which may join on the `pdr` written here. It takes 24
    // characters of `extra` from the 32nd, drops each A and trims the rest: "A00123" becomes 123,
    // and a piece without digits becomes 0.
    if (cliente == "YOZ" && !esegui("query sistemazione pdr per YOZ ",
                                    "update " + tabella +
                                        " set pdr=if(trim(replace(substring(extra,32,24),'A','')) regexp '[0-9]', "
                                        "cast(trim(replace(substring(extra,32,24),'A','')) as unsigned), 0) where " +
                                        filtro_file))
        return false;
    const QString insieme = assegnazioni(a, cliente).join(", ");
    // The statement with or without the client match, and what follows the file filter.
    const auto istruzione = [&](bool stessoEnte, const QString &dopo) {
        return "update " + tabella + " a " + passatoPerChiave(chiave) + " on a." + chiave + "=b." + chiave + " and " +
               ChiaveValida("a." + chiave) + (stessoEnte ? " and a.codice_ente=b.codice_ente" : "") + " set " +
               insieme + " WHERE a." + filtro_file + dopo;
    };
    if (!esegui("query recupero da storico ", istruzione(true, extra)))
        return false;
    // Read before any other statement runs, since the count is that of the latest one. It stays
    // fixed from here on, so a follow-up that fills rows does not stop the later ones that ask for
    // an unsuccessful main statement.
    const bool nessuna = MySql::RigheModificate == 0;
    const QString azienda = main_prg::Azienda;
    for (const Seguito &s : seguiti())
        if (s.clienti.contains(cliente) && s.aziende.contains(azienda) && (nessuna || !s.soloSeNessuna) &&
            !esegui(s.prefisso, istruzione(false, extra + s.condizione)))
            return false;
    // Falls back on a separate table of old readings, and only for coordinates, satellites and
    // `acc`. The empty prefix keeps this statement out of the log.
    if (cliente == "BOLVIN" && nessuna &&
        !esegui({}, "update " + tabella + " a join letture_bolvin_2018 b on a." + chiave + "=b." + chiave + " and " +
                        ChiaveValida("a." + chiave) +
                        " and a.codice_ente=b.codice_ente set a.latitudine=b.latitudine, a.longitudine=b.longitudine, "
                        "a.numero_satelliti=b.numero_satelliti, a.acc=if(b.acc_nuova in ('A','N','P'),b.acc_nuova,"
                        "b.acc) WHERE a." +
                        filtro_file + extra))
        return false;
    // Takes the coordinates from `temp_coordinate`, matched by user code and by the locality of
    // the imported file, which is why `caricofile` is joined in. Only the first 15 characters of
    // each coordinate are kept.
    if ((cliente == "TELBU" || cliente == "TELBU_VEZE") && nessuna &&
        !esegui("query recupero da storico TELBU : ",
                "update " + tabella +
                    " a join caricofile c on a.indice_file=c.caricofile_id join temp_coordinate t on "
                    "t.codice_utente=a.codice_utente and " +
                    ChiaveValida("a.codice_utente") +
                    " and c.caricofile_localita=t.des_azienda set "
                    "a.latitudine=trim(left(t.latitudine,15)), a.longitudine=trim(left(t.longitudine,"
                    "15)) WHERE a." +
                    filtro_file + extra))
        return false;
    // Matches on `matricola` whatever key was chosen, and runs even when the main statement
    // changed rows; the condition on latitude limits it to rows still without one. The filter
    // stands last here without "a." before it, so the alias is put in by replacing the column
    // name.
    if (cliente == "MIRBO_2019" && a.fornitura_id == "A")
        return esegui("query recupero da storico MIRBO per MIRBO_2019: ",
                      "update " + tabella + " a " + passatoPerChiave("matricola") + " on a.matricola=b.matricola and " +
                          ChiaveValida("a.matricola") +
                          " set a.latitudine=b.latitudine, "
                          "a.longitudine=b.longitudine, a.numero_satelliti=b.numero_satelliti where "
                          "b.codice_ente=1 and (a.latitudine='0' or a.latitudine='') and b.fornitura='A' "
                          "and " +
                          QString(filtro_file).replace("indice_file", "a.indice_file"));
    return true;
}

bool RecuperaDatiDalPassato(qint16 indice_appalto, const QString &tabella, const QString &filtro_file, const QString &)
{
    // Checked before the table is read, as the index is used directly as a position: 0 and 200 are
    // accepted, -1 and 201 are refused.
    if (indice_appalto < 0 || indice_appalto > 200) {
        main_prg::ScriviLog("### Errore nel recupero dati dal passato [ indice appalto fuori intervallo (" +
                            QString::number(indice_appalto) + ") ]");
        return false;
    }
    const RecordAppalto &a = TabellaAppalti[size_t(indice_appalto)];
    const QString cliente = a.ente_nome.toUpper();
    // The contract's flag chooses between `pdp` and `pdr`. The clients listed below are matched by
    // `matricola` whatever the flag says, and IVU only at the firm GALZO.
    QString chiave = a.flag_gestione_pdp ? "pdp" : "pdr";
    if (QStringList{"BRUV", "COMUNE_FENVOL", "COMUNE_TROBIGA"}.contains(cliente) ||
        (cliente == "IVU" && main_prg::Azienda == "GALZO"))
        chiave = "matricola";
    return RecuperoParametrizzato(chiave, indice_appalto, tabella, filtro_file);
}

} // namespace Fuzioni
