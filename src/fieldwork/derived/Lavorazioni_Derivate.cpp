/*
 * Derives a work order from readings of another one, either as a new work order or by adding to an
 * existing one. Crea holds a lock on the source and, in one transaction on the branch connection,
 * passes the chosen readings through the staging table `importazione_letture`, clears their
 * results there and copies them into `letture`. Steps carry a number; a failure throws Guasto with
 * it, and Crea reports it in the Esito. NumeraLavorazione can also be called alone, within the
 * caller's transaction. Concludi and ConcludiEChiudi belong after the commit.
 */
#include "fieldwork/derived/Lavorazioni_Derivate.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>
#include <QSet>

namespace derivate {

namespace {

const QString Contesto_ = QStringLiteral("lavorazione derivata");

// Two workstations deriving from the same source wait for each other: the check of what the
// derived work order already holds and the copy stay one step.
class BloccoSorgente {
public:
    // MySQL lock names are shared by the whole server, so the database name is part of this one:
    // source 12 of two branches gives two different locks.
    explicit BloccoSorgente(qint64 idSorgente)
        : nome_(MySql::NomeDatabase(1) + ".derivata." + QString::number(idSorgente))
    {
        MySql::Recordset rs;
        // get_lock waits up to 60 seconds and answers 1 when the lock is taken, 0 on a timeout and
        // null on an error, so anything but 1 counts as refused.
        preso_ =
            MySql::Esegui(1, rs, "select get_lock(?, 60) as preso", {nome_}, Contesto_) && rs.TxtNum("preso") == u"1";
    }
    ~BloccoSorgente()
    {
        if (!preso_)
            return;
        // After the work: a release refused with the link kept leaves the source held by this session
        // until the program closes, and the work done stands. With the link gone the server frees it.
        main_prg::AggiornaDopoIlLavoro(QStringLiteral("la riserva della lavorazione di origine"), [this] {
            MySql::Recordset rs;
            (void)MySql::Esegui(1, rs, "select release_lock(?) as rilasciato", {nome_}, Contesto_);
        });
    }
    // A copy would release the lock while the first object still relies on it.
    BloccoSorgente(const BloccoSorgente &) = delete;
    BloccoSorgente &operator=(const BloccoSorgente &) = delete;
    bool Ok() const { return preso_; }

private:
    QString nome_;
    bool preso_ = false;
};

// Holds the number of the step that failed, which Crea copies into Esito::fase.
struct Guasto {
    int fase;
};

// Marks the start of a step. When the hook PrimaDellaFase is set and answers false, the run fails
// there exactly as if the step's own statement had failed; when it is unset, the step goes ahead.
void fase(int n)
{
    if (PrimaDellaFase && !PrimaDellaFase(n))
        throw Guasto{n};
}

// `n` is the step blamed for a failure, `target` the connection: 1 for the branch database, 0 for
// the main one.
void esegui(int n, int target, const QString &sql, const QVariantList &valori)
{
    fase(n);
    if (!MySql::Esegui(target, sql, valori, Contesto_))
        throw Guasto{n};
}

// Throws when the query fails, not when it finds nothing; callers that need a row check for it.
MySql::Recordset apri(int n, int target, const QString &sql, const QVariantList &valori)
{
    fase(n);
    MySql::Recordset rs;
    if (!MySql::Esegui(target, rs, sql, valori, Contesto_))
        throw Guasto{n};
    return rs;
}

// Does not double a backtick inside the name, so tabellaPrincipale turns away a database name that
// contains one.
QString campo(const QString &nome)
{
    return '`' + nome + '`';
}

// The columns that staging and copy carry: those of the staging table that `letture` has too, in the
// staging table's order, without the reading id (the derived readings get new ids) and the excluded.
QStringList colonne(const QStringList &escluse)
{
    // Names are compared in lower case, since MySQL ignores case in column names, while the result
    // keeps the staging table's spelling. With id, progressivo, PDR and extra in staging, and id,
    // progressivo and pdr in `letture`, the result is progressivo, PDR.
    QSet<QString> letture;
    MySql::Recordset l = apri(61, 1, "SHOW COLUMNS IN letture", {});
    for (l.MoveFirst(); !l.Eof(); l.MoveNext())
        letture.insert(l.Txt("Field").toLower());
    QSet<QString> fuori{QStringLiteral("id")};
    for (const QString &e : escluse)
        fuori.insert(e.toLower());
    QStringList c;
    MySql::Recordset s = apri(61, 1, "SHOW COLUMNS IN importazione_letture", {});
    for (s.MoveFirst(); !s.Eof(); s.MoveNext()) {
        const QString nome = s.Txt("Field");
        if (letture.contains(nome.toLower()) && !fuori.contains(nome.toLower()))
            c << nome;
    }
    return c;
}

// The main database's work-order table, named for the branch connection: the derived row is written
// in the run's own transaction, so that a run that dies leaves no work order behind.
QString tabellaPrincipale()
{
    const QString principale = MySql::NomeDatabase(0);
    // An empty result tells the caller that the table cannot be named: tabellaLavorazioni throws
    // on it, NumeraLavorazione returns false.
    if (principale.isEmpty() || principale.contains('`'))
        return {};
    return campo(principale) + ".lavorazione";
}

QString tabellaLavorazioni(int n)
{
    const QString t = tabellaPrincipale();
    if (t.isEmpty())
        throw Guasto{n};
    return t;
}

// Meant for a query that aliases the source readings as `a`; it adds one parameter, the derived
// number, which must be bound last. `<=>` treats two nulls as equal: with a plain `=` a reading
// without a PDR would never match its earlier copy and would be copied again at each run. It looks
// at `letture` alone, so two selected source readings with the same PDR both pass.
QString ugualePdr()
{
    return QStringLiteral(" and not exists (select 1 from letture d where d.progressivo=? and d.pdr <=> a.pdr)");
}

qint64 contaSelezione(const Opzioni &o, qint64 numero)
{
    // The values follow the placeholders: source number, the condition's own values, then the
    // derived number. The parentheses around the condition keep an `or` inside it from reaching
    // readings of other work orders.
    QVariantList v{o.numeroSorgente};
    v += o.condizione.valori;
    QString sql = "select count(*) as totale from letture a where a.progressivo=? and (" + o.condizione.testo + ")";
    if (numero > 0) {
        sql += ugualePdr();
        v << numero;
    }
    return apri(62, 1, sql, v).TxtNum("totale").toLongLong();
}

void nuovaLavorazione(const Opzioni &o, Esito &e)
{
    fase(4);
    Numerata n;
    // If numbering fails with the number still 0, the highest number could not be read, which is
    // step 4; with a number set, the row insert failed, which is step 5. The callback can also
    // throw its own Guasto straight through NumeraLavorazione.
    if (!NumeraLavorazione({o.sede, o.numeroDellaSede, o.nome, o.dataIn, o.dataOut, o.ente, o.scriviEnte, o.blocca}, n,
                           [] { fase(5); }))
        throw Guasto{n.numero > 0 ? 5 : 4};
    e.numero = n.numero;
    e.nuova = true;
    fase(6);
    e.id = n.id;
}

void lavorazioneEsistente(const Opzioni &o, Esito &e)
{
    MySql::Recordset rs =
        apri(3, 0, "select lavorazione_progressivo from lavorazione where lavorazione_id=?", {o.idEsistente});
    e.id = o.idEsistente;
    e.numero = rs.TxtNum("lavorazione_progressivo").toLongLong();
    // A work order that is not found, or has no positive number, stops the run at step 3, before
    // anything is written.
    if (rs.RecordCount() == 0 || e.numero <= 0)
        throw Guasto{3};
}

// Each source file that holds a staged reading gets its copy under the derived number; the staged
// readings are then pointed at the copies in one statement, so that a copy's id that equals another
// source file's id cannot be taken for it.
void fileDellaSorgente(const Contesto &x)
{
    // Needs the staging rows in place with the source's file ids still in `indice_file`, so it
    // runs after stagingAzzerato. Source files with no staged reading are not copied.
    MySql::Recordset rs = apri(9, 1,
                               "select f.caricofile_id, f.caricofile_nome, f.caricofile_righe_intestazione, "
                               "f.caricofile_ente_id, f.caricofile_appalto_id from caricofile f where "
                               "f.caricofile_progressivo=? and exists (select 1 from importazione_letture s where "
                               "s.lavorazione_id=? and s.progressivo=? and s.indice_file=f.caricofile_id)",
                               {x.numeroSorgente, x.id, x.numero});
    QString casi;
    QVariantList v;
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        esegui(9, 1,
               "insert into caricofile (caricofile_progressivo, caricofile_nome, caricofile_data, caricofile_data_in, "
               "caricofile_data_out, caricofile_righe_intestazione, caricofile_ente_id, caricofile_appalto_id, "
               "caricofile_numero_letture_stimate, caricofile_numero_invio) values (?, ?, ?, '', '', ?, ?, ?, 0, 0)",
               {x.numero, rs.Txt("caricofile_nome"), oggi, rs.Field("caricofile_righe_intestazione"),
                rs.Field("caricofile_ente_id"), rs.Field("caricofile_appalto_id")});
        const qint64 id = MySql::UltimoIdInserito.toLongLong();
        if (id <= 0)
            throw Guasto{9};
        // Suppose file 5 is copied as 40 and file 40 as 41. Separate updates would move the
        // readings of file 5 to 40 and then on to 41; a single case compares the old value once,
        // so they stop at 40.
        casi += " when ? then ?";
        v << rs.Field("caricofile_id") << id;
    }
    // Without a single pair the case expression would have no branch and the statement would not
    // parse.
    if (casi.isEmpty())
        return;
    // Bound after the pairs, because the where clause comes after the case in the text.
    v << x.id << x.numero;
    esegui(9, 1,
           "update importazione_letture set indice_file = case indice_file" + casi +
               " else indice_file end where lavorazione_id=? and progressivo=?",
           v);
}

qint64 fileImportato(const Opzioni &o, const Esito &e)
{
    // Readings added to an existing work order join the file of one of its present readings. If it
    // has none, there is no file to join and step 9 fails.
    if (!e.nuova) {
        MySql::Recordset rs = apri(9, 1, "select indice_file from letture where progressivo=? limit 1", {e.numero});
        if (rs.RecordCount() == 0)
            throw Guasto{9};
        return rs.TxtNum("indice_file").toLongLong();
    }
    const FileImportato &f = o.file;
    esegui(9, 1,
           "insert into caricofile (caricofile_progressivo, caricofile_nome, caricofile_data, caricofile_data_in, "
           "caricofile_data_out, caricofile_righe_intestazione, caricofile_ente_id, caricofile_appalto_id, "
           "caricofile_numero_letture_stimate, caricofile_numero_invio) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
           {e.numero, f.nome, f.data, f.dataIn, f.dataOut, f.intestazione, f.ente, f.appalto});
    const qint64 id = MySql::UltimoIdInserito.toLongLong();
    if (id <= 0)
        throw Guasto{9};
    return id;
}

// Steps 8 to 11 in one statement: the chosen source readings enter the staging table already
// belonging to the derived work order and its file, with their results cleared.
void stagingAzzerato(const Opzioni &o, const QStringList &c, const Contesto &x)
{
    // Holds what replaces the source value of a column. insert() overwrites an earlier entry, so
    // later layers win: the common clearing, then `azzera`, then `calcola`, then the derived work
    // order's identity. A column cleared by the common table but computed in `calcola` ends up
    // with the computed expression. Keys must be in lower case, as the lookup below uses the
    // lowered name, and a key whose column is not in `c` has no effect.
    QHash<QString, Sql> valore;
    // The two calls in the loop return the same static hash, so both iterators belong to one
    // container.
    if (o.azzeramentoComune)
        for (auto i = AzzeramentoComune().cbegin(); i != AzzeramentoComune().cend(); ++i)
            valore.insert(i.key(), {"?", {i.value()}});
    for (auto i = o.azzera.cbegin(); i != o.azzera.cend(); ++i)
        valore.insert(i.key(), {"?", {i.value()}});
    for (auto i = o.calcola.cbegin(); i != o.calcola.cend(); ++i)
        valore.insert(i.key(), i.value());
    valore.insert("progressivo", {"?", {x.numero}});
    valore.insert("lavorazione_id", {"?", {x.id}});
    // When the source's files are copied instead, this entry is left out, so that
    // fileDellaSorgente can still match the staged readings to their old files.
    if (!o.fileDellaSorgente)
        valore.insert("indice_file", {"?", {x.fileId}});
    QStringList scelte;
    QVariantList v;
    for (const QString &nome : c) {
        const auto i = valore.constFind(nome.toLower());
        if (i == valore.constEnd()) {
            scelte << "a." + campo(nome);
            continue;
        }
        // The expression's values are appended as its text is, in column order, so placeholders
        // and values stay matched. An expression may name source columns through the alias `a`.
        scelte << "(" + i->testo + ")";
        v += i->valori;
    }
    // From here the values belong to the where clause: source number, condition, and the derived
    // number for ugualePdr at the end.
    v << x.numeroSorgente;
    v += o.condizione.valori;
    v << x.numero;
    QStringList nomi;
    for (const QString &nome : c)
        nomi << campo(nome);
    esegui(8, 1,
           "insert into importazione_letture (" + nomi.join(", ") + ") select " + scelte.join(", ") +
               " from letture a where a.progressivo=? and (" + o.condizione.testo + ")" + ugualePdr(),
           v);
}

// The same column list serves both sides of the insert, so each value lands in the column of the
// same name. The row count is read here, before the delete that follows in Crea can replace it.
qint64 copia(const QStringList &c, const Contesto &x)
{
    QStringList nomi;
    for (const QString &nome : c)
        nomi << campo(nome);
    const QString elenco = nomi.join(", ");
    esegui(12, 1,
           "insert into letture (" + elenco + ") select " + elenco +
               " from importazione_letture where lavorazione_id=? and progressivo=?",
           {x.id, x.numero});
    return MySql::RigheModificate;
}

// Writes the derived work order's id into the source's row, so the source points at its follow-up
// and not the reverse.
void collega(const Contesto &x)
{
    // On the branch connection, so that the link commits with the readings.
    esegui(14, 1, "update " + tabellaLavorazioni(14) + " set lavorazione_ripasso=? where lavorazione_id=?",
           {x.id, x.idSorgente});
}

} // namespace

const QHash<QString, QVariant> &AzzeramentoComune()
{
    // Filled once and then shared by reference. The keys are lower case, as stagingAzzerato
    // expects.
    static const QHash<QString, QVariant> t = [] {
        QHash<QString, QVariant> h{{"stato", QStringLiteral("NUL")}};
        for (const char *c : {"civico_nuovo",
                              "barrato_nuovo",
                              "localita_nuova",
                              "comune_nuovo",
                              "matricola_nuova",
                              "cifre_nuove",
                              "anno_nuovo",
                              "acc_nuova",
                              "locazione_nuova",
                              "classe_nuova",
                              "marca_nuova",
                              "matricola_correttore_nuova",
                              "tipo_quadrante_nuovo",
                              "portata_nuova",
                              "note_nuove",
                              "ubicazione_nuova",
                              "data_primo_passaggio",
                              "ora_primo_passaggio",
                              "ora_lettura",
                              "lettura_correttore",
                              "lettura_corretta",
                              "consumo",
                              "segn2",
                              "segn3",
                              "flag",
                              "lettura_eseguita",
                              "data_reale_lettura",
                              "controllata_da",
                              "data_inizio",
                              "fascia_oraria",
                              "esito_contatto",
                              "flag_controllata"})
            h.insert(QString::fromLatin1(c), QString(""));
        for (const char *c : {"categoria_merceologica_nuova", "fabbricante_nuovo", "modello_nuovo", "tentativi",
                              "flag_foto_1", "flag_foto_2", "flag_foto_3", "oltre_al_max", "delta_tempo",
                              "editata_da_programma", "numero_invio", "autolettura", "terminale", "carico"})
            h.insert(QString::fromLatin1(c), 0);
        return h;
    }();
    return t;
}

Esito Crea(const Opzioni &o)
{
    Esito e;
    // Outside the try, and so released after the transaction has ended: a workstation waiting for
    // the same source then counts against readings already committed.
    BloccoSorgente sorgente(o.idSorgente);
    if (!sorgente.Ok()) {
        e.fase = 3;
        e.errore = QStringLiteral("la lavorazione è in uso su un'altra postazione");
        return e;
    }
    try {
        if (o.idEsistente > 0)
            lavorazioneEsistente(o, e);
        // For an existing work order its number is passed, so readings whose PDR it already holds
        // are not counted; for a new one 0 leaves that test out. With nothing to copy the run ends
        // as Vuota before a number is taken or a row written.
        e.letture = contaSelezione(o, o.idEsistente > 0 ? e.numero : 0);
        if (e.letture == 0) {
            e.stato = Stato::Vuota;
            return e;
        }
        const QStringList c = colonne(o.escluse);
        {
            MySql::Transazione t(1);
            // A transaction that cannot start is blamed on the first step that would have used it:
            // 7 when adding to an existing work order, 4 when making a new one.
            if (!t.Ok())
                throw Guasto{o.idEsistente > 0 ? 7 : 4};
            if (o.idEsistente <= 0)
                nuovaLavorazione(o, e);
            fase(7);
            // Rows left in staging under this id and number would otherwise be copied into
            // `letture` with the new ones, since copia selects by those two values alone.
            esegui(7, 1, "delete from importazione_letture where lavorazione_id=? and progressivo=?", {e.id, e.numero});
            Contesto x{o.numeroSorgente, o.idSorgente, e.numero, e.id, 0};
            if (!o.fileDellaSorgente)
                x.fileId = fileImportato(o, e);
            stagingAzzerato(o, c, x);
            if (o.fileDellaSorgente)
                fileDellaSorgente(x);
            // Replaces the earlier estimate with the number of rows really inserted.
            e.letture = copia(c, x);
            esegui(13, 1, "delete from importazione_letture where lavorazione_id=? and progressivo=?",
                   {e.id, e.numero});
            // These steps run after the copy but before the commit, with the numbers and ids in
            // `x`; one that returns false gives up the readings just copied as well.
            for (const Passo &p : o.dopoLaCopia) {
                fase(13);
                if (!p(x))
                    throw Guasto{13};
            }
            if (o.collega)
                collega(x);
            fase(15);
            if (!t.Commit())
                throw Guasto{15};
        }
        e.stato = Stato::Fatta;
    } catch (const Guasto &g) {
        // The number and id may already be filled in when a later step fails, so `stato` is what
        // tells whether the work order exists.
        e.fase = g.fase;
        e.errore = MySql::UltimoErrore;
        e.stato = Stato::Guasto;
    }
    return e;
}

bool NumeraLavorazione(const NuovaRiga &r, Numerata &n, const std::function<void()> &primaDellaRiga)
{
    const QString tabella = tabellaPrincipale();
    if (tabella.isEmpty())
        return false;
    // The next number is the highest plus one, for the whole table or for one branch: if the
    // highest is 41, the new one is 42.
    QString sql = "select max(lavorazione_progressivo) as massimo from " + tabella;
    QVariantList v;
    if (r.numeroDellaSede) {
        sql += " where lavorazione_sede_id=?";
        v << r.sede;
    }
    // A locking read: until the caller commits, no other workstation can read the same highest
    // number or insert after it, and one that holds the table lock makes this one wait.
    MySql::Recordset rs;
    // The row lock lasts as long as the transaction, so the caller must have one open on
    // connection 1; with autocommit it would end with this statement.
    if (!MySql::Esegui(1, rs, r.blocca ? sql + " for update" : sql, v, Contesto_))
        return false;
    n.numero = rs.TxtNum("massimo").toLongLong() + 1;
    // The number is set but the row is not yet written, so the caller can still stop here by
    // throwing.
    if (primaDellaRiga)
        primaDellaRiga();
    QString colonne = "lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome, lavorazione_data, "
                      "lavorazione_fatturata, lavorazione_archiviata, lavorazione_data_in, lavorazione_data_out";
    // The creation time and the two zero flags are written in the text, so eight columns take only
    // five bound values. The optional parts below extend columns, placeholders and values together
    // and in the same order.
    QString segni = "?, ?, ?, CURRENT_TIMESTAMP(), 0, 0, ?, ?";
    QVariantList valori{r.sede, n.numero, r.nome, r.dataIn, r.dataOut};
    if (r.scriviEnte) {
        colonne += ", ente";
        segni += ", ?";
        valori << r.ente;
    }
    // The client goes into `ente` as a number and into `enti` as text; the second is written only
    // along with the first.
    if (r.scriviEnte && r.scriviEnti) {
        colonne += ", enti";
        segni += ", ?";
        valori << QString::number(r.ente);
    }
    if (!MySql::Esegui(1, "insert into " + tabella + " (" + colonne + ") values (" + segni + ")", valori, Contesto_))
        return false;
    n.id = MySql::UltimoIdInserito.toLongLong();
    // False also when the insert gave no usable id. The row may exist by then, so the caller has
    // to leave the transaction uncommitted.
    return n.id > 0;
}

void Concludi(const Esito &e, qint64 numeroSorgente, const QString &titolo, const QString &testoLog)
{
    // The work order is committed: a recount that fails is told by the closing below, never by a
    // box asking to do the work again (that would make a second work order).
    const bool contati = [&e] {
        const main_prg::DopoIlLavoro dopo(QStringLiteral("i conteggi della lavorazione"));
        return bool(main_prg::RiallineaOAlProssimoAvvio(QString::number(e.id), QString::number(e.numero)));
    }();
    if (contati)
        main_prg::MostraMessaggio("", titolo, "Processo concluso con successo");
    else
        main_prg::MostraMessaggio(
            "!", titolo, "Processo concluso.\r\n" + main_prg::ContatoriAlProssimoAvvio(QString::number(e.numero)));
    const QString sorgente = QString::number(numeroSorgente);
    // Without a known user no log entry is written; the rest of the closing goes on.
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Funzione Speciale", testoLog + sorgente, sorgente);
    if (Fuzioni::AggiornaListaLavorazioni)
        Fuzioni::AggiornaListaLavorazioni();
}

// Unlike Concludi, it stays silent when the recount succeeds and writes no log entry.
void ConcludiEChiudi(const Esito &e)
{
    // The work order is committed: a recount that fails is told as left to the next start, never as
    // work to do again (that would make a second work order).
    if (!main_prg::RiallineaOAlProssimoAvvio(QString::number(e.id), QString::number(e.numero)))
        main_prg::MostraPassoFallito("Zux 4", "Processo concluso.\r\n" +
                                                  main_prg::ContatoriAlProssimoAvvio(QString::number(e.numero)));
    if (Fuzioni::AggiornaListaLavorazioni)
        Fuzioni::AggiornaListaLavorazioni();
    // Closing the console comes last, after the work-order list has been refreshed.
    if (funzioni_speciali::ConsoleAperta.chiudi)
        funzioni_speciali::ConsoleAperta.chiudi();
}

} // namespace derivate
