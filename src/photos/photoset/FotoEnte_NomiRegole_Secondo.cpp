// Final names, rules 34 to 60.

#include "photos/photoset/FotoEnte_NomiAiuti.h"
#include "photos/photoset/FotoEnte_NomiRegole.h"
#include "shared/text/Fuzioni_Numeri.h"

namespace foto::nomi {

namespace {

const QString NonInNome = QStringLiteral("/\\.'\":");

void dataCompatta(StatoInsieme &s)
{
    s.data_lettura = Giorno(s);
}
void oraCompatta(StatoInsieme &s)
{
    s.ora_lettura = Ora(s.ora_lettura, "HHNNSS");
}
// The new meter's number when it has one, else the old, with its slashes as hyphens.
QString matricolaConTrattini(const StatoInsieme &s)
{
    const QString m = s.matricola_nuova.trimmed().isEmpty() ? s.matricola : s.matricola_nuova;
    return Sostituisci(m, Barre, "-");
}
QString oPredefinita(const QString &v)
{
    return v.trimmed().isEmpty() ? QStringLiteral("XXX") : v;
}

void regola34(StatoInsieme &s, const Contesto &)
{
    Tutti(s, 1, 3, {});
    const QString b = N(s.codice_utente, 8) + "_" + Giorno(s) + "_";
    PerPresenza(s, 1, 3, [&](int k) { return b + n(k) + Jpg; });
    SenzaSovrastampa(s);
}

void sovrastampaGurlop(StatoInsieme &s)
{
    s.VIGILE_Gurlop = true;
    s.text_down.clear();
    s.text_up = s.data_lettura + "  " + s.ora_lettura;
}

void regola35(StatoInsieme &s, const Contesto &)
{
    s.pdr = N(s.pdr, 14);
    Tutti(s, 1, 3, (s.PTZ_Gurlop ? "ptz_" : "mis_") + s.pdr + "_" + Giorno(s) + Jpg);
    sovrastampaGurlop(s);
}

void regola36(StatoInsieme &s, const Contesto &)
{
    s.pdr = N(s.pdr, 14);
    Tutti(s, 1, 3, {});
    s.Nome_Finale_Foto_1 = {};
    const QString b = s.pdr + "." + matricolaConTrattini(s) + "." + Giorno(s) + ".";
    PerPresenza(s, 1, 3, [&](int k) { return b + n(k) + Jpg; });
}

// The time of a reading's k-th photo: a minute later for each photo after the first; the
// minutes do not carry into the hour.
QString oraKq(const QString &ora, int k)
{
    if (k == 1)
        return QString(ora).remove(':');
    const QString minuti = ora.mid(3, 2).trimmed();
    if (!Fuzioni::IsIntero(minuti))
        throw ErroreRegola{"i minuti dell'ora \"" + ora + "\" non sono un numero"};
    return ora.left(2) + N(QString::number(minuti.toLongLong() + k - 1), 2) + "00";
}

QString nomeKq(const StatoInsieme &s, const QString &data, const QString &ora, int k)
{
    const QString esito = s.Lettura_Eseguita == QLatin1String("E") ? "LettureEseguite" : "Anomalia";
    return esito + "_" + s.pdr + "_" + n(k) + "_" + QString(data).replace('/', '-') + "_" + oraKq(ora, k) +
           ".jpg_Standard";
}

void kq(StatoInsieme &s, bool primoPassaggio)
{
    s.pdr = N(s.pdr, 8);
    s.VIGILE_KQ = true;
    PerPosizione(s, 1, 3, false, [&](int k) { return nomeKq(s, s.data_lettura, s.ora_lettura, k); });
    if (!primoPassaggio || s.segn1 != QLatin1String("LA") || s.data_primo_passaggio.isEmpty())
        return;
    for (int k = 1; k <= 3; ++k)
        s.Nome_Finale_Foto_1[size_t(k - 1)] = nomeKq(s, s.data_primo_passaggio, s.ora_primo_passaggio, k);
}

void regola39(StatoInsieme &s, const Contesto &)
{
    s.flag_foto[0] = "0";
    const QString b = N(s.portata, 7) + N(s.portata_nuova, 4) + "F";
    s.Nome_Finale_Foto[1] = b + "2.jpg";
    s.Nome_Finale_Foto[2] = b + "3.jpg";
}

void regola40(StatoInsieme &s, const Contesto &)
{
    s.pdr = N(s.pdr, 14);
    Tutti(s, 1, 3, s.extra.left(8) + "_" + s.pdr + "_" + Giorno(s) + "_?.jpg");
    sovrastampaGurlop(s);
}

void regola43(StatoInsieme &s, const Contesto &)
{
    dataCompatta(s);
    oraCompatta(s);
    const QString b = N(Mid(s.extra, 32, 24), 14) + "_" + SD(s.fornitura, 1) + "_" + N(s.matricola, 20) + "_" +
                      N(Mid(s.extra, 1, 8), 8) + "_" + s.data_lettura + "_" + s.ora_lettura + "_0";
    PerPosizione(s, 1, 3, false, [&](int k) { return b + n(k) + Jpg; });
}

void regola44(StatoInsieme &s, const Contesto &)
{
    dataCompatta(s);
    const QString b = s.pdr.left(14).leftJustified(14, '_') + s.data_lettura + "0";
    PerPosizione(s, 1, 3, false, [&](int k) { return b + n(k) + Jpg; });
}

void perPresenzaDopoPulizia(StatoInsieme &s, const QString &b)
{
    Tutti(s, 1, 3, {});
    PerPresenza(s, 1, 3, [&](int k) { return b + n(k) + Jpg; });
}

void marcaMatricola(StatoInsieme &s, const QString &marca, QChar vigile)
{
    dataCompatta(s);
    const QString m = matricolaConTrattini(s).toUpper();
    PerPosizione(s, 1, 3, false, [&](int k) { return s.data_lettura + "_" + n(k) + "_" + marca.toUpper() + m + Jpg; });
    (vigile == 'D' ? s.VIGILE_Drula : s.VIGILE_Gruvo) = true;
}

void regola51(StatoInsieme &s, const Contesto &)
{
    s.pdr = N(s.pdr, 14);
    s.matricola = Sostituisci(s.matricola, NonInNome, "-");
    dataCompatta(s);
    PerPosizione(s, 1, 3, false,
                 [&](int k) { return s.pdr + "_" + s.data_lettura + "_" + n(k) + "_" + s.matricola + Jpg; });
}

void regola52(StatoInsieme &s, const Contesto &)
{
    s.pdr = N(s.pdr, 14);
    dataCompatta(s);
    oraCompatta(s);
    perPresenzaDopoPulizia(s, s.pdr + "_" + s.data_lettura + "_" + s.ora_lettura + "_");
}

void regola53(StatoInsieme &s, const Contesto &)
{
    s.codice_utente = N(s.codice_utente, 8);
    dataCompatta(s);
    PerPosizione(s, 1, 3, false, [&](int k) { return s.data_lettura + "E" + s.codice_utente + n(k) + Jpg; });
}

void regola54(StatoInsieme &s, const Contesto &)
{
    dataCompatta(s);
    s.marca = oPredefinita(s.marca);
    const QString b = s.data_lettura + "_" + s.marca.toUpper() + Sostituisci(s.matricola, Barre, "-").toUpper();
    PerPosizione(s, 1, 4, false, [&](int k) { return b + n(k) + Jpg; });
}

void regola55(StatoInsieme &s, const Contesto &)
{
    dataCompatta(s);
    Tutti(s, 1, 3, s.data_lettura + "_" + s.marca.toUpper() + s.matricola + Jpg);
}

void bolvin(StatoInsieme &s, int posizione)
{
    s.codice_utente = N(s.codice_utente, 10);
    dataCompatta(s);
    oraCompatta(s);
    perPresenzaDopoPulizia(s, s.codice_utente + "_" + N(Mid(s.extra, posizione, 2), 2) + "_" + s.data_lettura + "_" +
                                  s.ora_lettura + "_");
}

void regola58(StatoInsieme &s, const Contesto &)
{
    s.matricola = Sostituisci(s.matricola, NonInNome, "-");
    if (s.matricola.trimmed().isEmpty())
        s.matricola = "000000000";
    s.codice_utente = N(s.codice_utente, 10);
    dataCompatta(s);
    perPresenzaDopoPulizia(s, s.matricola + "_" + s.codice_utente + "_" + s.data_lettura + "_");
}

void regola59(StatoInsieme &s, const Contesto &)
{
    s.data_lettura = Data(s.data_lettura, "DDMMYYYY");
    s.pdr = s.pdr.trimmed();
    PerPosizione(s, 1, 3, false, [&](int k) { return s.pdr + "_" + s.data_lettura + "_" + n(k) + Jpg; });
}

// Rule 60 counts a photo whose flag is worth 1 ("01", " 1", "1.0").
bool valeUno(const QString &flag)
{
    return Fuzioni::IsNumeric(flag) && Fuzioni::ValoreNumerico(flag) == 1.0;
}

void regola60(StatoInsieme &s, const Contesto &c)
{
    static const QStringList pdrCorto = {"TRUMELA_GOOGLE|ILVO VASTRONE 2017", "TRUMELA_TEST|ILVO VASTRONE 2017",
                                         "ILVOVASTRONE|ILVO VASTRONE 2017", "TRUMELA|ILVO VASTRONE 2017"};
    static const QStringList conSeconde = {"DORVASCO", "DORVASCO_TEST", "NORB_GOOGLE"};
    dataCompatta(s);
    s.pdr = pdrCorto.contains(c.chiave) ? N(s.pdr, 10) : s.matricola_contatore_padre;
    Tutti(s, 1, 6, {});
    const QString b = s.pdr + "_" + s.data_lettura + "_" + s.extra.left(8).trimmed() + "_";
    int presenti = 0;
    for (int k = 1; k <= 3; ++k)
        if (valeUno(s.flag_foto[size_t(k - 1)]))
            s.Nome_Finale_Foto[size_t(k - 1)] = b + N(n(++presenti), 3) + Jpg;
    if (!conSeconde.contains(c.azienda))
        return;
    for (int k = 4; k <= 6; ++k)
        s.Nome_Finale_Foto[size_t(k - 1)] = b + N(n(presenti + k - 3), 3) + Jpg;
}

} // namespace

const std::vector<VoceRegola> &RegoleSecondoGruppo()
{
    static const std::vector<VoceRegola> regole = {
        {34, {"BASE|KUVO"}, regola34},
        {35, {"BASE|GURLOP"}, regola35},
        {36, {"BASE|POLVEK", "MULVO|POLVEK"}, regola36},
        {37, {"MULVO|KQ"}, [](StatoInsieme &s, const Contesto &) { kq(s, true); }},
        {38, {"ZAQ_METERS|KQ"}, [](StatoInsieme &s, const Contesto &) { kq(s, false); }},
        {39, {"LINEA_BULMO|DULM"}, regola39},
        {40, {"BASE|GURLOP2016", "MULVO|GURLOP2016"}, regola40},
        {41, {"BASE|GURLOP2016_PTZ", "MULVO|GURLOP2016_PTZ"}, regola40},
        {42, {"BASE|GURLOP_PTZ"}, regola35},
        {43, {"BASE|YOZ"}, regola43},
        {44, {"XZ|TESK"}, regola44},
        {45,
         {"BASE|PULTENA"},
         [](StatoInsieme &s, const Contesto &) { perPresenzaDopoPulizia(s, s.pdr + "_" + Giorno(s) + "_"); }},
        {46,
         {"XZ|JOV"},
         [](StatoInsieme &s, const Contesto &) { perPresenzaDopoPulizia(s, N(s.codice_utente, 10) + Giorno(s)); }},
        {47,
         {"VUX_GOOGLE|JUX"},
         [](StatoInsieme &s, const Contesto &) {
             perPresenzaDopoPulizia(s, N(s.codice_utente, 14) + "_" + Giorno(s) + "_");
         }},
        {48,
         {"DRULA|DRULA", "MULVO|DRULA"},
         [](StatoInsieme &s, const Contesto &) {
             s.CodiceMarca = oPredefinita(s.CodiceMarca);
             marcaMatricola(s, s.CodiceMarca, 'D');
         }},
        {49,
         {"GRUVO|GRUVO_SVILUPPO"},
         [](StatoInsieme &s, const Contesto &) {
             s.marca = oPredefinita(s.marca);
             marcaMatricola(s, s.marca, 'G');
         }},
        {50,
         {"BASE|LOMBAVESTRA", "BASE|LOMBAVESTRA_PTZ"},
         [](StatoInsieme &s, const Contesto &) {
             s.pdr = N(s.pdr, 14);
             Tutti(s, 1, 3, s.pdr + "_?.jpg");
         }},
        {51, {"BASE|DREVONILA"}, regola51},
        {52, {"BASE|ACQUE_DEL_DORSEDO"}, regola52},
        {53, {"ZAQ_METERS|TIGLEMO"}, regola53},
        {54, {"DORVASCO_LOPU|LOPU2014", "DORVASCO_LOPU|LOPU2018", "XZ|LOPU2018"}, regola54},
        {55, {"ZAQ_METERS|TIBO"}, regola55},
        {56, {"ZAQ_METERS|BOLVIN", "DORVASCO|BOLVIN"}, [](StatoInsieme &s, const Contesto &) { bolvin(s, 32); }},
        {57, {"MENDUVA|JIV"}, [](StatoInsieme &s, const Contesto &) { bolvin(s, 42); }},
        {58, {"ZAQ_METERS|ZOLP"}, regola58},
        {59, {"RUVI|OBLUNDA"}, regola59},
        {60,
         {"ZAQ_METERS|NORB2017", "ZAQ_METERS|ILVO VASTRONE 2017", "TRUMELA|ILVO VASTRONE 2017",
          "TRUMELA_TEST|ILVO VASTRONE 2017", "TRUMELA_GOOGLE|ILVO VASTRONE 2017", "ILVOVASTRONE|ILVO VASTRONE 2017",
          "DORVASCO|NORB2017", "DORVASCO_TEST|NORB2017", "GPS|NORB2017", "NORB|NORB2017", "NORB_GOOGLE|NORB2017"},
         regola60},
    };
    return regole;
}

} // namespace foto::nomi
