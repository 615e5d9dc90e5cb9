/*
 * Reads the table of contracts for display and saves the edited values of one contract. The column
 * list comes from the database itself, with captions and data types taken from a built-in list
 * where the name is known and derived from the SQL type elsewhere. Rows are read in the order of
 * that column list, and saving compares old and new texts by position, so the same list must serve
 * both steps. Changed values are checked first and then go out in a single update, so a rejected
 * value means nothing is saved.
 */
#include "import/setup/Config_Appalti.h"

#include "import/Valori_Numerici.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

#include <QRegularExpression>

namespace config_appalti {

namespace {

// A column's name in the table, its caption and its data type, which takes precedence over the
// type the database reports.
struct Noto {
    const char *nome;
    const char *didascalia;
    int tipo;
};

// The columns the list knows, with their captions and data types.
const Noto noti[] = {
    {"appalto_id", "id", InteroLungo},
    {"appalto_ente_id", "ente", Testo},
    {"appalto_fornitura", "fornitura", Testo},
    {"appalto_tipo", "tipo", Intero},
    {"appalto_pattern", "ext IN", NessunTipo},
    {"appalto_pattern_out", "ext OUT", NessunTipo},
    {"appalto_lunghezza_record", "lung record IN", InteroLungo},
    {"appalto_lunghezza_record_out", "lung record OUT", InteroLungo},
    {"max_invio_record_per_file", "max record per file", InteroLungo},
    {"appalto_righe_di_intestazione", "righe intestazione IN", Intero},
    {"appalto_righe_di_intestazione_out", "righe intestazione OUT", Intero},
    {"file_tipo", "file tipo IN", Intero},
    {"file_tipo_out", "file tipo OUT", Intero},
    {"numero_segnalazioni", "n° segn", Intero},
    {"struttura_file_in", "struttura fileIN", Intero},
    {"crea_letmin_letmax", "crea letmin letmax", Intero},
    {"appalto_recupera_civico", "recupera civico", Testo},
    {"appalto_separatore", "separatore IN", Testo},
    {"appalto_separatore_out", "separatore OUT", Testo},
    {"record_utente", "rec_utente", Testo},
    {"record_indirizzo", "rec_ind", Testo},
    {"record_localita", "rec_loc", Testo},
    {"record_contatore", "rec_cont", Testo},
    {"record_note", "rec_note", Testo},
    {"appalto_recupera_letpre", "recupera let pre", SiNo},
    {"appalto_recupera_acc", "recupera acc", SiNo},
    {"appalto_recupera_locazione", "recupera locaz", SiNo},
    {"appalto_recupera_matricola", "recupera matr", SiNo},
    {"appalto_recupera_cifre", "recupera cifre", SiNo},
    {"appalto_recupera_note_contatore", "recupera note cont", SiNo},
    {"appalto_recupera_ubicazione_contatore", "recupera ubic", SiNo},
    {"appalto_esiste_tracciato", "esiste tracciato", SiNo},
    {"flag_decimali", "decimali", SiNo},
    {"flag_segn_su_lettura", "segnalazione su lett", SiNo},
    {"flag_segn_su_non_lettura", "segnalazione su NON lett", SiNo},
    {"flag_correttore", "correttore", SiNo},
    {"flag_corretto", "corretto", SiNo},
    {"flag_avvisa_consumo_anomalo", "avvisa consumo anom", SiNo},
    {"flag_mat_let_su_consumo_anomalo", "mat let su cons anom", SiNo},
    {"flag_salta_inaccessibili_non_letti", "salta inacc no lett", SiNo},
    {"obbligo_foto_su_I", "foto su I", SiNo},
    {"obbligo_foto_su_N", "foto su N", SiNo},
    {"obbligo_foto_su_B", "foto su B", SiNo},
    {"obbligo_foto_su_L", "foto su L", SiNo},
    {"obbligo_foto_su_A", "foto su A", SiNo},
    {"obbligo_foto_su_C", "foto su C", SiNo},
    {"obbligo_foto_su_R", "foto su R", SiNo},
    {"obbligo_foto_su_AccNoLett", "foto su Acc No Lett", SiNo},
    {"obbligo_foto_su_Non_Trovati", "foto su Non Trovati", SiNo},
    {"obbligo_foto_su_Sostituiti", "foto su Sostituiti", SiNo},
    {"obbligo_due_foto", "2 FOTO", SiNo},
    {"obbligo_lettura_con_zeri", "lettura con zeri", SiNo},
    {"obbligo_sovraimpressione_foto", "sovraimpressione foto", SiNo},
    {"esito_cartolina_default_su_non_letture", "default cart su non lett", SiNo},
    {"mostra_letpre", "mostra letpre", SiNo},
    {"gps_on", "gps ON", SiNo},
    {"dividi_indcivbar", "dividi_indirizzo_civico_barrato", SiNo},
    {"obbligo_segn_su_consumo_alto", "obbligo_segn_su_consumo_alto", SiNo},
};

// Ignores case. The pointer leads into the constant list and stays valid; nullptr means the column
// is not listed.
const Noto *trova(const QString &nome)
{
    for (const Noto &n : noti)
        if (nome.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0)
            return &n;
    return nullptr;
}

// The SQL type's word ("smallint(6) unsigned" gives "smallint").
QString ParolaTipo(const QString &tipoSql)
{
    // Cuts at the first bracket, then at the first blank, so that "int unsigned" also gives "int".
    return tipoSql.section('(', 0, 0).section(' ', 0, 0).trimmed().toLower();
}

// Depends on the SQL type alone, whatever the built-in list says: a column shown as yes/no is
// still checked as a number on saving if the database stores it in a tinyint.
bool TipoSqlNumerico(const QString &tipoSql)
{
    static const QStringList numerici{"tinyint", "smallint", "mediumint", "int",    "integer", "bigint",
                                      "decimal", "numeric",  "float",     "double", "real",    "bit"};
    return numerici.contains(ParolaTipo(tipoSql));
}

const QString TitoloModifica = QStringLiteral("Modifica configurazione appalto");

} // namespace

QString Didascalia(const QString &nome)
{
    const Noto *n = trova(nome);
    // The captions are UTF-8 text, some with characters such as "°", hence fromUtf8. An unlisted
    // column shows its own name.
    return n ? QString::fromUtf8(n->didascalia) : nome;
}

int TipoColonna(const QString &nome, const QString &tipoSql)
{
    if (const Noto *n = trova(nome))
        return n->tipo;
    const QString parola = ParolaTipo(tipoSql);
    // Tested before the general tinyint case, which would make it a whole number: "tinyint(1)" is
    // yes/no, "tinyint(4)" is Intero.
    if (tipoSql.trimmed().toLower().startsWith("tinyint(1)"))
        return SiNo;
    if (parola == "tinyint" || parola == "smallint")
        return Intero;
    if (parola == "int" || parola == "integer" || parola == "mediumint" || parola == "bigint")
        return InteroLungo;
    if (parola == "float")
        return Singolo;
    if (parola == "double" || parola == "decimal" || parola == "numeric" || parola == "real")
        return Doppio;
    // contains() covers the families in one test: char and varchar, tinytext to longtext.
    if (parola.contains("char") || parola.contains("text") || parola == "enum" || parola == "set")
        return Testo;
    return Data; // dates, times and binary values are shown, not edited
}

// Data is not among the cases and falls to the default, so columns of that type are not editable.
bool TipoModificabile(int tipo)
{
    switch (tipo) {
    case NessunTipo:
    case Nullo:
    case Intero:
    case InteroLungo:
    case Singolo:
    case Doppio:
    case Testo:
    case SiNo:
        return true;
    default:
        return false;
    }
}

QString AlternaSiNo(const QString &valore)
{
    // Only "0" turns into "1"; any other text, the empty one included, turns into "0".
    return valore == "0" ? QStringLiteral("1") : QStringLiteral("0");
}

// Keeps the order in which the database lists the columns; rows and edits refer to it by position.
// False when the query fails or gives no columns.
bool LeggiColonne(QList<Colonna> &colonne)
{
    colonne.clear();
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(0, rs, "show columns from appalto"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        Colonna c;
        c.nome = rs.Txt("Field");
        const QString tipoSql = rs.Txt("Type");
        c.didascalia = Didascalia(c.nome);
        c.tipo = TipoColonna(c.nome, tipoSql);
        c.numerica = TipoSqlNumerico(tipoSql);
        c.nullabile = rs.Txt("Null").compare("YES", Qt::CaseInsensitive) == 0;
        colonne << c;
    }
    return !colonne.isEmpty();
}

bool LeggiAppalti(const QList<Colonna> &colonne, QList<QStringList> &righe)
{
    righe.clear();
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(0, rs, "select * from appalto order by appalto_ente_id, appalto_id"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList riga;
        for (const Colonna &c : colonne) {
            QString testo = rs.Txt(c.nome);
            if (c.nome == "appalto_ente_id") {
                // The id is replaced by the name in TabellaEnti. toInt gives 0 for text that is no
                // number, and an id of 0, out of range or without a name leaves the text as read.
                // Where the name is shown, the cell no longer holds the stored id.
                const int id = testo.toInt();
                if (id > 0 && id < int(Fuzioni::TabellaEnti.size()) && !Fuzioni::TabellaEnti[id].ente_nome.isEmpty())
                    testo = Fuzioni::TabellaEnti[id].ente_nome;
            }
            riga << testo;
        }
        righe << riga;
    }
    return true;
}

namespace {
// Wraps a refusal with a count of 0 changed columns.
EsitoModifiche rifiutata(const QString &testo)
{
    return {esiti::Esito::Errore("#", TitoloModifica, testo), 0};
}
} // namespace

// Collects an assignment and a parameter for each changed column, then runs one update. With two
// changes the statement reads "update appalto set `a`=?, `b`=? where appalto_id=?" and the
// result's count is 2.
EsitoModifiche ApplicaModifiche(int appaltoId, const QList<Colonna> &colonne, const QStringList &originali,
                                const QStringList &valori)
{
    static const QRegularExpression identificatore(QStringLiteral("^[A-Za-z0-9_]+$"));
    QStringList assegnazioni;
    QVariantList parametri;
    // Starts after the fixed leading columns, which are never written, and stops at the shorter of
    // the two lists.
    for (int i = ColonneFisse; i < colonne.size() && i < valori.size(); ++i) {
        const Colonna &c = colonne[i];
        const QString &v = valori[i];
        // Compared as text, so "1" and "01" count as different. A position with no original value
        // counts as changed.
        if (i < originali.size() && v == originali[i])
            continue;
        // A column name cannot be bound as a parameter and goes into the statement's text, so only
        // letters, digits and underscores are let through.
        if (!c.nome.contains(identificatore))
            return rifiutata("Attenzione! Nome di colonna non valido: " + c.nome);
        QVariant valore = v;
        if (c.numerica) {
            // An empty numeric field becomes NULL where the column allows it and is refused where
            // it does not. In a text column an empty value is saved as an empty string.
            if (v.trimmed().isEmpty()) {
                if (!c.nullabile)
                    return rifiutata("Attenzione! Il campo <" + c.didascalia +
                                     "> non può essere vuoto. Prego inserire un numero");
                valore = QVariant();
            } else if (!Fuzioni::IsNumeric(v)) {
                return rifiutata("Attenzione! Il valore [" + v + "] del campo <" + c.didascalia + "> non è un numero");
            } else {
                valore = Fuzioni::ParametroNumerico(v);
            }
        }
        assegnazioni << "`" + c.nome + "`=?";
        parametri << valore;
    }
    // Nothing changed: no statement is run and a default result goes back.
    if (assegnazioni.isEmpty())
        return {};

    // Added last, because the "?" of the where clause follows those of the assignments.
    parametri << appaltoId;
    if (!MySql::Esegui(0, "update appalto set " + assegnazioni.join(", ") + " where appalto_id=?", parametri,
                       "nel salvare la configurazione dell'appalto " + QString::number(appaltoId)))
        return rifiutata("Errore nel salvare la configurazione dell'appalto " + QString::number(appaltoId) + " [ " +
                         MySql::UltimoErrore + " ]");
    // Zero rows is taken to mean the contract is gone, and is reported as a refusal even though
    // the statement itself succeeded.
    if (MySql::RigheModificate == 0)
        return rifiutata("Attenzione! L'appalto " + QString::number(appaltoId) +
                         " non esiste più: nessuna modifica salvata");
    return {esiti::Esito::Riuscito(), int(assegnazioni.size())};
}

} // namespace config_appalti
