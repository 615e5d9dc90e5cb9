#include "photos/photoset/FotoEnte_Tranche.h"

#include "photos/photoset/FotoEnte_Destinazione.h"
#include "shared/foto/Foto_Nomi.h"

#include <QSet>

namespace foto {

namespace {

const QSet<QString> &limiteGrande()
{
    static const QSet<QString> chiavi = {"XZ|JOV",
                                         "GORVIL|FRUM",
                                         "BASE|FELSORBI",
                                         "BASE|TUZMA_RETI",
                                         "BASE|TUZMA_RETI_2023",
                                         "BASE|PULTENA",
                                         "BASE|ACQUE_GAMBRUZI",
                                         "BASE|ACQUE_GAMBRUZI_2019",
                                         "BASE|ACQUE_GAMBRUZI_2020",
                                         "PLOMBASTREVI|BOVINTA ENERGIA DISTRIBUZIONE",
                                         "BOFU|NORB2017",
                                         "HOVU|NORB2017",
                                         "NORB_GOOGLE|NORB2017",
                                         "DORVASCO|NORB2017",
                                         "DORVASCO_TEST|NORB2017",
                                         "NORB_PROD|NORB2017",
                                         "DORVASCO|MORZ_ACQUE",
                                         "DORVASCO_TEST|MORZ_ACQUE",
                                         "DORVASCO|FRUSMALTE",
                                         "DORVASCO_TEST|FRUSMALTE",
                                         "DORVASCO|KINU",
                                         "DORVASCO_TEST|KINU",
                                         "TRUMELA_GOOGLE|NORB2017",
                                         "GREMO2020|GRAN_BROLT_ACQUA_2020",
                                         "DORVASCO|GRAN_BROLT_ACQUA_2020",
                                         "DORVASCO_TEST|GRAN_BROLT_ACQUA_2020",
                                         "BASE|ACQUE_DEL_DORSEDO"};
    return chiavi;
}

enum class Forma { A, AFoglio, Vuota, B, C, D, E };

struct RegolaZip {
    QStringList chiavi;
    Forma forma;
    const char *prefisso = "";
};

// Tried in this order: the first rule holding the pair names its zips.
const QList<RegolaZip> &regoleZip()
{
    static const QList<RegolaZip> r = {
        {{"GPS|NORB2017"}, Forma::A},
        {{"DORVASCO|KINU", "DORVASCO|COMUNE DI TRAVOLMASI", "DORVASCO|FRUSMALTE", "DORVASCO|MORZ_ACQUE",
          "DORVASCO|GRAN_BROLT_ACQUA_2020", "GREMO2020|GRAN_BROLT_ACQUA_2020", "TRUMELA_GOOGLE|7OKUR",
          "GREMO|PELGASTRA", "PLIMBO|PLIMBO", "PELGASTRA|PELGASTRA_2020", "GORVIL|FRUM", "TRUMELA_GOOGLE|DERUB",
          "TRUMELA_GOOGLE|NORB2017", "NORB_GOOGLE|NORB2017", "BOFU|NORB2017", "HOVU|NORB2017", "DORVASCO|NORB2017",
          "DORVASCO_TEST|NORB2017", "NORB_PROD|NORB2017"},
         Forma::A},
        {{"GALZO|PALBRUZIO"}, Forma::AFoglio},
        {{"XZ|JOV"}, Forma::Vuota},
        {{"TELBU|TELBU", "TELBU|TELBU_VEZE", "ILVOVASTRONE|ILVO CAVURDIANO", "ILVOVASTRONE|ILVO VASTRONE 2017",
          "VUX|VARMELOCCA_2019", "VUX_GOOGLE|VARMELOCCA_2019", "BASE|LOMBAVESTRA", "BASE|LOMBAVESTRA_PTZ",
          "BASE|SOMBREL", "BASE|GURLOP2016", "BASE|GURLOP2016_PTZ", "BASE|KYV", "BASE|FELSORBI",
          "BASE|ACQUE_DEL_DORSEDO"},
         Forma::B},
        {{"BASE|YOZ", "GPS|YOZ"}, Forma::D, "YOZ_Lav_"},
        {{"GPS|OBLUNDA"}, Forma::D, "OBLUNDA_Lav_"},
        {{"BASE|PULTENA"}, Forma::D, "PULTENA_Lav_"},
        {{"BASE|CENTRO_GOSTRA_SERVIZI2017", "BASE|ACQUETORSIE", "BASE|PRUL", "BASE|VEJ",
          "LINEA_BULMO|ACQUE_DEL_DORSEDO", "FRUSMALTE_GOOGLE|FRUSMALTE_2022", "BASE|TUZMA_RETI", "BASE|TUZMA_RETI_2023",
          "BASE|ACQUE_GAMBRUZI_2020", "BASE|ACQUE_GAMBRUZI_2019", "BASE|ACQUE_GAMBRUZI"},
         Forma::C},
        {{"BASE|MULSTRANE", "BASE|FRASPEL", "PLOMBASTREVI|BOVINTA ENERGIA DISTRIBUZIONE"}, Forma::E},
    };
    return r;
}

} // namespace

qint32 LimiteTranche(const QString &chiave)
{
    if (limiteGrande().contains(chiave))
        return 100000;
    return chiave == "GPS|YOZ" ? 500 : 2500;
}

qint64 NumeroTranche(qint64 letture, qint32 limite)
{
    if (limite <= 0 || letture <= limite)
        return 1;
    return (letture + limite - 1) / limite;
}

qint64 InizioTranche(qint64 tranche, qint32 limite)
{
    return (tranche - 1) * qint64(limite);
}

std::optional<QString> NomeZipTranche(const QString &chiave, const DatiNomeZip &d, qint64 tranche, qint64 tranches)
{
    const RegolaZip *regola = nullptr;
    for (const RegolaZip &r : regoleZip())
        if (r.chiavi.contains(chiave)) {
            regola = &r;
            break;
        }
    if (!regola)
        return std::nullopt;
    const QString momento = d.adesso.toString("yyyyMMdd") + "_" + d.adesso.toString("HHmmss");
    const QString fine = tranches == 1 ? QStringLiteral("_FOTO_TRANCHE_COMPLETA.zip")
                                       : "_FOTO_TRANCHE_" + QString::number(tranche) + ".zip";
    QString nome;
    switch (regola->forma) {
    case Forma::A:
        nome = momento + "_" + QString(d.nome_file).remove(".csv") + fine;
        break;
    case Forma::AFoglio:
        nome = momento + "_" + QString(d.nome_file).remove(".xls").remove("XLS") + fine;
        break;
    case Forma::Vuota:
        break;
    case Forma::B:
        nome = d.lavorazione + "_" + d.numero_invio + "_" + momento + fine;
        break;
    case Forma::C:
        nome = NomeLavorazionePulito(d.nomeLavorazione) + "_" + d.numero_invio + "_" + momento + fine;
        break;
    case Forma::D:
        nome = QLatin1String(regola->prefisso) + Sei(d.lavorazione) + "_" + d.numero_invio + "_" + momento + fine;
        break;
    case Forma::E:
        nome = QString(d.nome_file).remove(".csv").remove("CSV") + "_" + d.numero_invio +
               (tranches == 1 ? QStringLiteral(".zip") : "_FOTO_TRANCHE_" + QString::number(tranche) + ".zip");
        break;
    }
    return nome.replace(' ', '_');
}

} // namespace foto
