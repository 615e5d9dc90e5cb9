/*
 * Turns the rows of a spreadsheet into a new work order by copying the readings they name out of
 * `letture`. CreaNuovaLavDaPdrinExcel talks to the user, Righe and Numero parse the cells, and
 * CreaDaLista does the database work on connection 1. There raccogli fills the scratch table
 * first, and then one transaction takes the number, writes the `caricofile` row and runs copia.
 * Inside those steps a failure travels as a thrown Fallita to a single catch, which turns it into
 * the Esito shown to the user.
 */
#include "fieldwork/derived/Lavorazione_Da_Lista.h"

#include "fieldwork/derived/Lavorazioni_Derivate.h"
#include "platform/Spreadsheet.h"
#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>

namespace lista_contatori {

namespace {

const QString Contesto_ = QStringLiteral("lavorazione da lista contatori");
const QString TestoErrore =
    QStringLiteral("Errore durante il tentativo di rigenerazione lavorazione da file excel. Contattare l'assistenza");

// Carries no data, since the user sees the same text whatever failed. Throwing it past the
// transaction in CreaDaLista destroys that object with Commit never called.
struct Fallita {};

// What the new readings get before they enter `letture`; every other column keeps the gathered value.
const QHash<QString, QVariant> &Azzeramento()
{
    // Built once, at the first call. The keys are lower case because copia looks columns up by
    // their lowered name; a key in mixed case would never be found and its column would be copied
    // uncleared.
    static const QHash<QString, QVariant> t = [] {
        QHash<QString, QVariant> h{{"stato", QStringLiteral("NUL")}, {"carico", 0}, {"terminale", 0}};
        // The empty string still makes a valid QVariant, so copia writes it instead of taking the
        // column as one to carry over.
        for (const char *c : {"utente_nuovo",
                              "indirizzo_nuovo",
                              "civico_nuovo",
                              "barrato_nuovo",
                              "localita_nuova",
                              "comune_nuovo",
                              "matricola_nuova",
                              "cifre_nuove",
                              "cifre_correttore_nuove",
                              "anno_nuovo",
                              "acc_nuova",
                              "tipo_quadrante_nuovo",
                              "portata_nuova",
                              "note_nuove",
                              "ubicazione_nuova",
                              "data_primo_passaggio",
                              "ora_primo_passaggio",
                              "data_lettura",
                              "ora_lettura",
                              "lettura",
                              "lettura_correttore",
                              "lettura_corretta",
                              "consumo",
                              "segn1",
                              "segn2",
                              "segn3",
                              "flag",
                              "nota",
                              "latitudine",
                              "longitudine",
                              "lettura_eseguita",
                              "flag_controllata",
                              "data_reale_lettura",
                              "censimenti",
                              "data_inizio",
                              "data_fine"})
            h.insert(QString::fromLatin1(c), QString(""));
        for (const char *c : {"locazione_nuova", "classe_nuova", "categoria_merceologica_nuova", "fabbricante_nuovo",
                              "modello_nuovo", "marca_nuova", "matricola_correttore_nuova", "tentativi", "flag_foto_1",
                              "flag_foto_2", "flag_foto_3", "oltre_al_max", "delta_tempo", "editata_da_programma",
                              "numero_satelliti", "numero_invio", "autolettura", "numero_invio_autoletture"})
            h.insert(QString::fromLatin1(c), 0);
        return h;
    }();
    return t;
}

// Turns a false return into Fallita, so callers need no check of their own and must run inside the
// try of CreaDaLista.
void esegui(const QString &sql, const QVariantList &valori)
{
    if (!MySql::Esegui(1, sql, valori, Contesto_))
        throw Fallita{};
}

// A query that finds no rows is a success here; a caller that needs a row has to test RecordCount
// itself.
MySql::Recordset apri(const QString &sql, const QVariantList &valori)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, Contesto_))
        throw Fallita{};
    return rs;
}

// The scratch table lives on the run's own connection: a run that dies takes it with it.
class Scratch {
public:
    // Does not throw: the object is built before the try in CreaDaLista, which asks Ok() instead.
    // `like letture` gives the table the same columns in the same order, which the `select *` in
    // raccogli depends on, and the same unique keys, which make its `insert ignore` skip a reading
    // already gathered.
    explicit Scratch(const QString &nome) : nome_(nome)
    {
        creata_ = MySql::Esegui(1, "create temporary table `" + nome_ + "` like letture", {}, Contesto_);
    }
    ~Scratch()
    {
        // A table left by a failed drop goes with the connection; the user was told of the run already.
        if (creata_)
            (void)MySql::Esegui(1, "drop temporary table if exists `" + nome_ + "`", {}, Contesto_);
    }
    // A copy would drop the same table a second time, while the first object still counts on it.
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
    bool Ok() const { return creata_; }
    // The name is pasted into the statements already quoted, because a table name cannot be bound
    // as a parameter.
    QString Sql() const { return '`' + nome_ + '`'; }

private:
    QString nome_;
    bool creata_ = false;
};

// Each row's readings join the scratch table once; a reading named again takes the later sequence.
qint64 raccogli(const Scratch &s, const QList<Riga> &righe, Fuzioni::Avanzamento *avanzamento)
{
    Fuzioni::AvanzamentoCadenzato barra(avanzamento);
    qint64 copiate = 0;
    for (int i = 0; i < righe.size(); ++i) {
        // Comes before the validity test, so skipped rows move the bar too and it reaches the end
        // of the list.
        barra.Aggiorna(i + 1, int(righe.size()));
        const Riga &r = righe[i];
        if (!r.valida)
            continue;
        const QVariantList chiave{r.numero, r.pdr, r.matricola};
        // A row that could not be gathered would be missing from the new work order without a word.
        esegui("insert ignore into " + s.Sql() + " select * from letture where progressivo=? and pdr=? and matricola=?",
               chiave);
        // Read before the update below runs, because that statement reports its own row count. A
        // reading named in rows 3 and 7 adds 1 at row 3 and 0 at row 7, then the update leaves it
        // with sequence 7.
        copiate += MySql::RigheModificate;
        esegui("update " + s.Sql() + " set sequenza=? where progressivo=? and pdr=? and matricola=?",
               QVariantList{r.sequenza} + chiave);
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    return copiate;
}

// The readings written into the new work order.
qint64 copia(const Scratch &s, const derivate::Numerata &n, qint64 file)
{
    // `nomi` and `scelte` grow together, one entry per column, while `v` gets a value only where
    // `scelte` has a placeholder. For the columns id, progressivo, pdr, stato the statement
    // inserts (`progressivo`, `pdr`, `stato`) from a select of ?, `pdr`, ? with the new number and
    // "NUL" bound in that order.
    QStringList nomi, scelte;
    QVariantList v;
    // The columns are read at run time, so one added to `letture` is carried over with its
    // gathered value unless it is listed in Azzeramento.
    MySql::Recordset c = apri("SHOW COLUMNS IN letture", {});
    for (c.MoveFirst(); !c.Eof(); c.MoveNext()) {
        const QString nome = c.Txt("Field");
        const QString chiave = nome.toLower();
        // Leaving the id out lets the copies get ids of their own instead of colliding with the
        // readings they come from.
        if (chiave == u"id")
            continue;
        nomi << '`' + nome + '`';
        QVariant valore;
        if (chiave == u"lavorazione_id")
            valore = n.id;
        else if (chiave == u"progressivo")
            valore = n.numero;
        else if (chiave == u"indice_file")
            valore = file;
        else
            valore = Azzeramento().value(chiave);
        if (valore.isValid()) {
            scelte << "?";
            v << valore;
        } else {
            scelte << '`' + nome + '`';
        }
    }
    // Inserting in list order is what puts the new readings in the order of the spreadsheet; the
    // old id settles ties between readings with the same sequence.
    esegui("insert into letture (" + nomi.join(", ") + ") select " + scelte.join(", ") + " from " + s.Sql() +
               " order by sequenza, id",
           v);
    return MySql::RigheModificate;
}

// Starts from a fresh Esito, so that the number and counts of a run that stopped halfway do not
// reach the caller.
Esito fallita()
{
    Esito e;
    e.ok = false;
    e.tipo = "#";
    e.titolo = "Errore";
    e.testo = TestoErrore;
    return e;
}

} // namespace

std::optional<quint64> Numero(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The integer route comes first because a double holds whole numbers exactly only up to 2^53,
    // and a longer code would lose its last digits. "00123" gives 123 here. A text with a leading
    // plus sign parses too, but fails the digit test and goes on to the general check.
    const quint64 cifre = t.toULongLong(&ok);
    if (ok && t.front().isDigit())
        return cifre;
    if (!Fuzioni::IsNumeric(t))
        return std::nullopt;
    const double d = Fuzioni::ValoreNumerico(t);
    // The upper bound keeps the cast below within range, as converting a double too large for
    // quint64 is undefined. A value of 12.5 fails because its floor is 12, and a NaN would fail
    // too, being unequal to itself.
    if (d < 0 || d >= 9.2e18 || std::floor(d) != d)
        return std::nullopt;
    return quint64(d);
}

QList<Riga> Righe(const QList<QStringList> &foglio)
{
    QList<Riga> righe;
    if (foglio.isEmpty())
        return righe;
    const QString primo = foglio[0].value(0).trimmed();
    const int inizio = (primo == u"PDR" || !Fuzioni::IsNumeric(primo)) ? 1 : 0;
    for (int i = inizio; i < foglio.size(); ++i) {
        Riga r;
        // With a header, the sheet's row 1 gets sequence 1; without one, row 0 does. Invalid rows
        // use up a number as well, so the sequence can have gaps.
        r.sequenza = i - inizio + 1;
        const QStringList &celle = foglio[i];
        // value() yields an empty string past the end of a short row, so missing cells make the
        // row invalid instead of reading out of bounds. The cells are PDR, serial, work-order
        // number.
        r.matricola = celle.value(1).trimmed();
        const auto pdr = Numero(celle.value(0));
        const auto numero = Numero(celle.value(2));
        r.valida = pdr && numero && !r.matricola.isEmpty();
        // The zeros only fill the fields of an invalid row, so `valida` has to be tested before
        // these numbers are used.
        r.pdr = pdr.value_or(0);
        r.numero = numero.value_or(0);
        righe << r;
    }
    return righe;
}

Esito CreaDaLista(const QList<Riga> &righe, const QString &nome, qint64 sede, Fuzioni::Avanzamento *avanzamento)
{
    Esito e;
    e.scratch = "Letture_Rigenerate_" + QDateTime::currentDateTime().toString("yyMMdd_HHmmss");
    const QString nomeLavorazione = QString(nome).remove('"');
    // Declared before the transaction, so it is destroyed after it: the table is dropped once the
    // transaction object is gone.
    Scratch s(e.scratch);
    if (!s.Ok())
        return fallita();
    bool occupato = false;
    // A meter named twice is one reading.
    QSet<QString> chiavi;
    // The two numbers hold digits only, so the first two bars always mark the field boundaries,
    // even if a serial contains a bar.
    for (const Riga &r : righe)
        if (r.valida)
            chiavi.insert(QString::number(r.numero) + '|' + QString::number(r.pdr) + '|' + r.matricola);
    e.righe = chiavi.size();
    try {
        // Gathering row by row before the transaction opens keeps a long list from holding the
        // lock on work-order numbers.
        e.letture = raccogli(s, righe, avanzamento);
        // The first reading in list order decides the contract, and through it the client, for the
        // whole work order. An empty scratch table means that no row matched, and the run fails.
        MySql::Recordset primo = apri("select appalto_id from " + s.Sql() + " order by sequenza, id limit 1", {});
        if (primo.RecordCount() == 0)
            throw Fallita{};
        const qint64 appalto = primo.TxtNum("appalto_id").toLongLong();
        const Fuzioni::RecordAppalto *contratto = Fuzioni::AppaltoDaId(QString::number(appalto));
        // A contract that is not found does not stop the run; the work order is then written with
        // client 0.
        const qint64 ente = contratto ? contratto->ente_id : 0;

        MySql::Transazione t(1);
        if (!t.Ok())
            throw Fallita{};
        derivate::Numerata n;
        // The number is one above the highest of the whole table, not of this branch alone. The
        // lambda runs once the number is known and before the work-order row is inserted.
        const bool fatto =
            derivate::NumeraLavorazione({sede, false, nomeLavorazione, "0", "0", ente, true, true, false}, n, [&] {
                // Readings already filed under the number would mix with the new ones.
                occupato =
                    apri("select count(*) as n from letture where progressivo=?", {n.numero}).TxtNum("n").toLongLong() >
                    0;
                // `occupato` is captured by reference, so it outlives the throw through
                // NumeraLavorazione and the catch can pass it on.
                if (occupato)
                    throw Fallita{};
            });
        if (!fatto)
            throw Fallita{};
        e.numero = n.numero;
        esegui("insert into caricofile (caricofile_progressivo, caricofile_nome, caricofile_data, caricofile_data_in, "
               "caricofile_data_out, caricofile_ente_id, caricofile_appalto_id, caricofile_numero_letture_stimate) "
               "values (?, ?, ?, '', '', ?, ?, ?)",
               {n.numero, e.scratch, QDate::currentDate().toString("dd/MM/yyyy"), ente, appalto, e.letture});
        const qint64 file = MySql::UltimoIdInserito.toLongLong();
        if (file <= 0)
            throw Fallita{};
        // The copy must write as many rows as were gathered; any difference gives up the whole run
        // before the commit.
        if (copia(s, n, file) != e.letture)
            throw Fallita{};
        if (PrimaDelCommit)
            PrimaDelCommit();
        if (!t.Commit())
            throw Fallita{};
    } catch (const Fallita &) {
        Esito f = fallita();
        f.occupato = occupato;
        return f;
    }
    return e;
}

void CreaNuovaLavDaPdrinExcel()
{
    const QString cartella = QFileInfo(main_prg::DirIN).isDir() ? main_prg::DirIN : QDir::homePath();
    const ui::Answer file = ui::openFile("Lista Verifiche", cartella, "*.xls");
    // The test looks at the last three characters, so a name ending in .xlsx yields "lsx" and is
    // refused.
    if (!file.accepted || file.text.right(3) != u"xls" || !QFileInfo(file.text).isFile()) {
        main_prg::MostraMessaggio("!", "Processo interrotto", "Non hai selezionato il file corretto");
        return;
    }
    QString errore;
    const auto foglio = platform::spreadsheet::readSheet(file.text, 0, &errore);
    if (!foglio) {
        main_prg::MostraMessaggio("#", "Errore", TestoErrore + "\n" + errore);
        return;
    }
    const ui::Answer nome =
        ui::input("Nome Nuova Lavorazione", "Prego dai un nome alla nuova lavorazione di ripassi/controlli");
    // Cancelling or leaving the name empty ends the procedure without a message; the database has
    // not been touched yet.
    if (!nome.accepted || nome.text.isEmpty())
        return;
    ui::busy(true);
    const Esito e = CreaDaLista(Righe(*foglio), nome.text, Fuzioni::NUM_DB(main_prg::Sede_id).toLongLong(),
                                funzioni_speciali::ConsoleAperta.avanzamento);
    ui::busy(false);
    // This message comes before the general one: `ok` is false in this case too, so the result
    // still goes through esiti::Mostra.
    if (e.occupato)
        main_prg::MostraMessaggio("!", "Progressivo Occupato", "Non si riesce a rigenerare le letture");
    if (!esiti::Mostra(e))
        return;
    const QString nuova =
        " nella nuova lavorazine " + QString::number(e.numero) + " - " + QString(nome.text).remove('"');
    // A row of the list that names no reading is not in the new work order: say how many are.
    if (e.letture < e.righe)
        main_prg::MostraMessaggio("!", "Fine",
                                  "Rigenerate " + QString::number(e.letture) + " letture su " +
                                      QString::number(e.righe) + " righe valide della lista" + nuova +
                                      ": le altre righe non corrispondono a nessuna lettura");
    else
        main_prg::MostraMessaggio("", "Fine",
                                  "Processo concluso con successo. Rigenerate " + QString::number(e.letture) +
                                      " letture" + nuova);
    if (Fuzioni::AggiornaListaLavorazioni)
        Fuzioni::AggiornaListaLavorazioni();
}

} // namespace lista_contatori
