// The sweep judged on runs whose ends are known: two writes without a transaction that always say
// "Fatto" end neither told nor harmless at each of their statements, the same writes in a transaction
// that reads its outcome are told at each, a statement that only speeds things up is harmless, and
// a file written without reading its write's outcome is caught by the file sweep.
// fette: 1

#include "shared/files/Fuzioni_File.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"
#include "support/Spazzata.h"

#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using zt::spazzata::Ambiente;

class Finta : public zt::spazzata::Corsa {
public:
    Finta(const QString &nome, std::function<void(Ambiente &)> corpo, bool conErrori = false, bool corsa = false)
        : nome_(nome), corpo_(std::move(corpo)), conErrori_(conErrori), corsa_(corsa)
    {}
    QString nome() const override { return nome_; }
    bool chiusuraConErrori() const override { return conErrori_; }
    bool unaCorsa() const override { return corsa_; }
    void prepara(Ambiente &a) override
    {
        a.exec(a.sede(), "create table prova_righe (id int unsigned not null primary key, v varchar(10))");
    }
    void esegui(Ambiente &a) override { corpo_(a); }

private:
    QString nome_;
    std::function<void(Ambiente &)> corpo_;
    bool conErrori_, corsa_;
};

bool scriviDue()
{
    return MySql::EseguiQuery(1, "insert into prova_righe values (1, 'a')") &&
           MySql::EseguiQuery(1, "insert into prova_righe values (2, 'b')");
}

void fatto()
{
    main_prg::MostraMessaggio("", "Prova", "Fatto");
}

class Arnese : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ambiente_ = std::make_unique<Ambiente>(); }
    static void TearDownTestSuite() { ambiente_.reset(); }

    static zt::spazzata::Esame esamina(const QString &nome, std::function<void(Ambiente &)> corpo,
                                       bool conErrori = false, bool corsa = false)
    {
        EXPECT_TRUE(ambiente_->ok()) << ambiente_->errore().toStdString();
        Finta f(nome, std::move(corpo), conErrori, corsa);
        const zt::spazzata::Esame e = zt::spazzata::Esamina(f, *ambiente_);
        EXPECT_TRUE(e.problemi.isEmpty()) << e.problemi.join("\n").toStdString();
        return e;
    }

    static inline std::unique_ptr<Ambiente> ambiente_;
};

TEST_F(Arnese, DueScrittureSenzaTransazioneCheDiconoSempreFattoNonSonoNeDetteNeInnocue)
{
    const auto e = esamina("arnese_senza_transazione", [](Ambiente &) {
        (void)MySql::EseguiQuery(1, "insert into prova_righe values (1, 'a')");
        (void)MySql::EseguiQuery(1, "insert into prova_righe values (2, 'b')");
        fatto();
    });
    // Each insert and its read of the new id, which nothing here needs: those two are harmless.
    EXPECT_EQ(e.istruzioni.n, 4);
    EXPECT_EQ(e.istruzioni.ne, 2) << e.ne.join("\n").toStdString();
    EXPECT_EQ(e.istruzioni.innocui, 2) << e.ne.join("\n").toStdString();
    ASSERT_FALSE(e.ne.isEmpty());
    // Each names the statement refused and the routine that sent it, and why it is neither.
    EXPECT_TRUE(e.ne[0].contains("istruzione 1 di 4") && e.ne[0].contains("values (1, 'a')") &&
                e.ne[0].contains("arnese_test.cpp:") && e.ne[0].contains("successo detto") &&
                e.ne[0].contains("lasciato a metà"))
        << e.ne[0].toStdString();
}

TEST_F(Arnese, LeStesseScrittureInTransazioneConIlLoroEsitoSonoDetteOgniVolta)
{
    const auto e = esamina("arnese_in_transazione", [](Ambiente &) {
        if (MySql::InTransazione(1, scriviDue))
            fatto();
        else
            main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta [ " + MySql::UltimoErrore + " ]");
    });
    EXPECT_GE(e.istruzioni.n, 4); // the transaction's mark and COMMIT among them
    EXPECT_EQ(e.istruzioni.ne, 0) << e.ne.join("\n").toStdString();
    EXPECT_EQ(e.istruzioni.detti, e.istruzioni.n);
}

TEST_F(Arnese, UnaIstruzioneCheSoloAcceleraEInnocua)
{
    const auto e = esamina("arnese_prova_attesa", [](Ambiente &) {
        {
            // Only a faster plan: a failure changes nothing of what follows.
            const MySql::ErroreAtteso atteso(1);
            (void)MySql::EseguiQuery(1, "set session sql_big_selects=1");
        }
        if (MySql::InTransazione(1, scriviDue))
            fatto();
        else
            main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta");
    });
    EXPECT_EQ(e.istruzioni.ne, 0) << e.ne.join("\n").toStdString();
    EXPECT_EQ(e.istruzioni.innocui, 1) << e.ne.join("\n").toStdString();
    EXPECT_EQ(e.istruzioni.detti, e.istruzioni.n - 1);
}

// An error box beside a success, the work whole, is a step that failed under a success headline:
// neither. Only a note of what was not refreshed after the work is harmless beside it.
TEST_F(Arnese, UnErroreAccantoAUnSuccessoNonEInnocuo)
{
    const auto e = esamina("arnese_errore_accanto", [](Ambiente &) {
        if (!MySql::InTransazione(1, scriviDue)) {
            main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta");
            return;
        }
        {
            // A side step that changes nothing here, whose failure its caller tells.
            const MySql::ErroreAtteso atteso(1);
            if (!MySql::EseguiQuery(1, "update prova_righe set v='c' where id=3"))
                main_prg::MostraMessaggio("#", "Prova", "Report non scritto");
        }
        fatto();
    });
    EXPECT_EQ(e.istruzioni.ne, 1) << e.ne.join("\n").toStdString();
    EXPECT_EQ(e.istruzioni.innocuiConAvviso, 0);
    ASSERT_EQ(e.ne.size(), 1);
    EXPECT_TRUE(e.ne[0].contains("where id=3") && e.ne[0].contains("successo detto")) << e.ne[0].toStdString();
}

// A run that goes on past a failed step, its closing an error that names it, is told only where it
// says it goes on by design; any other is neither.
TEST_F(Arnese, UnaCorsaCheProsegueDopoUnPassoFallitoLoDichiara)
{
    const auto corpo = [](Ambiente &) {
        main_prg::CorsaUnMessaggio corsa;
        if (!MySql::InTransazione(1, scriviDue)) {
            main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta");
            return;
        }
        corsa.Passo("seconda parte");
        (void)MySql::InTransazione(1, [] { return MySql::EseguiQuery(1, "insert into prova_righe values (3, 'c')"); });
        corsa.Concludi("", "Prova", "Fatto");
    };
    const auto taciuta = esamina("arnese_prosegue_non_dichiarata", corpo);
    const auto dichiarata = esamina("arnese_prosegue_dichiarata", corpo, true);
    EXPECT_GT(taciuta.istruzioni.ne, 0) << "a run that does not say it goes on";
    EXPECT_EQ(taciuta.istruzioni.dettiConErrori, 0);
    EXPECT_EQ(dichiarata.istruzioni.ne, 0) << dichiarata.ne.join("\n").toStdString();
    EXPECT_EQ(dichiarata.istruzioni.dettiConErrori, taciuta.istruzioni.ne);
}

// Past the work done, a box asking to do the last operation again would have it done twice: a run
// that goes on by design is not told by it.
TEST_F(Arnese, UnaCorsaCheProsegueNonChiedeDiRipetereIlLavoroFatto)
{
    const auto e = esamina(
        "arnese_prosegue_ripetere",
        [](Ambiente &) {
            main_prg::CorsaUnMessaggio corsa;
            if (!MySql::InTransazione(1, scriviDue)) {
                main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta");
                return;
            }
            corsa.Passo("conteggio");
            MySql::Recordset rs;
            if (MySql::Esegui(1, rs, "select count(*) as n from prova_righe", {}, "nel conteggio di prova"))
                (void)MySql::EseguiQuery(1, "insert into prova_righe values (3, 'c')");
            else
                main_prg::MostraMessaggio("#", "Prova", "Conteggio non letto. Prego ripetere l'ultima operazione");
            corsa.Concludi("", "Prova", "Fatto");
        },
        true);
    const auto conteggio =
        std::find_if(e.ne.cbegin(), e.ne.cend(), [](const QString &n) { return n.contains("select count(*) as n"); });
    ASSERT_NE(conteggio, e.ne.cend()) << e.ne.join("\n").toStdString();
    EXPECT_TRUE(conteggio->contains("chiede di ripetere")) << conteggio->toStdString();
}

TEST_F(Arnese, UnFileScrittoSenzaLeggereLEsitoDellaScritturaNonEDetto)
{
    const auto scrivi = [](bool leggeEsito) {
        return [leggeEsito](Ambiente &a) {
            QSaveFile f(a.cartella() + "/consegna.txt");
            const bool aperto = f.open(QIODevice::WriteOnly) && f.write("righe\r\n") == 7;
            const bool scritto = aperto && Fuzioni::ConfermaSalvataggio(f);
            if (scritto || !leggeEsito)
                fatto();
            else
                main_prg::MostraMessaggio("#", "Prova", "File non scritto");
        };
    };
    const auto dimentica = esamina("arnese_file_dimenticato", scrivi(false));
    EXPECT_EQ(dimentica.scritture.n, 1);
    EXPECT_EQ(dimentica.scritture.ne, 1) << dimentica.ne.join("\n").toStdString();
    const auto legge = esamina("arnese_file_letto", scrivi(true));
    EXPECT_EQ(legge.scritture.detti, 1) << legge.ne.join("\n").toStdString();
}

// An action declared a run is judged by its mark: one all or nothing that tells each failure with
// its own box is told only while its run lives at the failure. Without its guard, or with the guard
// opened after the work, no closing could have been kept from a success: every failure is neither.
TEST_F(Arnese, UnaCorsaSenzaLaSuaGuardiaNonEDettaAncheSeOgniPassoLoDice)
{
    enum class Guardia { Assente, Intorno, Dopo };
    const auto corpo = [](Guardia g) {
        return [g](Ambiente &a) {
            std::optional<main_prg::CorsaUnMessaggio> corsa;
            if (g == Guardia::Intorno)
                corsa.emplace();
            const bool righe = MySql::InTransazione(1, scriviDue);
            QSaveFile f(a.cartella() + "/consegna.txt");
            const bool file =
                righe && f.open(QIODevice::WriteOnly) && f.write("righe\r\n") == 7 && Fuzioni::ConfermaSalvataggio(f);
            if (g == Guardia::Dopo)
                corsa.emplace();
            if (!righe)
                main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta");
            else if (!file)
                main_prg::MostraMessaggio("#", "Prova", "Righe scritte, file non scritto");
            else
                fatto();
        };
    };
    const struct {
        const char *nome;
        Guardia guardia;
    } casi[] = {{"arnese_corsa_senza_guardia", Guardia::Assente}, {"arnese_corsa_guardia_tardiva", Guardia::Dopo}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const auto e = esamina(c.nome, corpo(c.guardia), true, true);
        EXPECT_GE(e.istruzioni.n, 4);
        EXPECT_EQ(e.istruzioni.ne, e.istruzioni.provati) << e.ne.join("\n").toStdString();
        EXPECT_EQ(e.scritture.n, 1);
        EXPECT_EQ(e.scritture.ne, 1) << e.ne.join("\n").toStdString();
        ASSERT_FALSE(e.ne.isEmpty());
        EXPECT_TRUE(e.ne[0].contains("fuori dalla corsa")) << e.ne[0].toStdString();
    }
    // The same with its guard: each failure told (the file's by the closing that names it).
    const auto e = esamina("arnese_corsa_con_guardia", corpo(Guardia::Intorno), true, true);
    EXPECT_EQ(e.istruzioni.ne, 0) << e.ne.join("\n").toStdString();
    EXPECT_EQ(e.scritture.ne, 0) << e.ne.join("\n").toStdString();
}

} // namespace
