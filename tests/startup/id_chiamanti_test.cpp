// The callers of a new row's id, with the database not giving it: each refuses, and no row is left
// behind that a second try would double or that points at id 0.

#include "import/run/Lavorazione_Record.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/workorders/Carichi_Numeri.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "support/IdNonLetto.h"
#include "support/ProgramDb.h"
#include "tools/migration/Lavorazioni_Zux3.h"

#include <functional>

namespace {

struct Caso {
    const char *nome;
    // Runs the caller once: true when it said the row was made.
    std::function<bool()> prova;
    // What the caller writes, counted on its database.
    bool principale;
    const char *righe;
};

class IdChiamanti : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        main_prg::Sede_id = "1";
        // As the upgrade ladder leaves the table.
        exec(mainDb(), "alter table lavorazione add column if not exists enti varchar(50)");
        Fuzioni::TabellaAppalti[1] = {};
        Fuzioni::TabellaAppalti[1].ente_nome = "alfa";
        Fuzioni::TabellaAppalti[1].ente_id = 31;
        MySql::TrascodificaInterrotta = false;
    }
    void TearDown() override
    {
        MySql::TrascodificaInterrotta = false;
        zt::ProgramDbTest::TearDown();
    }
    void azzera()
    {
        exec(mainDb(), "delete from lavorazione");
        for (const char *t : {"caricofile", "cataloghi", "caricoterminali"})
            exec(siteDb(), QString("delete from ") + t);
        caricamenti::TabellaCataloghi.assign(15001, {});
        ASSERT_TRUE(caricamenti::CaricaCataloghi());
    }
};

const migrazione::LavorazioneZux3 riga{"940", "Acque", "03/04/2011", "30/04/2011"};

TEST_F(IdChiamanti, UnIdNonLettoNonLasciaRighe)
{
    QString errore;
    const Caso casi[] = {
        {"lavorazione della migrazione",
         [&] { return migrazione::IdLavorazioneZux3(940, riga, std::nullopt, "prova", errore).has_value(); }, true,
         "select count(*) from lavorazione"},
        {"file della migrazione",
         [&] { return migrazione::IdCaricofileZux3(940, {}, riga, {}, "prova", errore).has_value(); }, false,
         "select count(*) from caricofile"},
        {"voce di catalogo", [] { return MySql::TrascodificaCatalogo("marca", "XYZ", ">", 1, "CODICE") != "0"; }, false,
         "select count(*) from cataloghi"},
        {"carico",
         [] {
             return carichi::InserisciCarico({"caricoterminali_descrizione", "caricoterminali_lavorazione_id"},
                                             {"Giro", 940}, "prova") > 0;
         },
         false, "select count(*) from caricoterminali"},
        {"lavorazione dell'importazione",
         [] {
             // As the import makes it: in the transaction whose mark names it.
             MySql::Transazione t(0);
             QString id;
             qint32 numero = 0;
             return t.Ok() && importazione::CreaLavorazione({"Nuova"}, id, numero) && t.Commit();
         },
         true, "select count(*) from lavorazione"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        azzera();
        ASSERT_TRUE(c.prova()) << MySql::UltimoErrore.toStdString();
        EXPECT_EQ(scalar(c.principale ? mainDb() : siteDb(), c.righe), "1");
        bool fatto = true;
        const int letti = zt::OgniIdNonLetto(
            [&] {
                port.answerYes();
                fatto = c.prova();
                port.forget(); // only the catalogue asks whether to go on
            },
            [&](int) {
                main_prg::DiErroreInSospeso();
                EXPECT_FALSE(fatto);
                EXPECT_EQ(scalar(c.principale ? mainDb() : siteDb(), c.righe), "0");
            },
            1, [this] { azzera(); });
        EXPECT_EQ(letti, 1);
    }
}

} // namespace
