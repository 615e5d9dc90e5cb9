#pragma once
// The side-file steps' tests on the test databases: a result file of a client in its export folder,
// as the run describes it to the steps, and the window's report grids.

#include "export/FixtureEsportazione.h"
#include "export/reports/Report_Run.h"

namespace zt {

class ReportDbTest : public EsportazioneDbTest {
protected:
    // Result `nome` of work order 58, imported file 7, shipment 2, in the client's export folder.
    esportazione::FileReport report(const QString &cliente, const QString &nome)
    {
        a = Fuzioni::RecordAppalto{};
        a.ente_nome = cliente;
        esportazione::FileReport f;
        f.appalto = &a;
        f.chiave = cliente.toUpper();
        f.cartella = main_prg::DirOUT + cliente + "/ACQUA/";
        QDir().mkpath(f.cartella);
        f.nomeOut = nome;
        f.percorso = f.cartella + nome;
        f.idFile = 7;
        f.lavorazione = 58;
        f.numeroInvio = 2;
        return f;
    }

    Fuzioni::RecordAppalto a;
    esportazione::StatoGriglie g;
};

} // namespace zt
