// The sweep of two repairs of the main window: the results of work order 5 carried over to the unread
// readings of work order 6 (both chosen in the work-order list), and a single replacement job added
// for a customer's meter to the installation's replacement work order 61.
// fette: 1

#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/GeocodificaFinta.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/services/Servizi_Web.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Avvio.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LettureDiProva.h"
#include "support/Spazzata.h"

#include <QItemSelectionModel>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

// The admin section open without its code: this workstation is the installation's exempt one.
void postazioneEsente()
{
    if (main_prg::DirPrg.isEmpty())
        main_prg::DirPrg = "/zux/";
    main_prg::DescrizioneComputer = "POSTAZIONE-PROVA";
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", "cartella_esente", main_prg::DirPrg));
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", "postazione_esente", main_prg::DescrizioneComputer));
}

class TravasoLetture : public zt::spazzata::Corsa {
public:
    ~TravasoLetture() override { w_.reset(); }
    QString nome() const override { return "riparazione_travaso_letture"; }

    void prepara(Ambiente &a) override
    {
        a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
        for (int n : {5, 6}) {
            zt::LavorazioneDiProva l;
            l.progressivo = n;
            l.letture = 1;
            l.carichi = 1;
            QString errore;
            ASSERT_TRUE(zt::CreaLavorazione(a.main().db(), a.sede().db(), l, nullptr, &errore)) << errore.toStdString();
        }
        a.exec(a.sede(), "delete from letture");
        // Source 5: pdr 1 read, 2 shipped, 3 unread, 4 read but not in the destination. Destination 6:
        // pdr 1, 2 and 3 unread, 5 read already (kept).
        a.exec(a.sede(),
               "insert into letture (progressivo, lavorazione_id, sequenza, pdr, stato, lettura, data_lettura, "
               "segn1, nota, utente) values "
               "(5, 5, 1, 1, 'LET', '120', '10/05/2024', 'A1', 'cane; 100% \"libero\"\\r\\nin cortile', 'S1'),"
               "(5, 5, 2, 2, 'SPE', '80', '11/05/2024', '', '', 'S2'),"
               "(5, 5, 3, 3, 'NUL', '', '', '', '', 'S3'),"
               "(5, 5, 4, 4, 'LET', '7', '12/05/2024', '', '', 'S4'),"
               "(6, 6, 1, 1, 'NUL', '', '', '', '', 'D1'),"
               "(6, 6, 2, 2, 'NUL', '', '', '', '', 'D2'),"
               "(6, 6, 3, 3, 'NUL', '', '', '', '', 'D3'),"
               "(6, 6, 4, 5, 'LET', '55', '01/05/2024', '', '', 'D5')");
    }

    void riprendi(Ambiente &) override
    {
        w_.reset();
        main_prg::Azienda = "BASE";
        main_prg::ModalitaAccesso = 0;
        w_ = zt::FinestraPrincipaleAperta();
        postazioneEsente();
    }

    void esegui(Ambiente &a) override
    {
        // The destination chosen first, then the source.
        platform::FlexGrid *g = w_->Griglia_Lav;
        g->clearSelection();
        for (const char *n : {"6", "5"})
            g->selectionModel()->select(g->model()->index(g->FindRow(n, g->ColIndex("lav")) - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        a.porta.clear();
        a.porta.answerYes().answerYes();
        w_->TRAVASA_LETTURE_TRA_LAVORAZIONI();
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Sono state trasportate con successo 2 letture")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(pdr, ':', stato, ':', lettura, ':', utente) order by "
                                     "pdr) from letture where progressivo=6"),
                  "1:LET:120:D1,2:LET:80:D2,3:NUL::D3,5:LET:55:D5");
    }

private:
    std::unique_ptr<frm_main> w_;
};

// Where the meter point's shipped reading is found: the work order's own readings, the archive by its
// id, or the archive by work order, number and client for a row narrowed without the reading's id.
enum class Fonte { Letture, Archivio, ArchivioSenzaId };

// Customer 501's meter (trasporto_dati row 10, its shipped reading in work order 40) added to the
// replacement work order 61, whose last reading is sequence 4.
class SostituzioneSingola : public zt::spazzata::Corsa {
public:
    SostituzioneSingola(QString nome, Fonte fonte) : nome_(std::move(nome)), fonte_(fonte) {}
    ~SostituzioneSingola() override { w_.reset(); }
    QString nome() const override { return "riparazione_sostituzione_" + nome_; }
    // The job is added in one transaction; the work order's counters are recounted after it, and a
    // recount that fails leaves them to the next start, the closing saying so.
    bool chiusuraConErrori() const override { return true; }

    void prepara(Ambiente &a) override
    {
        a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) "
                         "values (133, 1, 61), (140, 1, 40)");
        const QString spedita =
            "(id, progressivo, lavorazione_id, sequenza, indice_file, stato, utente, lettura, segn2, "
            "latitudine, codice_ente) values (900, 40, 140, 7, 800, 'SPE', 'BIANCHI', '500', "
            "'B2', '45,1', 2)";
        a.exec(a.sede(),
               QString("insert into %1 ").arg(fonte_ == Fonte::Letture ? "letture" : "letture_archivio") + spedita);
        a.exec(a.sede(), "insert into letture (id, progressivo, lavorazione_id, sequenza, indice_file, stato, utente, "
                         "lettura) values (901, 61, 133, 4, 900, 'LET', 'ALTRO', '10')");
        a.exec(a.sede(), QString("insert into trasporto_dati (id, id_lettura, progressivo, sequenza, codice_ente, "
                                 "codice_utente, utente, indirizzo, civico, comune, ubicazione, lettura, matricola, "
                                 "stato) values (10, %1, 40, 7, 2, '501', 'BIANCHI', 'VIA PO', '3', 'ASTI', "
                                 "'CANTINA (1)', '500', 'M1', 'SPE')")
                             .arg(fonte_ == Fonte::ArchivioSenzaId ? "null" : "900"));
    }

    void riprendi(Ambiente &) override
    {
        w_.reset();
        main_prg::Azienda = "CUVELSTO2000";
        main_prg::ModalitaAccesso = 0;
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
        w_ = std::make_unique<frm_main>();
    }

    void esegui(Ambiente &a) override
    {
        a.porta.answerInput("501").answerYes();
        w_->menu_nuova_sostituzione_Click();
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Inserimento completato con successo")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select concat(sequenza, ':', stato, ':', periodicita, ':', utente, ':', "
                                     "ifnull(segn2, ''), ':', ifnull(latitudine, '')) from letture where "
                                     "progressivo=61 and sequenza=5"),
                  "5:NUL:Y:BIANCHI::");
        EXPECT_EQ(a.scalar(a.sede(), "select count(*) from importazione_letture"), "0");
    }

private:
    QString nome_;
    Fonte fonte_;
    std::unique_ptr<frm_main> w_;
};

// A repair of the main window on the work orders it asks for (typed as the operator types them).
struct Riparazione {
    QString nome;
    std::function<void(Ambiente &)> prepara;
    QString lavorazioni;
    void (frm_main::*comando)();
    QString successo;
    QString righe, atteso; // a query of the branch's readings after the clean run, and its answer
    // Each work order is committed by itself: a repair that stops keeps the ones done before, its
    // closing naming them.
    bool perLavorazione = false;
};

class RiparazioneDelleLavorazioni : public zt::spazzata::Corsa {
public:
    explicit RiparazioneDelleLavorazioni(Riparazione r) : r_(std::move(r)) {}
    ~RiparazioneDelleLavorazioni() override { w_.reset(); }
    QString nome() const override { return "riparazione_" + r_.nome; }
    bool chiusuraConErrori() const override { return r_.perLavorazione; }
    void prepara(Ambiente &a) override { r_.prepara(a); }
    void riprendi(Ambiente &) override
    {
        main_prg::Sede_id = "1";
        if (!w_)
            w_ = std::make_unique<frm_main>();
    }
    void esegui(Ambiente &a) override
    {
        a.porta.answerInput(r_.lavorazioni);
        (w_.get()->*r_.comando)();
    }
    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", r_.successo)) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), r_.righe), r_.atteso);
    }

private:
    Riparazione r_;
    std::unique_ptr<frm_main> w_;
};

// Work orders 149 and 150, each with two readings in sequence order and one of 151 left alone.
void dueLavorazioni(Ambiente &a)
{
    const QString extra = QString(71, 'X');
    a.exec(a.sede(), "insert into letture (progressivo, sequenza, pdr, stato, libro, extra, codice_ente) values "
                     "(149, 2, 12, 'SPE', 0, '" +
                         extra + "SC.B PIA.3 INT.7      Z', 1), (149, 1, 11, 'SPE', 0, '" + extra +
                         "NULL                  Z', 1), (150, 1, 21, 'LET', 0, '', 1), (150, 2, 22, 'SPE', 0, '', 1), "
                         "(151, 1, 31, 'SPE', 0, '', 1)");
    a.exec(a.sede(), "insert into trasporto_dati (pdr, progressivo, sequenza, codice_ente, utente) values "
                     "(11, 100, 1, 1, 'VECCHIO'), (40, 100, 2, 1, 'ALTRO')");
}

std::vector<Riparazione> Riparazioni()
{
    return {
        {"scala_piano_interno", dueLavorazioni, "149", &frm_main::Command1_Click, "Fine! Letture aggiornate: 1",
         "select group_concat(concat(sequenza, ':', ifnull(scala, ''), '/', ifnull(piano, ''), '/', "
         "ifnull(interno, '')) order by sequenza) from letture where progressivo=149",
         "1://,2:SC.B /3 /7"},
        {"rigenera_trasporto_dati", dueLavorazioni, "149,150", &frm_main::RigneraTrasportoDati, "OK",
         "select group_concat(concat(pdr, ':', progressivo) order by pdr) from trasporto_dati",
         "11:149,12:149,22:150,40:100", true},
        {"rinumera_libri", dueLavorazioni, "149,150", &frm_main::RinumeraLibri, "Ok",
         "select group_concat(concat(progressivo, '.', sequenza, ':', libro) order by progressivo, sequenza) from "
         "letture",
         "149.1:10,149.2:30,150.1:20,150.2:40,151.1:0", true},
    };
}

// "Geolocalizzazione" of work order 5's read readings of client 7 without coordinates, the geocoding
// service answered by a stand-in. Each reading's position is written as it comes: a failure stops the
// repair, the closing naming how many were placed before it.
class Geolocalizzazione : public zt::spazzata::Corsa {
public:
    ~Geolocalizzazione() override
    {
        w_.reset();
        servizi::Pagina() = prima_;
    }
    QString nome() const override { return "riparazione_geolocalizzazione"; }
    bool chiusuraConErrori() const override { return true; }

    void prepara(Ambiente &a) override
    {
        a.exec(a.sede(),
               "insert into letture (progressivo, sequenza, stato, codice_ente, indirizzo, civico, comune, "
               "latitudine, longitudine) values (5, 1, 'LET', 7, 'VIA PO', '3', 'ASTI', '', ''), (5, 2, 'LET', "
               "7, 'VIA ROMA', '1', 'ASTI', null, null), (5, 3, 'LET', 8, 'VIA PO', '5', 'ASTI', '', ''), "
               "(5, 4, 'LET', 7, 'VIA PO', '9', 'ASTI', '45.1', '7.2')");
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_geocodifica", "http://geo.prova/");
    }

    void riprendi(Ambiente &) override
    {
        main_prg::Sede_id = "1";
        servizi::Pagina() = zt::GeocodificaFinta();
        if (!w_)
            w_ = std::make_unique<frm_main>();
    }

    void esegui(Ambiente &a) override
    {
        a.porta.answerInput("5").answerInput("7");
        w_->GeolocalizzaLettureSenzaCoordinate();
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Ok. Letture geolocalizzate: 2")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(sequenza, ':', ifnull(latitudine, ''), '/', "
                                     "ifnull(longitudine, '')) order by sequenza) from letture"),
                  "1:45.070100/7.680100,2:45.070100/7.680100,3:/,4:45.1/7.2");
    }

private:
    const servizi::LettorePagina prima_ = servizi::Pagina();
    std::unique_ptr<frm_main> w_;
};

TEST(SpazzataRiparazioni, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<TravasoLetture>());
    corse.push_back(std::make_unique<Geolocalizzazione>());
    for (Riparazione &r : Riparazioni())
        corse.push_back(std::make_unique<RiparazioneDelleLavorazioni>(std::move(r)));
    corse.push_back(std::make_unique<SostituzioneSingola>("singola", Fonte::Letture));
    corse.push_back(std::make_unique<SostituzioneSingola>("archiviata", Fonte::Archivio));
    corse.push_back(std::make_unique<SostituzioneSingola>("archiviata_senza_id", Fonte::ArchivioSenzaId));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
