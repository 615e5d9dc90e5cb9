#pragma once
// The export's tests on the test databases: the schema the upgrade ladder leaves, a contract with
// its layout, a work order's imported file with its readings, and an export folder of its own.

#include "export/run/Esportazione.h"
#include "import/FixtureLettore.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/CasoEsportazione.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace zt {

class EsportazioneDbTest : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        for (const char *t : {"letture", "caricofile", "esito_preavvisi", "trasporto_dati", "spedizione_letture",
                              "letture_in_spedizione"})
            exec(siteDb(), QString("delete from ") + t);
        ASSERT_TRUE(cartella.isValid());
        main_prg::DirOUT = cartella.path() + "/OUT/";
        main_prg::DirIN = cartella.path() + "/IN/"; // the shipments' journals go under it
        main_prg::Azienda = "PROVA";
        main_prg::LavorazioneCorrente = "58";
        main_prg::Sede_id = "1";
    }

    void salvaTracciatoOut(qint16 appalto, const QVector<CampoOut> &campi)
    {
        const QString errore = SalvaTracciatoOut(mainDb(), appalto, campi);
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
    }

    // The imported file 7 of work order 58 and its readings (column names and rows of values).
    void fileConLetture(qint16 appalto, const QString &nome, const QStringList &colonne,
                        const QList<QStringList> &righe, const QString &intestazione = {}, int numeroInvio = 0)
    {
        const QString errore = FileConLetture(siteDb(), appalto, nome, colonne, righe, intestazione, numeroInvio);
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
    }

    // The LET and CAR readings of file 7 of work order 58, with those left SEL.
    static esportazione::DatiSelezione selezioneFile7()
    {
        esportazione::DatiSelezione d;
        d.preferenze = "000110100000010000000000000000";
        d.lavorazione = 58;
        d.idFile = 7;
        return d;
    }

    esportazione::FileDaSpedire riga(qint16 appalto, const QString &nome, int numeroInvio = 0)
    {
        esportazione::FileDaSpedire f;
        f.riga = 1;
        f.id = 7;
        f.nome = nome;
        f.appaltoId = appalto;
        f.numeroInvio = numeroInvio;
        f.let = scalar(siteDb(), "select count(*) from letture where stato='LET'").toLongLong();
        f.spe = scalar(siteDb(), "select count(*) from letture where stato='SPE'").toLongLong();
        f.sel = scalar(siteDb(), "select count(*) from letture where stato='SEL'").toLongLong();
        f.righeIntestazione =
            scalar(siteDb(), "select caricofile_righe_intestazione from caricofile where caricofile_id=7");
        return f;
    }

    esportazione::ParametriRun parametri() { return ParametriDelCaso(); }

    QByteArray leggi(const QString &percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The states as every reader shows them (a reading a run holds is SEL).
    QStringList stati()
    {
        return righeQuery("select " + letture_spedizione::StatoVisto() + " from letture order by sequenza");
    }

    QStringList righeQuery(const QString &sql)
    {
        QStringList out;
        QSqlQuery q(siteDb());
        EXPECT_TRUE(q.exec(sql));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    QTemporaryDir cartella;
};

// The run on one small contract: two fields (customer code and reading date) of one line each.
class EsportazioneProva : public EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        Fuzioni::RecordAppalto &a = contratto(12, "ENTE DI PROVA");
        a.file_tipo_out = 1;
        salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""},
                               {2, "data_lettura", "", 7, 0, 8, "OUT", "YYYYMMDD", ""}});
    }
    // LET readings of file 7 with these dates, customer codes from 100.
    void letture(const QStringList &date)
    {
        QList<QStringList> righe;
        for (int i = 0; i < date.size(); ++i)
            righe << QStringList{QString::number(i + 1), "LET", "X", QString::number(100 + i), date[i]};
        fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "codice_utente", "data_lettura"}, righe);
    }
    esportazione::EsitoRun esporta(const esportazione::Finestra &f = {})
    {
        port.answerYes();
        return esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), f);
    }
    // File 8 of the work order, of contract 13, with one LET reading; its row of the file list.
    esportazione::FileDaSpedire secondoFile(const QString &nome)
    {
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                       "caricofile_appalto_id, caricofile_righe_intestazione, caricofile_numero_invio) values (8, 58, "
                       "'" +
                           nome + "', 13, null, 0)");
        exec(siteDb(),
             "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, extra, "
             "codice_utente, data_lettura) values (58, 58, 8, 13, 2, 'LET', 'X', '200', '02/03/2024')");
        esportazione::FileDaSpedire f = riga(13, nome);
        f.riga = 2;
        f.id = 8;
        return f;
    }
    QString cartellaUscita() { return main_prg::DirOUT + "ENTE DI PROVA/ACQUA/"; }
    QString uscita() { return cartellaUscita() + "F.TXT"; }
};

} // namespace zt
