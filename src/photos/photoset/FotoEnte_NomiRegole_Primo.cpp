// Final names, rules 1 to 33.

#include "photos/photoset/FotoEnte_NomiAiuti.h"
#include "photos/photoset/FotoEnte_NomiRegole.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"

namespace foto::nomi {

namespace {

QString orario(const StatoInsieme &s)
{
    return Ora(s.ora_lettura, "HHNNSS");
}
QString matricolaOnuova(const StatoInsieme &s)
{
    return s.matricola_nuova.isEmpty() ? s.matricola : s.matricola_nuova;
}
QString senzaBarre(const QString &m)
{
    return Sostituisci(m, Barre, "");
}

void regola1(StatoInsieme &s, const Contesto &)
{
    const QString m = senzaBarre(s.matricola);
    const QString coda = "_" + Giorno(s) + "_" + orario(s);
    const QString b = m.trimmed().isEmpty() && Fuzioni::IsNumeric(s.codice_utente)
                          ? "Codice_utente_" + s.codice_utente + coda
                          : m + coda;
    PerPresenza(s, 1, 3, [&](int k) { return b + "_" + n(k) + Jpg; });
}

void regola2(StatoInsieme &s, const Contesto &)
{
    const QString c = ("000000000" + s.codice_utente).right(9);
    const QString m = ("00000000" + QString(s.matricola).remove('/')).right(8);
    const QString b = QString(c + "_" + m).remove('\\') + "_" + Giorno(s);
    PerPresenza(s, 1, 3, [&](int k) { return b + "_" + n(k) + Jpg; });
}

void regola3(StatoInsieme &s, const Contesto &)
{
    const QString b =
        N(s.pdr, 7) + "_" + SD(Data(s.data_lettura, "DDMMYY"), 6) + "_" + SD(Ora(s.ora_lettura, "HHNN"), 4) + "_";
    PerPresenza(s, 1, 3, [&](int k) { return b + n(k) + Jpg; });
}

void regola4(StatoInsieme &s, const Contesto &)
{
    const QString coda = "_" + Giorno(s) + "_" + orario(s) + "_";
    PerPosizione(s, 1, 5, true, [&](int k) { return (k <= 2 ? s.matricola : matricolaOnuova(s)) + coda + n(k) + Jpg; });
}

void regola5(StatoInsieme &s, const Contesto &)
{
    const QString b = Data(s.data_lettura, "YYYY") + "_" + Data(s.data_lettura, "MM") + "_" +
                      Data(s.data_lettura, "DD") + "_" + s.codice_utente + "_";
    PerPresenza(s, 1, 6, [&](int k) { return b + n(k) + Jpg; });
}

void regola6(StatoInsieme &s, const Contesto &)
{
    const QString b = s.matricola + "_" + Giorno(s) + "_";
    PerPresenza(s, 1, 6, [&](int k) { return b + n(k) + Jpg; });
}

void regola7(StatoInsieme &s, const Contesto &)
{
    if (s.periodicita != QLatin1String("Y"))
        return;
    const QString b = s.extra.left(10).trimmed() + "_" + matricolaOnuova(s) + "_";
    PerPosizione(s, 1, 6, true, [&](int k) { return b + n(k) + Jpg; });
}

void matricolaDataOra(StatoInsieme &s, const QString &testa)
{
    const QString b = testa + "_" + Giorno(s) + "_" + orario(s) + "_";
    PerPosizione(s, 1, 5, true, [&](int k) { return b + n(k) + Jpg; });
}

void regola10(StatoInsieme &s, const Contesto &)
{
    const QString b = N(s.pdr, 8) + "_" + Data(s.data_lettura, "DDMMYYYY") + "_";
    PerPresenza(s, 1, 3, [&](int k) { return b + n(k) + Jpg; });
}

void regola11(StatoInsieme &s, const Contesto &)
{
    const QString b = s.pdr + "_" + Data(s.data_lettura, "DDMMYYYY") + "_";
    PerPresenza(s, 1, 3, [&](int k) { return b + n(k) + Jpg; });
}

void regola12(StatoInsieme &s, const Contesto &)
{
    const QString m = Sostituisci(s.matricola, "/\\:*?<>|\"", "_");
    const QString b = Mid(s.extra, 11, 14).trimmed() + "_" + m + "_" + Giorno(s) + "_" + orario(s) + "_";
    PerPresenza(s, 1, 3, [&](int k) { return b + n(k) + Jpg; });
}

void regola13(StatoInsieme &s, const Contesto &)
{
    const QString b = s.pdr + "_" + Giorno(s) + "_";
    PerPosizione(s, 1, 3, false, [&](int k) { return b + n(k) + Jpg; });
}

void frusmalte(StatoInsieme &s, const QString &prefisso)
{
    const QString b = prefisso + s.codice_utente + "_" + senzaBarre(s.matricola) + "_" + Giorno(s) + orario(s) + "_";
    PerPosizione(s, 1, 3, false, [&](int k) { return b + n(k) + Jpg; });
}

void regola15(StatoInsieme &s, const Contesto &)
{
    const QString b = senzaBarre(s.matricola) + "_" + s.extra.left(15).trimmed() + "_";
    PerPresenza(s, 1, 3, [&](int k) { return b + n(k) + Jpg; });
}

void regola18(StatoInsieme &s, const Contesto &)
{
    const QString b = s.nome_file.left(3) + "#" + N(s.pdr, 8) + "_";
    PerPosizione(s, 1, 3, false, [&](int k) { return b + n(k) + Jpg; });
}

QString dataOraCompatte(const QString &data, const QString &ora)
{
    return QString(data).remove('/') + QString(ora).remove(':');
}

void regola19(StatoInsieme &s, const Contesto &)
{
    const QString b = s.codice_utente + "_" + dataOraCompatte(s.data_lettura, s.ora_lettura) + "_";
    const int nominate = PerPresenza(s, 1, 2, [&](int k) { return b + n(k) + Jpg; });
    if (!Presente(s, 3))
        return;
    const bool primaVisita = (s.accessibilita == QLatin1String("P") || s.accessibilita == QLatin1String("N")) &&
                             Fuzioni::IsData(s.data_primo_passaggio);
    if (!primaVisita) {
        s.Nome_Finale_Foto[2] = b + n(nominate + 1) + Jpg;
        return;
    }
    const int m = s.data_lettura != s.data_primo_passaggio ? 1 : nominate;
    s.Nome_Finale_Foto[2] =
        s.codice_utente + "_" + dataOraCompatte(s.data_primo_passaggio, s.ora_primo_passaggio) + "_" + n(m) + Jpg;
}

void regola20(StatoInsieme &s, const Contesto &)
{
    Tutti(s, 1, 3, s.codice_utente + Jpg);
    SenzaSovrastampa(s);
}

void regola21(StatoInsieme &s, const Contesto &)
{
    s.data_lettura = Giorno(s);
    if (s.marca.trimmed().isEmpty())
        s.marca = "XXX";
    const QString m = Fuzioni::RiempiCampo(Sostituisci(s.matricola, Barre, "-"), ">N", 20).toUpper();
    const QString b = s.data_lettura + "_" + s.marca.toUpper() + m + "_0";
    PerPosizione(s, 1, 3, false, [&](int k) { return b + n(k) + Jpg; });
}

void pdrPerPresenza(StatoInsieme &s, int fino)
{
    PerPresenza(s, 1, fino, [&](int k) { return s.pdr + "_" + n(k) + Jpg; });
}

void regola24(StatoInsieme &s, const Contesto &)
{
    const QString b = s.extra.left(30).trimmed() + "_";
    PerPresenza(s, 1, 4, [&](int k) { return b + n(k) + Jpg; });
}

void regola25(StatoInsieme &s, const Contesto &)
{
    s.data_lettura = Giorno(s);
    if (s.marca.trimmed().isEmpty())
        s.marca = "000";
    const QString coda = "_" + s.codice_utente + "-" + N(Mid(s.extra, 78, 3), 3) + "_" + s.marca.toUpper() +
                         Sostituisci(s.matricola, Barre, "-").toUpper() + Jpg;
    PerPresenza(s, 1, 3, [&](int k) { return s.data_lettura + "_" + n(k) + coda; });
}

void regola26(StatoInsieme &s, const Contesto &)
{
    PerPosizione(s, 1, 3, false, [&](int k) { return s.matricola + "_" + n(k) + Jpg; });
    SenzaSovrastampa(s);
}

void regola27(StatoInsieme &s, const Contesto &)
{
    Tutti(s, 1, 3,
          Mid(s.extra, 11, 20).trimmed() + "_" + s.extra.left(10).trimmed() + "_" + Data(s.data_lettura, "DD-MM-YYYY") +
              "_" + Ora(s.ora_lettura, "HH.NN.SS") + Jpg);
    SenzaSovrastampa(s);
}

void regola28(StatoInsieme &s, const Contesto &)
{
    Tutti(s, 1, 3, s.codice_utente + "_" + Mid(s.extra, 42, 2).trimmed() + "_" + Giorno(s) + "_" + orario(s) + Jpg);
    SenzaSovrastampa(s);
}

void regola29(StatoInsieme &s, const Contesto &)
{
    s.pdr = N(s.pdr, 14);
    const QString b = s.pdr + "_" + Giorno(s) + "_" + orario(s) + "_";
    PerPosizione(s, 1, 3, false, [&](int k) { return b + n(k) + Jpg; });
    SenzaSovrastampa(s);
}

void regola30(StatoInsieme &s, const Contesto &)
{
    const QString a = ValoreCifre(Mid(s.extra, 41, 20).trimmed());
    const QString v = ValoreCifre(s.extra.left(20).trimmed());
    const QString coda = "_" + Giorno(s) + "_" + orario(s) + "_" + v + Jpg;
    PerPosizione(s, 1, 3, false, [&](int k) { return a + "_" + s.sequenza.trimmed() + "_" + n(k) + coda; });
    SenzaSovrastampa(s);
}

void regola31(StatoInsieme &s, const Contesto &)
{
    const QString b = s.codice_utente + "_" + Mid(s.extra, 42, 2).trimmed() + "_" + Giorno(s) + "_" + orario(s) + "_";
    PerPresenza(s, 1, 3, [&](int k) { return b + n(k) + Jpg; });
    SenzaSovrastampa(s);
}

void regola32(StatoInsieme &s, const Contesto &)
{
    Tutti(s, 1, 3, {});
    QString e = SD(s.Lettura_Eseguita, 1);
    if (e == QLatin1String("E"))
        e = "S";
    const QString b = SD(s.pdr, 10) + e + Giorno(s) + Ora(s.ora_lettura, "hhmmss") + "070";
    PerPresenza(s, 1, 3, [&](int k) { return b + n(k) + Jpg; });
    SenzaSovrastampa(s);
}

void regola33(StatoInsieme &s, const Contesto &)
{
    s.data_lettura = Giorno(s);
    s.ora_lettura = orario(s);
    Tutti(s, 1, 3, {});
    const QString b = s.extra.left(20).trimmed() + s.data_lettura + s.ora_lettura;
    PerPosizione(s, 1, 3, false, [&](int k) { return b + n(k) + Jpg; });
    SenzaSovrastampa(s);
}

} // namespace

const std::vector<VoceRegola> &RegolePrimoGruppo()
{
    static const std::vector<VoceRegola> regole = {
        {1, {"MULVO|COMUNE_GUMBELLA"}, regola1},
        {2, {"MULVO|FERD_ACQUA", "MULVO|FERD_GAS"}, regola2},
        {3, {"XZ|FELSORBI", "BASE|FELSORBI"}, regola3},
        {4, {"GULVARO|AS_SOSTITUZIONI"}, regola4},
        {5, {"VULPEN|COMUNE_KEST_SURPOLMA"}, regola5},
        {6, {"VULPEN|COMUNE_TAMBLO_MORVESSA"}, regola6},
        {7, {"TRUMELA_TEST|FELSORBI"}, regola7},
        {8,
         {"GULVARO|ACQUE_SORVANTI", "GULVARO|ACQUE_SORVANTI_2019"},
         [](StatoInsieme &s, const Contesto &) { matricolaDataOra(s, s.matricola); }},
        {9, {"XZ|PLOMBASTREVIS"}, [](StatoInsieme &s, const Contesto &) { matricolaDataOra(s, s.pdr); }},
        {10, {"MENDUVA|PLIMBO"}, regola10},
        {11, {"SLOM|SLOM"}, regola11},
        {12, {"XZ|CORVELPINA_GAS"}, regola12},
        {13, {"DAMPOL|DAMPOL"}, regola13},
        {14,
         {"MORZ_ACQUE|FRUSMALTE", "ZAQ_METERS|FRUSMALTE", "DORVASCO|FRUSMALTE"},
         [](StatoInsieme &s, const Contesto &) { frusmalte(s, "01_"); }},
        {15, {"XZ|COMUNE_BASTUVEA"}, regola15},
        {16,
         {"MORZ_ACQUE|MORZ_ACQUE", "ZAQ_METERS|MORZ_ACQUE", "DORVASCO|MORZ_ACQUE"},
         [](StatoInsieme &s, const Contesto &) { frusmalte(s, "02_"); }},
        {17, {"MORZ_ACQUE|KINU", "DORVASCO|KINU"}, [](StatoInsieme &s, const Contesto &) { frusmalte(s, "03_"); }},
        {18, {"QAJ|PELGASTRA"}, regola18},
        {19, {"ZAQ_METERS|CUVREL", "XZ|CUVREL", "GORVIL|CUVREL", "XZ|COMUNE_SANTA_BRUSTA"}, regola19},
        {20, {"ZAQ_METERS|ACQUEDOTTO TREVUL"}, regola20},
        {21, {"GPS|SORMELVINATA"}, regola21},
        {22, {"GPS|VARMELOCCA"}, [](StatoInsieme &s, const Contesto &) { pdrPerPresenza(s, 4); }},
        {23, {"WUQ|MELVOTANA"}, [](StatoInsieme &s, const Contesto &) { pdrPerPresenza(s, 6); }},
        {24, {"GPS|VARMELOCCA_2019"}, regola24},
        {25, {"BASE|TRESK_SERVIZI"}, regola25},
        {26, {"XZ|COMUNE_VOLBISA"}, regola26},
        {27, {"ZAQ_METERS|OBLUNDA", "DORVASCO|OBLUNDA"}, regola27},
        {28, {"XZ|TERMINI_DOLSAVO", "XZ|COMUNE_PAVRUL"}, regola28},
        {29, {"XZ|VURN"}, regola29},
        {30, {"LINEA_BULMO|DULM_NEW", "LINEA_BULMO|DULM_WUQ", "BASE|DULM_NEW"}, regola30},
        {31, {"MULVO|COMUNE_FENVOL", "MULVO|COMUNE_TROBIGA"}, regola31},
        {32,
         {"LINEA_BULMO|SOMBREL", "SOMBREL|SOMBREL", "XZ|SOMBREL", "BASE|SOMBREL", "SOMBREL_SPA|SOMBREL",
          "LINEA_BULMO|SOMBREL_WUQ"},
         regola32},
        {33, {"BASE|CENTRO_GOSTRA_SERVIZI2017", "BASE|ACQUETORSIE", "LINEA_BULMO|CENTRO_GOSTRA_SERVIZI2017"}, regola33},
    };
    return regole;
}

} // namespace foto::nomi
