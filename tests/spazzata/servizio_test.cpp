// The sweep of the service console's buttons: the repair "Riallinea id_lavorazione tra LETTURE e
// LAVORAZIONE" over three work orders whose readings point elsewhere, the work orders' clients set
// again from their readings, a migration step of a work order of the old generation and the
// migration's sequel that fills the places of the old generation's readings from the client's places.
// fette: 1

#include "BottoneServizio.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"
#include "support/TestFiles.h"
#include "tools/migration/Mdb_Lettore.h"
#include "tools/service/frm_FunzioniDiServizio.h"

#include <QComboBox>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;

// Readings are matched to work orders by their progressive number within branch 1. Readings 5 go
// from 0 and 9 to 70, reading 6 from 0 to 72, reading 8 already has 75, and reading 9 has no work
// order and must keep its 3.
class Riallineamento : public zt::spazzata::Corsa {
public:
    QString nome() const override { return "servizio_riallinea_id_lavorazione"; }

    void prepara(Ambiente &a) override
    {
        // Number 5 exists in two branches, as 70 in branch 1 and 90 in branch 2, so a repair that
        // matched on the number alone could give 90 and fail the check.
        a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, ente) "
                         "values (70, 1, 5, 0), (72, 1, 6, 0), (75, 1, 8, 0), (90, 2, 5, 0)");
        a.exec(a.sede(), "insert into letture (progressivo, sequenza, lavorazione_id) values (5, 1, 0), (5, 2, 9), "
                         "(6, 1, 0), (8, 1, 75), (9, 1, 3)");
    }

    void riprendi(Ambiente &) override
    {
        // Set before the window is built, so that whatever its constructor reads already sees
        // branch 1.
        main_prg::Sede_id = "1";
        w_ = std::make_unique<frm_FunzioniDiServizio>();
    }

    void esegui(Ambiente &) override
    {
        // The button is found by its object name, so renaming it in the window needs the same
        // change here.
        w_->findChild<QPushButton *>("btRiallineaIdLavorazione")->click();
        w_.reset();
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Ok")) << a.porta.dump().toStdString();
        // A null lavorazione_id would make its concat null and group_concat would drop it, so a
        // lost value shows up as a missing entry in the list.
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(progressivo, ':', lavorazione_id) order by id) from "
                                     "letture"),
                  "5:70,5:70,6:72,8:75,9:3");
    }

private:
    // Held only between riprendi, which builds it, and the end of esegui, which destroys it.
    std::unique_ptr<frm_FunzioniDiServizio> w_;
};

using BottoneConsole = zt::spazzata::BottoneServizio;

std::unique_ptr<zt::spazzata::Corsa> correggiEnti()
{
    return std::make_unique<BottoneConsole>(
        "servizio_correggi_enti", "btCorreggiEnti",
        [](Ambiente &a) {
            // Work order 70 starts with no client and 72 with a different one, so both filling and
            // replacing are covered; 90 shares number 5 but belongs to branch 2 and must stay at
            // 0.
            a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                             "ente) values (70, 1, 5, 0), (72, 1, 6, 3), (90, 2, 5, 0)");
            // The two readings of number 5 agree on client 4, so the expected result does not
            // depend on which of them is used.
            a.exec(a.sede(), "insert into letture (progressivo, sequenza, codice_ente) values (5, 1, 4), (5, 2, 4), "
                             "(6, 1, 7)");
        },
        nullptr,
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Fatto")) << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.main(), "select group_concat(concat(lavorazione_id, ':', ente) order by "
                                         "lavorazione_id) from lavorazione"),
                      "70:4,72:7,90:0");
        });
}

std::unique_ptr<zt::spazzata::Corsa> locazioniDelTravaso()
{
    return std::make_unique<BottoneConsole>(
        "travaso_seguito_locazioni", "btDescAccInLocazione",
        [](Ambiente &a) {
            // A replace, so that a client 4 already in the table does not stop the preparation
            // with a duplicate key.
            a.exec(a.main(), "replace into ente (ente_id, ente_nome) values (4, 'ACQUE')");
            a.exec(a.sede(), "alter table locazioni add column if not exists ente_id smallint(5) unsigned default 0");
            a.exec(a.sede(), "insert into locazioni (id, codice, descrizione, ente_id) values (1, 'CANT', 'Cantina', "
                             "4)");
            // Rows 1 and 2 have an empty place, once as 0 and once as null, and both must be
            // filled. Row 3 already has 9 and keeps it; row 4 belongs to client 5, not the chosen
            // one, and stays at 0.
            a.exec(a.sede(), "insert into trasporto_dati (pdr, codice_ente, note_nuove, locazione) values "
                             "(1, 4, 'CANT', 0), (2, 4, 'CANT', null), (3, 4, 'CANT', 9), (4, 5, 'BOX', 0)");
        },
        [](Ambiente &, frm_FunzioniDiServizio &w) {
            // The list is emptied first so that client 4 is its only entry and index 0 surely
            // selects it. The entry carries no item data: the number is there only in its text.
            QComboBox *enti = w.findChild<QComboBox *>("cEnti");
            enti->clear();
            enti->addItem("    4 - ACQUE");
            enti->setCurrentIndex(0);
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Fine")) << a.porta.dump().toStdString();
            // The place whose id is 1 is expected as 21, not as 1. The ifnull keeps a row left
            // null visible as N, where group_concat would otherwise skip it.
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(pdr, ':', ifnull(locazione, 'N')) order by pdr) "
                                         "from trasporto_dati"),
                      "1:21,2:21,3:9,4:0");
        });
}

// The old generation's work order 240 (its readings and the configuration's code tables) read from
// its database files, written out as the statement of the branch's history table.
std::unique_ptr<zt::spazzata::Corsa> travasoZux3()
{
    return std::make_unique<BottoneConsole>(
        "travaso_zux3_lavorazione", "btMEGA_TRACASO_DA_ZUX3",
        [](Ambiente &a) {
            QDir().mkpath(a.cartella() + "/dati");
            QDir().mkpath(a.cartella() + "/zux3");
            // Empty files are enough: they only have to exist under these names, since their
            // contents come from the in-memory reader set below.
            for (const char *f : {"Config.MDB", "DB_000240.MDB"})
                ASSERT_TRUE(zt::writeFile(a.cartella() + "/zux3/" + f, {}));
        },
        [](Ambiente &a, frm_FunzioniDiServizio &w) {
            // The reader is chosen by the end of the path: Config.MDB gives the code tables, any
            // other path the single reading. The lambda captures nothing, so it stays valid after
            // this step returns.
            w.ApriDatabaseZux3 = [](const QString &percorso, QString &) -> std::unique_ptr<migrazione::LettoreMdb> {
                auto db = std::make_unique<migrazione::LettoreMdbMemoria>();
                const QStringList caus = {"COD", "Descrizione", "descrizione_per_mopzo"};
                const QStringList segn = {"COD", "Descrizione"};
                if (percorso.endsWith("Config.MDB")) {
                    // These three tables share a three-column layout with an extra description;
                    // the two SEGNALAZIONI tables below have only code and description.
                    for (const char *t : {"ILLEGGIBILITA", "INACCESSIBILITA", "MOTIVICHIUSO"})
                        db->Aggiungi(t, {caus, {{QString("01"), QString("CANE"), QString("cane")}}});
                    for (const char *t : {"SEGNALAZIONI_CON_LETTURA", "SEGNALAZIONI_SENZA_LETTURA"})
                        db->Aggiungi(t, {segn, {{QString("A1"), QString("VETRO ROTTO")}}});
                } else {
                    db->Aggiungi("LETTURE", {{"letsequenza", "letutente"}, {{QString("1"), QString("ROSSI")}}});
                }
                return db;
            };
            a.porta.answerFile(a.cartella() + "/zux3");
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Fatto")) << a.porta.dump().toStdString();
            // Only the opening of the statement is compared, so a change in the columns or values
            // written after it would not be noticed here.
            EXPECT_TRUE(zt::readFile(a.cartella() + "/dati/LAV_000240_QUERY.sql")
                            .startsWith("INSERT INTO `letture_storiche_esterne_vi` ("));
        });
}

// A run is swept only if it is pushed here; Spazza is handed the whole list, so corse must not be
// used after the call.
TEST(SpazzataServizio, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<Riallineamento>());
    corse.push_back(correggiEnti());
    corse.push_back(travasoZux3());
    corse.push_back(locazioniDelTravaso());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
