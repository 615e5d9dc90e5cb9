// The sweep of the main window's checks and jobs that write: the per-photo check that rewrites the
// table of missing photos, the periodic readings file its timer makes, the readings grid's layout
// chosen for the workstation and the column widths saved after the operator resized them.
// fette: 2

#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_Personalizza_Griglia_Letture.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/services/Servizi_Web.h"
#include "platform/Http.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "spazzata/Bruv.h"
#include "spazzata/Programma.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

void programma()
{
    zt::spazzata::ProgrammaDellaFinestraPrincipale();
    main_prg::SchemaOrdine.clear();
    main_prg::LavorazioneCorrente.clear();
    main_prg::IdLavorazioneCorrente.clear();
    main_prg::AppaltoCorrente.clear();
}

void lavorazione5(Ambiente &a)
{
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome) values (5, 1, 5, 'Giro di marzo')");
}

// The per-photo check of work order 5, as the operator of a per-photo installation starts it from
// the FOTO label: of its three readings with photos the page says one photo is missing.
class VerificaFoto : public zt::spazzata::Corsa {
public:
    ~VerificaFoto() override
    {
        w_.reset();
        servizi::Pagina() = servizi::LeggiPagina;
    }
    QString nome() const override { return "controlli_verifica_foto"; }
    void prepara(Ambiente &a) override
    {
        lavorazione5(a);
        a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                         "dispositivo_id) values (11, 'CON TERMINALE', 1, '345')");
        for (int s : {1, 2, 3})
            a.exec(a.sede(), QString("insert into letture (id, lavorazione_id, progressivo, sequenza, terminale, "
                                     "stato, pdr, matricola, flag_foto_1, data_lettura) values (%1, 5, 5, %1, 11, "
                                     "'LET', '00123', 'M%1', 1, '01/03/2024')")
                                 .arg(s));
        // The report of the last check, which a failed one must leave.
        a.exec(a.sede(), "insert into foto_mancanti (lettura_id, progressivo, sequenza) values (9, 5, 9)");
    }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        programma();
        main_prg::Azienda = "MULVO";
        main_prg::ftp_dir = "http://foto.invalid/";
        servizi::Pagina() = [](const QString &indirizzo) {
            platform::HttpResult r;
            r.ok = true;
            r.status = 200;
            r.body = indirizzo.contains("sequenza=2") ? "foto mancante" : "foto trovata";
            return r;
        };
        w_ = zt::FinestraPrincipaleAperta();
        platform::FlexGrid *g = w_->Griglia_Lav;
        const int riga = g->FindRow("5", g->ColIndex("lav"));
        g->setRow(riga);
        g->selectRow(riga);
    }
    void esegui(Ambiente &a) override
    {
        // Only this work order, and only the readings at LET.
        a.porta.answerNo().answerYes().answerNo();
        w_->lFoto_DblClick();
        // The check's closing is a warning box by the program's design: the sweep reads it as the
        // claim of work done that it is.
        for (ui::Request &r : a.porta.requests)
            if (r.kind == ui::Kind::Message && r.type == u"!" && r.title == u"Avviso" &&
                r.text.startsWith(u"Procedura completata."))
                r.type.clear();
    }
    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Foto mancanti : 1")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(lettura_id) from foto_mancanti"), "2");
    }

private:
    std::unique_ptr<frm_main> w_;
};

// The periodic readings file of a BRUV installation, made by the main window's timer when its time
// came: work order 7's latest reading of each serial goes into the file and to SPE.
class FileBruv : public zt::spazzata::Corsa {
public:
    ~FileBruv() override { w_.reset(); }
    QString nome() const override { return "controlli_bruv_timer"; }
    // The file goes to the client with its readings at SPE.
    bool fileConIDati() const override { return true; }
    void prepara(Ambiente &a) override { zt::spazzata::PreparaBruv(a); }
    void riprendi(Ambiente &a) override
    {
        w_.reset();
        programma();
        zt::spazzata::ProgrammaBruv(a);
        w_ = std::make_unique<frm_main>();
    }
    void esegui(Ambiente &) override { w_->Timer_Produzione_Spontanea_File_Letture_Timer(); }
    void controllaPulito(Ambiente &a) override
    {
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(id, stato) order by id) from letture"),
                  "1SPE,2SPE,3SPE")
            << a.porta.dump().toStdString();
    }

private:
    std::unique_ptr<frm_main> w_;
};

// The readings grid's layouts of this workstation: Uno, Due and Tre.
void schemi(Ambiente &a)
{
    a.exec(a.main(), "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, lista_larghezze, "
                     "ordine) values (71, 1, 1, 'Uno', 'utente', '1000', 1), (72, 1, 1, 'Due', 'stato,utente', "
                     "'1000,1000', 2), (73, 1, 1, 'Tre', 'civico', '1000', 3)");
}

// Layout Due chosen with "Usa questa griglia".
class SceltaGriglia : public zt::spazzata::Corsa {
public:
    ~SceltaGriglia() override { w_.reset(); }
    QString nome() const override { return "controlli_griglia_scelta"; }
    void prepara(Ambiente &a) override { schemi(a); }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        programma();
        main_prg::SchemaId = "71";
        w_ = std::make_unique<frm_Personalizza_Griglia_Letture>();
        w_->Carica({"utente", "stato", "civico"});
        w_->lstSchemi->setCurrentRow(1);
    }
    void esegui(Ambiente &) override { w_->btScegli_Click(); }
    QStringList finestra() override
    {
        // The layout in use, as the list and the readings grid take it.
        QStringList s;
        for (int i = 0; i < w_->lstSchemi->count(); ++i)
            s << "griglia " + w_->lstSchemi->item(i)->text();
        s << "in uso " + main_prg::SchemaId + " " + main_prg::CampiSchema;
        return s;
    }
    void controllaPulito(Ambiente &) override
    {
        EXPECT_EQ(main_prg::SchemaId, "72");
        EXPECT_EQ(main_prg::CampiSchema, "stato,utente");
    }

private:
    std::unique_ptr<frm_Personalizza_Griglia_Letture> w_;
};

// The readings grid's column widths of layout Due, saved a moment after the operator resized them.
class LarghezzeColonne : public zt::spazzata::Corsa {
public:
    ~LarghezzeColonne() override { w_.reset(); }
    QString nome() const override { return "controlli_larghezze_colonne"; }
    void prepara(Ambiente &a) override { schemi(a); }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        programma();
        main_prg::SchemaId = "72";
        main_prg::CampiSchema = "stato,utente";
        main_prg::LarghezzeSchema = "1000,1000";
        w_ = zt::FinestraPrincipaleAperta();
        // Widths the grid holds that the layout does not.
        main_prg::LarghezzeSchema = "1,1";
    }
    void esegui(Ambiente &) override
    {
        // The save waits for the resizing to stop: its timer is made to fire now.
        for (QTimer *t : w_->findChildren<QTimer *>())
            if (t->isSingleShot() && t->interval() == 800) {
                t->setInterval(0);
                t->start();
                while (t->isActive())
                    QCoreApplication::processEvents();
            }
    }
    QStringList finestra() override { return {"larghezze " + main_prg::LarghezzeSchema}; }
    void controllaPulito(Ambiente &a) override
    {
        EXPECT_NE(a.scalar(a.main(), "select lista_larghezze from custom_schema where id=72"), "1000,1000");
        EXPECT_EQ(a.scalar(a.main(), "select lista_larghezze from custom_schema where id=72"),
                  main_prg::LarghezzeSchema);
    }

private:
    std::unique_ptr<frm_main> w_;
};

TEST(SpazzataControlli, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<VerificaFoto>());
    corse.push_back(std::make_unique<FileBruv>());
    corse.push_back(std::make_unique<SceltaGriglia>());
    corse.push_back(std::make_unique<LarghezzeColonne>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
