// The sweep of the readers' window's last actions: the work order chosen as the lower limit of the
// readers' counts (a setting of the workstation), and the copy of the branch's readers into the
// attendance database (target 2), with a terminal renamed, one added and one left as it is.
// fette: 1

#include "readers/frm_Letturisti.h"
#include "spazzata/Azione.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/Spazzata.h"

#include <QComboBox>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

using Azione = zt::spazzata::Azione<frm_Letturisti>;

void programma()
{
    main_prg::Sede_id = "1";
    main_prg::Sede_Nome = "Sede Uno";
    main_prg::Azienda = "BASE";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::Lavorazione_Limite_Inf_Per_Letturisti = "0";
}

// Three readers of the branch: ROSSI MARIO renamed since the last copy, BIANCHI ANNA as copied, and
// D'ARCO LUCA new; the attendance database knows the firm's two branches.
void letturisti(Ambiente &a)
{
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                     "letturista_attivo) values (5, 'ROSSI MARIO', 1, 1), (12, 'BIANCHI ANNA', 1, 1), "
                     "(7, 'D''ARCO LUCA', 1, 0)");
    a.exec(a.presenze(), "insert into ditte (DittaId, dittanome, dittafiliale) values (3, 'BRINZO', 'SEDE UNO'), "
                         "(4, 'BRINZO', 'ALTRA')");
    a.exec(a.presenze(), "insert into terminali (trmnum, trmnominativo, trmprogid, trmdittaid, trmdipid) values "
                         "('005', 'ROSSI VECCHIO', 4, 3, 77), ('012', 'BIANCHI ANNA', 4, 3, 55), "
                         "('099', 'SCOMPARSO', 4, 3, 9), ('007', 'VERDI', 4, 4, 1)");
}

std::unique_ptr<frm_Letturisti> finestra()
{
    auto w = std::make_unique<frm_Letturisti>();
    w->Form_Load();
    w->timer_apertura_Timer();
    EXPECT_TRUE(caricamenti::CaricaLetturisti());
    return w;
}

// The work orders of the main window's list, as the window's combo shows them.
std::unique_ptr<frm_Letturisti> finestraConLavorazioni()
{
    auto w = finestra();
    w->cLavorazioni->clear();
    for (const char *voce : {"   120 - METRO NORD", "   130 - METRO SUD"})
        w->cLavorazioni->addItem(voce);
    return w;
}

QStringList terminali(Ambiente &a)
{
    return a.presenze().colonna("select concat_ws('|', trmnum, trmnominativo, trmprogid, trmdittaid, "
                                "ifnull(trmdipid, 'null')) from terminali order by trmdittaid, trmnum");
}

// A copy into the attendance database that writes two terminals without a transaction and says it
// failed: the first left behind is seen there, as it would be in the main database.
class DueTerminaliSenzaTransazione : public zt::spazzata::Corsa {
public:
    QString nome() const override { return "letturisti_presenze_a_meta"; }
    void prepara(Ambiente &) override {}
    void esegui(Ambiente &) override
    {
        const main_prg::AzioneFinestra azione("Prova", "I terminali non sono stati copiati.");
        if (!MySql::ApriConnessione(2))
            return;
        for (const char *n : {"001", "002"})
            if (!MySql::Esegui(
                    2, "insert into terminali (trmnum, trmnominativo, trmprogid, trmdittaid) values (?, 'X', 4, 3)",
                    {QString(n)}, "prova"))
                return;
    }
};

TEST(SpazzataLetturisti2, IlGiudiceVedeLeRigheDelDatabaseDellePresenze)
{
    Ambiente a;
    ASSERT_TRUE(a.ok()) << a.errore().toStdString();
    DueTerminaliSenzaTransazione c;
    const zt::spazzata::Esame e = zt::spazzata::Esamina(c, a);
    EXPECT_TRUE(e.problemi.isEmpty()) << e.problemi.join("\n").toStdString();
    const bool aMeta = std::any_of(e.ne.cbegin(), e.ne.cend(), [](const QString &n) {
        return n.contains("lasciato a metà") && n.contains("presenze.terminali");
    });
    EXPECT_TRUE(aMeta) << e.ne.join("\n").toStdString();
}

TEST(SpazzataLetturisti2, OgniIstruzioneEScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<Azione>(
        "letturisti_", programma,
        Azione::Definizione{"limite_lavorazione", [](Ambiente &) {}, finestraConLavorazioni,
                            [](frm_Letturisti &w, Ambiente &) {
                                w.cLavorazioni->setCurrentIndex(1);
                                w.cLavorazioni_Click();
                            },
                            [](Ambiente &) {
                                EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI",
                                                                      "Lavorazione_Limite_Inf_Per_Letturisti", "")
                                              .toStdString(),
                                          "130");
                            },
                            [](frm_Letturisti &w) {
                                return QStringList{"limite " + w.cLavorazioni->currentText(),
                                                   "limite in uso " + main_prg::Lavorazione_Limite_Inf_Per_Letturisti};
                            }}));
    corse.push_back(std::make_unique<Azione>(
        "letturisti_", programma,
        Azione::Definizione{
            "paghe",
            letturisti,
            finestra,
            [](frm_Letturisti &w, Ambiente &) { w.btSincronizzaLetturistiPerPaghe_Click(); },
            [](Ambiente &a) {
                EXPECT_EQ(terminali(a),
                          QStringList({"005|ROSSI MARIO|4|3|0", "007|D'ARCO LUCA|4|3|0", "012|BIANCHI ANNA|4|3|55",
                                       "099|SCOMPARSO|4|3|9", "007|VERDI|4|4|1"}))
                    << a.porta.dump().toStdString();
                EXPECT_TRUE(a.porta.saw("", "Sincronizzazione completata: 1 terminali aggiunti, 1 rinominati"))
                    << a.porta.dump().toStdString();
            },
            {}}));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
