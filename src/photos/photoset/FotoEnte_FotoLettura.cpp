/*
 * Answers, without touching the disk, which photos of a reading to copy, from which folder, when
 * to close a tranche and how to name a new customer's photos. The photo choice joins the flagged
 * photos 1 to 3 with those that oltreLaTerza adds by pair key or installation. The state is only
 * read, so its counters must be up to date before TrancheDaTagliare is asked.
 */
#include "photos/photoset/FotoEnte_FotoLettura.h"

#include "photos/photoset/FotoEnte_NomiAiuti.h"
#include "shared/foto/Foto_Nomi.h"
#include "shared/text/Fuzioni_Campi.h"

#include <QStringList>

namespace foto {

namespace {

bool presente(const StatoInsieme &s, int k)
{
    // Photos are numbered from 1 and the flags from 0; anything but "1" counts as absent.
    return s.flag_foto[size_t(k - 1)] == QLatin1String("1");
}

// The photos after the third: those of the rule whose keys hold the reading's, in the order tried.
QList<int> oltreLaTerza(const StatoInsieme &s, const QString &chiave, const QString &azienda)
{
    static const QStringList norb = {"DORVASCO|NORB2017", "DORVASCO_TEST|NORB2017", "NORB|NORB2017",
                                     "NORB_GOOGLE|NORB2017"};
    static const QStringList periodiche = {"TRUMELA_TEST|FELSORBI", "TRUMELA_GOOGLE|FELSORBI", "TRUMELA_GOOGLE|7OKUR",
                                           "TRUMELA_GOOGLE|DERUB", "WUQ|MELVOTANA"};
    const bool periodica = s.periodicita == QLatin1String("Y");
    QList<int> foto;
    const auto se = [&](int da, int a, bool condizione) {
        for (int k = da; k <= a; ++k)
            if (condizione && presente(s, k))
                foto << k;
    };
    if (norb.contains(chiave))
        se(4, 6, true);
    // Here photo 4 is added without looking at its flag, so it can be listed with no flag set.
    if (chiave == "GPS|VARMELOCCA" || chiave == "GPS|VARMELOCCA_2019")
        foto << 4;
    if (periodiche.contains(chiave))
        se(4, 6, periodica);
    // Tested on the installation alone, whatever the client.
    if (azienda.toUpper() == "GULVARO")
        se(4, 5, periodica);
    if (chiave == "DORVASCO_LOPU|LOPU2014" || chiave == "DORVASCO_LOPU|LOPU2018" || chiave == "XZ|LOPU2018")
        foto << 4;
    return foto;
}

} // namespace

QString PercorsoFotoFTP(const QString &radice, const QString &sequenza)
{
    const QString livelli = Fuzioni::GetPercorsoDaSequenza(sequenza);
    // The empty result is passed on alone; joined to `radice` it would point to the root of the
    // tree.
    return livelli.isEmpty() ? QString() : radice + livelli;
}

QList<int> FotoDaCopiare(const StatoInsieme &s, const QString &chiave, const QString &azienda)
{
    QList<int> foto;
    for (int k = 1; k <= 3; ++k)
        if (presente(s, k))
            foto << k;
    return foto + oltreLaTerza(s, chiave, azienda);
}

bool TrancheDaTagliare(const StatoInsieme &s, const QString &azienda, bool finale)
{
    // A limit of zero or less turns cutting off.
    if (!s.VIGILE_Gurlop || azienda.toUpper() == "MULVO" || s.ZIP_LIMITE_FOTO <= 0)
        return false;
    // With a limit of 500, a rest of 120 is cut here; a count of 500 belongs to the test below,
    // made after a reading.
    if (finale)
        return s.ZIP_CONTATORE_FOTO > 0 && s.ZIP_CONTATORE_FOTO < s.ZIP_LIMITE_FOTO;
    return s.ZIP_CONTATORE_FOTO >= s.ZIP_LIMITE_FOTO;
}

QString OraCompatta(const QString &ora)
{
    return nomi::Ora(ora, "HHNNSS");
}

std::optional<QString> BaseNuovaUtenza(const QString &nota)
{
    const QString n = nota.trimmed();
    // One-based position of the first "-", so 0 means there is none.
    const qsizetype p = n.indexOf('-') + 1;
    if (p == 0)
        return std::nullopt;
    const QString a = Fuzioni::RiempiCampo(n.left(p - 1).trimmed(), "N", 7);
    const QString b = Fuzioni::RiempiCampo(n.right(p - 1).trimmed().remove('-'), "N", 4);
    if (a.isEmpty() || b.isEmpty())
        return std::nullopt;
    return a + b + "F";
}

} // namespace foto
