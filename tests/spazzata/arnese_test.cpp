// The sweep judged on runs whose ends are known: two writes without a transaction that always say
// "Fatto" end neither told nor harmless at each of their statements, the same writes in a transaction
// that reads its outcome are told at each, a statement that only speeds things up is harmless, and
// a file written without reading its write's outcome is caught by the file sweep.
// fette: 1

#include "shared/files/Fuzioni_File.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Impostazioni.h"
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
    Finta(const QString &nome, std::function<void(Ambiente &)> corpo, bool conErrori = false, bool corsa = false,
          bool conIDati = false)
        : nome_(nome), corpo_(std::move(corpo)), conErrori_(conErrori), corsa_(corsa), conIDati_(conIDati)
    {}
    QString nome() const override { return nome_; }
    bool chiusuraConErrori() const override { return conErrori_; }
    bool unaCorsa() const override { return corsa_; }
    bool fileConIDati() const override { return conIDati_; }
    void prepara(Ambiente &a) override
    {
        a.exec(a.sede(), "create table prova_righe (id int unsigned not null primary key, v varchar(10))");
    }
    void esegui(Ambiente &a) override { corpo_(a); }

private:
    QString nome_;
    std::function<void(Ambiente &)> corpo_;
    bool conErrori_, corsa_, conIDati_;
};

// A run of two parts that each deliver a file with its row; `corpo(a, n)` runs the first n. What it
// delivers is judged as parts, not as a shipment's files with their rows.
class FintaAParti : public Finta {
public:
    FintaAParti(const QString &nome, std::function<void(Ambiente &, int)> corpo)
        : Finta(
              nome, [this](Ambiente &a) { corpo_(a, 2); }, false, true),
          corpo_(std::move(corpo))
    {}
    int parti() const override { return 2; }
    void eseguiParti(Ambiente &a, int n) override { corpo_(a, n); }

private:
    std::function<void(Ambiente &, int)> corpo_;
};

// A run whose files reach nobody: what it leaves is its rows and the program's settings.
class FintaSenzaConsegne : public Finta {
public:
    using Finta::Finta;
    bool consegna(const QString &) const override { return false; }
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

bool scriviFile(Ambiente &a, const QString &nome)
{
    QSaveFile f(a.cartella() + '/' + nome);
    return f.open(QIODevice::WriteOnly) && f.write("righe\r\n") == 7 && Fuzioni::ConfermaSalvataggio(f);
}

bool scriviRiga(int id)
{
    return MySql::InTransazione(
        1, [id] { return MySql::EseguiQuery(1, QString("insert into prova_righe values (%1, 'x')").arg(id)); });
}

// The failed runs whose reason names `motivo`.
qsizetype conMotivo(const zt::spazzata::Esame &e, const char *motivo)
{
    return std::count_if(e.ne.cbegin(), e.ne.cend(), [motivo](const QString &n) { return n.contains(motivo); });
}

class Arnese : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ambiente_ = std::make_unique<Ambiente>(); }
    static void TearDownTestSuite() { ambiente_.reset(); }

    static zt::spazzata::Esame esamina(const QString &nome, std::function<void(Ambiente &)> corpo,
                                       bool conErrori = false, bool corsa = false, bool conIDati = false)
    {
        EXPECT_TRUE(ambiente_->ok()) << ambiente_->errore().toStdString();
        Finta f(nome, std::move(corpo), conErrori, corsa, conIDati);
        const zt::spazzata::Esame e = zt::spazzata::Esamina(f, *ambiente_);
        EXPECT_TRUE(e.problemi.isEmpty()) << e.problemi.join("\n").toStdString();
        return e;
    }

    static zt::spazzata::Esame esaminaAParti(const QString &nome, std::function<void(Ambiente &, int)> corpo)
    {
        EXPECT_TRUE(ambiente_->ok()) << ambiente_->errore().toStdString();
        FintaAParti f(nome, std::move(corpo));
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
    // Each insert and its read of the new id, which nothing here needs: those two leave the work whole,
    // the id not read said beside it.
    EXPECT_EQ(e.istruzioni.n, 4);
    EXPECT_EQ(e.istruzioni.ne, 2) << e.ne.join("\n").toStdString();
    EXPECT_EQ(e.istruzioni.innocuiConAvviso, 2) << e.ne.join("\n").toStdString();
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

// Every word the program closes done work with is a success: beside a step that failed, each is
// neither as "Fatto" is.
TEST_F(Arnese, OgniParolaDiSuccessoAccantoAUnErroreNonEInnocua)
{
    const std::pair<const char *, const char *> chiusure[] = {
        {"", "FINITO"},
        {"Crea PDF", "FINITO!\nRighe non stampate: 0"},
        {"Fascette", "Finito"},
        {"Fine", "Processo concluso"},
        {"Moduli", "Procedura completata"},
        {"Query Conclusa", "Eseguita"},
        {"Normalizzazione", "Normalizzazione multipla località terminata!"},
        {"Messaggi", "Messaggi inviati correttamente"},
    };
    int n = 0;
    for (const auto &[titolo, testo] : chiusure) {
        const auto e = esamina(QString("arnese_parola_%1").arg(++n), [titolo, testo](Ambiente &) {
            if (!MySql::InTransazione(1, scriviDue)) {
                main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta");
                return;
            }
            {
                const MySql::ErroreAtteso atteso(1);
                if (!MySql::EseguiQuery(1, "update prova_righe set v='c' where id=3"))
                    main_prg::MostraMessaggio("#", "Prova", "Report non scritto");
            }
            main_prg::MostraMessaggio("", titolo, testo);
        });
        EXPECT_EQ(e.istruzioni.ne, 1) << testo << "\n" << e.ne.join("\n").toStdString();
        EXPECT_EQ(conMotivo(e, "successo detto"), 1) << testo;
    }
}

// A setting stored before a step that failed, and left so, is work left half done: neither, also for a
// run whose files reach nobody.
TEST_F(Arnese, UnaImpostazioneLasciataDopoUnPassoFallitoNonEDetta)
{
    ASSERT_TRUE(ambiente_->ok()) << ambiente_->errore().toStdString();
    FintaSenzaConsegne f("arnese_impostazione", [](Ambiente &) {
        if (!main_prg::SalvaImpostazione(main_prg::AppWorkstation, "PARAMETRI", "prova", "nuovo"))
            return;
        if (MySql::InTransazione(1, scriviDue))
            fatto();
        else
            main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta");
    });
    const zt::spazzata::Esame e = zt::spazzata::Esamina(f, *ambiente_);
    EXPECT_TRUE(e.problemi.isEmpty()) << e.problemi.join("\n").toStdString();
    EXPECT_GT(e.istruzioni.ne, 0) << e.ne.join("\n").toStdString();
    EXPECT_EQ(conMotivo(e, "lasciato a metà"), e.ne.size()) << e.ne.join("\n").toStdString();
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

// After work that stands, a box asking to do it again has it done twice, and one saying that the
// change failed has it done again: neither, with a success box beside it or not. The same failure told
// as what was not refreshed is told.
TEST_F(Arnese, DopoIlLavoroFattoNessunBoxChiedeDiRifarlo)
{
    enum class Dopo { Rilettura, DettoNonFatto, NonAggiornato };
    const auto corpo = [](Dopo d) {
        return [d](Ambiente &) {
            if (!MySql::InTransazione(1, scriviDue)) {
                main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta");
                return;
            }
            std::optional<main_prg::DopoIlLavoro> dopo;
            if (d != Dopo::Rilettura)
                dopo.emplace("l'elenco di prova");
            // A read after the work: its failure comes with the database's box.
            MySql::Recordset rs;
            const bool letto = MySql::Esegui(1, rs, "select count(*) as n from prova_righe", {}, "nel conteggio");
            if (!letto && d == Dopo::DettoNonFatto)
                main_prg::MostraMessaggio("#", "Prova", "Le righe non sono state salvate");
        };
    };
    const struct {
        const char *nome;
        Dopo dopo;
        const char *motivo; // nullptr: told
    } casi[] = {
        {"arnese_dopo_rilettura", Dopo::Rilettura, "chiede di ripetere il lavoro fatto"},
        {"arnese_dopo_detto_non_fatto", Dopo::DettoNonFatto, "dice non fatto il lavoro fatto"},
        {"arnese_dopo_non_aggiornato", Dopo::NonAggiornato, nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const auto e = esamina(c.nome, corpo(c.dopo));
        if (!c.motivo) {
            EXPECT_EQ(e.istruzioni.ne, 0) << e.ne.join("\n").toStdString();
            continue;
        }
        // The count after the transaction, and only it.
        EXPECT_EQ(e.istruzioni.ne, 1) << e.ne.join("\n").toStdString();
        EXPECT_EQ(conMotivo(e, "select count(*) as n"), 1) << e.ne.join("\n").toStdString();
        EXPECT_EQ(conMotivo(e, c.motivo), 1) << e.ne.join("\n").toStdString();
    }
}

// A run that goes on past a failed step is told by an error closing that claims nothing: a success
// box earlier in it, or a closing that is no error, leaves it neither.
TEST_F(Arnese, UnaCorsaCheProsegueNonDiceSuccessoEChiudeConUnErrore)
{
    enum class Fine { Errore, SuccessoPrima, ChiusuraNeutra, ChiusuraMuta };
    const auto corpo = [](Fine f) {
        return [f](Ambiente &) {
            if (!MySql::InTransazione(1, scriviDue)) {
                main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta");
                return;
            }
            if (f == Fine::SuccessoPrima)
                main_prg::MostraMessaggio("", "Prova", "Prime righe scritte con successo");
            const bool terza = scriviRiga(3);
            if (!terza)
                main_prg::MostraMessaggio("#", "Prova", "Terza riga non scritta");
            if (f == Fine::ChiusuraNeutra)
                main_prg::MostraMessaggio("", "Prova", "Operazione terminata");
            else if (f == Fine::ChiusuraMuta)
                main_prg::MostraMessaggio("", "Prova", "Righe elaborate");
            else if (!terza)
                main_prg::MostraMessaggio("#", "Prova", "Operazione terminata con errori: terza riga");
        };
    };
    const auto errore = esamina("arnese_prosegue_errore", corpo(Fine::Errore), true);
    EXPECT_EQ(errore.istruzioni.ne, 0) << errore.ne.join("\n").toStdString();
    ASSERT_GT(errore.istruzioni.dettiConErrori, 0);
    for (const auto &[nome, fine, motivo] :
         {std::tuple{"arnese_prosegue_successo_prima", Fine::SuccessoPrima, "successo detto"},
          std::tuple{"arnese_prosegue_chiusura_neutra", Fine::ChiusuraNeutra, "lasciato a metà"},
          // A closing that neither claims the work nor says it failed.
          std::tuple{"arnese_prosegue_chiusura_muta", Fine::ChiusuraMuta, "lasciato a metà"}}) {
        SCOPED_TRACE(nome);
        const auto e = esamina(nome, corpo(fine), true);
        EXPECT_EQ(e.istruzioni.dettiConErrori, 0) << e.ne.join("\n").toStdString();
        EXPECT_EQ(e.istruzioni.ne, errore.istruzioni.dettiConErrori) << e.ne.join("\n").toStdString();
        EXPECT_EQ(conMotivo(e, motivo), e.istruzioni.ne) << e.ne.join("\n").toStdString();
    }
}

// Only a note of what was not refreshed stands beside a success: one note among other error boxes
// does not make the run harmless.
TEST_F(Arnese, UnaNotaTraAltriErroriNonRendeInnocuaLaCorsa)
{
    const auto corpo = [](bool altroErrore) {
        return [altroErrore](Ambiente &) {
            if (!MySql::InTransazione(1, scriviDue)) {
                main_prg::MostraMessaggio("#", "Prova", "Nessuna riga scritta");
                return;
            }
            bool letto = false;
            {
                const main_prg::DopoIlLavoro dopo("l'elenco di prova");
                MySql::Recordset rs;
                letto = MySql::Esegui(1, rs, "select count(*) as n from prova_righe", {}, "nel conteggio");
            }
            if (!letto && altroErrore)
                main_prg::MostraMessaggio("#", "Prova", "Conteggio delle righe illeggibile");
            fatto();
        };
    };
    const auto nota = esamina("arnese_nota_sola", corpo(false));
    EXPECT_EQ(nota.istruzioni.ne, 0) << nota.ne.join("\n").toStdString();
    EXPECT_EQ(nota.istruzioni.innocuiConAvviso, 1);
    const auto altri = esamina("arnese_nota_tra_errori", corpo(true));
    EXPECT_EQ(altri.istruzioni.innocuiConAvviso, 0);
    EXPECT_EQ(altri.istruzioni.ne, 1) << altri.ne.join("\n").toStdString();
    EXPECT_EQ(conMotivo(altri, "successo detto"), 1) << altri.ne.join("\n").toStdString();
}

// What reaches a client goes with its rows: a run that goes on past a failed step leaves its file
// and its rows both as at the start or both as the clean run left them. A run of several files is
// judged by each: the files it shipped, each with its rows, named in its closing.
TEST_F(Arnese, IFileConsegnatiVannoConLeLoroRighe)
{
    // The file and its rows in either order, in a run that goes on past a failed step: a failure
    // between the two leaves one without the other.
    for (const bool primaIlFile : {true, false}) {
        SCOPED_TRACE(primaIlFile ? "prima il file" : "prima le righe");
        const auto e = esamina(
            primaIlFile ? "arnese_file_senza_righe" : "arnese_righe_senza_file",
            [primaIlFile](Ambiente &a) {
                main_prg::CorsaUnMessaggio corsa;
                const bool primo = primaIlFile ? scriviFile(a, "consegna.txt") : MySql::InTransazione(1, scriviDue);
                if (!primo) {
                    main_prg::MostraMessaggio("#", "Prova", "Niente scritto");
                    return;
                }
                (void)(primaIlFile ? MySql::InTransazione(1, scriviDue) : scriviFile(a, "consegna.txt"));
                corsa.Concludi("", "Prova", "Fatto");
            },
            true, true, true);
        if (primaIlFile) {
            EXPECT_GE(e.istruzioni.ne, 4) << "the file delivered, its rows not written";
            EXPECT_EQ(e.istruzioni.dettiConErrori, 0) << e.ne.join("\n").toStdString();
            EXPECT_EQ(e.scritture.ne, 0) << e.ne.join("\n").toStdString();
        } else {
            EXPECT_EQ(e.istruzioni.ne, 0) << e.ne.join("\n").toStdString();
            EXPECT_EQ(e.scritture.ne, 1) << "the rows written, their file not delivered";
            EXPECT_EQ(e.scritture.dettiConErrori, 0) << e.ne.join("\n").toStdString();
        }
    }

    enum class Chiusura { NominaIlPrimo, Tace, PrimoSenzaRighe };
    const auto dueFile = [](Chiusura c) {
        return [c](Ambiente &a) {
            main_prg::CorsaUnMessaggio corsa;
            QStringList spediti;
            // Each file ships with its rows, or is taken back.
            for (const auto &[file, id] : {std::pair{"primo.txt", 1}, std::pair{"secondo.txt", 2}}) {
                corsa.Passo(file);
                if (!scriviFile(a, file))
                    break;
                if (!(c == Chiusura::PrimoSenzaRighe && id == 1) && !scriviRiga(id)) {
                    QFile::remove(a.cartella() + '/' + file);
                    break;
                }
                spediti << file;
            }
            const QString testo =
                spediti.size() == 2 ? QString("Fatto")
                : c == Chiusura::Tace || spediti.isEmpty()
                    ? QString("Spedizione interrotta")
                    : "Spedizione interrotta. I file spediti prima restano validi: " + spediti.join(", ");
            corsa.Concludi(spediti.size() == 2 ? "" : "#", "Prova", testo);
        };
    };
    const auto nomina = esamina("arnese_due_file_nominati", dueFile(Chiusura::NominaIlPrimo), true, true, true);
    EXPECT_EQ(nomina.istruzioni.ne, 0) << nomina.ne.join("\n").toStdString();
    EXPECT_EQ(nomina.scritture.ne, 0) << nomina.ne.join("\n").toStdString();
    EXPECT_GT(nomina.istruzioni.dettiConErrori, 0);
    EXPECT_EQ(nomina.scritture.dettiConErrori, 1) << "the second file not written, the first named";
    const auto tace = esamina("arnese_due_file_taciuti", dueFile(Chiusura::Tace), true, true, true);
    EXPECT_EQ(tace.istruzioni.ne, nomina.istruzioni.dettiConErrori) << tace.ne.join("\n").toStdString();
    EXPECT_EQ(tace.scritture.ne, 1) << tace.ne.join("\n").toStdString();
    EXPECT_EQ(conMotivo(tace, "spediti e non detti: primo.txt"), tace.ne.size()) << tace.ne.join("\n").toStdString();
    // The first file shipped without its rows: the closing that names it does not make it whole.
    const auto senzaRighe =
        esamina("arnese_due_file_primo_senza_righe", dueFile(Chiusura::PrimoSenzaRighe), true, true, true);
    EXPECT_GT(senzaRighe.istruzioni.ne, 0) << senzaRighe.ne.join("\n").toStdString();
    EXPECT_EQ(senzaRighe.istruzioni.dettiConErrori, 0) << senzaRighe.ne.join("\n").toStdString();
    EXPECT_EQ(senzaRighe.scritture.ne, 1) << senzaRighe.ne.join("\n").toStdString();
}

// A run of parts stopped in a later one stands only as its first parts alone leave it: each file they
// delivered with its rows, named in the closing. The file of a part without its rows, or its rows
// without its file, is neither, however the closing names it.
TEST_F(Arnese, UnaCorsaAPartiFermataStaComeLeSuePrimeParti)
{
    enum class Fermata { Detta, Taciuta, FileSenzaRighe, RigheSenzaFile };
    const auto dueParti = [](Fermata f) {
        return [f](Ambiente &a, int parti) {
            main_prg::CorsaUnMessaggio corsa;
            QStringList spediti;
            for (int id = 1; id <= parti; ++id) {
                const QString file = id == 1 ? "primo.txt" : "secondo.txt";
                corsa.Passo(file);
                if (!scriviFile(a, file))
                    break;
                if (!scriviRiga(id)) {
                    QFile::remove(a.cartella() + '/' + file);
                    break;
                }
                spediti << file;
            }
            if (spediti.size() == parti) {
                corsa.Concludi("", "Prova", "Fatto");
                return;
            }
            // A stop that takes back what it should not.
            if (!spediti.isEmpty() && f == Fermata::FileSenzaRighe)
                (void)MySql::InTransazione(1, [] { return MySql::EseguiQuery(1, "delete from prova_righe"); });
            if (!spediti.isEmpty() && f == Fermata::RigheSenzaFile)
                QFile::remove(a.cartella() + "/primo.txt");
            corsa.Concludi("#", "Prova",
                           f == Fermata::Taciuta || spediti.isEmpty()
                               ? QString("Spedizione interrotta")
                               : "Spedizione interrotta. I file spediti prima restano validi: " + spediti.join(", "));
        };
    };
    const auto detta = esaminaAParti("arnese_parti_detta", dueParti(Fermata::Detta));
    EXPECT_EQ(detta.istruzioni.ne, 0) << detta.ne.join("\n").toStdString();
    EXPECT_EQ(detta.scritture.ne, 0) << detta.ne.join("\n").toStdString();
    EXPECT_EQ(detta.scritture.detti, 2);
    const struct {
        const char *nome;
        Fermata fermata;
        const char *motivo;
    } casi[] = {{"arnese_parti_taciuta", Fermata::Taciuta, "spediti e non detti: primo.txt"},
                {"arnese_parti_file_senza_righe", Fermata::FileSenzaRighe, "lasciato a metà"},
                {"arnese_parti_righe_senza_file", Fermata::RigheSenzaFile, "lasciato a metà"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const auto e = esaminaAParti(c.nome, dueParti(c.fermata));
        // Each failure of the second part, and only those: the first part's leave the start.
        EXPECT_GT(e.istruzioni.ne, 0);
        EXPECT_EQ(e.istruzioni.ne + e.istruzioni.detti, detta.istruzioni.detti) << e.ne.join("\n").toStdString();
        EXPECT_EQ(e.scritture.ne, 1) << e.ne.join("\n").toStdString();
        EXPECT_EQ(conMotivo(e, c.motivo), e.ne.size()) << e.ne.join("\n").toStdString();
    }
}

} // namespace
