#pragma once
// The import run's tests on the test databases: the reader's fixture (schema brought up by the
// upgrade ladder, contracts and layouts as the program stores them) with the import folders of the
// contracts, a window stand-in that records the rows' results, and the run's settings.

#include "import/FixtureLettore.h"
#include "import/Importazione_Elenchi.h"
#include "import/run/Importa_Lavorazione.h"
#include "import/run/Lavorazione_Record.h"
#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/PassiAvanzamento.h"

#include <QDir>
#include <QMap>

namespace zt {

// The import window as the run sees it: the colour of every row, the counts written, the texts.
class VistaRegistrata : public importazione::VistaImportazione {
public:
    void EsitoRiga(int riga, importazione::EsitoFile esito) override { esiti[riga] = int(esito); }
    void TotRecord(int riga, const QString &totale) override { totali[riga] = totale; }
    void TestoAvanzamento(const QString &testo) override { testi << testo; }
    void Informazione(const QString &testo) override { informazioni << testo; }
    void TestoEtichetta1(const QString &testo) override { etichetta1 << testo; }
    Fuzioni::Avanzamento *Barra() override { return &barra; }
    PassiAvanzamento barra; // "corrente/totale" of every report, "0/1" when the bar is hidden
    QMap<int, int> esiti;
    QMap<int, QString> totali;
    QStringList testi, informazioni, etichetta1;
};

class ImportazioneDbTest : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "drop trigger if exists letture_rifiuta");
        impostaPostazione();
    }

    // The workstation's import folder, branch and settings, the contracts forgotten.
    void impostaPostazione()
    {
        main_prg::DirIN = cartella.filePath("DIRIN");
        QDir().mkpath(main_prg::DirIN + "/QUERIES");
        main_prg::Sede_id = "1";
        main_prg::id_macchina = "7";
        main_prg::ObbligoCensimentiInImporta = false;
        Fuzioni::TabellaSedi[1].sede_id = 1;
        Fuzioni::TabellaSedi[1].sede_db = dbs()->site;
        modalita("diretta");
        for (auto &a : Fuzioni::TabellaAppalti)
            a = Fuzioni::RecordAppalto{};
    }

    static void modalita(const QString &m)
    {
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "modalita_trasferimento_import", m);
    }

    // A fixed-width contract: meter 1-10, customer 11-30, previous reading 31-38; the raw record.
    Fuzioni::RecordAppalto &contrattoFisso(qint16 id, const QString &ente, qint16 enteId = 90)
    {
        Fuzioni::RecordAppalto &a = contratto(id, ente, enteId);
        a.fornitura_descrizione = "ACQUA MASSIVE";
        a.appalto_lunghezza_record = 38;
        salvaTracciato(id, {{1, "matricola", "", 1, 10},
                            {2, "utente", "", 11, 20},
                            {3, "lettura_precedente_ente", "", 31, 8},
                            {4, "extra", "tutto", 1, 38}});
        return a;
    }

    // A ";"-separated contract: customer, meter, address.
    Fuzioni::RecordAppalto &contrattoDelimitato(qint16 id, const QString &ente, qint16 enteId = 91)
    {
        Fuzioni::RecordAppalto &a = contratto(id, ente, enteId);
        a.fornitura_descrizione = "GAS";
        a.fornitura_tipo = "G";
        a.file_tipo = 2;
        a.appalto_pattern = "*.CSV";
        a.appalto_separatore = ";";
        salvaTracciato(id, {{1, "utente", "", 1, 0}, {2, "matricola", "", 2, 0}, {3, "indirizzo", "", 3, 0}});
        return a;
    }

    // A work order offered to later imports; its id.
    QString lavorazioneImportata(const QString &nome, const QString &ente = "90")
    {
        QString id;
        qint32 numero = 0;
        EXPECT_TRUE(importazione::CreaLavorazione({nome, "...", "...", ente}, id, numero));
        EXPECT_TRUE(importazione::SegnaLavorazioneImportata(id));
        return id;
    }

    QString cartellaContratto(qint16 id) { return importazione::CartellaAppalto(id); }

    void consegna(qint16 id, const QString &nome, const QStringList &righe)
    {
        QDir().mkpath(cartellaContratto(id));
        ASSERT_TRUE(writeFile(cartellaContratto(id) + "/" + nome, importazione::AdAnsi(righe.join("\r\n") + "\r\n")));
    }

    // Every listed file of the import folders ticked, in the window's order.
    importazione::RichiestaImportazione tutti(const QString &nuova = "Giro di marzo")
    {
        importazione::RichiestaImportazione r;
        r.nuovaLavorazione = nuova;
        const QList<importazione::FileDaImportare> elenco = importazione::ElencoFileImportazione();
        for (int i = 0; i < elenco.size(); ++i)
            r.file << importazione::FileScelto{i + 1, elenco[i]};
        return r;
    }

    importazione::EsitoImportazione importa(const importazione::RichiestaImportazione &r)
    {
        port.answerYes();
        return importazione::ImportaLetture(r, vista);
    }

    // Nothing of a run is left but the delivered files.
    void nienteRimasto()
    {
        EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
        EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione"), "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from information_schema.tables where table_schema=database() and "
                                   "table_name like 'importazione\\_letture\\_%'"),
                  "0");
        EXPECT_FALSE(port.saw("", "Importazione conclusa con successo")) << port.dump().toStdString();
    }

    VistaRegistrata vista;
};

} // namespace zt
