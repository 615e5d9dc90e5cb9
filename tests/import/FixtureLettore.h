#pragma once
// The reader's tests on the test databases: the program's connections on the schema the upgrade
// ladder leaves, contracts and layouts stored as the program stores them, the reader run into a
// queries file (then run as the back end's import page runs it) or straight into the database, and
// small helpers to read back what was staged.

#include "import/reader/Lettore.h"
#include "import/reader/Lettore_Destinazione.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zt {

// One field of a layout as the editor stores it; an empty type takes the staging column's type.
struct CampoProva {
    CampoProva(int o, const QString &c, const QString &a, int col, int lun, const QString &t = {},
               const QString &io = QStringLiteral("IN"), const QString &r = {})
        : ordine(o), campo(c), alias(a), colonna(col), lunghezza(lun), tipo(t), inout(io), riempimento(r)
    {}
    int ordine;
    QString campo, alias;
    int colonna, lunghezza;
    QString tipo;
    QString inout;
    QString riempimento;
};

// Brings the databases of the program's connections 0 and 1, created from the base schema, up to the
// program's version with the upgrade ladder, as the start-up does. True when the ladder completed.
inline bool scalaDallaBase()
{
    using namespace Versione_e_Aggiornamenti;
    if (!MySql::EseguiQuery(0, "insert into `system` (versione_db_web) values ('1.0.1')"))
        return false;
    QString raggiunta = "1.0.1";
    int r;
    do {
        r = EseguiScala(PassiScala(), raggiunta, raggiunta);
    } while (r == ScalaRiavvio);
    return r == ScalaCompletata;
}

class LettoreDbTest : public ProgramDbTest {
protected:
    // The schema as the program runs on it: the base schema brought up by the upgrade ladder.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        configuraAccount();
        ASSERT_TRUE(MySql::Connetti(0));
        ASSERT_TRUE(MySql::Connetti(1));
        ASSERT_TRUE(scalaDallaBase());
        MySql::ChiudiConnessioni();
    }

    void SetUp() override
    {
        ProgramDbTest::SetUp();
        azzera();
    }

    // A clean start for one file: no staged rows, no files, the installation's globals reset.
    void azzera()
    {
        port.clear();
        QDir(cartellaFile()).removeRecursively();
        QDir().mkpath(cartellaFile());
        main_prg::Azienda = "BRUK_NESSUNA";
        main_prg::Sede_Nome.clear();
        main_prg::Debug = false;
        for (const char *t : {"importazione_letture", "caricofile", "nuovi_pdr", "cataloghi", "locazioni", "localita",
                              "tabella_decodifica", "locazioni_dettaglio"})
            exec(siteDb(), QString("delete from ") + t);
        exec(mainDb(), "delete from tracciato");
        exec(mainDb(), "delete from chiave_univoca");
    }

    // A contract of the in-memory contract table, as the start-up loads it, and its rows in the main
    // database (the pickers read them).
    Fuzioni::RecordAppalto &contratto(qint16 id, const QString &ente, qint16 enteId = 90)
    {
        exec(mainDb(),
             QString("replace into ente (ente_id, ente_nome) values (%1, %2)").arg(enteId).arg(MySql::Letterale(ente)));
        exec(mainDb(), QString("replace into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo) "
                               "values (%1, %2, 'A', 'A')")
                           .arg(id)
                           .arg(enteId));
        Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(id)];
        a = Fuzioni::RecordAppalto{};
        a.appalto_id = id;
        a.ente_id = enteId;
        a.ente_nome = ente;
        a.file_tipo = 1;
        a.appalto_pattern = "*.TXT";
        a.fornitura_id = "A";
        a.fornitura_tipo = "A";
        a.fornitura_descrizione = "ACQUA";
        return a;
    }

    QString tipoStaging(const QString &colonna)
    {
        if (tipi_.isEmpty()) {
            QSqlQuery q(siteDb());
            EXPECT_TRUE(q.exec("show columns from importazione_letture"));
            while (q.next())
                tipi_.insert(q.value(0).toString().toLower(), q.value(1).toString());
        }
        return tipi_.value(colonna.trimmed().toLower());
    }

    // Stores the layout in `tracciato` and loads it as the import run does.
    void salvaTracciato(qint16 appalto, const QVector<CampoProva> &campi)
    {
        exec(mainDb(), "delete from tracciato where tracciato_appalto_id=" + QString::number(appalto));
        for (const CampoProva &c : campi) {
            const QString tipo = c.tipo.isEmpty() && c.campo != "extra" ? tipoStaging(c.campo) : c.tipo;
            exec(mainDb(), QString("insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, "
                                   "tracciato_colonna, tracciato_lunghezza, tracciato_tipo, tracciato_null, "
                                   "tracciato_ordine, tracciato_inout, tracciato_len_out, tracciato_riempimento, "
                                   "tracciato_default) values (%1,%2,%3,%4,%5,%6,'NO',%7,%8,0,%9,'')")
                               .arg(appalto)
                               .arg(MySql::Letterale(c.campo), MySql::Letterale(c.alias))
                               .arg(c.colonna)
                               .arg(c.lunghezza)
                               .arg(MySql::Letterale(tipo))
                               .arg(c.ordine)
                               .arg(MySql::Letterale(c.inout), MySql::Letterale(c.riempimento)));
        }
        ASSERT_TRUE(MySql::CaricaTracciato(appalto));
    }

    importazione::RichiestaLettura richiesta(qint16 appalto, const QString &nome)
    {
        importazione::RichiestaLettura r;
        r.percorso = cartellaFile();
        r.nome = nome;
        r.appaltoId = appalto;
        r.progressivo = 58;
        r.lavorazioneId = "000058";
        r.totLettureDaImportare = 10;
        r.numeroLettureStimate = 10;
        return r;
    }

    // Runs the reader on a file: straight into the database, or into a queries file that is then
    // run as the back end's import page runs it.
    importazione::EsitoLettura leggi(const importazione::RichiestaLettura &r, bool diretta,
                                     importazione::StatoImportazione *stato = nullptr,
                                     const importazione::PreElaborazioni &pre = {})
    {
        importazione::StatoImportazione locale;
        importazione::StatoImportazione &s = stato ? *stato : locale;
        if (diretta) {
            importazione::ScritturaDiretta d;
            return importazione::IMPORTA_FILE(r, s, d, pre);
        }
        const QString percorso = cartella.filePath("LAV_58_1_1_QUERIES.SQL");
        importazione::FileQueries f;
        EXPECT_TRUE(f.Apri(percorso));
        const importazione::EsitoLettura e = importazione::IMPORTA_FILE(r, s, f, pre);
        EXPECT_TRUE(f.Chiudi());
        eseguiFileQueries(percorso);
        return e;
    }

    void scriviFileAnsi(const QString &nome, const QString &testo)
    {
        ASSERT_TRUE(writeFile(cartellaFile() + "/" + nome, importazione::AdAnsi(testo)));
    }

    // The rows of a query, each as its columns' texts joined by "|" (NULL as "<null>").
    QStringList righe(const QString &sql) { return righe(siteDb(), sql); }
    // The rows of a query on a database, values joined by "|", NULL as "<null>".
    QStringList righe(QSqlDatabase db, const QString &sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.isNull(i) ? QString("<null>") : q.value(i).toString());
            out << c.join('|');
        }
        return out;
    }

    // Runs a queries file as the back end's import page does: one statement per line, its text in
    // the code page of the client files, on a session of the program's lenient mode.
    void eseguiFileQueries(const QString &percorso)
    {
        const QByteArray dati = readFile(percorso);
        for (const QByteArray &riga : dati.split('\n')) {
            QByteArray r = riga;
            if (r.endsWith('\r'))
                r.chop(1);
            if (r.isEmpty())
                continue;
            QSqlQuery q(MySql::Connessione(1));
            EXPECT_TRUE(q.exec(importazione::DaAnsi(r))) << r.left(300).toStdString();
        }
    }

    // The client files' folder (its parent receives the archive copies).
    QString cartellaFile() const { return cartella.filePath("IN"); }

    QTemporaryDir cartella;

private:
    QHash<QString, QString> tipi_;
};

} // namespace zt
