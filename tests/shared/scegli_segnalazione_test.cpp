// The three uses of the note-code picker: what each hands the window and what it answers.
#include "shared/windows/main_prg_Segnalazioni.h"
#include "startup/main_prg_Globali.h"
#include "support/ScriptedPort.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {
QVariant prop(QObject *w, const char *nome)
{
    return w->property(nome);
}
} // namespace

TEST(ScegliSegnalazione, TheReadingsCodesAndItsAnswers)
{
    zt::ScriptedPort port;
    QObject *vista = nullptr;
    port.onModal("frm_Segnalazioni", [&](QObject *w) {
        vista = w;
        EXPECT_EQ(prop(w, "valore_left").toInt(), 100);
        EXPECT_EQ(prop(w, "valore_top").toInt(), 200);
        EXPECT_EQ(prop(w, "valore_bottom").toInt(), 300);
        EXPECT_EQ(prop(w, "appoggio").toString(), "Down");
        EXPECT_TRUE(prop(w, "flag_lettura").toBool());
        EXPECT_EQ(prop(w, "Flag_Fornitura").toString(), "G");
        EXPECT_EQ(prop(w, "CodiceSelezionato").toString(), "A1");
        EXPECT_EQ(prop(w, "Appalto_id").toString(), "4");
        EXPECT_FALSE(prop(w, "allarmi").toBool());
        w->setProperty("CodiceSelezionato", "('B2')");
        return 1;
    });
    EXPECT_EQ(main_prg::ScegliSegnalazione(100, 200, 300, "Down", true, "G", "A1", "4"), "('B2')");
    // Closed with "x": the window leaves the code it was given.
    port.onModal("frm_Segnalazioni", [](QObject *) { return 0; });
    EXPECT_EQ(main_prg::ScegliSegnalazione(1, 2, 3, "Up", false, "*", "A1", "4"), "A1");
    EXPECT_EQ(main_prg::FinestraSegnalazioni(), vista) << "one instance serves every use";
}

TEST(ScegliSegnalazione, AlarmModeThenContractCodes)
{
    zt::ScriptedPort port;
    main_prg::AppaltoCorrente = "8";
    QList<bool> modi;
    port.onModal("frm_Segnalazioni", [&](QObject *w) {
        modi << prop(w, "allarmi").toBool();
        EXPECT_EQ(prop(w, "appoggio").toString(), "*");
        EXPECT_EQ(prop(w, "Flag_Fornitura").toString(), "*");
        EXPECT_TRUE(prop(w, "CodiceSelezionato").toString().isEmpty());
        if (modi.size() == 1)
            EXPECT_EQ(prop(w, "Progressivo").toString(), "512");
        else
            EXPECT_EQ(prop(w, "Appalto_id").toString(), "8");
        return 0;
    });
    EXPECT_EQ(main_prg::ScegliAllarme(0, 0, 0, "512"), "");
    EXPECT_EQ(main_prg::ScegliSegnalazioneAppalto(0, 0, 0), "");
    EXPECT_EQ(modi, (QList<bool>{true, false}));
    port.onModal("frm_Segnalazioni", [](QObject *w) {
        w->setProperty("CodiceSelezionato", "###CANCELLASEGN###");
        return 1;
    });
    EXPECT_EQ(main_prg::ScegliSegnalazioneAppalto(0, 0, 0), "###CANCELLASEGN###");
    main_prg::AppaltoCorrente.clear();
}

TEST(ScegliSegnalazione, ContractCodesOfTheContractTheCallerNames)
{
    zt::ScriptedPort port;
    main_prg::AppaltoCorrente = "8";
    port.onModal("frm_Segnalazioni", [](QObject *w) {
        EXPECT_EQ(prop(w, "Appalto_id").toString(), "12");
        EXPECT_FALSE(prop(w, "allarmi").toBool());
        EXPECT_EQ(prop(w, "appoggio").toString(), "*");
        w->setProperty("CodiceSelezionato", "('01','07')");
        return 1;
    });
    EXPECT_EQ(main_prg::ScegliSegnalazioneAppalto(10, 20, 30, "12"), "('01','07')");
    main_prg::AppaltoCorrente.clear();
}
