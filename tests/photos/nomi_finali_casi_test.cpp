// Every folder under tests/photos/nomi_finali/ is one reading (caso.txt: the run state's fields as
// name=value lines); atteso.txt holds, for every pair key of every naming rule, what the rule did
// to that reading: the final names and fields it changed, and the flags it switched on. Names are
// set beforehand to "prima<k>", so a name left alone is not listed and a cleared one shows empty.

#include "CampiStato.h"
#include "photos/photoset/FotoEnte_Nomi.h"
#include "photos/photoset/FotoEnte_NomiRegole.h"
#include "support/CasiGolden.h"
#include "support/TestDb.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString radice()
{
    return zt::testDataPath("photos/nomi_finali");
}

foto::StatoInsieme lettura(const zt::CasoGolden &c)
{
    foto::StatoInsieme s;
    for (int k = 0; k < 6; ++k)
        s.Nome_Finale_Foto[size_t(k)] = "prima" + QString::number(k + 1);
    for (int k = 0; k < 3; ++k)
        s.Nome_Finale_Foto_1[size_t(k)] = "prima" + QString::number(k + 1) + "_1";
    s.VIGILE_KQ = s.VIGILE_Drula = s.VIGILE_Gruvo = true; // the entry switches them off
    EXPECT_EQ(zt::ImpostaCampi(s, c.valori), QString());
    return s;
}

QString esito(const foto::StatoInsieme &prima, foto::StatoInsieme dopo, const QString &chiave, int regola)
{
    QStringList righe{chiave + " (regola " + QString::number(regola) + ")"};
    foto::StatoInsieme p = prima;
    for (auto i = zt::CampiStato().cbegin(); i != zt::CampiStato().cend(); ++i)
        if (i.value()(p) != i.value()(dopo))
            righe << "  " + i.key() + "=" + i.value()(dopo);
    const std::pair<const char *, bool> vigili[] = {{"VIGILE_Gurlop", dopo.VIGILE_Gurlop},
                                                    {"VIGILE_Drula", dopo.VIGILE_Drula},
                                                    {"VIGILE_Gruvo", dopo.VIGILE_Gruvo},
                                                    {"VIGILE_KQ", dopo.VIGILE_KQ}};
    for (const auto &[nome, acceso] : vigili)
        if (acceso)
            righe << QString("  ") + nome;
    return righe.join('\n');
}

class CasiNomiFinali : public ::testing::TestWithParam<std::string> {};

TEST_P(CasiNomiFinali, OgniChiaveDiOgniRegola)
{
    zt::CasoGolden c;
    ASSERT_TRUE(zt::LeggiCaso(radice() + "/" + QString::fromStdString(GetParam()), "caso.txt", c));
    QStringList blocchi;
    for (const auto *gruppo : {&foto::nomi::RegolePrimoGruppo(), &foto::nomi::RegoleSecondoGruppo()})
        for (const foto::nomi::VoceRegola &v : *gruppo)
            for (const QString &chiave : v.chiavi) {
                const foto::StatoInsieme prima = lettura(c);
                foto::StatoInsieme dopo = prima;
                const QString errore =
                    foto::PersonalizzaNomiFinali(dopo, chiave.section('|', 0, 0), chiave.section('|', 1));
                QString blocco = esito(prima, dopo, chiave, foto::RegolaNomiFinali(chiave));
                if (!errore.isEmpty())
                    blocco += "\n  errore: " + QString(errore).replace("\r\n", " / ");
                blocchi << blocco;
            }
    const QString ottenuto = blocchi.join('\n') + '\n';
    QFile f(c.percorso("atteso.txt"));
    if (!f.open(QIODevice::ReadOnly)) {
        if (qEnvironmentVariableIsSet("ZUX_SCRIVI_CASI")) {
            QFile nuovo(c.percorso("atteso.txt"));
            if (nuovo.open(QIODevice::WriteOnly))
                nuovo.write(ottenuto.toUtf8());
        }
        FAIL() << "manca atteso.txt; ottenuto:\n" << ottenuto.toStdString();
    }
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), ottenuto.toStdString());
}

std::vector<std::string> casi()
{
    std::vector<std::string> v;
    for (const QString &n : zt::CartelleCasi(radice()))
        v.push_back(n.toStdString());
    return v;
}

INSTANTIATE_TEST_SUITE_P(NomiFinali, CasiNomiFinali, ::testing::ValuesIn(casi()),
                         [](const ::testing::TestParamInfo<std::string> &i) { return i.param; });

} // namespace
