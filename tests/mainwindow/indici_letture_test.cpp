// The statements of the main window, of the reservation and of the export keep their indexes once
// the upgrade ladder has dropped `letture`'s indexes that no statement reads through: captured from
// the server's general log while the program runs, each one is explained on a filled table, then
// again with the base schema's indexes put back, and the two plans must read through the same
// index (or one whose columns begin the other's).

#include "FinestraPrincipale.h"
#include "export/run/Esportazione.h"
#include "import/FixtureLettore.h"
#include "mainwindow/Consegne_Bruv.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/grid/Letture_Filtri.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/loads/Carichi_Prenotazione.h"
#include "mainwindow/loads/Carichi_Stati.h"
#include "platform/gui/FlexGrid.h"
#include "readers/pay/Conteggio_Km.h"
#include "readers/registry/Letturisti.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/LettureDiProva.h"
#include "support/ServerProprio.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int LettureGrande = 20000;
constexpr int LettureDaRiservare = 5000;

struct Istruzione {
    QString gruppo, testo;
};

class IndiciLetture : public zt::SuServerProprio<zt::LettoreDbTest> {
protected:
    void SetUp() override
    {
        SuServerProprio::SetUp();
        for (const char *t : {"letture", "caricoterminali", "caricofile", "trasporto_dati", "spedizione_letture"})
            exec(siteDb(), QString("delete from %1").arg(t));
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "replace into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
        for (const auto &[progressivo, letture, file, carichi] :
             {std::tuple{1, LettureGrande, 4, 8}, std::tuple{2, LettureDaRiservare, 2, 1}}) {
            zt::LavorazioneDiProva l;
            l.progressivo = progressivo;
            l.letture = letture;
            l.file = file;
            l.carichi = carichi;
            QString errore;
            ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
        }
        exec(siteDb(), "update letture set lavorazione_id=progressivo, extra=concat('REC', lpad(id, 9, '0'))");
        exec(siteDb(), "update letture set stato='NUL', carico=0, terminale=0 where progressivo=2");
        exec(siteDb(), "analyze table letture");
        main_prg::Mostra_Lavorazioni_Archiviate = false;
        main_prg::Mostra_Lavorazioni_Fatturate = false;
        main_prg::Mostra_solo_sostituzioni = false;
        main_prg::ModalitaAccesso = 0;
        main_prg::Sede_id = "1";
        main_prg::Azienda = "PROVA";
        ASSERT_TRUE(cartella.isValid());
        main_prg::DirOUT = cartella.path() + "/OUT/";
        main_prg::DirIN = cartella.path() + "/IN/";
    }

    void TearDown() override
    {
        exec(siteDb(), "set global general_log = 0");
        SuServerProprio::TearDown();
    }

    // A marker on the program's connection: the statements after it belong to `gruppo`.
    static void segna(const QString &gruppo)
    {
        EXPECT_TRUE(MySql::EseguiQuery(1, "select 'zt_gruppo " + gruppo + "'")) << MySql::UltimoErrore.toStdString();
    }

    void finestraPrincipale()
    {
        segna("finestra");
        auto w = zt::FinestraPrincipaleAperta();
        w->ApriLavorazioneDaRiga(w->Griglia_Lav->FindRow("1", w->Griglia_Lav->ColIndex("lav")));
        w->cStato->setCurrentText(letture::TuttiGliStati);
        w->tComune->setText("SERIATE");
        w->tIndirizzo->setText("GARIBALDI");
        w->btFiltra_Click();
        w->tComune->clear();
        w->tIndirizzo->clear();
        w->cStato->setCurrentText("LET");
        w->btFiltra_Click();
        for (int vista : {letture::VistaVieCivici, letture::VistaVie, letture::VistaComuni, letture::VistaCondomini}) {
            w->btTipoGriglia_Click(vista);
            w->Tipo_Griglia = letture::VistaUtenti;
        }
        w->btTipoGriglia_Click(letture::VistaUtenti);
        w->cStato->setCurrentText(letture::TuttiGliStati);
        w->btFiltra_Click();
        w->VaiAPagina(15);
        EXPECT_TRUE(w->AggiornaDopoComandoCarichi());
        w.reset();
        zt::expectNoModalLeft();
    }

    static void prenotazione()
    {
        segna("prenotazione");
        carichi::Prenotazione p;
        p.carico = "201";
        p.terminale = "11";
        p.sorgente = "LAVORAZIONE";
        p.lav = {"2", "2", "1"};
        EXPECT_GT(carichi::Riserva(p).riservate, 0);
        segna("rilascio");
        EXPECT_TRUE(carichi::CambiaStato({"2", "2", "1"}, {"201"}, "RIS", "ASS").Riuscito());
        EXPECT_TRUE(carichi::EscludiDaiCarichi({"2", "2", "1"}, {"201"}, "'ASS'").Riuscito());
    }

    // The readers' window counts what each terminal holds, and a terminal's readings of a period.
    static void lettori()
    {
        segna("lettori");
        QHash<int, letturisti::InCarico> conteggi;
        EXPECT_TRUE(letturisti::ConteggiInCarico("", conteggi));
        QList<letturisti::LetturaKm> km;
        EXPECT_TRUE(letturisti::LettureKm("12", {"20240101", "20241231", {}}, km));
    }

    // The periodic readings file over the whole table, with its data-transport refresh.
    void consegne()
    {
        segna("consegne");
        main_prg::Azienda = "BRUV";
        main_prg::LavorazioneCorrente = "1";
        main_prg::AppaltoCorrente = "1";
        contratto(1, "ACQUE BERGAMO", 1);
        auto w = std::make_unique<frm_main>();
        EXPECT_EQ(w->PRODUZIONE_FILE_LETTURE_BRUV(), 1) << MySql::UltimoErrore.toStdString();
        main_prg::Azienda = "PROVA";
    }

    void esportazione()
    {
        segna("esportazione");
        Fuzioni::RecordAppalto &c = contratto(1, "ACQUE BERGAMO", 1);
        c.file_tipo_out = 1;
        ASSERT_EQ(zt::SalvaTracciatoBench(1, {{"codice_utente", 1, 0, 10, "OUT", "N"},
                                              {"matricola", 11, 0, 15, "OUT", "SD"},
                                              {"lettura", 26, 0, 8, "OUT", "N"},
                                              {"data_lettura", 34, 0, 8, "OUT", "YYYYMMDD"}}),
                  "");
        esportazione::FileDaSpedire f;
        f.riga = 1;
        f.id = 101;
        f.nome = scalar(siteDb(), "select caricofile_nome from caricofile where caricofile_id = 101");
        f.appaltoId = 1;
        f.let = scalar(siteDb(), "select count(*) from letture where indice_file = 101 and stato = 'LET'").toLongLong();
        ASSERT_GT(f.let, 0);
        esportazione::ParametriRun par = zt::ParametriBench("PROVA", main_prg::DirOUT);
        port.answerYes(); // the run's confirmation
        port.answerYes(); // its readings not read but accessible
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({f}, par, {});
        EXPECT_EQ(e.stato, esportazione::EsitoRun::Stato::Concluso) << port.dump().toStdString();
    }

    // The program's statements on `letture` since the log was switched on, by group, once each.
    QVector<Istruzione> istruzioniRegistrate()
    {
        QVector<Istruzione> out;
        QSet<QString> viste;
        QString gruppo;
        QSqlQuery q(siteDb());
        EXPECT_TRUE(q.exec("select convert(argument using utf8mb4) from mysql.general_log where command_type in "
                           "('Query', 'Execute') and thread_id <> connection_id()"));
        while (q.next()) {
            const QString t = q.value(0).toString().simplified();
            if (t.startsWith("select 'zt_gruppo ")) {
                gruppo = t.section(' ', 2).chopped(1);
                continue;
            }
            static const QRegularExpression suLetture("\\bletture\\b", QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression spiegabile("^(select|update|delete|insert\\b.*\\bselect)\\b",
                                                       QRegularExpression::CaseInsensitiveOption);
            if (gruppo.isEmpty() || !suLetture.match(t).hasMatch() || !spiegabile.match(t).hasMatch() ||
                viste.contains(t))
                continue;
            viste.insert(t);
            out.append({gruppo, t});
        }
        return out;
    }

    // The indexes that read `letture` in the statement's plan, "" where it reads the rows in full;
    // explained on the program's connection, which still holds the run's own temporary tables.
    static QStringList piano(const QString &istruzione)
    {
        QSqlQuery q(MySql::Connessione(1));
        if (!q.exec("explain " + istruzione))
            return {"errore"};
        QStringList chiavi;
        while (q.next()) {
            const QString tabella = q.record().value("table").toString();
            if (tabella.isEmpty() || tabella.startsWith('<'))
                continue;
            // The clustered index read from end to end is the rows in full.
            const QString tipo = q.record().value("type").toString();
            const QString chiave = q.record().value("key").toString();
            chiavi << tabella + ":" + (tipo == "index" && chiave == "PRIMARY" ? QString() : chiave);
        }
        return chiavi;
    }

    // `letture`'s indexes of a database and their columns.
    QMap<QString, QStringList> indici(QSqlDatabase db, const QString &schema)
    {
        QMap<QString, QStringList> out;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("select index_name, column_name from information_schema.statistics where table_schema = '" +
                           schema + "' and table_name = 'letture' order by index_name, seq_in_index"));
        while (q.next())
            out[q.value(0).toString()] << q.value(1).toString();
        return out;
    }

    QTemporaryDir cartella;
};

bool inizia(const QStringList &a, const QStringList &b)
{
    return !a.isEmpty() && a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// The names under which a statement reads `letture`.
QSet<QString> alias(const QString &istruzione)
{
    static const QRegularExpression nome("\\bletture\\s+(?:as\\s+)?(\\w+)", QRegularExpression::CaseInsensitiveOption);
    static const QSet<QString> parole{"where", "set", "join", "left", "inner", "on", "group", "order", "limit"};
    QSet<QString> out{"letture"};
    for (auto it = nome.globalMatch(istruzione); it.hasNext();)
        if (const QString a = it.next().captured(1).toLower(); !parole.contains(a))
            out.insert(a);
    return out;
}

// The indexes through which a plan reads `letture`, by the name it reads it under; none where it
// reads the rows in full. An index merge reads through several; the index after "|" only filters
// the ids read through the first.
QMap<QString, QStringList> suLetture(const QStringList &piano, const QSet<QString> &nomi)
{
    QMap<QString, QStringList> out;
    for (const QString &p : piano)
        if (nomi.contains(p.section(':', 0, 0).toLower()))
            out[p.section(':', 0, 0)] = p.section(':', 1).section('|', 0, 0).split(',', Qt::SkipEmptyParts);
    return out;
}

// The indexes that took over from one the ladder replaced by one without `stato`: a file's readings
// in some states by the file alone or by the work order's states.
const QMultiMap<QString, QString> &sostituti()
{
    static const QMultiMap<QString, QString> s{{"progressivo_file_stato", "progressivo_file_sequenza"},
                                               {"progressivo_file_stato", "progressivo_stato_sequenza"},
                                               {"progressivo_file_stato", "progressivo_stato_indirizzo"}};
    return s;
}

// `b` begins with columns the statement's condition gives one value each, and `a`'s columns are
// among them: `b` reads no more rows than `a` would (the server may pick either where both stand).
bool piuStretto(const QStringList &a, const QStringList &b, const QString &istruzione)
{
    const qsizetype dove = istruzione.lastIndexOf(QStringLiteral(" where "), -1, Qt::CaseInsensitive);
    if (a.isEmpty() || dove < 0)
        return false;
    const QString condizione = istruzione.mid(dove);
    QStringList fissate;
    for (const QString &c : b) {
        if (!condizione.contains(QRegularExpression("[\\s(.]`?" + QRegularExpression::escape(c) + "`?\\s*=\\s*[^=]",
                                                    QRegularExpression::CaseInsensitiveOption)))
            break;
        fissate << c;
    }
    return std::all_of(a.begin(), a.end(), [&](const QString &c) { return fissate.contains(c); });
}

// The plan reads `letture` now as it did with the base schema's indexes: through the same index,
// one whose columns begin the other's, the index that replaced it, or by id from another table's
// rows; anything will do where it read the rows in full. Where the server picked the index on the
// state alone (dropped at 1.0.129) for a range it found empty, any index of the work order's states
// will do.
bool stessoIndice(const QStringList &prima, const QStringList &ora, const QMap<QString, QStringList> &colonne,
                  const QString &istruzione)
{
    if (prima.isEmpty())
        return true;
    for (const QString &b : ora) {
        if (b == "PRIMARY")
            return true;
        for (const QString &a : prima)
            if (a == b || inizia(colonne.value(a), colonne.value(b)) || inizia(colonne.value(b), colonne.value(a)) ||
                sostituti().contains(a, b) || piuStretto(colonne.value(a), colonne.value(b), istruzione) ||
                (colonne.value(a) == QStringList{"stato"} && colonne.value(b).value(0) == u"progressivo" &&
                 colonne.value(b).contains("stato")))
                return true;
    }
    return false;
}

// The judge's own cases: a release the server may read through the load alone or through the work
// order's states and load, and two indexes that would read more.
TEST(IndiciLettureGiudice, AnIndexWhoseFixedColumnsHoldTheOldOnesReadsNoMore)
{
    const QString rilascio = "update letture set stato='ASS' where stato='RIS' and carico=201 and lavorazione_id=2";
    const QStringList carico{"carico"}, lavorazione{"lavorazione_id", "stato", "carico", "terminale"};
    EXPECT_TRUE(piuStretto(carico, lavorazione, rilascio));
    EXPECT_FALSE(piuStretto(carico, {"terminale", "carico"}, rilascio));
    EXPECT_FALSE(
        piuStretto(carico, lavorazione, "update letture set carico=201 where stato='RIS' and lavorazione_id=2"));
    EXPECT_FALSE(piuStretto(carico, lavorazione, "update letture set stato='ASS' where stato='RIS' and carico>=201"));
}

TEST_F(IndiciLetture, EveryStatementOfTheWindowTheReservationAndTheExportKeepsItsIndex)
{
    exec(siteDb(), "set global log_output = 'TABLE'");
    exec(siteDb(), "truncate table mysql.general_log");
    exec(siteDb(), "set global general_log = 1");
    finestraPrincipale();
    prenotazione();
    lettori();
    esportazione();
    consegne();
    exec(siteDb(), "set global general_log = 0");
    // The periodic file's pass again, for the statements that read it.
    ASSERT_TRUE(bruv::ContrassegnaLetture()) << MySql::UltimoErrore.toStdString();
    const QVector<Istruzione> istruzioni = istruzioniRegistrate();

    QVector<QStringList> dopo;
    for (const Istruzione &i : istruzioni)
        dopo << piano(i.testo);

    // The base schema's indexes that the ladder took away, put back.
    zt::TestDatabases base("indici_base");
    ASSERT_TRUE(base.ok) << base.error.toStdString();
    const QMap<QString, QStringList> attuali = indici(siteDb(), dbs()->site);
    QMap<QString, QStringList> colonne = attuali;
    int rimessi = 0;
    const QMap<QString, QStringList> diBase = indici(base.connection(base.site, "zt_base"), base.site);
    for (auto it = diBase.begin(); it != diBase.end(); ++it) {
        if (attuali.contains(it.key()))
            continue;
        exec(siteDb(), "create index `" + it.key() + "` on letture (`" + it.value().join("`, `") + "`)");
        colonne[it.key()] = it.value();
        ++rimessi;
    }
    EXPECT_GT(rimessi, 0);
    exec(siteDb(), "analyze table letture");

    QMap<QString, int> conIndice;
    for (qsizetype n = 0; n < istruzioni.size(); ++n) {
        const QSet<QString> nomi = alias(istruzioni[n].testo);
        const QMap<QString, QStringList> prima = suLetture(piano(istruzioni[n].testo), nomi),
                                         ora = suLetture(dopo[n], nomi);
        SCOPED_TRACE((istruzioni[n].gruppo + ": " + istruzioni[n].testo).toStdString());
        for (auto it = prima.begin(); it != prima.end(); ++it) {
            EXPECT_TRUE(stessoIndice(it.value(), ora.value(it.key()), colonne, istruzioni[n].testo))
                << it.key().toStdString() << " with the base indexes " << it.value().join(',').toStdString() << ", now "
                << ora.value(it.key()).join(',').toStdString();
            if (!ora.value(it.key()).isEmpty())
                ++conIndice[istruzioni[n].gruppo];
        }
    }
    // The capture saw each part of the program read `letture` through an index.
    for (const char *g : {"finestra", "prenotazione", "rilascio", "lettori", "esportazione", "consegne"})
        EXPECT_GT(conIndice.value(g), 0) << g;
}

// The filters that match anywhere in a town's or a street's name read every reading of the work
// order: they go through the narrow index of the two columns, not through the rows.
TEST_F(IndiciLetture, TheTownAndStreetFiltersReadThroughTheirNarrowIndex)
{
    struct Caso {
        const char *stato, *comune, *indirizzo, *ordine;
    } casi[] = {
        {"TUTTI", "SERIATE", "GARIBALDI", "sequenza"},
        {"TUTTI", "BRESCIA", "", "sequenza"},
        {"TUTTI", "", "ROMA", "sequenza"},
        {"TUTTI", "CHIARI", "VIA", ""},
    };
    for (const Caso &c : casi) {
        letture::Filtri f;
        f.stato = c.stato;
        f.comune = c.comune;
        f.indirizzo = c.indirizzo;
        f.ordine = c.ordine;
        QString where;
        ASSERT_TRUE(letture::Condizione(f, "letture", "1", where));
        griglia::Colonna id;
        id.chiave = "id";
        const griglia::Interrogazione q =
            letture::InterrogazioneLetture({id}, "letture", where, letture::Ordinamento(f.ordine, "letture"));
        const QString sql = q.SqlPagina(0, 1000, true, true);
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(piano(sql), QStringList{"letture:progressivo_comune_indirizzo"});
    }
}

} // namespace
