/*
 * Creates a new reading for a meter replacement by copying the meter point's last visit into the
 * work order set aside for such jobs. Contatori finds the meter in `trasporto_dati`,
 * DestinazioneDaImpostazioni tells where the new job goes, and CreaSostituzione takes the chosen
 * row's id and does the work. The copy passes through the staging table `importazione_letture`,
 * where it gets its new work order and loses the results of the old visit before it enters
 * `letture`. All of this runs in one transaction on connection 1, and the steps depend on the row
 * count and last inserted id that MySql keeps from the latest statement.
 */
#include "mainwindow/repairs/Sostituzione_Singola.h"

#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/repairs/Tabelle_Letture.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/readings/Trasporto_Dati_Colonne.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QSet>
#include <QStringList>

namespace sostituzione {

namespace {

const QString Contesto = QStringLiteral("nella creazione della sostituzione singola");

// Reads a whole number from the PARAMETRI settings; a text that is not an integer gives the
// default instead of 0.
qint64 numero(const char *chiave, qint64 predefinito)
{
    const QString v = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", QString::fromLatin1(chiave),
                                                  QString::number(predefinito))
                          .trimmed();
    return Fuzioni::IsIntero(v) ? v.toLongLong() : predefinito;
}

// The previous visit's fields that the new job starts without.
QVariantList azzerati(QStringList &assegnazioni)
{
    struct V {
        const char *colonna;
        QVariant valore;
    };
    const V valori[] = {{"civico_nuovo", ""},
                        {"barrato_nuovo", ""},
                        {"localita_nuova", ""},
                        {"comune_nuovo", ""},
                        {"matricola_nuova", ""},
                        {"cifre_nuove", ""},
                        {"anno_nuovo", ""},
                        {"acc_nuova", ""},
                        {"locazione_nuova", ""},
                        {"classe_nuova", ""},
                        {"categoria_merceologica_nuova", 0},
                        {"fabbricante_nuovo", 0},
                        {"modello_nuovo", 0},
                        {"marca_nuova", ""},
                        {"matricola_correttore_nuova", ""},
                        {"tipo_quadrante_nuovo", ""},
                        {"portata_nuova", ""},
                        {"note_nuove", ""},
                        {"ubicazione_nuova", ""},
                        {"data_primo_passaggio", ""},
                        {"ora_primo_passaggio", ""},
                        {"ora_lettura", ""},
                        {"lettura_correttore", ""},
                        {"lettura_corretta", ""},
                        {"consumo", ""},
                        {"segn2", ""},
                        {"segn3", ""},
                        {"flag", ""},
                        {"tentativi", 0},
                        {"flag_foto_1", 0},
                        {"flag_foto_2", 0},
                        {"flag_foto_3", 0},
                        {"flag_foto_4", 0},
                        {"flag_foto_5", 0},
                        {"oltre_al_max", 0},
                        {"delta_tempo", 0},
                        {"editata_da_programma", 0},
                        {"numero_satelliti", 0},
                        {"latitudine", ""},
                        {"longitudine", ""},
                        {"numero_invio", 0},
                        {"autolettura", 0},
                        {"lettura_eseguita", ""},
                        {"data_reale_lettura", ""},
                        {"terminale", 0},
                        {"carico", 0},
                        {"controllata_da", ""},
                        {"data_inizio", ""},
                        {"data_fine", ""},
                        {"fascia_oraria", ""},
                        {"esito_contatto", ""},
                        {"flag_controllata", ""},
                        {"censimenti", QString(100, '0')}};
    QVariantList p;
    for (const V &v : valori) {
        assegnazioni << "`" + QString::fromLatin1(v.colonna) + "`=?";
        p << v.valore;
    }
    return p;
}

// One copy of the row `idTrasporto` into the staging table: the columns `trasporto_dati` keeps from
// it, the others that `lette` names from the one reading `unione` joins as `l` (none: the kept alone).
bool copia(const QStringList &colonne, const QString &unione, const QSet<QString> &lette, qint64 idTrasporto)
{
    QStringList verso, scelte;
    for (const QString &c : colonne) {
        const bool tenuta = trasporto::Tenuta(c.mid(1, c.size() - 2));
        if (!tenuta && !lette.contains(c.toLower()))
            continue;
        // The two lists grow together: the position is what ties a target column to its source.
        verso << c;
        scelte << (tenuta ? "t." : "l.") + c;
    }
    return MySql::Esegui(1,
                         "insert into importazione_letture (" + verso.join(',') + ") select " + scelte.join(',') +
                             " from trasporto_dati t " + unione + " where t.id=? limit 1",
                         {idTrasporto}, Contesto);
}

// Lower case on both sides, so that tables spelling a column differently still match.
QSet<QString> minuscole(const QStringList &nomi)
{
    QSet<QString> s;
    for (const QString &n : nomi)
        s.insert(n.toLower());
    return s;
}

// The meter point's last visit into the staging table: what `trasporto_dati` keeps, the rest from
// the shipped reading in `letture` or, once its work order is archived, in `letture_archivio`: the
// same id in the same work order, or, for a row narrowed when its reading was already archived (it
// has no id), the reading of the same work order, number and client. Only what the row keeps when
// the reading is in neither.
bool copiaUltimaVisita(const QStringList &colonne, qint64 idTrasporto)
{
    const QString id = "t." + QString(trasporto::IdLettura);
    struct Fonte {
        QString tabella, unione;
    };
    // The third source is reached only by rows without a reading id, as the first two cannot match
    // a null. `<=>` is MySQL's equality that also holds between two nulls, so a row and a reading
    // both without a client still match.
    const Fonte fonti[] = {
        {"letture", "l.id = " + id},
        {"letture_archivio", "l.id = " + id + " and l.progressivo = t.progressivo"},
        {"letture_archivio",
         id + " is null and l.progressivo = t.progressivo and l.sequenza = t.sequenza and l.codice_ente <=> "
              "t.codice_ente"},
    };
    QStringList archiviate;
    // If the archive has no `id` column or its columns cannot be read, its two sources are skipped
    // and the search falls through to the kept columns alone.
    const bool archivio = griglia::EsisteColonna(1, "letture_archivio", "id") &&
                          tabelle::ColonneComuni("letture_archivio", true, archiviate);
    for (const Fonte &f : fonti) {
        const bool inLetture = f.tabella == u"letture";
        if (!inLetture && !archivio)
            continue;
        // `letture` can supply every column of the list; for the archive only the columns it has
        // are named, and the others are left out of the insert.
        if (!copia(colonne, "join " + f.tabella + " l on " + f.unione, minuscole(inLetture ? colonne : archiviate),
                   idTrasporto))
            return false;
        if (MySql::RigheModificate == 1)
            return true;
    }
    return copia(colonne, {}, {}, idTrasporto) && MySql::RigheModificate == 1;
}

} // namespace

// The initial values of Destinazione serve as defaults, so a missing or unreadable setting leaves
// that member as it was.
Destinazione DestinazioneDaImpostazioni()
{
    Destinazione d;
    d.progressivo = numero("sostituzioni_progressivo", d.progressivo);
    d.lavorazioneId = numero("sostituzioni_lavorazione_id", d.lavorazioneId);
    d.ente = int(numero("sostituzioni_ente", d.ente));
    d.appalto = int(numero("sostituzioni_appalto", d.appalto));
    return d;
}

// Returns false only when the query fails; a customer without meters gives true and an empty list.
// With `numero` the search is narrowed to locations holding that number followed by a closing
// bracket: 12 finds "12)" but not "123)". Any text may come before it, so several meters can still
// come back, in order of id.
bool Contatori(const QString &codiceUtente, const QString *numero, QVector<Contatore> &trovati)
{
    trovati.clear();
    if (Fuzioni::ChiaveAssente(codiceUtente))
        return true; // 0 is no customer's code
    QString sql = "select id, utente, indirizzo, civico, comune, ubicazione from trasporto_dati where codice_utente=?";
    QVariantList p{codiceUtente};
    if (numero) {
        QString modello = *numero;
        // Makes the typed text literal inside LIKE: "5_A" becomes "5\_A". The backslash has to be
        // doubled first, or the ones added for % and _ would be doubled as well.
        modello.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
        sql += " and ubicazione like ?";
        p << "%" + modello + ")%";
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql + " order by id", p, "nella ricerca del contatore da sostituire"))
        return false;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        trovati << Contatore{
            rs.Field("id").toLongLong(), rs.Txt("utente"), rs.Txt("indirizzo"), rs.Txt("civico"), rs.Txt("comune"),
            rs.Txt("ubicazione")};
    return true;
}

// The "fase" number in `errore` tells which step stopped. `sequenza` is assigned before the row is
// written, so it stands for a new reading only when the result is true.
bool CreaSostituzione(const Destinazione &d, qint64 idTrasporto, qint64 &sequenza, QString &errore)
{
    sequenza = 0;
    MySql::Transazione t(1);
    if (!t.Ok()) {
        errore = "transazione non aperta";
        return false;
    }
    MySql::Recordset rs;
    // The last reading of the work order gives both the next number (after 340 comes 341) and the
    // file that the new reading joins. An empty work order, or one whose last reading has no
    // positive `indice_file`, is therefore refused.
    if (!MySql::Esegui(1, rs,
                       "select sequenza, indice_file from letture where progressivo=? order by sequenza desc limit 1",
                       {d.progressivo}, Contesto)) {
        errore = "fase 4 [ " + MySql::UltimoErrore + " ]";
        return false;
    }
    if (rs.Eof() || rs.Field("indice_file").toLongLong() <= 0) {
        errore = "la lavorazione " + QString::number(d.progressivo) + " non ha un file a cui aggiungere la lettura";
        return false;
    }
    sequenza = rs.Field("sequenza").toLongLong() + 1;
    const qint64 file = rs.Field("indice_file").toLongLong();
    QStringList colonne;
    if (!tabelle::ColonneComuni("importazione_letture", true, colonne)) {
        errore = "fase 5 [ " + MySql::UltimoErrore + " ]";
        return false;
    }
    const QString elenco = colonne.join(',');
    if (!copiaUltimaVisita(colonne, idTrasporto)) {
        errore = "fase 6 [ " + MySql::UltimoErrore + " ]";
        return false;
    }
    // The id of the row just staged, to be read before another insert replaces it. The update, the
    // copy and the delete below all use it, so other rows in the staging table are left alone.
    const qint64 staged = MySql::UltimoIdInserito.toLongLong();
    QStringList assegnazioni{"progressivo=?", "lavorazione_id=?", "periodicita='Y'", "codice_ente=?",
                             "appalto_id=?",  "sequenza=?",       "indice_file=?",   "stato='NUL'"};
    // One value for each placeholder of the fixed assignments, in the same order; `periodicita`
    // and `stato` are written as literals and take none. The cleared fields follow, and the staged
    // id comes last, for the where.
    QVariantList p{d.progressivo, d.lavorazioneId, d.ente, d.appalto, sequenza, file};
    QStringList tutte;
    QVariantList valori = azzerati(tutte);
    // Only the columns the staging table has.
    QSet<QString> presenti;
    for (const QString &c : colonne)
        presenti.insert(c.toLower());
    for (int i = 0; i < tutte.size(); ++i) {
        // Takes the name from between the back quotes of "`tentativi`=?" and puts it in lower
        // case; the quotes are added again for the lookup because the names in `presenti` carry
        // them.
        const QString nome = tutte[i].section('`', 1, 1).toLower();
        if (presenti.contains("`" + nome + "`")) {
            assegnazioni << tutte[i];
            p << valori[i];
        }
    }
    p << staged;
    if (!MySql::Esegui(1, "update importazione_letture set " + assegnazioni.join(", ") + " where id=?", p, Contesto)) {
        errore = "fase 7 [ " + MySql::UltimoErrore + " ]";
        return false;
    }
    // The work order in the condition confirms that the update above reached the staged row.
    // Anything but one inserted reading counts as a failure, even if the statement itself ran.
    if (!MySql::Esegui(1,
                       "insert into letture (" + elenco + ") select " + elenco +
                           " from importazione_letture where progressivo=? and id=?",
                       {d.progressivo, staged}, Contesto) ||
        MySql::RigheModificate != 1) {
        errore = "fase 8 [ " + MySql::UltimoErrore + " ]";
        return false;
    }
    // The staged row goes only after it has been copied, and within the same transaction, so the
    // commit settles the new reading and the removal together.
    if (!MySql::Esegui(1, "delete from importazione_letture where id=?", {staged}, Contesto)) {
        errore = "fase 9 [ " + MySql::UltimoErrore + " ]";
        return false;
    }
    if (!t.Commit()) {
        errore = "fase 10 [ " + MySql::UltimoErrore + " ]";
        return false;
    }
    return true;
}

} // namespace sostituzione
