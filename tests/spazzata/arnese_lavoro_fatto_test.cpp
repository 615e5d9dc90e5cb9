// The sweep's judge over work that stands whole: a run whose rows end as the clean run's, and a read
// after its COMMIT failed, is told only where its last error box says the work stands (the words said
// after the work, or its closing naming what the clean run names as done); the database's box alone,
// or a closing that says only what failed, leaves the operator to do it again: neither. A run that
// writes two files is judged by each: stopped at the second, its closing names the first as written.
// fette: 1

#include "shared/files/Fuzioni_File.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"
#include "support/Spazzata.h"

#include <QSaveFile>
#include <QtGlobal>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

using zt::spazzata::Ambiente;

enum class Dopo { SoloIlDatabase, ChiusuraDelGuasto, ChiusuraDelLavoro, NonAggiornato };

class LavoroFatto : public zt::spazzata::Corsa {
public:
    LavoroFatto(QString nome, Dopo dopo) : nome_(std::move(nome)), dopo_(dopo) {}
    QString nome() const override { return nome_; }
    void prepara(Ambiente &a) override
    {
        a.exec(a.sede(), "create table prova_righe (id int unsigned not null primary key, v varchar(10))");
    }
    void esegui(Ambiente &) override
    {
        main_prg::CorsaUnMessaggio corsa;
        const bool scritte = MySql::InTransazione(1, [] {
            return MySql::EseguiQuery(1, "insert into prova_righe values (1, 'a')") &&
                   MySql::EseguiQuery(1, "insert into prova_righe values (2, 'b')");
        });
        if (!scritte) {
            corsa.Concludi("#", "Prova", "Nessuna riga scritta");
            return;
        }
        bool letto = false;
        {
            std::optional<main_prg::DopoIlLavoro> dopo;
            if (dopo_ == Dopo::NonAggiornato)
                dopo.emplace("l'elenco di prova");
            MySql::Recordset rs;
            letto = MySql::Esegui(1, rs, "select count(*) as n from prova_righe", {}, "nel conteggio");
        }
        if (dopo_ == Dopo::SoloIlDatabase)
            return;
        if (!letto && dopo_ == Dopo::ChiusuraDelGuasto)
            corsa.Concludi("#", "Prova", "Conteggio delle righe non riuscito");
        else
            corsa.Concludi("", "Prova", "Righe scritte con successo");
    }

private:
    QString nome_;
    Dopo dopo_;
};

qsizetype conMotivo(const zt::spazzata::Esame &e, const char *motivo)
{
    return std::count_if(e.ne.cbegin(), e.ne.cend(), [motivo](const QString &n) { return n.contains(motivo); });
}

TEST(ArneseLavoroFatto, SulLavoroFattoLUltimoErroreDiceCheIlLavoroResta)
{
    Ambiente a;
    ASSERT_TRUE(a.ok()) << a.errore().toStdString();
    const struct {
        const char *nome;
        Dopo dopo;
        bool detto;
    } casi[] = {
        {"arnese_fatto_solo_database", Dopo::SoloIlDatabase, false},
        {"arnese_fatto_chiusura_del_guasto", Dopo::ChiusuraDelGuasto, false},
        {"arnese_fatto_chiusura_del_lavoro", Dopo::ChiusuraDelLavoro, true},
        {"arnese_fatto_non_aggiornato", Dopo::NonAggiornato, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        LavoroFatto corsa(c.nome, c.dopo);
        const zt::spazzata::Esame e = zt::spazzata::Esamina(corsa, a);
        ASSERT_TRUE(e.problemi.isEmpty()) << e.problemi.join("\n").toStdString();
        EXPECT_TRUE(e.vecchioGiudizio.isEmpty()) << e.vecchioGiudizio.join("\n").toStdString();
        if (c.detto) {
            EXPECT_EQ(e.istruzioni.ne, 0) << e.ne.join("\n").toStdString();
            continue;
        }
        // The count after the COMMIT, and only it: the failures before it leave nothing done.
        EXPECT_EQ(e.istruzioni.ne, 1) << e.ne.join("\n").toStdString();
        EXPECT_EQ(conMotivo(e, "select count(*) as n"), 1) << e.ne.join("\n").toStdString();
        EXPECT_EQ(conMotivo(e, "lavoro fatto e non detto"), 1) << e.ne.join("\n").toStdString();
    }
}

// Two files for one client in one run that goes on past a failed step: a write that fails stops it,
// and its closing names the files written before (or not).
class DueFileScritti : public zt::spazzata::Corsa {
public:
    DueFileScritti(QString nome, bool nomina) : nome_(std::move(nome)), nomina_(nomina) {}
    QString nome() const override { return nome_; }
    bool chiusuraConErrori() const override { return true; }
    void prepara(Ambiente &) override {}
    void esegui(Ambiente &a) override
    {
        main_prg::CorsaUnMessaggio corsa;
        QStringList scritti;
        for (const char *nome : {"primo.txt", "secondo.txt"}) {
            corsa.Passo(nome);
            QSaveFile f(a.cartella() + '/' + nome);
            if (!f.open(QIODevice::WriteOnly) || f.write("righe\r\n") != 7 || !Fuzioni::ConfermaSalvataggio(f))
                break;
            scritti << nome;
        }
        if (scritti.size() == 2)
            corsa.Concludi("", "Prova", "File scritti con successo");
        else
            corsa.Concludi("#", "Prova",
                           nomina_ && !scritti.isEmpty() ? "Scrittura interrotta. File scritti: " + scritti.join(", ")
                                                         : QString("Scrittura interrotta"));
    }

private:
    QString nome_;
    bool nomina_;
};

TEST(ArneseLavoroFatto, DueFileSonoGiudicatiUnoPerUno)
{
    Ambiente a;
    ASSERT_TRUE(a.ok()) << a.errore().toStdString();
    DueFileScritti nomina("arnese_due_scritti_nominati", true), tace("arnese_due_scritti_taciuti", false);
    const zt::spazzata::Esame n = zt::spazzata::Esamina(nomina, a);
    ASSERT_TRUE(n.problemi.isEmpty()) << n.problemi.join("\n").toStdString();
    EXPECT_EQ(n.scritture.n, 2);
    EXPECT_EQ(n.scritture.ne, 0) << n.ne.join("\n").toStdString();
    EXPECT_EQ(n.scritture.dettiConErrori, 1) << "the second file not written, the first named";
    const zt::spazzata::Esame t = zt::spazzata::Esamina(tace, a);
    ASSERT_TRUE(t.problemi.isEmpty()) << t.problemi.join("\n").toStdString();
    EXPECT_EQ(t.scritture.ne, 1) << t.ne.join("\n").toStdString();
    EXPECT_EQ(conMotivo(t, "spediti e non detti: primo.txt"), 1) << t.ne.join("\n").toStdString();
}

} // namespace
