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
#include "support/TracciatiProva.h"

#include <QDir>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zt {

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

    // Stores the layout in `tracciato` and loads it as the import run does.
    void salvaTracciato(qint16 appalto, const QVector<CampoProva> &campi)
    {
        const QString errore = SalvaTracciatoIn(mainDb(), siteDb(), appalto, campi);
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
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
};

} // namespace zt
