// The sweep of the readers' registry: a reader's "fine lav" flag and name changed in the readers'
// window, and a message sent to two readers' terminals (the push answered by a stand-in).
// fette: 1

#include "platform/gui/FlexGrid.h"
#include "readers/frm_Letturisti.h"
#include "readers/registry/Messaggi.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;

void readers(Ambiente &a)
{
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                     "letturista_attivo, dispositivo_id) values (9, 'ROSSI', 1, 1, 1), (3, 'BIANCHI', 1, 1, 2)");
    a.exec(a.main(), "insert into dispositivo (dispositivo_id, letturista_numero, sede_id, attivo, fcm_token) values "
                     "(1, 9, 1, 1, 'tok-9'), (2, 3, 1, 1, 'tok-3')");
}

void programma()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "BASE";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
}

// A change made in the readers' window, as the operator makes it.
class ModificaLetturista : public zt::spazzata::Corsa {
public:
    ModificaLetturista(QString nome, std::function<void(frm_Letturisti &, zt::ScriptedPort &)> fai, QString sql,
                       QString atteso)
        : nome_(std::move(nome)), fai_(std::move(fai)), sql_(std::move(sql)), atteso_(std::move(atteso))
    {}
    ~ModificaLetturista() override { w_.reset(); }

    QString nome() const override { return "letturisti_" + nome_; }
    void prepara(Ambiente &a) override { readers(a); }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        programma();
        w_ = std::make_unique<frm_Letturisti>();
        w_->Form_Load();
        w_->timer_apertura_Timer();
    }
    void esegui(Ambiente &a) override
    {
        a.porta.clear();
        fai_(*w_, a.porta);
    }
    QStringList finestra() override
    {
        // The grid after the change: what the operator is shown as stored.
        QStringList s;
        const platform::FlexGrid *g = w_->Griglia_Letturisti;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList celle;
            for (const char *k : {"numero", "nome", "finelav"})
                celle << g->TextMatrix(r, g->ColIndex(k));
            s << "letturista " + celle.join(' ');
        }
        return s;
    }
    void controllaPulito(Ambiente &a) override { EXPECT_EQ(a.scalar(a.main(), sql_), atteso_); }

private:
    QString nome_;
    std::function<void(frm_Letturisti &, zt::ScriptedPort &)> fai_;
    QString sql_, atteso_;
    std::unique_ptr<frm_Letturisti> w_;
};

int riga(frm_Letturisti &w, const QString &nome)
{
    return w.Griglia_Letturisti->FindRow(nome, w.Griglia_Letturisti->ColIndex("nome"));
}

// A message to both readers, closed as the readers' window closes it.
class Messaggio : public zt::spazzata::Corsa {
public:
    QString nome() const override { return "letturisti_messaggio"; }
    void prepara(Ambiente &a) override { readers(a); }
    void riprendi(Ambiente &a) override
    {
        programma();
        destinatari_.clear();
        for (const char *n : {"9", "3"})
            destinatari_ << letturisti::Destinatario{
                a.scalar(a.main(), QString("select letturista_id from letturista where letturista_numero=%1").arg(n)),
                n,
                a.scalar(a.main(), QString("select dispositivo_id from letturista where letturista_numero=%1").arg(n))};
    }
    // The sending as the window runs it once the readers are chosen, the push answered by a stand-in.
    void esegui(Ambiente &) override
    {
        letturisti::InviaEConcludi(0, "Avviso", "Rientrare entro le 17", destinatari_,
                                   [](const QString &token, qint64 id, const QString &, const QString &) {
                                       return id > 0 && !token.isEmpty();
                                   });
    }
    // The readers reached stay reached: a failure at one reader leaves the others' deliveries, and the
    // closing names who was not reached or not recorded.
    bool chiusuraConErrori() const override { return true; }
    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Messaggi inviati correttamente")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.main(), "select count(*) from letturista_messaggi lm join messaggi m on "
                                     "m.id=lm.messaggio_id"),
                  "2");
    }

private:
    QList<letturisti::Destinatario> destinatari_;
};

TEST(SpazzataLetturisti, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<ModificaLetturista>(
        "flag",
        [](frm_Letturisti &w, zt::ScriptedPort &) {
            w.Griglia_Letturisti_Click(riga(w, "ROSSI"), w.Griglia_Letturisti->ColIndex("finelav"));
        },
        "select letturista_fine_lavorazione from letturista where letturista_numero=9", "1"));
    corse.push_back(std::make_unique<ModificaLetturista>(
        "nome",
        [](frm_Letturisti &w, zt::ScriptedPort &p) {
            p.answerInput("VERDI");
            w.Griglia_Letturisti_DblClick(riga(w, "ROSSI"), w.Griglia_Letturisti->ColIndex("nome"));
        },
        "select letturista_nome from letturista where letturista_numero=9", "VERDI"));
    corse.push_back(std::make_unique<Messaggio>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
