#pragma once
// The recovery keys' tests on the test databases (the schema the upgrade ladder leaves): the tables
// the keys write emptied, the client and contract tables of memory cleared, a folder for the client
// files.

#include "import/FixtureLettore.h"
#include "import/recovery/Recupero.h"
#include "shared/tables/Fuzioni_Tabelle.h"

#include <QTemporaryDir>

namespace zt {

class RecuperoDbTest : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        svuota();
        for (auto &e : Fuzioni::TabellaEnti)
            e = Fuzioni::RecordEnte{};
        for (auto &a : Fuzioni::TabellaAppalti)
            a = Fuzioni::RecordAppalto{};
        main_prg::IdUtilizzatore = 0;
        main_prg::Azienda = "DIMOSTRAZIONE";
        main_prg::DirIN = cartella.path() + "/";
    }

    // The tables the keys write, emptied.
    void svuota()
    {
        for (const char *t :
             {"letture", "magazzino", "letture_dettaglio", "punti_presa", "punti_erogazione", "storico_qox",
              "caricoterminali", "attivita", "letture_attivita", "cataloghi", "letture_in_spedizione"})
            exec(siteDb(), QString("delete from ") + t);
        for (const char *t : {"utilizzatori_logs", "operazioni"})
            exec(mainDb(), QString("delete from ") + t);
    }

    // A client of the in-memory table.
    static void ente(int id, const QString &nome)
    {
        Fuzioni::TabellaEnti[size_t(id)].ente_id = qint16(id);
        Fuzioni::TabellaEnti[size_t(id)].ente_nome = nome;
    }

    recupero::Contesto contesto(const QString &chiave, const QString &lavorazione = "12",
                                const QString &lavorazioneId = "12")
    {
        recupero::Contesto c;
        c.chiave = chiave;
        c.lavorazione = lavorazione;
        c.lavorazioneId = lavorazioneId;
        c.azienda = main_prg::Azienda;
        c.cartella = main_prg::DirIN;
        return c;
    }

    // A client file written in the folder (Windows-1252 bytes as given), its path.
    QString file(const QString &nome, const QByteArray &contenuto)
    {
        const QString percorso = cartella.filePath(nome);
        QFile f(percorso);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        return percorso;
    }

    QTemporaryDir cartella;
};

} // namespace zt
